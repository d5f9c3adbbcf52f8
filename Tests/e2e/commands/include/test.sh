# include: module lookup before the plain path, the result variable, OPTIONAL, the argument
# errors, return() in the included file and the policy scope of the file.
. "$TESTS/e2e/commands/flow-lib.sh"

# A modules directory of our own, beside one of the module path.
mkdir -p root/Modules mods/sub sub
cp "$PLON_ROOT/Modules/Plon.plon" root/Modules/
export PLON_ROOT=$PWD/root
echo 'message(STATUS "Foo from the module path")' >mods/Foo.plon
echo 'message(STATUS "Foo from the modules directory")' >root/Modules/Foo.plon
echo 'message(STATUS "Bar from the modules directory")' >root/Modules/Bar.plon
cat >sub/x.plon <<'EOF'
message(STATUS "sub/x.plon: current [${PLON_CURRENT_LIST_FILE}] dir [${PLON_CURRENT_LIST_DIR}]")
set(FROM_X set-in-x)
return()
message(STATUS "never after return")
EOF
cat >plain.plon <<'EOF'
include(Foo)
include(Bar RESULT_VARIABLE r)
message(STATUS "r=${r}")
include(sub/x.plon)
message(STATUS "FROM_X=${FROM_X} current after [${PLON_CURRENT_LIST_FILE}]")
include(${PLON_CURRENT_LIST_DIR}/sub/../sub/./x.plon RESULT_VARIABLE r)
message(STATUS "r=${r}")
include(missing.plon OPTIONAL RESULT_VARIABLE r)
message(STATUS "r=${r}")
include(sub/x.plon ignored-word)
return()
message(STATUS "never after the script's return")
EOF
d=$PWD
check "lookup" 0 "-- Foo from the modules directory
-- Bar from the modules directory
-- r=$d/root/Modules/Bar.plon
-- sub/x.plon: current [$d/sub/x.plon] dir [$d/sub]
-- FROM_X=set-in-x current after [$d/plain.plon]
-- sub/x.plon: current [$d/sub/x.plon] dir [$d/sub]
-- r=$d/sub/x.plon
-- r=NOTFOUND
-- sub/x.plon: current [$d/sub/x.plon] dir [$d/sub]
" "" plain.plon

# With a module path, its modules come first; a name with a slash is a module name too.
echo 'message(STATUS "sub/x.plon.plon from the module path")' >mods/sub/x.plon.plon
sed -i "1i set(PLON_MODULE_PATH $d/mods)" plain.plon
run plon -P plain.plon
[ "$status" = 0 ] || fail "module path: status $status [$(content .err.txt)]"
[ "$(sed -n 1p .out.txt)" = "-- Foo from the module path" ] || fail "module path: [$(content .out.txt)]"
[ "$(sed -n 4p .out.txt)" = "-- sub/x.plon.plon from the module path" ] ||
  fail "module name with a slash: [$(content .out.txt)]"

# bad_call LABEL MESSAGE ARGS: "include(ARGS)" must fail with MESSAGE.
bad_call()
{
  printf 'include(%s)\nmessage(STATUS after)\n' "$3" >bad.plon
  check_err "$1" 1 "" "$2" bad.plon
}
bad_call "no file" 'include called with wrong number of arguments.  Include only takes one file.' ''
bad_call "five arguments" 'include called with wrong number of arguments.  Include only takes one file.' \
  'sub/x.plon OPTIONAL RESULT_VARIABLE r NO_POLICY_SCOPE'
bad_call "OPTIONAL twice" 'include called with invalid arguments: OPTIONAL used twice' \
  'sub/x.plon OPTIONAL OPTIONAL'
bad_call "two result variables" \
  'include called with invalid arguments: only one result variable allowed' \
  'sub/x.plon RESULT_VARIABLE a RESULT_VARIABLE'
bad_call "no result variable" 'include called with no value for RESULT_VARIABLE.' \
  'sub/x.plon RESULT_VARIABLE'
bad_call "unknown word" 'include called with invalid argument: bogus' 'sub/x.plon OPTIONAL bogus'
bad_call "missing file" 'include could not find load file:
  missing.plon' 'missing.plon'

# The included file runs in a lexical scope of its own.
printf 'if(1)\n' >open.plon
printf 'include(open.plon)\nmessage(STATUS after)\n' >bad.plon
check_err "block left open" 1 "" 'is not closed.' bad.plon

# Policy settings of the file: kept with NO_POLICY_SCOPE, undone in a scope of its own.
echo 'plon_policy(SET PLP0012 NEW)' >setpol.plon
cat >policy.plon <<'EOF'
plon_policy(SET PLP0011 NEW)
include(setpol.plon)
plon_policy(GET PLP0012 p)
message(STATUS "scoped: [${p}]")
include(setpol.plon NO_POLICY_SCOPE)
plon_policy(GET PLP0012 p)
message(STATUS "no policy scope: [${p}]")
EOF
check "policy scope" 0 "-- scoped: []
-- no policy scope: [NEW]
" "" policy.plon

finish
