#!/bin/bash
# What the build step of pruvo and the compile-rule launchers add to a plain build, on the
# synthetic 1,000-source project of bench/synthetic-lib.sh (51 targets), each build from clean:
#   - make -jN alone;
#   - the same make as the MakeCommand of "pruvo -T Start -T Build" (its output scanned);
#   - make -jN of the project with PruvoUseLaunchers, outside a dashboard (rules pass through);
#   - that project in a dashboard build with UseLaunchers (every rule logged by the launcher).
#   bench/pruvo-build.sh [bin-directory] [sources:targets] [jobs] [repeats]
# Prints the best time of each and the overhead against plain make.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:-$here/bin}" && pwd)
size=${2:-1000:51}
jobs=${3:-4}
repeats=${4:-3}
export PLON_ROOT=${PLON_ROOT:-$here}
export PATH=$bin:$PATH
unset MAKEFLAGS MFLAGS MAKELEVEL
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
. "$here/bench/synthetic-lib.sh"

write_project "$tmp/src" "${size%:*}" "${size#*:}"
cp -R "$tmp/src" "$tmp/src-launched"
sed -i 's/^project(Synthetic C)$/&\nset(PRUVO_USE_LAUNCHERS ON)\ninclude(PruvoUseLaunchers)/' \
  "$tmp/src-launched/PlonLists.txt"
for tree in plain launched; do
  src=$tmp/src
  [ $tree = plain ] || src=$tmp/src-launched
  mkdir -p "$tmp/$tree"
  (cd "$tmp/$tree" && plon "$src" >/dev/null)
  printf 'Site: bench\nBuildName: bench\nSourceDirectory: %s\nBuildDirectory: %s\n' \
    "$src" "$tmp/$tree" >"$tmp/$tree/PruvoConfiguration.ini"
  printf 'MakeCommand: make -j%s\nUseLaunchers: %s\n' "$jobs" \
    "$([ $tree = plain ] && echo OFF || echo ON)" >>"$tmp/$tree/PruvoConfiguration.ini"
done

# best TREE CMD...: the best wall time of the command run from clean in the tree.
best()
{
  local tree=$1 b="" t
  shift
  for ((r = 0; r < repeats; ++r)); do
    make -C "$tmp/$tree" clean >/dev/null
    t=$(cd "$tmp/$tree" && seconds "$@")
    if [ -z "$b" ] || [ "$(echo "$t < $b" | bc)" = 1 ]; then b=$t; fi
  done
  echo "$b"
}
plain=$(best plain make -j"$jobs")
step=$(best plain pruvo -T Start -T Build)
passthru=$(best launched make -j"$jobs")
launched=$(best launched pruvo -T Start -T Build)
grep -q '<Failure' "$tmp/launched"/Testing/*/Build.xml && echo "warning: the launched build failed"
pct()
{
  echo "scale=1; ($1 - $plain) * 100 / $plain" | bc
}
printf '%s sources, make -j%s, best of %s builds from clean\n' "${size%:*}" "$jobs" "$repeats"
printf '  make alone:                    %8s s\n' "$plain"
printf '  pruvo build step (scanned):    %8s s  %+6s %%\n' "$step" "$(pct "$step")"
printf '  launchers, passing through:    %8s s  %+6s %%\n' "$passthru" "$(pct "$passthru")"
printf '  launchers, dashboard logging:  %8s s  %+6s %%\n' "$launched" "$(pct "$launched")"
