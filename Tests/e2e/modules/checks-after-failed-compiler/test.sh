# A configure in which the C++ compiler was missing or broken keeps no check answer, of C++ or
# of C: a C check may rest on a C++ one that could not run (here the size of socklen_t, looked
# for with sys/socket.h only when the C++ check found it), and so may what a module works out
# from checks (the way to link threads, with a flag that only a missing C++ header brings) or
# what a project's own older check module caches after a try_compile that could not run.
# Once the compiler is there, the next configure answers as a fresh tree does.  A configure whose compilers worked keeps its
# answers, also when it failed for another reason, and the user's own entries stay.
. "$TESTS/e2e/lib.sh"

# The tools of the C compiler and the build, without any C++ compiler.
mkdir tools bad
for tool in cc gcc cpp as ld ar ranlib nm strip make sh uname; do
  if path=$(command -v "$tool"); then ln -s "$path" "tools/$tool"; fi
done
no_cxx_path=$PWD/tools:$(dirname "$(command -v plon)")
real_cxx=$(command -v c++)
printf '#!/bin/sh\necho "this compiler refuses" >&2\nexit 1\n' >bad/c++
chmod +x bad/c++

printf 'int main(void) { return 0; }\n' >probe.c
# Two starts of the project: the C++ compiler enabled with C, as strigi does, or after a C
# check (whose answer a failing C++ compiler must not keep either).
printf 'project(R C CXX)\ninclude(CheckIncludeFile)\ncheck_include_file(stdio.h HAVE_STDIO_H)\n' >together.txt
printf 'project(R C)\ninclude(CheckIncludeFile)\ncheck_include_file(stdio.h HAVE_STDIO_H)\nenable_language(CXX)\n' >late.txt
# The first start with a project's own copy of the C++ header check, as older projects ship
# it: it caches its answer itself, also after a try_compile that could not run.
printf 'set(PLON_MODULE_PATH "${PLON_SOURCE_DIR}/old")\n' | cat - together.txt >together_old.txt
mkdir old
cat >old/CheckIncludeFileCXX.plon <<'P'
MACRO(CHECK_INCLUDE_FILE_CXX INCLUDE VARIABLE)
  IF("${VARIABLE}" MATCHES "^${VARIABLE}$")
    MESSAGE(STATUS "Looking for ${INCLUDE}")
    FILE(WRITE ${PLON_BINARY_DIR}/PlonFiles/PlonTmp/CheckIncludeFile.cxx
      "#include <${INCLUDE}>\nint main() { return 0; }\n")
    TRY_COMPILE(${VARIABLE} ${PLON_BINARY_DIR}
      ${PLON_BINARY_DIR}/PlonFiles/PlonTmp/CheckIncludeFile.cxx OUTPUT_VARIABLE OUTPUT)
    IF(${VARIABLE})
      MESSAGE(STATUS "Looking for ${INCLUDE} - found")
      SET(${VARIABLE} 1 CACHE INTERNAL "Have include ${INCLUDE}")
    ELSE(${VARIABLE})
      MESSAGE(STATUS "Looking for ${INCLUDE} - not found")
      SET(${VARIABLE} "" CACHE INTERNAL "Have include ${INCLUDE}")
    ENDIF(${VARIABLE})
  ENDIF("${VARIABLE}" MATCHES "^${VARIABLE}$")
ENDMACRO(CHECK_INCLUDE_FILE_CXX)
P
cat >rest.txt <<'P'
include(CheckIncludeFileCXX)
include(CheckTypeSize)
check_include_file_cxx(sys/socket.h HAVE_SYS_SOCKET_H)
if(HAVE_SYS_SOCKET_H)
  set(PLON_EXTRA_INCLUDE_FILES sys/socket.h)
