# The install rules of the directory makefiles: a program that must be linked again before it
# is installed has a "<name>/preinstall" rule in its directory, which relinks it alone; the
# top's install/fast installs what is built without building anything first; an object that
# two targets compile has one rule that builds it in both, in the order of the targets.
. "$TESTS/e2e/target-rules/lib.sh"

configure -DPLON_NO_BUILTIN_CHRPATH=ON "-DPLON_INSTALL_PREFIX=$top/inst"
ok "configure"
mk
ok "build"

# Only the program whose installed run path differs has the relink rule.
grep -qx 'hello/preinstall:' build/sub/Makefile || fail "no hello/preinstall rule in sub/Makefile"
grep -q '^other/preinstall:' build/sub/Makefile && fail "other/preinstall rule in sub/Makefile"
relinked=build/sub/PlonFiles/PlonRelink.dir/hello
[ -e "$relinked" ] && fail "relinked before any install rule ran"
MKDIR=sub mk hello/preinstall
ok "hello/preinstall"
out_contains "hello/preinstall" "Linking C executable PlonFiles/PlonRelink.dir/hello"
[ -x "$relinked" ] || fail "hello/preinstall: no relinked program"
MKDIR=sub mk other/preinstall
[ "$status" = 0 ] && fail "other/preinstall: a rule ran [$(content .out.txt)]"

# install/fast: what install builds first (here a changed source of other) is not built; the
# built programs are installed and run.
sleep 1
printf '#include <stdio.h>\nint common(void);\nint main(void) { printf("new=%%d\\n", common()); return 0; }\n' >src/sub/other.c
mk install/fast
ok "install/fast"
grep -q 'other.dir/other.c.o' .out.txt && fail "install/fast compiled other: [$(content .out.txt)]"
out_contains "install/fast" "Installing: $top/inst/bin/hello" "Installing: $top/inst/bin/other"
runs "installed hello" "foo=42" inst/bin/hello
runs "installed other" "other=0" inst/bin/other
mk install
ok "install"
runs "installed other after install" "new=0" inst/bin/other

# The object rule of common.c builds it in both targets, hello's first.
sleep 1
printf 'int common(void) { return 2; }\n' >src/sub/common.c
MKDIR=sub mk common.o
ok "common.o"
got=$(sed -n 's/^Building C object \(.*\)$/\1/p' .out.txt | paste -sd' ')
[ "$got" = "sub/PlonFiles/hello.dir/common.c.o sub/PlonFiles/other.dir/common.c.o" ] ||
  fail "common.o built [$got] in [$(content .out.txt)]"
grep -A3 -x 'common.c.o:' build/sub/Makefile | grep -c 'build.make' | grep -qx 2 ||
  fail "common.c.o rule: [$(grep -A3 -x 'common.c.o:' build/sub/Makefile)]"
finish
