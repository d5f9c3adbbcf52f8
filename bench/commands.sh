#!/bin/bash
# Wall time and peak memory of the computing commands through "plon -P": a million foreach
# rounds with list(APPEND) and math(EXPR) inside (the target is under 2 s), each of the two
# alone against a plain set() round, and list and string work on one large list.
#   bench/commands.sh [path/to/plon] [rounds]
set -eu
plon=${1:-bin/plon}
rounds=${2:-1000000}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export PLON_ROOT=${PLON_ROOT:-$(cd "$(dirname "$0")/.." && pwd)}

measure()
{
  local label=$1 script=$2
  /usr/bin/time -f "%e %M" -o "$tmp/time" "$plon" -P "$script" >/dev/null
  read -r secs kb <"$tmp/time"
  printf '%-46s %8s s %8s KB\n' "$label" "$secs" "$kb"
}

loop()
{
  printf 'set(i 0)\nforeach(x RANGE 1 %d)\n%s\nendforeach()\n' "$rounds" "$1"
}

loop '' >"$tmp/empty.plon"
measure "foreach, empty body, $rounds rounds" "$tmp/empty.plon"
loop '  set(y ${x})' >"$tmp/set.plon"
measure "... with set()" "$tmp/set.plon"
loop '  list(APPEND L ${x})' >"$tmp/append.plon"
measure "... with list(APPEND)" "$tmp/append.plon"
loop '  math(EXPR i "${i} + 1")' >"$tmp/math.plon"
measure "... with math(EXPR)" "$tmp/math.plon"
loop '  list(APPEND L ${x})
  math(EXPR i "${i} + 1")' >"$tmp/both.plon"
measure "... with list(APPEND) and math(EXPR)" "$tmp/both.plon"

# One list of all the rounds, then whole-list work on it.
big()
{
  { loop '  list(APPEND L "v${x}")'; printf '%s\n' "$1"; } >"$tmp/big.plon"
}
big ''
measure "build a $rounds-item list" "$tmp/big.plon"
big 'list(SORT L)
list(REVERSE L)
list(REMOVE_DUPLICATES L)'
measure "... then SORT, REVERSE, REMOVE_DUPLICATES" "$tmp/big.plon"
big 'string(REGEX MATCHALL "v[0-9]*7;" out "${L}")'
measure "... then string(REGEX MATCHALL) over it" "$tmp/big.plon"
big 'string(REGEX REPLACE "v([0-9]+)" "<\\1>" out "${L}")'
measure "... then string(REGEX REPLACE) over it" "$tmp/big.plon"
big 'string(REPLACE ";" " " out "${L}")
string(LENGTH "${out}" n)'
measure "... then string(REPLACE) and LENGTH" "$tmp/big.plon"
