# make_directory and remove_directory.
. "$TESTS/e2e/toolmode/lib.sh"

check "make nested" 0 "" "" plon -E make_directory a/b/c
[ -d a/b/c ] || fail "nested directory not made"
check "make existing" 0 "" "" plon -E make_directory a/b
: >file
check "make under a file" 1 "" 'Error making directory "file/sub".
' plon -E make_directory file/sub
check_usage "make with two operands" plon -E make_directory x y

printf 'x\n' >a/b/c/f.txt
check "remove tree" 0 "" "" plon -E remove_directory a
[ -e a ] && fail "tree not removed"
check "remove missing" 0 "" "" plon -E remove_directory nosuch
check "remove a file leaves it" 0 "" "" plon -E remove_directory file
[ -f file ] || fail "plain file removed by remove_directory"

# A link to a directory goes as a link; the target's content stays.
mkdir -p target/sub
: >target/sub/keep
ln -s target link
check "remove link to directory" 0 "" "" plon -E remove_directory link
[ -e link ] && fail "link not removed"
[ -f target/sub/keep ] || fail "content behind the link was removed"

# A tree whose parent nobody may write cannot go.
mkdir -p locked/tree
chmod 755 locked
chmod 555 locked
run as_nobody plon -E remove_directory locked/tree
[ "$status" = 1 ] || fail "locked removal: status $status"
is_text .err.txt 'Error removing directory "locked/tree".
' || fail "locked removal: stderr [$(content .err.txt)]"
chmod 755 locked

finish
