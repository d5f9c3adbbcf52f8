# A SIGTERM to a row of commands waits for the clean-up a trap of its command starts on the
# signal, also when the trap's shell forks it and ends at once (between two readings of the
# process table); what the clean-up still runs at the 5 s bound is killed, and nothing of it
# writes later.  Rounds run at once, each in a directory of its own, a few at a time.
. "$TESTS/e2e/toolmode/lib.sh"

# round DIR CLEANUP: runs the row in DIR with a trap that starts CLEANUP in the background and
# exits; once the command waits, stops the row by SIGTERM.  Writes to DIR/result the row's
# status, how long the stop took (ms), the clean-up files there when the row ended, the
# processes of the round that still ran then, and when the stop was sent (s).
round()
{
  local dir=$1 pid start status took i
  # The round's processes carry a mark of their own.
  case_mark=$PWD/$dir
  mkdir -p "$dir"
  cat >"$dir/clean.sh" <<SCRIPT
trap 'sh -c "$2" & exit 0' TERM
: >waiting
while :; do sleep 0.1; done
SCRIPT
  (cd "$dir" && PL_TEST_MARK=$case_mark exec plon -E plon_echo_color --exec-in=. sh clean.sh ";" \
    echo after >out.txt 2>err.txt) &
  pid=$!
  for ((i = 0; i < 400; i++)); do
    [ -e "$dir/waiting" ] && break
    sleep 0.05
  done
  start=$(date +%s%N)
  kill -TERM "$pid"
  wait "$pid"
  status=$?
  took=$((($(date +%s%N) - start) / 1000000))
  echo "$status $took $(cd "$dir" && echo *.txt | tr " " ,) $(marked_processes | wc -l) $((start / 1000000000))" \
    >"$dir/result"
}

# result LABEL DIR MIN MAX FILES: the round in DIR ended by the signal within MIN..MAX ms, with
# FILES (the clean-up's file and the row's output) there and nothing of it running; it ran no
# command after its first.
result()
{
  local status took files left
  read -r status took files left _ <"$2/result"
  [ "$status" = 143 ] || fail "$1: status $status, wanted 143"
  [ "$took" -ge "$3" ] && [ "$took" -le "$4" ] || fail "$1: the stop took $took ms, wanted $3..$4"
  [ "$files" = "$5" ] || fail "$1: files [$files] when the row ended, wanted [$5]"
  [ "$left" = 0 ] || fail "$1: $left processes ran on when the row ended"
  is_text "$2/out.txt" "" || fail "$1: stdout [$(content "$2/out.txt")]"
}

# A clean-up that outlives the bound, killed at it; its rounds run beside the others.
late=()
for r in 1 2; do
  round "late$r" 'sleep 8; echo late >late.txt' &
  late+=($!)
done
# One that ends 2 s after the signal, within the bound: waited for.  20 rounds, 5 at a time.
for batch in 0 5 10 15; do
  clean=()
  for r in 1 2 3 4 5; do
    round "clean$((batch + r))" 'sleep 2; echo cleaned >cleaned.txt' &
    clean+=($!)
  done
  wait "${clean[@]}"
done
wait "${late[@]}"

for r in $(seq 1 20); do
  result "clean-up of 2 s, round $r" "clean$r" 1900 4500 cleaned.txt,err.txt,out.txt
done
# The killed clean-up would have written its file 8 s after the stop.
for r in 1 2; do
  read -r _ _ _ _ stopped <"late$r/result"
  while [ "$(date +%s)" -le $((stopped + 9)) ]; do
    sleep 0.2
  done
  result "clean-up past the bound, round $r" "late$r" 4900 7500 err.txt,out.txt
  [ -e "late$r/late.txt" ] && fail "clean-up past the bound, round $r: it wrote late.txt"
done
finish
