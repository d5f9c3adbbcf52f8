#!/bin/sh
# One test that prints many empty lines (10 million by default): the processor time pruvo
# itself spends per line of test output.  Usage: bench/pruvo-output.sh [pruvo] [lines]
set -eu
pruvo=${1:-$(dirname "$0")/../bin/pruvo}
pruvo=$(cd "$(dirname "$pruvo")" && pwd)/$(basename "$pruvo")
lines=${2:-10000000}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
# cat costs next to nothing, so the time measured is pruvo's.
yes '' | head -n "$lines" >lines.txt
echo 'ADD_TEST(many /bin/cat lines.txt)' >PruvoTestfile.plon
/usr/bin/time -f '%U %S' -o time.txt "$pruvo" >out.txt 2>&1 || true
grep -q "100% tests passed" out.txt || { tail -5 out.txt; exit 1; }
read -r user sys <time.txt
echo "$lines lines: user $user s, system $sys s," \
  "$(echo "scale=3; ($user + $sys) * 1000000 / $lines" | bc) us per line"
