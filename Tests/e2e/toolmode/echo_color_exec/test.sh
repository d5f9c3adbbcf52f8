# plon_echo_color --exec-in=DIR: after its message the call becomes the command that follows,
# run in DIR, with that command's status; the message comes first even through a pipe.  Several
# commands separated by ";" words run in a row there, each after the one before succeeded.
. "$TESTS/e2e/toolmode/lib.sh"
mkdir -p sub PlonFiles
top=$PWD

check "runs in the directory" 3 "Building x
$top/sub
" "" plon -E plon_echo_color --switch=OFF --green "Building x" --exec-in=sub sh -c 'pwd; exit 3'
check "arguments as given" 0 "a b|c||" "" plon -E plon_echo_color --exec-in=. printf '%s|' "a b" c ''
check "no command" 0 "text
" "" plon -E plon_echo_color --switch=OFF text --exec-in=sub

check "commands in a row" 0 "Building w
first
last
" "" plon -E plon_echo_color --switch=OFF "Building w" --exec-in=sub echo first \; echo last
check "each in the directory" 5 "$top/sub
$top/sub
" "" plon -E plon_echo_color --exec-in=sub pwd \; sh -c 'pwd; exit 5'
check "a failed command ends the row" 4 "" "" plon -E plon_echo_color --exec-in=sub sh -c 'exit 4' \; \
  echo never
run plon -E plon_echo_color --exec-in=sub ./no-such-tool \; echo never
status_is "a missing program in the row" 127
stdout_is "a missing program in the row" ""

plon -E plon_progress_start PlonFiles 2
check "progress, message, then the command" 0 "[ 50%] Building y
ran
" "" plon -E plon_echo_color --switch=OFF --progress-dir=PlonFiles --progress-num=1 "Building y" \
  --exec-in=sub echo ran
plon -E plon_progress_start PlonFiles 0

# The failures a shell would report, with its statuses.
run plon -E plon_echo_color --switch=OFF "Building z" --exec-in=sub ./no-such-compiler -c z.c
status_is "missing program" 127
stdout_is "missing program" "Building z
"
grep -q 'cannot run ./no-such-compiler' .err.txt || fail "missing program: [$(content .err.txt)]"
printf 'int x;\n' >sub/not-executable
run plon -E plon_echo_color --exec-in=sub ./not-executable
status_is "not executable" 126
run plon -E plon_echo_color --exec-in=no-such-dir true
status_is "missing directory" 2
grep -q 'cannot change to directory no-such-dir' .err.txt || fail "missing dir: [$(content .err.txt)]"

finish
