# Every find module on this Debian system: what it finds where the -dev package put it, and
# NOTFOUND with a false _FOUND when the search is re-rooted into an empty directory.  The values
# wanted come from the system's own tools (pkg-config, the programs' --version).
. "$TESTS/e2e/lib.sh"
arch=$(gcc -print-multiarch)
L=/usr/lib/$arch
pc() { pkg-config --modversion "$1"; }
# The python3 the modules find and the one the values wanted come from: a link of the case's
# own to the interpreter python3 runs now, first on PATH, where a version manager's shims may
# come and go while the case runs.
mkdir pybin
ln -s "$(python3 -c 'import sys; print(sys.executable)')" pybin/python3
export PATH=$PWD/pybin:$PATH

# variable | value when found | value when hidden
table="ZLIB_FOUND|TRUE|FALSE
ZLIB_INCLUDE_DIR|/usr/include|ZLIB_INCLUDE_DIR-NOTFOUND
ZLIB_LIBRARY|$L/libz.so|ZLIB_LIBRARY-NOTFOUND
ZLIB_INCLUDE_DIRS|/usr/include|
ZLIB_LIBRARIES|$L/libz.so|
ZLIB_VERSION_STRING|$(pc zlib)|
BZIP2_FOUND|TRUE|FALSE
BZIP2_INCLUDE_DIR|/usr/include|BZIP2_INCLUDE_DIR-NOTFOUND
BZIP2_LIBRARIES|$L/libbz2.so|
EXPAT_FOUND|TRUE|FALSE
EXPAT_INCLUDE_DIRS|/usr/include|
EXPAT_LIBRARY|$L/libexpat.so|EXPAT_LIBRARY-NOTFOUND
EXPAT_VERSION_STRING|$(pc expat)|
CURL_FOUND|TRUE|FALSE
CURL_INCLUDE_DIR|/usr/include/$arch|CURL_INCLUDE_DIR-NOTFOUND
CURL_LIBRARIES|$L/libcurl.so|
CURL_VERSION_STRING|$(pc libcurl)|
CURSES_FOUND|TRUE|FALSE
CURSES_INCLUDE_DIR|/usr/include|
CURSES_LIBRARY|$L/libncurses.so|CURSES_LIBRARY-NOTFOUND
CURSES_LIBRARIES|$L/libncurses.so;$L/libform.so|
CURSES_HAVE_CURSES_H|/usr/include/curses.h|
CURSES_VERSION_STRING|$(pc ncurses | cut -d. -f1,2)|
X11_FOUND|TRUE|FALSE
X11_INCLUDE_DIR|/usr/include|
X11_X11_LIB|$L/libX11.so|X11_X11_LIB-NOTFOUND
X11_LIBRARIES|$L/libX11.so;$L/libXext.so|
OPENGL_FOUND|TRUE|FALSE
OPENGL_INCLUDE_DIR|/usr/include|OPENGL_INCLUDE_DIR-NOTFOUND
OPENGL_gl_LIBRARY|$L/libGL.so|OPENGL_gl_LIBRARY-NOTFOUND
OPENGL_GLU_FOUND|TRUE|FALSE
OPENGL_LIBRARIES|$L/libGLU.so;$L/libGL.so|
GLUT_FOUND|TRUE|FALSE
GLUT_INCLUDE_DIR|/usr/include|GLUT_INCLUDE_DIR-NOTFOUND
GLUT_glut_LIBRARY|$L/libglut.so|GLUT_glut_LIBRARY-NOTFOUND
GLUT_INCLUDE_DIRS|/usr/include|
GLUT_LIBRARIES|$L/libglut.so|
GLUT_INCLUDE_PATH|/usr/include|
GLUT_LIBRARY|$L/libglut.so|
PYTHONINTERP_FOUND|TRUE|FALSE
PYTHON_EXECUTABLE|$PWD/pybin/python3|PYTHON_EXECUTABLE-NOTFOUND
PYTHON_VERSION_STRING|$(pybin/python3 -c 'import platform; print(platform.python_version())')|
PERL_FOUND|TRUE|FALSE
PERL_EXECUTABLE|$(command -v perl)|PERL_EXECUTABLE-NOTFOUND
PERL|$(command -v perl)|PERL_EXECUTABLE-NOTFOUND
PERL_VERSION_STRING|$(perl -e 'printf "%vd", $^V')|
GIT_FOUND|TRUE|FALSE
GIT_EXECUTABLE|$(command -v git)|GIT_EXECUTABLE-NOTFOUND
GIT_VERSION_STRING|$(git --version | sed 's/^git version //')|
DOXYGEN_FOUND|TRUE|FALSE
DOXYGEN_EXECUTABLE|$(command -v doxygen)|DOXYGEN_EXECUTABLE-NOTFOUND
DOXYGEN_VERSION|$(doxygen --version)|
DOXYGEN_DOT_EXECUTABLE|$(command -v dot)|DOXYGEN_DOT_EXECUTABLE-NOTFOUND
PKG_CONFIG_FOUND|TRUE|FALSE
PKG_CONFIG_EXECUTABLE|$(command -v pkg-config)|PKG_CONFIG_EXECUTABLE-NOTFOUND
PKG_CONFIG_VERSION_STRING|$(pkg-config --version)|
Z_FOUND|1|
Z_LIBRARIES|z|
Z_LDFLAGS|$(pkg-config --libs zlib | sed 's/ *$//')|
Z_VERSION|$(pc zlib)|
Threads_FOUND|TRUE|TRUE
PLON_THREAD_LIBS_INIT||"
# Each X11 extension: name, library variable and library file; the headers lie in /usr/include.
for x in Xrandr:Xrandr:Xrandr Xinput:Xinput:Xi Xi:Xi:Xi Xkb:X11:X11 Xkbfile:Xkbfile:xkbfile \
  xf86vmode:Xxf86vm:Xxf86vm Xcursor:Xcursor:Xcursor Xinerama:Xinerama:Xinerama Xext:Xext:Xext \
  XShm:Xext:Xext Xft:Xft:Xft Xrender:Xrender:Xrender Xss:Xss:Xss Xt:Xt:Xt Xmu:Xmu:Xmu Xpm:Xpm:Xpm \
  Xshape:Xext:Xext dpms:Xext:Xext Xfixes:Xfixes:Xfixes Xcomposite:Xcomposite:Xcomposite \
  Xdmcp:Xdmcp:Xdmcp Xau:Xau:Xau ICE:ICE:ICE SM:SM:SM Xscreensaver:Xscreensaver:Xss; do
  IFS=: read -r name lib file <<X
