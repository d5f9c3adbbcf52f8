# Helpers shared by the generator program's cases; each case sources this file and ends with
# "finish".  The modules come from the source tree unless a case says otherwise.
set -u
failures=0
export PLON_ROOT="$TESTS/.."
unset MAKEFLAGS VERBOSE

fail()
{
  printf 'FAIL: %s\n' "$*"
  failures=$((failures + 1))
}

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

# run CMD...: stdout in .out.txt, stderr in .err.txt, exit status in $status.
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

finish()
{
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
  fi
  echo ok
}
