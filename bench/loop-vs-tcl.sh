#!/bin/bash
# The interpreter against Tcl on the reference loop (bench/loop.plon, bench/loop.tcl): each
# runs five times in one go, and the medians of their CPU times and the ratio are printed,
# first at 200,000 rounds, then the time per round at 100,000 and 1,000,000 rounds (a rate
# that grows with the rounds would show work that grows with the loop).  Both loops must
# print the same result.  Installs Debian's tcl when tclsh is missing.
#   bench/loop-vs-tcl.sh [path/to/plon]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
plon=${1:-$here/../bin/plon}
export PLON_ROOT=${PLON_ROOT:-$(cd "$here/.." && pwd)}
if ! command -v tclsh >/dev/null; then
  apt-get install -y tcl >/dev/null
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# median CMD...: the median of five CPU times (user + system, seconds) of the command.
median()
{
  for _ in 1 2 3 4 5; do
    /usr/bin/time -f "%U %S" -o "$tmp/t" "$@" >/dev/null 2>&1
    awk '{ printf "%.3f\n", $1 + $2 }' "$tmp/t"
  done | sort -n | sed -n 3p
}

for rounds in 100000 200000 1000000; do
  a=$("$plon" -DROUNDS=$rounds -P "$here/loop.plon" 2>&1)
  b=$(tclsh "$here/loop.tcl" $rounds)
  [ "$a" = "$b" ] || { echo "results differ at $rounds rounds: [$a] [$b]"; exit 1; }
done

p=$(median "$plon" -DROUNDS=200000 -P "$here/loop.plon")
t=$(median tclsh "$here/loop.tcl" 200000)
awk -v p="$p" -v t="$t" 'BEGIN { printf "200000 rounds: plon %.3f s, tclsh %.3f s, ratio %.2f\n", p, t, p / t }'
for rounds in 100000 1000000; do
  p=$(median "$plon" -DROUNDS=$rounds -P "$here/loop.plon")
  awk -v p="$p" -v r="$rounds" 'BEGIN { printf "%7d rounds: plon %.3f s, %.2f us per round\n", r, p, p * 1e6 / r }'
done