$x
X
  table="$table
X11_${name}_FOUND|TRUE|FALSE
X11_${name}_INCLUDE_PATH|/usr/include|X11_${name}_INCLUDE_PATH-NOTFOUND
X11_${lib}_LIB|$L/lib$file.so|X11_${lib}_LIB-NOTFOUND"
done
show=$(printf '%s\n' "$table" | cut -d'|' -f1 | paste -sd';')

mkdir empty found hidden
(cd found && plon -DSHOW="$show" ../src) >found.log 2>&1 || fail "found: $(content found.log)"
(cd hidden && plon -DSHOW="$show" -DHIDE="$PWD/../empty" ../src) >hidden.log 2>&1 ||
  fail "hidden: $(content hidden.log)"
while IFS='|' read -r var yes no; do
  grep -qxF -- "-- $var=$yes" found.log || fail "found: $var: $(grep -- "-- $var=" found.log)"
  grep -qxF -- "-- $var=$no" hidden.log || fail "hidden: $var: $(grep -- "-- $var=" hidden.log)"
done <<T
$table
T

# A GLUT library without GL/glut.h beside it is no GLUT: the header is named as missing.
root=$PWD/glut-root
mkdir -p "$root/lib" partial
ln -s "$L/libglut.so" "$root/lib/libglut.so"
(cd partial && plon -DSHOW="GLUT_FOUND;GLUT_glut_LIBRARY;GLUT_INCLUDE_DIR;GLUT_LIBRARIES" \
  -DHIDE="$root" ../src) >partial.log 2>&1 || fail "partial: $(content partial.log)"
file_has "partial" partial.log "-- Could NOT find GLUT (missing: GLUT_INCLUDE_DIR)" \
  "-- GLUT_FOUND=FALSE" "-- GLUT_glut_LIBRARY=$root/lib/libglut.so" \
  "-- GLUT_INCLUDE_DIR=GLUT_INCLUDE_DIR-NOTFOUND" "-- GLUT_LIBRARIES="

# Each module reports once, in the usual words.
for name in ZLIB BZip2 EXPAT CURL Curses X11 OpenGL GLUT PythonInterp Perl Git Doxygen PkgConfig; do
  [ "$(grep -c -- "^-- Found $name: " found.log)" = 1 ] || fail "found: no single line for $name"
  [ "$(grep -c -- "^-- Could NOT find $name (missing: " hidden.log)" = 1 ] ||
    fail "hidden: no single line for $name"
done
out_lines() { grep -E -- "^-- (Found|Could NOT find) ($1)[: ]" "$2"; }
[ "$(out_lines 'ZLIB|CURL|PkgConfig' found.log)" = "-- Found ZLIB: $L/libz.so (found version \"$(pc zlib)\")
-- Found CURL: $L/libcurl.so (found version \"$(pc libcurl)\")
-- Found PkgConfig: $(command -v pkg-config) (found version \"$(pkg-config --version)\")" ] ||
  fail "found lines: $(out_lines 'ZLIB|CURL|PkgConfig' found.log)"
[ "$(out_lines 'ZLIB|X11' hidden.log)" = "-- Could NOT find ZLIB (missing: ZLIB_LIBRARY ZLIB_INCLUDE_DIR)
-- Could NOT find X11 (missing: X11_X11_LIB X11_X11_INCLUDE_PATH)" ] ||
  fail "hidden lines: $(out_lines 'ZLIB|X11' hidden.log)"
grep -qxF -- "-- pkg-config tool not found" hidden.log || fail "hidden: pkg_check_modules said nothing"

# The help lists each module with the brief of its opening comment.
plon --help-module-list >list.txt
for name in PackageHandleStandardArgs Threads PkgConfig ZLIB BZip2 EXPAT CURL Curses X11 OpenGL \
  GLUT PythonInterp Perl Git Doxygen; do
  grep -qxF "Find$name" list.txt || fail "help list: no Find$name"
  brief=$(sed -n '1s/^# - //p' "$TESTS/../Modules/Find$name.plon")
  run plon --help-module "Find$name"
  status_is "help Find$name" 0
  [ -n "$brief" ] && tr -s ' \n' ' ' <.out.txt | grep -qF -- "$brief" ||
    fail "help Find$name: [$brief] not in $(content .out.txt)"
done

finish
