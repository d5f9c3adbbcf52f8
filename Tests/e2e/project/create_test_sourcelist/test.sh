# create_test_sourcelist: the driver written from the modules' template is compiled with the
# test sources and run, by test name and by number, for test names that are no C names
# (directories, blanks, dots, quotes, a leading digit); without EXTRA_INCLUDE or FUNCTION the
# driver gets what the project or an earlier call left in the variables; the source list, the
# sources' ABSTRACT property, an unchanged driver left alone, and the errors.
. "$TESTS/e2e/project/lib.sh"

b=$PWD/build
mkdir -p src/sub src/gen
# test FILE FUNCTION: a test source whose function prints its name and arguments and returns
# 7 when its first argument is "fail".
test_source()
{
  cat >"src/$1" <<X
#include <stdio.h>
#include <string.h>
int $2(int ac, char* av[])
{
  int i;
  printf("$2 ac=%d", ac);
  for (i = 0; i < ac; ++i) {
    printf(" [%s]", av[i]);
  }
  printf("\n");
  return ac > 1 && strcmp(av[1], "fail") == 0 ? 7 : 0;
}
X
}
test_source t1.cxx t1
test_source sub/t2.cxx sub_t2
test_source "my test.cxx" my_test
test_source a.b-c.cxx a_b_c
test_source 1st.cxx _1st
test_source 'q"uote@PROJECT_NAME@.cxx' q_uote_PROJECT_NAME_
printf '%s\n' '#include <stdio.h>' 'static void setup(int* ac, char*** av)' \
  '{ printf("setup sees %d\n", *ac); (void)av; }' >src/setup.h
printf '%s\n' 'int t3(int ac, char* av[]) { (void)ac; (void)av; return 0; }' >src/t3.c

# The script would expand an @VAR@ it reads, so the name is put together from variables.
lists 'set(at @)' 'create_test_sourcelist(Tests driver.cxx t1.cxx sub/t2.cxx "my test.cxx" a.b-c.cxx'\
'  1st.cxx "q\"uote${at}PROJECT_NAME${at}.cxx" EXTRA_INCLUDE setup.h FUNCTION setup)' \
  'message(STATUS "Tests=[${Tests}]")' \
  'get_property(a SOURCE t1.cxx PROPERTY ABSTRACT)' \
  "get_property(d SOURCE $b/driver.cxx PROPERTY ABSTRACT)" \
  'message(STATUS "ABSTRACT=[${a}][${d}]")' \
  'create_test_sourcelist(Plain gen/driver.c t3.c)' \
  'message(STATUS "Plain=[${Plain}]")' \
  'message(STATUS "include=[${PLON_TESTDRIVER_EXTRA_INCLUDES}]")'
configured "write"
out_has "write" '-- Tests=[driver.cxx;t1.cxx;sub/t2.cxx;my test.cxx;a.b-c.cxx;1st.cxx;q"uote@PROJECT_NAME@.cxx]' \
  "-- ABSTRACT=[0][0]" "-- Plain=[gen/driver.c;t3.c]" '-- include=[#include "setup.h"'
[ -f build/driver.cxx ] && [ -f build/gen/driver.c ] || fail "write: drivers missing [$(ls -R build)]"
file_has "write: the second driver keeps the first call's settings" build/gen/driver.c \
  '#include "setup.h"' '  setup(&ac, &av);'
grep -q '@' build/gen/driver.c && fail "write: a reference left in the driver"

(cd src && c++ -Wall -Werror -I. -o ../driver "$b/driver.cxx" t1.cxx sub/t2.cxx "my test.cxx" \
  a.b-c.cxx 1st.cxx 'q"uote@PROJECT_NAME@.cxx') >cc.txt 2>&1 ||
  fail "the C++ driver does not compile: $(cat cc.txt)"
(cd src && cc -Wall -Werror -I. -o ../plain "$b/gen/driver.c" t3.c) >cc.txt 2>&1 ||
  fail "the C driver does not compile: $(cat cc.txt)"

# run_driver LABEL STATUS STDOUT ARGS...: runs the driver, compares status and stdout.
run_driver()
{
  local label=$1 want_status=$2 want_out=$3
  shift 3
  ./driver "$@" >.out.txt 2>.err.txt </dev/null
  status=$?
  status_is "$label" "$want_status"
  stdout_is "$label" "$want_out"
}
if [ -x driver ]; then
  run_driver "t1" 0 "setup sees 2
t1 ac=1 [t1]
" t1
  run_driver "sub/t2 args" 7 "setup sees 4
sub_t2 ac=3 [sub/t2] [fail] [x]
" sub/t2 fail x
  run_driver "blank" 0 "setup sees 2
my_test ac=1 [my test]
" "my test"
  run_driver "dots" 0 "setup sees 2
a_b_c ac=1 [a.b-c]
" a.b-c
  run_driver "digit" 0 "setup sees 2
_1st ac=1 [1st]
" 1st
  run_driver "quote" 0 "setup sees 2
