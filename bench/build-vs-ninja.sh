#!/bin/bash
# The generated makefiles against two peers on the synthetic projects of
# bench/synthetic-project.sh (1,000 sources in 51 targets and 10,000 in 201):
#   - a full build with make -j$(nproc) against ninja -j$(nproc) on meson's description;
#   - make with nothing to do against a hand-written flat makefile of the same project (one
#     make, every rule in one file) with nothing to do.
#   bench/build-vs-ninja.sh [path/to/plon] [sources:targets ...]
# BENCH_RUNS (default 3) full builds of each tool are timed; the figures are medians.
# BENCH_RULE_MESSAGES=OFF builds without the per-rule messages (the RULE_MESSAGES property).
# Installs Debian's meson and ninja-build with apt-get when they are missing.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
plon=$(cd "$(dirname "${1:-$here/bin/plon}")" && pwd)/$(basename "${1:-$here/bin/plon}")
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1000:51 10000:201)
export PLON_ROOT=${PLON_ROOT:-$here}
unset MAKEFLAGS MFLAGS MAKELEVEL
jobs=$(nproc)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

if ! command -v meson >/dev/null || ! command -v ninja >/dev/null; then
  apt-get install -y meson ninja-build >/dev/null
fi
. "$here/bench/synthetic-lib.sh"

# write_flat_makefile SRC OUT: one makefile that builds the project of SRC in the current
# directory: an object rule per source, an archive rule per library, the program's link.
write_flat_makefile()
{
  local src=$1 out=$2 dir lib objs all_libs=""
  {
    printf 'CC = cc\nall: app\n'
    for dir in "$src"/lib*/; do
      lib=$(basename "$dir")
      objs=""
      for c in "$dir"*.c; do
        local o=$lib/$(basename "${c%.c}").o
        printf '%s: %s\n\t@mkdir -p %s\n\t$(CC) -c %s -o %s\n' "$o" "$c" "$lib" "$c" "$o"
        objs+=" $o"
      done
      printf '%s/lib%s.a:%s\n\tar cr $@ $^\n' "$lib" "$lib" "$objs"
      all_libs="$lib/lib$lib.a $all_libs"
    done
    objs=""
    for c in "$src"/*.c; do
      local o=$(basename "${c%.c}").o
      printf '%s: %s\n\t$(CC) -c %s -o %s\n' "$o" "$c" "$c" "$o"
      objs+=" $o"
    done
    printf 'app:%s %s\n\t$(CC) -o $@%s %s\n' "$objs" "$all_libs" "$objs" "$all_libs"
  } >"$out"
}

# median N...: the middle one of the numbers (the lower middle one of an even count).
median()
{
  printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"
}

# Full builds alternate between the two tools (each from clean after the first) so that the
# load of the machine weighs on both alike; each figure is the median of $runs runs.
runs=${BENCH_RUNS:-3}
printf '%-24s %12s %12s %7s %14s %14s   (medians of %d builds, 5 no-ops)\n' "project" \
  "make -j$jobs" "ninja -j$jobs" "ratio" "make, no-op" "flat, no-op" "$runs"
for size in "${sizes[@]}"; do
  sources=${size%%:*}
  targets=${size##*:}
  src=$tmp/src-$sources
  write_project "$src" "$sources" "$targets"
  if [ "${BENCH_RULE_MESSAGES:-ON}" = OFF ]; then
    printf 'set_property(GLOBAL PROPERTY RULE_MESSAGES OFF)\n' >>"$src/PlonLists.txt"
  fi

  mkdir -p "$tmp/plon-$sources" "$tmp/flat-$sources"
  (cd "$tmp/plon-$sources" && "$plon" "$src" >/dev/null)
  meson setup "$tmp/meson-$sources" "$src" >/dev/null
  pbuilds=() nbuilds=() pnoops=() fnoops=()
  for ((r = 0; r < runs; ++r)); do
    if [ "$r" -gt 0 ]; then
      (cd "$tmp/plon-$sources" && make clean >/dev/null)
      ninja -C "$tmp/meson-$sources" -t clean >/dev/null
    fi
    pbuilds+=("$(cd "$tmp/plon-$sources" && seconds make -j"$jobs")")
    nbuilds+=("$(seconds ninja -C "$tmp/meson-$sources" -j"$jobs")")
  done

  write_flat_makefile "$src" "$tmp/flat-$sources/Makefile"
  (cd "$tmp/flat-$sources" && make -j"$jobs" >/dev/null)
  for ((r = 0; r < 5; ++r)); do
    pnoops+=("$(cd "$tmp/plon-$sources" && seconds make -j"$jobs")")
    fnoops+=("$(cd "$tmp/flat-$sources" && seconds make -j"$jobs")")
  done

  pbuild=$(median "${pbuilds[@]}")
  nbuild=$(median "${nbuilds[@]}")
  printf '%-24s %10.2f s %10.2f s %7.2f %12.2f s %12.2f s\n' \
    "$sources sources, $targets targets" "$pbuild" "$nbuild" \
    "$(awk "BEGIN { print $pbuild / $nbuild }")" "$(median "${pnoops[@]}")" "$(median "${fnoops[@]}")"
done
