# A make stopped by SIGTERM to its own process, as a tool's stop button or time-out sends it,
# while a command writes its output or a launcher writes the program before it links: make
# passes the signal down to the step, each make on the way deletes the file it was making, and
# the stopped make returns only when nothing it started still runs.  The next make runs the
# step again and the program runs; a kept output in the source tree stays and its command runs
# again.  A process of the step that outlives the shell make ran it in (a shell's child, a
# subdirectory's command) ends with the step.  SIGTERM to the whole process group ends
# everything as well.
. "$TESTS/e2e/makefiles/lib.sh"
mkfifo src/half.fifo
configure
ok "configure"
mk -j8
ok "first build"

# stopped LABEL WHOM: makes everything at -j8, waits until half.sh waits between the two parts
# of what it writes and sends SIGTERM to make's process (WHOM "process") or to its whole process
# group ("group").  make ends by the signal, and no process it started lives on.
stopped()
{
  local label=$1 whom=$2 pid i left
  rm -f src/half.waited
  : >src/half.waits
  set -m
  (cd build && PL_TEST_MARK=$case_mark exec make -j8 --no-print-directory) >.out.txt 2>.err.txt &
  pid=$!
  set +m
  for ((i = 0; i < 400; i++)); do
    [ -e src/half.waited ] && break
    sleep 0.05
  done
  [ -e src/half.waited ] || fail "$label: the step never started: [$(content .err.txt)]"
  case $whom in
    process) kill -TERM "$pid" ;;
    group) kill -TERM -- "-$pid" ;;
  esac
  wait "$pid"
  status=$?
  rm src/half.waits
  status_is "$label" 143
  left=$(marked_survivors)
  [ -z "$left" ] && return
  fail "$label: processes of the stopped make live on: $left"
  # shellcheck disable=SC2086
  kill -KILL $left 2>/dev/null
}

# Each row: whom the signal goes to, the input touched so that one step runs again, and the
# number of rounds.
rows='
process out.in 20
process p.c 20
process version.in 3
process orphan.in 5
process sub.in 5
group out.in 3
group p.c 3
'
while read -r whom input rounds; do
  for ((round = 1; round <= rounds; round++)); do
    label="SIGTERM to the $whom during the step of $input, round $round"
    touch "src/$input"
    stopped "$label" "$whom"
    case $input in
      out.in) [ ! -e build/out.txt ] || fail "$label: out.txt is left: [$(content build/out.txt)]" ;;
      orphan.in) [ ! -e build/orphan.txt ] || fail "$label: orphan.txt is left" ;;
      sub.in) [ ! -e build/sub/sub.txt ] || fail "$label: sub.txt is left" ;;
      p.c) [ ! -e build/p ] || fail "$label: the half-written program is left" ;;
      version.in)
        is_text src/version.txt "half
" || fail "$label: version.txt holds [$(content src/version.txt)]"
        ;;
    esac
    mk -j8
    ok "$label: next make"
    case $input in
      out.in)
        is_text build/out.txt "half
full
" || fail "$label: next make: out.txt holds [$(content build/out.txt)]"
        ;;
      orphan.in | sub.in)
        out=build/orphan.txt
        [ "$input" = sub.in ] && out=build/sub/sub.txt
        is_text "$out" "half
full
" || fail "$label: next make: $out holds [$(content "$out")]"
        ;;
      p.c) build/p || fail "$label: next make: the program does not run" ;;
      version.in)
        is_text src/version.txt "half
full
" || fail "$label: next make: version.txt holds [$(content src/version.txt)]"
        ;;
    esac
  done
done <<<"$rows"

finish
