# The test step on a hand-written manifest tree: the progress lines, the verdict of each kind
# of test (exit codes, pass and fail patterns, WILL_FAIL, a time-out that kills a hanging test,
# a segfault, a missing required file or program), the summary, the label time summary, the
# failed list and its log, the log blocks, and the empty tree.
. "$TESTS/e2e/lib.sh"

mkdir sub
cat >PruvoTestfile.plon <<'X'
add_test(ok /bin/true)
SUBDIRS(sub missing)
ADD_TEST(bad /bin/false)
ADD_TEST(hang /bin/sh -c "sleep 37")
SET_TESTS_PROPERTIES(hang PROPERTIES TIMEOUT 1 LABELS "slow;x")
ADD_TEST(seg /bin/sh -c "kill -SEGV $$")
ADD_TEST(req /bin/true)
SET_TESTS_PROPERTIES(req PROPERTIES REQUIRED_FILES ABSENT LABELS a)
ADD_TEST(nope no_such_program_xyz)
ADD_TEST(passre /bin/sh -c "echo hello; exit 3")
SET_TESTS_PROPERTIES(passre PROPERTIES PASS_REGULAR_EXPRESSION "nomatch;hel")
ADD_TEST(failre /bin/sh -c "echo oops ERROR here")
SET_TESTS_PROPERTIES(failre PROPERTIES FAIL_REGULAR_EXPRESSION "ERROR")
ADD_TEST(willfail /bin/false)
SET_TESTS_PROPERTIES(willfail PROPERTIES WILL_FAIL yes)
ADD_TEST(willfail2 /bin/true)
SET_TESTS_PROPERTIES(willfail2 PROPERTIES WILL_FAIL ON)
X
# The required file that is missing lies in this case's directory, where nothing else makes it.
absent=$PWD/absent/file
sed -i "s|ABSENT|$absent|" PruvoTestfile.plon
echo 'ADD_TEST(inner /bin/sh -c "pwd")' >sub/PruvoTestfile.plon

start=$(date +%s)
PL_TEST_MARK=$case_mark run pruvo
status_is "run" 8
[ $(($(date +%s) - start)) -lt 30 ] || fail "the hanging test was not ended on its time-out"
[ -z "$(marked_survivors)" ] || fail "the hanging test is still running"

# One verdict per test, in a line of its own.
while IFS='|' read -r name verdict; do
  grep -E "^ *[0-9]+/11 Test +#[0-9]+: $name \.+" .out.txt | grep -qF -- "$verdict" ||
    fail "verdict of $name: wanted [$verdict] in [$(grep -E ": $name " .out.txt)]"
  [ "$(grep -cE "#[0-9]+: $name \." .out.txt)" = 1 ] || fail "$name: not exactly one result line"
done <<'X'
ok|   Passed
inner|   Passed
bad|***Failed
hang|***Timeout
seg|***Exception: SegFault
req|***Not Run
nope|***Not Run
passre|   Passed
failre|***Failed  Error regular expression found in output. Regex=[ERROR]
willfail|   Passed
willfail2|***Failed
X
grep -qE " [1-9]\.[0-9][0-9] sec" <(grep ": hang " .out.txt) || fail "time-out after a few seconds, not 37: $(grep ': hang ' .out.txt)"
out_has "summary" "36% tests passed, 7 tests failed out of 11" \
  "Label Time Summary:" "a       =   0.00 sec" "The following tests FAILED:" \
  $'\t  3 - bad (Failed)' $'\t  6 - req (Not Run)' $'\t  7 - nope (Not Run)' \
  $'\t  5 - seg (SEGFAULT)' $'\t  4 - hang (Timeout)'
grep -qx "      Start  2: inner" .out.txt || fail "start line of inner: [$(grep inner .out.txt)]"
grep -qxF "Unable to find required file: $absent" .err.txt || fail "required file: [$(content .err.txt)]"
grep -qx "Unable to find executable: no_such_program_xyz" .err.txt || fail "missing program: [$(content .err.txt)]"
grep -qx "Could not find executable no_such_program_xyz" .out.txt || fail "places tried not shown"

# One line per test that did not pass, in the order they ended (one at a time here).
is_text Testing/Temporary/LastTestsFailed.log "3:bad
4:hang
5:seg
6:req
7:nope
9:failre
11:willfail2
" || fail "LastTestsFailed.log: [$(content Testing/Temporary/LastTestsFailed.log)]"

log=Testing/Temporary/LastTest.log
# A test that never ran did not pass.
awk '/Testing: req$/,/time elapsed/' $log | grep -qx "Test Failed." || fail "req logged as passed"
awk '/Testing: inner$/,/time elapsed/' $log | grep -qx "$PWD/sub" || fail "inner did not run in sub"
[ "$(grep -c ' Testing: ' $log)" = 11 ] || fail "log blocks: $(grep -c ' Testing: ' $log)"
grep -q "^Test Pass Reason:" $log || fail "no pass reason in the log"

# Only the passing tests' count and average cost grow; the failed ones follow the separator.
cost=Testing/Temporary/PruvoCostData.txt
grep -qx "ok 1 [0-9.e-]*" $cost || fail "cost data of ok: [$(content $cost)]"
grep -qx "bad 0 0" $cost || fail "cost data of bad: [$(content $cost)]"
[ "$(sed -n '/^---$/,$p' $cost | wc -l)" = 8 ] || fail "failed names in the cost data: [$(content $cost)]"

mkdir empty && cd empty
touch PruvoTestfile.plon
run pruvo
status_is "empty tree" 0
grep -qx "No tests were found!!!" .err.txt || fail "empty tree: [$(content .err.txt)]"
grep -q "tests passed" .out.txt && fail "empty tree: a summary was printed"
run pruvo -N
grep -q "No tests were found" .err.txt && fail "-N printed the no-test message"
finish
