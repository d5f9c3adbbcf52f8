# include(Dart), the older name of the Pruvo module, as libgd's tests use it: the option
# BUILD_TESTING, the tests run by "make test", the dashboard settings file and targets; with
# -DBUILD_TESTING=OFF no tests.
. "$TESTS/e2e/lib.sh"
mkdir src on off
cat >src/PlonLists.txt <<'P'
project(Gd NONE)
include(Dart)
if(BUILD_TESTING)
  add_test(writes sh -c "echo ran > ${PLON_BINARY_DIR}/ran.txt")
endif()
P
(cd on && plon ../src && make test) >on.log 2>&1 || fail "testing on: $(content on.log)"
grep -qx 'ran' on/ran.txt 2>/dev/null || fail "the test did not run: $(content on.log)"
grep -qx 'BUILD_TESTING:BOOL=ON' on/PlonCache.txt || fail "no BUILD_TESTING entry"
file_has "dashboard settings" on/PruvoConfiguration.ini "BuildDirectory: $PWD/on"
grep -q '^Experimental:' on/Makefile || fail "no dashboard target"
(cd off && plon -DBUILD_TESTING=OFF ../src && make test) >off.log 2>&1
[ ! -e off/ran.txt ] || fail "testing off: the test ran"
finish
