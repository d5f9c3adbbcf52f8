# md5sum prints the digests the system md5sum prints, and counts the failures.
. "$TESTS/e2e/toolmode/lib.sh"

printf 'hello\n' >a.txt
: >empty
head -c 100000 /dev/urandom >big.bin
printf 'x' >'with blank'
run plon -E md5sum a.txt empty big.bin 'with blank'
[ "$status" = 0 ] || fail "status $status"
md5sum a.txt empty big.bin 'with blank' >want.txt
cmp -s want.txt .out.txt || fail "digests differ: $(diff want.txt .out.txt)"

mkdir dir
run plon -E md5sum a.txt dir nosuch
[ "$status" = 2 ] || fail "failures: status $status"
is_text .out.txt "$(md5sum a.txt)
" || fail "failures: stdout [$(content .out.txt)]"
is_text .err.txt 'Error: dir is a directory
nosuch: No such file or directory
' || fail "failures: stderr [$(content .err.txt)]"

# A name ending in a backslash is a file of that name, beside a directory named without it.
mkdir -p src/sub
for name in '\' '.\' '..\' 'sub\'; do
  printf '%s\n' "$name" >"src/$name"
  run plon -E md5sum "src/$name"
  status_is "src/$name" 0
  stdout_is "src/$name" "$(md5sum <"src/$name" | cut -c1-32)  src/$name
"
done

# An unreadable file is a failure too.
printf 'secret\n' >locked
chmod 000 locked
run as_nobody plon -E md5sum locked
[ "$status" = 1 ] || fail "unreadable: status $status"
is_text .err.txt 'locked: No such file or directory
' || fail "unreadable: stderr [$(content .err.txt)]"

check_usage "no files" plon -E md5sum

finish
