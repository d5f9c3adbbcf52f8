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

# This program's own commands in a row: a script with -P anywhere, a tool command as the last.
# They act, print and end as the separate programs would, in the row's directory.
printf 'x' >sub/one
printf 'y' >sub/two
printf 'file(REMOVE_RECURSE old.a)\nmessage("removed")\n' >sub/clean.plon
printf 'message(FATAL_ERROR "no")\n' >sub/fails.plon
touch sub/old.a
check "own script, then own command" 0 "Linking x
after
" "removed
" plon -E plon_echo_color --switch=OFF "Linking x" --exec-in=sub plon -P clean.plon \; \
  plon -E echo after
[ -e sub/old.a ] && fail "own script: sub/old.a is left"
run plon -E plon_echo_color --exec-in=sub plon -P fails.plon \; echo never
status_is "a failed script ends the row" 1
stdout_is "a failed script ends the row" ""
grep -q '^Plon Error at fails.plon:1 (message):' .err.txt || fail "failed script: [$(content .err.txt)]"
check "own command last, its status" 1 "" 'Files "one" to "two" are different.
' plon -E plon_echo_color --exec-in=sub true \; plon -E compare_files one two
# The same relative path from the row's directory is another program.
ln -s "$(command -v plon)" tool
printf '#!/bin/sh\necho "sub tool $*"\n' >sub/tool
chmod +x sub/tool
check "relative program path" 0 "sub tool -E echo x
" "" ./tool -E plon_echo_color --exec-in=sub ./tool -E echo x
# An own command before others that itself becomes another program still leaves the rest.
check "own command in the middle" 0 "$top/sub
after
" "" plon -E plon_echo_color --exec-in=sub plon -E plon_echo_color --exec-in=. pwd \; echo after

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

# The last command of a row becomes this program: it keeps its process, also before a trailing
# ";".
for tail in '' '\;'; do
  run sh -c 'echo $$; exec plon -E plon_echo_color --exec-in=sub true \; sh -c "echo \$\$" '"$tail"
  [ "$(sed -n 1p .out.txt)" = "$(sed -n 2p .out.txt)" ] || fail "last's process [$tail]: [$(content .out.txt)]"
done

# A command before the last killed by a signal is reported as a shell reports it, with a shell's
# status, and the row stops there; this program ends by its own exit, so that make does not take
# the signal for a crash of its own.  The last one killed is reported by make, which names the
# signal.  (No core file: its note would depend on the machine.)
at_own_level() { sh -c 'ulimit -c 0; exec env -u MAKELEVEL -u MAKEFLAGS -u MFLAGS make'; }
# label | signal | status | the report's line | make's report of the last
while IFS='|' read -r label sig want report made; do
  run sh -c 'ulimit -c 0; exec plon -E plon_echo_color --exec-in=sub sh -c "kill -$1 \$\$" \; echo never' \
    sh "$sig"
  status_is "$label, in a row" "$want"
  stdout_is "$label, in a row" ""
  stderr_is "$label, in a row" "${report:+$report
}"
  printf 'all:\n\t@plon -E plon_echo_color --exec-in=sub sh -c %s\n' "'kill -$sig \$\$\$\$'" >Makefile
  run at_own_level
  status_is "$label, the last under make" 2
  stderr_is "$label, the last under make" "make: *** [Makefile:2: all] $made
"
done <<'TABLE'
segmentation fault|SEGV|139|Segmentation fault|Segmentation fault
termination|TERM|143|Terminated|Terminated
kill|KILL|137|Killed|Killed
interrupt, which a shell does not report|INT|130||Interrupt
broken pipe, which a shell does not report|PIPE|141||Broken pipe
TABLE
# make sees the program's exit for a command before the last, not a signal.
printf 'all:\n\t@plon -E plon_echo_color --exec-in=sub sh -c %s \\; echo never\n' "'kill -SEGV \$\$\$\$'" \
  >Makefile
run at_own_level
status_is "before the last under make" 2
stdout_is "before the last under make" ""
stderr_is "before the last under make" "Segmentation fault
make: *** [Makefile:2: all] Error 139
"

# What a command before the last leaves running when its own shell ends comes to this program,
# which reaps it when it ends, while the command still runs: no ended process stays below.
# below PID: the state and name of each process whose parent is PID.
below()
{
  cat /proc/[0-9]*/stat 2>/dev/null | sed -n "s/^[0-9]* (\(.*\)) \([A-Z]\) $1 .*/\2 \1/p"
}
plon -E plon_echo_color --exec-in=. sh -c '(sleep 0.2 &); sleep 2' ';' echo next >.out.txt 2>.err.txt &
pid=$!
for ((i = 0; i < 400; i++)); do
  [ -n "$(below $pid)" ] && break
  sleep 0.05
done
sleep 1
left=$(below $pid)
case $left in
  Z* | *"
Z"*) fail "what the command left: ended processes below the row: [$left]" ;;
  "") fail "what the command left: the row's command no longer runs" ;;
esac
wait "$pid"
status=$?
status_is "what the command left" 0
stdout_is "what the command left" "next
"

finish
