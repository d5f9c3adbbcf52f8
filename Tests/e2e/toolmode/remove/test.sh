# remove: files go, missing ones are fine, "-f" forces past files that stay.
. "$TESTS/e2e/toolmode/lib.sh"

: >a
: >b
check "two files" 0 "" "" plon -E remove a b
[ -e a ] || [ -e b ] && fail "files not removed"
check "missing file" 0 "" "" plon -E remove nosuch
check "only -f" 0 "" "" plon -E remove -f
check "backslash -f" 0 "" "" plon -E remove '\-f' nosuch
: >dangling-target
ln -s dangling-target dangling
rm dangling-target
check "dangling link" 0 "" "" plon -E remove dangling
[ -L dangling ] && fail "dangling link not removed"

# A file that nobody may remove (read-only directory).
mkdir ro
: >ro/stuck
: >ro2
chmod 555 ro
chmod 777 .
: >after
chmod 666 after
run as_nobody plon -E remove ro/stuck after
[ "$status" = 1 ] || fail "stuck file: status $status"
[ -s .err.txt ] && fail "stuck file: a message [$(content .err.txt)]"
[ -e after ] || fail "operand after the failing one was touched"
run as_nobody plon -E remove -f ro/stuck after
[ "$status" = 0 ] || fail "forced: status $status"
[ -e after ] && fail "forced: the later file was not removed"
[ -e ro/stuck ] || fail "the stuck file went away"
# "-f" only counts for the operands after it.
: >after
chmod 666 after
run as_nobody plon -E remove ro/stuck -f after
[ "$status" = 1 ] || fail "-f after the stuck file: status $status"
[ -e after ] || fail "-f after the stuck file: later operand touched"
chmod 755 ro

# A directory is not a file: it stays and the status says so.
mkdir dir
check "directory operand" 1 "" "" plon -E remove dir
[ -d dir ] || fail "directory removed"
check_usage "no operands" plon -E remove

finish
