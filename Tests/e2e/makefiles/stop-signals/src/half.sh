# half.sh FILE [CMD...]: writes "half" to FILE; then, while half.waits lies beside this script,
# says so in half.waited and waits without end (in the shell itself, so that no process of it
# outlives the shell); then appends "full", or runs CMD, which writes FILE whole.
here=$(dirname "$0")
echo half >"$1"
if [ -f "$here/half.waits" ]; then
  : >"$here/half.waited"
  read -r _ <"$here/half.fifo"
fi
out=$1
shift
if [ $# -eq 0 ]; then
  echo full >>"$out"
else
  exec "$@"
fi
