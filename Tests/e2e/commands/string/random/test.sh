# string(RANDOM): length and alphabet options, repeatable sequences from RANDOM_SEED that
# continue across calls, and characters only ever taken from the alphabet.
. "$TESTS/e2e/commands/flow-lib.sh"

cat >random.plon <<'EOF2'
string(RANDOM out)
message(STATUS "default [${out}]")
string(RANDOM LENGTH 3 out)
message(STATUS "three [${out}]")
string(RANDOM ALPHABET "" LENGTH 40 out)
message(STATUS "empty-alphabet [${out}]")
string(RANDOM ALPHABET x LENGTH 4 out)
message(STATUS "one-letter [${out}]")
string(RANDOM FOO bar LENGTH 2 out)
message(STATUS "unknown-words-skipped [${out}]")
string(RANDOM x LENGTH out)
message(STATUS "option-in-last-place-ignored [${out}]")
string(RANDOM LENGTH 2 LENGTH 6 out)
message(STATUS "later-option-wins [${out}]")
string(RANDOM LENGTH 3000 ALPHABET ab out)
message(STATUS "two-letters [${out}]")
string(RANDOM LENGTH 3000 ALPHABET "\n;" out)
string(LENGTH "${out}" n)
message(STATUS "separator-alphabet ${n}")

string(RANDOM RANDOM_SEED 7 LENGTH 12 s1)
string(RANDOM LENGTH 12 s2)
string(RANDOM RANDOM_SEED 7 LENGTH 12 t1)
string(RANDOM LENGTH 12 t2)
string(RANDOM RANDOM_SEED 8 LENGTH 12 u1)
message(STATUS "seeded ${s1} ${s2} ${t1} ${t2} ${u1}")
EOF2
run plon -P random.plon
[ "$status" = 0 ] || fail "random: status $status [$(content .err.txt)]"
[ -s .err.txt ] && fail "random: stderr [$(content .err.txt)]"
line()
{
  sed -n "s/^-- $1 //p" .out.txt
}
word='[qwertyuiopasdfghjklzxcvbnmQWERTYUIOPASDFGHJKLZXCVBNM0123456789]'
line default | grep -Eqx "\\[$word{5}\\]" || fail "default: [$(line default)]"
line three | grep -Eqx "\\[$word{3}\\]" || fail "three: [$(line three)]"
line empty-alphabet | grep -Eqx "\\[$word{40}\\]" || fail "empty alphabet: [$(line empty-alphabet)]"
[ "$(line one-letter)" = "[xxxx]" ] || fail "one letter: [$(line one-letter)]"
line unknown-words-skipped | grep -Eqx "\\[$word{2}\\]" ||
  fail "unknown words: [$(line unknown-words-skipped)]"
line option-in-last-place-ignored | grep -Eqx "\\[$word{5}\\]" ||
  fail "option in last place: [$(line option-in-last-place-ignored)]"
line later-option-wins | grep -Eqx "\\[$word{6}\\]" || fail "later option: [$(line later-option-wins)]"
two=$(line two-letters)
printf '%s' "$two" | grep -Eqx '\[[ab]{3000}\]' || fail "two letters: [$two]"
as=$(printf '%s' "$two" | tr -cd a | wc -c)
[ "$as" -gt 1200 ] && [ "$as" -lt 1800 ] || fail "two letters: $as of 3000 are a"
[ "$(line separator-alphabet)" = 3000 ] || fail "separator alphabet: [$(line separator-alphabet)]"

read -r s1 s2 t1 t2 u1 <<<"$(line seeded)"
[ "$s1" = "$t1" ] && [ "$s2" = "$t2" ] || fail "seeded: a seed does not restart the sequence: $s1 $s2 / $t1 $t2"
[ "$s1" != "$s2" ] || fail "seeded: the sequence does not continue: $s1 $s2"
[ "$s1" != "$u1" ] || fail "seeded: seeds 7 and 8 give the same text $s1"
# The same seed gives the same text in another process.
first=$(line seeded)
run plon -P random.plon
[ "$(line seeded)" = "$first" ] || fail "seeded: another run gives [$(line seeded)], first [$first]"

finish
