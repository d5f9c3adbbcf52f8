# Goals named together on one "make -j" line, in the top directory and in a subdirectory,
# build what they share once: each object is compiled and each library linked once, while the
# goals' compiles still run side by side; a "make -j4" alone as well.
. "$TESTS/e2e/makefiles/lib.sh"
mkdir -p src/sub log/running
for i in 1 2 3 4 5 6; do printf 'int a%d(void) { return %d; }\n' $i $i >src/a$i.c; done
printf 'int a1(void);\nint b(void) { return a1(); }\n' >src/sub/b.c
printf 'int a2(void);\nint c(void) { return a2(); }\n' >src/sub/c.c
cat >src/PlonLists.txt <<'P'
plon_minimum_required(VERSION 2.8)
project(G C)
add_library(a SHARED a1.c a2.c a3.c a4.c a5.c a6.c)
add_subdirectory(sub)
P
printf 'add_library(b SHARED b.c)\ntarget_link_libraries(b a)\n' >src/sub/PlonLists.txt
printf 'add_library(c SHARED c.c)\ntarget_link_libraries(c a)\n' >>src/sub/PlonLists.txt

# The compiler, while a build runs with CC_LOG set, notes each file it makes and how many of
# its runs were going on when it had waited a second (long enough for make to start the others
# that have a job slot, even on a loaded machine).
cat >cc <<'X'
#!/bin/sh
[ -n "${CC_LOG:-}" ] || exec gcc "$@"
out= prev=
for arg; do
  [ "$prev" = -o ] && out=$arg
  prev=$arg
done
: >"$CC_LOG/running/$$"
sleep 1
at_once=$(ls "$CC_LOG/running" | wc -l)
rm -f "$CC_LOG/running/$$"
gcc "$@" || exit
printf '%s %s\n' "${out##*/}" "$at_once" >>"$CC_LOG/made.txt"
X
chmod +x cc
CC=$PWD/cc configure
ok "configure"

# label | directory | goals | the files made, each once
while IFS='|' read -r label dir goals made; do
  rm -f log/made.txt
  (cd build && make clean) >/dev/null 2>&1
  # shellcheck disable=SC2086
  CC_LOG=$PWD/log MKDIR=$dir mk -j4 $goals
  ok "$label"
  got=$(cut -d' ' -f1 log/made.txt 2>/dev/null | LC_ALL=C sort | tr '\n' ' ')
  [ "$got" = "$made " ] || fail "$label: made [$got], wanted [$made ] (output [$(content .out.txt)])"
  [ "$(sort -n -k2 log/made.txt | tail -n 1 | cut -d' ' -f2)" -ge 2 ] ||
    fail "$label: one compile at a time [$(content log/made.txt)]"
done <<CASES
two goals||a b|a1.c.o a2.c.o a3.c.o a4.c.o a5.c.o a6.c.o b.c.o liba.so libb.so
two goals in a subdirectory|sub|b c|a1.c.o a2.c.o a3.c.o a4.c.o a5.c.o a6.c.o b.c.o c.c.o liba.so libb.so libc.so
all||all a|a1.c.o a2.c.o a3.c.o a4.c.o a5.c.o a6.c.o b.c.o c.c.o liba.so libb.so libc.so
no goal|||a1.c.o a2.c.o a3.c.o a4.c.o a5.c.o a6.c.o b.c.o c.c.o liba.so libb.so libc.so
CASES
finish
