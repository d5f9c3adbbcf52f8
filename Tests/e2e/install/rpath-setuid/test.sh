# A program's run path changed or removed keeps its owner and its whole mode, set-user-id and
# set-group-id bits included (a change of owner clears them, so they must be set after it), and
# so does the installed program whose run path the install changes.
. "$TESTS/e2e/lib.sh"
mkdir src
cat >src/PlonLists.txt <<'X'
plon_minimum_required(VERSION 2.8)
project(rps C)
add_executable(prog prog.c)
set_target_properties(prog PROPERTIES INSTALL_RPATH /opt/installed-run-path)
install(TARGETS prog RUNTIME DESTINATION bin
  PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
              WORLD_READ WORLD_EXECUTE SETUID)
X
printf 'int main(void) { return 0; }\n' >src/prog.c
mkdir build
(cd build && plon ../src && make) >configure.log 2>&1 ||
  fail "configure: $(content configure.log)"

# runpath FILE: the file's run path as readelf shows it.
runpath()
{
  readelf -d "$1" 2>/dev/null | sed -n 's/.*(R[UN]*PATH).*\[\(.*\)\]$/\1/p'
}
# A program of a known run path to edit.
gcc -o built src/prog.c -Wl,-rpath,/opt/old-run-path || fail "gcc"

# The edit, the owner and mode the program has; it must have them after the edit too.
while read -r edit owner mode; do
  label="$edit of a $owner program of mode $mode"
  cp built prog
  chown "$owner" prog && chmod "$mode" prog
  case $edit in
  RPATH_CHANGE) want=/opt/new-run-path
    printf 'file(RPATH_CHANGE FILE "%s" OLD_RPATH /opt/old-run-path NEW_RPATH %s)\n' "$PWD/prog" "$want" >edit.plon ;;
  RPATH_REMOVE) want=
    printf 'file(RPATH_REMOVE FILE "%s")\n' "$PWD/prog" >edit.plon ;;
  esac
  run plon -P edit.plon
  status_is "$label" 0
  [ "$(runpath prog)" = "$want" ] || fail "$label: run path [$(runpath prog)]"
  [ "$(stat -c '%U %a' prog)" = "${owner%%:*} $mode" ] || fail "$label: [$(stat -c '%U %a' prog)]"
done <<'X'
RPATH_CHANGE root 4755
RPATH_CHANGE nobody:nogroup 4755
RPATH_CHANGE nobody:nogroup 6711
RPATH_CHANGE root 2755
RPATH_REMOVE root 4755
RPATH_REMOVE nobody:nogroup 6755
X

# The install copies the program and changes its run path on the copy.
run make -C build install DESTDIR="$PWD/dd"
status_is "install" 0
installed=dd/usr/local/bin/prog
[ "$(runpath "$installed")" = /opt/installed-run-path ] || fail "install: run path [$(runpath "$installed")]"
[ "$(stat -c %a "$installed")" = 4755 ] || fail "install: mode $(stat -c %a "$installed")"
finish
