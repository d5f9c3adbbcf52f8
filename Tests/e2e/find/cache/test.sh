# Find results across configure runs: "<VAR>-NOTFOUND" is stored and searched again next time,
# a found value is kept even when the file goes away, the cache types (PATH for find_path,
# FILEPATH for the others) and help strings, an untyped -D value that becomes typed, the stored
# help string of a NOTFOUND entry winning over DOC, and relative PATHS taken from the current
# source directory (of a subdirectory too).
. "$TESTS/e2e/commands/flow-lib.sh"
mkdir -p src/sub build
write_lists <<'X'
project(P NONE)
find_file(F f.h PATHS inc NO_DEFAULT_PATH DOC "The f header")
find_path(D f.h PATHS inc NO_DEFAULT_PATH)
find_program(U none NO_DEFAULT_PATH)
find_file(G g.h NO_DEFAULT_PATH DOC "first")
find_file(G g.h NO_DEFAULT_PATH DOC "second")
add_subdirectory(sub)
message(STATUS "F=${F} D=${D} U=${U} G=${G}")
X
printf 'find_file(S s.h PATHS inc NO_DEFAULT_PATH)\nmessage(STATUS "S=${S}")\n' >src/sub/PlonLists.txt

# entry NAME: the cache line of NAME with the help line above it.
entry()
{
  grep -B1 "^$1:" build/PlonCache.txt | tr '\n' '|'
}

configure -DU=/some/where/tool
status_is "first run" 0
grep -qx -- "-- F=F-NOTFOUND D=D-NOTFOUND U=/some/where/tool G=G-NOTFOUND" .out.txt ||
  fail "first run: [$(content .out.txt)]"
grep -qx -- "-- S=S-NOTFOUND" .out.txt || fail "first run, sub: [$(content .out.txt)]"
[ "$(entry F)" = "//The f header|F:FILEPATH=F-NOTFOUND|" ] || fail "F entry: [$(entry F)]"
[ "$(entry D)" = "//Path to a file.|D:PATH=D-NOTFOUND|" ] || fail "D entry: [$(entry D)]"
[ "$(entry U)" = "//Path to a program.|U:FILEPATH=/some/where/tool|" ] || fail "U entry: [$(entry U)]"
[ "$(entry G)" = "//first|G:FILEPATH=G-NOTFOUND|" ] || fail "G entry: [$(entry G)]"

mkdir -p src/inc src/sub/inc
: >src/inc/f.h
: >src/sub/inc/s.h
configure
status_is "second run" 0
src=$PWD/src
grep -qx -- "-- F=$src/inc/f.h D=$src/inc U=/some/where/tool G=G-NOTFOUND" .out.txt ||
  fail "second run: [$(content .out.txt)]"
grep -qx -- "-- S=$src/sub/inc/s.h" .out.txt || fail "second run, sub: [$(content .out.txt)]"
[ "$(entry D)" = "//Path to a file.|D:PATH=$src/inc|" ] || fail "found D entry: [$(entry D)]"

# Found values are not searched for again.
rm -rf src/inc
configure
status_is "third run" 0
grep -qx -- "-- F=$src/inc/f.h D=$src/inc U=/some/where/tool G=G-NOTFOUND" .out.txt ||
  fail "third run: [$(content .out.txt)]"

finish
