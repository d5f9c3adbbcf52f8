# Names with "$" at the link: a static and a shared library and a program whose names and
# output directories hold one are made under their own names, the program links both and
# runs, and a second make links nothing.
. "$TESTS/e2e/makefiles/lib.sh"
configure
ok "configure"
mk
ok "build"
for f in 'a$b/libs$t.a' 'l$d/libh$u.so.1.2' 'l$d/libh$u.so.1' 'l$d/libh$u.so' 'b$e/p$q'; do
  [ -f "build/$f" ] || fail "build: no $f in [$(cd build && find . -name '*$*')]"
done
# make's escape stays out of what make never reads.
grep -F '$$' build/PlonFiles/*.dir/link.txt && fail "link.txt holds make's escape"
build/'b$e/p$q' || fail "the program does not run"

mk
ok "second make"
out_lacks "second make" "Linking" "Building"

finish
