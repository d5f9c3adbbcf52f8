# md5sum refuses pipes and devices at once, naming them, and still sums the other files.
. "$TESTS/e2e/toolmode/lib.sh"

printf 'hello\n' >a.txt
printf 'bye\n' >b.txt
mkfifo fifo
ln -s fifo fifo-link
ln -s a.txt a-link
mkdir dir

# The time-out turns a wait on the pipe into a wrong status (124).
for c in "fifo:Error: fifo is not a regular file" \
  "fifo-link:Error: fifo-link is not a regular file" \
  "/dev/null:Error: /dev/null is not a regular file"; do
  IFS=: read -r special message <<<"$c"
  run timeout 20 plon -E md5sum a.txt "$special" b.txt
  status_is "$special" 1
  is_text .out.txt "$(md5sum a.txt b.txt)
" || fail "$special: stdout [$(content .out.txt)]"
  stderr_is "$special" "$message
"
done

# Each failure counts, in the order of the operands; a link to a file is summed as the file.
run timeout 20 plon -E md5sum fifo dir a-link nosuch /dev/zero
status_is "all kinds" 4
is_text .out.txt "$(md5sum a-link)
" || fail "all kinds: stdout [$(content .out.txt)]"
stderr_is "all kinds" 'Error: fifo is not a regular file
Error: dir is a directory
nosuch: No such file or directory
Error: /dev/zero is not a regular file
'

finish
