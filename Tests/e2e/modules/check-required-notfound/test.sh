# The check modules pass on each PLON_REQUIRED_* setting only when it is true in if(): one
# left from a search that failed (-NOTFOUND) or set false is not handed to the test build,
# whose configure would stop for it, while real values still reach it, also from a list
# that holds both (the failed item first or last).
. "$TESTS/e2e/lib.sh"

mkdir -p src inc lib
printf '#define MINE 1\n' >inc/mine.h
printf 'int mine_answer(void) { return 42; }\n' >lib/mine.c
(cd lib && cc -c mine.c && ar rc libmine.a mine.o) || fail "fixture library"

# Rows: label | settings before the checks (" ~ " between lines) | VAR=value lines printed.
cat >rows.txt <<ROWS
failed searches|find_library(MISSING_LIB plon_no_such_lib) ~ find_path(MISSING_INC plon_no_such.h) ~ set(PLON_REQUIRED_LIBRARIES \${MISSING_LIB}) ~ set(PLON_REQUIRED_INCLUDES \${MISSING_INC})|HAVE_STDIO_H=1 HAVE_PRINTF=1
false values|set(PLON_REQUIRED_FLAGS OFF) ~ set(PLON_REQUIRED_DEFINITIONS X-NOTFOUND) ~ set(PLON_REQUIRED_INCLUDES NO) ~ set(PLON_REQUIRED_LIBRARIES FALSE)|HAVE_STDIO_H=1 HAVE_PRINTF=1
real values|set(PLON_REQUIRED_FLAGS -DFLAG_SET) ~ set(PLON_REQUIRED_DEFINITIONS -DDEF_SET) ~ set(PLON_REQUIRED_INCLUDES $PWD/inc) ~ set(PLON_REQUIRED_LIBRARIES $PWD/lib/libmine.a)|HAVE_STDIO_H=1 HAVE_PRINTF=1 HAVE_MINE_H=1 HAVE_MINE_ANSWER=1 SET_FLAGS=1 TYPE_OK=1
lists mixing both|find_library(MISSING_LIB plon_no_such_lib) ~ find_path(MISSING_INC plon_no_such.h) ~ set(PLON_REQUIRED_FLAGS -DFLAG_SET) ~ set(PLON_REQUIRED_DEFINITIONS \${MISSING_INC} -DDEF_SET) ~ set(PLON_REQUIRED_INCLUDES "$PWD/inc" \${MISSING_INC}) ~ set(PLON_REQUIRED_LIBRARIES \${MISSING_LIB} "$PWD/lib/libmine.a" \${MISSING_LIB})|HAVE_STDIO_H=1 HAVE_PRINTF=1 HAVE_MINE_H=1 HAVE_MINE_ANSWER=1 SET_FLAGS=1 TYPE_OK=1
ROWS

while IFS='|' read -r label settings wanted; do
  {
    printf 'plon_minimum_required(VERSION 2.8)\nproject(Required C)\n'
    printf 'include(CheckIncludeFile)\ninclude(CheckFunctionExists)\ninclude(CheckCSourceCompiles)\n'
    printf 'include(CheckTypeSize)\n'
    printf '%s\n' "$settings" | sed 's/ ~ /\n/g'
    printf 'check_include_file(stdio.h HAVE_STDIO_H)\ncheck_function_exists(printf HAVE_PRINTF)\n'
    printf 'check_include_file(mine.h HAVE_MINE_H)\ncheck_function_exists(mine_answer HAVE_MINE_ANSWER)\n'
    printf 'check_c_source_compiles("#if !defined(FLAG_SET) || !defined(DEF_SET)\\n#error\\n#endif\\nint main(void) { return 0; }" SET_FLAGS)\n'
    printf 'check_type_size(int TYPE_OK)\nif(TYPE_OK)\n  set(TYPE_OK 1)\nendif()\n'
    for var in HAVE_STDIO_H HAVE_PRINTF HAVE_MINE_H HAVE_MINE_ANSWER SET_FLAGS TYPE_OK; do
      printf 'message(STATUS "=%s=${%s}")\n' "$var" "$var"
    done
  } >src/PlonLists.txt
  rm -rf build && mkdir build
  (cd build && plon ../src) >.out.txt 2>.err.txt
  status=$?
  status_is "$label" 0
  [ -s .err.txt ] && fail "$label: stderr [$(content .err.txt)]"
  out_has "$label" "-- Configuring done"
  for pair in $wanted; do
    out_has "$label" "-- =$pair"
  done
done <rows.txt
finish
