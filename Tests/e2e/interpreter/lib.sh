# Helpers shared by the interpreter cases: each case sources this file, writes its scripts, runs
# them with "plon -P" and ends with "finish".
set -u
failures=0
export PLON_ROOT="${PLON_ROOT:-$TESTS/..}"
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

# stderr_text: the stderr of the last run into $err, trailing line feeds included.
stderr_text()
{
  err=$(cat .err.txt 2>/dev/null; printf x)
  err=${err%x}
}

# run CMD...: stdout in .out.txt, stderr in .err.txt, exit status in $status.
run()
{
  "$@" >.out.txt 2>.err.txt
  status=$?
}

# check LABEL STATUS STDERR SCRIPT [OPTIONS...]: runs "plon OPTIONS -P SCRIPT" and compares
# the exit status and stderr exactly; stdout must be empty, or $want_out when that is set.
check()
{
  local label=$1 want_status=$2 want_err=$3 script=$4
  shift 4
  run plon "$@" -P "$script"
  [ "$status" = "$want_status" ] || fail "$label: status $status, wanted $want_status"
  printf '%s' "${want_out:-}" >.want.txt
  cmp -s .want.txt .out.txt || fail "$label: stdout [$(content .out.txt)]"
  printf '%s' "$want_err" >.want.txt
  cmp -s .want.txt .err.txt || fail "$label: stderr [$(content .err.txt)], wanted [$want_err]"
}

# has LABEL TEXT: whether the stderr of the last run holds TEXT (which may span lines).
has()
{
  stderr_text
  [[ "$err" == *"$2"* ]] || fail "$1: stderr [$(content .err.txt)] lacks [$2]"
}

# lacks LABEL TEXT: the opposite.
lacks()
{
  stderr_text
  [[ "$err" != *"$2"* ]] || fail "$1: stderr [$(content .err.txt)] has [$2]"
}

# count TEXT: how many lines of the last stderr hold TEXT.
count()
{
  grep -cF -- "$1" .err.txt
}

finish()
{
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
  fi
  echo ok
}
