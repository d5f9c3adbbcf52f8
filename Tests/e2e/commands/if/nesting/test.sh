# Deeply nested parentheses in the conditions of if, elseif and while: up to 1000 levels
# evaluate (every level counts), more end the script with a clear error, and even 100000 levels
# are rejected at once and in little memory.  The messages of inner groups stay as before.
. "$TESTS/e2e/commands/flow-lib.sh"

# nest N WORDS: WORDS inside N levels of parentheses.
nest()
{
  printf '%*s' "$1" '' | sed 's/ /( /g'
  printf '%s' "$2"
  printf '%*s' "$1" '' | sed 's/ / )/g'
}

# nots N: N levels, each but the innermost negating the one inside it: "( NOT ( NOT ( 1 ) ) )"
# for 3.  The value is true for an odd N and false for an even one.
nots()
{
  printf '%*s' "$(($1 - 1))" '' | sed 's/ /( NOT /g'
  printf '( 1 )'
  printf '%*s' "$(($1 - 1))" '' | sed 's/ / )/g'
}

{
  printf 'plon_policy(SET PLP0012 NEW)\n'
  for n in 1 2 999 1000; do
    printf 'if(%s)\n  message(STATUS "if %s: T")\nelse()\n  message(STATUS "if %s: F")\nendif()\n' \
      "$(nots $n)" $n $n
  done
  printf 'if(0)\nelseif(%s)\n  message(STATUS "elseif 1000: T")\nendif()\n' "$(nest 1000 1)"
  printf 'set(I 0)\nwhile(%s)\n  math(EXPR I "${I} + 1")\nendwhile()\n' \
    "$(nest 999 'I LESS 3')"
  printf 'message(STATUS "while 999: ${I}")\n'
} >deep.plon
check "up to 1000 levels" 0 "-- if 1: T
-- if 2: F
-- if 999: T
-- if 1000: F
-- elseif 1000: T
-- while 999: 3
" "" deep.plon

too_deep='Maximum nesting depth of 1000 parentheses exceeded in condition'

# bad LABEL SCRIPT-LINES: the script fails with the nesting error, and nothing after the
# condition runs.
bad()
{
  printf 'message(STATUS before)\n%s\nmessage(STATUS after)\n' "$2" >bad.plon
  check_err "$1" 1 "-- before
" "$too_deep" bad.plon
  grep -q 'inside' .out.txt && fail "$1: the block ran"
}
bad "if 1001" "$(printf 'if(%s)\n  message(STATUS inside)\nendif()' "$(nest 1001 1)")"
bad "elseif 1001" \
  "$(printf 'if(0)\nelseif(%s)\n  message(STATUS inside)\nendif()' "$(nest 1001 1)")"
bad "while 1001" \
  "$(printf 'while(%s)\n  message(STATUS inside)\n  break()\nendwhile()' "$(nest 1001 1)")"
grep -qF 'had incorrect arguments: ( ( (' .err.txt || fail "while 1001: [$(head -c 300 .err.txt)]"
# The depth counts, not whether the parentheses match (quoted, a parenthesis is a word that
# the script parser does not pair).
bad "1001 unclosed" "$(printf 'if(%s 1)\nendif()' "$(printf '%*s' 1001 '' | sed 's/ /"(" /g')")"
# Groups side by side do not add up.
{
  printf 'plon_policy(SET PLP0012 NEW)\nif('
  for i in 1 2 3; do printf '%s AND ' "$(nest 1000 1)"; done
  printf '1)\n  message(STATUS "side by side: T")\nendif()\n'
} >side.plon
check "side by side" 0 "-- side by side: T
" "" side.plon

# 100000 levels: rejected quickly, in bounded memory (a sanitizer build reserves its shadow
# memory up front, so it runs without the bound).
huge=$(nest 100000 1)
printf 'if(%s)\nelseif(1)\nendif()\n' "$huge" >huge-if.plon
printf 'if(0)\nelseif(%s)\nendif()\n' "$huge" >huge-elseif.plon
printf 'while(%s)\n  break()\nendwhile()\n' "$huge" >huge-while.plon
(
  failures=0
  ldd "$(command -v plon)" 2>/dev/null | grep -q libasan || ulimit -v 400000
  for form in if elseif while; do
    start=$(date +%s%N)
    check_err "100000 levels, $form" 1 "" "$too_deep" "huge-$form.plon"
    elapsed=$((($(date +%s%N) - start) / 1000000))
    echo "100000 levels, $form: $elapsed ms"
    [ "$elapsed" -lt 20000 ] || fail "100000 levels, $form: took $elapsed ms"
  done
  exit "$failures"
) || fail "100000 levels"

# A group is a condition of its own: it starts with no message, and the message of an inner
# group stays unless a later group or step writes one.  (PLP0012 is not set: TRUE alone warns.)
printf 'if(((TRUE) AND 1))\nendif()\n' >inner.plon
check_err "inner group's warning" 0 "" 'An argument named "TRUE" appears in a conditional statement.' \
  inner.plon
printf 'if((TRUE) AND (1))\nendif()\n' >later.plon
check "later group clears the warning" 0 "" "" later.plon

finish
