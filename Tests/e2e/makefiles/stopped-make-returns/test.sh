# A make stopped while eight steps run at once, each of which takes a moment to clean up, returns
# only once none of them runs: GNU make hands a SIGTERM on to the make it waits for, which, with
# the process group's own, ends that make before its commands have ended.  Every way of stopping
# (SIGTERM to the process group as `timeout` sends it, to make's own process, SIGINT and SIGHUP
# to the group) from the top build directory, a subdirectory and for one target's goal, also in a
# build tree whose path holds a blank and a non-ASCII letter, and one configured by a plon whose
# path holds a blank.  A process an earlier step left
# running in the background is not the stopped steps': make does not wait for it, and it keeps
# running where the stop does not reach it (SIGTERM to make, Ctrl-C).  The next make writes every
# output whole.
. "$TESTS/e2e/makefiles/lib.sh"
configure
ok "configure"
# The odd tree: a '+' in a row's directory stands for a blank.
mkdir -p "build/odd ü"
(cd "build/odd ü" && plon ../../src) >.out.txt 2>.err.txt
status=$?
ok "configure in odd ü"
# The quoted tree: plon under a path make must quote, so that it runs each line in a shell.
mkdir -p "plon bin" build/quoted
cp "$(command -v plon)" "plon bin/plon"
(cd build/quoted && "$top/plon bin/plon" ../../src) >.out.txt 2>.err.txt
status=$?
ok "configure in quoted"
outputs="t1 t2 t3 t4 t5 t6 sub/s1 sub/s2"

# stop LABEL WAY DIR GOAL: starts make -j8 GOAL in build/DIR, waits until the writers of the goal
# have begun and stops it the WAY way.  make returns with the signal's status (or 2, a failure
# of the make it waited for) once the writers' clean-up has ended: each clean-up ran to its end
# (none was ended at the bound that ends what is still left), make took less than that bound,
# and then no process of the steps runs any more; bg.sh's process still runs when the stop
# cannot have reached it.
stop()
{
  local label=$1 way=$2 dir=${3//+/ } goal=$4 pid i names want where stopped bg
  where=${dir#odd ü}
  where=${where#quoted}
  where=${where#/}
  case ${where:-.}/$goal in
    ./all) names=$outputs ;;
    sub/all) names="sub/s1 sub/s2" ;;
    *) names=$goal ;;
  esac
  rm -f src/*.started src/*.cleaned
  touch src/round.in
  # Job control: make in a process group of its own, where SIGINT is not ignored.
  set -m
  (cd "build/$dir" && PL_TEST_MARK=$case_mark exec make -j8 --no-print-directory "$goal") \
    >.stop.txt 2>&1 &
  pid=$!
  set +m
  # shellcheck disable=SC2086
  await_writers "$label" .stop.txt $names
  bg=$(cat "build/${dir%sub}/bg.pid")
  sleep "0.0$((RANDOM % 10))"
  stopped=$(date +%s%N)
  send_stop "$way" "$pid"
  wait "$pid"
  status=$?
  within_bound "$label" make "$stopped"
  none_marked "$label" make
  # shellcheck disable=SC2086
  cleaned_up "$label" .stop.txt $names
  case $way in
    interrupt) want=130 ;;
    hangup) want=129 ;;
    *) want=143 ;;
  esac
  [ "$status" = "$want" ] || [ "$status" = 2 ] || fail "$label: status $status, wanted $want"
  no_survivors "$label"
  # Only a process that still runs is ended: the id of one that the stop ended may be another's
  # by now.
  case $way in
    process | interrupt)
      if kill -0 "$bg" 2>/dev/null; then
        kill "$bg"
      else
        fail "$label: the background process of bg.sh was ended"
      fi
      ;;
  esac
}

# Each row: the way, the directory make runs in, the goal and the number of rounds.
rows='
group . all 30
group sub all 8
group . t3 8
process . all 4
interrupt . all 4
hangup . all 4
process odd+ü all 4
process odd+ü/sub all 4
group odd+ü all 4
process quoted all 4
process quoted/sub all 4
'
while read -r way dir goal rounds; do
  [ -n "$way" ] || continue
  for ((round = 1; round <= rounds; round++)); do
    stop "$way to make $goal in $dir, round $round" "$way" "$dir" "$goal"
  done
done <<<"$rows"

: >src/go
mk -j8
ok "next make"
for name in $outputs; do
  is_text "build/$name.txt" "half
full
" || fail "next make: $name.txt holds [$(content "build/$name.txt")]"
done
kill "$(cat build/bg.pid)"
finish
