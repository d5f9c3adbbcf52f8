# The per-object goals of a directory's Makefile: an object, its preprocessed source and its
# assembly are made alone, in the top directory and in a subdirectory, for C and C++.
. "$TESTS/e2e/target-rules/lib.sh"

configure
ok "configure"
d=build/PlonFiles/hello.dir

mk main.o
ok "main.o"
[ -f "$d/main.c.o" ] || fail "main.o: no object"
[ ! -e build/hello ] || fail "main.o: the program was linked"
[ ! -e "$d/util.cpp.o" ] || fail "main.o: util.cpp was compiled too"

mk main.i
ok "main.i"
out_contains "main.i" "Preprocessing C source to PlonFiles/hello.dir/main.c.i"
grep -q 'return util() - 42;' "$d/main.c.i" || fail "main.i: [$(content "$d/main.c.i")]"

mk main.s
ok "main.s"
out_contains "main.s" "Compiling C source to assembly PlonFiles/hello.dir/main.c.s"
grep -q '^main:' "$d/main.c.s" || fail "main.s: [$(content "$d/main.c.s")]"

mk util.cpp.s
ok "util.cpp.s"
grep -q '^util:' "$d/util.cpp.s" || fail "util.cpp.s: [$(content "$d/util.cpp.s")]"

MKDIR=sub mk helper.o
ok "sub helper.o"
[ -f build/sub/PlonFiles/helper.dir/helper.c.o ] || fail "sub helper.o: no object"
[ ! -e build/sub/libhelper.a ] || fail "sub helper.o: the library was made"

mk
ok "build"
[ -x build/hello ] || fail "build: no program"
build/hello || fail "hello exited with $?"
finish
