# INSTALL_RPATH_USE_LINK_PATH keeps in the installed run path only the library directories
# outside the project: never one of its build tree, whether that lies inside the source tree
# or beside it.
. "$TESTS/e2e/lib.sh"
top=$PWD
mkdir -p ext src/sub
printf 'int ext_value(void){return 3;}\n' >ext/ext.c
gcc -shared -fPIC -o ext/libext.so ext/ext.c || fail "libext.so"
cat >src/PlonLists.txt <<X
plon_minimum_required(VERSION 2.8)
project(rp C)
add_subdirectory(sub)
add_executable(prog prog.c)
target_link_libraries(prog own $top/ext/libext.so)
set_target_properties(prog PROPERTIES INSTALL_RPATH_USE_LINK_PATH ON)
install(TARGETS prog DESTINATION bin)
X
printf 'add_library(own SHARED own.c)\n' >src/sub/PlonLists.txt
printf 'int own_value(void){return 4;}\n' >src/sub/own.c
printf 'int ext_value(void);\nint own_value(void);\nint main(void){return ext_value() + own_value() == 7 ? 0 : 1;}\n' >src/prog.c

# columns: build tree (relative to the case)
while read -r build; do
  rm -rf "$build" prefix
  mkdir -p "$build"
  (cd "$build" && plon "$top/src" "-DPLON_INSTALL_PREFIX=$top/prefix" >configure.log 2>&1 &&
    make >make.log 2>&1 && make install >install.log 2>&1) ||
    fail "$build: [$(content "$build/configure.log") $(content "$build/make.log") $(content "$build/install.log")]"
  path=$(readelf -d prefix/bin/prog | sed -n 's/.*(R[UN]*PATH).*\[\(.*\)\]$/\1/p')
  [ "$path" = "$top/ext" ] || fail "$build: installed run path [$path], wanted [$top/ext]"
done <<X
build
src/build
X
finish
