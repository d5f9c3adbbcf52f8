# Conditions that cannot be evaluated stop the script with an error naming the arguments;
# keywords are case-sensitive, so a lower-case keyword is just a word.
. "$TESTS/e2e/commands/flow-lib.sh"

# bad_condition LABEL MESSAGE ARGS: "if(ARGS)" must fail with MESSAGE, and nothing after it runs.
bad_condition()
{
  printf 'message(STATUS before)\nif(%s)\n  message(STATUS inside)\nendif()\nmessage(STATUS after)\n' \
    "$3" >bad.plon
  check_err "$1" 1 "-- before
" "$2" bad.plon
}

bad_condition "mismatched parenthesis" "mismatched parenthesis in condition" '"(" 1'
grep -qF '"(" "1"' .err.txt || fail "mismatched parenthesis: arguments not quoted in the message"
bad_condition "parenthesis before MATCHES operand" "mismatched parenthesis in condition" 'a MATCHES "("'
bad_condition "unclosed group" "mismatched parenthesis in condition" '"(" 1 AND "(" 0 ")"'
bad_condition "not not" "Unknown arguments specified" 'NOT NOT 1'
bad_condition "two words" "Unknown arguments specified" 'a b'
bad_condition "two groups" "Unknown arguments specified" '(a) (b)'
bad_condition "dangling AND" "Unknown arguments specified" 'a AND'
bad_condition "stray closing parenthesis" "Unknown arguments specified" '1 ")"'
bad_condition "lower-case keyword" "Unknown arguments specified" 'exists /tmp'
bad_condition "lower-case not" "Unknown arguments specified" 'not 0'
# The expression engine names its own complaint on standard output.
printf 'if(x MATCHES "[")\nendif()\nmessage(STATUS after)\n' >regex.plon
run plon -P regex.plon
[ "$status" = 1 ] || fail "bad regular expression: status $status"
grep -q '^RegularExpression::compile(): ' .out.txt || fail "bad regular expression: [$(content .out.txt)]"
grep -q 'after' .out.txt && fail "bad regular expression: the script went on"
grep -qF 'Regular expression "[" cannot compile' .err.txt ||
  fail "bad regular expression: stderr [$(content .err.txt)]"

# The whole message: heading with the position, the quoted arguments, the reason.
printf 'if(x "y z" "$a" NOT)\nendif()\n' >whole.plon
check "message layout" 1 "" 'Plon Error at whole.plon:1 (if):
  if given arguments:

    "x" "y z" "\$a" "NOT"

  Unknown arguments specified


' whole.plon

# A failing elseif is reported at the elseif and ends the block and the script.
cat >elseif.plon <<'EOF'
if(0)
elseif("(")
  message(STATUS no)
else()
  message(STATUS else)
endif()
message(STATUS after)
EOF
check "elseif error" 1 "" 'Plon Error at elseif.plon:2 (elseif):
  given arguments:

    "("

  mismatched parenthesis in condition


' elseif.plon

# A failing while condition names the arguments as written.
cat >while.plon <<'EOF'
set(X 1)
while("(" ${X})
  message(STATUS no)
endwhile()
message(STATUS after)
EOF
check_err "while error" 1 "" 'had incorrect arguments: "(" ${X} (mismatched parenthesis in condition).' \
  while.plon

finish
