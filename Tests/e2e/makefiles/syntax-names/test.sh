# File, directory and target names that make would read as syntax: "$(NAME)" references,
# "#", a leading "-" build and run with nothing expanded by make; "=", "|" and a tab, which
# GNU make cannot hold in a rule, are refused by plon with the file named.
. "$TESTS/e2e/makefiles/lib.sh"
mkdir -p src 'src/d#1' src/-subdir 'src/$(PLON_COMMAND)'
printf 'int lib1(void) { return 1; }\n' >'src/d#1/l.c'
printf 'add_library(hashlib l.c)\n' >'src/d#1/PlonLists.txt'
printf 'int lib2(void) { return 2; }\n' >src/-subdir/l.c
printf 'add_library(dashlib l.c)\n' >src/-subdir/PlonLists.txt
printf 'int lib3(void) { return 3; }\n' >'src/$(PLON_COMMAND)/l.c'
printf 'add_library(varlib l.c)\n' >'src/$(PLON_COMMAND)/PlonLists.txt'
printf 'int f1(void) { return 10; }\n' >'src/$(shell).c'
printf 'int f2(void) { return 20; }\n' >'src/x#y.c'
printf 'int f3(void) { return 30; }\n' >src/-lead.c
cat >src/main.c <<'C'
#include <stdio.h>
int lib1(void);
int lib2(void);
int lib3(void);
int f1(void);
int f2(void);
int f3(void);
int main(void)
{
  printf("%d\n", lib1() + lib2() + lib3() + f1() + f2() + f3());
  return 0;
}
C
cat >src/PlonLists.txt <<'P'
plon_minimum_required(VERSION 2.8)
project(names C)
add_subdirectory("d#1")
add_subdirectory(-subdir)
add_subdirectory("$(PLON_COMMAND)")
add_executable(prog main.c "$(shell).c" "x#y.c" -lead.c)
target_link_libraries(prog hashlib dashlib varlib)
add_executable(-hello hello.c)
P
printf '#include <stdio.h>\nint main(void) { puts("hello"); return 0; }\n' >src/hello.c
configure
ok "configure"
# A target named "-hello" is a goal of make, not options, on the command line as in the rules.
mk -- -hello
ok "make -- -hello"
run build/-hello
[ "$(cat .out.txt)" = hello ] || fail "-hello says [$(content .out.txt)] [$(content .err.txt)]"
mk
ok "build"
run build/prog
[ "$(cat .out.txt)" = 66 ] || fail "prog says [$(content .out.txt)] [$(content .err.txt)]"
for f in 'd#1/libhashlib.a' '-subdir/libdashlib.a' '$(PLON_COMMAND)/libvarlib.a' \
  'PlonFiles/prog.dir/$(shell).c.o' 'PlonFiles/prog.dir/x#y.c.o' 'PlonFiles/prog.dir/-lead.c.o'; do
  [ -f "build/$f" ] || fail "build: no $f"
done
# make expanded nothing: no object of a shortened name, nothing beside the plon program.
[ -e build/PlonFiles/prog.dir/.c.o ] && fail "build: \$(shell) was expanded"
[ -e "$(command -v plon)/PlonFiles" ] && fail "build: \$(PLON_COMMAND) was expanded"
mk
ok "nothing to do"
out_lacks "nothing to do" "Configuring" "Building" "Linking"

# Names that are refused, each named with its target; nothing is written for make to build.
while IFS='|' read -r name shown; do
  rm -rf build src
  mkdir -p build src
  name=$(printf '%b' "$name")
  : >"src/$name"
  printf 'project(P C)\nadd_library(t STATIC "%s")\n' "$name" >src/PlonLists.txt
  configure
  [ "$status" != 0 ] || fail "$shown: configure succeeded"
  grep -qxF "Plon Error: The file name \"$PWD/src/$name\" of target \"t\" cannot be used in a makefile: make cannot hold a file name with \"=\", \"|\" or a tab." .err.txt ||
    fail "$shown: stderr [$(content .err.txt)]"
  [ -e build/PlonFiles/Makefile.plon ] && fail "$shown: the build system was written as complete"
done <<X
a=b.c|equals
a\x7cb.c|bar
t\tb.c|tab
X

# A directory of such a name is refused as well, its source named.
rm -rf build src
mkdir -p build 'src/e=1'
: >'src/e=1/l.c'
printf 'add_library(eqlib l.c)\n' >'src/e=1/PlonLists.txt'
printf 'project(P C)\nadd_subdirectory("e=1")\n' >src/PlonLists.txt
configure
[ "$status" != 0 ] || fail "directory: configure succeeded"
grep -qF "The file name \"$PWD/src/e=1/l.c\" of target \"eqlib\" cannot be used in a makefile" .err.txt ||
  fail "directory: stderr [$(content .err.txt)]"
finish
