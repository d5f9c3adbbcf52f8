# The directory-level rules: a directory's all builds its targets that are not excluded and
# its subdirectories; a directory left out of the top's all still builds its own targets when
# make runs there; a project target named "help" takes the place of the help rule; the
# preinstall rule may skip building all.
. "$TESTS/e2e/makefiles/lib.sh"

configure
ok "configure"
mk
ok "build"
[ -f build/sub/built.stamp ] || fail "build: built not built"
[ ! -e build/sub/never.stamp ] || fail "build: never built"
[ ! -e build/quiet/aside.stamp ] || fail "build: the excluded directory was built"

MKDIR=quiet mk
ok "excluded directory"
[ -f build/quiet/aside.stamp ] || fail "excluded directory: aside not built"

MKDIR=sub mk help
ok "help target"
out_has "help target" "own-help"
grep -qF "The following are some of the valid targets" build/sub/Makefile &&
  fail "sub/Makefile has a help rule besides the target"
grep -qxF "sub/all: sub/PlonFiles/built.dir/all" build/PlonFiles/Makefile2 ||
  fail "Makefile2: sub/all without built"
grep -qF "sub/all: sub/PlonFiles/never.dir/all" build/PlonFiles/Makefile2 &&
  fail "Makefile2: never in sub/all"
grep -qxF "sub/clean: sub/PlonFiles/never.dir/clean" build/PlonFiles/Makefile2 ||
  fail "Makefile2: never not cleaned with sub"
grep -qxF "quiet/all: quiet/PlonFiles/aside.dir/all" build/PlonFiles/Makefile2 ||
  fail "Makefile2: quiet/all without aside"
grep -qxF "all: quiet/PlonFiles/aside.dir/all" build/PlonFiles/Makefile2 &&
  fail "Makefile2: aside in the top all"
grep -qxF "all: sub/PlonFiles/built.dir/all" build/PlonFiles/Makefile2 ||
  fail "Makefile2: built not in the top all"
grep -qxF "preinstall: all" build/Makefile || fail "preinstall does not build all"

configure -DPLON_SKIP_INSTALL_ALL_DEPENDENCY=1
grep -qxF "preinstall: plon_check_build_system" build/Makefile ||
  fail "PLON_SKIP_INSTALL_ALL_DEPENDENCY: [$(grep '^preinstall:' build/Makefile)]"

finish
