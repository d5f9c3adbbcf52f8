# Helpers of the makefile cases: each configures its fixture project src/ in build/ with plon,
# runs make there and checks what a user sees; it ends with "finish".
. "$TESTS/e2e/lib.sh"
top=$PWD
mkdir -p build

# configure ARGS...: runs plon on src/ in build/; its output in .out.txt/.err.txt.
configure()
{
  (cd build && plon "$@" ../src) >.out.txt 2>.err.txt
  status=$?
}

# mk ARGS...: runs make in build/ (or in build/$MKDIR) without directory messages.
mk()
{
  (cd "build/${MKDIR:-}" && make --no-print-directory "$@") >.out.txt 2>.err.txt
  status=$?
}

# out_lacks LABEL PATTERN...: no line of the last stdout holds PATTERN.
out_lacks()
{
  local label=$1 pattern
  shift
  for pattern in "$@"; do
    if grep -qF -- "$pattern" .out.txt; then
      fail "$label: [$pattern] in [$(content .out.txt)]"
    fi
  done
}

# ok LABEL: the last run succeeded and wrote nothing to stderr.
ok()
{
  status_is "$1" 0
  [ ! -s .err.txt ] || fail "$1: stderr [$(content .err.txt)]"
}
