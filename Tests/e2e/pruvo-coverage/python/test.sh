# The Python trace reader: listings that python3's trace module writes for a program run twice
# add up in the module's source file; in a listing a count prefix gives the count, six '>' give
# 0 and a blank prefix no code, whatever the length of the line; a listing without a source is
# reported and skipped.
. "$TESTS/e2e/pruvo-coverage/lib.sh"
src=$PWD/src
bld=$PWD/b
mkdir -p "$src" "$bld/run1" "$bld/run2" "$bld/hand"
cat >"$src/mathy.py" <<'E'
# a module
def add(a, b):
    return a + b


def unused(x):
    if x:
        return 1
    return 0
E
cat >"$src/prog.py" <<'E'
import mathy
total = 0
for i in range(12):
    total = mathy.add(total, i)
E
for d in run1 run2; do
  (cd "$src" && PYTHONPATH=$src python3 -m trace --count --missing -C "$bld/$d" \
    --ignore-dir=/usr prog.py) || fail "trace run $d"
done
[ -f "$bld/run1/mathy.cover" ] || fail "no listing of mathy: $(ls "$bld/run1")"

# A listing written by hand, one line per case: line | count
printf '1\n2\n3\n4\n5\n6\n7\n8\n' >"$src/hand.py"
cat >"$bld/hand/hand.cover" <<'E'
    5: short
    1: a=1
>>>>>> x
>>>>>>     if a long line that did not run:
       # a comment line long enough to be taken for code

1234567: big
12345678: bigger
E
printf '    1: lost\n' >"$bld/hand/nosuch.cover"
write_ini "$bld" "$src"
cd "$bld"
run pruvo -T Start -T Coverage
status_is "run" 0
cov=$(result Coverage.xml)
log=$(result CoverageLog-0.xml)
well_formed "$cov" "$log"
grep -qF "Cannot find source Python file corresponding to: $bld/hand/nosuch.cover" .err.txt ||
  fail "listing without source: [$(content .err.txt)]"
while IFS='|' read -r file line want; do
  got=$(line_count "$log" "./$file" "$line")
  [ "$got" = "$want" ] || fail "$file line $line: count [$got], wanted [$want]"
done <<'E'
mathy.py|0|-1
mathy.py|1|2
mathy.py|2|24
mathy.py|3|-1
mathy.py|5|2
mathy.py|6|0
mathy.py|8|0
prog.py|2|26
hand.py|0|5
hand.py|1|1
hand.py|2|0
hand.py|3|0
hand.py|4|-1
hand.py|5|-1
hand.py|6|1234567
hand.py|7|12345678
E
[ "$(file_field "$cov" ./mathy.py LOCTested) $(file_field "$cov" ./mathy.py LOCUnTested)" = "3 3" ] ||
  fail "mathy.py figures"
finish
