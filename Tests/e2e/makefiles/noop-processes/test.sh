# A make with nothing to do starts few programs: a target's dependency check runs in its step's
# program, and only a target with generated sources has a make of them before the step, under
# the program that cleans up after a stop.  Counted as strace sees the starts, for the whole
# tree, two goals at once and a subdirectory, also in a build tree whose path holds a blank and
# a non-ASCII letter, where no shell may stand between make and a step.
. "$TESTS/e2e/makefiles/lib.sh"
command -v strace >/dev/null || { echo "strace is missing (scripts/install-deps)"; exit 1; }
mkdir -p src/sub
{
  printf 'plon_minimum_required(VERSION 2.8)\nproject(N C)\n'
  for i in 1 2 3; do
    printf 'int l%d(void) { return %d; }\n' $i $i >src/l$i.c
    printf 'int l%d(void);\nint main(void) { return l%d(); }\n' $i $i >src/p$i.c
    printf 'add_library(l%d STATIC l%d.c)\nadd_executable(p%d p%d.c)\n' $i $i $i $i
    printf 'target_link_libraries(p%d l%d)\n' $i $i
  done
  cat <<'P'
add_custom_command(OUTPUT gen.c
  COMMAND cp ${PROJECT_SOURCE_DIR}/gen.in gen.c DEPENDS ${PROJECT_SOURCE_DIR}/gen.in)
add_library(gen STATIC gen.c)
add_custom_command(OUTPUT note.txt COMMAND echo note >note.txt)
add_custom_target(note ALL DEPENDS note.txt)
add_subdirectory(sub)
P
} >src/PlonLists.txt
printf 'int gen(void) { return 0; }\n' >src/gen.in
printf 'int s(void) { return 1; }\n' >src/sub/s.c
printf 'int s(void);\nint main(void) { return s(); }\n' >src/sub/ps.c
printf 'add_library(s SHARED s.c)\nadd_executable(ps ps.c)\ntarget_link_libraries(ps s)\n' \
  >src/sub/PlonLists.txt

# starts LABEL DIR GOAL...: runs a no-op make -j4 of the goals in build/DIR under strace; each
# program started, its words joined by blanks, a line of .starts.txt.
starts()
{
  local label=$1 dir=$2
  shift 2
  (cd "build/$dir" && strace -f -qq -z -s 4096 -e trace=execve -e signal=none \
    -o "$top/.trace" make -j4 --no-print-directory "$@") >.out.txt 2>.err.txt
  status=$?
  ok "$label"
  sed -n 's/^[0-9]* *execve("[^"]*", \["\(.*\)"\], 0x.*/\1/p' .trace | sed 's/", "/ /g' \
    >.starts.txt
  grep -q "Built target" .out.txt || fail "$label: no target announced [$(content .out.txt)]"
  out_lacks "$label" "Building" "Linking" "Generating"
}

configure
ok "configure"
mk -j4
ok "build"
mkdir -p "build/odd ü"
(cd "build/odd ü" && plon ../../src) >.out.txt 2>.err.txt
status=$?
ok "configure in odd ü"
MKDIR="odd ü" mk -j4
ok "build in odd ü"

# Each row: the label, the directory make runs in (a '+' stands for a blank), the goals, the
# most plon starts and whether gen is among them.  The most is what these goals
# started when each target's dependency check was a make of its depend goal with nothing around
# it, and one goal make per goal on top.
rows='
whole tree|.|all|24|gen
two goals|.|p1 l2|15|
subdirectory|sub|all|8|
odd tree|odd+ü|all|24|gen
'
while IFS='|' read -r label dir goals most gen; do
  [ -n "$label" ] || continue
  # shellcheck disable=SC2086
  starts "$label" "${dir//+/ }" $goals
  n=$(grep -c '^[^ ]*/plon ' .starts.txt)
  [ "$n" -le "$most" ] || fail "$label: $n plon starts, wanted at most $most: [$(content .starts.txt)]"
  # The check runs in the step; only gen's generated sources have a make of their own, under
  # the step's cleanup.
  depends=$(grep -E ' [^ ]*/depend$' .starts.txt)
  [ -z "$depends" ] || fail "$label: depend goals made [$depends]"
  if [ -n "$gen" ]; then
    grep -qE '^[^ ]*/plon -E plon_target_build --outputs PlonFiles/gen\.dir/rule_outputs\.txt --make make -f PlonFiles/gen\.dir/build\.make PlonFiles/gen\.dir/generated$' \
      .starts.txt || fail "$label: gen's sources not made under its step [$(content .starts.txt)]"
  fi
  # A shell that starts a step ends at once on a stop, and make returns before the step.
  shells=$(grep '^/bin/sh -c .*plon_target_build' .starts.txt)
  [ -z "$shells" ] || fail "$label: steps started by a shell [$shells]"
done <<<"$rows"
finish
