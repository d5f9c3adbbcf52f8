#!/bin/sh
# Times bundo's TGZ generator on a staged tree of 10,000 small files against `tar czf` of the
# same tree.  Usage: bench/bundo-tgz.sh [bin dir]   (default: bin)
set -e
bin=$(cd "${1:-bin}" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree" "$work/out"
i=0
while [ $i -lt 100 ]; do
  mkdir -p "$work/tree/d$i"
  j=0
  while [ $j -lt 100 ]; do
    printf 'file %d %d\n' $i $j >"$work/tree/d$i/f$j.txt"
    j=$((j + 1))
  done
  i=$((i + 1))
done

now() { date +%s.%N; }
best_of_3()
{
  best=""
  for _ in 1 2 3; do
    t0=$(now)
    "$@" >/dev/null 2>&1
    t1=$(now)
    t=$(echo "$t1 - $t0" | bc)
    if [ -z "$best" ] || [ "$(echo "$t < $best" | bc)" = 1 ]; then best=$t; fi
  done
  echo "$best"
}

tar_time=$(cd "$work" && best_of_3 tar czf "$work/ref.tar.gz" tree)
common="-G TGZ -P p -R 1 -D BUNDO_PACKAGE_FILE_NAME=p -D BUNDO_PACKAGE_DESCRIPTION=d"
# The tree as the staging tree: bundo only archives it (the install step has nothing to do).
# shellcheck disable=SC2086
pack_time=$(cd "$work/out" && best_of_3 env PLON_ROOT="$root" "$bin/bundo" $common \
  -D BUNDO_INSTALL_COMMANDS=true -D "BUNDO_TEMPORARY_DIRECTORY=$work/tree" \
  -D "BUNDO_TEMPORARY_INSTALL_DIRECTORY=$work/out/unused" -D BUNDO_INCLUDE_TOPLEVEL_DIRECTORY=0)
pack_count=$(tar tzf "$work/out/p.tar.gz" | wc -l)
# The whole run: the tree is first copied into the staging area as an installed directory.
# shellcheck disable=SC2086
full_time=$(cd "$work/out" && best_of_3 env PLON_ROOT="$root" "$bin/bundo" $common \
  -D "BUNDO_INSTALLED_DIRECTORIES=$work/tree;.")
full_count=$(tar tzf "$work/out/p.tar.gz" | wc -l)
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "tar czf of the tree: ${tar_time}s"
echo "bundo TGZ of the staged tree ($pack_count files): ${pack_time}s," \
  "ratio $(echo "scale=2; $pack_time / $tar_time" | bc)"
echo "bundo TGZ with staging copy ($full_count files): ${full_time}s," \
  "ratio $(echo "scale=2; $full_time / $tar_time" | bc)"
