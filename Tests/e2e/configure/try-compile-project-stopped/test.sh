# A try_compile of a whole project whose PlonLists.txt stops with an error caches no result:
# the project answered nothing about its code, so once it is mended the next configure builds
# it and answers TRUE.  A project that configured and failed to build is a cached FALSE, which
# a configure that asks only when nothing is cached keeps.
. "$TESTS/e2e/lib.sh"

cat >PlonLists.txt <<'P'
plon_minimum_required(VERSION 2.8)
project(T C)
if(NOT DEFINED PROJ_OK)
  try_compile(PROJ_OK "${PLON_BINARY_DIR}/proj" "${PLON_SOURCE_DIR}/proj" P)
endif()
message(STATUS "=PROJ_OK=${PROJ_OK}")
P
mkdir proj

# Rows: how the inner project fails | the line its PlonLists.txt holds then | the result
# cached by that configure ("-" for none) | the result once the project is mended.
cat >rows.txt <<'ROWS'
it stops with a fatal error|message(FATAL_ERROR "the inner project stops")|-|TRUE
it reports an error|message(SEND_ERROR "the inner project fails")|-|TRUE
its source does not compile|set_source_files_properties(main.c PROPERTIES COMPILE_FLAGS -DBROKEN)|FALSE|FALSE
ROWS
while IFS='|' read -r label broken first after; do
  printf '#ifdef BROKEN\n#error broken\n#endif\nint main(void) { return 0; }\n' >proj/main.c
  printf 'project(P C)\n%s\nadd_executable(p main.c)\n' "$broken" >proj/PlonLists.txt
  rm -rf build && mkdir build
  (cd build && plon ..) >.out.txt 2>.err.txt
  value=$(sed -n 's/^PROJ_OK:[A-Z]*=//p' build/PlonCache.txt)
  [ "${value:--}" = "$first" ] || fail "$label: cached [$value], wanted [$first]"

  printf 'project(P C)\nadd_executable(p main.c)\n' >proj/PlonLists.txt
  (cd build && plon ..) >.out.txt 2>.err.txt
  status=$?
  status_is "$label, mended" 0
  out_has "$label, mended" "-- =PROJ_OK=$after"
done <rows.txt
finish
