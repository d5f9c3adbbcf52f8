# A name or value holding a line break has no form in the cache file: it is refused with an
# error and never written.
. "$TESTS/e2e/cache/lib.sh"
cat >init.plon <<'SCRIPT'
set(GOOD "kept" CACHE STRING "good")
set(BROKEN "first
second" CACHE STRING "value with a line break")
set(ESCAPED "a\nb" CACHE STRING "escaped line break")
set("TWO\nLINES" "v" CACHE STRING "name with a line break")
SCRIPT
run plon -C init.plon .
for what in '"BROKEN" refused: its value holds a line break' \
  '"ESCAPED" refused: its value holds a line break' \
  "\"TWO
LINES\" refused: its name holds a line break"; do
  grep -qF "Plon Error: Cache entry $(printf '%s' "$what" | head -n 1)" .err.txt ||
    fail "no refusal [$what] in [$(cat .err.txt)]"
done
grep -q 'second\|BROKEN\|ESCAPED\|LINES' PlonCache.txt && fail "refused entry written"
grep -qFx 'GOOD:STRING=kept' PlonCache.txt || fail "good entry missing"

# The same from the command line.
run plon "-DCLI=one
two" .
grep -qF 'Plon Error: Cache entry "CLI" refused: its value holds a line break' .err.txt ||
  fail "-D: no refusal in [$(cat .err.txt)]"
grep -q 'CLI\|two' PlonCache.txt && fail "-D: refused entry written"

# The next run finds a clean file.
run plon .
grep 'Parse error' .err.txt && fail "parse error after refusals"
grep -qFx 'GOOD:STRING=kept' PlonCache.txt || fail "good entry lost"

finish
