# The modules directory is found from the running program: PLON_ROOT when it holds the
# modules, the tree above the program's directory (a source tree after make), an installed
# prefix, or the program's directory itself; links to the program are followed.
. "$TESTS/e2e/lib.sh"
unset PLON_ROOT
real=$(command -v plon)

printf 'message("root=${PLON_ROOT}")\nmessage("command=${PLON_COMMAND}")\n' >where.plon
here=$(pwd)

# layout DIR: a copy of the program at DIR/plon
layout()
{
  mkdir -p "$1"
  cp "$real" "$1/plon"
}
modules()
{
  mkdir -p "$1/Modules"
  : >"$1/Modules/Plon.plon"
}

layout tree/bin
modules tree
check "source tree" 0 "" "root=$here/tree
command=$here/tree/bin/plon
" tree/bin/plon -P where.plon

layout prefix/bin
modules prefix/share/plon
check "installed prefix" 0 "" "root=$here/prefix/share/plon
command=$here/prefix/bin/plon
" prefix/bin/plon -P where.plon

layout versioned/bin
modules versioned/share/plon-2.8
modules versioned/share/plon
check "versioned data directory first" 0 "" "root=$here/versioned/share/plon-2.8
command=$here/versioned/bin/plon
" versioned/bin/plon -P where.plon

layout flat
modules flat
check "program directory" 0 "" "root=$here/flat
command=$here/flat/plon
" flat/plon -P where.plon

mkdir links
ln -s "$here/tree/bin/plon" links/plon
check "through a link" 0 "" "root=$here/tree
command=$here/tree/bin/plon
" links/plon -P where.plon

modules env
check "PLON_ROOT wins" 0 "" "root=$here/env
command=$here/prefix/bin/plon
" env PLON_ROOT="$here/env" prefix/bin/plon -P where.plon
check "PLON_ROOT without modules is passed over" 0 "" "root=$here/prefix/share/plon
command=$here/prefix/bin/plon
" env PLON_ROOT="$here/links" prefix/bin/plon -P where.plon

layout bare/bin
check "no modules anywhere" 1 "" "Plon Error: Could not find PLON_ROOT !!!
Plon has most likely not been installed correctly.
Modules directory not found in
$here/bare/bin
root=
command=$here/bare/bin/plon
" bare/bin/plon -P where.plon

finish
