# A build under a time-out (timeout(1), a CI job's limit), which sends SIGTERM to the whole
# process group, each make getting it beside the commands: a writer that ignores SIGTERM, or
# that the shell make ran has left behind, never writes once the makes have deleted its file;
# nothing of the build runs on after timeout returns, and the next make runs the commands
# again.  Three build trees at once.
. "$TESTS/e2e/makefiles/lib.sh"
for r in 1 2 3; do
  mkdir "build$r"
  (cd "build$r" && plon ../src) >.out.txt 2>.err.txt
  status=$?
  ok "configure $r"
done

round()
{
  local dir=$1
  (cd "$dir" && PL_TEST_MARK=$case_mark timeout 1 make --no-print-directory >/dev/null 2>&1)
  echo "$?" >"$dir.status"
}
for r in 1 2 3; do
  round "build$r" &
done
wait
left=$(marked_survivors)
[ -z "$left" ] || fail "processes of the stopped builds live on: $left"
# The writers would have finished by now.
sleep 3
for r in 1 2 3; do
  [ "$(cat "build$r.status")" = 124 ] || fail "round $r: timeout gave $(cat "build$r.status")"
  for f in ignoring.txt left.txt; do
    [ -e "build$r/$f" ] && fail "round $r: $f written after the stop [$(content "build$r/$f")]"
  done
  (cd "build$r" && make --no-print-directory) >.out.txt 2>.err.txt
  status=$?
  ok "round $r: next make"
  grep -q "Generating ignoring.txt" .out.txt && grep -q "Generating left.txt" .out.txt ||
    fail "round $r: the next make does not run the commands [$(content .out.txt)]"
  for f in ignoring.txt left.txt; do
    [ "$(cat "build$r/$f")" = "half
full" ] || fail "round $r: $f after the next make [$(content "build$r/$f")]"
  done
done
finish
