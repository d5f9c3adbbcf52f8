# Variable references and escapes in command arguments, as message() prints them.
. "$TESTS/e2e/language/lib.sh"

cat >refs.plon <<'X'
set(A a)
set(B 1)
set(A1 nested)
set(Q "say \"hi\"")
message("plain ${A} ${A}${A} [${UNSET}] [${}]")
message("nested ${A${B}} line ${PLON_CURRENT_LIST_LINE}")
message("env [$ENV{PLTEST_VALUE}] [$ENV{PLTEST_${B}}] [$ENV{PLTEST:${B}}] [$ENV{}]")
message("at @A@ @UNSET@ and $ stray { } @")
message("escapes [\;] [\t] [\n] [\0] [\${A}] [\"]")
message("quoted ${Q}")
message(unquoted\;kept ${A};split)
X
run env PLTEST_VALUE="env value" PLTEST_1="via nested" "PLTEST:1=via mixed" plon -P refs.plon
[ "$status" = 0 ] || fail "status $status"
same "expansion" .err.txt "plain a aa [] []
nested nested line 6
env [env value] [via nested] [via mixed] []
at a @UNSET@ and \$ stray { } @
escapes [\\;] [	] [
] [] [\${A}] [\"]
quoted say \"hi\"
unquoted;keptasplit
"

cat >bad.plon <<'X'
message("[$FOO{A}]")
message("never")
X
run plon -P bad.plon
[ "$status" = 1 ] || fail "unsupported key: status $status"
grep -q 'Syntax \$FOO{} is not supported.  Only \${}, \$ENV{}, and \$CACHE{} are' .err.txt ||
  fail "unsupported key: [$(cat .err.txt)]"
grep -qx never .err.txt && fail "unsupported key: the run went on"

cat >escape.plon <<'X'
message("a\qb")
X
run plon -P escape.plon
grep -q 'Invalid escape sequence \\q' .err.txt || fail "invalid escape: [$(cat .err.txt)]"
finish
