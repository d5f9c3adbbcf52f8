# time runs its operands as one command (each operand one argument, unchanged) and reports.
. "$TESTS/e2e/toolmode/lib.sh"

time_line='^Elapsed time: [0-9]+ s\. \(time\), [0-9.e-]+ s\. \(clock\)$'

run plon -E time sh -c 'echo ran; exit 3'
[ "$status" = 3 ] || fail "exit value: status $status"
[ "$(head -n 1 .out.txt)" = ran ] || fail "command output missing: [$(content .out.txt)]"
tail -n 1 .out.txt | grep -Eq "$time_line" || fail "time line: [$(content .out.txt)]"
[ "$(wc -l <.out.txt)" = 2 ] || fail "unexpected lines: [$(content .out.txt)]"

# Blanks, quotes and shell characters reach the command untouched.
run plon -E time printf '[%s]' 'a b' '"q"' "it's" '$HOME' ''
[ "$status" = 0 ] || fail "printf: status $status"
grep -qF '[a b]["q"][it'"'"'s][$HOME][]Elapsed time: ' .out.txt ||
  fail "arguments changed on the way: [$(content .out.txt)]"

run plon -E time sleep 1
[ "$status" = 0 ] || fail "sleep: status $status"
grep -Eq '^Elapsed time: [1-9] s\.' .out.txt || fail "sleep: wall time [$(content .out.txt)]"

# A command that cannot start: status 1, the time line still printed.
run plon -E time ./no-such-program
[ "$status" = 1 ] || fail "missing program: status $status"
grep -Eq "$time_line" .out.txt || fail "missing program: no time line"
[ -s .err.txt ] || fail "missing program: no description on stderr"

# A command ended by a signal.
run plon -E time sh -c 'kill -9 $$'
[ "$status" = 1 ] || fail "killed command: status $status"
grep -Eq "$time_line" .out.txt || fail "killed command: no time line"

check_usage "no command" plon -E time

finish
