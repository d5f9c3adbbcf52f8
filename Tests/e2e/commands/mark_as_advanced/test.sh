# mark_as_advanced: the "ADVANCED" property of cache entries as PlonCache.txt keeps it: set
# once unless FORCE or CLEAR, placeholders for names not yet in the cache (which also force the
# rest of the call), the property kept over the next run, and the argument errors.
. "$TESTS/e2e/commands/flow-lib.sh"

# advanced: "NAME=VALUE" for every entry property line of the cache file, sorted.
advanced()
{
  sed -n 's/^\(.*\)-ADVANCED:INTERNAL=\(.*\)$/\1=\2/p' build/PlonCache.txt |
    grep -v '^PLON_' | sort | tr '\n' ' '
}

mkdir -p src build
{
  printf 'if(FALSE)\n  project(never)\nendif()\n'
  cat <<'X'
foreach(v PLAIN KEPT_CLEAR FORCED CLEARED LATER)
  set(${v} value CACHE STRING "doc of ${v}")
endforeach()
mark_as_advanced(PLAIN)
# Without FORCE an existing mark stays as it is.
mark_as_advanced(CLEAR KEPT_CLEAR)
mark_as_advanced(KEPT_CLEAR)
mark_as_advanced(CLEAR FORCED)
mark_as_advanced(FORCE FORCED)
mark_as_advanced(CLEARED)
mark_as_advanced(CLEAR CLEARED)
# NOT_YET has no entry: it gets a placeholder, and the rest of the call is marked as forced.
mark_as_advanced(CLEAR LATER)
mark_as_advanced(NOT_YET LATER)
# The placeholder takes a value and type later and keeps its mark.
set(NOT_YET now CACHE STRING "doc of NOT_YET")
message(STATUS "NOT_YET=${NOT_YET}")
mark_as_advanced(OPT_LATER)
option(OPT_LATER "an option declared after its mark" ON)
mark_as_advanced(FORCE)
X
} >src/PlonLists.txt
configure
[ "$status" = 0 ] || fail "first run: status $status [$(content .err.txt)]"
grep -qx -- '-- NOT_YET=now' .out.txt || fail "first run: [$(content .out.txt)]"
want='CLEARED=0 FORCED=1 KEPT_CLEAR=0 LATER=1 NOT_YET=1 OPT_LATER=1 PLAIN=1 '
[ "$(advanced)" = "$want" ] || fail "first run: [$(advanced)], wanted [$want]"
grep -qx 'NOT_YET:STRING=now' build/PlonCache.txt || fail "placeholder: [$(grep NOT_YET build/PlonCache.txt)]"
grep -qx 'OPT_LATER:BOOL=ON' build/PlonCache.txt || fail "placeholder option: [$(grep OPT_LATER build/PlonCache.txt)]"

# The marks come back from the file: an unmarked entry stays unmarked without FORCE.
{
  printf 'if(FALSE)\n  project(never)\nendif()\n'
  printf 'mark_as_advanced(KEPT_CLEAR CLEARED)\nmark_as_advanced(CLEAR PLAIN)\n'
} >src/PlonLists.txt
configure
[ "$status" = 0 ] || fail "second run: status $status [$(content .err.txt)]"
want='CLEARED=0 FORCED=1 KEPT_CLEAR=0 LATER=1 NOT_YET=1 OPT_LATER=1 PLAIN=0 '
[ "$(advanced)" = "$want" ] || fail "second run: [$(advanced)], wanted [$want]"

printf 'mark_as_advanced()\nmessage(STATUS "not reached")\n' >none.plon
check_err "no arguments" 1 "" "Plon Error at none.plon:1 (mark_as_advanced):
  mark_as_advanced called with incorrect number of arguments" none.plon
printf 'mark_as_advanced(FORCE)\nmark_as_advanced(CLEAR)\nmessage(STATUS "ok")\n' >keyword.plon
check "keyword only" 0 "-- ok
" "" keyword.plon

finish
