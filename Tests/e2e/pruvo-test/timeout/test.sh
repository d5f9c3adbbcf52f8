# The default test time-out: --timeout ends a test that has no TIMEOUT of its own, a test's own
# TIMEOUT wins over it, and the configuration key "TimeOut" applies when no option is given.
. "$TESTS/e2e/lib.sh"

cat >PruvoTestfile.plon <<'X'
ADD_TEST(sleeper /bin/sh -c "sleep 30")
ADD_TEST(own /bin/sh -c "sleep 3")
SET_TESTS_PROPERTIES(own PROPERTIES TIMEOUT 60)
X

# verdict LABEL NAME TEXT: the result line of NAME in the last run holds TEXT.
verdict()
{
  grep -E "Test +#[0-9]+: $2 \.+" .out.txt | grep -qF -- "$3" ||
    fail "$1: $2 wanted [$3] in [$(grep -E ": $2 " .out.txt)]"
}

start=$(date +%s)
PL_TEST_MARK=$case_mark run pruvo --timeout 1 -j2
status_is "--timeout" 8
verdict "--timeout" sleeper "***Timeout"
verdict "--timeout" own "   Passed"
[ $(($(date +%s) - start)) -lt 20 ] || fail "--timeout: the sleeping test ran on"
grep -E ": sleeper " .out.txt | grep -qE " [1-9]\.[0-9]+ sec" ||
  fail "--timeout: not ended after a few seconds: [$(grep ': sleeper ' .out.txt)]"
[ -z "$(marked_survivors)" ] || fail "--timeout: the sleeping test is still running"

# The configuration key alone, then the option over it.  The test outlives the key's second
# by far where it is to be ended, and by a moment where it is to pass.
printf 'TimeOut: 1\n' >PruvoConfiguration.ini
printf 'ADD_TEST(two /bin/sh -c "sleep 30")\n' >PruvoTestfile.plon
run pruvo
status_is "configuration key" 8
verdict "configuration key" two "***Timeout"
printf 'ADD_TEST(two /bin/sh -c "sleep 2")\n' >PruvoTestfile.plon
run pruvo --timeout 60
status_is "option over the key" 0
verdict "option over the key" two "   Passed"
finish
