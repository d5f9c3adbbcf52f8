# A symbolic link the project installs leads none of the packager's installs out of its staging
# tree: with and without DESTDIR, per component, for each generator and each install way, a
# destination or a directory made through such a link fails the package, naming it; nothing is
# written outside and no package is made.  Links that stay inside are followed, and the root of
# the staging tree is inside it.
. "$TESTS/e2e/bundo/lib.sh"
top=$PWD
mkdir -p outside src/d/kept src/d2/evil
ln -s "$top/outside" src/d/evil
ln -s kept src/d/in
echo k >src/d/kept/k.txt
echo g >src/g.txt
echo x >src/d2/evil/x.txt
echo t >src/top.txt
cat >src/PlonLists.txt <<'X'
plon_minimum_required(VERSION 2.8)
project(p NONE)
install(FILES top.txt DESTINATION . COMPONENT base)
install(DIRECTORY d DESTINATION share COMPONENT base)
if(INTO STREQUAL "made")
  install(DIRECTORY d2/ DESTINATION share/d COMPONENT base)
else()
  install(FILES g.txt DESTINATION share/d/${INTO} COMPONENT base)
endif()
set(BUNDO_PACKAGE_VERSION 1.0)
set(BUNDO_PACKAGE_CONTACT me)
include(Bundo)
X
configure "$top/src" "$top/build"
cd build

# members FILE: the package's members, one a line.
members()
{
  case $1 in
  *.deb) dpkg-deb --fsys-tarfile "$1" | tar tf - ;;
  *.rpm) rpm -qlp "$1" 2>/dev/null ;;
  *) tar tzf "$1" ;;
  esac
}

# outside_untouched LABEL: nothing was written into the directory the link leads to.
outside_untouched()
{
  [ -z "$(ls -A "$top/outside")" ] || fail "$1: written outside: [$(ls -A "$top/outside")]"
  rm -rf "${top:?}/outside/"*
}

p=p-1.0-Linux
tgz=$PWD/_Bundo_Packages/Linux/TGZ/$p
deb=$PWD/_Bundo_Packages/Linux/DEB/$p
comp="-D BUNDO_ARCHIVE_COMPONENT_INSTALL=ON -D BUNDO_COMPONENTS_ALL=base"
# columns: generator | options | where g.txt goes (made: a directory is made there) | package |
# the error (joined into one line), or a member of the package
while IFS='|' read -r generator options into package want; do
  label="$generator [$options] $into"
  (plon "-DINTO=$into" . >configure.log 2>&1) || fail "$label: configure [$(content configure.log)]"
  rm -f ./*.tar.gz ./*.deb ./*.rpm
  # shellcheck disable=SC2086
  run bundo -G "$generator" $options
  if [ -z "$package" ]; then
    status_is "$label" 1
    tr -s ' \n' ' ' <.err.txt >err-line.txt
    grep -qF -- "$want" err-line.txt || fail "$label: stderr [$(content .err.txt)], wanted [$want]"
    grep -qF "Bundo Error: Error when generating package: p" .err.txt ||
      fail "$label: the package did not fail: [$(content .err.txt)]"
    [ -z "$(ls ./*.tar.gz ./*.deb ./*.rpm 2>/dev/null)" ] || fail "$label: a package was made: [$(ls)]"
  else
    status_is "$label" 0
    members "$package" >members.txt
    grep -qxF -- "$want" members.txt || fail "$label: no [$want] in [$(content members.txt)]"
    grep -qx ".*/kept/g.txt" members.txt || fail "$label: no kept/g.txt in [$(content members.txt)]"
  fi
  outside_untouched "$label"
