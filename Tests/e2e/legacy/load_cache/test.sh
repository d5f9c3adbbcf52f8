# load_cache: the prefix form reads chosen entries of another tree's cache into variables; the
# import form copies its entries into this tree's cache as internal entries and deletes
# nothing in the other tree.
. "$TESTS/e2e/legacy/lib.sh"

mkdir -p other other/PlonFiles
# Lines end in CR LF; the value of CRV holds a carriage return in its middle; the last line
# has no line feed.
printf 'FOO:STRING=bar\r\nEMPTY:STRING=\r\nQUOTED:STRING='"'"'a b'"'"'\r\n//help line\r\nINT:INTERNAL=secret\r\nBOOLV:BOOL=ON\r\nCRV:STRING=one\rtwo\nFOO:STRING=last\nNOEOL:PATH=/x' \
  >other/PlonCache.txt
mkdir -p third
printf 'THIRD:STRING=3\nX:STRING=excluded\n' >third/PlonCache.txt

lists "set(P_EMPTY was-set)
load_cache($PWD/other READ_WITH_PREFIX P_ FOO EMPTY QUOTED INT CRV NOEOL MISSING)
foreach(v FOO EMPTY QUOTED INT CRV NOEOL MISSING)
  show(P_\${v})
endforeach()
if(\"\$CACHE{FOO}\$CACHE{P_FOO}\" STREQUAL \"\")
  message(STATUS \"prefix form: no cache entries\")
endif()
load_cache($PWD/other READ_WITH_PREFIX P_)
string(LENGTH \"\${P_CRV}\" n)
message(STATUS \"CRV length \${n}\")"
project_case
status_is "prefix form" 0
[ "$(status_lines)" = "-- P_FOO=[last]
-- P_EMPTY undefined
-- P_QUOTED=[a b]
-- P_INT=[secret]
-- P_CRV=[one$(printf '\r')two]
-- P_NOEOL=[/x]
-- P_MISSING undefined
-- prefix form: no cache entries
-- CRV length 7" ] || fail "prefix form: $(status_lines | od -c | head -20)"

# The import form (a carriage return inside a value cannot be saved in a cache), with its exclude and include lists; the PlonFiles of a tree without a cache
# stay where they are.
mkdir -p nocache/PlonFiles
echo keep >nocache/PlonFiles/Keep.plon
lists "set(BOOLV mine CACHE STRING \"\")
load_cache($PWD/other $PWD/nocache $PWD/third EXCLUDE X FOO CRV INCLUDE_INTERNALS INT)
foreach(v FOO BOOLV INT THIRD X NOEOL)
  message(STATUS \"\${v}=[\$CACHE{\${v}}]\")
endforeach()"
project_case
status_is "import form" 0
[ "$(status_lines)" = "-- FOO=[]
-- BOOLV=[ON]
-- INT=[secret]
-- THIRD=[3]
-- X=[]
-- NOEOL=[/x]" ] || fail "import form: $(status_lines)"
grep -q "^BOOLV:INTERNAL=ON$" build/PlonCache.txt || fail "imported entry not internal: $(grep BOOLV build/PlonCache.txt)"
tr '\n' ' ' <build/PlonCache.txt | grep -q "DO NOT EDIT, THIRD loaded from external file.  To change this // value edit this file: $PWD/third/PlonCache.txt" || fail "help text of an imported entry: $(content build/PlonCache.txt)"
[ -f nocache/PlonFiles/Keep.plon ] || fail "load_cache deleted a file of another tree"

bad_lists "no arguments" "load_cache called with wrong number of arguments." 'load_cache()'
bad_lists "no prefix" "load_cache READ_WITH_PREFIX form must specify a prefix." \
  "load_cache($PWD/other READ_WITH_PREFIX)"
bad_lists "no cache file" "load_cache Cannot load cache file from $PWD/nocache/PlonCache.txt" \
  "load_cache($PWD/nocache READ_WITH_PREFIX P_ A)"
finish
