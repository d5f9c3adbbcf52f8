# The parallel scheduler under -j4: DEPENDS orders tests (also when the dependency failed),
# RESOURCE_LOCK keeps tests apart, RUN_SERIAL runs alone, PROCESSORS count against the level
# (also when a dependency starts in place of the test that was due); the cycle error; the
# resume of an interrupted run with -F; cost data of a name with blanks.
. "$TESTS/e2e/lib.sh"

# job NAME PROCESSORS SECONDS: records its start and end in events.log.
cat >job.sh <<'X'
#!/bin/sh
echo "start $1 $2" >>"$EV"
sleep "$3"
echo "end $1 $2" >>"$EV"
[ "$1" != dep_fails ]
X
chmod +x job.sh
export EV=$PWD/events.log
{
  echo 'ADD_TEST(first_needs_big ./job.sh first_needs_big 1 0.2)'
  echo 'ADD_TEST(dep_fails ./job.sh dep_fails 1 0.3)'
  echo 'ADD_TEST(after_failed ./job.sh after_failed 1 0.1)'
  echo 'ADD_TEST(big ./job.sh big 3 0.4)'
  echo 'ADD_TEST(lock1 ./job.sh lock1 1 0.3)'
  echo 'ADD_TEST(lock2 ./job.sh lock2 1 0.3)'
  echo 'ADD_TEST(serial ./job.sh serial 4 0.3)'
  for i in 1 2 3 4 5 6; do echo "ADD_TEST(q$i ./job.sh q$i 1 0.2)"; done
  echo 'SET_TESTS_PROPERTIES(first_needs_big PROPERTIES DEPENDS big COST 100)'
  echo 'SET_TESTS_PROPERTIES(big PROPERTIES PROCESSORS 3)'
  echo 'SET_TESTS_PROPERTIES(after_failed PROPERTIES DEPENDS dep_fails)'
  echo 'SET_TESTS_PROPERTIES(lock1 lock2 PROPERTIES RESOURCE_LOCK db)'
  echo 'SET_TESTS_PROPERTIES(serial PROPERTIES RUN_SERIAL ON)'
} >PruvoTestfile.plon

run pruvo -j4
status_is "run" 8
out_has "summary" "92% tests passed, 1 tests failed out of 13"
[ "$(grep -c '^start' events.log)" = 13 ] || fail "not every test ran: [$(content events.log)]"
awk '
  $1 == "start" { used += ($2 == "serial" ? 4 : $3); running[$2] = 1; n++
                  if (used > 4) print "over the level at start of " $2 ": " used
                  if ($2 == "serial" && n > 1) print "serial started beside others"
                  if (running["serial"] && $2 != "serial") print $2 " started beside serial"
                  if (running["lock1"] && running["lock2"]) print "lock1 and lock2 ran together" }
  $1 == "end" { used -= ($2 == "serial" ? 4 : $3); delete running[$2]; n-- }
' events.log >bad.txt
[ -s bad.txt ] && fail "schedule: $(content bad.txt) in [$(content events.log)]"
before()
{
  [ "$(grep -n "^$1 " events.log | cut -d: -f1)" -lt "$(grep -n "^$2 " events.log | cut -d: -f1)" ] ||
    fail "$1 not before $2: [$(content events.log)]"
}
before "end big" "start first_needs_big"
before "end dep_fails" "start after_failed"

mkdir cycle && cd cycle
printf 'ADD_TEST(x /bin/true)\nADD_TEST(a /bin/true)\nADD_TEST(b /bin/true)\nADD_TEST(c /bin/true)\n' >PruvoTestfile.plon
printf 'SET_TESTS_PROPERTIES(a PROPERTIES DEPENDS b)\nSET_TESTS_PROPERTIES(b PROPERTIES DEPENDS a)\n' >>PruvoTestfile.plon
printf 'SET_TESTS_PROPERTIES(x PROPERTIES DEPENDS b)\n' >>PruvoTestfile.plon
run pruvo -j2
grep -qxF 'Error: a cycle exists in the test dependency graph for the test "a".' .err.txt ||
  fail "cycle: [$(content .err.txt)]"
