# "tar c" killed while it writes its archive leaves the suite's own temporary beside it; the next
# "tar c" of the same archive removes it, and it alone, telling "-- Removing leftover: <path>",
# however the archive is named: bare, from ".", by its full path or below a directory.
. "$TESTS/e2e/lib.sh"
. "$TESTS/e2e/install/leftover-lib.sh"
set -m
mkdir sub
printf 'member\n' >f.txt
head -c 1000000 /dev/urandom >big.bin
for dir in . sub; do
  printf 'mine\n' >"$dir/x.tar.tmp.backup"
done

# the archive as named | the directory the removal is told with
while IFS='|' read -r archive told; do
  kill_while_writing x.tar plon -E tar cf "$archive" f.txt big.bin
  run plon -E tar cf "$archive" f.txt
  status_is "$archive" 0
  [ "$(grep -c 'Removing leftover' .out.txt)" = 1 ] ||
    fail "$archive: told [$(grep 'Removing leftover' .out.txt)]"
  out_has "$archive" "-- Removing leftover: $told${leftover##*/}"
  [ ! -e "$leftover" ] || fail "$archive: $leftover stays"
  [ "$(tar tf "$archive")" = f.txt ] || fail "$archive: system tar lists [$(tar tf "$archive")]"
  for dir in . sub; do
    [ "$(content "$dir/x.tar.tmp.backup")" = mine ] || fail "$archive: $dir/x.tar.tmp.backup is gone"
  done
done <<X
x.tar|./
./x.tar|./
$PWD/x.tar|$PWD/
sub/x.tar|sub/
X
left=$(find . -name 'x.tar.tmp.*' ! -name x.tar.tmp.backup)
[ -z "$left" ] || fail "left behind [$left]"
finish
