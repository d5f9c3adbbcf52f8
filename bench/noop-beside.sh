#!/bin/bash
# A make with nothing to do in the build trees of two plons side by side: this tree's plon (or
# the one given) and another one (an older build, say), on the synthetic projects of
# bench/build-vs-ninja.sh (1,000 sources in 51 targets and 10,000 in 201) and on one of 50
# libraries of 20 sources, each linked by a program of its own.
#   bench/noop-beside.sh OTHER_PLON [path/to/plon]
# Each plon takes its modules from the tree it was built in (the directory above its bin/).
# BENCH_RUNS (default 9) no-op makes of each tree, alternating so that the load of the machine
# weighs on both alike; the figures are medians.  BENCH_JOBS (default nproc) is make's -j.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
absolute()
{
  echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
}
[ $# -ge 1 ] || { echo "usage: $0 OTHER_PLON [path/to/plon]" >&2; exit 2; }
other=$(absolute "$1")
plon=$(absolute "${2:-$here/bin/plon}")
unset MAKEFLAGS MFLAGS MAKELEVEL
jobs=${BENCH_JOBS:-$(nproc)}
runs=${BENCH_RUNS:-9}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
. "$here/bench/synthetic-lib.sh"

# median N...: the middle one of the numbers (the lower middle one of an even count).
median()
{
  printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"
}

# configure TREE PLON SRC: a build tree of SRC by PLON, built once.
configure()
{
  mkdir -p "$1"
  (cd "$1" && PLON_ROOT=$(dirname "$(dirname "$2")") "$2" "$3" >/dev/null &&
    make -j"$jobs" >/dev/null)
}

write_project "$tmp/src-1000" 1000 51
write_project "$tmp/src-10000" 10000 201
write_pairs_project "$tmp/src-pairs" 50 20
printf '%-34s %12s %12s %7s   (make -j%d, medians of %d no-ops)\n' "project" "this plon" \
  "other plon" "ratio" "$jobs" "$runs"
for project in "1000:1,000 sources, 51 targets" "10000:10,000 sources, 201 targets" \
  "pairs:50 libraries, 50 programs"; do
  name=${project%%:*}
  configure "$tmp/this-$name" "$plon" "$tmp/src-$name"
  configure "$tmp/other-$name" "$other" "$tmp/src-$name"
  these=() others=()
  for ((r = 0; r < runs; ++r)); do
    these+=("$(cd "$tmp/this-$name" && seconds make -j"$jobs")")
    others+=("$(cd "$tmp/other-$name" && seconds make -j"$jobs")")
  done
  this=$(median "${these[@]}")
  that=$(median "${others[@]}")
  printf '%-34s %10.3f s %10.3f s %7.2f\n' "${project#*:}" "$this" "$that" \
    "$(awk "BEGIN { print $this / $that }")"
done
