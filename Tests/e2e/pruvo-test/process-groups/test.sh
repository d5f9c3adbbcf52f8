# Each test runs in a process group of its own: a time-out ends the test's background children
# with it, and SIGINT or SIGTERM to pruvo (a Ctrl-C reaches only pruvo's group) ends the groups
# of the running tests, finishes the logs with what ran, leaves no partial log and ends pruvo
# by that signal.  Fifty tests that each start two background children.  The same holds for a
# test whose own process has ended at once, leaving a background child that holds its output.
. "$TESTS/e2e/pruvo-test/lib.sh"

# The background children keep running and print nothing; a test records its group, then
# waits for ever.
cat >bgmarker.sh <<'X'
#!/bin/sh
if [ "$1" = child ]; then
  exec >/dev/null 2>&1
  while :; do sleep 1; done
fi
ps -o pgid= -p $$ | tr -d ' ' >>"$GROUPS_FILE"
sh "$0" child &
sh "$0" child &
while :; do sleep 1; done
X
chmod +x bgmarker.sh
# The live processes (zombies left to a non-reaping init do not count) of the recorded groups
# and those that carry this case's mark (every process of the pruvo runs here).
left()
{
  ps -eo pid=,pgid=,stat=,args= | awk -v groups="$(tr '\n' ' ' <"$GROUPS_FILE")" \
    -v marked="$(marked_processes | tr '\n' ' ')" '
    BEGIN {
      n = split(groups, g, " "); for (i = 1; i <= n; i++) want[g[i]] = 1
      n = split(marked, m, " "); for (i = 1; i <= n; i++) mine[m[i]] = 1
    }
    $3 !~ /^Z/ && ($2 in want || $1 in mine) { print }'
}
# settled_left: left, after up to three seconds for ended processes to go on a loaded machine.
settled_left()
{
  local i
  for i in $(seq 30); do
    [ -z "$(left)" ] && return
    sleep 0.1
  done
  left
}
own_group=$(ps -o pgid= -p $$ | tr -d ' ')
# manifest [TIMEOUT]: fifty tests, with that time-out.
manifest()
{
  for i in $(seq 1 50); do
    echo "ADD_TEST(t$i $PWD/bgmarker.sh)"
    [ -n "${1-}" ] && echo "SET_TESTS_PROPERTIES(t$i PROPERTIES TIMEOUT $1)"
  done >PruvoTestfile.plon
}

export GROUPS_FILE=$PWD/groups.txt
: >"$GROUPS_FILE"
# Each test has its time-out to record its group and start its children, on a loaded machine.
manifest 3
PL_TEST_MARK=$case_mark run pruvo -j25
status_is "time-out" 8
[ "$(grep -c '\*\*\*Timeout' .out.txt)" = 50 ] || fail "time-out: [$(grep -v Timeout .out.txt | head)]"
[ "$(sort -u "$GROUPS_FILE" | wc -l)" = 50 ] || fail "time-out: not one group per test: [$(content "$GROUPS_FILE")]"
grep -qx "$own_group" "$GROUPS_FILE" && fail "time-out: a test ran in the caller's group"
[ -z "$(settled_left)" ] || fail "time-out: processes left: [$(left)]"
stop_all

# The test's shell ends at once; its sleep holds the output until the time-out, or until pruvo
# is interrupted, and goes with the test's group then.
lone_child_manifest()
{
  printf 'ADD_TEST(bg sh -c "ps -o pgid= -p $$ >>%s; sleep 3003 & echo bg")\n' "$GROUPS_FILE"
  [ -n "${1-}" ] && echo "SET_TESTS_PROPERTIES(bg PROPERTIES TIMEOUT $1)"
} >PruvoTestfile.plon
: >"$GROUPS_FILE"
lone_child_manifest 4
PL_TEST_MARK=$case_mark run pruvo
status_is "lone child: time-out" 8
grep -q 'Test #1: bg \.*\*\*\*Timeout' .out.txt || fail "lone child: time-out: [$(content .out.txt)]"
[ "$(wc -l <"$GROUPS_FILE")" = 1 ] || fail "lone child: groups [$(content "$GROUPS_FILE")]"
[ -z "$(settled_left)" ] || fail "lone child: time-out: processes left: [$(left)]"
stop_all

: >"$GROUPS_FILE"
rm -rf Testing
lone_child_manifest
set -m
PL_TEST_MARK=$case_mark pruvo >.out.txt 2>.err.txt &
pid=$!
set +m
# The shell has recorded its group, which is its own id, and pruvo has reaped it.
for _ in $(seq 1 600); do
  group=$(cat "$GROUPS_FILE")
  [ -n "$group" ] && ! kill -0 "$group" 2>/dev/null && break
  sleep 0.1
done
kill -INT -- "-$pid"
wait "$pid"
status=$?
status_is "lone child: interrupt" 130
[ -z "$(settled_left)" ] || fail "lone child: interrupt: processes left: [$(left)]"
stop_all

# interrupt SIGNAL STATUS: pruvo in a group of its own, as from a terminal, gets the signal
# once ten tests have started.
interrupt()
{
  : >"$GROUPS_FILE"
  rm -rf Testing
  manifest
  set -m
  PL_TEST_MARK=$case_mark pruvo -j10 >.out.txt 2>.err.txt &
  pid=$!
  set +m
  for _ in $(seq 1 600); do
    [ "$(wc -l <"$GROUPS_FILE")" -ge 10 ] && break
    sleep 0.1
  done
  kill "-$1" -- "-$pid"
  wait "$pid"
  status=$?
  status_is "$1" "$2"
  [ -z "$(settled_left)" ] || fail "$1: processes left: [$(left)]"
  stop_all
  log=Testing/Temporary/LastTest.log
  ls "$log".tmp.* >/dev/null 2>&1 && fail "$1: the partial log is left: $(ls "$log".tmp.*)"
  [ "$(grep -c ' Testing: ' $log)" = 10 ] || fail "$1: log blocks: [$(content $log)]"
  grep -q "^End testing: " $log || fail "$1: the log is not finished"
  [ "$(grep -c '\*\*\*Exception: Interrupt' .out.txt)" = 10 ] || fail "$1: results: [$(content .out.txt)]"
  grep -qx "0% tests passed, 10 tests failed out of 10" .out.txt || fail "$1: summary [$(content .out.txt)]"
  [ -e Testing/Temporary/PruvoCheckpoint.txt ] && fail "$1: interrupted tests marked as done"
}
interrupt INT 130
interrupt TERM 143
finish
