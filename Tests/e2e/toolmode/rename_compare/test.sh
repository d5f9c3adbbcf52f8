# rename and compare_files.
. "$TESTS/e2e/toolmode/lib.sh"

printf 'a\n' >a.txt
check "rename file" 0 "" "" plon -E rename a.txt b.txt
[ -e a.txt ] && fail "old name still there"
is_text b.txt "a
" || fail "new name lacks the content"

mkdir d1
check "rename directory" 0 "" "" plon -E rename d1 d2
[ -d d2 ] && [ ! -e d1 ] || fail "directory not renamed"

check "rename missing" 1 "" 'Error renaming from "nosuch" to "x": No such file or directory
' plon -E rename nosuch x

printf 'same\n' >s1
printf 'same\n' >s2
printf 'other\n' >o1
: >e1
: >e2
check "equal files" 0 "" "" plon -E compare_files s1 s2
check "empty files" 0 "" "" plon -E compare_files e1 e2
check "different files" 1 "" 'Files "s1" to "o1" are different.
' plon -E compare_files s1 o1
check "missing file" 1 "" 'Files "s1" to "nosuch" are different.
' plon -E compare_files s1 nosuch

finish
