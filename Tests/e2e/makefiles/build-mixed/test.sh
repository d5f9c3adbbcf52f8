# A C, C++ and Fortran project in two directories built with make -j: executables, static,
# shared (soname and version links) and module libraries, a generated header, a custom target
# ordered after a library, pre-build, pre-link and post-build commands; then the rebuilds a
# user relies on (nothing, one source, one script), per-object goals, verbose mode and clean.
. "$TESTS/e2e/makefiles/lib.sh"

configure
status_is "configure" 0
mk -j4
ok "build"
[ "$(build/app)" = "hello 42 1.0" ] || fail "app printed [$(build/app)]"
[ "$(build/fapp)" = "area  9.0" ] || fail "fapp printed [$(build/fapp)]"
[ "$(readlink build/lib/libgreet.so)" = libgreet.so.1 ] || fail "libgreet.so link"
[ "$(readlink build/lib/libgreet.so.1)" = libgreet.so.1.2.3 ] || fail "libgreet.so.1 link"
readelf -d build/lib/libgreet.so.1.2.3 | grep -qF '[libgreet.so.1]' || fail "soname"
for f in libplugin.so lib/libcalc.a lib/libshapes.a prebuild.stamp prelink.stamp app-copy; do
  [ -f "build/$f" ] || fail "build: no $f"
done
out_has "build" "docs-built"
grep -q '^\[100%\] Built target' .out.txt || fail "build: no [100%] line in [$(content .out.txt)]"

mk
ok "no change"
out_lacks "no change" "Building" "Linking" "Generating" "Scanning" "Configuring"

touch src/lib/greet.c
mk
ok "touched greet.c"
out_has "touched greet.c" "Linking C shared library libgreet.so" "Linking CXX executable app"
out_lacks "touched greet.c" "calc.dir" "fapp.dir" "shapes.dir" "plugin.dir" "main.cxx" \
  "Linking CXX static" "Linking Fortran" "Linking C shared module"
grep -q 'Building C object lib/PlonFiles/greet.dir/greet.c' .out.txt ||
  fail "touched greet.c: greet.c not compiled [$(content .out.txt)]"

# The generated header is a scanned dependency of main.cxx: it is compiled again, nothing else.
touch src/version.h.in
mk
ok "touched version.h.in"
grep -q '^\[ *[0-9]*%\] Generating version.h$' .out.txt ||
  fail "touched version.h.in: not generated [$(content .out.txt)]"
out_has "touched version.h.in" "Linking CXX executable app"
out_lacks "touched version.h.in" "greet.c" "calc.dir" "fapp.dir" "shapes.dir" "plugin.dir" \
  "Linking C " "Linking CXX static" "Linking Fortran"

printf 'message(STATUS "lib read again")\n' >>src/lib/PlonLists.txt
mk
ok "edited script"
out_has "edited script" "-- lib read again"

MKDIR=lib mk greet.o
ok "object goal"
mk main.i main.s
ok "preprocess and assemble goals"
[ -f build/PlonFiles/app.dir/main.cxx.i ] || [ -f build/PlonFiles/app.dir/main.i ] ||
  fail "main.i: no preprocessed file [$(ls build/PlonFiles/app.dir)]"
mk help
out_has "help" "... app" "... fapp" "... greet" "... docs" "... main.o" "... main.i" "... main.s"

touch src/plugin.c
mk VERBOSE=1 plugin
ok "verbose"
grep -q -- '-o .*plugin' .out.txt || fail "verbose: no compile line in [$(content .out.txt)]"

mk clean
ok "clean"
for f in app fapp libplugin.so lib/libgreet.so.1.2.3 lib/libcalc.a PlonFiles/app.dir/main.cxx.o; do
  [ ! -e "build/$f" ] || fail "clean: $f is left"
done
mk -j4
ok "after clean"
[ "$(build/app)" = "hello 42 1.0" ] || fail "after clean: app"

finish
