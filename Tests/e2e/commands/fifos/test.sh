# Named pipes hang nothing: a copy (tool mode, file(COPY), a directory copy) makes a named pipe
# again, and a command that reads a file's whole text (file(READ), file(STRINGS),
# configure_file, include) refuses it as not a regular file, as it refuses a device without a
# limit (or with a negative one).  Running out of memory in a command is that command's error,
# not an abort.  Every run has a time limit, so that a hang fails instead of blocking.
. "$TESTS/e2e/lib.sh"

mkdir -p tree/sub
mkfifo pipe tree/sub/pipe
echo text >tree/plain

# label | command | the named pipe it must make
while IFS='|' read -r label cmd made; do
  run timeout 20 bash -c "$cmd"
  status_is "$label" 0
  [ -p "$made" ] || fail "$label: $made is no named pipe"
done <<'TABLE'
copy|plon -E copy pipe copied|copied
copy into a directory|mkdir -p into && plon -E copy pipe into|into/pipe
copy_if_different|plon -E copy_if_different pipe differ|differ
copy_directory|plon -E copy_directory tree treecopy|treecopy/sub/pipe
file(COPY) of a directory|printf 'file(COPY tree DESTINATION out)\n' >copy.plon && plon -P copy.plon|out/tree/sub/pipe
TABLE
[ "$(cat treecopy/plain)" = text ] || fail "copy_directory: plain file [$(cat treecopy/plain)]"

# label | script | the file named in the refusal
while IFS='|' read -r label script named; do
  printf '%s\nmessage("after")\n' "$script" >read.plon
  run timeout 20 plon -P read.plon
  status_is "$label" 1
  has_text .err.txt "$named" && has_text .err.txt "not a regular file" ||
    fail "$label: stderr [$(content .err.txt)]"
done <<'TABLE'
file(READ)|file(READ pipe x)|/pipe
file(READ) of a device|file(READ /dev/zero x)|/dev/zero
file(READ) of a device with a negative limit|file(READ /dev/zero x LIMIT -1)|/dev/zero
file(STRINGS)|file(STRINGS pipe x)|/pipe
file(STRINGS) of a device|file(STRINGS /dev/zero x)|/dev/zero
configure_file|configure_file(pipe configured)|/pipe
include|include(pipe)|/pipe
TABLE
[ -e configured ] && fail "configure_file wrote its output"

# A device reads with a limit, and stops there; a plain file reads as before (a negative limit
# is none, one that is no number is 0).
# label | script | the value it reads, "\n" for a line feed
while IFS='|' read -r label script value; do
  printf '%s\nmessage("[${x}]")\n' "$script" >limit.plon
  check "$label" 0 "" "$(printf '[%b]' "$value")
" timeout 20 plon -P limit.plon
done <<'TABLE'
file(READ) of a device with a limit|file(READ /dev/zero x LIMIT 4 HEX)|00000000
file(STRINGS) of a device, 1 byte|file(STRINGS /dev/zero x LIMIT_INPUT 1)|
file(STRINGS) of a device, 100000 bytes|file(STRINGS /dev/zero x LIMIT_INPUT 100000)|
file(READ) of a file with a negative limit|file(READ tree/plain x LIMIT -1)|text\n
file(READ) of a file with a limit that is no number|file(READ tree/plain x LIMIT abc)|
TABLE

# More than the process may have: the command fails, the program reports it and ends cleanly.
printf 'file(READ /dev/zero x LIMIT 2000000000)\nmessage("after")\n' >huge.plon
run timeout 120 bash -c 'ulimit -v 1000000 && exec plon -P huge.plon'
status_is "out of memory" 1
has_text .err.txt "ran out of memory" || fail "out of memory: stderr [$(content .err.txt)]"
grep -q "after" .err.txt && fail "out of memory: the script went on"
finish
