# A project builds with what the find modules found: a program using a function of every X11
# extension through its header and library, headers written at build time by ${PERL} and
# ${PYTHON_EXECUTABLE} while a python3 that does not run comes first on PATH, and a GLUT sample.
. "$TESTS/e2e/lib.sh"
mkdir shims b
printf '#!/bin/sh\necho "python3: command not found" >&2\nexit 127\n' >shims/python3
printf '#!/bin/sh\n' >shims/plon-shim-tool
chmod +x shims/python3 shims/plon-shim-tool
py=$(command -v python3)
pv=$(python3 -c 'import platform; print(platform.python_version())')
export PATH=$PWD/shims:$PATH

(cd b && plon ../src) >.out.txt 2>.err.txt
status=$?
status_is "configure" 0
out_has "configure" "-- Found X11: /usr/lib/$(gcc -print-multiarch)/libX11.so" \
  "-- Found Perl: $(command -v perl) (found version \"$(perl -e 'printf "%vd", $^V')\")" \
  "-- Skipping $PWD/shims/python3: it does not run (127)" \
  "-- Found PythonInterp: $py (found version \"$pv\")" "-- tool=$PWD/shims/plon-shim-tool" \
  "-- Found GLUT: /usr/lib/$(gcc -print-multiarch)/libglut.so"

run make -C b
status_is "build" 0
[ "$(b/xprobe)" = "perl $(perl -e 'printf "%vd", $^V'), python $pv, 24 functions, xkb matches, xpm matches" ] ||
  fail "run: [$(b/xprobe)]"
[ "$(b/glutprobe)" = "freeglut, GLUT API 4" ] || fail "run: [$(b/glutprobe)]"

# A second configure finds everything in the cache and says nothing of it.
(cd b && plon .) >.out.txt 2>.err.txt
status=$?
status_is "again" 0
grep -E -e '-- (Found|Skipping|Could NOT)' .out.txt && fail "again: [$(content .out.txt)]"
finish
