# edit.sh FILE: appends a line to FILE, as a tool that rewrites its output does, and fails.
echo edited >>"$1"
exit 1
