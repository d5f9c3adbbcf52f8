# Every kind of target built by make -j with gcc, g++ and gfortran: a shared library with its
# soname and version links, a static library, a module loaded at run time (position-independent
# code: it writes a global variable), C, C++ and Fortran
# executables (one with a source name holding "$" and "#"), a Fortran module written to its
# target's module directory and used by another target, and a subdirectory whose C++ program
# links a library of each directory; clean removes what the build made.
. "$TESTS/e2e/target-rules/lib.sh"

configure
ok "configure"
mk -j4
ok "build"

runs "hello" "foo=42 bar=7 odd=1 plugin=99" build/hello "$top/build/libplugin.so"
runs "greet" "hello from C++" build/greet
runs "fhello" "fortran triple=42" build/fhello
runs "subapp" "twice foo=84" build/sub/subapp

[ "$(readlink build/libfoo.so)" = libfoo.so.1 ] || fail "libfoo.so -> [$(readlink build/libfoo.so)]"
[ "$(readlink build/libfoo.so.1)" = libfoo.so.1.2 ] ||
  fail "libfoo.so.1 -> [$(readlink build/libfoo.so.1)]"
[ -f build/libfoo.so.1.2 ] && [ ! -L build/libfoo.so.1.2 ] || fail "libfoo.so.1.2 is no file"
readelf -d build/libfoo.so.1.2 | grep -q 'Library soname: \[libfoo.so.1\]' ||
  fail "soname: [$(readelf -d build/libfoo.so.1.2 | grep SONAME)]"
readelf -d build/hello | grep -q 'Shared library: \[libfoo.so.1\]' ||
  fail "hello needs: [$(readelf -d build/hello | grep NEEDED)]"
[ "$(ar t build/libbar.a)" = bar.c.o ] || fail "libbar.a holds [$(ar t build/libbar.a)]"
[ -f build/sub/libtwice.so ] || fail "no sub/libtwice.so"
[ -f build/mods/fmath.mod ] && [ ! -e build/fmath.mod ] || fail "fmath.mod not in mods/"
# The module is loaded, never linked: it has no soname.
readelf -d build/libplugin.so | grep -q SONAME && fail "the module has a soname"
# Modules are compiled as position-independent code, as shared libraries are.
grep -q '^C_FLAGS = .*-fPIC' build/PlonFiles/plugin.dir/flags.make ||
  fail "module flags: [$(content build/PlonFiles/plugin.dir/flags.make)]"

# A second build finds everything up to date.
mk -j4
ok "second build"
out_lacks "second build" "Building" "Linking"

# Clean removes the objects, the programs, the libraries and their name links.
mk clean
ok "clean"
for f in hello greet fhello libfoo.so libfoo.so.1 libfoo.so.1.2 libbar.a libplugin.so \
  libfmath.a sub/subapp sub/libtwice.so; do
  [ ! -e "build/$f" ] && [ ! -L "build/$f" ] || fail "clean: $f is left"
done
left=$(find build/PlonFiles build/sub/PlonFiles -path '*.dir/*' -name '*.o')
[ -z "$left" ] || fail "clean: objects left: [$left]"
mk -j4
ok "build after clean"
runs "hello after clean" "foo=42 bar=7 odd=1 plugin=99" build/hello "$top/build/libplugin.so"
finish
