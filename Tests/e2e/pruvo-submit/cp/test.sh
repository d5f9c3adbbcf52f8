# Submission by copy: the files and an extra file given by its path land in the drop
# directory (made when absent, relative to the build tree) under their remote names, a build
# name with "/.." stays a file name there, and the DONE marker is written only when every
# file was copied.
. "$TESTS/e2e/pruvo-submit/lib.sh"
echo "extra" >"$PWD/extra.txt"
tree Site:s "BuildName: x/../y" DropMethod:cp DropLocation:drop/new
prefix="s___x_.._y___$tag-Experimental___XML___"

run pruvo -T Submit --extra-submit "$PWD/extra.txt"
status_is "cp" 0
for f in Build.xml Notes.xml Test.xml; do
  cmp -s "Testing/$tag/$f" "drop/new/$prefix$f" || fail "$f did not arrive: [$(ls drop/new)]"
done
cmp -s extra.txt "drop/new/${prefix}extra.txt" || fail "extra file did not arrive: [$(ls drop/new)]"
[ -f "drop/new/${prefix}DONE" ] && [ ! -s "drop/new/${prefix}DONE" ] || fail "no DONE marker: [$(ls drop/new)]"
[ "$(ls drop/new | wc -l) $(ls drop)" = "5 new" ] || fail "drop holds [$(ls -R drop)]"
out_has "cp" "   Submission successful"

# A file that cannot be copied (its place is taken by a directory that the run, without root's
# rights, cannot write): the others are copied, the marker is not written, the step fails.
rm -rf drop
mkdir -p .nobody "drop/new/${prefix}Notes.xml"
cp "$(command -v pruvo)" "$(command -v plon)" .nobody/
chmod -R a+rwX . && chmod 755 "drop/new/${prefix}Notes.xml"
run as_nobody .nobody/pruvo -T Submit
status_is "copy fails" 64
[ "$(ls drop/new)" = "${prefix}Build.xml
${prefix}Notes.xml
${prefix}Test.xml" ] && [ -z "$(ls "drop/new/${prefix}Notes.xml")" ] || fail "copy fails: drop holds [$(ls -R drop/new)]"
grep -qxF "   Problems when submitting via CP" .err.txt || fail "copy fails: [$(content .err.txt)]"
grep -qxF "   Problems when submitting via cp" Testing/Temporary/LastSubmit_"$tag".log ||
  fail "copy fails: log [$(content Testing/Temporary/LastSubmit_"$tag".log)]"

run pruvo -T Submit --overwrite DropLocation=
status_is "no destination" 64
is_text .err.txt "Missing arguments for submit via cp:
	localprefix: Testing/$tag
	Number of files: 3
	remoteprefix: $prefix
	destination: 
   Problems when submitting via CP
Errors while running Pruvo
" || fail "no destination: [$(content .err.txt)]"
finish
