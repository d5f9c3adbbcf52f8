# Helpers shared by the regeneration-check cases; each case sources this file and ends with
# "finish".  The program finds its modules through PLON_ROOT; a tree with only the marker file
# is enough for these checks.
set -u
failures=0
mkdir -p "$PWD/.root/Modules"
: >"$PWD/.root/Modules/Plon.plon"
export PLON_ROOT=$PWD/.root
unset VERBOSE PLON_NO_VERBOSE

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

# The "Re-run" verdict lines of the last run.
verdict()
{
  grep '^Re-run' .out.txt
}

# stamp FILE SECONDS: sets both times of the file to that many seconds after the epoch.
stamp()
{
  touch -d "@$2" "$1"
}

# The directory's files, without the captured output.
files()
{
  ls -A | grep -v '^\.\(out\|err\)\.txt$'
}

# up_to_date LABEL [CLEAR]: the verbose check in the current directory must end the run at
# once: status 0, no output, nothing written.
up_to_date()
{
  local label=$1 clear=${2:-0} before
  before=$(files)
  run env VERBOSE=1 plon --check-build-system Makefile.plon "$clear"
  [ "$status" = 0 ] || fail "$label: status $status"
  [ -s .out.txt ] && fail "$label: stdout [$(cat .out.txt)]"
  [ -s .err.txt ] && fail "$label: stderr [$(cat .err.txt)]"
  [ "$before" = "$(files)" ] || fail "$label: files changed: [$(files)]"
}

# out_of_date LABEL TEXT [CHECKFILE]: the verbose check must print TEXT as its verdict and go
# on to configure, which writes the cache of this build directory.
out_of_date()
{
  local label=$1 want=$2 checkfile=${3:-Makefile.plon}
  rm -f PlonCache.txt
  run env VERBOSE=1 plon --check-build-system "$checkfile" 0
  [ "$(verdict)" = "$want" ] || fail "$label: verdict [$(verdict)], wanted [$want]"
  [ -f PlonCache.txt ] || fail "$label: did not go on to configure"
}

finish()
{
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
  fi
  echo ok
}
