# string(REGEX ...) with an expression that needs too much work to match: every mode fails at
# once with an error naming the expression, and nothing after the call runs.
. "$TESTS/e2e/commands/flow-lib.sh"

a30=$(printf 'a%.0s' $(seq 30))
optionals="$(printf 'a?%.0s' $(seq 30))$a30"

# too_much LABEL MODE REGEX CALL: CALL fails with the message for MODE and REGEX, in seconds.
too_much()
{
  printf 'message(STATUS before)\n%s\nmessage(STATUS after)\n' "$4" >budget.plon
  local started=$SECONDS
  check_err "$1" 1 "-- before
" "string sub-command REGEX, mode $2 regex \"$3\" needs too much work to match." budget.plon
  [ $((SECONDS - started)) -lt 60 ] || fail "$1: took $((SECONDS - started)) s"
}

too_much "MATCH" MATCH '(a|aa)+$' "string(REGEX MATCH \"(a|aa)+\$\" out ${a30}b)"
too_much "MATCHALL" MATCHALL "$optionals" "string(REGEX MATCHALL \"$optionals\" out $a30)"
too_much "REPLACE" REPLACE '(a|aa)+$' "string(REGEX REPLACE \"(a|aa)+\$\" y out ${a30}b)"
# Matches found before the search that gives up do not make the call succeed.
too_much "MATCHALL after a match" MATCHALL '(a|aa)+$|x' \
  "string(REGEX MATCHALL \"(a|aa)+\$|x\" out x${a30}b)"
too_much "REPLACE after a match" REPLACE '(a|aa)+$|x' \
  "string(REGEX REPLACE \"(a|aa)+\$|x\" y out x${a30}b)"

# The same expressions over texts they can answer quickly work as before.
cat >ordinary.plon <<EOF2
string(REGEX MATCH "(a|aa)+\$" out aaaab)
message(STATUS "match none: [\${out}]")
string(REGEX MATCH "(a|aa)+\$" out baaaa)
message(STATUS "match: [\${out}] [\${PLON_MATCH_1}]")
string(REGEX MATCHALL "(a|aa)+\$|x" out xbxaa)
message(STATUS "matchall: [\${out}]")
string(REGEX REPLACE "(a|aa)+\$|x" "<\\\\0>" out xbxaa)
message(STATUS "replace: [\${out}]")
string(REGEX MATCH "$optionals" out ${a30}${a30})
message(STATUS "optionals: [\${out}]")
EOF2
check "ordinary" 0 "-- match none: []
-- match: [aaaa] [a]
-- matchall: [x;x;aa]
-- replace: [<x>b<x><aa>]
-- optionals: [$a30$a30]
" "" ordinary.plon

finish
