# Dashboards described by variables alone: the build tree made and the pruvo lines run there,
# the missing-settings message, the exact initial cache (and the file named when it cannot be
# written), the configure line (a backslash in the source path reaches plon unchanged, a double
# quote is refused), which test lines stop the run, extra updates, the environment, the
# in-source erase refusal, a fresh build tree, and a continuous run of one pass.  The run's
# result is read from pruvo's debug line.
. "$TESTS/e2e/lib.sh"
bin=$(dirname "$(command -v pruvo)")

# rec.sh NAME [STATUS]: notes NAME, its directory and FOO in runs.txt, exits with STATUS.
cat >rec.sh <<EOF
#!/bin/sh
echo "\$1 \$(pwd) \${FOO:-}" >>$PWD/runs.txt
exit \${2:-0}
EOF
chmod +x rec.sh
mkdir src
printf 'project(p NONE)\n' >src/PlonLists.txt

# dashboard SETTINGS...: runs a script that sets the variables (each "NAME VALUE...") and
# leaves the result of the run in $result.
dashboard()
{
  local s
  rm -f runs.txt
  for s in "$@"; do printf 'set(%s)\n' "$s"; done >t.plon
  run pruvo --debug -S t.plon
  result=$(sed -n "s|.*Script $PWD/t.plon returned \(-*[0-9]*\)$|\1|p" .out.txt)
  result=${result:-0}
}
base="PRUVO_SOURCE_DIRECTORY $PWD/src|PRUVO_BINARY_DIRECTORY $PWD/bld"
IFS='|' read -r src_set bld_set <<<"$base"

# Only the three required settings: the tree is made and the line runs there.
dashboard "$src_set" "$bld_set" "PRUVO_COMMAND \"$PWD/rec.sh one\""
[ "$result" = 0 ] || fail "minimal: result $result"
is_text runs.txt "one $PWD/bld 
" || fail "minimal: runs [$(content runs.txt)]"

# A missing setting: nothing runs.
printf 'set(PRUVO_SOURCE_DIRECTORY %s/src)\nset(PRUVO_BINARY_DIRECTORY %s/bld)\n' "$PWD" "$PWD" >t.plon
check "missing settings" 255 "" "Plon Error: Some required settings in the configuration file were missing:
PRUVO_SOURCE_DIRECTORY = $PWD/src
PRUVO_BINARY_DIRECTORY = $PWD/bld
PRUVO_COMMAND = (Null)
" pruvo -S t.plon

# The initial cache is written byte for byte, without a line break of its own.
rm -rf bld
dashboard "$src_set" "$bld_set" "PRUVO_COMMAND true" \
  "PRUVO_INITIAL_CACHE \"A:STRING=1\nB:BOOL=ON\"" 
is_text bld/PlonCache.txt "A:STRING=1
B:BOOL=ON" || fail "initial cache: [$(content bld/PlonCache.txt)]"
# A build tree the run may not write to (it runs as nobody): both messages name the cache's
# temporary file.
rm -rf bld && mkdir -p bld nb/Modules
cp "$(command -v pruvo)" "$(command -v plon)" nb/
cp -R "$TESTS/../Modules/." nb/Modules/
chmod -R a+rX nb
printf 'set(%s)\n' "$src_set" "$bld_set" "PRUVO_COMMAND true" "PRUVO_INITIAL_CACHE A:STRING=1" >t.plon
chmod a+r t.plon
PLON_ROOT=$PWD/nb run as_nobody nb/pruvo --debug -S t.plon
grep -q "Script $PWD/t.plon returned 9$" .out.txt || fail "initial cache not writable: [$(content .out.txt)]"
is_text .err.txt "Plon Error: Cannot open file for write: $PWD/bld/PlonCache.txt.tmp.XXXXXX
Plon Error: $PWD/bld/PlonCache.txt.tmp.XXXXXX: System Error: Permission denied
" || fail "initial cache not writable: [$(content .err.txt)]"
[ -e bld/PlonCache.txt ] && fail "initial cache not writable: a cache was written"

# settings | result | the lines that ran
while IFS='|' read -r commands want runs; do
  dashboard "$src_set" "$bld_set" "PRUVO_COMMAND $commands"
  [ "$result" = "$want" ] || fail "$commands: result $result, wanted $want"
  [ "$(cut -d' ' -f1 runs.txt 2>/dev/null | paste -sd,)" = "$runs" ] ||
    fail "$commands: ran [$(content runs.txt)], wanted [$runs]"
done <<EOF
"$PWD/rec.sh one 8" "$PWD/rec.sh two"|0|one,two
"$PWD/rec.sh one 4" "$PWD/rec.sh two"|400|one
"$PWD/rec.sh one 12" "$PWD/rec.sh two"|1200|one
"$PWD/no-such-program" "$PWD/rec.sh two"|11|
EOF
grep -qxF "command: $PWD/no-such-program" .err.txt || fail "no program: [$(content .err.txt)]"

# The configure line: plon configures the source tree and the output is saved.
rm -rf bld
dashboard "$src_set" "$bld_set" "PRUVO_COMMAND true" \
  "PRUVO_PLON_COMMAND $bin/plon" "PRUVO_PLON_OUTPUT_FILE_NAME plon.log"
