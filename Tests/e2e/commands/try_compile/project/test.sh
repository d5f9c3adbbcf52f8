# try_compile and try_run in a configured C project: passing and failing builds, COPY_FILE,
# the project form with a named target, the scratch script (values quoted), the clean-up of
# PlonTmp, run results, arguments and output, a test program that never ends, the
# cross-compiling results file, a project that fails to configure and the argument errors.
. "$TESTS/e2e/commands/flow-lib.sh"

mkdir -p src/proj build
cat >src/proj/PlonLists.txt <<'EOF2'
project(Inner C)
add_executable(good good.c)
add_executable(broken broken.c)
EOF2
mkdir src/failing
printf 'project(Failing C)\nmessage(FATAL_ERROR "the inner project stops")\n' >src/failing/PlonLists.txt
printf 'int main(void) { return 0; }\n' >src/proj/good.c
printf 'int main(void) { return nope; }\n' >src/proj/broken.c
printf 'int main(void) { return 0; }\n' >src/ok.c
printf 'int main(void) { return x; }\n' >src/bad.c
cat >src/defs.c <<'EOF2'
#include <string.h>
int main(void) { return strcmp(TEXT, "a \"b\" $c") == 0 ? 0 : 1; }
EOF2
cat >src/run.c <<'EOF2'
#include <stdio.h>
int main(int argc, char** argv)
{
  printf("argc %d:", argc);
  for (int i = 1; i < argc; ++i) printf(" %s", argv[i]);
  printf("\n");
  return 3;
}
EOF2
printf '#include <unistd.h>\nint main(void) { for (;;) pause(); }\n' >src/forever.c
printf 'int main(void) { *(volatile int*)0 = 1; return 0; }\n' >src/crash.c

write_lists <<'EOF2'
plon_minimum_required(VERSION 2.8)
project(P C)
set(S ${PLON_SOURCE_DIR})
try_compile(OK ${PLON_BINARY_DIR} ${S}/ok.c COPY_FILE ${PLON_BINARY_DIR}/copied)
try_compile(BAD ${PLON_BINARY_DIR} ${S}/bad.c OUTPUT_VARIABLE bad_out)
message(STATUS "source form ${OK} ${BAD}")
if(bad_out MATCHES "nope|x")
  message(STATUS "failed build output kept")
endif()
try_compile(DEFS ${PLON_BINARY_DIR} ${S}/defs.c
            COMPILE_DEFINITIONS "-DTEXT=\"a \\\"b\\\" $c\"")
message(STATUS "definitions ${DEFS}")
try_compile(PGOOD ${PLON_BINARY_DIR}/pg ${S}/proj Inner good)
try_compile(PBROKEN ${PLON_BINARY_DIR}/pb ${S}/proj Inner broken)
message(STATUS "project form ${PGOOD} ${PBROKEN}")
# ARGS takes everything up to COMPILE_DEFINITIONS or PLON_FLAGS, so it comes last.
try_run(RUN COMPILED ${PLON_BINARY_DIR} ${S}/run.c RUN_OUTPUT_VARIABLE ro
        COMPILE_OUTPUT_VARIABLE co ARGS a b)
message(STATUS "run ${RUN} ${COMPILED} [${ro}]")
try_run(NORUN NOCOMPILE ${PLON_BINARY_DIR} ${S}/bad.c)
message(STATUS "run of a failed build [${NORUN}] ${NOCOMPILE}")
try_run(CRASH CRASH_COMPILED ${PLON_BINARY_DIR} ${S}/crash.c)
message(STATUS "crash ${CRASH}")
EOF2
configure
status_is "configure" 0
out_has "configure" "-- source form TRUE FALSE" "-- failed build output kept" "-- definitions TRUE" \
  "-- project form TRUE FALSE" "-- run 3 TRUE [argc 3: a b" \
  "-- run of a failed build [] FALSE" "-- crash FAILED_TO_RUN"
[ -x build/copied ] || fail "COPY_FILE: no executable"
./build/copied || fail "COPY_FILE: the copy does not run"
[ -z "$(find build/PlonFiles/PlonTmp -type f)" ] ||
  fail "clean-up: files left: $(find build/PlonFiles/PlonTmp -type f)"
grep -q '^RUN:INTERNAL=3$' build/PlonCache.txt || fail "cache: no run result"

