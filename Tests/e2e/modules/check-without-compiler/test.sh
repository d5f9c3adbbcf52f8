# A first configure with no C++ compiler on the PATH fails, and its checks, try_compile and
# try_run leave nothing in the cache, the C check as well; once the compiler is there, the next
# configure runs them and answers as the machine does.  A check that failed with a working
# compiler stays cached.
# The same for the checks that the C compiler answers, with CC naming a compiler not there,
# and for a check whose make program is gone.
. "$TESTS/e2e/lib.sh"

# The tools of the C compiler and the build, without any C++ compiler.
mkdir tools
for tool in cc gcc cpp as ld ar ranlib nm strip make sh; do
  if path=$(command -v "$tool"); then ln -s "$path" "tools/$tool"; fi
done
no_cxx_path=$PWD/tools:$(dirname "$(command -v plon)")

printf 'int main() { return 0; }\n' >probe.cxx
# Rows: VAR=value after the compiler is there | progress line | call (" ~ " between lines).
cat >rows.txt <<'ROWS'
PLON_NO_STD_NAMESPACE=0|Check for STD namespace - found|include(TestForSTDNamespace)
HAVE_IOSTREAM=1|Looking for iostream - found|check_include_file_cxx(iostream HAVE_IOSTREAM)
CXX_COMPILES=1|Performing Test CXX_COMPILES - Success|check_cxx_source_compiles("int main() { return 0; }" CXX_COMPILES)
CXX_RUNS=1|Performing Test CXX_RUNS - Success|check_cxx_source_runs("int main() { return 0; }" CXX_RUNS)
CXX_FLAG=1|Performing Test CXX_FLAG - Success|check_cxx_compiler_flag(-Wall CXX_FLAG)
CXX_HAVE_STRTOLL=1|Looking for strtoll - found|check_cxx_symbol_exists(strtoll cstdlib CXX_HAVE_STRTOLL)
TRY_BUILT=TRUE|-|try_compile(TRY_BUILT "${PLON_BINARY_DIR}" "${PLON_SOURCE_DIR}/probe.cxx")
TRY_RAN=0|-|try_run(TRY_RAN TRY_RAN_BUILT "${PLON_BINARY_DIR}" "${PLON_SOURCE_DIR}/probe.cxx")
TRY_RAN_BUILT=TRUE|-|
ROWS
{
  printf 'plon_minimum_required(VERSION 2.8)\nproject(T C CXX)\n'
  printf 'include(CheckIncludeFile)\ninclude(CheckIncludeFileCXX)\ninclude(CheckCXXSourceCompiles)\n'
  printf 'include(CheckCXXSourceRuns)\ninclude(CheckCXXCompilerFlag)\ninclude(CheckCXXSymbolExists)\n'
  # Answered by the working C compiler, and a C++ check that fails with a working compiler.
  printf 'check_include_file(stdio.h HAVE_STDIO_H)\n'
  printf 'check_include_file_cxx(plon_no_such HAVE_NO_SUCH)\n'
  while IFS='|' read -r var progress call; do
    printf '%s\n' "$call" | sed 's/ ~ /\n/g'
  done <rows.txt
  for var in $(cut -d= -f1 rows.txt) HAVE_STDIO_H HAVE_NO_SUCH; do
    printf 'message(STATUS "=%s=${%s}")\n' "$var" "$var"
  done
} >PlonLists.txt
mkdir build

# cached VAR [DIR]: the value of VAR's cache entry in DIR (build); status 1 when there is none.
cached()
{
  sed -n "s/^$1:[A-Z]*=//p" "${2:-build}/PlonCache.txt" | grep ''
}

(cd build && PATH=$no_cxx_path plon -DPLON_MAKE_PROGRAM="$(command -v make)" ..) >.out.txt 2>.err.txt
status=$?
status_is "without C++" 1
grep -q "Internal Plon error, TryCompile configure of plon failed" .err.txt ||
  fail "without C++: the test project was set up [$(content .err.txt)]"
for var in $(cut -d= -f1 rows.txt); do
  value=$(cached "$var") && fail "without C++: $var cached as [$value]"