endif()
check_type_size(socklen_t SOCKLEN_T)
try_run(PROBE_RAN PROBE_BUILT "${PLON_BINARY_DIR}" "${PLON_SOURCE_DIR}/probe.c")
check_type_size(long SIZEOF_LONG)
check_include_file_cxx(iostream HAVE_IOSTREAM)
if(NOT HAVE_IOSTREAM)
  set(PLON_C_FLAGS "${PLON_C_FLAGS} -Dpthread_create=fallback_pthread_create")
endif()
find_package(Threads)
set(OWN_SETTING kept CACHE STRING "The project's own setting")
if(STOP_ON_PURPOSE)
  message(SEND_ERROR "stopped on purpose")
endif()
message(STATUS "=HAVE_STDIO_H=${HAVE_STDIO_H} HAVE_SYS_SOCKET_H=${HAVE_SYS_SOCKET_H} "
  "SOCKLEN_T=${SOCKLEN_T} PROBE=${PROBE_RAN}${PROBE_BUILT} THREADS=${Threads_FOUND}")
P
# lists START: the project's PlonLists.txt with that start.
lists()
{
  printf 'plon_minimum_required(VERSION 2.8)\n' | cat - "$1.txt" rest.txt >PlonLists.txt
}
# The answers that a configure without a working compiler must not keep.
answers="HAVE_STDIO_H HAVE_SYS_SOCKET_H HAVE_SOCKLEN_T SOCKLEN_T HAVE_SYS_TYPES_H HAVE_STDINT_H
  HAVE_STDDEF_H PROBE_RAN PROBE_BUILT HAVE_SIZEOF_LONG SIZEOF_LONG HAVE_IOSTREAM
  PLON_HAVE_PTHREAD_H PLON_HAVE_PTHREAD_CREATE PLON_THREADS_LINK"
check_lines='^-- (Looking for|Check size of|Check if compiler accepts|Performing Test)'

# cached VAR: the value of VAR's cache entry in build; status 1 when there is none.
cached()
{
  sed -n "s/^$1:[A-Z]*=//p" build/PlonCache.txt | grep ''
}

# configure_in_build [VAR=VALUE...] -- ARGS...: plon in build, with the environment given.
configure_in_build()
{
  local envs=()
  while [ "$1" != -- ]; do envs+=("$1"); shift; done
  shift
  (cd build && env "${envs[@]}" plon "$@" ..) >.out.txt 2>.err.txt
  status=$?
}

# The answers of a fresh tree with both compilers there, and a second configure that checks
# nothing again.
lists together
mkdir build
configure_in_build --
status_is "fresh" 0
fresh_line=$(grep '^-- =' .out.txt)
[ "$fresh_line" = "-- =HAVE_STDIO_H=1 HAVE_SYS_SOCKET_H=1 SOCKLEN_T=4 PROBE=0TRUE THREADS=TRUE" ] ||
  fail "fresh: [$fresh_line]"
grep -E "$check_lines" .out.txt >fresh-checks.txt
grep -qxF -- "-- Looking for pthread_create - found" fresh-checks.txt ||
  fail "fresh: no threads check [$(content fresh-checks.txt)]"
configure_in_build --
status_is "fresh again" 0
grep -Eq "$check_lines" .out.txt && fail "fresh again: checked again [$(content .out.txt)]"
out_has "fresh again" "$fresh_line"

# A configure that failed with working compilers keeps its answers.
rm -rf build && mkdir build
configure_in_build -- -DSTOP_ON_PURPOSE=ON
status_is "stopped on purpose" 1
for var in $answers; do
  cached "$var" >/dev/null || fail "stopped on purpose: $var not cached"
done
configure_in_build -- -DSTOP_ON_PURPOSE=OFF
status_is "after the stop" 0
grep -Eq "$check_lines" .out.txt && fail "after the stop: checked again [$(content .out.txt)]"
out_has "after the stop" "$fresh_line"

