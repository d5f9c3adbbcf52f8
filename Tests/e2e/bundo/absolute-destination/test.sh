# A project that installs to absolute destinations: the packager never writes there.  Without
# BUNDO_SET_DESTDIR the package fails, naming each such file and the remedies, and the prefix
# stays empty (and what make install put there is not changed); with it the package holds them
# below their full paths.  make install itself still installs there.
. "$TESTS/e2e/bundo/lib.sh"
mkdir src
cat >src/PlonLists.txt <<'X'
plon_minimum_required(VERSION 2.8)
project(abs C)
add_executable(hello hello.c)
install(TARGETS hello DESTINATION ${PLON_INSTALL_PREFIX}/bin)
install(FILES a.txt b.txt DESTINATION ${PLON_INSTALL_PREFIX}/share)
install(FILES rel.txt DESTINATION share/doc)
set(BUNDO_GENERATOR "TGZ")
include(Bundo)
X
printf 'int main(void){return 0;}\n' >src/hello.c
echo a >src/a.txt
echo b >src/b.txt
echo r >src/rel.txt
prefix=$PWD/prefix
mkdir build
(cd build && plon ../src "-DPLON_INSTALL_PREFIX=$prefix" >configure.log 2>&1 && make >make.log 2>&1) ||
  fail "build: [$(content build/configure.log) $(content build/make.log)]"
cd build

run bundo
status_is "absolute" 1
stderr_is "absolute" "Bundo Error: These files have an absolute install destination, outside the package, and were not installed:
  $prefix/bin/hello
  $prefix/share/a.txt
  $prefix/share/b.txt
Give their install rules a relative DESTINATION, or set BUNDO_SET_DESTDIR to ON.
Bundo Error: Error when generating package: abs
"
grep -q 'generated\.$' .out.txt && fail "absolute reported: [$(content .out.txt)]"
[ ! -e "$prefix" ] || fail "written into the prefix: [$(find "$prefix")]"
ls ./*.tar.gz >/dev/null 2>&1 && fail "a package was left: [$(ls)]"

run bundo -D BUNDO_SET_DESTDIR=ON
status_is "DESTDIR" 0
[ ! -e "$prefix" ] || fail "DESTDIR: written into the prefix: [$(find "$prefix")]"
tar tzf abs-0.1.1-Linux.tar.gz | sort >list.txt
file_has "DESTDIR" list.txt "abs-0.1.1-Linux${prefix}/bin/hello" "abs-0.1.1-Linux${prefix}/share/a.txt" \
  "abs-0.1.1-Linux${prefix}/share/b.txt"

make install >install.log 2>&1 || fail "make install: [$(content install.log)]"
[ -x "$prefix/bin/hello" ] && [ -f "$prefix/share/a.txt" ] && [ -f "$prefix/share/doc/rel.txt" ] ||
  fail "make install: [$(find "$prefix")]"

# What is installed there is left alone: the refused package neither strips nor checks it.
cp "$prefix/bin/hello" live-hello
echo changed >"$PWD/../src/a.txt"
run bundo -D BUNDO_STRIP_FILES=ON
status_is "installed" 1
cmp -s live-hello "$prefix/bin/hello" || fail "the installed program was changed"
[ "$(cat "$prefix/share/a.txt")" = a ] || fail "the installed file was overwritten"
finish
