# The memory-check step under valgrind: a program with an invalid write and leaks gives IPW and
# Memory Leak defects in DynamicAnalysis.xml and in the console summary, a clean test is left
# out of the file, and a missing checker is reported before any test runs.
. "$TESTS/e2e/lib.sh"
cat >bad.c <<'X'
#include <stdlib.h>
int main(void) { char* p = malloc(8); p[8] = 1; p = malloc(16); p[0] = 0; return 0; }
X
cc -g -O0 -o bad bad.c || fail "cannot build the fixture"
printf 'ADD_TEST(bad ./bad)\nADD_TEST(clean /bin/true)\n' >PruvoTestfile.plon

printf 'Site: s\nBuildName: b\nMemoryCheckCommand: %s\n' "$PWD/absent/valgrind" >PruvoConfiguration.ini
run pruvo -T Start -T MemCheck
grep -qx "Memory checker (MemoryCheckCommand) not set, or cannot find the specified program." .err.txt ||
  fail "missing checker: [$(content .err.txt)]"
grep -q "MemCheck #" .out.txt && fail "a test ran without a checker"

rm -rf Testing
printf 'Site: s\nBuildName: b\nMemoryCheckCommand: %s\n' "$(command -v valgrind)" >PruvoConfiguration.ini
run pruvo -T Start -T MemCheck
status_is "memcheck" 0
out_has "console" "Memory checking results:" "IPW - 1" "Memory Leak - 2"
grep -qE "^1/2 MemCheck #1: bad \.+   Passed" .out.txt || fail "progress: [$(content .out.txt)]"
xml=$(ls Testing/*/DynamicAnalysis.xml)
xmllint --noout "$xml" || fail "DynamicAnalysis.xml is not well-formed"
grep -q '<DynamicAnalysis Checker="Valgrind">' "$xml" || fail "checker kind"
grep -qF '<Defect type="IPW">1</Defect>' "$xml" || fail "IPW count: [$(content "$xml")]"
grep -qF '<Defect type="Memory Leak">2</Defect>' "$xml" || fail "MLK count"
grep -qF '<Defect Type="Memory Leak"/>' "$xml" || fail "defect list"
grep -q '<b>IPW</b> ==[0-9]*== Invalid write of size 1' "$xml" || fail "marked-up log"
grep -q '<Name>clean</Name>' "$xml" && fail "a clean test was written"
finish
