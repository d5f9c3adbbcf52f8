# plon --build: the options, the cache entries it needs, and the build tool it runs (a stand-in
# tool that records its working directory and arguments).
. "$TESTS/e2e/lib.sh"

usage="Usage: plon --build <dir> [options] [-- [native-options]]
Options:
  <dir>          = Project binary directory to be built.
  --target <tgt> = Build <tgt> instead of default targets.
  --config <cfg> = For multi-configuration tools, choose <cfg>.
  --clean-first  = Build target 'clean' first, then build.
                   (To clean only, use --target 'clean'.)
  --             = Pass remaining options to the native tool.
"
check "no directory" 1 "" "$usage" plon --build
check "second directory" 1 "" "Unknown argument b
$usage" plon --build a b
check "not a directory" 1 "" "Error: nosuch is not a directory
" plon --build nosuch

mkdir tree
check "no cache" 1 "" "Error: could not load cache
" plon --build tree

top=$(pwd)
cat >tool <<'X'
#!/bin/sh
echo "in $(pwd):" "$@" >>"$LOG"
echo "tool output"
exit "${TOOL_STATUS:-0}"
X
chmod +x tool
export LOG=$top/log
entries()
{
  : >tree/PlonCache.txt
  for e in "$@"; do
    printf '%s\n' "$e" >>tree/PlonCache.txt
  done
}
generator="PLON_GENERATOR:INTERNAL=Unix Makefiles"
project="PLON_PROJECT_NAME:STATIC=P"
make="PLON_MAKE_PROGRAM:FILEPATH=$top/tool"

entries "$project" "$make"
check "no generator" 1 "" "Error: could find generator in Cache
" plon --build tree
entries "PLON_GENERATOR:INTERNAL=Nothing Known" "$project" "$make"
check "unknown generator" 1 "" "Error: the generator \"Nothing Known\" named in the cache is not known to this program
" plon --build tree
entries "$generator" "$make"
check "no project" 1 "" "Error: could not find PLON_PROJECT_NAME in Cache
" plon --build tree
entries "$generator" "$project"
check "no make program" 1 "" "Error: could not find PLON_MAKE_PROGRAM in Cache
" plon --build tree
[ -e log ] && fail "a build without its cache entries ran the tool"

entries "$generator" "$project" "$make"
check "default targets" 0 "tool output
" "" plon --build tree
is_text log "in $top/tree:
" || fail "default targets: [$(content log)]"

rm -f log
check "clean first, target, native options" 0 "tool output
tool output
" "" plon --build tree --clean-first --target t --config '.\Release' -- --target x -j3
is_text log "in $top/tree: clean
in $top/tree: t --target x -j3
" || fail "clean first: [$(content log)]"

# An option word is never taken as the value of the one before.
rm -f log
run plon --build tree --target --config Debug
status_is "option after --target" 0
is_text log "in $top/tree:
" || fail "option after --target: [$(content log)]"

rm -f log
TOOL_STATUS=3 run plon --build tree
status_is "tool status" 3

# A configured tree builds with make: the default targets, one target, clean first.
mkdir -p proj/src proj/build
cat >proj/src/PlonLists.txt <<'X'
plon_minimum_required(VERSION 2.8)
project(P NONE)
add_custom_command(OUTPUT all.txt COMMAND echo built > all.txt)
add_custom_target(everything ALL DEPENDS all.txt)
add_custom_command(OUTPUT extra.txt COMMAND echo extra > extra.txt)
add_custom_target(extra DEPENDS extra.txt)
add_custom_target(broken COMMAND false)
X
(cd proj/build && plon ../src) >/dev/null || fail "configure for make"
run plon --build proj/build
status_is "make, default targets" 0
[ "$(content proj/build/all.txt)" = built ] || fail "make, default targets: no all.txt"
[ -e proj/build/extra.txt ] && fail "make, default targets: extra.txt built"
run plon --build proj/build --target extra
status_is "make, one target" 0
[ -e proj/build/extra.txt ] || fail "make, one target: no extra.txt"
run plon --build proj/build --clean-first --target extra
status_is "make, clean first" 0
[ -e proj/build/all.txt ] && fail "make, clean first: all.txt survived the clean"
[ -e proj/build/extra.txt ] || fail "make, clean first: no extra.txt"
run plon --build proj/build --target broken
[ "$status" -ne 0 ] || fail "make, failing target: status 0"
grep -q "Error" .out.txt .err.txt || fail "make, failing target: make's error not shown"

finish
