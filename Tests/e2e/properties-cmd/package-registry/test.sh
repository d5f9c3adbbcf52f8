# export(PACKAGE): the registry entry under HOME (named by the MD5 of the binary directory,
# holding that directory), written once per binary directory, nothing without HOME, an error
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

# A registry that cannot be written to is an error (nobody: root may write anywhere).
mkdir -p "$home/.plon/packages"
chmod 555 "$home/.plon/packages"
rm -rf build
mkdir build
chmod 777 build
(cd build && plon_as_nobody ../src) >.out.txt 2>.err.txt
status=$?
status_is "unwritable registry" 1
has_text .err.txt "Cannot create package registry file: $home/.plon/packages/my.pkg-1_2/$key" ||
  fail "unwritable registry: $(content .err.txt)"
chmod 755 "$home/.plon/packages"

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
