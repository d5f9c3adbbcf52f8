#!/bin/bash
# CPU time of one "plon -E echo x" (generated makefiles run such commands thousands of times),
# against an empty C++ program as the floor of a process start on this machine.
#   bench/toolmode-echo.sh [path/to/plon] [runs]
set -eu
plon=${1:-bin/plon}
runs=${2:-500}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf 'int main() { return 0; }\n' >"$tmp/empty.cxx"
g++ -O2 -o "$tmp/empty" "$tmp/empty.cxx"

# Milliseconds of user+system CPU per run of the command.
cpu_per_run()
{
  local TIMEFORMAT='%U %S' t
  t=$( { time (for ((i = 0; i < runs; ++i)); do "$@" >/dev/null; done) ; } 2>&1)
  awk -v t="$t" -v n="$runs" 'BEGIN { split(t, a, " "); printf "%.2f", (a[1] + a[2]) * 1000 / n }'
}

floor=$(cpu_per_run "$tmp/empty")
echo_cost=$(cpu_per_run "$plon" -E echo x)
echo "runs: $runs"
echo "empty program: $floor ms CPU per run"
echo "plon -E echo x: $echo_cost ms CPU per run"
echo "shared objects loaded by plon: $(ldd "$plon" | wc -l)"