[ "$result" = 0 ] || fail "configure: result $result [$(content .err.txt)]"
grep -qxF "PLON_HOME_DIRECTORY:INTERNAL=$PWD/src" bld/PlonCache.txt ||
  fail "configure: cache [$(grep HOME_DIRECTORY bld/PlonCache.txt)]"
grep -q "Configuring done" bld/plon.log || fail "configure: output file [$(content bld/plon.log)]"
# The source directory is one word of the line, its backslash kept.
printf '#!/bin/sh\nprintf "[%%s]\\n" "$@" >%s/args.txt\n' "$PWD" >args.sh
chmod +x args.sh
mkdir 'sr\c'
dashboard "PRUVO_SOURCE_DIRECTORY \"$PWD/sr\\\\c\"" "$bld_set" "PRUVO_COMMAND true" \
  "PRUVO_PLON_COMMAND \"$PWD/args.sh -DX=1\""
is_text args.txt "[-DX=1]
[$PWD/sr\\c]
" || fail "backslash: arguments [$(content args.txt)]"
# A failed configure fails the run, also without a pruvo line to run; a double quote in the
# source path is refused before plon runs.
dashboard "$src_set" "$bld_set" "PRUVO_COMMAND \";\"" "PRUVO_PLON_COMMAND false"
[ "$result" = 10 ] || fail "failed configure, no lines: result $result"
dashboard "$src_set" "$bld_set" "PRUVO_COMMAND \"$PWD/rec.sh one\"" "PRUVO_PLON_COMMAND false"
[ "$result" = 10 ] || fail "failed configure: result $result"
[ "$(cut -d' ' -f1 runs.txt)" = one ] || fail "failed configure: the first line did not run"
mkdir 'q"d'
dashboard "PRUVO_SOURCE_DIRECTORY \"$PWD/q\\\"d\"" "$bld_set" "PRUVO_COMMAND \"$PWD/rec.sh one\"" \
  "PRUVO_PLON_COMMAND $PWD/rec.sh"
[ "$result" = 10 ] || fail "quote in source: result $result"
grep -qF "The source directory cannot be quoted on a command line: $PWD/q\"d" .err.txt ||
  fail "quote in source: [$(content .err.txt)]"
[ "$(cut -d' ' -f1 runs.txt)" = one ] || fail "quote in source: [$(content runs.txt)]"

# Extra updates: the numbered entries of two items run the update program in their directory.
mkdir xd
dashboard "$src_set" "$bld_set" "PRUVO_COMMAND true" "PRUVO_CVS_COMMAND $PWD/rec.sh" \
  "PRUVO_EXTRA_UPDATES_2 \"$PWD/xd;-x\"" "PRUVO_EXTRA_UPDATES_3 \"$PWD/xd;a;b\""
[ "$result" = 0 ] || fail "extra updates: result $result"
is_text runs.txt "update $PWD/xd 
" || fail "extra updates: [$(content runs.txt)]"
dashboard "$src_set" "$bld_set" "PRUVO_COMMAND true" "PRUVO_EXTRA_UPDATES_4 \"$PWD/xd;-x\""
[ "$result" = 12 ] || fail "extra update without a program: result $result"
grep -qxF "Plon Error: PRUVO_EXTRA_UPDATES_4 specified without specifying PRUVO_CVS_COMMAND." .err.txt ||
  fail "extra update without a program: [$(content .err.txt)]"

# The environment of the lines.
dashboard "$src_set" "$bld_set" "PRUVO_COMMAND \"$PWD/rec.sh one\"" "PRUVO_ENVIRONMENT \"FOO=bar;X=1\""
is_text runs.txt "one $PWD/bld bar
" || fail "environment: [$(content runs.txt)]"

# An in-source build to be emptied without a checkout is refused before anything is removed.
dashboard "$src_set" "PRUVO_BINARY_DIRECTORY $PWD/src" "PRUVO_COMMAND true" \
  "PRUVO_START_WITH_EMPTY_BINARY_DIRECTORY ON"
[ "$result" = 8 ] || fail "in-source erase: result $result"
[ -f src/PlonLists.txt ] || fail "in-source erase: the sources were touched"

# A build tree with a cache starts empty.
mkdir -p bld && touch bld/PlonCache.txt bld/stale
dashboard "$src_set" "$bld_set" "PRUVO_COMMAND true" "PRUVO_START_WITH_EMPTY_BINARY_DIRECTORY ON"
[ "$result" = 0 ] && [ -d bld ] && [ ! -e bld/stale ] || fail "empty build tree: $result $(ls bld)"

# A continuous run of length 0: one pass, then the pause up to the minimum interval (1.2 s).
start=$(date +%s)
dashboard "$src_set" "$bld_set" "PRUVO_COMMAND \"$PWD/rec.sh one\"" \
  "PRUVO_CONTINUOUS_DURATION 0" "PRUVO_CONTINUOUS_MINIMUM_INTERVAL 0.02"
[ "$result" = 0 ] && [ "$(wc -l <runs.txt)" = 1 ] || fail "continuous: $result [$(content runs.txt)]"
[ $(($(date +%s) - start)) -ge 1 ] || fail "continuous: no pause"
finish
