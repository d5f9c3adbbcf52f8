# A time-out of a test, or SIGINT to pruvo, ends also the test's descendants that left its
# process group: a child in a session of its own whose parent has exited, and the one that
# child starts in a further session; also when the test is a nested pruvo run whose own test
# left the groups.  A passing test's background server stays for the tests after it.
. "$TESTS/e2e/pruvo-test/lib.sh"

# leaver.sh FILE N: records its id in FILE, starts one more in a session of its own while N is
# above 1, and sleeps.  Its parent shell exits at once, so the session leader is an orphan.
cat >leaver.sh <<'X'
#!/bin/sh
echo $$ >>"$1"
[ "$2" -gt 1 ] && (setsid "$0" "$1" $(($2 - 1)) &)
exec sleep 300
X
chmod +x leaver.sh

# alive FILE: the recorded processes that still run (zombies left to a non-reaping init do
# not count).
alive()
{
  local pid
  for pid in $(cat "$1" 2>/dev/null); do
    ps -o stat= -p "$pid" | grep -qv '^Z' && echo "$pid"
  done
}
# wait_lines FILE N: waits until the test has recorded N processes in FILE.
wait_lines()
{
  for _ in $(seq 1 300); do
    [ -e "$1" ] && [ "$(wc -l <"$1")" -ge "$2" ] && return
    sleep 0.1
  done
  fail "$1: not $2 processes recorded: [$(content "$1")]"
}
# manifest [TIMEOUT]: a test that leaves a server behind and passes, then one that leaves two
# processes in sessions of their own and waits, with that time-out.
manifest()
{
  rm -f srv.pids d.pids
  cat >PruvoTestfile.plon <<X
ADD_TEST(srv sh -c "(setsid $PWD/leaver.sh $PWD/srv.pids 1 >/dev/null 2>&1 &)")
ADD_TEST(d sh -c "(setsid $PWD/leaver.sh $PWD/d.pids 2 &); sleep 60")
X
  [ -z "${1-}" ] || echo "SET_TESTS_PROPERTIES(d PROPERTIES TIMEOUT $1)" >>PruvoTestfile.plon
}
# gone FILE: waits up to 10 s for the recorded processes to end (a process just killed needs a
# moment on a loaded machine).
gone()
{
  for _ in $(seq 1 100); do
    [ -z "$(alive "$1")" ] && return
    sleep 0.1
  done
}
# left LABEL: d's processes are gone, srv's server is alive; then it is ended.
left()
{
  gone d.pids
  [ -z "$(alive d.pids)" ] || fail "$1: the processes that left the group run on: [$(alive d.pids)]"
  [ "$(wc -l <d.pids)" = 2 ] || fail "$1: recorded [$(content d.pids)]"
  [ -n "$(alive srv.pids)" ] || fail "$1: the passing test's server was ended"
  stop_all
}

# The time-out leaves the test time to start its processes on a loaded machine.
manifest 5
PL_TEST_MARK=$case_mark run pruvo
status_is "time-out" 8
grep -q 'Test #1: srv \.* *Passed' .out.txt || fail "time-out: srv [$(content .out.txt)]"
grep -q 'Test #2: d \.*\*\*\*Timeout' .out.txt || fail "time-out: d [$(content .out.txt)]"
left "time-out"

# SIGINT to pruvo in a group of its own, as from a terminal, once d's processes run.
manifest
rm -rf Testing
set -m
PL_TEST_MARK=$case_mark pruvo >.out.txt 2>.err.txt &
pid=$!
set +m
wait_lines d.pids 2
kill -INT -- "-$pid"
wait "$pid"
status=$?
status_is "interrupt" 130
grep -q 'Test #2: d \.*\*\*\*Exception: Interrupt' .out.txt || fail "interrupt: d [$(content .out.txt)]"
left "interrupt"

# The test is a pruvo run of its own, whose test leaves the groups and waits: the outer
# time-out ends them too.
mkdir inner
cat >inner/PruvoTestfile.plon <<X
ADD_TEST(inner sh -c "(setsid $PWD/leaver.sh $PWD/inner.pids 2 &); sleep 60")
X
printf 'ADD_TEST(outer sh -c "cd %s/inner && pruvo")\nSET_TESTS_PROPERTIES(outer PROPERTIES TIMEOUT 6)\n' \
  "$PWD" >PruvoTestfile.plon
PL_TEST_MARK=$case_mark run pruvo
status_is "nested" 8
grep -q 'Test #1: outer \.*\*\*\*Timeout' .out.txt || fail "nested: [$(content .out.txt)]"
gone inner.pids
[ "$(wc -l <inner.pids)" = 2 ] || fail "nested: recorded [$(content inner.pids)]"
[ -z "$(alive inner.pids)" ] || fail "nested: the processes that left the groups run on: [$(alive inner.pids)]"
stop_all
finish
