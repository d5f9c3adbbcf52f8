# link.sh DIR CMD...: runs the link CMD; then, when DIR/link-half exists, cuts the file after
# "-o" to half its size and fails, and when DIR/link-slow exists, cuts it likewise, says so in
# DIR/link-slowed and waits to be interrupted.
dir=$1
shift
"$@" || exit
out=
while [ $# -gt 0 ]; do
  [ "$1" = -o ] && out=$2
  shift
done
for how in half slow; do
  [ -f "$dir/link-$how" ] || continue
  truncate -s $(($(wc -c <"$out") / 2)) "$out"
  [ $how = half ] && exit 1
  : >"$dir/link-slowed"
  sleep 20
  exit 1
done
