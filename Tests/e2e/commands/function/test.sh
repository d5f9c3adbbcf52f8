# Functions: the argument variables, their own variable scope with PARENT_SCOPE, return,
# redefinition of built-in and user commands, and the errors of definitions and calls.
. "$TESTS/e2e/commands/flow-lib.sh"

cat >calls.plon <<'EOF'
function(show_args a b)
  message(STATUS "a=[${a}] b=[${b}] ARGC=${ARGC} ARGV=[${ARGV}] ARGN=[${ARGN}] ARGV0=[${ARGV0}] ARGV3=[${ARGV3}]")
endfunction()
show_args(1 2 3 4)
show_args(1 2)
function(one p)
  message(STATUS "p=[${p}] ARGC=${ARGC} ARGV=[${ARGV}] ARGV0=[${ARGV0}]")
endfunction()
one("x;y" z)
one(x;y z)
one("" second)
one(first "")

# The body sees the caller's variables; what it sets stays inside unless raised.
set(OUTSIDE visible)
set(ARGC caller-argc)
set(p caller-p)
function(scopes p)
  message(STATUS "inside: OUTSIDE=${OUTSIDE} p=${p}")
  set(OUTSIDE changed)
  set(LOCAL local)
  set(RAISED raised PARENT_SCOPE)
  set(OUTSIDE_VIEW ${OUTSIDE})
  message(STATUS "inside after set: OUTSIDE=${OUTSIDE}")
endfunction()
scopes(param)
message(STATUS "after: OUTSIDE=${OUTSIDE} LOCAL=[${LOCAL}] RAISED=${RAISED} ARGC=${ARGC} p=${p} ARGN=[${ARGN}]")
set(GONE here)
function(remove_parent)
  set(GONE "" PARENT_SCOPE)
endfunction()
remove_parent()
if(DEFINED GONE)
  message(STATUS "GONE still defined")
else()
  message(STATUS "GONE removed")
endif()

# A nested call sees the outer call's parameters, but defines its own ARGN.
function(inner)
  message(STATUS "inner sees ARGN=[${ARGN}] q=[${q}]")
endfunction()
function(outer q)
  inner()
  inner(9)
endfunction()
outer(1 2 3)

function(early)
  message(STATUS "early: before")
  return()
  message(STATUS "early: after")
endfunction()
early()
message(STATUS "caller goes on")

# Names are case-insensitive; a built-in stays reachable with one underscore.
function(Mixed)
  message(STATUS "Mixed called")
endfunction()
mixed()
MIXED()
function(unset)
  message(STATUS "first unset wrapper: ${ARGV}")
endfunction()
unset(X)
function(unset)
  message(STATUS "second unset wrapper: ${ARGV}")
endfunction()
unset(Y)
_unset(Z)
if(NOT COMMAND __unset)
  message(STATUS "the built-in unset is gone")
endif()

# A function defined in a body exists once the outer function has run.
function(definer)
  function(defined_later)
    message(STATUS "defined_later called")
  endfunction()
endfunction()
if(NOT COMMAND defined_later)
  message(STATUS "not defined yet")
endif()
definer()
defined_later()

function(message)
  _message(STATUS "wrapped: ${ARGV}")
endfunction()
message(STATUS hello)
EOF
check "calls" 0 "-- a=[1] b=[2] ARGC=4 ARGV=[1;2;3;4] ARGN=[3;4] ARGV0=[1] ARGV3=[4]
-- a=[1] b=[2] ARGC=2 ARGV=[1;2] ARGN=[] ARGV0=[1] ARGV3=[]
-- p=[x;y] ARGC=2 ARGV=[x;y;z] ARGV0=[x;y]
-- p=[x] ARGC=3 ARGV=[x;y;z] ARGV0=[x]
-- p=[] ARGC=2 ARGV=[second] ARGV0=[]
-- p=[first] ARGC=2 ARGV=[first;] ARGV0=[first]
-- inside: OUTSIDE=visible p=param
-- inside after set: OUTSIDE=changed
-- after: OUTSIDE=visible LOCAL=[] RAISED=raised ARGC=caller-argc p=caller-p ARGN=[]
-- GONE removed
-- inner sees ARGN=[] q=[1]
-- inner sees ARGN=[9] q=[1]
-- early: before
-- caller goes on
-- Mixed called
-- Mixed called
-- first unset wrapper: X
-- second unset wrapper: Y
-- first unset wrapper: Z
-- the built-in unset is gone
-- not defined yet
-- defined_later called
-- wrapped: STATUS;hello
" "" calls.plon

printf 'function(two a b)\nendfunction()\ntwo(1)\nmessage(STATUS after)\n' >few.plon
check_err "too few arguments" 1 "" \
  'two Function invoked with incorrect arguments for function named: two' few.plon

# A failing body call is reported once, with the call stack through the function call.
cat >failing.plon <<'EOF'
function(bad)
  set()
endfunction()
function(calls_bad)
  bad()
endfunction()
calls_bad()
EOF
check_err "failing body" 1 "" 'Plon Error at failing.plon:2 (set):
  set called with incorrect number of arguments
Call Stack (most recent call first):' failing.plon
[ "$(grep -c 'Plon Error' .err.txt)" = 1 ] || fail "failing body: more than one error [$(content .err.txt)]"
for text in 'failing.plon:5 (bad)' 'failing.plon:7 (calls_bad)'; do
  grep -qF "$text" .err.txt || fail "failing body: [$text] missing from [$(content .err.txt)]"
done

printf 'function()\nendfunction()\n' >noargs.plon
check_err "no arguments" 1 "" 'function called with incorrect number of arguments' noargs.plon
printf 'endfunction()\n' >stray.plon
check_err "misplaced endfunction" 1 "" 'endfunction An ENDFUNCTION command was found outside of a
  proper FUNCTION ENDFUNCTION structure. Or its arguments did not match the opening FUNCTION
  command.' stray.plon
printf 'function(fa)\nmessage(STATUS in)\nendfunction(other)\nfa()\n' >mismatch.plon
check_err "mis-matching endfunction" 0 "-- in
" 'with mis-matching arguments.' mismatch.plon
printf 'function(open_if)\nif(1)\nendfunction()\nopen_if()\nmessage(STATUS after)\n' >open.plon
check_err "block left open in a body" 1 "" 'is not closed.' open.plon

finish
