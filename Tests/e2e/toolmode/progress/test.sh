# plon_progress_start and plon_progress_report: the count file, mark files and percentages.
. "$TESTS/e2e/toolmode/lib.sh"

mkdir PlonFiles
P=PlonFiles/Progress

check "report without a start" 0 "" "" plon -E plon_progress_report PlonFiles 1 2
[ -e $P ] && fail "report without a count made the progress directory"

printf '4\n' >progress.marks
check "start from marks file" 0 "" "" plon -E plon_progress_start PlonFiles progress.marks
is_text $P/count.txt "4
" || fail "count file [$(content $P/count.txt)]"
check "two marks of four" 0 "[ 50%] " "" plon -E plon_progress_report PlonFiles 1 2
[ "$(content $P/1)" = empty ] || fail "mark file content [$(content $P/1)]"
check "same marks again" 0 "[ 50%] " "" plon -E plon_progress_report PlonFiles 1 2
check "no new mark" 0 "[ 50%] " "" plon -E plon_progress_report PlonFiles
check "all marks" 0 "[100%] " "" plon -E plon_progress_report PlonFiles 3 4

check "start from a number" 0 "" "" plon -E plon_progress_start PlonFiles 2
is_text $P/count.txt "2
" || fail "count from operand [$(content $P/count.txt)]"
[ -e $P/1 ] && fail "start kept old marks"
check "over the count" 0 "[150%] " "" plon -E plon_progress_report PlonFiles a b c

printf '0x10\n' >hex.marks
check "hexadecimal marks file" 0 "" "" plon -E plon_progress_start PlonFiles hex.marks
is_text $P/count.txt "16
" || fail "hex count [$(content $P/count.txt)]"
check "one of sixteen" 0 "[  6%] " "" plon -E plon_progress_report PlonFiles 1

check "stop" 0 "" "" plon -E plon_progress_start PlonFiles 0
[ -e $P ] && fail "count 0 left the progress directory"
check "report after stop" 0 "" "" plon -E plon_progress_report PlonFiles 1

printf 'nothing\n' >bad.marks
check "unreadable marks file" 0 "" "Could not read from count file.
" plon -E plon_progress_start PlonFiles bad.marks
[ -e $P ] && fail "unreadable marks file started counting"

plon -E plon_progress_start PlonFiles 4
printf 'junk\n' >$P/count.txt
check "unreadable count file" 0 "" "Could not read from progress file.
" plon -E plon_progress_report PlonFiles 1
[ -e $P/1 ] || fail "mark not written with an unreadable count"

# Marks name files inside the progress directory only.
plon -E plon_progress_start PlonFiles 4
mkdir -p PlonFiles/elsewhere
run plon -E plon_progress_report PlonFiles ../escaped elsewhere/x .. ok
[ "$status" = 0 ] || fail "bad marks: status $status"
[ -e PlonFiles/escaped ] && fail "a mark escaped the progress directory"
[ -e PlonFiles/elsewhere/x ] && fail "a mark went into another directory"
[ -e $P/ok ] || fail "the good mark after the bad ones is missing"
is_text .out.txt "[ 25%] " || fail "bad marks: stdout [$(content .out.txt)]"
[ "$(grep -c 'progress mark' .err.txt)" = 3 ] || fail "bad marks: stderr [$(content .err.txt)]"

# The colour echo of a rule's message reports the rule's mark first, in the same line.
plon -E plon_progress_start PlonFiles 4
rm -f $P/[0-9]*
while IFS='|' read -r label want args; do
  # shellcheck disable=SC2086
  check "echo: $label" 0 "$want
" "" plon -E plon_echo_color --switch=OFF $args
done <<'CASES'
first mark|[ 25%] Building_a|--progress-dir=PlonFiles --progress-num=1 --green Building_a
empty mark counts nothing|[ 25%] Building_b|--progress-dir=PlonFiles --progress-num= --green Building_b
second mark|[ 50%] Building_c|--progress-dir=PlonFiles --progress-num=2 --green Building_c
no directory, no report|Building_d|--progress-num=3 --green Building_d
CASES
[ -e $P/1 ] && [ -e $P/2 ] || fail "echo: marks not recorded [$(ls $P)]"
[ -e $P/3 ] && fail "echo: a mark without a directory was recorded"
check "echo: unsafe mark" 0 "[ 50%] x
" "Ignoring invalid progress mark \"../x\".
" plon -E plon_echo_color --progress-dir=PlonFiles --progress-num=../x x
[ -e PlonFiles/x ] && fail "echo: a mark escaped the progress directory"
plon -E plon_progress_start PlonFiles 0
check "echo: not counting" 0 "Building e
" "" plon -E plon_echo_color --progress-dir=PlonFiles --progress-num=4 Building\ e

# A target's whole share at its end, in one call with its line (commas part the marks).
mkdir -p T
plon -E plon_progress_start T 2
check "echo: a target's marks at once" 0 "[100%] Built target t
" "" plon -E plon_echo_color --progress-dir=T --progress-num=7,,8 "Built target t"
[ -e T/Progress/7 ] && [ -e T/Progress/8 ] || fail "marks of a list: [$(ls T/Progress)]"

check_usage "start with one operand" plon -E plon_progress_start PlonFiles
check_usage "report without operands" plon -E plon_progress_report

finish
