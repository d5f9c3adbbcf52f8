# The Subversion back-end on a real file:// repository with fixed authors and dates: a trunk
# working copy learns its place in the repository (SVNPath), reports only trunk files of the
# revisions between, the local modifications and a conflict; a working copy of the root
# reports the paths below the root; a Nightly run limits the update by date.
. "$TESTS/e2e/pruvo-update/lib.sh"

# svn_date REV DATE: fixes the date of a revision.
svn_date()
{
  printf '%s' "$2" >date.txt
  svnadmin setrevprop repo -r "$1" svn:date date.txt || fail "cannot date r$1"
}
commit()
{
  svn -q commit --username "$1" -m "$2" "${@:3}" || fail "cannot commit [$2]"
}

svnadmin create repo
R=file://$PWD/repo
mkdir -p imp/trunk/src imp/branches/b1
echo a >imp/trunk/a.txt && echo m >imp/trunk/src/main.c && echo b >imp/branches/b1/a.txt
svn -q import --username dev1 -m 'initial import' imp "$R" || fail "cannot import"
svn_date 1 '2020-01-01T10:00:00.000000Z'
svn -q checkout "$R/trunk" src && svn -q checkout "$R" root && svn -q checkout "$R/trunk" dev ||
  fail "cannot check out"
svn -q checkout "$R/branches/b1" branch
echo b2 >>branch/a.txt && commit dev2 'on the branch' branch
svn_date 2 '2020-01-02T10:00:00.000000Z'
printf 'm\nupstream\n' >dev/src/main.c && echo a2 >>dev/a.txt && commit dev3 'trunk & more' dev
svn_date 3 '2020-01-03T10:00:00.000000Z'

# A local edit and a conflicting one in the trunk working copy.
echo local >src/extra.txt && svn -q add src/extra.txt
printf 'm\nlocal\n' >src/src/main.c

configure bld "SourceDirectory=$PWD/src" SVNCommand=svn Site=s BuildName=b
update bld
status_is "trunk" 0
xml_ok "trunk" bld
xml_has "trunk" bld '\t<UpdateCommand>"svn" "update" "--non-interactive"</UpdateCommand>' \
  '\t<UpdateType>SVN</UpdateType>' '\t<Revision>3</Revision>' '\t<PriorRevision>1</PriorRevision>' \
  '\t<SVNPath>/trunk/</SVNPath>' '\t\t\t<CheckinDate>2020-01-03T10:00:00.000000Z</CheckinDate>' \
  '\t\t\t<Log>trunk &amp; more</Log>' \
  '\t<UpdateReturnStatus>Update error: There are modified or conflicting files in the repository</UpdateReturnStatus>'
# SVNPath comes right after the revisions, before the first directory.
grep -A1 '<PriorRevision>1</PriorRevision>' "$(update_xml bld)" | grep -q '^	<SVNPath>' ||
  fail "trunk: SVNPath not after PriorRevision"
entries_are "trunk" bld "Updated|a.txt|3|1|dev3
Modified|extra.txt|Unknown|1|Unknown
Conflicting|src/main.c|3|1|dev3
"
xml_lacks "trunk" bld "b1" "on the branch"
out_has "trunk" "   Old revision of repository is: 1" "   New revision of repository is: 3" \
  "    ." "   Found 1 updated files" "   Found 1 locally modified files" "   Found 1 conflicting files"
log_has "trunk" bld '"svn" "cleanup"' '"svn" "info"' "Revision before update: 1" \
  "Revision after update: 3" "URL = $R/trunk" "Root = $R" "Base = /trunk/" \
  '"svn" "log" "--xml" "-v" "-r1:3"' 'Found revision 3' '  author = dev3' '  M src/main.c ' \
  '"svn" "status" "--non-interactive"' 'status-out> A       extra.txt'

# Nothing new: the log is asked for the one revision; no entry comes from it.
svn -q revert src/extra.txt src/src/main.c && svn -q resolve --accept working src/src/main.c
rm -f src/extra.txt
update bld
status_is "again" 0
xml_has "again" bld '\t<Revision>3</Revision>' '\t<SVNPath>/trunk/</SVNPath>'
xml_lacks "again" bld "<PriorRevision>" "<Updated>"
log_has "again" bld '"svn" "log" "--xml" "-v" "-r3"'

# A working copy of the root: Base is the single slash.
configure bld "SourceDirectory=$PWD/root" SVNCommand=svn
update bld
status_is "root" 0
xml_ok "root" bld
xml_has "root" bld '\t<SVNPath>/</SVNPath>'
entries_are "root" bld "Updated|branches/b1/a.txt|2|1|dev2
Updated|trunk/a.txt|3|1|dev3
Updated|trunk/src/main.c|3|1|dev3
"
out_has "root" "    .."
log_has "root" bld "Base = /" "Found revision 2" "  M branches/b1/a.txt "

# Without the repository root the working copy's path is guessed from the first changed path.
svn -q update -r1 src
configure bld "SourceDirectory=$PWD/src" "SVNCommand=$PWD/svn-noroot"
update bld
status_is "guessed" 0
xml_has "guessed" bld '\t<SVNPath>/trunk/</SVNPath>'
entries_are "guessed" bld "Updated|a.txt|3|1|dev3
Updated|src/main.c|3|1|dev3
"
log_has "guessed" bld "Root = " "Base = " "Guessed Base = /trunk/"

# A directory whose URL holds an escaped blank and a markup character: SVNPath holds the
# decoded path, escaped for XML.
svn -q mkdir --username dev1 -m 'odd name' "$R/R&D x" || fail "cannot make the odd directory"
svn -q checkout "$R/R&D x" odd
configure bld "SourceDirectory=$PWD/odd" SVNCommand=svn
update bld
status_is "odd" 0
xml_ok "odd" bld
xml_has "odd" bld '\t<SVNPath>/R&amp;D x/</SVNPath>'
log_has "odd" bld "URL = $R/R&D%20x"

# Nightly: the update ends with the date of the nightly start, after the user's options.
configure bld "SourceDirectory=$PWD/src" SVNCommand=svn 'NightlyStartTime=01:00:00 UTC' \
  SVNUpdateOptions=--quiet
update bld -M Nightly
status_is "nightly" 0
grep -qE '^	<UpdateCommand>"svn" "update" "--non-interactive" "--quiet" "-r\{[0-9]{4}-[0-9]{2}-[0-9]{2} 01:00:00 \+0000\}"</UpdateCommand>$' \
  "$(update_xml bld)" || fail "nightly: [$(grep UpdateCommand "$(update_xml bld)")]"

finish
