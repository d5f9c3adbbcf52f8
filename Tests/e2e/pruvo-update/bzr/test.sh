# The Bazaar back-end with real brz behind a wrapper that adds the XML log: a checkout whose
# tree also has a parent branch pulls from the checkout's branch, reports the revisions of the
# revno range with their files and the local modifications; a log that declares cp1252 is read
# with the Windows-1252 map.
. "$TESTS/e2e/pruvo-update/lib.sh"
BZR=$PWD/bzr-xml

brz init -q up
(
  cd up && echo a >a.txt && echo l >l.txt && echo r >rm.txt && mkdir src && echo m >src/m.c &&
    brz add -q && brz commit -q -m init --commit-time='2020-01-02 03:04:05 +0200'
) || fail "cannot make the upstream"
brz branch -q up mid && brz checkout -q mid co || fail "cannot branch and check out"
(cd co && brz pull -q --remember ../up) || fail "cannot give the checkout a parent"
(
  cd mid && echo b >>a.txt && echo n >new.txt && brz add -q new.txt && brz rm -q rm.txt &&
    BRZ_EMAIL='Dev Two <dev2@example.com>' brz commit -q -m 'two & more' \
      --commit-time='2020-01-03 03:04:05 +0200' &&
    echo m2 >>src/m.c && brz commit -q -m three --commit-time='2020-01-04 03:04:05 +0000'
) || fail "cannot commit"
echo local >>co/l.txt

configure bld "SourceDirectory=$PWD/co" "BZRCommand=$BZR" Site=s BuildName=b
update bld
status_is "pull" 0
xml_ok "pull" bld
[ "$(cd co && brz revno)" = 3 ] || fail "pull: the checkout is not at revision 3"
xml_has "pull" bld "\t<UpdateCommand>\"$BZR\" \"pull\" \"$PWD/mid\"</UpdateCommand>" \
  '\t<UpdateType>BZR</UpdateType>' '\t<Revision>3</Revision>' '\t<PriorRevision>1</PriorRevision>' \
  '\t\t\t<Log>two &amp; more</Log>' '\t\t\t<Email>dev2@example.com</Email>' \
  '\t\t\t<CheckinDate>Fri 2020-01-03 03:04:05 +0200</CheckinDate>'
entries_are "pull" bld "Updated|a.txt|2|1|Dev Two
Modified|l.txt|Unknown|1|Unknown
Updated|new.txt|2|1|Dev Two
Updated|rm.txt|2|1|Dev Two
Updated|src/m.c|3|1|Dev One
"
out_has "pull" "   Old revision of repository is: 1" "   New revision of repository is: 3" "    .." \
  "   Found 4 updated files" "   Found 1 locally modified files"
log_has "pull" bld "info-out>   checkout of branch: $PWD/mid" \
  "info-out>   parent branch: $PWD/up" "URL = $PWD/mid" "\"$BZR\" \"revno\"" \
  "revno-out> 1" "Revision before update: 1" "Revision after update: 3" \
  "\"$BZR\" \"log\" \"-v\" \"-r\" \"1..3\" \"--xml\" \"$PWD/mid\"" 'Found revision 2' \
  '  A new.txt ' '  D rm.txt ' '  M a.txt ' "\"$BZR\" \"status\" \"-SV\"" \
  'status-out>  M  l.txt'
grep -q '^pull-err> ' "$(update_log bld)" || fail "pull: the pull's messages are not logged"

# A log in cp1252: the byte 0x80 is the euro sign.
(cd mid && echo 4 >>a.txt && brz commit -q -m four) || fail "cannot commit"
printf '<?xml version="1.0" encoding="cp1252"?>\n<logs>\n<log><revno>3</revno></log>\n' >canned.xml
printf '<log><revno>4</revno><committer>Dev Three &lt;dev3@example.com&gt;</committer>' >>canned.xml
printf '<message>price 5\200</message><affected-files><modified><file>a.txt</file>' >>canned.xml
printf '<symlink>ln@</symlink></modified></affected-files></log>\n</logs>\n' >>canned.xml
CANNED_LOG=$PWD/canned.xml update bld
status_is "cp1252" 0
xml_ok "cp1252" bld
xml_has "cp1252" bld '\t\t\t<Log>price 5€</Log>' '\t\t\t<Author>Dev Three</Author>'
entries_are "cp1252" bld "Updated|a.txt|4|3|Dev Three
Modified|l.txt|Unknown|3|Unknown
Updated|ln|4|3|Dev Three
"
if grep -q '^Error parsing bzr log xml' "$(update_log bld)"; then fail "cp1252: XML error"; fi

finish
