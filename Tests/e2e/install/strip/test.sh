# Stripping on install: configure finds strip, make install/strip leaves the program and the
# shared library without symbols while make install keeps them, and the packager strips what it
# packs with BUNDO_STRIP_FILES.
. "$TESTS/e2e/lib.sh"
mkdir src
cat >src/PlonLists.txt <<'X'
plon_minimum_required(VERSION 2.8)
project(st C)
add_library(lib SHARED lib.c)
add_executable(prog prog.c)
target_link_libraries(prog lib)
install(TARGETS prog lib RUNTIME DESTINATION bin LIBRARY DESTINATION lib)
set(BUNDO_GENERATOR TGZ)
include(Bundo)
X
printf 'int helper_in_lib(void){return 7;}\n' >src/lib.c
printf 'int helper_in_lib(void);\nint main(void){return helper_in_lib() == 7 ? 0 : 1;}\n' >src/prog.c
mkdir build
(cd build && plon ../src "-DPLON_INSTALL_PREFIX=/opt/st" >configure.log 2>&1 && make >make.log 2>&1) ||
  fail "build: [$(content build/configure.log) $(content build/make.log)]"
cd build
grep -q '^PLON_STRIP:FILEPATH=/.*strip$' PlonCache.txt || fail "cache: [$(grep PLON_STRIP PlonCache.txt)]"

# stripped DIR LABEL: the program and the library below DIR carry no symbol table.
stripped()
{
  local f
  for f in "$1/bin/prog" "$1/lib/liblib.so"; do
    nm "$f" >nm.txt 2>&1
    grep -q 'no symbols' nm.txt || fail "$2: $f keeps symbols: [$(head -3 nm.txt)]"
    file "$f" | grep -q ', stripped' || fail "$2: file says [$(file "$f")]"
  done
}

run make install DESTDIR="$PWD/plain"
status_is "install" 0
nm plain/opt/st/bin/prog | grep -q ' T main$' || fail "install stripped the program"

run make install/strip DESTDIR="$PWD/stage"
status_is "install/strip" 0
stripped stage/opt/st "install/strip"
LD_LIBRARY_PATH=stage/opt/st/lib stage/opt/st/bin/prog || fail "stripped program does not run"

run bundo -D BUNDO_STRIP_FILES=ON
status_is "bundo" 0
mkdir pkg && tar xzf st-0.1.1-Linux.tar.gz -C pkg || fail "package: [$(ls)]"
stripped pkg/st-0.1.1-Linux "BUNDO_STRIP_FILES"
finish
