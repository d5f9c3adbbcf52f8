# if/elseif/else blocks and while loops run again and again (rounds of a loop, calls of a
# function): the branch each round takes, conditions whose words change from round to round,
# nested blocks, and a loop's condition that stays the same.
. "$TESTS/e2e/commands/flow-lib.sh"

cat >rounds.plon <<'EOF2'
plon_policy(SET PLP0012 NEW)
# The words of the condition change keywords and number from round to round.
set(x ON)
set(w1 "1;AND;0")
set(w2 x)
set(w3 "NOT;0")
set(w4 "(;1;)")
set(w5 "")
set(w6 AND)
foreach(i RANGE 1 6)
  set(w "${w${i}}")
  if(${w})
    message(STATUS "a${i}: if [${w}]")
  elseif("${w}" STREQUAL "")
    message(STATUS "a${i}: elseif")
  elseif(${w} STREQUAL "AND" OR ${w} EQUAL 1)
    message(STATUS "a${i}: second elseif")
  else()
    message(STATUS "a${i}: else")
  endif()
endforeach()

# Nested blocks, each branch taken in some round.
foreach(i RANGE 0 5)
  math(EXPR m "${i} % 3")
  if(m EQUAL 0)
    if(i LESS 3)
      message(STATUS "b${i}: zero, small")
    else()
      message(STATUS "b${i}: zero, large")
    endif()
  elseif(m EQUAL 1 AND NOT i LESS 3)
    message(STATUS "b${i}: one, large")
  else()
    if(i EQUAL 2)
      message(STATUS "b${i}: two")
    elseif(i EQUAL 1)
      message(STATUS "b${i}: one, small")
    endif()
    message(STATUS "b${i}: after the inner block")
  endif()
endforeach()

# A function's block on each call, left early by return().
function(classify v)
  if(v LESS 0)
    set(kind negative PARENT_SCOPE)
    return()
  elseif(v EQUAL 0)
    set(kind zero PARENT_SCOPE)
  else()
    set(kind positive PARENT_SCOPE)
  endif()
endfunction()
foreach(v -2 0 3 -1)
  set(kind unset)
  classify(${v})
  message(STATUS "c${v}: ${kind}")
endforeach()

# A loop whose condition stays as written, with a block inside, left by break().
set(n 0)
set(seen "")
while(n LESS 10)
  math(EXPR n "${n} + 1")
  if(n EQUAL 3)
    list(APPEND seen three)
  elseif(n GREATER 6)
    break()
  else()
    list(APPEND seen ${n})
  endif()
endwhile()
message(STATUS "d: ${seen} stop ${n}")

# A loop condition whose words change: a number, a variable's name, then false.
set(c 1)
set(r 0)
set(t ON)
while(${c})
  math(EXPR r "${r} + 1")
  if(r EQUAL 1)
    set(c t)
  elseif(r EQUAL 2)
    set(c "NOT;t")
  endif()
endwhile()
message(STATUS "e: ${r} rounds")

# Outer loop rounds running a whole inner loop each time.
foreach(j 1 2)
  set(k 0)
  while(k LESS j)
    math(EXPR k "${k} + 1")
    if(k EQUAL j)
      message(STATUS "f${j}: last ${k}")
    endif()
  endwhile()
endforeach()
EOF2
check "blocks run again" 0 "-- a1: else
-- a2: if [x]
-- a3: if [NOT;0]
-- a4: if [(;1;)]
-- a5: elseif
-- a6: second elseif
-- b0: zero, small
-- b1: one, small
-- b1: after the inner block
-- b2: two
-- b2: after the inner block
-- b3: zero, large
-- b4: one, large
-- b5: after the inner block
-- c-2: negative
-- c0: zero
-- c3: positive
-- c-1: negative
-- d: 1;2;three;4;5;6 stop 7
-- e: 2 rounds
-- f1: last 1
-- f2: last 2
" "" rounds.plon

# A condition that fails in one round only: the message of that round, the others run.
cat >failing.plon <<'EOF2'
foreach(r "a" "x;y" "b")
  if(x STREQUAL y)
  elseif(${r} STREQUAL "${r}")
    message(STATUS "matched ${r}")
  endif()
endforeach()
EOF2
check_err "a condition failing in one round" 1 "-- matched a
" '"x" "y" "STREQUAL" "x;y"

  Unknown arguments specified' failing.plon

# The closing check of a block run again: a mismatching endif warns in every round, one that
# repeats the opening arguments in none.
cat >closing.plon <<'EOF2'
foreach(i 1 2 3)
  if(i EQUAL 1)
  endif(i EQUAL 2)
  if(i EQUAL 1)
  endif(i EQUAL 1)
endforeach()
message(STATUS "closed")
EOF2
check_err "closing arguments in rounds" 0 "-- closed
" 'with mis-matching arguments.' closing.plon
[ "$(grep -c 'closes on the line' .err.txt)" = 3 ] ||
  fail "closing arguments in rounds: [$(content .err.txt)]"
grep -qF 'closing.plon:3 (endif)' .err.txt ||
  fail "closing arguments in rounds: position [$(content .err.txt)]"

finish
