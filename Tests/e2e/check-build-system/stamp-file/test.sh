# --check-stamp-file: a stamp is up to date when its ".depend" file is not older than any file
# it lists; an up-to-date stamp is rewritten and ends the run, any other goes on to configure.
. "$TESTS/e2e/check-build-system/lib.sh"
: >PlonLists.txt
stamp_line='# Plon generation timestamp file this directory.'

# first_lines N: the first N lines of the last run's stdout.
first_lines()
{
  head -n "$1" .out.txt
}

run plon --check-stamp-file gen.stamp
[ "$(first_lines 1)" = "Plon is re-running because gen.stamp dependency file is missing." ] ||
  fail "no depend file: [$(cat .out.txt)]"
[ -f PlonCache.txt ] || fail "no depend file: did not go on to configure"

# Comments, empty lines and carriage returns only: up to date.
printf '# inputs\r\n\n#x\n' >gen.stamp.depend
run plon --check-stamp-file gen.stamp
[ "$status" = 0 ] || fail "comments only: status $status"
[ "$(cat .out.txt)" = "Plon does not need to re-run because gen.stamp is up-to-date." ] ||
  fail "comments only: [$(cat .out.txt)]"
[ "$(cat gen.stamp)" = "$stamp_line" ] || fail "comments only: stamp [$(cat gen.stamp)]"

: >input.txt
printf 'input.txt\r\n' >gen.stamp.depend
stamp input.txt 1000
stamp gen.stamp.depend 1000
echo old >gen.stamp
stamp gen.stamp 10
run plon --check-stamp-file gen.stamp
[ "$status" = 0 ] || fail "equal times: status $status"
[ "$(cat gen.stamp)" = "$stamp_line" ] || fail "equal times: stamp not rewritten"
[ "$(stat -c %Y gen.stamp)" != 10 ] || fail "equal times: stamp time not renewed"

stamp gen.stamp.depend 999
echo old >gen.stamp
rm -f PlonCache.txt
run plon --check-stamp-file gen.stamp
want="Plon is re-running because gen.stamp is out-of-date.
  the file 'input.txt'
  is newer than 'gen.stamp.depend'
  result='-1'"
[ "$(first_lines 4)" = "$want" ] || fail "newer input: [$(cat .out.txt)]"
[ "$(cat gen.stamp)" = old ] || fail "newer input: stamp rewritten"
[ -f PlonCache.txt ] || fail "newer input: did not go on to configure"

printf 'input.txt\nmissing.txt\n' >gen.stamp.depend
run plon --check-stamp-file gen.stamp
want="Plon is re-running because gen.stamp is out-of-date.
  the file 'missing.txt'
  is newer than 'gen.stamp.depend'
  result='0'"
[ "$(first_lines 4)" = "$want" ] || fail "missing input: [$(cat .out.txt)]"

# A dependency file that is a directory cannot be read.
mkdir d.stamp.depend
run plon --check-stamp-file d.stamp
[ "$(head -n 1 .out.txt)" = "Plon is re-running because d.stamp dependency file is missing." ] ||
  fail "directory as depend file: [$(cat .out.txt)]"
[ -f d.stamp ] && fail "directory as depend file: stamp written"

# A stamp that cannot be rewritten is reported; the run goes on.
mkdir dir.stamp
: >dir.stamp.depend
run plon --check-stamp-file dir.stamp
grep -q '^Plon Error: Cannot restore timestamp dir.stamp$' .err.txt ||
  fail "unwritable stamp: [$(cat .err.txt)]"
[ "$status" != 0 ] || fail "unwritable stamp: status 0"

finish