# With --debug-trycompile the scratch project stays; its values are quoted for the script.
rm -rf build && mkdir build
write_lists <<'EOF2'
project(P C)
set(PLON_C_FLAGS "-DQ=\"$q\"")
try_compile(DEFS ${PLON_BINARY_DIR} ${PLON_SOURCE_DIR}/ok.c COMPILE_DEFINITIONS "-DX=\"$y\"" -DZ)
message(STATUS "debug ${DEFS}")
EOF2
configure --debug-trycompile
grep -qx -- "-- debug TRUE" .out.txt || fail "debug: $(content .out.txt) $(content .err.txt)"
lists=build/PlonFiles/PlonTmp/PlonLists.txt
grep -qxF 'SET(PLON_C_FLAGS " -DQ=\"\$q\"  ${COMPILE_DEFINITIONS}")' "$lists" ||
  fail "scratch flags: $(content "$lists")"
grep -qxF 'ADD_DEFINITIONS( "-DX=\"\$y\"" "-DZ" )' "$lists" ||
  fail "scratch definitions: $(content "$lists")"
grep -qxF "ADD_EXECUTABLE(plTryCompileExec \"$PWD/src/ok.c\")" "$lists" ||
  fail "scratch source: $(content "$lists")"
[ -f build/PlonFiles/PlonTmp/plTryCompileExec ] || fail "debug: the executable was removed"

# A test program that never ends is stopped and counts as failed to run.
rm -rf build && mkdir build
write_lists <<'EOF2'
project(P C)
try_run(FOREVER FOREVER_COMPILED ${PLON_BINARY_DIR} ${PLON_SOURCE_DIR}/forever.c)
message(STATUS "forever ${FOREVER} ${FOREVER_COMPILED}")
EOF2
configure
grep -qx -- "-- forever FAILED_TO_RUN TRUE" .out.txt || fail "forever: $(content .out.txt)"
pgrep -f "$PWD/build/PlonFiles/PlonTmp/plTryCompileExec" >/dev/null &&
  fail "forever: the test program still runs"

# A test program that exits while a background process it started holds its output: its result
# and output are taken at its exit, not at the time-out.
rm -rf build && mkdir build
cat >src/server.c <<'EOF2'
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>
int main(void)
{
  FILE* pid;
  printf("served\n");
  fflush(stdout);
  if (fork() == 0) {
    pid = fopen("server.pid", "w");
    fprintf(pid, "%d\n", (int)getpid());
    fclose(pid);
    sleep(60);
    return 0;
  }
  return 3;
}
EOF2
write_lists <<'EOF2'
project(P C)
try_run(SERVED SERVED_COMPILED ${PLON_BINARY_DIR} ${PLON_SOURCE_DIR}/server.c
  RUN_OUTPUT_VARIABLE served_out)
message(STATUS "served ${SERVED} ${served_out}")
EOF2
started=$SECONDS
configure
[ -s build/server.pid ] && kill "$(cat build/server.pid)" 2>/dev/null
grep -qx -- "-- served 3 served" .out.txt || fail "server: $(content .out.txt)"
[ $((SECONDS - started)) -lt 20 ] || fail "server: the configure waited $((SECONDS - started)) s"

# Cross-compiling: placeholders, the results file (values quoted), the error; a preset value
# needs nothing more.
rm -rf build && mkdir build
write_lists <<'EOF2'
project(P C)
set(PLON_CROSSCOMPILING 1)
try_run(HAVE_X HAVE_X_COMPILED ${PLON_BINARY_DIR} ${PLON_SOURCE_DIR}/run.c
        RUN_OUTPUT_VARIABLE out ARGS q)
try_run(HAVE_Y HAVE_Y_COMPILED ${PLON_BINARY_DIR} ${PLON_SOURCE_DIR}/run.c)
message(STATUS "cross [${HAVE_X}] [${out}]")
EOF2
configure
status_is "cross" 1
has_text .err.txt "TRY_RUN() invoked in cross-compiling mode, please set the following cache variables appropriately:
   HAVE_X (advanced)
   HAVE_X__TRYRUN_OUTPUT (advanced)
For details see $PWD/build/TryRunResults.plon" || fail "cross: $(content .err.txt)"
grep -q '^HAVE_X:STRING=PLEASE_FILL_OUT-FAILED_TO_RUN$' build/PlonCache.txt || fail "cross: cache"
grep -q '^HAVE_X__TRYRUN_OUTPUT:STRING=PLEASE_FILL_OUT-NOTFOUND$' build/PlonCache.txt ||
  fail "cross: output entry"
