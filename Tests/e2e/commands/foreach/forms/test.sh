# foreach over items, ranges and lists: the values each form gives, the loop variable after
# the loop, nesting, break and return, and the errors of the opening call.
. "$TESTS/e2e/commands/flow-lib.sh"

cat >forms.plon <<'EOF'
# values LABEL ARGS...: the values "foreach(v ARGS)" iterates over, joined with commas.
macro(values label)
  set(seen "")
  set(count 0)
  foreach(${ARGN})
    set(seen "${seen}[${v}]")
  endforeach()
  message(STATUS "${label}: ${seen}")
endmacro()
set(L "a;;b")
set(A "x;y")
set(EMPTY "")
set(seen "")
foreach(v a "" b)
  set(seen "${seen}[${v}]")
endforeach()
message(STATUS "items: ${seen}")
values(unquoted-list v ${L})
values(none v)
values(range-3 v RANGE 3)
values(range-1-3 v RANGE 1 3)
values(range-3-1 v RANGE 3 1)
values(range-step v RANGE 0 10 3)
values(range-down v RANGE 10 0 -3)
values(range-same v RANGE 5 5)
values(range-negative v RANGE -2)
values(range-zero-step v RANGE 1 5 0)
values(range-alone v RANGE)
values(range-too-many v RANGE 1 2 3 4)
values(range-leading-number v RANGE 2.9)
values(range-word v RANGE abc)
values(range-top v RANGE 2147483645 2147483647)
values(range-bottom v RANGE -2147483647 -2147483648)
values(range-big-step v RANGE 2147483600 2147483647 100)
values(in-lists v IN LISTS L)
values(in-items-then-lists v IN ITEMS a LISTS b)
values(in-lists-then-items v IN LISTS A ITEMS b)
values(in-nothing v IN)
values(in-undefined v IN LISTS UNDEFINED EMPTY)
values(in-lower v in LISTS A)

# The loop variable gets its old value back, or is left defined and empty.
unset(u)
foreach(u 1 2)
endforeach()
if(DEFINED u)
  message(STATUS "undefined before: defined [${u}]")
endif()
set(w old)
foreach(w 1 2)
endforeach()
message(STATUS "defined before: [${w}]")

# The same variable in nested loops.
foreach(x 1 2)
  foreach(x a b)
    message(STATUS "inner ${x}")
  endforeach()
  message(STATUS "outer ${x}")
endforeach()

# break ends the whole loop, also from inside an if block; the values stay fixed.
set(VALS p q r)
foreach(x ${VALS})
  set(VALS changed)
  if(x STREQUAL q)
    break()
  endif()
  message(STATUS "break: ${x}")
endforeach()
message(STATUS "after break: [${x}]")
foreach(o 1 2)
  foreach(i a b c)
    if(i STREQUAL b)
      break()
    endif()
    message(STATUS "nested ${o}${i}")
  endforeach()
  message(STATUS "outer ${o} goes on")
endforeach()

function(first_big)
  foreach(n 1 5 9)
    if(n GREATER 4)
      set(FOUND ${n} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(STATUS "never")
endfunction()
first_big()
message(STATUS "return: ${FOUND}")

FOREACH(k 1)
  message(STATUS "upper case ${k}")
ENDFOREACH()
foreach(k 1)
  message(STATUS "mixed case ${k}")
EndForEach(k)
EOF
check "forms" 0 "-- items: [a][][b]
-- unquoted-list: [a][b]
-- none: 
-- range-3: [0][1][2][3]
-- range-1-3: [1][2][3]
-- range-3-1: [3][2][1]
-- range-step: [0][3][6][9]
-- range-down: [10][7][4][1]
-- range-same: [5]
-- range-negative: [0][-1][-2]
-- range-zero-step: [1][2][3][4][5]
-- range-alone: [0]
-- range-too-many: [0]
-- range-leading-number: [0][1][2]
-- range-word: [0]
-- range-top: [2147483645][2147483646][2147483647]
-- range-bottom: [-2147483647][-2147483648]
-- range-big-step: [2147483600]
-- in-lists: [a][][b]
-- in-items-then-lists: [a][LISTS][b]
-- in-lists-then-items: [x][y][b]
-- in-nothing: 
-- in-undefined: 
-- in-lower: [in][LISTS][A]
-- undefined before: defined []
-- defined before: [old]
-- inner a
-- inner b
-- outer 1
-- inner a
-- inner b
-- outer 2
-- break: p
-- after break: []
-- nested 1a
-- outer 1 goes on
-- nested 2a
-- outer 2 goes on
-- return: 5
-- upper case 1
-- mixed case 1
" "" forms.plon

printf 'message(STATUS before)\nforeach(i RANGE 1 3 -1)\nendforeach()\n' >range.plon
check_err "bad range" 1 "-- before
" 'foreach called with incorrect range specification: start 1, stop 3, step -1' range.plon

# A bound or step beyond 32 bits is refused, named as written (clamped or wrapped it would
# make another loop).
# bad_range LABEL TEXT RANGE: foreach(i RANGE RANGE) fails naming TEXT.
bad_range()
{
  printf 'message(STATUS before)\nforeach(i RANGE %s)\nendforeach()\n' "$3" >range.plon
  check_err "$1" 1 "-- before
" "foreach called with a RANGE bound that does not fit: $2 is out of
  the range -2147483648 to 2147483647" range.plon
}
bad_range "range 2^32" 4294967296 "4294967296"
bad_range "range stop beyond 32 bits" 99999999999 "0 99999999999"
bad_range "range start below 32 bits" -2147483649 "-2147483649 0"
bad_range "range step 2^32+1" 4294967297 "0 10 4294967297"
bad_range "range trailing text" 2147483648y "0 1x 2147483648y"

printf 'message(STATUS before)\nforeach()\nendforeach()\n' >noargs.plon
check_err "no arguments" 1 "-- before
" 'foreach called with incorrect number of arguments' noargs.plon

printf 'message(STATUS before)\nforeach(x IN a)\nmessage(STATUS body)\nendforeach()\n' >in.plon
check_err "unknown IN argument" 1 "-- before
" 'Unknown argument:
  a' in.plon
grep -q 'called with' .err.txt && fail "unknown IN argument: a second message [$(content .err.txt)]"

printf 'endforeach()\nmessage(STATUS after)\n' >stray.plon
check_err "misplaced endforeach" 1 "" 'endforeach An ENDFOREACH command was found outside of a proper
  FOREACH ENDFOREACH structure. Or its arguments did not match the opening FOREACH command.' \
  stray.plon

printf 'foreach(x 1 2)\nmessage(STATUS ${x})\nendforeach(y)\n' >mismatch.plon
check_err "mis-matching endforeach" 0 "-- 1
-- 2
" 'with mis-matching arguments.' mismatch.plon

finish
