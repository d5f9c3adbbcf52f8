# plon_minimum_required: the policy version it sets, the stop for a newer requirement and the
# argument errors.
. "$TESTS/e2e/commands/flow-lib.sh"

# required VERSION-ARGS: prints the variable and two policies after the call.
required()
{
  cat >req.plon <<EOF
plon_minimum_required($1)
plon_policy(GET PLP0003 p3)
plon_policy(GET PLP0012 p12)
message(STATUS "[\${PLON_MINIMUM_REQUIRED_VERSION}] PLP0003=[\${p3}] PLP0012=[\${p12}]")
EOF
}
required "VERSION 2.6"
check "2.6" 0 "-- [2.6] PLP0003=[NEW] PLP0012=[]
" "" req.plon
required "VERSION 2.2"
check "2.2 means 2.4" 0 "-- [2.2] PLP0003=[] PLP0012=[]
" "" req.plon
required "VERSION 1.0 FATAL_ERROR"
check "1.0 FATAL_ERROR" 0 "-- [1.0] PLP0003=[] PLP0012=[]
" "" req.plon
required "VERSION 2.8.4"
check "the running version" 0 "-- [2.8.4] PLP0003=[NEW] PLP0012=[NEW]
" "" req.plon
required "VERSION 2.6.x"
check "2.6.x" 0 "-- [2.6.x] PLP0003=[NEW] PLP0012=[]
" "" req.plon
required ""
check "no arguments" 0 "-- [] PLP0003=[] PLP0012=[]
" "" req.plon

for v in 2.8.4.1 2.8.5 3.0; do
  required "VERSION $v"
  check "newer $v" 1 "" "Plon Error at req.plon:1 (plon_minimum_required):
  Plon $v or higher is required.  You are running version 2.8.4


" req.plon
done
required "VERSION 9.0 FOO"
check_err "newer with unknown argument" 1 "" \
  'Plon 9.0 or higher is required.  You are running version 2.8.4' req.plon
grep -q FOO .err.txt && fail "newer with unknown argument: FOO reported [$(content .err.txt)]"

required "VERSION 2"
check_err "one number" 1 "" 'plon_minimum_required could not parse VERSION "2".' req.plon
required "VERSION"
check_err "no value" 1 "" 'plon_minimum_required called with no value for VERSION.' req.plon
required "VERSION FATAL_ERROR"
check_err "FATAL_ERROR as value" 1 "" 'plon_minimum_required called with no value for VERSION.' \
  req.plon
required "VERSION 2.6 FOO BAR"
check_err "unknown arguments" 1 "" 'plon_minimum_required called with unknown argument "FOO".' \
  req.plon
required "FOO"
check_err "unknown argument alone" 1 "" \
  'plon_minimum_required called with unknown argument "FOO".' req.plon

finish