q_uote_PROJECT_NAME_ ac=1 [q\"uote@PROJECT_NAME@]
" 'q"uote@PROJECT_NAME@'
  run_driver "unknown" 255 "setup sees 2
" nothere
  stderr_is "unknown" "Failed: nothere is an invalid test name.
"
  # Without a name the driver lists the tests and reads the number of the one to run.
  printf '2\n' | ./driver >.out.txt 2>.err.txt
  status=$?
  status_is "by number" 0
  stdout_is "by number" 'setup sees 1
Available tests:
  0. t1
  1. sub/t2
  2. my test
  3. a.b-c
  4. 1st
  5. q"uote@PROJECT_NAME@
To run a test, enter the test number: 
my_test ac=1 [my test]
'
  printf '9\n' | ./driver >.out.txt 2>.err.txt
  status=$?
  status_is "bad number" 255
  stderr_is "bad number" "Invalid test number.
"
fi
if [ -x plain ]; then
  ./plain t3 >.out.txt 2>.err.txt
  status=$?
  status_is "plain driver" 0
  stdout_is "plain driver" "setup sees 2
"
fi

# Configuring again with the same inputs leaves the driver as it is.
touch -d '2001-01-01 00:00' build/driver.cxx
configured "again"
[ "$(stat -c %Y build/driver.cxx)" = "$(date -d '2001-01-01 00:00' +%s)" ] ||
  fail "again: the unchanged driver was rewritten"

# Values the project set before the call reach the driver, which a real build compiles and
# runs; a keyword given an empty value clears its variable.
rm -rf build && mkdir build
cat >src/PlonLists.txt <<'LISTS'
plon_minimum_required(VERSION 2.8)
project(P C)
include_directories(${PROJECT_SOURCE_DIR})
set(PLON_TESTDRIVER_EXTRA_INCLUDES "#include \"setup.h\"\n")
set(PLON_TESTDRIVER_ARGVC_FUNCTION "setup(&ac, &av);\n")
create_test_sourcelist(Srcs own.c t3.c)
add_executable(own ${Srcs})
message(STATUS "after=[${PLON_TESTDRIVER_ARGVC_FUNCTION}]")
create_test_sourcelist(Bare bare.c t3.c EXTRA_INCLUDE "" FUNCTION "")
add_executable(bare ${Bare})
message(STATUS "cleared=[${PLON_TESTDRIVER_EXTRA_INCLUDES}${PLON_TESTDRIVER_ARGVC_FUNCTION}]")
LISTS
configured "project's values"
out_has "project's values" "-- after=[setup(&ac, &av);" "-- cleared=[]"
(cd build && make) >make.txt 2>&1 || fail "project's values: make [$(cat make.txt)]"
if [ -x build/own ]; then
  build/own t3 >.out.txt 2>.err.txt
  status=$?
  status_is "project's values: run" 0
  stdout_is "project's values: run" "setup sees 2
"
fi
grep -q setup build/bare.c && fail "cleared: the driver has the project's settings"
[ -x build/bare ] && { build/bare t3 || fail "cleared: run status $?"; }

# The keywords may come first; a repeated one replaces the earlier value.
rm -rf build && mkdir build
lists 'create_test_sourcelist(EXTRA_INCLUDE x.h EXTRA_INCLUDE setup.h Tests drv.cxx t1.cxx)' \
  'message(STATUS "Tests=[${Tests}] include=[${PLON_TESTDRIVER_EXTRA_INCLUDES}]")'
configured "keywords first"
out_has "keywords first" "-- Tests=[drv.cxx;t1.cxx] include=[#include \"setup.h\""
grep -q 'x\.h' build/drv.cxx && fail "keywords first: the replaced include is in the driver"

# Errors: nothing is written.
for case in "create_test_sourcelist(Tests driver.c):create_test_sourcelist called with wrong number of arguments." \
  "create_test_sourcelist(Tests EXTRA_INCLUDE x.h):create_test_sourcelist called with wrong number of arguments." \
  "create_test_sourcelist(Tests driver t1.c):create_test_sourcelist You must specify a file extenion for the test driver file." \
  "create_test_sourcelist(Tests driver. t1.c):create_test_sourcelist You must specify a file extenion for the test driver file." \
  "create_test_sourcelist(Tests driver.c t1.c EXTRA_INCLUDE):create_test_sourcelist incorrect arguments to EXTRA_INCLUDE" \
  "create_test_sourcelist(Tests driver.c t1.c FUNCTION):create_test_sourcelist incorrect arguments to FUNCTION"; do
  call=${case%%:*} text=${case#*:}
  rm -rf build && mkdir build
  lists "$call"
  configure
  failed_with "$call" "$text"
  ls build | grep -q driver && fail "$call: a driver was written"
done

# A template that cannot be read: the command fails without a text of its own.
rm -rf build && mkdir build
mkdir -p root
cp -R "$PLON_ROOT/Modules" root/
rm -r root/Modules/Templates
lists 'create_test_sourcelist(Tests driver.c t1.c)' 'message(STATUS "not reached")'
PLON_ROOT=$PWD/root configure
failed_with "no template" "File $PWD/root/Modules/Templates/TestDriver.cxx.in does not exist."
has_text .err.txt "create_test_sourcelist unknown error." || fail "no template: [$(content .err.txt)]"

finish
