# Helpers of the regeneration-check cases beyond the common ones; each case sources this file
# and ends with "finish".  The bare modules tree is enough for these checks.
. "$TESTS/e2e/lib.sh"
bare_modules
unset PLON_NO_VERBOSE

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
