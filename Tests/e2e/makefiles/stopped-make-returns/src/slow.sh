# slow.sh FILE: writes "half" to FILE and says so in FILE.started beside this script; unless
# go lies beside it, waits to be stopped, and a stop takes 0.3 s to clean up, after which it
# notes FILE.cleaned beside this script (which a writer ended before its clean-up has run never
# does); with go it appends "full".
here=$(dirname "$0")
name=$(basename "$1")
trap 'sleep 0.3; : >"$here/$name.cleaned"; exit 1' TERM INT HUP
echo half >"$1"
: >"$here/$name.started"
until [ -e "$here/go" ]; do
  sleep 0.05
done
echo full >>"$1"
