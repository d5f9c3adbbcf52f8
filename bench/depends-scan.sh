#!/bin/bash
# Times the build-time include scan on synthetic C projects of the shape bench/synthetic-project.sh
# writes (static libraries in subdirectories and one executable that links them), where every
# source includes one header of a shared binary tree of 1,000 headers (header i includes headers
# 2i+1 and 2i+2 beside it).  Per size it prints:
#   - the depend steps of all targets run one after another: the first scan (no include cache),
#     a rescan of every object with the caches in place, and the check with nothing changed;
#   - a full "make -j4" and a second one with nothing changed (and how many targets it scanned).
#   bench/depends-scan.sh [path/to/plon] [sources:targets ...]   (default 1000:51 10000:201)
# With DEPENDS_ONLY=1 only the depend steps run (sizes such as 10000:1 then time the scan of one
# target with every source).
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
plon=$(cd "$(dirname "${1:-$here/bin/plon}")" && pwd)/$(basename "${1:-$here/bin/plon}")
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1000:51 10000:201)
export PLON_ROOT=${PLON_ROOT:-$here}
headers=1000
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# write_headers DIR: the header tree.
write_headers()
{
  local dir=$1 i
  mkdir -p "$dir"
  for ((i = 0; i < headers; ++i)); do
    {
      local l=$((2 * i + 1)) r=$((2 * i + 2))
      [ $l -ge $headers ] || printf '#include "h%d.h"\n' $l
      [ $r -ge $headers ] || printf '#include "h%d.h"\n' $r
      printf '#define H%d %d\n' $i $i
    } >"$dir/h$i.h"
  done
}

# write_project DIR SOURCES TARGETS: TARGETS-1 libraries lib<i>, an equal share of the sources
# each, and "app" with the rest; source n includes header 1 + n % 999 of the tree.
write_project()
{
  local dir=$1 sources=$2 targets=$3
  local libs=$((targets - 1)) per=$((sources / targets)) n=0 i s
  local appsrc=$((sources - libs * per))
  mkdir -p "$dir"
  write_headers "$dir/include"
  printf 'plon_minimum_required(VERSION 2.8)\nproject(Synthetic C)\ninclude_directories(include)\n' \
    >"$dir/PlonLists.txt"
  for ((i = 0; i < libs; ++i)); do
    local sub=$dir/lib$i list=""
    mkdir -p "$sub"
    for ((s = 0; s < per; ++s, ++n)); do
      printf '#include <h%d.h>\nint lib%d_f%d(int x) { return x + %d; }\n' \
        $((1 + n % (headers - 1))) "$i" "$s" "$s" >"$sub/s$s.c"
      list+=" s$s.c"
    done
    printf 'add_library(lib%d STATIC%s)\n' "$i" "$list" >"$sub/PlonLists.txt"
    printf 'add_subdirectory(lib%d)\n' "$i" >>"$dir/PlonLists.txt"
  done
  local list=" main.c" links=""
  printf 'int main(void) { return 0; }\n' >"$dir/main.c"
  for ((s = 1; s < appsrc; ++s, ++n)); do
    printf '#include <h%d.h>\nint app_f%d(int x) { return x * %d; }\n' \
      $((1 + n % (headers - 1))) "$s" "$s" >"$dir/a$s.c"
    list+=" a$s.c"
  done
  for ((i = 0; i < libs; ++i)); do links+=" lib$i"; done
  printf 'add_executable(app%s)\ntarget_link_libraries(app%s)\n' "$list" "$links" \
    >>"$dir/PlonLists.txt"
}

# seconds CMD...: the wall time of the command; its output goes to $tmp/log.
seconds()
{
  local start end ms
  start=$(date +%s%N)
  if ! "$@" >"$tmp/log" 2>&1; then
    echo "failed: $*" >&2
    tail -n 20 "$tmp/log" >&2
    return 1
  fi
  end=$(date +%s%N)
  ms=$(((end - start) / 1000000))
  printf '%d.%03d' $((ms / 1000)) $((ms % 1000))
}

# depend_steps: the scan command of every target's depend step, one after another, as make
# runs it (but without make, whose reading of a big build.make would be timed too).
depend_steps()
{
  local mk line
  for mk in $(find . -path '*PlonFiles/*.dir/build.make' -printf '%P\n' | sort); do
    line=$(grep -m1 -- '-E plon_depends ' "$mk")
    line=${line#*&& \$(PLON_COMMAND) }
    line=${line% --color=*}
    eval "\"\$plon\" $line" >/dev/null
  done
}

printf '%-26s %9s %9s %9s %9s %9s %9s\n' "project" "scan" "rescan" "check" "make -j4" \
  "again" "scanned"
for size in "${sizes[@]}"; do
  sources=${size%%:*}
  targets=${size##*:}
  src=$tmp/src-$sources
  bld=$tmp/build-$sources
  write_project "$src" "$sources" "$targets"
  mkdir -p "$bld"
  cd "$bld"
  "$plon" "$src" >/dev/null
  scan=$(seconds depend_steps)
  find . -name depend.internal -delete
  rescan=$(seconds depend_steps)
  check=$(seconds depend_steps)
  build=- again=- scanned=-
  if [ "${DEPENDS_ONLY:-0}" != 1 ]; then
    rm -rf "${bld:?}"/*
    "$plon" "$src" >/dev/null
    build=$(seconds make -j4)
    again=$(seconds make -j4)
    scanned=$(grep -c '^Scanning dependencies' "$tmp/log" || true)
  fi
  lines=$(cat $(find . -name depend.make) | grep -c ': ' || true)
  printf '%-26s %7.2f s %7.2f s %7.2f s %9s %9s %9s\n' \
    "$sources sources, $targets targets" "$scan" "$rescan" "$check" "$build s" "$again s" "$scanned"
  printf '%-26s %d dependency lines\n' "" "$lines"
  cd "$tmp"
  rm -rf "$src" "$bld"
done
