#!/bin/bash
# The Git update step on a long range: a generated upstream of N commits (default 5,000, each
# changing one to three of 2,000 files in 50 directories) and a clone at its first commit.
# Times `pruvo -T update` (fetch, reset, the commits with their raw diffs, Update.xml) against
# `git fetch` plus `git log --raw -z` over the same range in a second clone, best of three
# rounds each (wall-clock and processor time with all children), and prints both, their
# ratios and the size of Update.xml.
#   bench/pruvo-update.sh [path/to/pruvo] [commits]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
pruvo=$(cd "$(dirname "${1:-$here/bin/pruvo}")" && pwd)/$(basename "${1:-$here/bin/pruvo}")
commits=${2:-5000}
export PLON_ROOT=${PLON_ROOT:-$here}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME=$tmp GIT_CONFIG_NOSYSTEM=1
git config --global user.name Bench && git config --global user.email bench@example.com
cd "$tmp"

# The upstream through fast-import: commit 1 adds every file, each later commit appends a line
# to a few of them.
git init -q --bare --initial-branch=main up.git
awk -v commits="$commits" 'BEGIN {
  srand(1)
  for (c = 1; c <= commits; c++) {
    printf "commit refs/heads/main\nmark :%d\n", c
    printf "author Dev <dev@example.com> %d +0000\n", 1000000000 + c
    printf "committer Dev <dev@example.com> %d +0000\n", 1000000000 + c
    msg = "change " c " & more"
    printf "data %d\n%s\n", length(msg), msg
    if (c > 1) printf "from :%d\n", c - 1
    n = (c == 1) ? 2000 : 1 + int(rand() * 3)
    for (i = 0; i < n; i++) {
      f = (c == 1) ? i : int(rand() * 2000)
      text = "file " f " at " c "\n"
      printf "M 100644 inline d%02d/f%04d.txt\ndata %d\n%s\n", f % 50, f, length(text), text
    }
  }
}' | git -C up.git fast-import --quiet
first=$(git -C up.git rev-list --reverse main | head -n 1)
git -C up.git gc -q

# clone DIR: a fresh clone at the first commit, as if the upstream had not moved since.
clone()
{
  rm -rf "$1"
  git clone -q up.git "$1"
  git -C "$1" reset -q --hard "$first"
  git -C "$1" update-ref refs/remotes/origin/main "$first"
}
# timed FILE CMD...: runs CMD, appending "wall cpu" (seconds; cpu is user plus system time of
# the command and all its children) to FILE.
timed()
{
  local out=$1
  shift
  /usr/bin/time -f '%e %U %S' -o "$out.t" "$@"
  awk '{ print $1, $2 + $3 }' "$out.t" >>"$out"
}

# Three rounds on each side, every round on fresh clones; the best of each is compared.
: >pruvo.times
: >git.times
for round in 1 2 3; do
  clone src
  clone peer
  rm -rf bld && mkdir bld
  printf 'SourceDirectory: %s/src\nGITCommand: git\nSite: bench\nBuildName: b\n' "$tmp" \
    >bld/PruvoConfiguration.ini
  (cd bld && timed ../pruvo.times "$pruvo" -T update >/dev/null)
  (cd peer && timed ../git.times sh -c \
    "git fetch -q && git log --raw -z $first..origin/main >/dev/null")
done

xml=$(find bld/Testing -name Update.xml)
entries=$(grep -c '^		<Updated>' "$xml")
best() { sort -n -k"$2" "$1" | head -n 1 | cut -d' ' -f"$2"; }
awk -v pw="$(best pruvo.times 1)" -v pc="$(best pruvo.times 2)" -v gw="$(best git.times 1)" \
  -v gc="$(best git.times 2)" -v n="$commits" -v e="$entries" -v size="$(wc -c <"$xml")" \
  -v load="$(cut -d' ' -f1 /proc/loadavg)" 'BEGIN {
    printf "pruvo -T update over %d commits: %.2f s wall, %.2f s cpu (%d updated files, Update.xml %d bytes)\n", n - 1, pw, pc, e, size
    printf "git fetch + git log --raw -z:     %.2f s wall, %.2f s cpu\n", gw, gc
    printf "ratio: %.2f wall, %.2f cpu (must stay within 2; load average %s)\n", pw / gw, pc / gc, load
  }'
