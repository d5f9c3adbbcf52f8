# Running a tree's install script below DESTDIR: files, renamed files, programs and directories
# whose names and destinations hold "$", quotes and blanks arrive under those names, each
# component installs only its own rules, code runs as written, and the manifest lists what was
# installed.
. "$TESTS/e2e/lib.sh"

mkdir -p src build 'src/d $d/s'
printf 'x\n' >'src/a $x "q".txt'
printf 'h\n' >'src/d $d/s/f.h'
printf 'c\n' >'src/d $d/s/g.c'
printf '#!/bin/sh\n' >src/run.sh
cat >src/PlonLists.txt <<'EOF'
plon_minimum_required(VERSION 2.8)
project(P NONE)
install(FILES "a $x \"q\".txt" DESTINATION "share/$p x")
install(FILES "a $x \"q\".txt" DESTINATION share RENAME "r $n.txt" COMPONENT "Dev $c")
install(PROGRAMS run.sh DESTINATION bin)
install(DIRECTORY "d $d/" DESTINATION inc FILES_MATCHING PATTERN "*.h")
install(CODE "message(STATUS \"code ran in \${PLON_INSTALL_PREFIX}\")")
EOF
(cd build && plon ../src) >.out.txt 2>.err.txt
status=$?
status_is "configure" 0
[ -s .err.txt ] && fail "configure: stderr [$(content .err.txt)]"
grep -qxF '  FILE(INSTALL DESTINATION "${PLON_INSTALL_PREFIX}/share" TYPE FILE RENAME "r \$n.txt" FILES "'"$PWD"'/src/a \$x \"q\".txt")' build/plon_install.plon ||
  fail "rename rule: [$(content build/plon_install.plon)]"
grep -qxF '  message(STATUS "code ran in ${PLON_INSTALL_PREFIX}")' build/plon_install.plon ||
  fail "code rule: [$(content build/plon_install.plon)]"

D=$PWD/dest
DESTDIR=$D run plon -DPLON_INSTALL_PREFIX=/usr -P build/plon_install.plon
status_is "install" 0
[ -s .err.txt ] && fail "install: stderr [$(content .err.txt)]"
(cd "$D" && find . -type f | sort) >files.txt
is_text files.txt './usr/bin/run.sh
./usr/inc/s/f.h
./usr/share/$p x/a $x "q".txt
./usr/share/r $n.txt
' || fail "installed: [$(content files.txt)]"
grep -qxF -- '-- code ran in /usr' .out.txt || fail "code: [$(content .out.txt)]"
[ -x "$D/usr/bin/run.sh" ] || fail "the program is not executable"
is_text build/install_manifest.txt '/usr/share/$p x/a $x "q".txt
/usr/share/r $n.txt
/usr/bin/run.sh
/usr/inc/s/f.h
' || fail "manifest: [$(content build/install_manifest.txt)]"

# One component: only its rule runs, and its manifest is its own.
rm -rf "$D"
DESTDIR=$D run plon -DPLON_INSTALL_PREFIX=/usr '-DCOMPONENT=Dev $c' -P build/plon_install.plon
status_is "component" 0
(cd "$D" && find . -type f) >files.txt
is_text files.txt './usr/share/r $n.txt
' || fail "component installed: [$(content files.txt)]"
is_text 'build/install_manifest_Dev $c.txt' '/usr/share/r $n.txt
' || fail "component manifest: [$(ls build)]"

finish
