# A stop that a step ignores (a step that goes on through Ctrl-C) is waited for as long as the
# step runs, and the waiting costs next to no processor time, also on a machine with many
# processes: make returns only once the step has ended.
. "$TESTS/e2e/makefiles/lib.sh"
configure
ok "configure"
tick=$(getconf CLK_TCK)

# Many processes on the machine, as on a busy build server.
crowd=()
for ((i = 0; i < 400; i++)); do
  sleep 120 </dev/null >/dev/null 2>&1 &
  crowd+=($!)
done

# cpu PID: the processor time the process has used so far, in clock ticks.
cpu()
{
  local fields
  read -r -a fields <<<"$(sed 's/.*) //' "/proc/$1/stat")"
  echo $((fields[11] + fields[12]))
}

# Each row: the signal the step ignores, the way make's process group is stopped by it and
# the status make returns with.
rows='
INT 130
QUIT 1
HUP 129
'
while read -r sig want; do
  [ -n "$sig" ] || continue
  label="$sig to make while the step ignores it"
  rm -f build/deaf.txt.started build/deaf.txt.done
  touch src/round.in
  set -m
  (cd build && DEAF_TO=$sig PL_TEST_MARK=$case_mark exec make --no-print-directory) \
    >.stop.txt 2>&1 &
  pid=$!
  set +m
  for ((i = 0; i < 600; i++)); do
    [ -e build/deaf.txt.started ] && break
    sleep 0.02
  done
  [ -e build/deaf.txt.started ] || fail "$label: the step never began: [$(content .stop.txt)]"
  waiter=$(pgrep -P "$pid")
  kill -"$sig" -- "-$pid"
  sleep 0.2
  before=$(cpu "$waiter")
  start=$(date +%s%N)
  sleep 2
  used=$(($(cpu "$waiter") - before))
  took=$((($(date +%s%N) - start) / 1000000))
  # A tenth of the time waited.
  [ $((used * 1000 * 10)) -le $((took * tick)) ] ||
    fail "$label: waiting took $used ticks of $tick a second in $took ms"
  wait "$pid"
  status=$?
  [ "$status" = "$want" ] || [ "$status" = 2 ] ||
    fail "$label: status $status, wanted $want: [$(content .stop.txt)]"
  [ -e build/deaf.txt.done ] || fail "$label: make returned while the step ran"
done <<<"$rows"
kill "${crowd[@]}"
finish
