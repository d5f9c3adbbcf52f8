# A copy stopped while it writes (SIGTERM or SIGHUP, at moments spread around the write)
# leaves the destination as it was or whole, and nothing beside it.
. "$TESTS/e2e/lib.sh"

head -c 150000000 /dev/urandom >big
echo old >dst
old_sum=$(md5sum <dst)
new_sum=$(md5sum <big)
stopped=0
for round in $(seq 1 15); do
  for sig in TERM HUP; do
    rm -f dst && echo old >dst
    plon -E copy big dst &
    pid=$!
    sleep "0.0$(( (round * 7) % 10 ))"
    kill -"$sig" "$pid" 2>/dev/null
    wait "$pid"
    status=$?
    [ "$status" -ne 0 ] && stopped=$((stopped + 1))
    sum=$(md5sum <dst)
    [ "$sum" = "$old_sum" ] || [ "$sum" = "$new_sum" ] ||
      fail "round $round, SIG$sig: dst is cut ($(stat -c %s dst) bytes, status $status)"
    left=$(ls -A | grep -v -x -e big -e dst -e '.out.txt' -e '.err.txt' -e test.sh)
    [ -z "$left" ] && continue
    fail "round $round, SIG$sig (status $status): left [$left]"
    rm -f $left
  done
done
[ "$stopped" -gt 0 ] || fail "no copy was stopped while it ran"
finish
