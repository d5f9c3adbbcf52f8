#!/bin/bash
# The interpreter against Tcl, one loop per shape of script (bench/<shape>.plon and
# bench/<shape>.tcl print the same result):
#   loop     the reference loop: math(EXPR), a MATCHES test and list(APPEND)
#   call     function calls with PARENT_SCOPE     macro    macro calls with ARGC and ARGN
#   lists    list(FIND), list(GET), list(LENGTH) on 3,000 items
#   index    list(GET) on a list of 100,000 items
#   walk     foreach(IN LISTS) and list(APPEND)   cond     if()/elseif() chains
#   math     math(EXPR) with operator precedence  strings  string building and commands
#   regex    string(REGEX REPLACE) and MATCHES
# The two interpreters run interleaved, RUNS times each (default 5); the medians of their CPU
# times (user + system) and the ratio are printed at ROUNDS rounds (default 100,000).  Then
# the time per round of each plon loop at 10^5 and 10^6 rounds (a rate that grows with the
# rounds shows work that grows with the loop), and the time per list(GET) on lists of 100 and
# of 100,000 items.  Installs Debian's tcl when tclsh is missing.
#   bench/loop-vs-tcl.sh [path/to/plon] [shape ...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
plon=${1:-$here/../bin/plon}
shift || true
shapes=("$@")
[ ${#shapes[@]} -gt 0 ] || shapes=(loop call macro lists index walk cond math strings regex)
export PLON_ROOT=${PLON_ROOT:-$(cd "$here/.." && pwd)}
runs=${RUNS:-5}
rounds=${ROUNDS:-100000}
if ! command -v tclsh >/dev/null; then
  apt-get install -y tcl >/dev/null
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# cpu CMD...: the CPU time (user + system, seconds) of one run of the command.
cpu()
{
  /usr/bin/time -f "%U %S" -o "$tmp/t" "$@" >/dev/null 2>&1
  awk '{ printf "%.3f\n", $1 + $2 }' "$tmp/t"
}
# median N...: the middle one of the numbers.
median()
{
  printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"
}
# plon_run SHAPE ROUNDS [SIZE] and tcl_run SHAPE ROUNDS [SIZE]: the command lines of a loop.
plon_run()
{
  echo "$plon" -DROUNDS="$2" -DSIZE="${3:-100000}" -P "$here/$1.plon"
}
tcl_run()
{
  echo tclsh "$here/$1.tcl" "$2" "${3:-100000}"
}

printf '%-8s %10s %10s %7s   (medians of %d interleaved runs, %d rounds)\n' shape plon tclsh \
  ratio "$runs" "$rounds"
for shape in "${shapes[@]}"; do
  a=$($(plon_run "$shape" 1000) 2>&1) || true
  b=$($(tcl_run "$shape" 1000)) || true
  [ "$a" = "$b" ] || { echo "$shape: results differ: [$a] [$b]"; exit 1; }
  ps=() ts=()
  for ((r = 0; r < runs; ++r)); do
    ps+=("$(cpu $(plon_run "$shape" "$rounds"))")
    ts+=("$(cpu $(tcl_run "$shape" "$rounds"))")
  done
  p=$(median "${ps[@]}")
  t=$(median "${ts[@]}")
  awk -v s="$shape" -v p="$p" -v t="$t" \
    'BEGIN { printf "%-8s %8.3f s %8.3f s %7.2f\n", s, p, t, p / (t > 0 ? t : 0.001) }'
done

# The empty loop of a shape at 0 rounds is subtracted so that the set-up (the list of 3,000
# or 100,000 items) does not count as the cost of a round.
per_round()
{
  local shape=$1 n=$2 size=${3:-100000} xs=() zs=() r
  for ((r = 0; r < 3; ++r)); do
    xs+=("$(cpu $(plon_run "$shape" "$n" "$size"))")
    zs+=("$(cpu $(plon_run "$shape" 0 "$size"))")
  done
  awk -v x="$(median "${xs[@]}")" -v z="$(median "${zs[@]}")" -v n="$n" \
    'BEGIN { d = x - z; printf "%.3f", (d < 0 ? 0 : d) * 1e6 / n }'
}
[ "${GROWTH:-1}" = 1 ] || exit 0
printf '\n%-8s %14s %14s   (plon, us per round, medians of 3)\n' shape "10^5 rounds" "10^6 rounds"
for shape in "${shapes[@]}"; do
  printf '%-8s %14s %14s\n' "$shape" "$(per_round "$shape" 100000)" "$(per_round "$shape" 1000000)"
done
printf '\nlist(GET) loop, us per round: 100 items %s, 100,000 items %s\n' \
  "$(per_round index 100000 100)" "$(per_round index 100000 100000)"
