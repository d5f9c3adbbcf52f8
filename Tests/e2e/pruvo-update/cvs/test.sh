# The CVS back-end on a real repository reached through the client/server protocol (:fork:,
# so that small changes arrive as patches): updated (U), patched (P), modified (M),
# conflicting (C) and unknown (?) files and a file removed upstream, with the newest two
# revisions of each file from its log; a working copy on a branch asks the branch's log.
. "$TESTS/e2e/pruvo-update/lib.sh"

export CVSROOT=:fork:$PWD/cvsroot LOGNAME=dev1 USER=dev1
cvs -Q init || fail "cannot make the repository"
mkdir imp imp/src
for f in a c m p old src/main; do seq 1 30 >imp/$f.txt; done
(cd imp && LOGNAME=dev0 USER=dev0 cvs -Q import -m 'initial import' proj vendor start) ||
  fail "cannot import"
cvs -Q rtag -b br1 proj
for d in dev src shown; do cvs -Q checkout -d $d proj || fail "cannot check out $d"; done
cvs -Q checkout -r br1 -d brdev proj && cvs -Q checkout -r br1 -d brsrc proj ||
  fail "cannot check out the branch"

(
  cd dev && echo 31 >>p.txt && echo 31 >>src/main.txt && sed -i 1s/1/upstream/ c.txt &&
    echo n >new.txt && cvs -Q add new.txt && cvs -Q remove -f old.txt &&
    cvs -Q commit -m 'upstream & change
second line'
) || fail "cannot commit upstream"
(cd brdev && echo b >>a.txt && LOGNAME=dev2 USER=dev2 cvs -Q commit -m 'on the branch') ||
  fail "cannot commit on the branch"

echo junk >src/junk.txt && echo local >>src/m.txt && sed -i 1s/1/local/ src/c.txt

configure bld "SourceDirectory=$PWD/src" CVSCommand=cvs Site=s BuildName=b
update bld
status_is "trunk" 0
xml_ok "trunk" bld
xml_has "trunk" bld '\t<UpdateCommand>"cvs" "-z3" "update" "-dP"</UpdateCommand>' \
  '\t<UpdateType>CVS</UpdateType>' '\t\t\t<Log>upstream &amp; change' 'second line' '</Log>' \
  '\t<UpdateReturnStatus>Update error: There are modified or conflicting files in the repository</UpdateReturnStatus>'
xml_lacks "trunk" bld "junk.txt"
entries_are "trunk" bld "Conflicting|c.txt|Unknown|1.2|Unknown
Modified|m.txt|Unknown|1.1.1.1|Unknown
Updated|new.txt|1.1|Unknown|dev1
Updated|old.txt|1.2|1.1|dev1
Updated|p.txt|1.2|1.1|dev1
Updated|src/main.txt|1.2|1.1|dev1
"
out_has "trunk" "   Use CVS repository type" \
  "   Gathering version information (one . per updated file):" "    ......" \
  "   Found 4 updated files" "   Found 1 locally modified files" "   Found 1 conflicting files"
log_has "trunk" bld '"cvs" "-z3" "update" "-dP"' 'up-out> ? junk.txt' 'up-out> P p.txt' \
  'up-out> U new.txt' 'up-out> M m.txt' 'up-out> C c.txt' \
  "up-err> cvs update: \`old.txt' is no longer in the repository" \
  '"cvs" "log" "-N" "-b" "src/main.txt"' 'Found revision 1.2' '  author = dev1'
[ -f src/old.txt ] && fail "trunk: old.txt still there"
[ "$(tail -n 1 src/p.txt)" = 31 ] || fail "trunk: p.txt not patched"

# On the branch: the sticky tag of CVS/Tag selects the branch's log.
configure bld "SourceDirectory=$PWD/brsrc" CVSCommand=cvs
update bld
status_is "branch" 0
xml_ok "branch" bld
entries_are "branch" bld "Updated|a.txt|1.1.1.1.2.1|Unknown|dev2
"
log_has "branch" bld '"cvs" "log" "-N" "-rbr1" "a.txt"'

# Nightly: the date option closes the update command; the user's options replace -dP.
configure bld "SourceDirectory=$PWD/shown" CVSCommand=cvs 'NightlyStartTime=01:00:00 UTC' \
  CVSUpdateOptions=-d
update bld -M Nightly -N
status_is "nightly" 0
grep -qE '^	<UpdateCommand>"cvs" "-z3" "update" "-d" "-D[0-9]{4}-[0-9]{2}-[0-9]{2} 01:00:00 UTC"</UpdateCommand>$' \
  "$(update_xml bld)" || fail "nightly: [$(grep UpdateCommand "$(update_xml bld)")]"
[ -f shown/old.txt ] || fail "nightly: show-only updated the tree"

finish
