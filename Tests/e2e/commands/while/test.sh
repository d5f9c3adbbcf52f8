# while loops: the condition is expanded again before every round; break ends the innermost
# loop, also from inside an if block; return ends the loop and the function around it.
. "$TESTS/e2e/commands/flow-lib.sh"

cat >loops.plon <<'EOF'
plon_policy(SET PLP0012 NEW)
set(S "")
while(NOT S STREQUAL "xxx")
  set(S "${S}x")
  message(STATUS "a: ${S}")
endwhile()

while(0)
  message(STATUS "b: never")
endwhile()

set(I 0)
while(I LESS 3)
  math(EXPR I "${I} + 1")
  message(STATUS "b: ${I}")
endwhile()

# Nested loops, each broken from inside an if block.
set(OUTER "")
while(1)
  set(OUTER "${OUTER}o")
  set(INNER "")
  while(1)
    set(INNER "${INNER}i")
    if(INNER STREQUAL "ii")
      break()
    endif()
  endwhile()
  message(STATUS "c: ${OUTER} ${INNER}")
  if(OUTER STREQUAL "ooo")
    break()
  endif()
endwhile()
message(STATUS "c: after the loops")

function(find_first)
  set(W "")
  while(1)
    set(W "${W}w")
    if(W STREQUAL "ww")
      return()
    endif()
    message(STATUS "d: ${W}")
  endwhile()
  message(STATUS "d: never after return")
endfunction()
find_first()

WHILE(0)
ENDWHILE()
set(C 1)
while(C)
  set(C 0)
  message(STATUS "e: same closing arguments")
endwhile(C)
break()
message(STATUS "f: break outside a loop changes nothing")
EOF
check "loops" 0 "-- a: x
-- a: xx
-- a: xxx
-- b: 1
-- b: 2
-- b: 3
-- c: o ii
-- c: oo ii
-- c: ooo ii
-- c: after the loops
-- d: w
-- e: same closing arguments
-- f: break outside a loop changes nothing
" "" loops.plon

printf 'message(STATUS before)\nwhile()\nendwhile()\n' >noargs.plon
check_err "no arguments" 1 "-- before
" 'while called with incorrect number of arguments' noargs.plon

printf 'endwhile()\nmessage(STATUS after)\n' >stray.plon
check_err "misplaced endwhile" 1 "" \
  'endwhile An ENDWHILE command was found outside of a proper WHILE ENDWHILE structure. Or its
  arguments did not match the opening WHILE command.' stray.plon

printf 'set(C 1)\nwhile(C)\nset(C 0)\nendwhile(D)\nmessage(STATUS after)\n' >mismatch.plon
check_err "mis-matching endwhile" 0 "-- after
" 'with mis-matching arguments.' mismatch.plon

# A body call that stops the run ends the loop at once; a broken check would loop for ever.
printf 'while(1)\nmessage(STATUS round)\nmessage(FATAL_ERROR stop)\nendwhile()\nmessage(STATUS after)\n' \
  >fatal.plon
timeout 60 plon -P fatal.plon >.out.txt 2>.err.txt
status=$?
[ "$status" = 1 ] || fail "fatal error in the body: status $status"
is_text .out.txt "-- round
" || fail "fatal error in the body: [$(content .out.txt)]"

# A condition message that is not fatal (PLP0012 unset) comes again at every evaluation, and
# the loop runs on the old reading: OFF names the variable, which is true.
cat >warn.plon <<'EOF2'
set(OFF 1)
set(I 0)
while(OFF AND I LESS 2)
  math(EXPR I "${I} + 1")
  message(STATUS "round ${I}")
endwhile()
EOF2
check_err "condition warning" 0 "-- round 1
-- round 2
" 'had incorrect arguments: OFF AND I LESS 2 (An argument named "OFF" appears in a conditional
  statement.  Policy PLP0012 is not set:' warn.plon
[ "$(grep -c 'had incorrect arguments' .err.txt)" = 3 ] ||
  fail "condition warning: not one per evaluation [$(content .err.txt)]"

finish
