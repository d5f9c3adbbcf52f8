# How script diagnostics look: heading with the script position, indented and wrapped text,
# call stack, the developer hint, and the suppression of developer warnings.
. "$TESTS/e2e/lib.sh"

cat >inc.plon <<'X'
message(AUTHOR_WARNING "A developer warning whose text is long enough to be wrapped at the seventy-seventh column. It has a second sentence.\n  preformatted   line kept as is")
X
cat >main.plon <<'X'
include(inc.plon)
message(WARNING "plain warning")
X
check "warnings" 0 "" "Plon Warning (dev) at inc.plon:1 (message):
  A developer warning whose text is long enough to be wrapped at the
  seventy-seventh column.  It has a second sentence.

    preformatted   line kept as is
Call Stack (most recent call first):
  main.plon:1 (include)
This warning is for project developers.  Use -Wno-dev to suppress it.

Plon Warning at main.plon:2 (message):
  plain warning


" plon -P main.plon

check "developer warnings suppressed" 0 "" "Plon Warning at main.plon:2 (message):
  plain warning


" plon -DPLON_SUPPRESS_DEVELOPER_WARNINGS:BOOL=TRUE -P main.plon

plon -P main.plon 2>.plain.txt
run plon -DPLON_SUPPRESS_DEVELOPER_WARNINGS:BOOL=FALSE -P main.plon
[ "$status" = 0 ] && cmp -s .plain.txt .err.txt || fail "suppression off [$(content .err.txt)]"

printf 'message(SEND_ERROR "an error")\n' >err.plon
check "error" 1 "" "Plon Error at err.plon:1 (message):
  an error


" plon -P err.plon

finish
