# copy_directory: the source tree's content lands inside the destination.
. "$TESTS/e2e/toolmode/lib.sh"

mkdir -p src/a/b src/empty
printf '1\n' >src/top.txt
printf '2\n' >src/a/mid.txt
printf '3\n' >src/a/b/deep.txt

check "new destination" 0 "" "" plon -E copy_directory src dst/inner
diff -r src dst/inner >diff.txt || fail "copied tree differs: $(cat diff.txt)"
[ -d dst/inner/empty ] || fail "empty directory not copied"

mkdir keep
printf 'mine\n' >keep/own.txt
printf 'old\n' >keep/top.txt
touch -d '2001-01-01' keep/top.txt
check "existing destination" 0 "" "" plon -E copy_directory src keep
is_text keep/own.txt "mine
" || fail "existing file in the destination lost"
is_text keep/top.txt "1
" || fail "existing file not overwritten"
is_text keep/a/b/deep.txt "3
" || fail "deep file missing"

check "missing source" 1 "" 'Error copying directory from "nosuch" to "x".
' plon -E copy_directory nosuch x

finish
