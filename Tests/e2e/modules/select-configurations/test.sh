# select_library_configurations: the library of a find module from its release and debug
# builds, for every combination of the two, and a program that links the result: with both
# builds it gets the one of its build type.
. "$TESTS/e2e/lib.sh"
mkdir -p src lib
cat >src/PlonLists.txt <<'P'
plon_minimum_required(VERSION 2.8)
project(Sel C)
include(SelectLibraryConfigurations)
select_library_configurations(X)
foreach(v X_LIBRARY X_LIBRARIES X_FOUND)
  message(STATUS "${v}=${${v}}")
endforeach()
if(BUILD_PROGRAM)
  add_executable(which which.c)
  target_link_libraries(which ${X_LIBRARIES})
endif()
P
printf 'const char* build(void);\n#include <stdio.h>\nint main(void) { puts(build()); return 0; }\n' \
  >src/which.c
for b in release debug; do
  printf 'const char* build(void) { return "%s"; }\n' "$b" >"lib/$b.c"
  gcc -c "lib/$b.c" -o "lib/$b.o" && ar rc "lib/lib$b.a" "lib/$b.o" || fail "library $b"
done
R=$PWD/lib/librelease.a D=$PWD/lib/libdebug.a

# Label | release | debug | build type | X_LIBRARY (and X_LIBRARIES) | X_FOUND | what the cache
# then holds for the release and the debug build
while IFS='|' read -r label rel dbg type lib found cached; do
  mkdir "b-$label"
  args=()
  [ -n "$rel" ] && args+=("-DX_LIBRARY_RELEASE=$rel")
  [ -n "$dbg" ] && args+=("-DX_LIBRARY_DEBUG=$dbg")
  run sh -c 'cd "$0" && plon "$@" ../src' "b-$label" "${args[@]}" "-DPLON_BUILD_TYPE=$type"
  status_is "$label" 0
  stderr_is "$label" ""
  out_has "$label" "-- X_LIBRARY=$lib" "-- X_LIBRARIES=$lib" "-- X_FOUND=$found"
  got=$(for b in RELEASE DEBUG; do sed -n "s/^X_LIBRARY_$b:[A-Z]*=//p" "b-$label/PlonCache.txt"; done |
    paste -sd'|')
  [ "$got" = "$cached" ] || fail "$label: cache [$got], wanted [$cached]"
done <<T
both|$R|$D|Debug|optimized;$R;debug;$D|TRUE|$R|$D
both-release|$R|$D|Release|optimized;$R;debug;$D|TRUE|$R|$D
both-no-type|$R|$D||$R|TRUE|$R|$D
same|$R|$R|Debug|$R|TRUE|$R|$R
release-only|$R||Debug|$R|TRUE|$R|X_LIBRARY_DEBUG-NOTFOUND
debug-only||$D|Release|$D|TRUE|X_LIBRARY_RELEASE-NOTFOUND|$D
none-found|X_LIBRARY_RELEASE-NOTFOUND||Debug|X_LIBRARY-NOTFOUND||X_LIBRARY_RELEASE-NOTFOUND|X_LIBRARY_DEBUG-NOTFOUND
lists|$R;/l/a.so|$D|Debug|optimized;$R;optimized;/l/a.so;debug;$D|TRUE|$R;/l/a.so|$D
T

# The program links the build of its type; with one build only, that one.
while IFS='|' read -r label type dbg want; do
  mkdir "p-$label"
  run sh -c "cd p-$label && plon -DBUILD_PROGRAM=1 -DX_LIBRARY_RELEASE=$R $dbg -DPLON_BUILD_TYPE=$type ../src"
  status_is "program $label" 0
  run make -C "p-$label"
  status_is "program $label: make" 0
  [ "$(p-$label/which)" = "$want" ] || fail "program $label: [$(p-$label/which)], wanted [$want]"
done <<T
debug|Debug|-DX_LIBRARY_DEBUG=$D|debug
release|Release|-DX_LIBRARY_DEBUG=$D|release
debug-missing|Debug||release
T

# A second configure follows a changed cache entry: the results are no cache entries.
run sh -c "cd b-release-only && plon -DX_LIBRARY_DEBUG=$D ."
out_has "changed" "-- X_LIBRARY=optimized;$R;debug;$D"
finish
