# A make stopped while a command writes its output after make has looked at it: a writer that,
# stopped, writes 1,000 of its 1,000,000 bytes as it ends, and a cp of 40 MB over its older
# copy, stopped at a random moment (make looks while cp may still be truncating the old copy).
# Each way of stopping: SIGINT and SIGHUP to the process group (Ctrl-C, a closed terminal),
# SIGTERM to make's own process (an IDE, a time-out) and to the group (`timeout make`).  The stopped make returns once nothing it
# started runs; the next make builds the output again and it is whole; an output the stopped
# step made and finished well before the stop is kept.
. "$TESTS/e2e/makefiles/lib.sh"
# Job control: each background job in its own process group, and SIGINT not ignored there.
set -m
cp "$TESTS/e2e/makefiles/late-writer.py" src/writer.py
touch src/round.txt
head -c 40000000 /dev/urandom >src/big.src
configure
ok "configure"
mk
ok "first build"

# stop_make N GOAL WAIT: starts make GOAL in the background (its output in .stop.N.txt, a fresh
# file each round), runs WAIT until the moment to stop, and stops it in the N-th way.
stop_make()
{
  local n=$1 goal=$2 wait=$3 pid sig target
  (cd build && PL_TEST_MARK=$case_mark exec make --no-print-directory "$goal") \
    >".stop.$n.txt" 2>&1 &
  pid=$!
  "$wait" "$n" "$pid"
  case $((n % 4)) in
    0) sig=INT target=-$pid way="SIGINT to the group" ;;
    1) sig=HUP target=-$pid way="SIGHUP to the group" ;;
    2) sig=TERM target=$pid way="SIGTERM to make" ;;
    3) sig=TERM target=-$pid way="SIGTERM to the group" ;;
  esac
  kill -"$sig" -- "$target" 2>/dev/null
  wait "$pid"
  # The stopped make returns only once nothing of its steps runs.
  [ -z "$(marked_processes)" ] || fail "goal $goal, $way: processes ran on after make ended"
  no_survivors "goal $goal, $way"
}

# writer_held N PID: until the writer waits for its stop (or make has ended); in the first round
# of each way 1.5 s more, so that early.txt was made well before the stop (by more than the
# margin a stop allows for the signal's delivery).
writer_held()
{
  until [ -e "$top/held" ] || ! kill -0 "$2" 2>/dev/null; do
    sleep 0.01
  done
  if [ "$1" -lt 4 ]; then
    sleep 1.5
  fi
}

# copy_started N PID: until make announces the copy, then up to 40 ms more.
copy_started()
{
  until grep -q 'Generating big.bin' ".stop.$1.txt" || ! kill -0 "$2" 2>/dev/null; do
    sleep 0.002
  done
  sleep "0.0$(printf '%02d' $((RANDOM % 40)))"
}

# The writer, two rounds of each way.
for ((n = 0; n < 8; n++)); do
  rm -f held
  touch src/round.txt
  WRITER_HOLD=$top/held stop_make "$n" writer writer_held
  label="writer, round $n, $way"
  [ -e held ] || fail "$label: the writer never ran: $(content ".stop.$n.txt")"
  if [ "$n" -lt 4 ] && [ ! -e build/early.txt ]; then
    fail "$label: early.txt, made before the stop, was removed: $(content ".stop.$n.txt")"
  fi
  mk writer
  status_is "$label: the next make" 0
  size=$(stat -c %s build/out.bin 2>&1)
  [ "$size" = 1000000 ] ||
    fail "$label: the next make left out.bin of [$size] bytes: $(content ".stop.$n.txt")"
done

# The copy over its older copy, 30 rounds, the ways in turn.
for ((n = 0; n < 30; n++)); do
  touch src/big.src
  stop_make "$n" copy copy_started
  label="copy, round $n, $way"
  mk copy
  status_is "$label: the next make" 0
  cmp -s src/big.src build/big.bin ||
    fail "$label: the next make left big.bin of [$(stat -c %s build/big.bin 2>&1)] bytes: $(content ".stop.$n.txt")"
done
finish
