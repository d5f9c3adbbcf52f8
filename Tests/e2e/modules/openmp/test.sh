# FindOpenMP with the machine's gcc and clang: the flag each accepts, and C and C++ programs
# built with the found flags whose parallel region runs on the threads asked for.  A compiler
# without OpenMP (a stand-in that turns it off, or a clang whose run-time is not installed:
# the compiler itself is asked) finds none, says so and keeps nothing in the cache; a flag
# found is not looked for again.
. "$TESTS/e2e/lib.sh"
mkdir -p src noomp
cat >src/PlonLists.txt <<'P'
plon_minimum_required(VERSION 2.8)
project(Par C CXX)
find_package(OpenMP)
foreach(v OPENMP_FOUND OpenMP_FOUND OpenMP_C_FLAGS OpenMP_CXX_FLAGS)
  message(STATUS "${v}=${${v}}")
endforeach()
if(OPENMP_FOUND)
  set(PLON_C_FLAGS "${PLON_C_FLAGS} ${OpenMP_C_FLAGS}")
  set(PLON_CXX_FLAGS "${PLON_CXX_FLAGS} ${OpenMP_CXX_FLAGS}")
  add_executable(par_c par.c)
  add_executable(par_cxx par.cpp)
endif()
P
cat >src/par.c <<'P'
#include <omp.h>
#include <stdio.h>
int main(void)
{
  int n = 0;
#pragma omp parallel num_threads(3) reduction(+ : n)
  n += omp_get_num_threads() == 3;
  printf("%d threads\n", n);
  return 0;
}
P
cp src/par.c src/par.cpp
for cc in gcc:g++ clang:clang++ noomp:noomp++; do
  c=${cc%%:*} cxx=${cc#*:}
  mkdir "b-$c"
  if [ "$c" = noomp ]; then
    printf '#!/bin/sh\nexec gcc "$@" -fno-openmp\n' >noomp/noomp
    printf '#!/bin/sh\nexec g++ "$@" -fno-openmp\n' >noomp/noomp++
    chmod +x noomp/noomp noomp/noomp++
    c=$PWD/noomp/noomp cxx=$PWD/noomp/noomp++
  fi
  run sh -c "cd b-${cc%%:*} && CC=$c CXX=$cxx plon ../src"
  status_is "$c" 0
  stderr_is "$c" ""
  if ! "$c" -fopenmp src/par.c -o "probe-${cc%%:*}" 2>/dev/null; then
    out_has "$c" "-- Looking for the OpenMP flag of C - not found" \
      "-- Looking for the OpenMP flag of CXX - not found" \
      "-- Could NOT find OpenMP (missing: OpenMP_C_FLAGS OpenMP_CXX_FLAGS)" \
      "-- OPENMP_FOUND=FALSE" "-- OpenMP_C_FLAGS=" "-- OpenMP_CXX_FLAGS="
    cache=b-${cc%%:*}/PlonCache.txt
    grep -qi openmp "$cache" && fail "$c: cache: $(grep -i openmp "$cache")"
    # Looked for again next time.
    run sh -c "cd b-${cc%%:*} && plon ."
    out_has "$c again" "-- Looking for the OpenMP flag of C - not found"
    continue
  fi
  [ "$c" = clang ] && clang_found=1
  out_has "$c" "-- Looking for the OpenMP flag of C - -fopenmp" \
    "-- Looking for the OpenMP flag of CXX - -fopenmp" "-- Found OpenMP: -fopenmp" \
    "-- OPENMP_FOUND=TRUE" "-- OpenMP_FOUND=TRUE" "-- OpenMP_C_FLAGS=-fopenmp" \
    "-- OpenMP_CXX_FLAGS=-fopenmp"
  file_has "$c cache" "b-$c/PlonCache.txt" "OpenMP_C_FLAGS:STRING=-fopenmp" \
    "OpenMP_CXX_FLAGS:STRING=-fopenmp"
  run make -C "b-$c"
  status_is "$c make" 0
  for p in par_c par_cxx; do
    [ "$("b-$c/$p")" = "3 threads" ] || fail "$c $p: [$("b-$c/$p")]"
  done
  run sh -c "cd b-$c && plon ."
  status_is "$c again" 0
  grep -E -- '-- (Looking for the OpenMP|Found OpenMP)' .out.txt && fail "$c again: [$(content .out.txt)]"
  out_has "$c again" "-- OPENMP_FOUND=TRUE"
done
# clang's programs use its own run-time, gcc's the GNU one.
[ -z "${clang_found:-}" ] || ldd b-clang/par_c | grep -q 'libomp\.so' || fail "clang: $(ldd b-clang/par_c)"
ldd b-gcc/par_c | grep -q 'libgomp\.so' || fail "gcc: $(ldd b-gcc/par_c)"
finish
