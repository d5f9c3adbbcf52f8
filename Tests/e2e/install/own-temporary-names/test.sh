# A file the project itself installs or configures under a name like a temporary of another of
# its files ("data.tmp.abc123" beside "data") is its own, not a leftover of a killed run: when
# "data" is written again, after its namesake was found up to date, the namesake stays, while a
# true leftover of "data" is still removed.  Installed files and links, configure_file and
# configure_file(COPYONLY) outputs.
. "$TESTS/e2e/lib.sh"
mkdir src
printf 'one\n' >src/data
printf 'own\n' >src/data.tmp.abc123
ln -s data src/lnk
ln -s data src/lnk.tmp.Abc123
printf '@V@\n' >src/gen.in
cat >src/PlonLists.txt <<'X'
plon_minimum_required(VERSION 2.8)
project(own NONE)
set(V 1)
configure_file(gen.in gen.tmp.abc123)
configure_file(gen.in gen.tmp.Abc123 COPYONLY)
configure_file(gen.in gen)
install(FILES data.tmp.abc123 lnk.tmp.Abc123 data lnk DESTINATION share)
X
mkdir build
(cd build && plon -DPLON_INSTALL_PREFIX="$PWD/../inst" ../src) >configure.log 2>&1 ||
  fail "configure: $(content configure.log)"
run make -C build install
status_is "the first install" 0

# Both "data" (of another size: the times may fall in one second) and "lnk" are written again;
# their namesakes are up to date.
printf 'second\n' >src/data
ln -sfn data.tmp.abc123 src/lnk
printf 'planted\n' >inst/share/data.tmp.Q1w2E3
run make -C build install
status_is "the second install" 0
want=$(printf '%s\n' data data.tmp.abc123 lnk lnk.tmp.Abc123 | sort)
[ "$(ls inst/share)" = "$want" ] || fail "the second install left [$(ls inst/share | paste -sd' ')]"
[ "$(content inst/share/data)" = second ] || fail "data holds [$(content inst/share/data)]"
[ "$(content inst/share/data.tmp.abc123)" = own ] || fail "data.tmp.abc123 was changed"
[ "$(readlink inst/share/lnk)" = data.tmp.abc123 ] || fail "lnk points at [$(readlink inst/share/lnk)]"
[ "$(readlink inst/share/lnk.tmp.Abc123)" = data ] || fail "lnk.tmp.Abc123 was changed"

# A second configure finds the three outputs up to date and removes none.
run plon build
status_is "the second configure" 0
for name in gen gen.tmp.abc123 gen.tmp.Abc123; do
  [ -f "build/$name" ] || fail "the second configure removed $name: [$(ls build | paste -sd' ')]"
done
finish
