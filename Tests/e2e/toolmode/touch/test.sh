# touch creates missing files, touch_nocreate does not; both stop at the first failure.
. "$TESTS/e2e/toolmode/lib.sh"

check "touch creates" 0 "" "" plon -E touch new1 new2
[ -f new1 ] && [ ! -s new1 ] && [ -f new2 ] || fail "files not created empty"

printf 'keep\n' >old
touch -d '2001-01-01' old
before=$(mtime old)
check "touch existing" 0 "" "" plon -E touch old
[ "$(mtime old)" = "$before" ] && fail "time not updated"
is_text old "keep
" || fail "content changed"

touch -d '2001-01-01' old
before=$(mtime old)
check "touch_nocreate existing" 0 "" "" plon -E touch_nocreate old
[ "$(mtime old)" = "$before" ] && fail "touch_nocreate did not update the time"

touch -d '2001-01-01' old
before=$(mtime old)
check "touch_nocreate missing" 1 "" "" plon -E touch_nocreate nosuch old
[ -e nosuch ] && fail "touch_nocreate created a file"
[ "$(mtime old)" = "$before" ] || fail "operand after the failure was touched"

check "touch failure" 1 "" "" plon -E touch no/such/dir/f new3
[ -e new3 ] && fail "operand after the failure was created"
check_usage "touch without operands" plon -E touch
check_usage "touch_nocreate without operands" plon -E touch_nocreate

finish
