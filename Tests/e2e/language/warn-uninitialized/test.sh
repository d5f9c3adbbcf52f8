# --warn-uninitialized reports references to variables never set, at their file and line,
# and the reference still expands to nothing.
. "$TESTS/e2e/language/lib.sh"

cat >w.plon <<'X'
set(SET_ONE 1)
unset(REMOVED)
message("[${NEVER}] [${SET_ONE}] [${REMOVED}]")
X
run plon --warn-uninitialized -P w.plon
[ "$status" = 0 ] || fail "status $status"
same "warning" .err.txt "Plon Warning (dev) at $PWD/w.plon:3:
  uninitialized variable 'NEVER'
This warning is for project developers.  Use -Wno-dev to suppress it.

[] [1] []
"
run plon -P w.plon
same "no option" .err.txt "[] [1] []
"
finish
