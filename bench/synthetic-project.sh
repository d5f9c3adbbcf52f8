#!/bin/bash
# Writes synthetic C projects (static libraries in subdirectories and one executable that links
# them) both as PlonLists.txt and as meson.build, and times against `meson setup`:
#   - the first configure and generate of a fresh build tree,
#   - a second configure of that tree with nothing changed.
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

printf '%-24s %12s %12s %12s %12s\n' "project" "plon first" "meson first" "plon again" \
  "meson again"
for size in "${sizes[@]}"; do
  sources=${size%%:*}
  targets=${size##*:}
  src=$tmp/src-$sources
  write_project "$src" "$sources" "$targets"
  mkdir -p "$tmp/plon-$sources"
  pfirst=$(cd "$tmp/plon-$sources" && seconds "$plon" "$src")
  pagain=$(cd "$tmp/plon-$sources" && seconds "$plon" .)
  mfirst=$(seconds meson setup "$tmp/meson-$sources" "$src")
  magain=$(seconds meson setup --reconfigure "$tmp/meson-$sources" "$src")
  printf '%-24s %10.2f s %10.2f s %10.2f s %10.2f s\n' "$sources sources, $targets targets" \
    "$pfirst" "$mfirst" "$pagain" "$magain"
done
