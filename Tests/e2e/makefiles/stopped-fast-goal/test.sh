# A target's goal made in a subdirectory of the build tree, fast (without the targets it waits
# for) or not, and stopped: the next make builds the output again, whole.  Stopped in the four
# ways (SIGINT and SIGHUP to the group, SIGTERM to make and to the group) while a command waits
# to write 1,000 bytes of its 1,000,000 as it ends, after make has looked at the file, the step
# removes what was written after the stop; killed outright (SIGKILL to the group) while a
# command has written half its output, the next make removes that half and says so.
. "$TESTS/e2e/makefiles/lib.sh"
# Job control: each background job in its own process group, and SIGINT not ignored there.
set -m
cp "$TESTS/e2e/makefiles/late-writer.py" src/writer.py
# slow.sh FILE writes "half" to FILE, notes FILE.started beside itself, waits to be stopped, or
# with src/go beside it appends "full".
cp "$TESTS/e2e/makefiles/stopped-make-returns/src/slow.sh" src/
touch src/round.txt src/go
configure
ok "configure"
mk
ok "first build"
rm src/go

# Each row: the goal made in build/sub, and how it is stopped (a way of send_stop, or kill).
rows='writer/fast interrupt
writer/fast hangup
writer/fast process
writer/fast group
writer interrupt
writer hangup
writer process
writer group
slow/fast kill
slow kill'
n=0
while read -r goal way; do
  label="make $goal in sub, stopped by $way"
  rm -f held src/t1.txt.started
  touch src/round.txt
  (cd build/sub && WRITER_HOLD=$top/held PL_TEST_MARK=$case_mark exec make \
    --no-print-directory "$goal") >".stop.$n.txt" 2>&1 &
  pid=$!
  if [ "$way" = kill ]; then
    await_writers "$label" ".stop.$n.txt" t1
    kill -KILL -- "-$pid"
  else
    until [ -e held ] || ! kill -0 "$pid" 2>/dev/null; do
      sleep 0.01
    done
    [ -e held ] || fail "$label: the writer never ran: $(content ".stop.$n.txt")"
    send_stop "$way" "$pid"
  fi
  wait "$pid"
  no_survivors "$label"
  : >src/go
  mk
  status_is "$label: the next make" 0
  case $goal in
    writer*)
      size=$(stat -c %s build/sub/out.bin 2>&1)
      [ "$size" = 1000000 ] ||
        fail "$label: the next make left out.bin of [$size] bytes: $(content ".stop.$n.txt")"
      ;;
    slow*)
      stderr_is "$label: the next make" \
        "*** Deleting file '$PWD/build/sub/t1.txt', changed by a step that was killed
"
      is_text build/sub/t1.txt "half
full
" || fail "$label: the next make left t1.txt as [$(content build/sub/t1.txt)]"
      ;;
  esac
  rm src/go
  n=$((n + 1))
done <<<"$rows"
finish
