# A stopped step removes what changed from shortly before the stop on, but never an output it
# left alone: one dated less than a second before the stop yet before the step began (touched
# by the user just before make), and one dated ahead of the clock (copied from a machine whose
# clock runs ahead), are kept.  Each is stopped by SIGTERM to make's process and by SIGINT to
# its group (Ctrl-C); the next make makes the cut output again, whole, and not the kept one.
. "$TESTS/e2e/makefiles/lib.sh"
# slow.sh FILE writes "half" to FILE, notes FILE.started beside itself, waits to be stopped, or
# with src/go beside it appends "full".
cp "$TESTS/e2e/makefiles/stopped-make-returns/src/slow.sh" src/
echo a >src/a.in
touch -d '2 hours ago' src/a.in
touch src/round.in src/go
configure
ok "configure"
mk
ok "first build"
rm src/go
# The step notes its start in its journal (see killed-step), whose time is that start.
journal=build/PlonFiles/t1.dir/rule_outputs.txt.running

# mtime FILE: FILE's time in nanoseconds.
mtime()
{
  stat -c %.9Y "$1" 2>&1 | tr -d .
}

# Each row: the date a.txt gets once the step has begun, and whom the stop goes to.  A recent
# date tells the stop's margin from the step's start only when the stop comes within a second of
# that start (sent within 0.6 s, leaving the rest for the makes that hand it on): on a loaded
# machine a stop may come later, and the round then runs again, five times at most.
rows='recent process
recent interrupt
ahead process
ahead interrupt'
while read -r date whom; do
  label="a.txt dated $date, stop to the $whom"
  for ((try = 1; try <= 5; try++)); do
    touch src/round.in
    rm -f src/t1.txt.started
    set -m
    (cd build && PL_TEST_MARK=$case_mark exec make --no-print-directory) >.stop.txt 2>&1 &
    pid=$!
    set +m
    if ! await_writers "$label" .stop.txt t1; then
      kill -KILL -- "-$pid"
      wait "$pid"
      break
    fi
    begun=$(mtime "$journal")
    case $date in
      recent) at=$((begun - 10000000)) ;;
      ahead) at=$(($(date +%s%N) + 3600000000000)) ;;
    esac
    touch -d "@${at%?????????}.${at: -9}" build/a.txt
    sent=$(date +%s%N)
    send_stop "$whom" "$pid"
    wait "$pid"
    no_survivors "$label"
    [ "$(mtime build/a.txt)" = "$at" ] ||
      fail "$label: a.txt, which the step left alone, is gone or changed: $(content .stop.txt)"
    [ ! -e build/t1.txt ] || fail "$label: the cut t1.txt is left: [$(content build/t1.txt)]"
    if [ "$date" = ahead ] || ((sent - begun < 600000000)); then
      break
    fi
  done
  ((try <= 5)) || echo "note: $label: no stop came within a second of the step's start"
  : >src/go
  mk
  status_is "$label: next make" 0
  is_text build/t1.txt "half
full
" || fail "$label: next make: t1.txt holds [$(content build/t1.txt)]"
  out_lacks "$label: next make" "Generating a.txt"
  is_text build/a.txt "a
" || fail "$label: next make: a.txt holds [$(content build/a.txt)]"
  rm src/go
  touch -d '1 hour ago' build/a.txt
done <<<"$rows"
finish
