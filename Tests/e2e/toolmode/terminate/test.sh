# A SIGTERM to one of the commands that run a child for make (a target's step, a link script,
# a row of a rule's commands) ends every process below the command, leaves first, whatever the
# child made of it (here a child that catches it, says so and exits 0), and then the command
# itself by the signal; nothing after the child runs.  What ignores SIGTERM gets SIGKILL at the
# bound; a daemon a command started earlier stays; a SIGTERM ignored by the command's caller
# stays ignored, and the row runs to its end.
. "$TESTS/e2e/toolmode/lib.sh"
cat >catch.sh <<'SCRIPT'
trap 'echo caught; exit 0' TERM
: >waiting
while :; do sleep 0.1; done
SCRIPT
printf 'sh catch.sh\nsh -c "echo after"\n' >link.txt

# label | the command's arguments after "plon -E"
# waited PID: waits until the child of the command PID has begun (a file "waiting").
waited()
{
  local i
  for ((i = 0; i < 400; i++)); do
    [ -e waiting ] && return
    sleep 0.05
  done
  fail "command $1: the child never started: [$(content .err.txt)]"
}

while IFS='|' read -r label args; do
  [ -n "$label" ] || continue
  eval "set -- $args"
  rm -f waiting
  PL_TEST_MARK=$case_mark plon -E "$@" >.out.txt 2>.err.txt &
  pid=$!
  waited $pid
  kill -TERM "$pid"
  wait "$pid"
  status=$?
  status_is "$label" 143
  stdout_is "$label" "caught
"
  # The shell reports its sleep, which was ended before it, when one ran.
  is_text .err.txt "" || stderr_is "$label" "Terminated
"
  no_survivors "$label"
done <<'CASES'
target step|plon_target_build --make sh catch.sh --built --switch=OFF "Built target t"
link script|plon_link_script link.txt
row of commands|plon_echo_color --exec-in=. sh catch.sh ";" sh -c "echo after"
CASES

# A process below the child that ignores SIGTERM: the command ends by SIGKILL to it at the
# 5 s bound, long before it would end itself, and leaves nothing running.  A daemon started by
# an earlier command (setsid, init's by now) is not the step's: it stays.
cat >ignore.sh <<'SCRIPT'
(trap '' TERM; exec sleep 40) &
: >waiting
sleep 60
SCRIPT
cat >daemon.sh <<'SCRIPT'
setsid sh -c 'echo $$ >daemon.pid; exec sleep 30' </dev/null >/dev/null 2>&1 &
while [ ! -s daemon.pid ]; do sleep 0.05; done
SCRIPT
printf 'sh daemon.sh\nsh ignore.sh\nsh -c "echo after"\n' >ignoring.txt
while IFS='|' read -r label args; do
  [ -n "$label" ] || continue
  eval "set -- $args"
  rm -f waiting daemon.pid
  PL_TEST_MARK=$case_mark plon -E "$@" >.out.txt 2>.err.txt &
  pid=$!
  waited $pid
  start=$(date +%s%N)
  kill -TERM "$pid"
  wait "$pid"
  status=$?
  took=$((($(date +%s%N) - start) / 1000000))
  status_is "$label" 143
  stdout_is "$label" ""
  [ "$took" -lt 20000 ] || fail "$label: took $took ms"
  daemon=$(cat daemon.pid)
  kill -0 "$daemon" 2>/dev/null || fail "$label: the daemon was ended"
  kill -KILL "$daemon" 2>/dev/null
  no_survivors "$label"
done <<'CASES'
target step|plon_target_build --make sh -c "sh daemon.sh && sh ignore.sh" --built --switch=OFF "Built target t"
link script|plon_link_script ignoring.txt
row of commands|plon_echo_color --exec-in=. sh daemon.sh ";" sh ignore.sh ";" sh -c "echo after"
CASES

# A caller that ignores SIGTERM, as `nohup` or a shell's `trap '' TERM` does: the row goes on.
rm -f waiting
sh -c "trap '' TERM; exec plon -E plon_echo_color --exec-in=. sh -c ': >waiting; sleep 1; echo done' ';' echo next" >.out.txt 2>.err.txt &
pid=$!
waited $pid
kill -TERM "$pid"
wait "$pid"
status=$?
status_is "ignored SIGTERM" 0
stdout_is "ignored SIGTERM" "done
next
"
finish
