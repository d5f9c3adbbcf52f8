# copy: into a file, into a directory, and the failures.
. "$TESTS/e2e/toolmode/lib.sh"

printf 'one\ntwo\n' >src.txt
mkdir dir
check "file to file" 0 "" "" plon -E copy src.txt dst.txt
cmp -s src.txt dst.txt || fail "copy content differs"

printf 'old\n' >dst.txt
check "overwrite" 0 "" "" plon -E copy src.txt dst.txt
cmp -s src.txt dst.txt || fail "existing destination not replaced"

check "file into directory" 0 "" "" plon -E copy src.txt dir
cmp -s src.txt dir/src.txt || fail "copy into directory"

check "missing source" 1 "" 'Error copying file "nosuch.txt" to "x.txt": No such file or directory
' plon -E copy nosuch.txt x.txt
[ -e x.txt ] && fail "missing source created the destination"

check "destination is an unwritable path" 1 "" 'Error copying file "src.txt" to "src.txt/x.txt": Not a directory
' plon -E copy src.txt src.txt/x.txt

# A name with blanks and quotes is one operand all the way through.
printf 'q\n' >'a "b" c.txt'
check "odd names" 0 "" "" plon -E copy 'a "b" c.txt' 'd e.txt'
is_text 'd e.txt' "q
" || fail "odd names"

finish
