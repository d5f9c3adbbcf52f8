#!/bin/bash
# Wall time and peak memory of script loops through "plon -P": a million foreach rounds with a
# set() inside (range and list forms), while rounds, and function and macro calls.
#   bench/flow-commands.sh [path/to/plon] [rounds]
set -eu
plon=${1:-bin/plon}
rounds=${2:-1000000}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export PLON_ROOT=${PLON_ROOT:-$(cd "$(dirname "$0")/.." && pwd)}
small=$((rounds / 10))

measure()
{
  local label=$1 script=$2
  /usr/bin/time -f "%e %M" -o "$tmp/time" "$plon" -P "$script" >/dev/null
  read -r secs kb <"$tmp/time"
  printf '%-34s %8s s %8s KB\n' "$label" "$secs" "$kb"
}

printf 'foreach(i RANGE 1 %d)\n  set(X ${i})\nendforeach()\n' "$rounds" >"$tmp/range.plon"
measure "foreach RANGE, $rounds rounds" "$tmp/range.plon"

{ printf 'set(L '; seq 1 "$rounds" | tr '\n' ' '; printf ')\n'; } >"$tmp/list-only.plon"
measure "set of a $rounds-item list" "$tmp/list-only.plon"
{ cat "$tmp/list-only.plon"; printf 'foreach(i ${L})\n  set(X ${i})\nendforeach()\n'; } \
  >"$tmp/list.plon"
measure "... and foreach over it" "$tmp/list.plon"

printf 'foreach(i RANGE 2147483647)\n  if(i EQUAL 1000)\n    break()\n  endif()\nendforeach()\n' \
  >"$tmp/huge.plon"
measure "RANGE 2^31, break after 1000" "$tmp/huge.plon"

printf 'set(i 0)\nforeach(k RANGE 1 %d)\n  set(C 1)\n  while(C)\n    set(C 0)\n  endwhile()\nendforeach()\n' \
  "$small" >"$tmp/while.plon"
measure "while loops, $small of them" "$tmp/while.plon"

printf 'function(ff a)\n  set(X ${a} PARENT_SCOPE)\nendfunction()\nforeach(i RANGE 1 %d)\n  ff(${i})\nendforeach()\n' \
  "$small" >"$tmp/function.plon"
measure "function calls, $small" "$tmp/function.plon"

printf 'macro(mm a)\n  set(X ${a} ${ARGN})\nendmacro()\nforeach(i RANGE 1 %d)\n  mm(${i} x y)\nendforeach()\n' \
  "$small" >"$tmp/macro.plon"
measure "macro calls, $small" "$tmp/macro.plon"
