#!/bin/sh
# 2,000 quick tests at -j16 through pruvo, against xargs -P16 running the same programs:
# the scheduler's cost per test.  Usage: bench/pruvo-parallel.sh [pruvo] [count]
set -eu
pruvo=${1:-$(dirname "$0")/../bin/pruvo}
pruvo=$(cd "$(dirname "$pruvo")" && pwd)/$(basename "$pruvo")
count=${2:-2000}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
i=0
while [ $i -lt $count ]; do
  echo "ADD_TEST(t$i /bin/true)"
  i=$((i + 1))
done >PruvoTestfile.plon
# One silent test that runs for a second must not hold up the others.
echo 'ADD_TEST(slow /bin/sleep 1)' >>PruvoTestfile.plon

now() { date +%s.%N; }
t0=$(now)
seq $count | xargs -P16 -n1 sh -c 'exec /bin/true' >/dev/null
sleep 1 &
wait
t1=$(now)
"$pruvo" -j16 >out.txt 2>&1 || true
t2=$(now)
grep -q "100% tests passed" out.txt || { tail -5 out.txt; exit 1; }
echo "$count tests at -j16: xargs -P16 $(echo "$t1 - $t0" | bc) s, pruvo $(echo "$t2 - $t1" | bc) s" \
  "(ratio $(echo "scale=2; ($t2 - $t1) / ($t1 - $t0)" | bc))"
