# export(PACKAGE): the registry entry under HOME (named by the MD5 of the binary directory,
# holding that directory), written once per binary directory, nothing without HOME, a warning
# when it cannot be written, and the package-name checks.
. "$TESTS/e2e/properties-cmd/lib.sh"

home=$PWD/home
mkdir -p "$home"
export HOME=$home

lists 'export(PACKAGE my.pkg-1_2)
export(PACKAGE my.pkg-1_2)'
project_case
status_is "register" 0
dir=$PWD/build
key=$(printf '%s' "$dir" | md5sum | cut -d' ' -f1)
entry=$home/.plon/packages/my.pkg-1_2/$key
is_text "$entry" "$dir
" || fail "entry: [$(ls -R "$home/.plon" 2>&1)] [$(content "$entry")]"
[ "$(ls "$home/.plon/packages/my.pkg-1_2" | wc -l)" = 1 ] || fail "more than one entry"

# An existing entry is left as it is; another binary directory adds a second one.
printf 'edited\n' >"$entry"
project_case
status_is "register again" 0
is_text "$entry" "edited
" || fail "existing entry rewritten: [$(content "$entry")]"
mkdir -p other
(cd other && plon ../src) >.out.txt 2>.err.txt || fail "other build: $(content .err.txt)"
other_key=$(printf '%s' "$PWD/other" | md5sum | cut -d' ' -f1)
is_text "$home/.plon/packages/my.pkg-1_2/$other_key" "$PWD/other
" || fail "second entry: [$(ls "$home/.plon/packages/my.pkg-1_2")]"

# Without HOME nothing is written and nothing is wrong.
rm -rf "$home/.plon"
rm -rf build
mkdir build
(cd build && env -u HOME plon ../src) >.out.txt 2>.err.txt
status=$?
status_is "no HOME" 0
[ -e "$home/.plon" ] && fail "written without HOME"

# A registry entry that cannot be written is a warning: the package's users miss it, the build
# does not.  The directory unwritable (as nobody: root may write anywhere), or a file where the
# package's directory belongs.
unwritable()
{
  mkdir -p "$home/.plon/packages"
  chmod 555 "$home/.plon/packages"
  chmod 777 build
  (cd build && plon_as_nobody ../src) >.out.txt 2>.err.txt
  status=$?
  chmod 755 "$home/.plon/packages"
  reason="Permission denied"
}
file_in_the_way()
{
  mkdir -p "$home/.plon/packages"
  printf 'mine\n' >"$home/.plon/packages/my.pkg-1_2"
  (cd build && plon ../src) >.out.txt 2>.err.txt
  status=$?
  is_text "$home/.plon/packages/my.pkg-1_2" "mine
" || fail "file in the way: changed to [$(content "$home/.plon/packages/my.pkg-1_2")]"
  reason="Not a directory"
}
lists 'export(PACKAGE my.pkg-1_2)
message(STATUS "after export")'
for setup in unwritable file_in_the_way; do
  rm -rf "$home/.plon" build
  mkdir build
  $setup
  status_is "$setup" 0
  has_text .err.txt "Plon Warning at PlonLists.txt:" &&
    has_text .err.txt "Cannot create package registry file: $home/.plon/packages/my.pkg-1_2/$key $reason" ||
    fail "$setup: stderr [$(content .err.txt)]"
  ! grep -q "Plon Error" .err.txt || fail "$setup: an error: $(content .err.txt)"
  grep -qxF -- "-- after export" .out.txt || fail "$setup: the script stopped: $(content .out.txt)"
  [ -f build/Makefile ] || fail "$setup: no build files"
done

# An entry the user cannot read is still the user's: it is left as it is (as nobody, to whom
# the mode applies).
rm -rf "$home/.plon" build
mkdir -p build "$home/.plon/packages/my.pkg-1_2"
chmod 777 build "$home/.plon/packages/my.pkg-1_2"
printf 'mine\n' >"$entry"
chmod 000 "$entry"
(cd build && plon_as_nobody ../src) >.out.txt 2>.err.txt
status=$?
status_is "unreadable entry" 0
chmod 644 "$entry"
is_text "$entry" "mine
" || fail "unreadable entry replaced: [$(content "$entry")]"

# A dangling symbolic link at the entry's name is left as it is: neither replaced nor followed.
rm -rf "$home/.plon" build
mkdir -p build "$home/.plon/packages/my.pkg-1_2"
ln -s "$PWD/nowhere" "$entry"
(cd build && plon ../src) >.out.txt 2>.err.txt
status=$?
status_is "dangling entry" 0
[ -L "$entry" ] && [ "$(readlink "$entry")" = "$PWD/nowhere" ] ||
  fail "dangling entry replaced: [$(ls -l "$entry")]"
[ ! -e nowhere ] || fail "dangling entry followed: [$(content nowhere)]"

bad_lists "no name" 'export called with too few arguments' 'export(PACKAGE)'
bad_lists "empty name" 'export PACKAGE must be given a package name.' 'export(PACKAGE "")'
bad_lists "second argument" 'export PACKAGE given unknown argumsnt: b' 'export(PACKAGE a b)'
bad_lists "blank in the name" 'export PACKAGE given invalid package name "a b".  Package names must match "^[A-Za-z0-9_.-]+$".' \
  'export(PACKAGE "a b")'
bad_lists "slash in the name" 'export PACKAGE given invalid package name "a/b".' 'export(PACKAGE a/b)'
bad_lists "dot" 'export PACKAGE given invalid package name ".".  Package names may not be "." or "..".' \
  'export(PACKAGE .)'
bad_lists "dot dot" 'export PACKAGE given invalid package name "..".  Package names may not be "." or "..".' \
  'export(PACKAGE ..)'
[ -e "$home/.plon/packages/a b" ] || [ -e "$home/.plon/packages/$key" ] ||
  [ -e "$home/.plon/$key" ] && fail "an invalid name was registered: $(ls -R "$home/.plon")"

finish
