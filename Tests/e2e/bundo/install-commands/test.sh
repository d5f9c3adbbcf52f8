# Install commands fill the staging tree, with DESTDIR or with the prefix; a failing command
# leaves its output in InstallOutput.log and fails the package, as a failing preinstall step of
# a build tree does in PreinstallOutput.log.  Install scripts run in the packager with
# PLON_INSTALL_PREFIX.
. "$TESTS/e2e/bundo/lib.sh"
cat >install.sh <<'X'
#!/bin/sh
# Installs one file where DESTDIR and PLON_INSTALL_PREFIX say and records what it saw.
echo "DESTDIR=[$DESTDIR] PREFIX=[$PLON_INSTALL_PREFIX]" >"$SEEN"
mkdir -p "$DESTDIR$PLON_INSTALL_PREFIX/opt"
echo installed >"$DESTDIR$PLON_INSTALL_PREFIX/opt/x.txt"
X
chmod 755 install.sh
export SEEN=$PWD/seen.txt
staging=$PWD/_Bundo_Packages/TGZ/proj-1.0-Linux
# An inherited DESTDIR never leaks into the commands.
while IFS='|' read -r destdir seen member; do
  DESTDIR=/inherited run bundo -G TGZ $proj_options -D "BUNDO_INSTALL_COMMANDS=$PWD/install.sh" \
    -D "BUNDO_SET_DESTDIR=$destdir"
  status_is "SET_DESTDIR=[$destdir]" 0
  is_text seen.txt "$seen
" || fail "SET_DESTDIR=[$destdir]: commands saw [$(content seen.txt)]"
  [ "$(tar tzf proj-1.0-Linux.tar.gz)" = "$member" ] ||
    fail "SET_DESTDIR=[$destdir]: lists [$(tar tzf proj-1.0-Linux.tar.gz)]"
done <<X
ON|DESTDIR=[$staging] PREFIX=[$staging]|proj-1.0-Linux$staging/opt/x.txt
|DESTDIR=[] PREFIX=[$staging/]|proj-1.0-Linux/opt/x.txt
OFF|DESTDIR=[] PREFIX=[$staging/]|proj-1.0-Linux/opt/x.txt
X

# A command that fails: its output is kept, later commands do not run, nothing is packaged.
printf '#!/bin/sh\necho "broken step said this"\nexit 3\n' >broken.sh
chmod 755 broken.sh
rm -f proj-1.0-Linux.tar.gz seen.txt
run bundo -G TGZ $proj_options -D "BUNDO_INSTALL_COMMANDS=$PWD/broken.sh;$PWD/install.sh"
status_is "failing command" 1
log=$PWD/_Bundo_Packages/TGZ/InstallOutput.log
stderr_is "failing command" "Bundo Error: Problem running install command: $PWD/broken.sh
Please check $log for errors
Bundo Error: Error when generating package: proj
"
file_has "log" "$log" "# Run command: $PWD/broken.sh" "# Output:" "broken step said this"
[ -e seen.txt ] && fail "a command after the failing one ran"
[ -e proj-1.0-Linux.tar.gz ] && fail "a package was made"

# A build tree whose preinstall step fails: the same report, its output kept with the directory
# it ran in.
mkdir -p breaks/src breaks/build
cat >breaks/src/PlonLists.txt <<'X'
plon_minimum_required(VERSION 2.8)
project(breaks NONE)
add_custom_target(breaks ALL COMMAND echo preinstall step said this COMMAND false)
X
configure "$PWD/breaks/src" "$PWD/breaks/build"
make_program=$(sed -n 's/^PLON_MAKE_PROGRAM:FILEPATH=//p' breaks/build/PlonCache.txt)
run bundo -G TGZ $proj_options -D "BUNDO_PLON_GENERATOR=Unix Makefiles" \
  -D "BUNDO_INSTALL_PLON_PROJECTS=$PWD/breaks/build;breaks;ALL;/"
status_is "failing preinstall" 1
log=$PWD/_Bundo_Packages/TGZ/PreinstallOutput.log
stderr_is "failing preinstall" "Bundo Error: Problem running install command: $make_program \"preinstall\"
Please check $log for errors
Bundo Error: Error when generating package: proj
"
file_has "preinstall log" "$log" "# Run command: $make_program \"preinstall\"" \
  "# Directory: $PWD/breaks/build" "# Output:" "preinstall step said this"
[ -e proj-1.0-Linux.tar.gz ] && fail "failing preinstall: a package was made"

# An install script runs in the packager and installs below PLON_INSTALL_PREFIX.
cat >inst.plon <<'X'
file(WRITE "${PLON_INSTALL_PREFIX}/share/from-script.txt" "${BUNDO_PACKAGE_NAME}\n")
X
run bundo -G TGZ $proj_options -D BUNDO_INSTALL_COMMANDS=true -D "BUNDO_INSTALL_SCRIPT=$PWD/inst.plon"
status_is "install script" 0
[ "$(tar xOzf proj-1.0-Linux.tar.gz proj-1.0-Linux/share/from-script.txt)" = proj ] ||
  fail "install script: [$(tar tzf proj-1.0-Linux.tar.gz)]"
finish
