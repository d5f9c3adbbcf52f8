# A test program that is found but cannot be loaded (its interpreter is missing) fails in the
# child after the start: it is reported as not run, once, on the console, in LastTest.log,
# LastTestsFailed.log and Test.xml ("Failed to start"), and the other tests run.
. "$TESTS/e2e/lib.sh"
printf '#!%s\n' "$PWD/absent/interpreter" >broken
chmod +x broken
cat >PruvoTestfile.plon <<'X'
ADD_TEST(first /bin/true)
ADD_TEST(broken ./broken)
ADD_TEST(last /bin/sh -c "echo last ran")
X
run pruvo -j4 -T Start -T Test
status_is "run" 8
[ "$(grep -cE "#[0-9]+: broken \." .out.txt)" = 1 ] || fail "broken: not exactly one result line"
grep -E "#[0-9]+: broken \." .out.txt | grep -qF "***Not Run" || fail "verdict: [$(content .out.txt)]"
out_has "summary" "67% tests passed, 1 tests failed out of 3" $'\t  2 - broken (BAD_COMMAND)'
is_text Testing/Temporary/LastTestsFailed_*.log "2:broken
" || fail "LastTestsFailed.log: [$(content Testing/Temporary/LastTestsFailed_*.log)]"
awk '/Testing: broken$/,/time elapsed/' Testing/Temporary/LastTest_*.log | grep -qx "Test Failed." ||
  fail "broken logged as passed"
xml=$(ls Testing/*/Test.xml)
xmllint --xpath "string(//Test[Name='broken']/Results/NamedMeasurement[@name='Completion Status']/Value)" "$xml" |
  grep -qx "Failed to start" || fail "Test.xml: [$(content "$xml")]"
finish
