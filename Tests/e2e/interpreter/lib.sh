# Helpers of the interpreter cases beyond the common ones: each case sources this file, writes
# its scripts, runs them with "plon -P" and ends with "finish".
. "$TESTS/e2e/lib.sh"

# stderr_text: the stderr of the last run into $err, trailing line feeds included.
stderr_text()
{
  err=$(cat .err.txt 2>/dev/null; printf x)
  err=${err%x}
}

# check LABEL STATUS STDERR SCRIPT [OPTIONS...]: runs "plon OPTIONS -P SCRIPT" and compares
# the exit status and stderr exactly; stdout must be empty, or $want_out when that is set.
check()
{
  local label=$1 want_status=$2 want_err=$3 script=$4
  shift 4
  run plon "$@" -P "$script"
  status_is "$label" "$want_status"
  stdout_is "$label" "${want_out:-}"
  stderr_is "$label" "$want_err"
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
