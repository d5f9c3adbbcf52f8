# Helpers of the script-language cases; each case sources this file and ends with "finish".
set -u
failures=0
export PLON_ROOT="$TESTS/.."
unset MAKEFLAGS VERBOSE

fail()
{
  printf 'FAIL: %s\n' "$*"
  failures=$((failures + 1))
}

# run CMD...: stdout in .out.txt, stderr in .err.txt, exit status in $status.
run()
{
  "$@" >.out.txt 2>.err.txt
  status=$?
}

# same LABEL FILE TEXT: the file must hold exactly TEXT (trailing line feeds included).
same()
{
  printf '%s' "$3" >.want.txt
  cmp -s .want.txt "$2" || {
    fail "$1"
    diff .want.txt "$2" | sed 's/^/  /'
  }
}

finish()
{
  [ "$failures" = 0 ] && echo ok
  exit "$failures"
}
