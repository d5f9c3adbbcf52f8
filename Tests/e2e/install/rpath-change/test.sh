# A program whose install run path changes is installed again: its name holds the old program
# or the whole new one at every moment.  Under a file-size limit the install fails and leaves
# the old program whole and runnable, and the next install sets the new run path; with the
# staged bin directory a link out of DESTDIR the install is refused and the program out there
# is kept byte for byte; started in a loop while it is installed 40 times with alternating run
# paths, every start runs it and every install succeeds.
. "$TESTS/e2e/lib.sh"
mkdir src
cat >src/PlonLists.txt <<'X'
plon_minimum_required(VERSION 2.8)
project(rp C)
add_executable(prog prog.c)
set_target_properties(prog PROPERTIES INSTALL_RPATH "${MYRP}")
install(TARGETS prog RUNTIME DESTINATION bin)
X
# Larger than the file-size limit below, and running long enough to be caught while it runs.
cat >src/prog.c <<'X'
#include <time.h>
static const char filler[64 * 1024] = { 1 };
int main(void)
{
  struct timespec pause = { 0, 2000000 };
  nanosleep(&pause, 0);
  return filler[0] - 1;
}
X
old=/opt/old-run-path
new=/opt/new-run-path
mkdir build
cd build || exit 1
installed=$PWD/dd/usr/local/bin/prog

# configure RUNPATH: the tree built with that install run path.
configure()
{
  (plon -DMYRP="$1" ../src && make) >configure.log 2>&1 || fail "configure $1: $(content configure.log)"
}

# runpath FILE: the file's run path as readelf shows it.
runpath()
{
  readelf -d "$1" 2>/dev/null | sed -n 's/.*(R[UN]*PATH).*\[\(.*\)\]$/\1/p'
}

# installed_is LABEL RUNPATH: the installed program runs and carries RUNPATH; no temporary is
# left beside it.
installed_is()
{
  "$installed" || fail "$1: the installed program does not run [$(ls -l "$installed" 2>&1)]"
  [ "$(runpath "$installed")" = "$2" ] || fail "$1: run path [$(runpath "$installed")], wanted [$2]"
  [ -z "$(find dd -name '*.tmp.*')" ] || fail "$1: left $(find dd -name '*.tmp.*')"
}

configure "$old"
run make install DESTDIR="$PWD/dd"
status_is "first install" 0
installed_is "first install" "$old"
cp -p "$installed" ../old-prog

# A file-size limit stops the copy: the old program stays.
configure "$new"
run sh -c 'ulimit -f 8 && exec make install DESTDIR="$1"' sh "$PWD/dd"
[ "$status" != 0 ] || fail "size limit: the install succeeded: $(content .out.txt)"
cmp -s ../old-prog "$installed" || fail "size limit: the old program is not kept [$(ls -l "$installed" 2>&1)]"
installed_is "size limit" "$old"
run make install DESTDIR="$PWD/dd"
status_is "after the size limit" 0
installed_is "after the size limit" "$new"
run make install DESTDIR="$PWD/dd"
grep -qxF -- "-- Up-to-date: $installed" .out.txt || fail "install again: $(content .out.txt)"

# An install script of the older form checks the run path before the copy and changes it on the
# installed file after it; under the limit it too leaves the old program.
cat >older.plon <<'X'
IF(EXISTS "$ENV{DESTDIR}/usr/local/bin/prog" AND NOT IS_SYMLINK "$ENV{DESTDIR}/usr/local/bin/prog")
  FILE(RPATH_CHECK FILE "$ENV{DESTDIR}/usr/local/bin/prog" RPATH "${RP}")
ENDIF()
FILE(INSTALL DESTINATION "/usr/local/bin" TYPE EXECUTABLE FILES "${BUILT}")
IF(EXISTS "$ENV{DESTDIR}/usr/local/bin/prog" AND NOT IS_SYMLINK "$ENV{DESTDIR}/usr/local/bin/prog")
  FILE(RPATH_CHANGE FILE "$ENV{DESTDIR}/usr/local/bin/prog" OLD_RPATH "${BUILT_RP}" NEW_RPATH "${RP}")
ENDIF()
X
older()
{
  DESTDIR=$PWD/dd plon -DRP="$1" -DBUILT="$PWD/prog" -DBUILT_RP="$(runpath prog)" -P older.plon
}
older_limited() (
  ulimit -f 8 && older "$@"
)
cp -p "$installed" ../new-prog
run older_limited "$old"
[ "$status" != 0 ] || fail "older script, size limit: the install succeeded: $(content .out.txt)"
cmp -s ../new-prog "$installed" || fail "older script, size limit: the program is not kept"
installed_is "older script, size limit" "$new"
run older "$old"
status_is "older script" 0
installed_is "older script" "$old"
run older "$old"
stdout_is "older script again" "-- Up-to-date: $installed
"
configure "$new"
run make install DESTDIR="$PWD/dd"
installed_is "after the older script" "$new"

# The staged bin directory leads out of DESTDIR to a program of another run path.
mkdir -p ../outside out/usr/local
cp -p ../old-prog ../outside/prog
ln -s "$PWD/../outside" out/usr/local/bin
run make install DESTDIR="$PWD/out"
[ "$status" != 0 ] || fail "link out: the install succeeded"
grep -q 'leaves DESTDIR' .err.txt || fail "link out: [$(content .err.txt)]"
cmp -s ../old-prog ../outside/prog || fail "link out: the program outside is not kept [$(ls -l ../outside 2>&1)]"
[ "$(ls ../outside)" = prog ] || fail "link out: the outside directory holds [$(ls ../outside)]"

# Starts in a loop while the program is installed again and again.
: >starts.failed
(
  n=0
  while [ ! -e starts.stop ]; do
    "$installed" 2>>starts.failed || echo "start $n: status $?" >>starts.failed
    n=$((n + 1))
  done
  echo "$n" >starts.count
) &
starter=$!
for ((round = 1; round <= 40; round++)); do
  if ((round % 2)); then want=$old; else want=$new; fi
  configure "$want"
  run make install DESTDIR="$PWD/dd"
  status_is "round $round" 0
  grep -q 'could not' .err.txt && fail "round $round: $(content .err.txt)"
  [ "$(runpath "$installed")" = "$want" ] || fail "round $round: run path [$(runpath "$installed")]"
done
touch starts.stop
wait "$starter"
[ -s starts.failed ] && fail "starts during the installs failed: $(head -5 starts.failed)"
[ "$(cat starts.count)" -gt 40 ] || fail "the program was started only $(cat starts.count) times"
installed_is "after the rounds" "$new"
finish
