# plon_policy: VERSION, SET, GET, PUSH and POP, and the errors of each form.
. "$TESTS/e2e/commands/flow-lib.sh"

cat >modes.plon <<'EOF'
plon_policy(VERSION 2.4)
plon_policy(GET PLP0003 v)
message(STATUS "after VERSION 2.4: [${v}]")
plon_policy(SET PLP0003 NEW)
plon_policy(GET PLP0003 v)
message(STATUS "after SET NEW: [${v}]")
plon_policy(PUSH)
plon_policy(SET PLP0003 OLD)
plon_policy(GET PLP0003 v)
message(STATUS "pushed, SET OLD: [${v}]")
plon_policy(POP)
plon_policy(GET PLP0003 v)
message(STATUS "after POP: [${v}]")
plon_policy(VERSION 2.8)
plon_policy(GET PLP0012 v)
message(STATUS "after VERSION 2.8: [${v}]")
EOF
check "modes" 0 "-- after VERSION 2.4: []
-- after SET NEW: [NEW]
-- pushed, SET OLD: [OLD]
-- after POP: [NEW]
-- after VERSION 2.8: [NEW]
" "" modes.plon

# bad_call LABEL MESSAGE CALL: the call must fail with MESSAGE, and nothing after it runs.
bad_call()
{
  printf '%s\nmessage(STATUS after)\n' "$3" >bad.plon
  check_err "$1" 1 "" "$2" bad.plon
}
bad_call "no arguments" 'plon_policy requires at least one argument.' 'plon_policy()'
bad_call "lower-case mode" 'plon_policy given unknown first argument "push"' 'plon_policy(push)'
bad_call "SET too few" 'plon_policy SET must be given exactly 2 additional arguments.' \
  'plon_policy(SET PLP0003)'
bad_call "SET lower-case status" 'plon_policy SET given unrecognized policy status "new"' \
  'plon_policy(SET PLP0003 new)'
bad_call "SET unknown policy" 'Policy "PLP9999" is not known to this version of Plon.' \
  'plon_policy(SET PLP9999 NEW)'
grep -q 'SET failed' .err.txt && fail "SET unknown policy: second message [$(content .err.txt)]"
bad_call "GET too many" 'plon_policy GET must be given exactly 2 additional arguments.' \
  'plon_policy(GET PLP0003 a b)'
bad_call "GET unknown policy" \
  'plon_policy GET given policy "PLP9999" which is not known to this version of Plon.' \
  'plon_policy(GET PLP9999 v)'
bad_call "PUSH with argument" 'plon_policy PUSH may not be given additional arguments.' \
  'plon_policy(PUSH x)'
bad_call "POP with argument" 'plon_policy POP may not be given additional arguments.' \
  'plon_policy(POP x)'
bad_call "POP without PUSH" 'plon_policy POP without matching PUSH' 'plon_policy(POP)'
bad_call "VERSION alone" 'plon_policy VERSION not given an argument' 'plon_policy(VERSION)'
bad_call "VERSION too many" 'plon_policy VERSION given too many arguments' \
  'plon_policy(VERSION 2.4 2.6)'
bad_call "VERSION too old" \
  'An attempt was made to set the policy version of Plon to something earlier than' \
  'plon_policy(VERSION 2.2)'
bad_call "VERSION too new" \
  'An attempt was made to set the policy version of Plon to "2.9" which is greater than this version of Plon.' \
  'plon_policy(VERSION 2.9)'

printf 'plon_policy(PUSH)\nmessage(STATUS end)\n' >push.plon
check_err "PUSH without POP" 1 "-- end
" 'plon_policy PUSH without matching POP' push.plon

finish
