# What a find_package or pkg_check_modules call asks for, against Debian's zlib, git, X11, perl
# and python3 and find modules of the project (both forms of find_package_handle_standard_args):
# a version too new or not exact is not found, REQUIRED stops the configure with the usual fatal
# message naming what is missing, QUIET prints nothing, "Found" is printed once per new value,
# and a python3 that does not run is passed over.
. "$TESTS/e2e/lib.sh"
L=/usr/lib/$(gcc -print-multiarch)
zv=$(pkg-config --modversion zlib)
mkdir b empty
(cd b && plon ../src) >first.log 2>&1 || fail "first configure: $(content first.log)"

# attempt LABEL STATUS HIDE ARGS...: a configure of the tree with the find results of earlier
# attempts forgotten; HIDE 1 re-roots every search into an empty directory.
attempt()
{
  local label=$1 want=$2 hide=
  [ "$3" = 1 ] && hide=$PWD/empty
  shift 3
  cd b
  run plon -U 'ZLIB_*' -U 'GIT_*' -U 'PYTHON_*' -U 'X11_*' -U 'PERL_*' -U 'PKG_CONFIG_*' \
    -U 'Z_*' -U '__pkg_config_*' \
    -U 'FIND_PACKAGE_MESSAGE_DETAILS_*' -DHIDE="$hide" -DFIND= -DPKG= -DSEARCH= \
    -UMINE_LONG -UMINE_PATH -UMINE_OTHER -UBAR_LONG -UBar_LIBRARY "$@" ../src
  mv .out.txt .err.txt ..
  cd ..
  status_is "$label" "$want"
  # The fatal messages are wrapped at word boundaries; they are compared as one line.
  tr '\n' ' ' <.err.txt | tr -s ' ' >err.flat
}
# find_lines: the lines a find module and the fixture printed.
find_lines() { grep -vE -- '^-- (Configuring|Generating|Build files)' .out.txt; }
lines_are() { [ "$(find_lines)" = "$2" ] || fail "$1: [$(find_lines)], wanted [$2]"; }
error_has() { grep -qF -- "$2" err.flat || fail "$1: no [$2] in [$(content err.flat)]"; }

unsuitable="Could NOT find ZLIB: Found unsuitable version \"$zv\", but required is"
while IFS='|' read -r label want hide find lines; do
  attempt "$label" "$want" "$hide" -DFIND="$find"
  if [ "$want" = 0 ]; then
    lines_are "$label" "$(printf '%b' "$lines")"
  else
    error_has "$label" "$lines"
    grep -qxF -- "-- Configuring incomplete, errors occurred!" .out.txt ||
      fail "$label: the configure went on: $(content .out.txt)"
  fi
done <<T
plain|0|0|ZLIB|-- Found ZLIB: $L/libz.so (found version "$zv")\n-- result=TRUE
older version asked|0|0|ZLIB;1.2|-- Found ZLIB: $L/libz.so (found version "$zv")\n-- result=TRUE
too new|0|0|ZLIB;99|-- $unsuitable at least "99" (found $L/libz.so)\n-- result=FALSE
exact|0|0|ZLIB;$zv;EXACT|-- Found ZLIB: $L/libz.so (found version "$zv")\n-- result=TRUE
not exact|0|0|ZLIB;1.2;EXACT|-- $unsuitable exact version "1.2" (found $L/libz.so)\n-- result=FALSE
quiet found|0|0|ZLIB;QUIET|-- result=TRUE
quiet missing|0|1|ZLIB;QUIET|-- result=FALSE
too new quiet|0|0|ZLIB;99;QUIET|-- result=FALSE
missing|0|1|ZLIB|-- Could NOT find ZLIB (missing: ZLIB_LIBRARY ZLIB_INCLUDE_DIR)\n-- result=FALSE
required missing|1|1|ZLIB;REQUIRED|Could NOT find ZLIB (missing: ZLIB_LIBRARY ZLIB_INCLUDE_DIR)
required too new|1|0|ZLIB;99;REQUIRED|$unsuitable at least "99" (found $L/libz.so)
required quiet missing|1|1|ZLIB;REQUIRED;QUIET|Could NOT find ZLIB (missing: ZLIB_LIBRARY ZLIB_INCLUDE_DIR)
program too new|1|0|Git;999;REQUIRED|Could NOT find Git: Found unsuitable version
program missing|1|1|Git;REQUIRED|Could NOT find Git (missing: GIT_EXECUTABLE)
x11 quiet found|0|0|X11;QUIET|-- result=TRUE
x11 quiet missing|0|1|X11;QUIET|-- result=FALSE
x11 required missing|1|1|X11;REQUIRED|Could NOT find X11 (missing: X11_X11_LIB X11_X11_INCLUDE_PATH)
perl quiet found|0|0|Perl;QUIET|-- result=TRUE
perl required missing|1|1|Perl;REQUIRED|Could NOT find Perl (missing: PERL_EXECUTABLE)
T

# The message is printed again only when a value changes.
attempt "found" 0 0 -DFIND=ZLIB
(cd b && plon -DFIND=ZLIB ../src) >again.log 2>&1
grep -q "Found ZLIB" again.log && fail "second configure: $(content again.log)"
ln -s "$L/libz.so" libother.so
(cd b && plon -DFIND=ZLIB -DZLIB_LIBRARY="$PWD/../libother.so" ../src) >changed.log 2>&1
grep -qxF -- "-- Found ZLIB: $PWD/libother.so (found version \"$zv\")" changed.log ||
  fail "changed library: $(content changed.log)"

