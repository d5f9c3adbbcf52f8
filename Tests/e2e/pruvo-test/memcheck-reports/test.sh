# The memory-check step with Purify and the bounds checker, played by stand-in scripts that
# run each test with the report file named on their command line: the report is appended to
# the test's output and read into defect counts and the log of DynamicAnalysis.xml, the tests
# run one at a time under -j4 (the report file is shared), a missing report is named, and the
# bounds checker's files are removed after each test.  A checker in a directory whose name
# holds a blank runs from there, and the command line in the results shows it as before.
. "$TESTS/e2e/lib.sh"
mkdir -p tools/purify tools/BC/bin tools/Valgrind
# Each stand-in notes a second run that starts while one is going on.
cat >tools/purify/checker <<X
#!/bin/sh
case \$1 in -log-file=*) log=\${1#-log-file=}; shift ;; *) echo "no -log-file: \$*" >&2; exit 2 ;; esac
echo "\$log" >>$PWD/purify-logs.txt
mkdir "\$log.running" 2>/dev/null || echo overlap >>$PWD/overlap.txt
: >"\$log"
REPORT=\$log "\$@"; rc=\$?
rmdir "\$log.running"
exit \$rc
X
cat >tools/BC/bin/checker <<X
#!/bin/sh
[ "\$1" = /B ] && [ "\$3" = /X ] && [ "\$5" = /M ] || { echo "bad options: \$*" >&2; exit 2; }
db=\$2 xml=\$4
shift 5
echo "\$db \$xml" >>$PWD/bc-files.txt
mkdir "\$xml.running" 2>/dev/null || echo overlap >>$PWD/overlap.txt
: >"\$db"
REPORT=\$xml "\$@"; rc=\$?
rmdir "\$xml.running"
exit \$rc
X
cp /bin/true tools/Valgrind/checker
# A test program: prints a line, takes a moment (so that parallel runs would overlap) and
# writes its report, if it has one, where the checker wants it.
cat >report.sh <<'X'
#!/bin/sh
echo "output of $1"
sleep 0.3
[ -f "$1.txt" ] && cat "$1.txt" >>"$REPORT"
exit ${2:-0}
X
chmod +x tools/purify/checker tools/BC/bin/checker report.sh
temp=$PWD/Testing/Temporary
xml() { ls Testing/*/DynamicAnalysis.xml; }
# count TEST TYPE: the Defect count of that test in DynamicAnalysis.xml.
count()
{
  xmllint --xpath "string(//Test[Name='$1']/Results/Defect[@type='$2'])" "$(xml)"
}
# log_of TEST: the Log element of that test.
log_of()
{
  xmllint --xpath "string(//Test[Name='$1']/Log)" "$(xml)"
}
config() { printf 'Site: s\nBuildName: b\nMemoryCheckCommand: %s\n' "$1" >PruvoConfiguration.ini; }

# Purify.
cat >abr.txt <<'X'
[E] ABR: Array bounds read in main <x>
X
cat >two.txt <<'X'
[W] MLK: Memory leak of 16 bytes
[I] UMR: Uninitialized memory read
[I] UMR: Uninitialized memory read again
X
cat >odd.txt <<'X'
[W] XYZW: Strange fault
[X] ABR: not a report line
X
echo "Purify: no errors" >clean.txt
cat >PruvoTestfile.plon <<'X'
ADD_TEST(abr ./report.sh abr)
ADD_TEST(two ./report.sh two)
ADD_TEST(odd ./report.sh odd 1)
ADD_TEST(clean ./report.sh clean)
X
config "$PWD/tools/purify/checker"
run pruvo -j4 -T Start -T MemCheck
# A failed test under the memory checker fails the step.
status_is "purify" 16
xmllint --noout "$(xml)" || fail "purify: DynamicAnalysis.xml is not well-formed"
grep -q '<DynamicAnalysis Checker="Purify">' "$(xml)" || fail "purify: checker kind"
[ -e overlap.txt ] && fail "purify: two tests ran at once under -j4"
sort -u purify-logs.txt | is_text /dev/stdin "$temp/MemoryChecker.log
" || fail "purify: log file option [$(content purify-logs.txt)]"
while IFS='|' read -r test type want; do
  got=$(count "$test" "$type")
  [ "$got" = "$want" ] || fail "purify: $test $type count [$got], wanted [$want]"
done <<'X'
abr|Threading Problem|1
two|Memory Leak|1
two|Uninitialized Memory Read|2
two|Threading Problem|
odd|Threading Problem|
X
grep -qxF '<b>ABR</b> [E] ABR: Array bounds read in main &lt;x&gt;' "$(xml)" ||
  fail "purify: marked line [$(log_of abr)]"
log_of abr | grep -qx "output of abr" || fail "purify: the test's own output is not in its log"
is_text <(log_of odd | grep -v '^[[:space:]]*$') 'output of odd
*** Unknown Purify memory fault: XYZW
[W] XYZW: Strange fault
[X] ABR: not a report line
' || fail "purify: unknown fault log [$(log_of odd)]"
grep -qx "Unknown Purify memory fault: XYZW" .err.txt || fail "purify: stderr [$(content .err.txt)]"
grep -q "<Name>clean</Name>" "$(xml)" && fail "purify: a clean passed test was written"
out_has "purify console" "Memory checking results:" "Threading Problem - 1" "Memory Leak - 1" \
  "Uninitialized Memory Read - 2"

# The same checker in a directory with a blank in its name.
rm -rf Testing purify-logs.txt
mkdir "tools/sp ace" && cp tools/purify/checker "tools/sp ace/purify"
config "$PWD/tools/sp ace/purify"
run pruvo -T Start -T MemCheck -R abr
status_is "purify, blank" 0
[ "$(content purify-logs.txt)" = "$temp/MemoryChecker.log" ] ||
  fail "purify, blank: the checker did not run [$(content purify-logs.txt)]"
[ "$(count abr "Threading Problem")" = 1 ] || fail "purify, blank: no report [$(content "$(xml)")]"
shown=$(xmllint --xpath "string(//Test[Name='abr']/FullCommandLine)" "$(xml)")
[ "$shown" = "$PWD/tools/sp\\ ace/purify \"-log-file=$temp/MemoryChecker.log\" \"$PWD/report.sh\" \"abr\"" ] ||
  fail "purify, blank: command line [$shown]"

# The bounds checker.  The TargetArgs line is not XML and must be skipped; an element broken
# over two lines stays readable only when each line reaches the reader with its line end.
rm -rf Testing overlap.txt
cat >bc.txt <<'X'
<?xml version="1.0"?>
<Results>
<Program TargetArgs="--flag & more"/>
<Error ErrorCategory="Read Overrun" Text="a &lt; b"/>
<Error
ErrorCategory="Write Overrun"/>
<MemoryLeak Size="16"/>
<ResourceLeak/>
<Error ErrorCategory="Stack Smash"/>
<Error/>
<Error ErrorCategory="Allocation Conflict"/>
</Results>
X
printf '<Results>\n<Note Text="fine"/>\n</Results>\n' >bcclean.txt
cat >PruvoTestfile.plon <<'X'
ADD_TEST(noreport ./report.sh none)
ADD_TEST(bc ./report.sh bc)
ADD_TEST(bcclean ./report.sh bcclean)
X
config "$PWD/tools/BC/bin/checker"
run pruvo -j4 -T Start -T MemCheck
status_is "bounds checker" 0
xmllint --noout "$(xml)" || fail "bounds checker: DynamicAnalysis.xml is not well-formed"
grep -q '<DynamicAnalysis Checker="BoundsChecker">' "$(xml)" || fail "bounds checker: kind"
[ -e overlap.txt ] && fail "bounds checker: two tests ran at once under -j4"
sort -u bc-files.txt | is_text /dev/stdin "$temp/MemoryChecker.DPbd $temp/MemoryChecker.log
" || fail "bounds checker: options [$(content bc-files.txt)]"
while IFS='|' read -r type want; do
  got=$(count bc "$type")
  [ "$got" = "$want" ] || fail "bounds checker: $type count [$got], wanted [$want]"
done <<'X'
Threading Problem|1
ABW|3
Memory Leak|2
Mismatched deallocation|1
X
log_of bc | grep -qxF "   Text - a < b" || fail "bounds checker: element log [$(log_of bc)]"
log_of bc | grep -q "^Program:" && fail "bounds checker: the TargetArgs line was read"
grep -q "Error in ParseChunk" .err.txt && fail "bounds checker: rejected lines [$(content .err.txt)]"
grep -qx "Found unknown Bounds Checker error Stack Smash" .err.txt ||
  fail "bounds checker: unknown category [$(content .err.txt)]"
grep -qx "No Category found in Bounds checker XML" .err.txt || fail "bounds checker: no category"
grep -qx "Cannot find memory tester output file: $temp/MemoryChecker.log" .err.txt ||
  fail "bounds checker: missing report [$(content .err.txt)]"
grep -qE "<Name>(bcclean|noreport)</Name>" "$(xml)" && fail "bounds checker: a clean test was written"
ls "$temp" | grep -q "^MemoryChecker" && fail "bounds checker: files left [$(ls "$temp")]"

# The kind comes from the path's letters, case and all (a relative path, so that the letters
# of the temporary directory play no part).
config tools/Valgrind/checker
run pruvo -T Start -T MemCheck
grep -qx "Do not understand memory checker: tools/Valgrind/checker" .err.txt ||
  fail "capital V: [$(content .err.txt)]"
grep -q "MemCheck #" .out.txt && fail "capital V: a test ran"
finish
