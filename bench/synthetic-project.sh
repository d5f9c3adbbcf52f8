#!/bin/bash
# Writes synthetic C projects (static libraries in subdirectories and one executable that links
# them) both as PlonLists.txt and as meson.build, and times against `meson setup`:
#   - the first configure and generate of a fresh build tree,
#   - a second configure of that tree with nothing changed,
# each the best of $REPEAT runs (3 unless set), and the second plon run as a share of the first.
# Sizes: 1,000 sources in 51 targets and 10,000 sources in 201 targets (or the pairs given).
#   bench/synthetic-project.sh [path/to/plon] [sources:targets ...]
# Installs Debian's meson and ninja-build with apt-get when they are missing.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
plon=$(cd "$(dirname "${1:-$here/bin/plon}")" && pwd)/$(basename "${1:-$here/bin/plon}")
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1000:51 10000:201)
export PLON_ROOT=${PLON_ROOT:-$here}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

if ! command -v meson >/dev/null || ! command -v ninja >/dev/null; then
  apt-get install -y meson ninja-build >/dev/null
fi

. "$here/bench/synthetic-lib.sh"

repeat=${REPEAT:-3}

# best A B: the smaller of two times in seconds.
best()
{
  awk -v a="$1" -v b="$2" 'BEGIN { print (b == "" || a + 0 < b + 0) ? a : b }'
}

printf '%-24s %12s %12s %12s %12s %8s\n' "project" "plon first" "meson first" "plon again" \
  "meson again" "again %"
for size in "${sizes[@]}"; do
  sources=${size%%:*}
  targets=${size##*:}
  src=$tmp/src-$sources
  write_project "$src" "$sources" "$targets"
  pfirst="" pagain="" mfirst="" magain=""
  for ((r = 0; r < repeat; ++r)); do
    rm -rf "$tmp/plon-$sources" "$tmp/meson-$sources"
    mkdir -p "$tmp/plon-$sources"
    pfirst=$(best "$(cd "$tmp/plon-$sources" && seconds "$plon" "$src")" "$pfirst")
    pagain=$(best "$(cd "$tmp/plon-$sources" && seconds "$plon" .)" "$pagain")
    mfirst=$(best "$(seconds meson setup "$tmp/meson-$sources" "$src")" "$mfirst")
    magain=$(best "$(seconds meson setup --reconfigure "$tmp/meson-$sources" "$src")" "$magain")
  done
  printf '%-24s %10.3f s %10.3f s %10.3f s %10.3f s %7.1f%%\n' \
    "$sources sources, $targets targets" "$pfirst" "$mfirst" "$pagain" "$magain" \
    "$(awk -v a="$pagain" -v f="$pfirst" 'BEGIN { print 100 * a / f }')"
done
