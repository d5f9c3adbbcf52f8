# Helpers of the target rule cases: each configures its fixture project src/ with real
# compilers, builds it with make and checks the programs, the files and what make printed; it
# ends with "finish".
. "$TESTS/e2e/makefiles/lib.sh"

# out_contains LABEL TEXT...: every TEXT is part of some line of the last stdout.
out_contains()
{
  local label=$1 text
  shift
  for text in "$@"; do
    grep -qF -- "$text" .out.txt || fail "$label: no [$text] in [$(content .out.txt)]"
  done
}

# runs LABEL WANT CMD...: the command succeeds and prints exactly WANT.
runs()
{
  local label=$1 want=$2 got
  shift 2
  got=$("$@" 2>&1) || fail "$label: [$*] failed: [$got]"
  [ "$got" = "$want" ] || fail "$label: [$*] printed [$got], wanted [$want]"
}