# A python3 first on PATH that does not run, as a version manager's shim whose interpreter is
# gone, is skipped with a line naming it, and the next python3 is found.
mkdir shims
printf '#!/bin/sh\necho "python3: command not found" >&2\nexit 127\n' >shims/python3
chmod +x shims/python3
py=$(command -v python3)
pv=$(python3 -c 'import platform; print(platform.python_version())')
skipped="-- Skipping $PWD/shims/python3: it does not run (127)"
while IFS='|' read -r label want hide find lines; do
  PATH=$PWD/shims:$PATH attempt "$label" "$want" "$hide" -DFIND="$find"
  if [ "$want" = 0 ]; then
    lines_are "$label" "$(printf '%b' "$lines")"
  else
    error_has "$label" "$lines"
  fi
done <<T
shim skipped|0|0|PythonInterp;3|$skipped\n-- Found PythonInterp: $py (found version "$pv")\n-- result=TRUE
shim required|0|0|PythonInterp;3;REQUIRED|$skipped\n-- Found PythonInterp: $py (found version "$pv")\n-- result=TRUE
shim quiet|0|0|PythonInterp;3;QUIET|-- result=TRUE
shim too new|0|0|PythonInterp;99|$skipped\n-- Could NOT find PythonInterp: Found unsuitable version "$pv", but required is at least "99" (found $py)\n-- result=FALSE
required missing|1|1|PythonInterp;REQUIRED|Could NOT find PythonInterp (missing: PYTHON_EXECUTABLE)
T
# The interpreter found is kept: a second configure runs no candidate again.
PATH=$PWD/shims:$PATH attempt "shim found" 0 0 -DFIND="PythonInterp;3"
(cd b && PATH=$PWD/../shims:$PATH plon -DFIND="PythonInterp;3" ../src) >again.log 2>&1
grep -E "Skipping|Found PythonInterp" again.log && fail "second configure: $(content again.log)"
# An interpreter the user names is kept even when it does not run: its version is unknown, so
# the version asked for is not met.
(cd b && PATH=$PWD/../shims:$PATH plon -DFIND="PythonInterp;3" -DPYTHON_EXECUTABLE="$PWD/../shims/python3" \
  ../src) >cached.log 2>&1
grep -qxF -- "$skipped" cached.log && fail "cached shim: passed over: $(content cached.log)"
file_has "cached shim" cached.log "-- result=FALSE"
tr -s ' \n' '  ' <cached.log | grep -qF "did not answer the version question (127)" ||
  fail "cached shim: no warning: $(content cached.log)"

# The project's own module: DEFAULT_MSG replaced by its message, the long form's FAIL_MESSAGE,
# its VERSION_VAR, and the variables named in the order given.
attempt "short form" 1 0 -DFIND="Mine;REQUIRED" -DMINE_PATH=/x
error_has "short form" "Mine is missing (missing: MINE_OTHER)"
attempt "long form" 1 0 -DFIND="Mine;3;REQUIRED" -DMINE_LONG=1 -DMINE_OTHER=1 -DMINE_PATH=/x
error_has "long form" "Mine is not installed: Found unsuitable version \"2.5\", but required is at least \"3\" (found /x)"
attempt "long form missing" 1 0 -DFIND="Mine;REQUIRED" -DMINE_LONG=1
error_has "long form missing" "Mine is not installed (missing: MINE_PATH MINE_OTHER)"
attempt "long form found" 0 0 -DFIND="Mine;2" -DMINE_LONG=1 -DMINE_OTHER=1 -DMINE_PATH=/x
lines_are "long form found" '-- Found Mine: /x (found version "2.5")
-- result=TRUE'

# A message holding a ";" is one argument: no part of it is taken for a variable.
while IFS='|' read -r label want args lines; do
  attempt "$label" "$want" 0 $args
  if [ "$want" = 0 ]; then
    lines_are "$label" "$(printf '%b' "$lines")"
  else
    error_has "$label" "$lines"
  fi
done <<'T'
message missing|0|-DFIND=Bar|-- msg;tail (missing: Bar_LIBRARY)\n-- result=FALSE
message found|0|-DFIND=Bar -DBar_LIBRARY=/x|-- Found Bar: /x\n-- result=TRUE
message required|1|-DFIND=Bar;REQUIRED|msg;tail (missing: Bar_LIBRARY)
fail message missing|0|-DFIND=Bar -DBAR_LONG=1|-- msg;tail (missing: Bar_LIBRARY)\n-- result=FALSE
fail message found|0|-DFIND=Bar -DBAR_LONG=1 -DBar_LIBRARY=/x|-- Found Bar: /x\n-- result=TRUE
T

# pkg_check_modules and pkg_search_module with version conditions.
while IFS='|' read -r label want hide form args lines; do
  attempt "$label" "$want" "$hide" -D"$form"="$args"
  if [ "$want" = 0 ]; then
    lines_are "$label" "$(printf '%b' "$lines")"
  else
    error_has "$label" "$lines"
  fi
done <<T
at least|0|0|PKG|Z;zlib>=1.2|-- checking for module 'zlib>=1.2'\n--   found zlib, version $zv\n-- result=1 $zv
equal|0|0|PKG|Z;zlib=$zv|-- checking for module 'zlib=$zv'\n--   found zlib, version $zv\n-- result=1 $zv
below|0|0|PKG|Z;QUIET;zlib<1|-- result= 
two modules|0|0|PKG|Z;QUIET;zlib;expat>2|-- result=1 $zv
one missing|0|0|PKG|Z;QUIET;zlib;no-such-module|-- result= 
required too new|1|0|PKG|Z;REQUIRED;zlib>=99|A required package was not found
required without pkg-config|1|1|PKG|Z;REQUIRED;zlib|pkg-config tool not found
search|0|0|SEARCH|Z;QUIET;no-such-module;zlib|-- result=1 z
search none|1|0|SEARCH|Z;REQUIRED;no-such-module;nor-this|None of the required 'no-such-module;nor-this' found
T

finish