done
# The C compiler answered, but a configure without C++ keeps no check answer of any language.
value=$(cached HAVE_STDIO_H) && fail "without C++: the C check cached as [$value]"

# The compiler installed: every check runs and answers.
(cd build && plon .) >.out.txt 2>.err.txt
status=$?
status_is "with C++" 0
[ -s .err.txt ] && fail "with C++: stderr [$(content .err.txt)]"
while IFS='|' read -r var progress call; do
  out_has "with C++ ${var%%=*}" "-- =$var"
  [ "$progress" = - ] || out_has "with C++ ${var%%=*}" "-- $progress"
  [ "$(cached "${var%%=*}")" = "${var#*=}" ] || fail "with C++: cache of $var [$(cached "${var%%=*}")]"
done <rows.txt
out_has "with C++" "-- Looking for plon_no_such - not found" "-- =HAVE_NO_SUCH="
out_has "with C++" "-- Looking for stdio.h - found" "-- =HAVE_STDIO_H=1"

# A check that failed with a working compiler is not run again.
(cd build && plon .) >.out.txt 2>.err.txt
status=$?
status_is "again" 0
grep -q "Looking for plon_no_such" .out.txt && fail "again: the failed check ran again"
out_has "again" "-- =HAVE_NO_SUCH=" "-- =HAVE_IOSTREAM=1" "-- =PLON_NO_STD_NAMESPACE=0"
[ "$(cached HAVE_NO_SUCH)" = "" ] && grep -q '^HAVE_NO_SUCH:INTERNAL=$' build/PlonCache.txt ||
  fail "again: the failed check not cached empty"

# The C checks that read their answer from the test program, and FindThreads.
mkdir c c/build
cat >c/PlonLists.txt <<'P'
plon_minimum_required(VERSION 2.8)
project(C C)
include(CheckTypeSize)
include(TestBigEndian)
check_type_size(int SIZEOF_INT)
test_big_endian(BIG_ENDIAN)
find_package(Threads)
message(STATUS "=${SIZEOF_INT}=${HAVE_SIZEOF_INT}=${BIG_ENDIAN}=${Threads_FOUND}")
P
c_vars="SIZEOF_INT HAVE_SIZEOF_INT BIG_ENDIAN PLON_THREADS_LINK HAVE_SYS_TYPES_H PLON_HAVE_PTHREAD_H"
(cd c/build && CC=$PWD/../no-such-cc plon ..) >.out.txt 2>.err.txt
status=$?
status_is "without C" 1
for var in $c_vars; do
  value=$(cached "$var" c/build) && fail "without C: $var cached as [$value]"
done
little=$(printf '\001\000' | od -An -tu2 | tr -d ' ')
if [ "$little" = 1 ]; then endian=0; else endian=1; fi
(cd c/build && plon .) >.out.txt 2>.err.txt
status=$?
status_is "with C" 0
out_has "with C" "-- =4=1=$endian=TRUE" "-- Check size of int - done" "-- Looking for pthread_create - found"
for var in $c_vars; do
  cached "$var" c/build >/dev/null || fail "with C: $var not cached"
done

# A make program gone away at a later configure: the check added then runs no build and
# keeps nothing, and answers once the make program is there again.
printf 'check_include_file(stdio.h LATER_STDIO_H)\nmessage(STATUS "=LATER=${LATER_STDIO_H}")\n' >>c/PlonLists.txt
(cd c/build && plon -DPLON_MAKE_PROGRAM="$PWD/../no-such-make" .) >.out.txt 2>.err.txt
status=$?
status_is "without make" 1
has_text .err.txt "Generator cannot find the make program" || fail "without make: [$(content .err.txt)]"
value=$(cached LATER_STDIO_H c/build) && fail "without make: LATER_STDIO_H cached as [$value]"
(cd c/build && plon -DPLON_MAKE_PROGRAM="$(command -v make)" .) >.out.txt 2>.err.txt
status=$?
status_is "make back" 0
out_has "make back" "-- =LATER=1"
finish
