#!/bin/bash
# Times what the IDE project writers and --graphviz= add to a run of plon on the synthetic
# project (10,000 sources in 201 targets unless other sizes are given): each build tree is
# configured once; then the best of its re-runs (configure and generate, no compiler checks)
# is printed beside the best re-run of a plain makefile tree, with the added share.
#   bench/ide-writers.sh [path/to/plon] [sources:targets]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
plon=$(cd "$(dirname "${1:-$here/bin/plon}")" && pwd)/$(basename "${1:-$here/bin/plon}")
size=${2:-10000:201}
export PLON_ROOT=${PLON_ROOT:-$here}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
. "$here/bench/synthetic-lib.sh"

sources=${size%%:*}
targets=${size##*:}
src=$tmp/src
write_project "$src" "$sources" "$targets"

# best DIR ARGS...: the best of three re-runs of plon in DIR with ARGS.
best()
{
  local dir=$1 b="" t
  shift
  for _ in 1 2 3; do
    t=$(cd "$dir" && seconds "$plon" "$@" .)
    if [ -z "$b" ] || awk "BEGIN { exit !($t < $b) }"; then b=$t; fi
  done
  echo "$b"
}

# The machine may be busy with other work: every variant is timed in turn with the plain tree,
# so that both see the same load, and each is compared with the plain run timed beside it.
compare()
{
  local label=$1 dir=$2 b t
  shift 2
  local bb="" bt=""
  for _ in 1 2 3; do
    b=$(best "$tmp/plain")
    t=$(best "$dir" "$@")
    if [ -z "$bb" ] || awk "BEGIN { exit !($b < $bb) }"; then bb=$b; fi
    if [ -z "$bt" ] || awk "BEGIN { exit !($t < $bt) }"; then bt=$t; fi
  done
  printf '%-34s %8.2f s %8.2f s %7.1f %%\n' "$label" "$bb" "$bt" \
    "$(awk "BEGIN { print ($bt - $bb) * 100 / $bb }")"
}

printf '%-34s %10s %10s %8s\n' "$sources sources, $targets targets" "plain" "with" "added"
mkdir "$tmp/plain"
(cd "$tmp/plain" && "$plon" "$src" >/dev/null)
for g in "KDevelop3" "CodeBlocks - Unix Makefiles" "Eclipse CDT4 - Unix Makefiles"; do
  d="$tmp/${g%% *}"
  mkdir "$d"
  (cd "$d" && "$plon" -G "$g" "$src" >/dev/null)
  compare "$g" "$d"
done
compare "--graphviz=" "$tmp/plain" "--graphviz=$tmp/g.dot"
