# --check-stamp-list: every stamp the list names must be up to date; the first one that is not
# ends the walk, and the run goes on to configure.
. "$TESTS/e2e/check-build-system/lib.sh"
: >PlonLists.txt

run plon --check-stamp-list generate.stamp.list
[ "$(head -n 1 .out.txt)" = "Plon is re-running because generate.stamp.list is missing." ] ||
  fail "missing list: [$(cat .out.txt)]"
[ -f PlonCache.txt ] || fail "missing list: did not go on to configure"

: >in.txt
stamp in.txt 1000
for s in a b c; do
  printf 'in.txt\n' >$s.depend
  stamp $s.depend 2000
done
printf 'a\nc\n' >generate.stamp.list
run plon --check-stamp-list generate.stamp.list
[ "$status" = 0 ] || fail "all up to date: status $status"
[ "$(cat .out.txt)" = "Plon does not need to re-run because a is up-to-date.
Plon does not need to re-run because c is up-to-date." ] || fail "all up to date: [$(cat .out.txt)]"

stamp b.depend 500
echo old >c
printf 'a\nb\nc\n' >generate.stamp.list
run plon --check-stamp-list generate.stamp.list
[ "$(head -n 2 .out.txt)" = "Plon does not need to re-run because a is up-to-date.
Plon is re-running because b is out-of-date." ] || fail "b out of date: [$(cat .out.txt)]"
[ "$(cat c)" = old ] || fail "b out of date: the stamp after it was rewritten"

# An empty line is a stamp with an empty name, whose dependency file is ".depend".
printf 'a\n\nc\n' >generate.stamp.list
run plon --check-stamp-list generate.stamp.list
[ "$(sed -n 2p .out.txt)" = "Plon is re-running because  dependency file is missing." ] ||
  fail "empty line: [$(cat .out.txt)]"

# A list nobody may read counts as missing; a directory cannot be read as a list.
printf 'a\n' >generate.stamp.list
chmod 000 generate.stamp.list
chmod 777 .
run as_nobody plon --check-stamp-list \
  generate.stamp.list
[ "$(head -n 1 .out.txt)" = "Plon is re-running because generate.stamp.list is missing." ] ||
  fail "unreadable list: [$(cat .out.txt)]"
mkdir list.dir
run plon --check-stamp-list list.dir
[ "$(head -n 1 .out.txt)" = "Plon is re-running because generate.stamp.list could not be read." ] ||
  fail "directory as list: [$(cat .out.txt)]"
# An unreadable list means "generate again": the run goes on to configure.
grep -qx -- "-- Configuring done" .out.txt || fail "directory as list: did not configure"

finish
