# copy_if_different: equal files keep their time stamp, different ones are replaced.
. "$TESTS/e2e/toolmode/lib.sh"

printf 'content\n' >in.txt
check "missing destination" 0 "" "" plon -E copy_if_different in.txt dest.txt
is_text dest.txt "content
" || fail "not copied to a missing destination"

touch -d '2001-02-03 04:05:06' dest.txt
before=$(mtime dest.txt)
check "equal content" 0 "" "" plon -E copy_if_different in.txt dest.txt
[ "$(mtime dest.txt)" = "$before" ] || fail "equal destination was rewritten ($before -> $(mtime dest.txt))"

printf 'changed\n' >in.txt
check "different content" 0 "" "" plon -E copy_if_different in.txt dest.txt
is_text dest.txt "changed
" || fail "different destination not replaced"
[ "$(mtime dest.txt)" = "$before" ] && fail "replaced destination kept the old time"

mkdir dir
check "into a directory" 0 "" "" plon -E copy_if_different in.txt dir
is_text dir/in.txt "changed
" || fail "not copied into the directory"
touch -d '2001-02-03 04:05:06' dir/in.txt
before=$(mtime dir/in.txt)
check "into a directory, equal" 0 "" "" plon -E copy_if_different in.txt dir
[ "$(mtime dir/in.txt)" = "$before" ] || fail "equal file in the directory was rewritten"

check "missing source" 1 "" 'Error copying file (if different) from "nosuch" to "dest.txt": No such file or directory
' plon -E copy_if_different nosuch dest.txt
check_usage "one operand" plon -E copy_if_different in.txt

finish
