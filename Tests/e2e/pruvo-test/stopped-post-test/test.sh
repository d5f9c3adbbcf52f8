# A SIGTERM or Ctrl-C that comes once the tests have ended, while the post-test command runs,
# still ends pruvo by that signal when the command has ended: the step's results are whole, and
# nothing after the step runs (the rest of a script).
. "$TESTS/e2e/lib.sh"

# post.sh notes that it runs, then waits (at most 30 s) for the case to let it end.
cat >post.sh <<'X'
: >"$1/post.started"
for i in $(seq 600); do
  [ -e "$1/go" ] && exit 0
  sleep 0.05
done
X
printf 'ADD_TEST(quick /bin/sh -c "exit 0")\n' >PruvoTestfile.plon
printf 'set(PRUVO_CUSTOM_POST_TEST "sh %s/post.sh %s")\n' "$PWD" "$PWD" >PruvoCustom.plon
printf 'Site: s\nBuildName: b\nSourceDirectory: %s\nBuildDirectory: %s\n' "$PWD" "$PWD" \
  >PruvoConfiguration.ini
cat >script.plon <<X
pruvo_start(Experimental "$PWD" "$PWD")
pruvo_read_custom_files("$PWD")
pruvo_test(BUILD "$PWD" RETURN_VALUE r)
file(WRITE "$PWD/after.txt" "ran on")
X

# Each row: label|signal|to (process or group)|status|command.
while IFS='|' read -r label sig to want command; do
  rm -rf post.started go after.txt Testing
  set -m
  # shellcheck disable=SC2086
  PL_TEST_MARK=$case_mark pruvo $command >.out.txt 2>&1 &
  pid=$!
  set +m
  for ((i = 0; i < 600; i++)); do
    [ -e post.started ] && break
    sleep 0.05
  done
  [ -e post.started ] || fail "$label: the post-test command never ran: [$(content .out.txt)]"
  case $to in
    process) kill -"$sig" "$pid" ;;
    group) kill -"$sig" -- "-$pid" ;;
  esac
  sleep 0.2
  : >go
  wait "$pid"
  status=$?
  status_is "$label" "$want"
  case $command in
    -S*) [ ! -e after.txt ] || fail "$label: the script ran on after the stop" ;;
  esac
  grep -q '</Site>' Testing/*/Test.xml 2>/dev/null ||
    fail "$label: no whole Test.xml: [$(content Testing/*/Test.xml)]"
  no_survivors "$label"
done <<X
dashboard test step, SIGTERM|TERM|process|143|-T Start -T Test
dashboard test step, Ctrl-C|INT|group|130|-T Start -T Test
script's pruvo_test, SIGTERM|TERM|process|143|-S script.plon
X
finish
