# scp submission through the real scp to an sshd of the case's own: the result files and an
# extra file given by its path arrive under their remote names, a build name with "/.." stays
# a file name in the drop directory, and a file that cannot be sent fails the step after the
# files behind it were sent.
. "$TESTS/e2e/pruvo-submit/lib.sh"
start_sshd "$PWD/ssh"
mkdir drop
echo "extra" >"$PWD/extra file.txt"
tree Site:s "BuildName: x/../y" DropMethod:scp DropSite:127.0.0.1 "DropSiteUser: $(id -un)" \
  "DropLocation: $PWD/drop" "ScpCommand: $PWD/ssh/scp"
prefix="s___x_.._y___$tag-Experimental___XML___"

run pruvo -VV -T Submit --extra-submit "$PWD/extra file.txt"
status_is "scp" 0
for f in Build.xml Notes.xml Test.xml; do
  cmp -s "Testing/$tag/$f" "drop/$prefix$f" || fail "$f did not arrive: [$(ls drop)]"
done
cmp -s "extra file.txt" "drop/${prefix}extra file.txt" || fail "extra file did not arrive: [$(ls drop)]"
[ "$(ls drop | wc -l)" = 4 ] || fail "drop holds [$(ls drop)]"
out_has "scp" "Execute \"$PWD/ssh/scp\" \"Testing/$tag/Build.xml\" \"$(id -un)@127.0.0.1:$PWD/drop/${prefix}Build.xml\"" \
  "   Submission successful"

# The second of three files cannot be sent (a directory): the third goes all the same.
rm -f drop/*
rm "Testing/$tag/Notes.xml" && mkdir "Testing/$tag/Notes.xml"
run pruvo -VV -T Submit
status_is "second fails" 64
[ "$(ls drop)" = "${prefix}Build.xml
${prefix}Test.xml" ] || fail "second fails: drop holds [$(ls drop)]"
out_has "second fails" "	SCP returned: 1"
grep -qxF "   Problems when submitting via SCP" .err.txt || fail "second fails: [$(content .err.txt)]"

run pruvo -T Submit --overwrite ScpCommand=
status_is "no scp command" 64
grep -qxF "   Problems when submitting via SCP" .err.txt || fail "no scp command: [$(content .err.txt)]"
finish