# Rows: how the C++ compiler fails | the project's start | the environment of the failing
# configure | the command that mends it.
cat >rows.txt <<ROWS
no C++ compiler on the PATH|together|PATH=$no_cxx_path|:
no C++ compiler on the PATH, the project's own C++ header check|together_old|PATH=$no_cxx_path|:
CXX names a missing program|together|CXX=$PWD/absent/c++|:
CXX names a missing program, enabled late|late|CXX=$PWD/absent/c++|:
a broken C++ compiler, enabled late|late|CXX=$PWD/bad/c++|printf '#!/bin/sh\\nexec $real_cxx "\$@"\\n' >bad/c++
ROWS
while IFS='|' read -r label start setting mend; do
  lists "$start"
  rm -rf build && mkdir build
  configure_in_build "$setting" -- -DOWN_OPTION=mine -DPLON_MAKE_PROGRAM="$(command -v make)"
  status_is "$label" 1
  out_has "$label" "-- Configuring incomplete, errors occurred!"
  has_text .err.txt "CXX" || fail "$label: no word of the C++ compiler [$(content .err.txt)]"
  for var in $answers; do
    value=$(cached "$var") && fail "$label: $var cached as [$value]"
  done
  [ "$(cached OWN_OPTION)" = mine ] || fail "$label: the user's -D entry not kept"
  # The project's own entry, where the scripts got that far (a broken compiler stops them).
  if grep -q '^-- =' .out.txt; then
    [ "$(cached OWN_SETTING)" = kept ] || fail "$label: the project's entry not kept"
  fi

  eval "$mend"
  configure_in_build --
  status_is "$label, mended" 0
  out_has "$label, mended" "$fresh_line"
  grep -E "$check_lines" .out.txt | diff fresh-checks.txt - >.diff.txt ||
    fail "$label, mended: not the checks of a fresh tree [$(content .diff.txt)]"
  grep -q "Could NOT find Threads" .out.txt && fail "$label, mended: [$(content .out.txt)]"
  grep -q "Check for working C compiler" .out.txt &&
    fail "$label, mended: the C compiler tested again"
  [ "$(cached SOCKLEN_T)" = 4 ] || fail "$label, mended: SOCKLEN_T cached as [$(cached SOCKLEN_T)]"

  configure_in_build --
  status_is "$label, again" 0
  grep -Eq "$check_lines" .out.txt && fail "$label, again: checked again [$(content .out.txt)]"
  out_has "$label, again" "$fresh_line"
done <rows.txt

# The C++ compiler gone since the last configure, whose stored facts still name it: a C check
# that this configure adds, and that rests on a C++ one, keeps no answer either.
lists together
rm -rf build && mkdir build gone
printf '#!/bin/sh\nexec %s "$@"\n' "$real_cxx" >gone/c++
chmod +x gone/c++
configure_in_build CXX=$PWD/gone/c++ --
status_is "before the compiler went" 0
cat >>PlonLists.txt <<'P'
include(CheckCSourceCompiles)
check_include_file_cxx(cstdlib HAVE_CSTDLIB)
if(HAVE_CSTDLIB)
  set(PLON_REQUIRED_DEFINITIONS -DHAVE_CSTDLIB)
endif()
check_c_source_compiles("#ifndef HAVE_CSTDLIB\n#error no\n#endif\nint main(void) { return 0; }\n"
  C_SEES_CSTDLIB)
message(STATUS "=LATER=${HAVE_CSTDLIB}=${C_SEES_CSTDLIB}")
P
mv gone/c++ gone/away
configure_in_build --
status_is "compiler gone" 1
has_text .err.txt "your CXX compiler: \"$PWD/gone/c++\" was not found." ||
  fail "compiler gone: [$(content .err.txt)]"
for var in HAVE_CSTDLIB C_SEES_CSTDLIB; do
  value=$(cached "$var") && fail "compiler gone: $var cached as [$value]"
done
mv gone/away gone/c++
configure_in_build --
status_is "compiler back" 0
out_has "compiler back" "-- =LATER=1=1"
finish
