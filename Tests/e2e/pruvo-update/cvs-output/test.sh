# How the CVS back-end reads its client's output, on canned output: every kind of update line
# on both streams (the same file twice keeps the later status), and a per-file log whose first
# message spans lines and holds a branches line, of which the newest revisions are taken.
. "$TESTS/e2e/pruvo-update/lib.sh"

mkdir -p src/CVS src/src/CVS
printf 'Tbr-1\n' >src/src/CVS/Tag
configure bld "SourceDirectory=$PWD/src" "CVSCommand=$PWD/cvs"
update bld
status_is "canned" 0
xml_ok "canned" bld
entries_are "canned" bld "Updated|a.txt|1.3|1.2|dev3
Conflicting|c.txt|Unknown|1.3|Unknown
Updated|gone.txt|1.3|1.2|dev3
Modified|m.txt|Unknown|1.3|Unknown
Modified|n.txt|Unknown|1.3|Unknown
Updated|old.txt|1.3|1.2|dev3
Modified|r.txt|Unknown|1.3|Unknown
Conflicting|twice.txt|Unknown|1.3|Unknown
Updated|src/main.txt|1.3|1.2|dev3
"
xml_has "canned" bld '\t\t\t<CheckinDate>2020-01-03 10:00:00 +0000</CheckinDate>' \
  '\t\t\t<Log>first line &amp; more' 'branches: inside the message' '</Log>'
xml_lacks "canned" bld "junk.txt" "x.txt" "1.3.2"
out_has "canned" "   Found 4 updated files" "   Found 3 locally modified files" \
  "   Found 2 conflicting files"
# The newest two revisions are enough: reading stops before the third.
if grep -qxF 'Found revision 1.1' "$(update_log bld)"; then fail "canned: read past two"; fi

# The sticky tag of a directory picks the branch of its files' logs; T alone or a non-branch
# tag gives the default branch.
while IFS='|' read -r tag want; do
  printf '%s\n' "$tag" >src/CVS/Tag
  : >log-calls.txt
  update bld
  grep -qxF "log -N $want a.txt" log-calls.txt || fail "tag [$tag]: [$(content log-calls.txt)]"
done <<'X'
Tbranch-1|-rbranch-1
T|-b
Nv1_0|-b
X
grep -qxF 'log -N -rbr-1 src/main.txt' log-calls.txt || fail "sub tag: [$(content log-calls.txt)]"

finish
