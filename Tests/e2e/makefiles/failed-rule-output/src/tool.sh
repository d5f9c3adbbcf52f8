# tool.sh DIR KEY CMD...: runs CMD, which writes the rule's output; then, when the file
# DIR/fail-KEY exists, fails the way it names: an exit status, or "signal" to be killed.
dir=$1 key=$2
shift 2
"$@" || exit
[ -f "$dir/fail-$key" ] || exit 0
how=$(cat "$dir/fail-$key")
[ "$how" = signal ] && kill -KILL $$
exit "$how"
