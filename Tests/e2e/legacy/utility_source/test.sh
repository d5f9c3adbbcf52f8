# utility_source: the path a utility built in the tree will have is cached once its source
# directory and listed files exist; a value from a cache of a known version is kept.
. "$TESTS/e2e/legacy/lib.sh"

mkdir -p src/Utilities/zip
touch src/Utilities/zip/zip.cxx
body='set(PLON_CFG_INTDIR .)
utility_source(ZIP_EXE zip Utilities/zip zip.cxx)
utility_source(NONE_EXE zip Utilities/zip missing.cxx)
utility_source(NODIR_EXE zip Utilities/nodir)
set(EXECUTABLE_OUTPUT_PATH /out/bin)
utility_source(OUT_EXE zip Utilities/zip)
set(EXECUTABLE_OUTPUT_PATH "")
set(PLON_EXECUTABLE_SUFFIX .exe)
utility_source(EMPTY_EXE zip Utilities/zip)
foreach(v ZIP_EXE NONE_EXE NODIR_EXE OUT_EXE EMPTY_EXE)
  message(STATUS "${v}=[$CACHE{${v}}]")
endforeach()'
lists "$body"
project_case
status_is "first configure" 0
b=$PWD/build
[ "$(status_lines)" = "-- ZIP_EXE=[$b/Utilities/zip/zip]
-- NONE_EXE=[]
-- NODIR_EXE=[]
-- OUT_EXE=[/out/bin/zip]
-- EMPTY_EXE=[$b/Utilities/zip/zip.exe]" ] || fail "first configure: $(status_lines)"
grep -q "^ZIP_EXE:FILEPATH=$b/Utilities/zip/zip$" build/PlonCache.txt || fail "entry type: $(grep ZIP_EXE build/PlonCache.txt)"
grep -q "^$b/Utilities/zip/zip:INTERNAL=zip$" build/PlonCache.txt || fail "reverse entry missing"

# The second configure reads a cache of a known version: the set value stays.
sed -i "s|^ZIP_EXE:FILEPATH=.*|ZIP_EXE:FILEPATH=/kept/zip|" build/PlonCache.txt
(cd build && plon ../src) >.out.txt 2>.err.txt
status_lines | grep -q '^-- ZIP_EXE=\[/kept/zip\]$' || fail "value of a known cache replaced: $(status_lines)"

# Cross compiling: a set value is kept, an unset one is warned about and then computed.
lists "set(PLON_CFG_INTDIR .)
set(PLON_CROSSCOMPILING ON)
set(SET_EXE /host/zip)
utility_source(SET_EXE zip Utilities/zip)
utility_source(CROSS_EXE zip Utilities/zip)
message(STATUS \"SET_EXE=[\${SET_EXE}] CROSS_EXE=[\$CACHE{CROSS_EXE}]\")"
project_case
status_is "cross compiling" 0
status_lines | grep -q "^-- SET_EXE=\[/host/zip\] CROSS_EXE=\[$b/Utilities/zip/zip\]$" ||
  fail "cross compiling: $(status_lines)"
has_text .err.txt "UTILITY_SOURCE is used in cross compiling mode for CROSS_EXE. If your intention is to run this executable" ||
  fail "cross-compiling warning: $(content .err.txt)"

lists 'unset(PLON_CFG_INTDIR)
utility_source(ZIP_EXE zip Utilities/zip)'
project_case
status_is "no PLON_CFG_INTDIR" 1
has_text .err.txt "Missing variable is: PLON_CFG_INTDIR" || fail "missing variable: $(content .err.txt)"

bad_lists "argument count" "utility_source called with incorrect number of arguments" \
  'utility_source(ZIP_EXE zip)'
finish
