# chdir runs a command in a directory; operands reach it as separate, unchanged arguments.
. "$TESTS/e2e/toolmode/lib.sh"

mkdir -p 'sub dir'
check "pwd in the directory" 0 "$PWD/sub dir
" "" plon -E chdir 'sub dir' sh -c 'pwd'
printf 'inner\n' >'sub dir/file'
check "relative file" 0 "inner
" "" plon -E chdir 'sub dir' cat file
check "arguments unchanged" 0 '[a b]["q"][it'"'"'s][$HOME][]' "" \
  plon -E chdir . printf '[%s]' 'a b' '"q"' "it's" '$HOME' ''
check "exit value" 7 "" "" plon -E chdir . sh -c 'exit 7'

check "missing directory" 1 "" 'Plon Error: Directory does not exist for chdir command: nosuch
' plon -E chdir nosuch pwd
: >plain
run plon -E chdir plain pwd
[ "$status" = 1 ] || fail "plain file as directory: status $status"
[ -s .out.txt ] && fail "plain file as directory: command ran [$(content .out.txt)]"
run plon -E chdir . ./no-such-program
[ "$status" = 1 ] || fail "missing program: status $status"
check_usage "no command" plon -E chdir .

finish
