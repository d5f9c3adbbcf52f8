# if(... MATCHES ...) with an expression that needs too much work to match: the condition
# cannot be evaluated, so the command fails with an error naming the expression.
. "$TESTS/e2e/commands/flow-lib.sh"

a30=$(printf 'a%.0s' $(seq 30))
optionals="$(printf 'a?%.0s' $(seq 30))$a30"

# too_much LABEL REGEX LINE SCRIPT: the script stops at LINE (- where the report names no line)
# with the message for REGEX, in seconds.
too_much()
{
  printf '%s\n' "$4" >budget.plon
  local started=$SECONDS
  check_err "$1" 1 "-- before
" "Regular expression \"$2\" needs too much work to match" budget.plon
  [ $((SECONDS - started)) -lt 60 ] || fail "$1: took $((SECONDS - started)) s"
  [ "$3" = - ] || grep -q "^Plon Error at budget.plon:$3 " .err.txt ||
    fail "$1: error not at line $3 [$(content .err.txt)]"
}

too_much "if" '(a|aa)+$' 2 "message(STATUS before)
if(\"${a30}b\" MATCHES \"(a|aa)+\$\")
  message(STATUS inside)
endif()
message(STATUS after)"
too_much "variable operand" "$optionals" 3 "message(STATUS before)
set(text $a30)
if(text MATCHES \"$optionals\")
  message(STATUS inside)
endif()
message(STATUS after)"
too_much "elseif" '(a|aa)+$' 3 "message(STATUS before)
if(0)
elseif(\"${a30}b\" MATCHES \"(a|aa)+\$\")
  message(STATUS inside)
endif()
message(STATUS after)"
too_much "while" '(a|aa)+$' - "message(STATUS before)
while(\"${a30}b\" MATCHES \"(a|aa)+\$\")
  message(STATUS inside)
endwhile()
message(STATUS after)"

# Answers that come quickly are unchanged, and so are the match variables.
cat >ordinary.plon <<'EOF2'
if("aaaab" MATCHES "(a|aa)+$")
  message(STATUS "wrong")
else()
  message(STATUS "no match: [${PLON_MATCH_0}]")
endif()
if("baaaa" MATCHES "(a|aa)+$")
  message(STATUS "match: [${PLON_MATCH_0}] [${PLON_MATCH_1}]")
endif()
EOF2
check "ordinary" 0 "-- no match: []
-- match: [aaaa] [a]
" "" ordinary.plon

finish
