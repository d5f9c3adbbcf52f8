# A symbolic link the project installs that leads out of the staging tree is packed as the link
# itself by every archive generator, DEB and RPM, and refused by NSIS: the files it leads to (the
# packager's own) are never packed, listed in a Debian package's checksums or counted in its
# size.  A link to a directory inside the staging tree is still followed by the archive
# generators and packed as the link by DEB and RPM; a link loop there is reported and packed as
# the link.
. "$TESTS/e2e/bundo/lib.sh"
top=$PWD
mkdir -p outside/sub src/d src/kept
echo secret >outside/sub/s.txt
head -c 20000 /dev/zero >outside/big
ln -s "$top/outside" src/d/evil
echo a >src/a.txt
echo k >src/kept/k.txt
cat >src/PlonLists.txt <<X
plon_minimum_required(VERSION 2.8)
project(p NONE)
install(FILES a.txt DESTINATION share COMPONENT base)
install(DIRECTORY d kept DESTINATION share COMPONENT base)
foreach(link "$top/outside;out" "$top/outside/big;big" "kept;in" ".;loop")
  list(GET link 0 to)
  list(GET link 1 name)
  install(CODE "execute_process(COMMAND \\\${PLON_COMMAND} -E create_symlink \${to}
    \\\$ENV{DESTDIR}\\\${PLON_INSTALL_PREFIX}/share/\${name})" COMPONENT base)
endforeach()
set(BUNDO_PACKAGE_VERSION 1.0)
set(BUNDO_PACKAGE_CONTACT me)
include(Bundo)
X
configure "$top/src" "$top/build"
cd build
p=p-1.0-Linux


comp="-D BUNDO_ARCHIVE_COMPONENT_INSTALL=ON -D BUNDO_COMPONENTS_ALL=base"
# columns: generator | options | package | the prefix of the members' names
while IFS='|' read -r generator options package prefix; do
  label="$generator [$options]"
  rm -f ./*.tar.* ./*.zip ./*.sh ./*.deb
  # shellcheck disable=SC2086
  run bundo -G "$generator" $options
  status_is "$label" 0
  # A Debian package follows no link, so it meets no loop.
  [ "$generator" = DEB ] || grep -q "^Bundo Warning: Symbolic link loop not followed: .*/share/loop$" .err.txt ||
    fail "$label: no loop warning: [$(content .err.txt)]"
  package_members "$package" >members.txt
  inside=in/k.txt inlink=
  [ "$generator" = DEB ] && inside= inlink="in -> kept"
  for link in "out -> $top/outside" "big -> $top/outside/big" "d/evil -> $top/outside" "loop -> ." \
    ${inlink:+"$inlink"}; do
    case $generator in
    ZIP) grep -q "^l.* ${prefix}share/${link%% *}$" members.txt ;;
    *) grep -q "^l.* ${prefix}share/$link$" members.txt ;;
    esac || fail "$label: no link [$link] in [$(content members.txt)]"
  done
  [ -z "$inside" ] || grep -q "^-.* ${prefix}share/$inside$" members.txt ||
    fail "$label: inside link not followed: [$(content members.txt)]"
  grep -q "^-.* ${prefix}share/kept/k.txt$" members.txt || fail "$label: no kept/k.txt: [$(content members.txt)]"
  grep -qE "share/(out|d/evil|loop)/|s\.txt" members.txt && fail "$label: outside files packed: [$(content members.txt)]"
done <<X
TGZ||$p.tar.gz|$p/
TBZ2||$p.tar.bz2|$p/
TZ||$p.tar.Z|$p/
ZIP||$p.zip|$p/
STGZ||$p.sh|
TGZ|$comp|$p-base.tar.gz|
ZIP|$comp|$p-base.zip|
DEB||$p.deb|./usr/
X

# An NSIS installer holds no links, and makensis would pack what they lead to: it is refused.
rm -f ./*.exe
run bundo -G NSIS
status_is "NSIS" 1
file_has "NSIS" .err.txt \
  "Bundo Error: Cannot pack $PWD/_Bundo_Packages/Linux/NSIS/$p/share/big: a symbolic link leads it out of the staging tree" \
  "Bundo Error: Error when generating package: p"
[ -z "$(ls ./*.exe 2>/dev/null)" ] || fail "NSIS: an installer was made"

# The Debian package's checksums and size read no file outside: the 20000 bytes behind the link
# would make the size 20 or more.
mkdir control && ar p $p.deb control.tar.gz | tar xzf - -C control
[ "$(cut -d' ' -f3 control/md5sums | sort | tr '\n' ' ')" = \
  "usr/share/a.txt usr/share/kept/k.txt " ] || fail "md5sums: [$(content control/md5sums)]"
[ "$(dpkg-deb -f $p.deb Installed-Size)" = 1 ] || fail "Installed-Size [$(dpkg-deb -f $p.deb Installed-Size)]"
# rpmbuild copies the staged tree with its links as links and wants each listed itself: every
# link, also one inside the tree or a loop, is packed as the link.
run bundo -G RPM
status_is "RPM" 0
package_members $p.rpm >members.txt
for link in "out -> $top/outside" "big -> $top/outside/big" "d/evil -> $top/outside" "in -> kept" \
  "loop -> ."; do
  grep -q "^l.* /usr/share/$link$" members.txt || fail "RPM: no link [$link] in [$(content members.txt)]"
done
grep -q "^-.* /usr/share/kept/k.txt$" members.txt || fail "RPM: no kept/k.txt: [$(content members.txt)]"
grep -q "s\.txt" members.txt && fail "RPM: outside files packed: [$(content members.txt)]"
[ "$(cat "$top/outside/sub/s.txt")" = secret ] && [ "$(ls "$top/outside")" = "big
sub" ] || fail "outside changed: [$(ls -R "$top/outside")]"
finish
