# Helpers shared by the script-command cases; each case sources this file, writes its scripts
# and ends with "finish".
set -u
failures=0
# A build directory's programs find the modules of the source tree.
export PLON_ROOT="${PLON_ROOT:-$TESTS/..}"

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

# run CMD...: the command's stdout in .out.txt, stderr in .err.txt, exit status in $status.
run()
{
  "$@" >.out.txt 2>.err.txt
  status=$?
}

# check LABEL STATUS STDOUT STDERR SCRIPT: runs "plon -P SCRIPT" and compares the
# exit status, stdout and stderr exactly.
check()
{
  local label=$1 want_status=$2 want_out=$3 want_err=$4
  shift 4
  run plon -P "$1"
  [ "$status" = "$want_status" ] || fail "$label: status $status, wanted $want_status"
  is_text .out.txt "$want_out" ||
    fail "$label: stdout [$(content .out.txt)], wanted [$want_out]"
  is_text .err.txt "$want_err" ||
    fail "$label: stderr [$(content .err.txt)], wanted [$want_err]"
}

# has_text FILE TEXT: whether the file contains TEXT, with every run of blanks and line ends
# counting as one blank on both sides (diagnostics are re-wrapped for display).
has_text()
{
  local flat want
  flat=$(tr -s ' \n' '  ' <"$1")
  want=$(printf '%s' "$2" | tr -s ' \n' '  ')
  case "$flat" in
    *"$want"*) return 0 ;;
  esac
  return 1
}

# check_err LABEL STATUS STDOUT TEXT SCRIPT: as check, but stderr need only contain TEXT.
check_err()
{
  local label=$1 want_status=$2 want_out=$3 want_text=$4
  shift 4
  run plon -P "$1"
  [ "$status" = "$want_status" ] || fail "$label: status $status, wanted $want_status"
  is_text .out.txt "$want_out" ||
    fail "$label: stdout [$(content .out.txt)], wanted [$want_out]"
  has_text .err.txt "$want_text" ||
    fail "$label: stderr [$(content .err.txt)] lacks [$want_text]"
}

finish()
{
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
  fi
  echo ok
}
