# The build-tree run path, padded so that installing can rewrite it in place, has no empty
# entry: an empty one is the working directory, from which a planted library would be loaded
# by the build tree's programs.  Installing still rewrites it to the install run path.
. "$TESTS/e2e/lib.sh"
top=$PWD
# Longer than the build tree's directories, so that the build-tree text needs padding.
prefix=$top/an-install-prefix-whose-name-is-longer-than-the-build-tree-directory
mkdir -p src plant
cat >src/PlonLists.txt <<X
plon_minimum_required(VERSION 2.8)
project(rp C)
add_library(own SHARED own.c)
add_executable(withlib prog.c)
target_link_libraries(withlib own m)
add_executable(nolib prog.c)
target_link_libraries(nolib m)
set_target_properties(withlib nolib PROPERTIES INSTALL_RPATH "\${PLON_INSTALL_PREFIX}/lib")
set_property(TARGET withlib APPEND PROPERTY COMPILE_DEFINITIONS WITH_OWN)
install(TARGETS withlib nolib own RUNTIME DESTINATION bin LIBRARY DESTINATION lib)
X
printf 'int own_value(void){return 1;}\n' >src/own.c
cat >src/prog.c <<'X'
#include <math.h>
#include <stdio.h>
int own_value(void);
int main(void)
{
  volatile double x = 27.0;
#ifdef WITH_OWN
  x += own_value() - 1;
#endif
  printf("%g\n", cbrt(x));
  return 0;
}
X
# A library of the name of one the programs need from the system, planted where they run.
printf '#include <stdio.h>\n__attribute__((constructor)) static void planted(void){puts("planted");}\ndouble cbrt(double x){return x;}\n' >plant.c
gcc -shared -fPIC -Wl,-soname,libm.so.6 -o plant/libm.so.6 plant.c || fail "planted library"

mkdir build
(cd build && plon "-DPLON_INSTALL_PREFIX=$prefix" ../src && make && make install) >build.log 2>&1 ||
  fail "build: $(content build.log)"
for prog in withlib nolib; do
  (cd plant && "$top/build/$prog") >.out.txt 2>.err.txt
  status=$?
  status_is "$prog in the build tree" 0
  stdout_is "$prog in the build tree" "3
"
  stderr_is "$prog in the build tree" ""
  path=$(readelf -d "$prefix/bin/$prog" | sed -n 's/.*(R[UN]*PATH).*\[\(.*\)\]$/\1/p')
  [ "$path" = "$prefix/lib" ] || fail "$prog: installed run path [$path], wanted [$prefix/lib]"
done
mv build build.gone
check "installed withlib" 0 "3
" "" "$prefix/bin/withlib"
finish
