# edit.sh FILE: appends a line to FILE, as a tool that rewrites its output does; then, while
# edit.sleeps lies beside this script, says so in edit.slept and waits to be interrupted, and
# while edit.fails lies here, fails.
here=$(dirname "$0")
echo edited >>"$1"
if [ -f "$here/edit.sleeps" ]; then
  : >"$here/edit.slept"
  sleep 20
fi
[ ! -f "$here/edit.fails" ]
