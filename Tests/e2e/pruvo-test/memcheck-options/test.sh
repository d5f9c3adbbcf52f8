# How the memory-check step picks its checker and the checker's words: a configured
# MemoryCheckCommand that does not exist gives way to ValgrindCommand, ValgrindCommandOptions
# stand in for empty MemoryCheckCommandOptions and are split into words as a shell would, a
# suppression file follows the options, and a missing one stops the step before any test.
. "$TESTS/e2e/lib.sh"
# A stand-in checker of the valgrind kind: records its words one a line and runs the test.
mkdir fake
cat >fake/valgrind <<'X'
#!/bin/sh
printf '%s\n' "$@" >"$(dirname "$0")/argv.txt"
while [ $# -gt 0 ] && [ "${1#-}" != "$1" ]; do shift; done
exec "$@"
X
chmod +x fake/valgrind
: >my.supp
printf 'ADD_TEST(t /bin/true)\n' >PruvoTestfile.plon
defaults="-q,--tool=memcheck,--leak-check=yes,--show-reachable=yes,--workaround-gcc296-bugs=yes,--num-callers=50"

# label | configuration lines after the checker's (\n between) | the checker's words before
# the test's program (, between; "none": the checker never ran) | a line of stderr
while IFS='|' read -r label config words line; do
  rm -rf Testing fake/argv.txt
  printf 'Site: s\nBuildName: b\nMemoryCheckCommand: %s\nValgrindCommand: %s\n%b' \
    "$PWD/absent/valgrind" "$PWD/fake/valgrind" "${config//DIR/$PWD}" >PruvoConfiguration.ini
  run pruvo -T Start -T MemCheck
  if [ "$words" = none ]; then
    [ -e fake/argv.txt ] && fail "$label: the checker ran"
    grep -q "MemCheck #" .out.txt && fail "$label: a test ran [$(content .out.txt)]"
  else
    status_is "$label" 0
    got=$(sed '$d' fake/argv.txt 2>/dev/null | paste -sd,)
    [ "$got" = "${words//DIR/$PWD}" ] || fail "$label: checker words [$got], wanted [$words]"
    case $(tail -n 1 fake/argv.txt 2>/dev/null) in */true) ;; *) fail "$label: no test program [$(content fake/argv.txt)]" ;; esac
  fi
  [ -z "$line" ] || file_has "$label" .err.txt "${line//DIR/$PWD}"
done <<CASES
ValgrindCommand after a missing MemoryCheckCommand||$defaults|
ValgrindCommandOptions split into words|ValgrindCommandOptions: --tool=memcheck "--log-fd=9 x" -v\n|--tool=memcheck,--log-fd=9 x,-v|
MemoryCheckCommandOptions first|MemoryCheckCommandOptions: -q --trace-children=yes\nValgrindCommandOptions: -v\n|-q,--trace-children=yes|
suppression file after the options|ValgrindCommandOptions: -v\nMemoryCheckSuppressionFile: DIR/my.supp\n|-v,--suppressions=DIR/my.supp|
suppression file after the defaults|MemoryCheckSuppressionFile: DIR/my.supp\n|$defaults,--suppressions=DIR/my.supp|
missing suppression file|MemoryCheckSuppressionFile: DIR/no.supp\n|none|Cannot find memory checker suppression file: DIR/no.supp
CASES

finish