done <<X
TGZ||evil||file called with DESTINATION that leaves the staging tree: $tgz/share/d/evil
TGZ|-D BUNDO_SET_DESTDIR=ON|evil||file called with DESTINATION that leaves DESTDIR: /share/d/evil
TGZ|$comp|evil||file called with DESTINATION that leaves the staging tree: $tgz/base/share/d/evil
TGZ|$comp -D BUNDO_SET_DESTDIR=ON|evil||file called with DESTINATION that leaves DESTDIR: /share/d/evil
TGZ||made||INSTALL cannot make directory "$tgz/share/d/evil": a symbolic link leads it out of the staging tree.
TGZ|-D BUNDO_SET_DESTDIR=ON|made||INSTALL cannot make directory "$tgz/share/d/evil": a symbolic link leads it out of DESTDIR.
TGZ|$comp|made||INSTALL cannot make directory "$tgz/base/share/d/evil": a symbolic link leads it out of the staging tree.
DEB||evil||file called with DESTINATION that leaves DESTDIR: /usr/share/d/evil
DEB|-D BUNDO_SET_DESTDIR=OFF|made||INSTALL cannot make directory "$deb/usr/share/d/evil": a symbolic link leads it out of DESTDIR.
STGZ||evil||file called with DESTINATION that leaves the staging tree:
ZIP|$comp|made||a symbolic link leads it out of the staging tree.
RPM|-D BUNDO_RPM_COMPONENT_INSTALL=ON -D BUNDO_COMPONENTS_ALL=base|evil||file called with DESTINATION that leaves DESTDIR: /usr/share/d/evil
TGZ||in|$p.tar.gz|$p/top.txt
TGZ|-D BUNDO_SET_DESTDIR=ON|in|$p.tar.gz|$p/top.txt
TGZ|$comp|in|$p-base.tar.gz|top.txt
TGZ|$comp -D BUNDO_SET_DESTDIR=ON|in|$p-base.tar.gz|top.txt
DEB||in|$p.deb|./usr/top.txt
X

# The other install ways: an install script, and installed directories staged after a command
# that leaves a link to the outside in the staging tree.  A pair of links only gets its
# directory made in the staging tree, not in the packager's directory.
cd "$top"
mkdir -p ways/through/evil ways/linked/evil ways/links
echo g >ways/through/evil/g.txt
ln -s g.txt ways/linked/evil/l.txt
ln -s target ways/links/lnk
cat >ways/inst.plon <<'X'
file(INSTALL DESTINATION "${PLON_INSTALL_PREFIX}/share" TYPE DIRECTORY FILES "${SRC}/d")
file(INSTALL DESTINATION "${PLON_INSTALL_PREFIX}/share/d/evil" TYPE FILE FILES "${SRC}/g.txt")
X
cat >ways/link.sh <<'X'
#!/bin/sh
mkdir -p "$DESTDIR$PLON_INSTALL_PREFIX"
ln -s "$OUTSIDE" "$DESTDIR$PLON_INSTALL_PREFIX/evil"
X
chmod 755 ways/link.sh
export OUTSIDE=$top/outside
cd ways
staging=$PWD/_Bundo_Packages/TGZ/proj-1.0-Linux
# columns: options | the error (joined into one line), or a member of the package
while IFS='|' read -r options want; do
  label="[$options]"
  rm -f ./*.tar.gz
  # shellcheck disable=SC2086
  run bundo -G TGZ $proj_options -D "SRC=$top/src" $options
  if [ "${want#proj-1.0-Linux/}" = "$want" ]; then
    status_is "$label" 1
    tr -s ' \n' ' ' <.err.txt >err-line.txt
    grep -qF -- "$want" err-line.txt || fail "$label: stderr [$(content .err.txt)], wanted [$want]"
    [ -z "$(ls ./*.tar.gz 2>/dev/null)" ] || fail "$label: a package was made: [$(ls)]"
  else
    status_is "$label" 0
    tar tvzf proj-1.0-Linux.tar.gz >members.txt
    grep -qF -- "$want" members.txt || fail "$label: no [$want] in [$(content members.txt)]"
  fi
  outside_untouched "$label"
done <<X
-D BUNDO_INSTALL_COMMANDS=true -D BUNDO_INSTALL_SCRIPT=$PWD/inst.plon|file called with DESTINATION that leaves the staging tree: $staging//share/d/evil
-D BUNDO_INSTALL_COMMANDS=true -D BUNDO_INSTALL_SCRIPT=$PWD/inst.plon -D BUNDO_SET_DESTDIR=ON|file called with DESTINATION that leaves DESTDIR: /share/d/evil
-D BUNDO_INSTALL_COMMANDS=$PWD/link.sh -D BUNDO_INSTALLED_DIRECTORIES=$PWD/through;.|Bundo Error: Problem copying file: $PWD/through/evil/g.txt -> $staging//./evil/g.txt: a symbolic link leads it out of the staging tree.
-D BUNDO_INSTALL_COMMANDS=$PWD/link.sh -D BUNDO_INSTALLED_DIRECTORIES=$PWD/linked;.|Bundo Error: Cannot create symlink: evil/l.txt--> g.txt: a symbolic link leads it out of the staging tree.
-D BUNDO_INSTALLED_DIRECTORIES=$PWD/links;sub|proj-1.0-Linux/sub/lnk -> target
X
[ ! -L lnk ] && [ ! -e sub ] || fail "links staged in the packager's directory: [$(ls)]"
finish
