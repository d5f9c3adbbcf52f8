# Empty elements of a stored list follow policy PLP0007: dropped with a warning while it is
# not set, dropped quietly under OLD, kept under NEW, and a refused read under REQUIRED.
. "$TESTS/e2e/commands/flow-lib.sh"

cat >body.plon <<'EOF2'
set(L "x;;y")
list(LENGTH L n)
message(STATUS "length ${n}")
set(S ";")
list(LENGTH S n)
message(STATUS "separator ${n}")
set(E "")
list(LENGTH E n)
message(STATUS "empty ${n}")
set(R "x;;y")
list(REVERSE R)
message(STATUS "reversed [${R}]")
set(A "x;;y")
list(APPEND A z)
message(STATUS "appended [${A}]")
EOF2

printf 'include(body.plon)\n' >unset.plon
run plon -P unset.plon
[ "$status" = 0 ] || fail "policy not set: status $status"
is_text .out.txt "-- length 2
-- separator 0
-- empty 0
-- reversed [y;x]
-- appended [x;;y;z]
" || fail "policy not set: stdout [$(content .out.txt)]"
# One warning per read that met an empty element: LENGTH twice and REVERSE once.
[ "$(grep -c 'Policy PLP0007 is not set' .err.txt)" = 3 ] ||
  fail "policy not set: warnings [$(content .err.txt)]"
has_text .err.txt 'Plon Warning (dev) at body.plon:2 (list):
  Policy PLP0007 is not set: list command no longer ignores empty elements.
  Run "plon --help-policy PLP0007" for policy details.  Use the plon_policy
  command to set the policy and suppress this warning.  List has value =
  [x;;y].' || fail "policy not set: warning text [$(content .err.txt)]"

printf 'plon_policy(SET PLP0007 OLD)\ninclude(body.plon)\n' >old.plon
check "OLD" 0 "-- length 2
-- separator 0
-- empty 0
-- reversed [y;x]
-- appended [x;;y;z]
" "" old.plon

printf 'plon_policy(SET PLP0007 NEW)\ninclude(body.plon)\n' >new.plon
check "NEW" 0 "-- length 3
-- separator 2
-- empty 0
-- reversed [y;;x]
-- appended [x;;y;z]
" "" new.plon

finish
