# Helpers shared by the tool-mode cases; each case sources this file and ends with "finish".
set -u
failures=0

fail()
{
  printf 'FAIL: %s\n' "$*"
  failures=$((failures + 1))
}

# The file's content for messages (trailing line feeds dropped).
content()
{
  cat "$1" 2>/dev/null
}

# is_text FILE TEXT: whether the file holds exactly TEXT, trailing line feeds included.
is_text()
{
  printf '%s' "$2" >.want.txt
  cmp -s .want.txt "$1"
}

# run CMD...: the command's stdout in .out.txt, stderr in .err.txt, exit status in $status.
run()
{
  "$@" >.out.txt 2>.err.txt
  status=$?
}

# check LABEL STATUS STDOUT STDERR CMD...: runs the command and compares all three exactly.
check()
{
  local label=$1 want_status=$2 want_out=$3 want_err=$4
  shift 4
  run "$@"
  [ "$status" = "$want_status" ] || fail "$label: status $status, wanted $want_status"
  is_text .out.txt "$want_out" || fail "$label: stdout [$(content .out.txt)], wanted [$want_out]"
  is_text .err.txt "$want_err" || fail "$label: stderr [$(content .err.txt)], wanted [$want_err]"
}

# Modification time in nanoseconds, or "missing".
mtime()
{
  stat -c %.9Y "$1" 2>/dev/null || echo missing
}

# Runs a command as nobody (the tests run as root, to whom every permission is granted).
as_nobody()
{
  setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"
}

finish()
{
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
  fi
  echo ok
}

# check_usage LABEL CMD...: the command must end like "plon -E" alone: usage text, status 1.
check_usage()
{
  local label=$1
  shift
  plon -E >/dev/null 2>.usage.txt
  run "$@"
  [ "$status" = 1 ] || fail "$label: status $status, wanted 1"
  [ -s .out.txt ] && fail "$label: stdout [$(content .out.txt)]"
  cmp -s .usage.txt .err.txt || fail "$label: stderr [$(content .err.txt)]"
  grep -q '^Plon Error: plon version ' .usage.txt || fail "$label: no usage text"
}
