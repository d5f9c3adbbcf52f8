# plon_link_script runs the lines of a link script in order, without a shell, and stops at the
# first line that does not succeed.
. "$TESTS/e2e/toolmode/lib.sh"

: >empty.txt
check "empty script" 0 "" "" plon -E plon_link_script empty.txt --verbose=1

cat >link.txt <<'LINES'
sh -c "echo first"
sh -c "echo 'second line' >made.txt"
printf "%s|" "a b" $HOME 'c'
LINES
check "three lines" 0 'first
a b|$HOME|c|' "" plon -E plon_link_script link.txt
is_text made.txt "second line
" || fail "second line did not run"
check "verbose" 0 'sh -c "echo first"
first
sh -c "echo '"'"'second line'"'"' >made.txt"
printf "%s|" "a b" $HOME '"'"'c'"'"'
a b|$HOME|c|' "" plon -E plon_link_script link.txt --verbose=1
for quiet in --verbose= --verbose=0 --verbose=OFF --verbose=NO --other=1; do
  check "not verbose with $quiet" 0 'first
a b|$HOME|c|' "" plon -E plon_link_script link.txt "$quiet"
done

cat >fails.txt <<'LINES'
sh -c "echo one"
sh -c "exit 3"
sh -c "echo three >three.txt"
LINES
check "failing line stops" 3 "one
" "" plon -E plon_link_script fails.txt
[ -e three.txt ] && fail "the line after the failure ran"

printf 'sh -c "kill -9 $$"\nsh -c "echo after >after.txt"\n' >killed.txt
run plon -E plon_link_script killed.txt
[ "$status" = 1 ] || fail "killed: status $status"
grep -q '^Error running link command: ' .err.txt || fail "killed: stderr [$(content .err.txt)]"
[ -e after.txt ] && fail "killed: the next line ran"

printf './no-such-linker -o x\nsh -c "echo after >after.txt"\n' >nostart.txt
run plon -E plon_link_script nostart.txt
[ "$status" = 2 ] || fail "cannot start: status $status"
grep -q '^Error running link command: ' .err.txt || fail "cannot start: stderr [$(content .err.txt)]"
[ -e after.txt ] && fail "cannot start: the next line ran"

check "missing script" 1 "" 'Error opening link script "nosuch.txt"
' plon -E plon_link_script nosuch.txt
check_usage "no script" plon -E plon_link_script

finish