grep -qx "Please fix the cycle and run pruvo again." .err.txt || fail "cycle advice: [$(content .err.txt)]"
grep -q "Passed" .out.txt && fail "a test ran despite the cycle"
cd ..

mkdir resume && cd resume
for i in 1 2 3 4; do echo "ADD_TEST(r$i /bin/sh -c \"echo r$i >>ran.txt\")"; done >PruvoTestfile.plon
mkdir -p Testing/Temporary
printf '3\n1\n' >Testing/Temporary/PruvoCheckpoint.txt
run pruvo -F
[ "$(sort ran.txt | tr '\n' ' ')" = "r2 r4 " ] || fail "-F ran [$(content ran.txt)]"
grep -qE "^3/4 Test #2: r2 \.+   Passed" .out.txt || fail "-F numbering: [$(content .out.txt)]"
grep -qx "Resuming previously interrupted test set" Testing/Temporary/LastTest.log || fail "-F not logged"
[ -e Testing/Temporary/PruvoCheckpoint.txt ] && fail "checkpoint left after a complete run"
rm ran.txt
printf '3\n' >Testing/Temporary/PruvoCheckpoint.txt
run pruvo
[ "$(sort ran.txt | tr '\n' ' ')" = "r1 r2 r3 r4 " ] || fail "without -F ran [$(content ran.txt)]"

# The order by cost of the earlier run: the dearest start first, a test that failed last time
# before all of them.
mkdir costs && cd costs
for t in cheap dear cheap2 mid; do echo "ADD_TEST($t /bin/true)"; done >PruvoTestfile.plon
mkdir -p Testing/Temporary
# starts LABEL NAMES FAILED: the start order of a -j2 run after costs 1, 100, 2, 50.
starts()
{
  printf 'cheap 1 1\ndear 1 100\ncheap2 1 2\nmid 1 50\n---\n%s' "${3-}" >Testing/Temporary/PruvoCostData.txt
  run pruvo -j2
  [ "$(sed -En 's/^ *Start +[0-9]+: //p' .out.txt | tr '\n' ' ')" = "$2" ] ||
    fail "$1: start order [$(grep Start .out.txt | tr '\n' ' ')], wanted [$2]"
}
starts "by cost" "dear mid cheap2 cheap "
starts "failed last time" "cheap dear mid cheap2 " "cheap
"
cd ..

# A name with blanks reads back from the cost data, so its count grows and its line stays one.
echo 'ADD_TEST("with blank" /bin/true)' >>PruvoTestfile.plon
run pruvo
run pruvo -j2
grep -c "^with blank " Testing/Temporary/PruvoCostData.txt | grep -qx 1 ||
  fail "cost data lines: [$(content Testing/Temporary/PruvoCostData.txt)]"
grep -qE "^with blank 2 [0-9.e-]+$" Testing/Temporary/PruvoCostData.txt ||
  fail "cost data count: [$(content Testing/Temporary/PruvoCostData.txt)]"

# A cost data file named in the configuration lies where the user chose: the files of the
# user's beside it, named like its temporary, stay as they were.
mkdir named && cd named
echo 'ADD_TEST(one /bin/true)' >PruvoTestfile.plon
printf 'CostDataFile: %s/data/costs.txt\n' "$PWD" >PruvoConfiguration.ini
mkdir data
for name in costs.txt.tmp costs.txt.tmp.abc123; do printf 'mine\n' >"data/$name"; done
for pass in first second; do
  run pruvo
  grep -qE "^one [12] [0-9.e-]+$" data/costs.txt || fail "named cost data, $pass run: [$(content data/costs.txt)]"
  [ "$(content data/costs.txt.tmp)" = mine ] && [ "$(content data/costs.txt.tmp.abc123)" = mine ] &&
    [ "$(ls data | paste -sd' ')" = "costs.txt costs.txt.tmp costs.txt.tmp.abc123" ] ||
    fail "named cost data, $pass run: the files beside it: [$(ls data | paste -sd' ')]"
done
cd ..
finish
