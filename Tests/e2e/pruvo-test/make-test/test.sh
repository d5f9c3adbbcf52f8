# make test in a configured project: the tests of every directory run through the build tree's
# manifests, ARGS reach the test driver, and a failing test fails make.
. "$TESTS/e2e/lib.sh"

mkdir -p src/lib bld
cat >src/PlonLists.txt <<'X'
project(P C)
enable_testing()
add_executable(prog prog.c)
add_test(unit_one prog 0)
add_test(unit_two prog 0)
add_test(other prog ${EXIT})
add_subdirectory(lib)
X
echo 'add_test(unit_lib ${PLON_CURRENT_BINARY_DIR}/../prog 0)' >src/lib/PlonLists.txt
printf '#include <stdlib.h>\nint main(int c, char** v) { return c > 1 ? atoi(v[1]) : 0; }\n' >src/prog.c

cd bld
run plon -DEXIT=0 ../src
status_is "configure" 0
run make
status_is "build" 0
run make test
status_is "make test" 0
out_has "make test" "100% tests passed, 0 tests failed out of 4"
grep -qE "Test #4: unit_lib \.+   Passed" .out.txt || fail "subdirectory test: [$(content .out.txt)]"

run make test ARGS="-j8 -R unit"
status_is "make test ARGS" 0
out_has "make test ARGS" "100% tests passed, 0 tests failed out of 3"
grep -q ": other " .out.txt && fail "-R unit ran other"

run plon -DEXIT=1 ../src
run make test
[ "$status" = 0 ] && fail "a failing test did not fail make"
out_has "failing" "75% tests passed, 1 tests failed out of 4" "The following tests FAILED:"
finish
