# A file the project itself installs or configures under a name the suite gives a temporary of
# another of its files (one beside "data" that a killed install of "data" could have left) is
# its own, not a leftover of a killed run: when "data" is written again, after its namesake was
# found up to date, the namesake stays, while a true leftover of "data" is still removed.
# Installed files and links, configure_file and configure_file(COPYONLY) outputs.
. "$TESTS/e2e/lib.sh"
. "$TESTS/e2e/install/leftover-lib.sh"
set -m
temporary_name data
d=$tempname
temporary_name lnk
l=$tempname
temporary_name gen
g1=$tempname
temporary_name gen
g2=$tempname
[ -n "$d" ] && [ -n "$l" ] && [ -n "$g1" ] && [ -n "$g2" ] && [ "$g1" != "$g2" ] ||
  fail "no names of temporaries: [$d] [$l] [$g1] [$g2]"
mkdir src
printf 'one\n' >src/data
printf 'own\n' >"src/$d"
ln -s data src/lnk
ln -s data "src/$l"
printf '@V@\n' >src/gen.in
cat >src/PlonLists.txt <<X
plon_minimum_required(VERSION 2.8)
project(own NONE)
set(V 1)
configure_file(gen.in $g1)
configure_file(gen.in $g2 COPYONLY)
configure_file(gen.in gen)
install(FILES $d $l data lnk DESTINATION share)
X
mkdir build
(cd build && plon -DPLON_INSTALL_PREFIX="$PWD/../inst" ../src) >configure.log 2>&1 ||
  fail "configure: $(content configure.log)"
run make -C build install
status_is "the first install" 0

# Both "data" (of another size: the times may fall in one second) and "lnk" are written again;
# their namesakes are up to date.  A killed install of "data" left its temporary.
printf 'second\n' >src/data
ln -sfn "$d" src/lnk
kill_while_writing data make -C build install
run make -C build install
status_is "the second install" 0
want=$(printf '%s\n' data "$d" lnk "$l" | sort)
[ "$(ls inst/share)" = "$want" ] || fail "the second install left [$(ls inst/share | paste -sd' ')]"
[ "$(content inst/share/data)" = second ] || fail "data holds [$(content inst/share/data)]"
[ "$(content "inst/share/$d")" = own ] || fail "$d was changed"
[ "$(readlink inst/share/lnk)" = "$d" ] || fail "lnk points at [$(readlink inst/share/lnk)]"
[ "$(readlink "inst/share/$l")" = data ] || fail "$l was changed"
out_has "the second install" "-- Removing leftover: $leftover"

# A second configure finds the three outputs up to date and removes none.
run plon build
status_is "the second configure" 0
for name in gen "$g1" "$g2"; do
  [ -f "build/$name" ] || fail "the second configure removed $name: [$(ls build | paste -sd' ')]"
done
finish
