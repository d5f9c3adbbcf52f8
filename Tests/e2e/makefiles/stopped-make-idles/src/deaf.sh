# deaf.sh FILE: ignores the signal DEAF_TO names, writes "half" to FILE and says so in
# FILE.started, runs on for 4 s, then appends "full" and says so in FILE.done.
trap '' "$DEAF_TO"
echo half >"$1"
: >"$1.started"
sleep 4
echo full >>"$1"
: >"$1.done"
