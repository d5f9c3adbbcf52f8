# A Debian package whose project installs, at the package root, files named like the package's
# own members and control files, and links of such names that lead out of the staging tree:
# the package holds the installed files with their own contents and the links as links, its
# control archive holds the control data and the extra control file, and nothing outside the
# staging tree is written.
. "$TESTS/e2e/bundo/lib.sh"
top=$PWD
mkdir -p outside src
for name in victim.extra victim.binary victim.control; do echo "outside $name" >"outside/$name"; done
for name in control md5sums data.tar.gz; do echo "installed $name" >"src/$name"; done
printf '#!/bin/sh\nexit 0\n' >src/postinst
cat >src/PlonLists.txt <<X
plon_minimum_required(VERSION 2.8)
project(p NONE)
install(FILES control md5sums data.tar.gz DESTINATION .)
foreach(link "postinst;victim.extra" "debian-binary;victim.binary" "control.tar.gz;victim.control")
  list(GET link 0 name)
  list(GET link 1 to)
  install(CODE "execute_process(COMMAND \\\${PLON_COMMAND} -E create_symlink $top/outside/\${to}
    \\\$ENV{DESTDIR}\\\${PLON_INSTALL_PREFIX}/\${name})")
endforeach()
set(BUNDO_PACKAGING_INSTALL_PREFIX "/")
set(BUNDO_DEBIAN_PACKAGE_CONTROL_EXTRA "\${PROJECT_SOURCE_DIR}/postinst")
set(BUNDO_PACKAGE_VERSION 1.0)
set(BUNDO_PACKAGE_CONTACT me)
set(BUNDO_GENERATOR DEB)
include(Bundo)
X
configure "$top/src" "$top/build"
cd build
deb=p-1.0-Linux.deb

run make package
status_is "make package" 0
[ "$(ar t $deb | tr '\n' ' ')" = "debian-binary control.tar.gz data.tar.gz " ] || fail "ar t: [$(ar t $deb)]"
[ "$(ar p $deb debian-binary)" = "2.0" ] || fail "debian-binary [$(ar p $deb debian-binary)]"

# The data archive: the installed files with their own contents, the links as links, nothing
# of the package's own making.
dpkg-deb --fsys-tarfile $deb | tar tvf - >data.txt || fail "data archive: [$(content data.txt)]"
for link in "postinst -> $top/outside/victim.extra" "debian-binary -> $top/outside/victim.binary" \
  "control.tar.gz -> $top/outside/victim.control"; do
  grep -q "^l.* \./$link$" data.txt || fail "no link [$link] in [$(content data.txt)]"
done
[ "$(grep -c '^-' data.txt)" = 3 ] || fail "data files: [$(content data.txt)]"
mkdir data && dpkg-deb -x $deb data
for name in control md5sums data.tar.gz; do
  [ "$(cat "data/$name")" = "installed $name" ] || fail "$name in the data: [$(content "data/$name")]"
done

# The control archive: the control file, the checksums of the three files and the project's
# extra control file.
[ "$(ar p $deb control.tar.gz | tar tzf - | tr '\n' ' ')" = "./control ./md5sums ./postinst " ] ||
  fail "control members [$(ar p $deb control.tar.gz | tar tzf -)]"
mkdir control && ar p $deb control.tar.gz | tar xzf - -C control
grep -qx "Package: p" control/control || fail "control: [$(content control/control)]"
[ "$(cut -d' ' -f3 control/md5sums | tr '\n' ' ')" = "control data.tar.gz md5sums " ] ||
  fail "md5sums: [$(content control/md5sums)]"
(cd data && md5sum -c ../control/md5sums) >md5.out 2>&1 || fail "md5sum -c: [$(content md5.out)]"
cmp -s control/postinst "$top/src/postinst" || fail "postinst: [$(content control/postinst)]"
run dpkg-deb -I $deb
status_is "dpkg-deb -I" 0
out_has "dpkg-deb -I" " Package: p" " Version: 1.0"

# Nothing outside was written.
for name in victim.extra victim.binary victim.control; do
  [ "$(cat "$top/outside/$name")" = "outside $name" ] || fail "$name written: [$(content "$top/outside/$name")]"
done
[ "$(ls "$top/outside" | tr '\n' ' ')" = "victim.binary victim.control victim.extra " ] ||
  fail "outside: [$(ls "$top/outside")]"
finish
