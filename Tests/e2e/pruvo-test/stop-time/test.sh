# A stop time that passes while the tests run: the running test ends at it (as by its
# time-out), the message is given once, and no later test starts.
. "$TESTS/e2e/lib.sh"
printf 'Site: s\nBuildName: b\n' >PruvoConfiguration.ini
printf 'ADD_TEST(first sleep 60)\nADD_TEST(second sh -c ": >second.ran")\n' >PruvoTestfile.plon
# Seconds enough for pruvo to start the first test on a loaded machine.
stop=$(date -d "@$(($(date +%s) + 5))" +%H:%M:%S)
start=$(date +%s)
run pruvo --stop-time "$stop"
took=$(($(date +%s) - start))
[ "$status" = 0 ] && fail "the run succeeded"
grep -qE '^1/2 Test #1: first \.+\*\*\*Timeout ' .out.txt || fail "first test: [$(content .out.txt)]"
[ "$(grep -cxF 'The stop time has been passed. Stopping all tests.' .err.txt)" = 1 ] ||
  fail "message: [$(content .err.txt)]"
[ -e second.ran ] && fail "the second test ran"
grep -q 'Test #2' .out.txt && fail "the second test was reported: [$(content .out.txt)]"
[ "$took" -lt 50 ] || fail "the first test ran to its end (${took} s)"
finish
