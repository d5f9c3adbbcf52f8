# set and unset: values and lists, removal, PARENT_SCOPE, cache entries (typed entries win
# over the script unless FORCE or INTERNAL), environment variables and the argument errors.
. "$TESTS/e2e/commands/flow-lib.sh"

cat >values.plon <<'EOF'
# show NAME: the variable's value, or that it is undefined.
function(show name)
  if(DEFINED ${name})
    message(STATUS "${name}=[${${name}}]")
  else()
    message(STATUS "${name} undefined")
  endif()
endfunction()
set(X 1)
set(X)
show(X)
set(X 1)
set(X ${UNDEFINED})
show(X)
set(X "")
show(X)
set(X one two "" three)
show(X)
set(X one FORCE)
show(X)
# Five characters are too few for the environment form: a variable of that name is set.
set(ENV{} v)
set(N "ENV{}")
message(STATUS "ENV{}=[${${N}}]")

set(C old CACHE STRING "old doc")
set(C v CACHE STRING "new doc")
show(C)
set(C shadow)
set(C w CACHE STRING "new doc")
show(C)
set(C forced CACHE STRING "forced doc" FORCE)
show(C)
set(C internal CACHE INTERNAL "internal doc")
show(C)
set(S strange CACHE Strange "doc")
show(S)
set(C2 c2 CACHE STRING "doc")
set(C2 variable)
unset(C2)
show(C2)
unset(C2 CACHE)
show(C2)

function(raise)
  set(R raised PARENT_SCOPE)
  set(GONE "" PARENT_SCOPE)
  set(L v CACHE STRING "doc" PARENT_SCOPE)
  show(R)
endfunction()
set(GONE here)
raise()
show(R)
show(GONE)
show(L)
unset(L)
show(L)

set(ENV{PL_SET_TEST} bar)
message(STATUS "env [$ENV{PL_SET_TEST}]")
set(ENV{PL_SET_TEST})
if(DEFINED ENV{PL_SET_TEST})
  message(STATUS "env defined, empty [$ENV{PL_SET_TEST}]")
endif()
unset(ENV{PL_SET_TEST})
if(NOT DEFINED ENV{PL_SET_TEST})
  message(STATUS "env removed")
endif()
set(ENV{PL_SET_TEST} bar extra)
message(STATUS "env [$ENV{PL_SET_TEST}]")
set(ENV{PL_SET_TEST2 no-brace)
message(STATUS "env without closing brace [$ENV{PL_SET_TEST}]")
EOF
check "values" 0 "-- X undefined
-- X undefined
-- X=[]
-- X=[one;two;;three]
-- X=[one;FORCE]
-- ENV{}=[v]
-- C=[old]
-- C=[shadow]
-- C=[forced]
-- C=[internal]
-- S=[strange]
-- C2=[c2]
-- C2 undefined
-- R undefined
-- R=[raised]
-- GONE undefined
-- L=[v;CACHE;STRING;doc]
-- L undefined
-- env [bar]
-- env defined, empty []
-- env removed
-- env [bar]
-- env without closing brace [no-brace]
" "" values.plon


# A variable given with -D and no type: the user's value wins, PATH values become absolute.
cat >cache.plon <<'EOF'
set(X 3 CACHE STRING "doc")
message(STATUS "X=[${X}]")
set(X 4 CACHE STRING "doc" FORCE)
message(STATUS "X=[${X}]")
set(P x CACHE PATH "doc")
message(STATUS "P=[${P}]")
EOF
run plon -DX=7 "-DP=sub;OFF" -P cache.plon
[ "$status" = 0 ] || fail "command-line cache: status $status [$(content .err.txt)]"
is_text .out.txt "-- X=[7]
-- X=[4]
-- P=[$PWD/sub;OFF]
" || fail "command-line cache: [$(content .out.txt)]"

printf 'set(X v PARENT_SCOPE)\nmessage(STATUS after)\n' >top.plon
check_err "PARENT_SCOPE at the top" 0 "-- after
" 'Cannot set "X": current scope has no parent.' top.plon

# bad_call LABEL MESSAGE CALL: the call must fail with MESSAGE.
bad_call()
{
  printf '%s\nmessage(STATUS after)\n' "$3" >bad.plon
  check_err "$1" 1 "" "$2" bad.plon
}
bad_call "set without arguments" 'set called with incorrect number of arguments' 'set()'
bad_call "CACHE without type" 'set given invalid arguments for CACHE mode.' 'set(X a CACHE STRING)'
bad_call "CACHE alone" 'set given invalid arguments for CACHE mode.' 'set(X CACHE)'
bad_call "FORCE without CACHE" 'set given invalid arguments for CACHE mode.' 'set(X one two three FORCE)'
bad_call "unset without arguments" 'unset called with incorrect number of arguments' 'unset()'
bad_call "unset with three" 'unset called with incorrect number of arguments' 'unset(X Y Z)'
bad_call "unset lower-case cache" 'unset called with an invalid second argument' 'unset(X cache)'

finish
