# A program whose installed copy needs another run-time path than the build tree's, without
# the built-in path editing: it is linked again into PlonFiles/PlonRelink.dir through its
# relink script before installation, and both copies run.
. "$TESTS/e2e/target-rules/lib.sh"

configure -DPLON_NO_BUILTIN_CHRPATH=ON "-DPLON_INSTALL_PREFIX=$top/inst"
ok "configure"
mk install
ok "install"
out_contains "install" "Linking C executable hello" \
  "Linking C executable PlonFiles/PlonRelink.dir/hello"
[ -f build/PlonFiles/hello.dir/relink.txt ] || fail "no relink.txt"
[ -x build/PlonFiles/PlonRelink.dir/hello ] || fail "no relinked program"
runs "built program" "foo=42" build/hello
runs "installed program" "foo=42" inst/bin/hello
readelf -d inst/bin/hello | grep -qF "[$top/inst/lib]" ||
  fail "installed run-time path: [$(readelf -d inst/bin/hello | grep -i path)]"
readelf -d build/hello | grep -qF "[$top/build]" ||
  fail "built run-time path: [$(readelf -d build/hello | grep -i path)]"
finish
