# Helpers of the tool-mode cases beyond the common ones; each case sources this file and ends
# with "finish".
. "$TESTS/e2e/lib.sh"

# Modification time in nanoseconds, or "missing".
mtime()
{
  stat -c %.9Y "$1" 2>/dev/null || echo missing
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
