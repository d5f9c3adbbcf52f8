# Policy scopes: an included script that sets a policy draws the PLP0011 warning and its
# setting reaches the includer; PUSH and POP must pair within one script; unknown ids are
# refused.
. "$TESTS/e2e/interpreter/lib.sh"

printf 'plon_policy(SET PLP0003 NEW)\n' >sets.plon
printf 'message("sets nothing")\n' >quiet.plon
cat >includer.plon <<'P'
include(quiet.plon)
include(sets.plon)
plon_policy(GET PLP0003 status)
message("PLP0003 is ${status}")
P
run plon -P includer.plon
[ "$status" = 0 ] || fail "PLP0011: status $status"
[ "$(count 'The included script')" = 1 ] || fail "PLP0011: [$(content .err.txt)]"
has "PLP0011" "Plon Warning (dev) at includer.plon:2 (include):"
has "PLP0011" "The included script

    $PWD/sets.plon

  affects policy settings."
has "PLP0011" "PLP0003 is NEW"

# With PLP0011 NEW the included script's settings stay inside it.
cat >scoped.plon <<'P'
plon_policy(SET PLP0011 NEW)
include(sets.plon)
plon_policy(GET PLP0003 status)
message("PLP0003 is [${status}]")
include(sets.plon NO_POLICY_SCOPE)
plon_policy(GET PLP0003 status)
message("PLP0003 is [${status}]")
P
check "PLP0011 NEW" 0 'PLP0003 is []
PLP0003 is [NEW]
' scoped.plon

printf 'plon_policy(PUSH)\nplon_policy(PUSH)\n' >push.plon
printf 'include(push.plon)\nmessage("never")\n' >pushes.plon
check "push without pop" 1 'Plon Error at pushes.plon:1 (include):
  plon_policy PUSH without matching POP


' pushes.plon

printf 'plon_policy(POP)\n' >pop.plon
printf 'plon_policy(PUSH)\ninclude(pop.plon)\n' >pops.plon
run plon -P pops.plon
[ "$status" = 1 ] || fail "pop without push: status $status"
has "pop without push" "plon_policy POP without matching PUSH"
has "pop without push" "Plon Error at pop.plon:1 (plon_policy):"

printf 'plon_policy(SET PLP9999 NEW)\n' >unknown.plon
run plon -P unknown.plon
[ "$status" = 1 ] || fail "unknown id: status $status"
has "unknown id" 'Policy "PLP9999" is not known to this version of Plon.'

finish
