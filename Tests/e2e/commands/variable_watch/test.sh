# variable_watch: the report of each kind of access, a watch command with its five arguments,
# the latest call for a variable winning, and errors.  Watches whose directory is gone (an
# earlier script of the same run) are never called again.
. "$TESTS/e2e/commands/flow-lib.sh"

cat >report.plon <<'X'
variable_watch(X)
set(X 1)
set(Y "${X}")
unset(X)
set(Y "${X}")
X
check "reports" 0 "" "* Variable \"X\" was accessed using MODIFIED_ACCESS in: $PWD/report.plon
  The value of the variable: \"1\"
  The list file stack: $PWD/report.plon
* Variable \"X\" was accessed using READ_ACCESS in: $PWD/report.plon
  The value of the variable: \"1\"
  The list file stack: $PWD/report.plon
* Variable \"X\" was accessed using REMOVED_ACCESS in: $PWD/report.plon
  The value of the variable: \"\"
  The list file stack: $PWD/report.plon
* Variable \"X\" was accessed using UNKNOWN_READ_ACCESS in: $PWD/report.plon
  The value of the variable: \"\"
  The list file stack: $PWD/report.plon
" report.plon

# The command runs in the accessing file's context with (variable, access, value, current
# file, file stack); its own read of the variable is not reported again.  A later watch of the
# same variable replaces the earlier command; a third argument is ignored.
cat >inc.plon <<'X'
set(W "from include")
X
cat >command.plon <<'X'
macro(first var access value file stack)
  message(STATUS "first: [${var}] [${access}] [${value}] [${file}] [${stack}] now [${${var}}]")
endmacro()
macro(second var access value file stack)
  message(STATUS "second: [${var}] [${access}] [${value}]")
endmacro()
variable_watch(W first)
set(W 1)
include(inc.plon)
variable_watch(W second ignored)
set(W 2)
message(STATUS "W=${W}")
X
check "command" 0 "-- first: [W] [MODIFIED_ACCESS] [1] [$PWD/command.plon] [$PWD/command.plon] now [1]
-- first: [W] [MODIFIED_ACCESS] [from include] [$PWD/inc.plon] [$PWD/command.plon;$PWD/inc.plon] now [from include]
-- second: [W] [MODIFIED_ACCESS] [2]
-- second: [W] [READ_ACCESS] [2]
-- W=2
" "" command.plon

printf 'variable_watch()\n' >none.plon
check_err "no argument" 1 "" "Plon Error at none.plon:1 (variable_watch):
  variable_watch must be called with at least one argument." none.plon
printf 'variable_watch(PLON_CURRENT_LIST_FILE)\n' >listfile.plon
check_err "list file" 1 "" "Plon Error at listfile.plon:1 (variable_watch):
  variable_watch cannot be set on the variable: PLON_CURRENT_LIST_FILE" listfile.plon

# A failing watch command is reported with the callback's error; the access itself happens.
cat >fails.plon <<'X'
function(bad)
  math(EXPR v "1 +")
endfunction()
variable_watch(F bad)
set(F 1)
X
run plon -P fails.plon
[ "$status" = 1 ] || fail "failing command: status $status"
has_text .err.txt 'math cannot parse the expression' || fail "failing command: [$(content .err.txt)]"
has_text .err.txt 'Plon Error: Error in plon code at
Unknown:0:
A command failed during the invocation of callback"bad".' ||
  fail "failing command: [$(content .err.txt)]"

# Each -P script has its own directory, destroyed when the script ends; a watch set by the
# first must not reach into it from the second.
printf 'macro(cb)\n  message(STATUS "cb ${ARGV0} ${ARGV1} ${ARGV2}")\nendmacro()\nvariable_watch(G cb)\nvariable_watch(H)\nset(G 1)\n' >first.plon
printf 'set(G 2)\nset(H 3)\nmessage(STATUS "G=${G} H=${H}")\n' >second.plon
run plon -P first.plon -P second.plon
[ "$status" = 0 ] || fail "two scripts: status $status [$(content .err.txt)]"
is_text .out.txt "-- cb G MODIFIED_ACCESS 1
-- G=2 H=3
" || fail "two scripts: [$(content .out.txt)]"
is_text .err.txt "" || fail "two scripts: stderr [$(content .err.txt)]"

# A read of an unset variable is an allowed one while PLON_ALLOW_UNKNOWN_VARIABLE_READ_ACCESS
# holds a true word.
cat >allowed.plon <<'X'
function(show var access)
  message(STATUS "${var} ${access}")
endfunction()
variable_watch(X show)
foreach(allow "" ON no yes)
  set(PLON_ALLOW_UNKNOWN_VARIABLE_READ_ACCESS ${allow})
  set(y "${X}")
endforeach()
X
check "allowed unknown reads" 0 "-- X UNKNOWN_READ_ACCESS
-- X ALLOWED_UNKNOWN_READ_ACCESS
-- X UNKNOWN_READ_ACCESS
-- X ALLOWED_UNKNOWN_READ_ACCESS
" "" allowed.plon

# A watch set in the initial-cache script (-C) is gone when the project's scripts run.
mkdir -p src build
printf 'if(FALSE)\n  project(never)\nendif()\nset(G project)\nmessage(STATUS "G=${G}")\n' >src/PlonLists.txt
(cd build && plon -C ../first.plon ../src) >.out.txt 2>.err.txt
status=$?
[ "$status" = 0 ] || fail "-C: status $status [$(content .err.txt)]"
grep -qx -- '-- G=project' .out.txt || fail "-C: [$(content .out.txt)]"
grep -c '^-- cb' .out.txt | grep -qx 1 || fail "-C: watch called after its script [$(content .out.txt)]"

finish
