# The Mercurial back-end on real repositories with fixed users and dates: two upstream
# changesets (one described with "&" and one removing a file whose name holds a blank) are
# both reported with whole paths; the working revision has no "+" for a local edit; show-only
# pulls nothing; a failed update fails the step.
. "$TESTS/e2e/pruvo-update/lib.sh"

hg init up
(
  cd up && echo a >a.txt && echo l >l.txt && echo x >'my file.txt' && hg add -q &&
    hg commit -q -m init -d '0 0'
) || fail "cannot make the upstream"
for c in src shown failed; do hg clone -q up $c || fail "cannot clone $c"; done
old=$(hg -R up log -r tip --template '{node|short}')
(
  cd up && echo b >>a.txt && echo n >xa.txt && hg add -q xa.txt &&
    hg commit -q -m 'fix & go' -u 'Dev Two <dev2@example.com>' -d '86400 -3600' &&
    hg rm -q 'my file.txt' && hg commit -q -m 'second <x>' -d '90000 0'
) || fail "cannot commit upstream"
mid=$(hg -R up log -r 1 --template '{node|short}')
new=$(hg -R up log -r tip --template '{node|short}')
echo local >>src/l.txt

configure bld "SourceDirectory=$PWD/src" HGCommand=hg Site=s BuildName=b
update bld
status_is "update" 0
xml_ok "update" bld
[ "$(hg -R src identify -i)" = "$new+" ] || fail "update: not at the upstream tip"
xml_has "update" bld '\t<UpdateCommand>"hg" "update" "-v"</UpdateCommand>' \
  '\t<UpdateType>HG</UpdateType>' "\t<Revision>$new</Revision>" \
  "\t<PriorRevision>$old</PriorRevision>" '\t\t\t<Log>fix &amp; go</Log>' \
  '\t\t\t<Log>second &lt;x&gt;</Log>' '\t\t\t<CheckinDate>1970-01-02 01:00 +0100</CheckinDate>' \
  '\t\t\t<Email>dev2@example.com</Email>'
entries_are "update" bld "Updated|a.txt|$mid|$old|Dev Two
Modified|l.txt|Unknown|$old|Unknown
Updated|my file.txt|$new|$old|Dev One
Updated|xa.txt|$mid|$old|Dev Two
"
out_has "update" "   Old revision of repository is: $old" "   New revision of repository is: $new" \
  "    .." "   Found 3 updated files" "   Found 1 locally modified files"
log_has "update" bld '"hg" "pull" "-v"' "rev-out> $new+" "Found revision $mid" "  U a.txt " \
  "  A xa.txt " "Found revision $new" "  D my file.txt " 'status-out> M l.txt'
if grep -q '^Error parsing hg log xml' "$(update_log bld)"; then fail "update: XML error"; fi

# Show-only: neither the pull nor the update runs.
(cd up && echo c >>a.txt && hg commit -q -m third -d '100000 0') || fail "cannot commit upstream"
configure bld "SourceDirectory=$PWD/shown" HGCommand=hg
update bld -N
status_is "show-only" 0
[ "$(hg -R shown log -r tip --template '{node|short}')" = "$old" ] || fail "show-only: pulled"
xml_has "show-only" bld '\t<UpdateCommand>"hg" "update" "-v"</UpdateCommand>'

# A failed update (an unknown revision) fails the step; the pull before it still ran.
configure bld "SourceDirectory=$PWD/failed" HGCommand=hg HGUpdateOptions='-r nosuchrev'
update bld
status_is "failed" 1
xml_ok "failed" bld
xml_has "failed" bld '\t<UpdateCommand>"hg" "update" "-v" "-r" "nosuchrev"</UpdateCommand>' \
  '\t<UpdateReturnStatus>Update command failed:' '"hg" "update" "-v" "-r" "nosuchrev"</UpdateReturnStatus>'
[ "$(hg -R failed log -r tip --template '{node|short}')" = "$old" ] && fail "failed: no pull"

finish
