# Shared by the synthetic-project benchmarks (sourced): write_project writes one synthetic C
# project both as PlonLists.txt and as meson.build, write_pairs_project one of libraries and
# their programs; seconds times a command.  The caller sets
# $tmp (a scratch directory for command output).

# write_project DIR SOURCES TARGETS: TARGETS-1 libraries lib<i> in subdirectories, each with
# an equal share of the sources and linking the one or two libraries before it, and an
# executable "app" with the remaining sources that links every library.
write_project()
{
  local dir=$1 sources=$2 targets=$3
  local libs=$((targets - 1))
  local per=$((sources / targets))
  local appsrc=$((sources - libs * per))
  mkdir -p "$dir"
  {
    printf 'plon_minimum_required(VERSION 2.8)\nproject(Synthetic C)\n'
  } >"$dir/PlonLists.txt"
  printf "project('synthetic', 'c')\n" >"$dir/meson.build"
  local i s deps mdeps
  for ((i = 0; i < libs; ++i)); do
    local sub=$dir/lib$i
    mkdir -p "$sub"
    local list="" mlist=""
    for ((s = 0; s < per; ++s)); do
      printf 'int lib%d_f%d(int x) { return x + %d; }\n' "$i" "$s" "$s" >"$sub/s$s.c"
      list+=" s$s.c"
      mlist+="'s$s.c', "
    done
    deps="" mdeps=""
    if [ "$i" -ge 1 ]; then deps+=" lib$((i - 1))"; mdeps+="lib$((i - 1)), "; fi
    if [ "$i" -ge 2 ]; then deps+=" lib$((i - 2))"; mdeps+="lib$((i - 2)), "; fi
    {
      printf 'add_library(lib%d STATIC%s)\n' "$i" "$list"
      [ -z "$deps" ] || printf 'target_link_libraries(lib%d%s)\n' "$i" "$deps"
    } >"$sub/PlonLists.txt"
    printf "lib%d = static_library('lib%d', %slink_with: [%s])\n" "$i" "$i" "$mlist" "$mdeps" \
      >"$sub/meson.build"
    printf 'add_subdirectory(lib%d)\n' "$i" >>"$dir/PlonLists.txt"
    printf "subdir('lib%d')\n" "$i" >>"$dir/meson.build"
  done
  local list="" mlist="" links="" mlinks=""
  printf 'int main(void) { return 0; }\n' >"$dir/main.c"
  list=" main.c" mlist="'main.c', "
  for ((s = 1; s < appsrc; ++s)); do
    printf 'int app_f%d(int x) { return x * %d; }\n' "$s" "$s" >"$dir/a$s.c"
    list+=" a$s.c"
    mlist+="'a$s.c', "
  done
  for ((i = 0; i < libs; ++i)); do
    links+=" lib$i"
    mlinks+="lib$i, "
  done
  printf 'add_executable(app%s)\ntarget_link_libraries(app%s)\n' "$list" "$links" \
    >>"$dir/PlonLists.txt"
  printf "executable('app', %slink_with: [%s])\n" "$mlist" "$mlinks" >>"$dir/meson.build"
}

# write_pairs_project DIR LIBRARIES SOURCES: LIBRARIES static libraries lib<i> of SOURCES
# sources each in subdirectories, each linked by a program prog<i> of its own (PlonLists.txt
# only).
write_pairs_project()
{
  local dir=$1 libs=$2 per=$3 i s list
  mkdir -p "$dir"
  printf 'plon_minimum_required(VERSION 2.8)\nproject(Pairs C)\n' >"$dir/PlonLists.txt"
  for ((i = 0; i < libs; ++i)); do
    mkdir -p "$dir/lib$i"
    list=""
    for ((s = 0; s < per; ++s)); do
      printf 'int lib%d_f%d(int x) { return x + %d; }\n' "$i" "$s" "$s" >"$dir/lib$i/s$s.c"
      list+=" s$s.c"
    done
    printf 'int lib%d_f0(int x);\nint main(void) { return lib%d_f0(0); }\n' "$i" "$i" \
      >"$dir/lib$i/main.c"
    printf 'add_library(lib%d STATIC%s)\nadd_executable(prog%d main.c)\n' "$i" "$list" "$i" \
      >"$dir/lib$i/PlonLists.txt"
    printf 'target_link_libraries(prog%d lib%d)\n' "$i" "$i" >>"$dir/lib$i/PlonLists.txt"
    printf 'add_subdirectory(lib%d)\n' "$i" >>"$dir/PlonLists.txt"
  done
}

# seconds CMD...: the wall time of the command in seconds; its output goes to $tmp/log.
seconds()
{
  local start end
  start=$(date +%s%N)
  if ! "$@" >"$tmp/log" 2>&1; then
    echo "failed: $*" >&2
    tail -n 20 "$tmp/log" >&2
    return 1
  fi
  end=$(date +%s%N)
  local ms=$(((end - start) / 1000000))
  printf '%d.%03d' $((ms / 1000)) $((ms % 1000))
}

