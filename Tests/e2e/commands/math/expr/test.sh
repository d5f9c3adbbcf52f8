# math(EXPR): values of the 32-bit evaluator, results written in decimal (the one quotient
# beyond 32 bits wraps, with no signal), and the errors, including division and remainder by
# zero and numbers beyond 32 bits, which stop the script cleanly (no signal).
. "$TESTS/e2e/commands/flow-lib.sh"

cat >values.plon <<'EOF2'
foreach(e "5 * ( 10 + 13 )" "7 / 2" "1 << 4" "0 - 7 / 2" "(0 - 7) % 3" "7 % (0 - 3)"
          "6 & 3" "6 | 3" "6 ^ 3" "(0-16) >> 2" "2147483647 + 1" "0 - 2147483647 - 1"
          "(0 - 2147483647 - 1) / 1" "(0 - 2147483647 - 1) / (0 - 1)"
          "(0 - 2147483647 - 1) % (0 - 1)" "007" " 42 "
          "2147483647" "0002147483647" "65536 * 65536" "2147483647 * 2")
  math(EXPR v "${e}")
  message(STATUS "${e} = ${v}")
endforeach()
set(v keep)
function(scoped)
  math(EXPR v "1 + 1")
  message(STATUS "function ${v}")
endfunction()
scoped()
message(STATUS "caller ${v}")
EOF2
check "values" 0 "-- 5 * ( 10 + 13 ) = 115
-- 7 / 2 = 3
-- 1 << 4 = 16
-- 0 - 7 / 2 = -3
-- (0 - 7) % 3 = -1
-- 7 % (0 - 3) = 1
-- 6 & 3 = 2
-- 6 | 3 = 7
-- 6 ^ 3 = 5
-- (0-16) >> 2 = -4
-- 2147483647 + 1 = -2147483648
-- 0 - 2147483647 - 1 = -2147483648
-- (0 - 2147483647 - 1) / 1 = -2147483648
-- (0 - 2147483647 - 1) / (0 - 1) = -2147483648
-- (0 - 2147483647 - 1) % (0 - 1) = 0
-- 007 = 7
--  42  = 42
-- 2147483647 = 2147483647
-- 0002147483647 = 2147483647
-- 65536 * 65536 = 0
-- 2147483647 * 2 = -2
-- function 2
-- caller keep
" "" values.plon

# bad LABEL MESSAGE CALL: CALL fails with "math MESSAGE".
bad()
{
  printf 'message(STATUS before)\n%s\nmessage(STATUS after)\n' "$3" >bad.plon
  check_err "$1" 1 "-- before
" "math $2" bad.plon
}
bad "no arguments" "must be called with at least one argument." 'math()'
bad "lower-case sub-command" "does not recognize sub-command expr" 'math(expr V 1)'
bad "EXPR short" "EXPR called with incorrect arguments." 'math(EXPR V)'
bad "EXPR long" "EXPR called with incorrect arguments." 'math(EXPR V 1 2)'
bad "division by zero" 'cannot parse the expression: "1 / 0": division by zero (5)' \
  'math(EXPR V "1 / 0")'
bad "remainder by zero" 'cannot parse the expression: "5 % (2 - 2)": modulo by zero (11)' \
  'math(EXPR V "5 % (2 - 2)")'
# A number is a 32-bit value: more digits are refused, not wrapped (4294967297 would be 1).
bad "number 2^32+1" \
  'cannot parse the expression: "4294967297": number 4294967297 is larger than 2147483647 (10)' \
  'math(EXPR V "4294967297")'
bad "number 2^31" \
  'cannot parse the expression: "1 + 2147483648": number 2147483648 is larger than 2147483647 (14)' \
  'math(EXPR V "1 + 2147483648")'
bad "number beyond 64 bits" \
  'cannot parse the expression: "99999999999999999999 * 0": number 99999999999999999999 is larger than 2147483647 (21)' \
  'math(EXPR V "99999999999999999999 * 0")'
bad "syntax error" 'cannot parse the expression: "1 +":' 'math(EXPR V "1 +")'

finish
