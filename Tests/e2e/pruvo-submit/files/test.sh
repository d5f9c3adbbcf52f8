# The set of files a submission sends: the result files found in the tag directory, the
# coverage logs beside Coverage.xml (and "Problem globbing" when there are none), extra files
# by path first, each file once, in name order; the track in the remote names.
. "$TESTS/e2e/pruvo-submit/lib.sh"
tree Site:s BuildName:b DropMethod:cp DropLocation:drop
for f in Update Configure Coverage CoverageLog-0 CoverageLog-1 DynamicAnalysis Purify Other; do
  echo "<$f/>" >"Testing/$tag/$f.xml"
done
echo extra >"$PWD/extra.txt"
log=Testing/Temporary/LastSubmit_$tag.log

run pruvo -T Submit --track Special --extra-submit "$PWD/extra.txt"
status_is "all files" 0
out_has "all files" "Submit files (using cp)" "   Send to track: Special"
is_text .err.txt "" || fail "all files: stderr [$(content .err.txt)]"
[ "$(sed -n '/^Upload files:$/,/^[^0-9]/p' "$log" | grep '^[0-9]')" = "0	$PWD/extra.txt
1	Build.xml
2	Configure.xml
3	Coverage.xml
4	CoverageLog-0.xml
5	CoverageLog-1.xml
6	DynamicAnalysis.xml
7	Notes.xml
8	Purify.xml
9	Test.xml
10	Update.xml" ] || fail "all files: [$(content "$log")]"
[ -f "drop/s___b___$tag-Special___XML___Coverage.xml" ] && [ -f "drop/s___b___$tag-Special___XML___extra.txt" ] ||
  fail "all files: drop holds [$(ls drop)]"

rm Testing/"$tag"/CoverageLog-*
run pruvo -T Submit
status_is "no coverage log" 0
is_text .err.txt "Problem globbing
" || fail "no coverage log: stderr [$(content .err.txt)]"
grep -qx '[0-9]*	Coverage.xml' "$log" || fail "no coverage log: [$(content "$log")]"
finish
