# The temporary of file(DOWNLOAD), beside its target, is the suite's own: a download killed
# while it writes leaves it, and the next download of the same target removes it, and it alone,
# telling "-- Removing leftover: <path>"; a download stopped by SIGTERM removes its own at once.
# Files of the user's named as backups or temporaries of the target stay as they were.
. "$TESTS/e2e/lib.sh"
. "$TESTS/e2e/install/leftover-lib.sh"
set -m
python3 "$TESTS/e2e/commands/file/download/server.py" port.txt &
server=$!
trap 'kill $server 2>/dev/null' EXIT
for _ in $(seq 1 100); do
  [ -s port.txt ] && break
  sleep 0.05
done
URL=http://127.0.0.1:$(cat port.txt)
mkdir out
lookalikes="t.txt.tmp t.txt.tmp.Ab12Cd t.txt.tmp.AAAAAAAAAAAAAAAA t.txt.tmp.backup"
for name in $lookalikes; do
  printf 'mine\n' >"out/$name"
done
printf 'file(DOWNLOAD %s/file %s/out/t.txt STATUS s)\nmessage(STATUS "got [${s}]")\n' "$URL" "$PWD" >get.plon
printf 'file(DOWNLOAD %s/slow %s/out/t.txt TIMEOUT 50)\n' "$URL" "$PWD" >slow.plon

# kept LABEL: every look-alike is there unchanged, and besides them only FILES (t.txt when
# given) lie in out/.
kept()
{
  local name
  for name in $lookalikes; do
    [ "$(content "out/$name")" = mine ] || fail "$1: out/$name was removed or changed"
  done
  [ "$(ls -A out | sort | paste -sd' ')" = "$(printf '%s\n' $lookalikes ${2-} | sort | paste -sd' ')" ] ||
    fail "$1: out holds [$(ls -A out | paste -sd' ')]"
}

run plon -P get.plon
status_is "the first download" 0
out_has "the first download" "-- got [0;\"No error\"]"
! grep -q 'Removing leftover' .out.txt || fail "the first download: told [$(grep 'Removing leftover' .out.txt)]"
is_text out/t.txt "downloaded body
" || fail "the first download: [$(content out/t.txt)]"
kept "the first download" t.txt

kill_while_writing t.txt plon -P get.plon
kept "the killed download" "t.txt ${leftover##*/}"
run plon -P get.plon
status_is "after the kill" 0
[ "$(grep -c 'Removing leftover' .out.txt)" = 1 ] ||
  fail "after the kill: told [$(grep 'Removing leftover' .out.txt)]"
out_has "after the kill" "-- Removing leftover: $PWD/out/${leftover##*/}"
kept "after the kill" t.txt

# Stopped while the body comes: the old file stays and no temporary is left.
plon -P slow.plon >stopped.log 2>&1 &
pid=$!
for _ in $(seq 1 200); do
  ls out | grep -qE '^t\.txt\.tmp\.[A-Za-z0-9]{16}$' && break
  sleep 0.05
done
ls out | grep -qE '^t\.txt\.tmp\.[A-Za-z0-9]{16}$' || fail "stopped: no temporary came: $(ls out)"
kill -TERM "$pid"
wait "$pid"
[ "$?" = $((128 + 15)) ] || fail "stopped: plon did not end by the signal [$(content stopped.log)]"
is_text out/t.txt "downloaded body
" || fail "stopped: the old file changed: [$(content out/t.txt)]"
kept "stopped" t.txt
finish
