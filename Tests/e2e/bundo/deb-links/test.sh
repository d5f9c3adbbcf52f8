# Every staged link is packed as the link: a Debian package holds a link to a directory inside
# the staging tree, a link loop and a dangling link as links, never the files below them, and
# dpkg-deb lists and extracts it.  No generator descends into a loop (a link to the directory
# that holds it, to its parent, or a cycle through two links): each ends within seconds, the
# archives keep the loop as a link and NSIS, whose installers hold no links, refuses it.
# SIGTERM to bundo ends the command it runs, and no package is made.
. "$TESTS/e2e/bundo/lib.sh"
top=$PWD
mkdir -p src
echo in >src/in.txt
cat >src/PlonLists.txt <<'X'
plon_minimum_required(VERSION 2.8)
project(p NONE)
install(FILES in.txt DESTINATION share/d)
install(FILES in.txt DESTINATION share/c1)
install(FILES in.txt DESTINATION share/c2)
install(FILES in.txt DESTINATION lib)
# LINKS: pairs of a link's target and its place below the prefix.
while(LINKS)
  list(GET LINKS 0 to)
  list(GET LINKS 1 name)
  list(REMOVE_AT LINKS 0 1)
  install(CODE "execute_process(COMMAND \${PLON_COMMAND} -E create_symlink ${to}
    \$ENV{DESTDIR}\${PLON_INSTALL_PREFIX}/${name})")
endwhile()
if(LONG)
  install(CODE "execute_process(COMMAND sleep 60)")
endif()
set(BUNDO_PACKAGE_VERSION 1.0)
set(BUNDO_PACKAGE_CONTACT me)
include(Bundo)
X
configure "$top/src" "$top/build"
cd build
p=p-1.0-Linux
loops="../share/d;lib/dlink;.;share/d/self;..;share/d/up;../c2;share/c1/to2;../c1;share/c2/to1"


# The Debian package of each layout: the links are link members, dpkg-deb extracts it, and the
# checksums and size hold the regular files alone.
# columns: layout | links (target;place pairs) | the links as dpkg-deb -c lists them
while IFS='|' read -r layout links want; do
  (plon "-DLINKS=$links" -DLONG= . >configure.log 2>&1) || fail "$layout: configure [$(content configure.log)]"
  rm -f ./*.deb
  run timeout 60 bundo -G DEB
  status_is "$layout" 0
  package_members $p.deb >members.txt
  for link in $want; do
    grep -q "^l.* ./usr/${link%%=*} -> ${link#*=}$" members.txt ||
      fail "$layout: no link [$link] in [$(content members.txt)]"
    grep -q " ./usr/${link%%=*}/" members.txt && fail "$layout: below the link [$link] packed: [$(content members.txt)]"
  done
  rm -rf x && mkdir x
  dpkg-deb -x $p.deb x >extract.txt 2>&1 || fail "$layout: dpkg-deb -x: [$(content extract.txt)]"
  [ "$(cat x/usr/share/d/in.txt 2>&1)" = in ] || fail "$layout: extracted: [$(find x)]"
  for link in $want; do
    [ "$(readlink "x/usr/${link%%=*}")" = "${link#*=}" ] || fail "$layout: extracted ${link%%=*}: [$(find x)]"
  done
  rm -rf control && mkdir control && ar p $p.deb control.tar.gz | tar xzf - -C control
  [ "$(cut -d' ' -f3 control/md5sums | sort | tr '\n' ' ')" = \
    "usr/lib/in.txt usr/share/c1/in.txt usr/share/c2/in.txt usr/share/d/in.txt " ] ||
    fail "$layout: md5sums [$(content control/md5sums)]"
  [ "$(dpkg-deb -f $p.deb Installed-Size)" = 1 ] || fail "$layout: Installed-Size [$(dpkg-deb -f $p.deb Installed-Size)]"
done <<X
inside|../share/d;lib/dlink|lib/dlink=../share/d
loop|$loops|share/d/self=. share/d/up=.. share/c1/to2=../c2 share/c2/to1=../c1 lib/dlink=../share/d
dangling|/usr/lib/libx.so.1;lib/libx.so;libx.so.2;lib/rel.so|lib/libx.so=/usr/lib/libx.so.1 lib/rel.so=libx.so.2
X

# The loops in every generator: each ends, and the package holds the loops as links.
(plon "-DLINKS=$loops" -DLONG= . >configure.log 2>&1) || fail "loops: configure [$(content configure.log)]"
# The archive generators follow the first link of the cycle and keep the one that closes it.
followed="share/d/self share/d/up share/c1/to2/to1 share/c2/to1/to2 lib/dlink/self"
kept="share/d/self share/d/up share/c1/to2 share/c2/to1 lib/dlink"
# columns: generator | package | the prefix of the members' names | the loops' links
while IFS='|' read -r generator package prefix links; do
  rm -f ./*.tar.gz ./*.zip ./*.sh ./*.deb ./*.rpm
  run timeout 60 bundo -G "$generator"
  status_is "$generator" 0
  package_members "$package" >members.txt
  for file in share/d/in.txt share/c1/in.txt share/c2/in.txt; do
    grep -q "^-.* $prefix$file$" members.txt || fail "$generator: no $file in [$(content members.txt)]"
  done
  for link in $links; do
    grep -q "^l.* $prefix$link\( -> .*\)\?$" members.txt || fail "$generator: no link $link in [$(content members.txt)]"
  done
done <<X
TGZ|$p.tar.gz|$p/|$followed
ZIP|$p.zip|$p/|$followed
STGZ|$p.sh||$followed
DEB|$p.deb|./usr/|$kept
RPM|$p.rpm|/usr/|$kept
X
rm -f ./*.exe
run timeout 60 bundo -G NSIS
status_is "NSIS" 1
grep -q "^Bundo Error: Cannot pack .*/NSIS/$p/.*: it is a symbolic link loop$" .err.txt ||
  fail "NSIS: no loop error: [$(content .err.txt)]"
[ -z "$(ls ./*.exe 2>/dev/null)" ] || fail "NSIS: an installer was made"

# The tool-mode tar follows links to directories, but not round a loop.
mkdir -p "$top/t/d/sub"
echo t >"$top/t/d/sub/t.txt"
ln -s . "$top/t/d/self"
ln -s .. "$top/t/d/up"
cd "$top/t"
run timeout 60 plon -E tar cfz t.tgz d
status_is "tar" 0
[ "$(tar tzf t.tgz | grep -c "/t\.txt$")" = 1 ] || fail "tar: [$(tar tzf t.tgz)]"
cd "$top/build"

# SIGTERM to bundo while the staging install runs a command: the command ends with bundo.
(plon -DLINKS= -DLONG=ON . >configure.log 2>&1) || fail "long: configure [$(content configure.log)]"
rm -f ./*.deb
PL_TEST_MARK=$case_mark bundo -G DEB >long.txt 2>&1 &
bundo_pid=$!
waited=0
until marked_processes | while read -r pid; do [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = sleep ] && echo "$pid"; done | grep -q .; do
  sleep 0.1
  waited=$((waited + 1))
  [ $waited -lt 600 ] || break
done
kill -TERM $bundo_pid
wait $bundo_pid
status=$?
status_is "SIGTERM" 143
left=$(marked_survivors)
[ -z "$left" ] || { fail "SIGTERM: processes left running: $left"; kill $left; }
[ -z "$(ls ./*.deb 2>/dev/null)" ] || fail "SIGTERM: a package was made"
finish
