# The test step finds a test's program in the configuration subdirectories of the tree: without
# -C in the fixed order (Release/ before Debug/, Development/ among them), with -C <config>
# only in that configuration's directory beside and in front of the named place; a directory of
# the program's name is passed over, and a program found nowhere is Not Run with every place
# tried shown, each twice.
. "$TESTS/e2e/lib.sh"

# prog PATH: a program that prints the path it was started by.
prog()
{
  mkdir -p "$(dirname "$1")"
  printf '#!/bin/sh\necho "ran $0"\n' >"$1"
  chmod +x "$1"
}
prog Debug/dbgprog_pl
prog Development/devprog_pl
prog Release/relprog_pl
prog Debug/relprog_pl
mkdir dirprog_pl
prog Release/dirprog_pl
prog sub/Debug/subprog_pl
prog sub/Custom/subprog_pl
prog Custom/cprog_pl
prog Custom/sub/frontprog_pl
cat >PruvoTestfile.plon <<'X'
ADD_TEST(dbg dbgprog_pl)
ADD_TEST(dev devprog_pl)
ADD_TEST(rel relprog_pl)
ADD_TEST(dir dirprog_pl)
ADD_TEST(sub sub/subprog_pl)
ADD_TEST(custom cprog_pl)
ADD_TEST(front sub/frontprog_pl)
X

# ran LABEL TEST PATH: the test ran the program at PATH (or did not run when PATH is empty).
ran()
{
  local block
  block=$(awk "/Testing: $2\$/,/time elapsed/" Testing/Temporary/LastTest.log)
  if [ -n "$3" ]; then
    grep -qxF "ran $3" <<<"$block" || fail "$1: $2 did not run $3: [$block]"
  else
    grep -q "^ran " <<<"$block" && fail "$1: $2 ran: [$block]"
  fi
  local verdict='\*\*\*Not Run'
  [ -n "$3" ] && verdict=' +Passed'
  grep -qE "#[0-9]+: $2 \.+$verdict" .out.txt ||
    fail "$1: verdict of $2: [$(grep -E ": $2 " .out.txt)]"
}

run pruvo
status_is "no configuration" 8
ran "no configuration" dbg "$PWD/Debug/dbgprog_pl"
ran "no configuration" dev "$PWD/Development/devprog_pl"
ran "no configuration" rel "$PWD/Release/relprog_pl"
ran "no configuration" dir "$PWD/Release/dirprog_pl"
ran "no configuration" sub "$PWD/sub/Debug/subprog_pl"
ran "no configuration" custom ""
ran "no configuration" front ""

run pruvo -C Custom
status_is "-C Custom" 8
ran "-C Custom" dbg ""
ran "-C Custom" dev ""
ran "-C Custom" rel ""
ran "-C Custom" dir ""
ran "-C Custom" sub "$PWD/sub/Custom/subprog_pl"
ran "-C Custom" custom "$PWD/Custom/cprog_pl"
ran "-C Custom" front "$PWD/Custom/sub/frontprog_pl"
# The places tried for a bare name: the name, then the configuration's directory beside it and
# in front of it (the same path for a bare name), each tried twice; Debug/ is not among them.
grep -A7 -x "Could not find executable dbgprog_pl" .out.txt >places.txt
is_text places.txt "Could not find executable dbgprog_pl
Looked in the following places:
dbgprog_pl
dbgprog_pl
Custom/dbgprog_pl
Custom/dbgprog_pl
Custom/dbgprog_pl
Custom/dbgprog_pl
" || fail "places tried: [$(content places.txt)]"
finish
