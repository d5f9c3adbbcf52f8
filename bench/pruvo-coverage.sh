#!/bin/bash
# Times pruvo's coverage step against Debian's gcovr writing its XML report, on the synthetic
# project (1,000 sources in 51 targets by default) built with --coverage after its test program
# ran: every function is called once from main, so every object leaves a data file.
#   bench/pruvo-coverage.sh [path/to/bin] [sources:targets]
# Installs gcovr with apt-get when it is missing.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:-$here/bin}" && pwd)
size=${2:-1000:51}
export PLON_ROOT=${PLON_ROOT:-$here}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

if ! command -v gcovr >/dev/null; then
  apt-get install -y gcovr >/dev/null
fi

. "$here/bench/synthetic-lib.sh"

sources=${size%%:*}
targets=${size##*:}
src=$tmp/src
bld=$tmp/build
write_project "$src" "$sources" "$targets"
# main calls every function of the project, and the program is the project's test.
{
  for f in "$src"/lib*/s*.c "$src"/a*.c; do
    sed -n 's/^int \([a-z0-9_]*\)(int x).*/int \1(int x);/p' "$f"
  done
  printf 'int main(void)\n{\n  int s = 0;\n'
  for f in "$src"/lib*/s*.c "$src"/a*.c; do
    sed -n 's/^int \([a-z0-9_]*\)(int x).*/  s += \1(1);/p' "$f"
  done
  printf '  return s == 0;\n}\n'
} >"$src/main.c"
printf 'enable_testing()\nadd_test(app app)\n' >>"$src/PlonLists.txt"

mkdir -p "$bld"
cd "$bld"
"$bin/plon" -DPLON_C_FLAGS=--coverage "$src" >"$tmp/log" 2>&1
make -j4 >"$tmp/log" 2>&1
printf 'Site: bench\nBuildName: coverage\nSourceDirectory: %s\nBuildDirectory: %s\nCoverageCommand: %s\n' \
  "$src" "$bld" "$(command -v gcov)" >PruvoConfiguration.ini
"$bin/pruvo" -T Start -T Test >"$tmp/log" 2>&1
data=$(find "$bld" -name '*.gcda' | wc -l)

# measure CMD...: "wall cpu" in seconds, cpu counting the children (the gcov runs) too.
measure()
{
  local TIMEFORMAT='%R %U %S'
  { time "$@" >"$tmp/log" 2>&1; } 2>"$tmp/time" || {
    echo "failed: $*" >&2
    tail -n 20 "$tmp/log" >&2
    exit 1
  }
  awk '{ printf "%s %.3f\n", $1, $2 + $3 }' "$tmp/time"
}

# Best of three alternating rounds: the machine is shared, and both tools spend most of their
# time starting gcov once per data file, so the processor time is shown beside the wall time.
best=(999999 999999 999999 999999)
for round in 1 2 3; do
  read -r pw pc < <(measure "$bin/pruvo" -T Coverage)
  read -r gw gc < <(measure gcovr --xml -o "$tmp/gcovr.xml" -r "$src" "$bld")
  i=0
  for v in "$pw" "$pc" "$gw" "$gc"; do
    best[i]=$(awk -v a="${best[i]}" -v b="$v" 'BEGIN { print (b < a ? b : a) }')
    i=$((i + 1))
  done
done
files=$(grep -c '<File ' Testing/*/Coverage.xml)
gfiles=$(grep -o '<class ' "$tmp/gcovr.xml" | wc -l)

printf '%-34s %14s %14s\n' "$sources sources, $data data files" "pruvo" "gcovr"
printf '%-34s %12.2f s %12.2f s\n' "wall time (best of 3)" "${best[0]}" "${best[2]}"
printf '%-34s %12.2f s %12.2f s\n' "processor time (best of 3)" "${best[1]}" "${best[3]}"
printf '%-34s %14d %14d\n' "files reported" "$files" "$gfiles"
