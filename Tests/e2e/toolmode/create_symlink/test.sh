# create_symlink new -> old: real files stay, links are replaced, the link text is kept as given.
. "$TESTS/e2e/toolmode/lib.sh"

printf 't\n' >target
check "new link" 0 "" "" plon -E create_symlink target link
[ "$(readlink link)" = target ] || fail "link text [$(readlink link)]"
check "link text kept verbatim" 0 "" "" plon -E create_symlink ../x/./y odd
[ "$(readlink odd)" = ../x/./y ] || fail "odd link text [$(readlink odd)]"

printf 'real\n' >real
check "onto a real file" 0 "" "" plon -E create_symlink target real
[ -L real ] && fail "real file replaced by a link"
is_text real "real
" || fail "real file changed"

printf 'o\n' >other
ln -s other relink
check "onto a live link" 0 "" "" plon -E create_symlink target relink
[ "$(readlink relink)" = target ] || fail "live link not replaced: [$(readlink relink)]"

ln -s nowhere dangling
check "onto a dangling link" 1 "" "" plon -E create_symlink target dangling
[ "$(readlink dangling)" = nowhere ] || fail "dangling link changed"

check "in a missing directory" 1 "" "" plon -E create_symlink target no/such/link
check_usage "one operand" plon -E create_symlink target

finish