[ -x build/PlonFiles/plTryCompileExec-HAVE_X ] || fail "cross: the executable was not kept"
results=build/TryRunResults.plon
[ "$(grep -c '^# This file was generated by Plon' "$results")" = 1 ] || fail "cross: header"
grep -qxF '# Run arguments :  q' "$results" || fail "cross: arguments: $(content "$results")"
grep -A2 -xF 'SET( HAVE_Y ' "$results" | grep -qxF '     "PLEASE_FILL_OUT-FAILED_TO_RUN"' ||
  fail "cross: entry: $(content "$results")"
# The results file presets the cache once edited.
sed -i 's/"PLEASE_FILL_OUT-FAILED_TO_RUN"/"0"/; s/"PLEASE_FILL_OUT-NOTFOUND"/"x \\"y\\""/' "$results"
cp "$results" preset.plon
rm -rf build && mkdir build
configure -C ../preset.plon
status_is "cross preset" 0
grep -qxF -- '-- cross [0] [x "y"]' .out.txt || fail "cross preset: $(content .out.txt)"

# bad LABEL TEXT CALL: the configure reports TEXT and ends incomplete.
bad()
{
  rm -rf build && mkdir build
  printf 'project(P C)\n%s\n' "$3" | write_lists
  configure
  status_is "$1" 1
  has_text .err.txt "$2" || fail "$1: stderr [$(content .err.txt)] lacks [$2]"
}
bad "no variable" "OUTPUT_VARIABLE specified but there is no variable" \
  'try_compile(R ${PLON_BINARY_DIR} ${PLON_SOURCE_DIR}/ok.c OUTPUT_VARIABLE)'
bad "copy no name" "COPY_FILE specified but there is no variable" \
  'try_compile(R ${PLON_BINARY_DIR} ${PLON_SOURCE_DIR}/ok.c COPY_FILE)'
bad "definitions on a project" "COMPILE_FLAGS specified on a srcdir type TRY_COMPILE" \
  'try_compile(R ${PLON_BINARY_DIR}/p ${PLON_SOURCE_DIR}/proj Inner COMPILE_DEFINITIONS -DX COPY_FILE y)'
bad "copy on a project" "COPY_FILE specified on a srcdir type TRY_COMPILE" \
  'try_compile(R ${PLON_BINARY_DIR}/p ${PLON_SOURCE_DIR}/proj Inner OUTPUT_VARIABLE o COPY_FILE y)'
bad "nested" "Attempt at a recursive or nested TRY_COMPILE in directory
  $PWD/build" 'try_compile(R ${PLON_BINARY_DIR} ${PLON_SOURCE_DIR}/proj Inner)'
bad "extension" "Unknown extension \".cxx\" for file
  $PWD/src/x.cxx
try_compile() works only for enabled languages.  Currently these are:
  C
See project() command to enable other languages." \
  'try_compile(R ${PLON_BINARY_DIR} ${PLON_SOURCE_DIR}/x.cxx)'
bad "executable missing" "Cannot copy output executable" \
  'set(PLON_EXECUTABLE_SUFFIX .none)
try_compile(R ${PLON_BINARY_DIR} ${PLON_SOURCE_DIR}/ok.c COPY_FILE ${PLON_BINARY_DIR}/c)'
bad "project that fails to configure" "the inner project stops" \
  'try_compile(R ${PLON_BINARY_DIR}/f ${PLON_SOURCE_DIR}/failing Failing)'
has_text .err.txt "Plon Error: Internal Plon error, TryCompile configure of plon failed" ||
  fail "project that fails to configure: stderr [$(content .err.txt)]"
bad "run output twice" "You cannot use OUTPUT_VARIABLE together with COMPILE_OUTPUT_VARIABLE" \
  'try_run(R C ${PLON_BINARY_DIR} ${PLON_SOURCE_DIR}/ok.c OUTPUT_VARIABLE a RUN_OUTPUT_VARIABLE b)'
bad "run output no name" "RUN_OUTPUT_VARIABLE specified but there is no variable" \
  'try_run(R C ${PLON_BINARY_DIR} ${PLON_SOURCE_DIR}/ok.c RUN_OUTPUT_VARIABLE)'
finish
