# A SIGTERM to one of the commands that run a child for make (a target's step, a link script,
# a row of a rule's commands) is passed on to the child, and the command ends by the signal
# only once the child has ended, whatever the child made of it: here a child that catches it,
# says so and exits 0.  Nothing after the child runs.
. "$TESTS/e2e/toolmode/lib.sh"
cat >catch.sh <<'SCRIPT'
trap 'echo caught; exit 0' TERM
: >waiting
while :; do sleep 0.1; done
SCRIPT
printf 'sh catch.sh\nsh -c "echo after"\n' >link.txt

# label | the command's arguments after "plon -E"
while IFS='|' read -r label args; do
  [ -n "$label" ] || continue
  eval "set -- $args"
  rm -f waiting
  PL_TEST_MARK=$case_mark plon -E "$@" >.out.txt 2>.err.txt &
  pid=$!
  for ((i = 0; i < 400; i++)); do
    [ -e waiting ] && break
    sleep 0.05
  done
  [ -e waiting ] || fail "$label: the child never started: [$(content .err.txt)]"
  kill -TERM "$pid"
  wait "$pid"
  status=$?
  status_is "$label" 143
  stdout_is "$label" "caught
"
  stderr_is "$label" ""
  left=$(marked_survivors)
  [ -z "$left" ] && continue
  fail "$label: processes live on: $left"
  # shellcheck disable=SC2086
  kill -KILL $left 2>/dev/null
done <<'CASES'
target step|plon_target_build --make sh catch.sh --built --switch=OFF "Built target t"
link script|plon_link_script link.txt
row of commands|plon_echo_color --exec-in=. sh catch.sh ";" sh -c "echo after"
CASES
finish
