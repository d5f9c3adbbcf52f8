#!/bin/bash
# Start-up cost of the generator program: CPU time per run of the tool mode (plon -E echo x)
# and of an empty script (plon -P), beside /bin/true for the process floor of this machine.
#   BIN=build/x/bin N=200 bench/plon-startup.sh
set -eu
BIN=${BIN:-bin}
N=${N:-200}
plon=$(cd "$BIN" && pwd)/plon
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
: >"$tmp/empty.plon"
export PLON_ROOT=${PLON_ROOT:-$(cd "$(dirname "$0")/.." && pwd)}

measure()
{
  local label=$1
  shift
  local cpu
  cpu=$(cd "$tmp" && /usr/bin/time -f '%U %S' bash -c \
    'for ((i = 0; i < '"$N"'; i++)); do "$@" >/dev/null 2>&1; done' _ "$@" 2>&1 | tail -n 1)
  awk -v l="$label" -v n="$N" -v c="$cpu" \
    'BEGIN { split(c, t, " "); printf "%-24s %7.2f ms CPU per run\n", l, (t[1] + t[2]) * 1000 / n }'
}

measure "/bin/true" /bin/true
measure "plon -E echo x" "$plon" -E echo x
measure "plon -P empty.plon" "$plon" -P empty.plon
