# InstallRequiredSystemLibraries in the packaging part of a project, as poco's top script has
# it: the system brings its own C and C++ run-time libraries, so the module adds none, and
# make install and the package hold the project's files only.  A list the project sets before
# the include is installed to the destination it names (lib by default) unless it skips that.
. "$TESTS/e2e/lib.sh"
mkdir src
cat >src/PlonLists.txt <<'P'
plon_minimum_required(VERSION 2.8)
project(Pack C CXX)
add_executable(hello hello.cpp)
install(TARGETS hello DESTINATION bin)
set(BUNDO_GENERATOR TGZ)
set(BUNDO_PACKAGE_FILE_NAME pack)
if(EXTRA)
  set(PLON_INSTALL_SYSTEM_RUNTIME_LIBS "${PLON_SOURCE_DIR}/libextra.so.1")
endif()
include(InstallRequiredSystemLibraries)
message(STATUS "libs=[${PLON_INSTALL_SYSTEM_RUNTIME_LIBS}] to=${PLON_INSTALL_SYSTEM_RUNTIME_DESTINATION}")
include(Bundo)
P
printf '#include <iostream>\nint main() { std::cout << "hello" << std::endl; return 0; }\n' >src/hello.cpp
printf 'not really a library\n' >src/libextra.so.1

# Label | the configure's arguments | the status line | the files installed
while IFS='|' read -r label args line files; do
  mkdir "b-$label"
  run sh -c "cd b-$label && plon $args ../src"
  status_is "$label" 0
  # A loaded machine may add a compiler's time-out warning; nothing of the module belongs there.
  grep -q 'Error\|InstallRequired' .err.txt && fail "$label: stderr [$(content .err.txt)]"
  out_has "$label" "-- $line"
  run make -C "b-$label" install DESTDIR="$PWD/stage-$label"
  status_is "$label: install" 0
  got=$(find "stage-$label" -type f | sed "s|^stage-$label$PWD/prefix/||" | sort | paste -sd' ')
  [ "$got" = "$files" ] || fail "$label: installed [$got], wanted [$files]"
  [ "$label" = plain ] || continue
  [ "$("stage-$label/$PWD/prefix/bin/hello")" = hello ] || fail "$label: the program does not run"
  run make -C "b-$label" package
  status_is "$label: package" 0
  got=$(tar tzf "b-$label/pack.tar.gz" | grep -v '/$' | sort | paste -sd' ')
  [ "$got" = "pack/bin/hello" ] || fail "$label: package [$got]"
done <<T
plain|-DPLON_INSTALL_PREFIX=$PWD/prefix|libs=[] to=lib|bin/hello
extra|-DPLON_INSTALL_PREFIX=$PWD/prefix -DEXTRA=1|libs=[$PWD/src/libextra.so.1] to=lib|bin/hello lib/libextra.so.1
skip|-DPLON_INSTALL_PREFIX=$PWD/prefix -DEXTRA=1 -DPLON_INSTALL_SYSTEM_RUNTIME_LIBS_SKIP=ON|libs=[$PWD/src/libextra.so.1] to=lib|bin/hello
elsewhere|-DPLON_INSTALL_PREFIX=$PWD/prefix -DEXTRA=1 -DPLON_INSTALL_SYSTEM_RUNTIME_DESTINATION=bin/rt|libs=[$PWD/src/libextra.so.1] to=bin/rt|bin/hello bin/rt/libextra.so.1
T
# The list is installed as programs are.
[ -x "stage-extra/$PWD/prefix/lib/libextra.so.1" ] || fail "extra: not executable"
finish
