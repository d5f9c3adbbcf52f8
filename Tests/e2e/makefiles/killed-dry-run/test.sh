# A make that only tells what it would do (-n, --dry-run, -q, --question) after a step was
# killed outright (SIGKILL to make's group) removes nothing: the killed step's cut output and
# its journal stay as they were, and the next real make removes the cut output, saying so, and
# makes it again, whole.
. "$TESTS/e2e/makefiles/lib.sh"
# slow.sh FILE writes "half" to FILE, notes FILE.started beside itself, waits to be stopped, or
# with src/go beside it appends "full".
cp "$TESTS/e2e/makefiles/stopped-make-returns/src/slow.sh" src/
touch src/round.in src/go
configure
ok "configure"
mk
ok "first build"
rm src/go

touch src/round.in
rm src/t1.txt.started
set -m
(cd build && PL_TEST_MARK=$case_mark exec make) >.kill.txt 2>&1 &
pid=$!
set +m
await_writers "kill" .kill.txt t1
kill -KILL -- "-$pid"
wait "$pid" 2>/dev/null
no_survivors "kill"
is_text build/t1.txt "half
" || fail "kill: the killed step did not leave its cut output: [$(content build/t1.txt)]"
before=$(stat -c %.9Y build/t1.txt)

# Each row: the option, and the status make gives with it (-q: a goal is out of date).
rows='-n 0
--dry-run 0
-q 1
--question 1'
while read -r option want; do
  mk "$option"
  status_is "make $option" "$want"
  ! grep -qF "Deleting" .out.txt .err.txt || fail "make $option: deleted: [$(content .err.txt)]"
  [ "$(stat -c %.9Y build/t1.txt 2>&1)" = "$before" ] ||
    fail "make $option: t1.txt is gone or changed: [$(content build/t1.txt)]"
done <<<"$rows"

: >src/go
mk
status_is "next make" 0
stderr_is "next make" "*** Deleting file '$PWD/build/t1.txt', changed by a step that was killed
"
is_text build/t1.txt "half
full
" || fail "next make: t1.txt holds [$(content build/t1.txt)]"
mk
ok "no-op make"
out_lacks "no-op make" "Generating"
finish
