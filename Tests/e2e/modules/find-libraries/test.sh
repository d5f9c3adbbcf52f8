# The find modules of the common libraries against the Debian development packages: what each
# finds, NOTFOUND with a false _FOUND when the search is re-rooted into an empty directory,
# version requests, REQUIRED and QUIET, and a project that builds and runs one small program
# per library (a GoogleTest test run by pruvo, the OpenAL program on OpenAL Soft's silent
# device, a PhysicsFS program reading its directory). LaTeX is not installed: fake programs on PATH stand for it. The values wanted come from pkg-config and the compiler's preprocessor.
. "$TESTS/e2e/modules/find-lib.sh"
arch=$(gcc -print-multiarch)
L=/usr/lib/$arch
pc() { pkg-config --modversion "$1"; }
# macro HEADER NAME: the value the C++ preprocessor gives the macro NAME after HEADER.
macro() { printf '#include <%s>\n%s\n' "$1" "$2" | g++ -E -P -xc++ - | tail -n 1; }
ov=$(pc openssl)
xv=$(pc libxml-2.0)
pv=$(pc libpng)
tv=$(pc libtiff-4)
zv=$(pc zlib)
jv=$(printf '#include <stdio.h>\n#include <jpeglib.h>\nJPEG_LIB_VERSION\n' | gcc -E -P -xc - |
  tail -n 1)
bv=$(macro boost/version.hpp BOOST_VERSION)
bs="$((bv / 100000)).$((bv / 100 % 1000)).$((bv % 100))"
fv=$(printf '#include <ft2build.h>\n#include FT_FREETYPE_H\nFREETYPE_MAJOR FREETYPE_MINOR FREETYPE_PATCH\n' |
  gcc -E -P -I/usr/include/freetype2 -xc - | tail -n 1 | tr ' ' .)
fake=$PWD/fake
mkdir fake
for p in latex pdflatex bibtex makeindex; do
  printf '#!/bin/sh\n' >"fake/$p"
  chmod +x "fake/$p"
done
export PATH="$fake:$PATH"

# name | version | what "Found" shows | the variables missing when nothing is there
modules="OpenSSL|$ov|$L/libssl.so|OPENSSL_SSL_LIBRARY OPENSSL_CRYPTO_LIBRARY OPENSSL_INCLUDE_DIR
LibXml2|$xv|$L/libxml2.so|LIBXML2_LIBRARY LIBXML2_INCLUDE_DIR
PNG|$pv|$L/libpng.so|PNG_LIBRARY PNG_PNG_INCLUDE_DIR ZLIB_LIBRARY ZLIB_INCLUDE_DIR
JPEG|$jv|$L/libjpeg.so|JPEG_LIBRARY JPEG_INCLUDE_DIR
TIFF|$tv|$L/libtiff.so|TIFF_LIBRARY TIFF_INCLUDE_DIR
Boost|$bs|/usr/include|Boost_INCLUDE_DIR
GTest||$L/libgtest.a|GTEST_LIBRARY GTEST_INCLUDE_DIR GTEST_MAIN_LIBRARY
LATEX||$fake/latex|LATEX_COMPILER
Freetype|$fv|$L/libfreetype.so|FREETYPE_LIBRARY FREETYPE_INCLUDE_DIR_ft2build FREETYPE_INCLUDE_DIR_freetype2
OpenAL||$L/libopenal.so|OPENAL_LIBRARY OPENAL_INCLUDE_DIR
PhysFS||$L/libphysfs.so|PHYSFS_LIBRARY PHYSFS_INCLUDE_DIR"
# found_line NAME: what finding it prints (PNG finds zlib first).
zlib_line="-- Found ZLIB: $L/libz.so (found version \"$zv\")"
found_line()
{
  local name version first missing
  while IFS='|' read -r name version first missing; do
    [ "$name" = "$1" ] || continue
    [ "$name" = PNG ] && echo "$zlib_line"
    echo "-- Found $name: $first${version:+ (found version \"$version\")}"
  done <<<"$modules"
}
# find_lines FILE: the lines of the find modules and of the fixture.
find_lines() { grep -vE -- '^-- (Configuring|Generating|Build files|The C|Check for|Detecting)' "$1"; }

# variable | value when found | value when hidden
table="OPENSSL_FOUND|TRUE|FALSE
OPENSSL_INCLUDE_DIR|/usr/include|OPENSSL_INCLUDE_DIR-NOTFOUND
OPENSSL_SSL_LIBRARY|$L/libssl.so|OPENSSL_SSL_LIBRARY-NOTFOUND
OPENSSL_CRYPTO_LIBRARY|$L/libcrypto.so|OPENSSL_CRYPTO_LIBRARY-NOTFOUND
OPENSSL_LIBRARIES|$L/libssl.so;$L/libcrypto.so|
OPENSSL_VERSION|$ov|
LIBXML2_FOUND|TRUE|FALSE
LIBXML2_INCLUDE_DIR|/usr/include/libxml2|LIBXML2_INCLUDE_DIR-NOTFOUND
LIBXML2_INCLUDE_DIRS|/usr/include/libxml2|
LIBXML2_LIBRARIES|$L/libxml2.so|
LIBXML2_DEFINITIONS||
LIBXML2_XMLLINT_EXECUTABLE|$(command -v xmllint)|LIBXML2_XMLLINT_EXECUTABLE-NOTFOUND
LIBXML2_VERSION_STRING|$xv|
PNG_FOUND|TRUE|FALSE
PNG_PNG_INCLUDE_DIR|/usr/include|PNG_PNG_INCLUDE_DIR-NOTFOUND
PNG_INCLUDE_DIRS|/usr/include|
PNG_LIBRARY|$L/libpng.so|PNG_LIBRARY-NOTFOUND
PNG_LIBRARIES|$L/libpng.so;$L/libz.so|
PNG_DEFINITIONS||
PNG_VERSION_STRING|$pv|
JPEG_FOUND|TRUE|FALSE
JPEG_INCLUDE_DIR|/usr/include|JPEG_INCLUDE_DIR-NOTFOUND
JPEG_LIBRARIES|$L/libjpeg.so|
JPEG_VERSION|$jv|
TIFF_FOUND|TRUE|FALSE
TIFF_INCLUDE_DIR|/usr/include/$arch|TIFF_INCLUDE_DIR-NOTFOUND
TIFF_LIBRARIES|$L/libtiff.so|
TIFF_VERSION_STRING|$tv|
Boost_FOUND|TRUE|FALSE
Boost_INCLUDE_DIR|/usr/include|Boost_INCLUDE_DIR-NOTFOUND
Boost_INCLUDE_DIRS|/usr/include|
Boost_LIBRARIES|$L/libboost_filesystem.so;$L/libboost_system.so|
Boost_LIBRARY_DIRS|$L|
Boost_VERSION|$bv|
Boost_MAJOR_VERSION|${bs%%.*}|
Boost_MINOR_VERSION|$(echo "$bs" | cut -d. -f2)|
Boost_SUBMINOR_VERSION|${bs##*.}|
Boost_VERSION_STRING|$bs|
Boost_FILESYSTEM_FOUND|TRUE|FALSE
Boost_FILESYSTEM_LIBRARY|$L/libboost_filesystem.so|Boost_FILESYSTEM_LIBRARY-NOTFOUND
Boost_SYSTEM_FOUND|TRUE|FALSE
GTEST_FOUND|TRUE|FALSE
GTEST_INCLUDE_DIRS|/usr/include|
GTEST_LIBRARIES|$L/libgtest.a|
GTEST_MAIN_LIBRARIES|$L/libgtest_main.a|
GTEST_BOTH_LIBRARIES|$L/libgtest_main.a;$L/libgtest.a|
LATEX_FOUND|TRUE|FALSE
LATEX_COMPILER|$fake/latex|LATEX_COMPILER-NOTFOUND
PDFLATEX_COMPILER|$fake/pdflatex|PDFLATEX_COMPILER-NOTFOUND
BIBTEX_COMPILER|$fake/bibtex|BIBTEX_COMPILER-NOTFOUND
MAKEINDEX_COMPILER|$fake/makeindex|MAKEINDEX_COMPILER-NOTFOUND
FREETYPE_FOUND|TRUE|FALSE
FREETYPE_INCLUDE_DIR_ft2build|/usr/include/freetype2|FREETYPE_INCLUDE_DIR_ft2build-NOTFOUND
FREETYPE_INCLUDE_DIR_freetype2|/usr/include/freetype2|FREETYPE_INCLUDE_DIR_freetype2-NOTFOUND
FREETYPE_INCLUDE_DIRS|/usr/include/freetype2|
FREETYPE_LIBRARY|$L/libfreetype.so|FREETYPE_LIBRARY-NOTFOUND
FREETYPE_LIBRARIES|$L/libfreetype.so|
FREETYPE_VERSION_STRING|$fv|
OPENAL_FOUND|TRUE|FALSE
OPENAL_INCLUDE_DIR|/usr/include/AL|OPENAL_INCLUDE_DIR-NOTFOUND
OPENAL_LIBRARY|$L/libopenal.so|OPENAL_LIBRARY-NOTFOUND
PHYSFS_FOUND|TRUE|FALSE
PHYSFS_INCLUDE_DIR|/usr/include|PHYSFS_INCLUDE_DIR-NOTFOUND
PHYSFS_LIBRARY|$L/libphysfs.so|PHYSFS_LIBRARY-NOTFOUND"
find_both "$table"

# Each module reports once, in the usual words; the thread check is GoogleTest's.
want_found=$(while IFS='|' read -r name _; do found_line "$name"; done <<<"$modules")
want_hidden="-- Could NOT find OpenSSL (missing: OPENSSL_SSL_LIBRARY OPENSSL_CRYPTO_LIBRARY OPENSSL_INCLUDE_DIR)
-- Could NOT find LibXml2 (missing: LIBXML2_LIBRARY LIBXML2_INCLUDE_DIR)
-- Could NOT find ZLIB (missing: ZLIB_LIBRARY ZLIB_INCLUDE_DIR)
-- Could NOT find PNG (missing: PNG_LIBRARY PNG_PNG_INCLUDE_DIR ZLIB_LIBRARY ZLIB_INCLUDE_DIR)
-- Could NOT find JPEG (missing: JPEG_LIBRARY JPEG_INCLUDE_DIR)
-- Could NOT find TIFF (missing: TIFF_LIBRARY TIFF_INCLUDE_DIR)
-- Could NOT find Boost (missing: Boost_INCLUDE_DIR Boost_FILESYSTEM_LIBRARY Boost_SYSTEM_LIBRARY)
-- Could NOT find GTest (missing: GTEST_LIBRARY GTEST_INCLUDE_DIR GTEST_MAIN_LIBRARY)
-- Could NOT find LATEX (missing: LATEX_COMPILER)
-- Could NOT find Freetype (missing: FREETYPE_LIBRARY FREETYPE_INCLUDE_DIR_ft2build FREETYPE_INCLUDE_DIR_freetype2)
-- Could NOT find OpenAL (missing: OPENAL_LIBRARY OPENAL_INCLUDE_DIR)
-- Could NOT find PhysFS (missing: PHYSFS_LIBRARY PHYSFS_INCLUDE_DIR)"
want_threads="-- Looking for pthread_create
-- Looking for pthread_create - found"
out_lines() { grep -E -- '^-- (Found|Could NOT find) ' "$1"; }
[ "$(out_lines found.log)" = "$want_found" ] || fail "found lines: $(out_lines found.log)"
[ "$(out_lines hidden.log)" = "$want_hidden" ] || fail "hidden lines: $(out_lines hidden.log)"
grep -qxF -- "$want_threads" found.log || fail "found: no thread check: $(content found.log)"

# A second configure finds everything in the cache and prints nothing of it.
(cd found && plon ../src) >again.log 2>&1 || fail "second configure: $(content again.log)"
[ -z "$(out_lines again.log)" ] && ! grep -q pthread again.log ||
  fail "second configure: $(content again.log)"

# The small programs build and run with what the modules found.
run make -j3 -C found
[ "$status" = 0 ] || fail "make: status $status: $(content .err.txt)"
while IFS='|' read -r label want cmd; do
  run sh -c "cd found/use && $cmd"
  status_is "$label" 0
  stdout_is "$label" "$(printf '%b' "$want")
"
done <<T
OpenSSL digest|ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad|./sha
libxml2 parse|list: one two|./xml
PNG round trip|2x2 255 0 0 0 255 0 0 0 255 255 255 255|./png out.png
JPEG round trip|16x8 1|./jpeg out.jpg
TIFF round trip|4: 10 20 30 40|./tiff out.tif
Boost filesystem|file.txt 5\n$bv|./fs dir
FreeType|FreeType $fv, unknown file format|./font
OpenAL|1.1 ALSOFT $(pc openal), 128 bytes|ALSOFT_DRIVERS=null ./sound
PhysFS|PhysFS $(pc physfs), Makefile seen|./physfs
T
[ "$(head -c 4 found/use/out.png | tail -c 3)" = PNG ] || fail "not a PNG file"
[ "$(head -c 3 found/use/out.jpg | od -An -tx1 | tr -d ' ')" = ffd8ff ] || fail "not a JPEG file"

# pruvo runs the GoogleTest program: its passing test passes, its failing one fails.
(cd found && pruvo -V) >pruvo.log 2>&1
file_has "pruvo" pruvo.log "50% tests passed, 1 tests failed out of 2" \
  "1: [  PASSED  ] 1 test." "2: [  FAILED  ] Sum.DISABLED_IsWrong"

# attempt LABEL STATUS HIDE FINDS [plon args]: a configure of the requests in FINDS, with
# what earlier attempts found forgotten; HIDE 1 re-roots every search into an empty directory.
mkdir b
(cd b && plon -DFINDS=Threads ../src) >first.log 2>&1 || fail "first configure: $(content first.log)"
attempt()
{
  local label=$1 want=$2 hide= finds=$4
  [ "$3" = 1 ] && hide=$PWD/empty
  shift 4
  cd b
  run plon -U 'OPENSSL_*' -U 'LIBXML2_*' -U 'PNG_*' -U 'ZLIB_*' -U 'JPEG_*' -U 'TIFF_*' \
    -U 'Boost_*' -U 'GTEST_*' -U '*LATEX_COMPILER' -U 'BIBTEX_*' -U 'MAKEINDEX_*' \
    -U 'FREETYPE_*' -U 'OPENAL_*' -U 'PHYSFS_*' -U 'PC_LIBXML_*' -U '__pkg_config_*' -U 'PKG_CONFIG_*' -U 'FIND_PACKAGE_MESSAGE_DETAILS_*' \
    -DHIDE="$hide" -DFINDS="$finds" -DSHOW= "$@" ../src
  mv .out.txt .err.txt ..
  cd ..
  status_is "$label" "$want"
  if [ "$want" = 1 ]; then
    grep -qxF -- "-- Configuring incomplete, errors occurred!" .out.txt ||
      fail "$label: the configure went on: $(content .out.txt)"
  fi
}
lines_are() { [ "$(find_lines .out.txt)" = "$2" ] || fail "$1: [$(find_lines .out.txt)], wanted [$2]"; }
# The fatal messages are wrapped at word boundaries; they are compared as one line.
error_has()
{
  tr '\n' ' ' <.err.txt | tr -s ' ' | grep -qF -- "$2" || fail "$1: no [$2] in [$(content .err.txt)]"
}
names=$(cut -d'|' -f1 <<<"$modules")
# each FORMAT: the format printed for each module name, a trailing ";" dropped.
each() { local n; for n in $names; do printf -- "$1" "$n"; done | sed 's/;$//'; }

# Found or not, QUIET prints nothing but the result (PNG's zlib is looked for quietly too).
attempt "quiet found" 0 0 "$(each '%s,QUIET;')"
lines_are "quiet found" "$(each '-- %s_FOUND=TRUE\n')"
attempt "quiet missing" 0 1 "$(each '%s,QUIET;')"
lines_are "quiet missing" "$(each '-- %s_FOUND=FALSE\n')"

# A version newer than the headers declare is not found; one that is met, or met exactly, is.
# GoogleTest and LaTeX declare none, so their version is not checked.
too_new=$(while IFS='|' read -r name version first _; do
  if [ -n "$version" ]; then
    [ "$name" = PNG ] && echo "$zlib_line"
    echo "-- Could NOT find $name: Found unsuitable version \"$version\", but required is at least \"99\" (found $first)"
    echo "-- ${name}_FOUND=FALSE"
  else
    found_line "$name"
    echo "-- ${name}_FOUND=TRUE"
  fi
done <<<"$modules")
attempt "too new" 0 0 "$(each '%s,99;')"
lines_are "too new" "$too_new"
exact=$(while IFS='|' read -r name version _; do
  [ -n "$version" ] && printf '%s,%s,EXACT;' "$name" "$version"
done <<<"$modules" | sed 's/;$//')
attempt "exact" 0 0 "$exact;Boost,1.40"
lines_are "exact" "$(while IFS='|' read -r name version _; do
  [ -n "$version" ] && found_line "$name" && echo "-- ${name}_FOUND=TRUE"
done <<<"$modules")
-- Boost_FOUND=TRUE"

# REQUIRED stops the configure with what is missing, QUIET or not.
while IFS='|' read -r name _ _ missing; do
  attempt "$name required" 1 1 "$name,REQUIRED"
  error_has "$name required" "Could NOT find $name (missing: $missing)"
done <<<"$modules"
attempt "PNG required quiet" 1 1 "PNG,REQUIRED,QUIET"
error_has "PNG required quiet" "Could NOT find PNG (missing: $(grep '^PNG|' <<<"$modules" | cut -d'|' -f4))"
lines_are "PNG required quiet" ""
attempt "OpenSSL required too new" 1 0 "OpenSSL,99,REQUIRED"
error_has "OpenSSL required too new" "Could NOT find OpenSSL: Found unsuitable version \"$ov\", but required is at least \"99\" (found $L/libssl.so)"
attempt "Freetype required too new" 1 0 "Freetype,99.0,REQUIRED"
error_has "Freetype required too new" "Could NOT find Freetype: Found unsuitable version \"$fv\", but required is at least \"99.0\" (found $L/libfreetype.so)"

# Every Boost component asked for must be there; each has its own result.
attempt "Boost component missing" 0 0 "Boost,COMPONENTS,filesystem,nosuch" \
  -DSHOW="Boost_FILESYSTEM_FOUND;Boost_NOSUCH_FOUND;Boost_NOSUCH_LIBRARY;Boost_LIBRARIES"
lines_are "Boost component missing" "-- Could NOT find Boost (missing: Boost_NOSUCH_LIBRARY)
-- Boost_FOUND=FALSE
-- Boost_FILESYSTEM_FOUND=TRUE
-- Boost_NOSUCH_FOUND=FALSE
-- Boost_NOSUCH_LIBRARY=Boost_NOSUCH_LIBRARY-NOTFOUND
-- Boost_LIBRARIES="
attempt "Boost component required" 1 0 "Boost,1.40,REQUIRED,system,nosuch"
error_has "Boost component required" "Could NOT find Boost (missing: Boost_NOSUCH_LIBRARY)"
attempt "Boost one component" 0 0 "Boost,1.40,REQUIRED,system" -DSHOW="Boost_LIBRARIES"
lines_are "Boost one component" "-- Found Boost: /usr/include (found version \"$bs\")
-- Boost_FOUND=TRUE
-- Boost_LIBRARIES=$L/libboost_system.so"

# A libxml2 that pkg-config knows in another prefix is taken from there, with its flags.
x=$PWD/xml
mkdir -p "$x/include/libxml2/libxml" "$x/lib/pkgconfig"
touch "$x/include/libxml2/libxml/parser.h"
echo '#define LIBXML_DOTTED_VERSION "2.99.1"' >"$x/include/libxml2/libxml/xmlversion.h"
ln -s "$L/libxml2.so" "$x/lib/libxml2.so"
cat >"$x/lib/pkgconfig/libxml-2.0.pc" <<PC
Name: libXML
Description: a libxml2 of its own
Version: 2.99.1
Libs: -L$x/lib -lxml2
Cflags: -I$x/include/libxml2 -DLIBXML_STATIC
PC
PKG_CONFIG_PATH=$x/lib/pkgconfig attempt "libxml2 through pkg-config" 0 0 "LibXml2" \
  -DSHOW="LIBXML2_INCLUDE_DIRS;LIBXML2_LIBRARIES;LIBXML2_DEFINITIONS"
lines_are "libxml2 through pkg-config" "-- Found LibXml2: $x/lib/libxml2.so (found version \"2.99.1\")
-- LibXml2_FOUND=TRUE
-- LIBXML2_INCLUDE_DIRS=$x/include/libxml2
-- LIBXML2_LIBRARIES=$x/lib/libxml2.so
-- LIBXML2_DEFINITIONS=-DLIBXML_STATIC"

# An OpenSSL 1.1 in another prefix: its version keeps the letter of the patch release.
s=$PWD/ssl
mkdir -p "$s/include/openssl" "$s/lib"
touch "$s/include/openssl/ssl.h"
echo '# define OPENSSL_VERSION_TEXT    "OpenSSL 1.1.1w  11 Sep 2023"' >"$s/include/openssl/opensslv.h"
ln -s "$L/libssl.so" "$s/lib/libssl.so"
ln -s "$L/libcrypto.so" "$s/lib/libcrypto.so"
attempt "OpenSSL 1.1" 0 0 "OpenSSL,1.1.1;OpenSSL,1.1.2,QUIET" -DPLON_PREFIX_PATH="$s" \
  -DSHOW="OPENSSL_INCLUDE_DIR;OPENSSL_VERSION"
lines_are "OpenSSL 1.1" "-- Found OpenSSL: $s/lib/libssl.so (found version \"1.1.1w\")
-- OpenSSL_FOUND=TRUE
-- OpenSSL_FOUND=FALSE
-- OPENSSL_INCLUDE_DIR=$s/include
-- OPENSSL_VERSION=1.1.1w"

# A FreeType of before 2.5.1 keeps ft2build.h in include, its other headers in include/freetype2:
# a project needs both directories.
f=$PWD/ft
mkdir -p "$f/include/freetype2" "$f/lib"
ln -s /usr/include/freetype2/ft2build.h "$f/include/ft2build.h"
ln -s /usr/include/freetype2/freetype "$f/include/freetype2/freetype"
ln -s "$L/libfreetype.so" "$f/lib/libfreetype.so"
attempt "FreeType before 2.5.1" 0 0 "Freetype,REQUIRED" -DPLON_PREFIX_PATH="$f" \
  -DSHOW="FREETYPE_INCLUDE_DIRS;FREETYPE_LIBRARIES"
lines_are "FreeType before 2.5.1" "-- Found Freetype: $f/lib/libfreetype.so (found version \"$fv\")
-- Freetype_FOUND=TRUE
-- FREETYPE_INCLUDE_DIRS=$f/include;$f/include/freetype2
-- FREETYPE_LIBRARIES=$f/lib/libfreetype.so"

# Where threads need a flag, GoogleTest's libraries carry it (this changes the cached thread
# answer, so it comes last).
attempt "GTest with -pthread" 0 0 "GTest,QUIET" -DPLON_THREADS_LINK=-pthread \
  -DSHOW="GTEST_LIBRARIES;GTEST_BOTH_LIBRARIES"
lines_are "GTest with -pthread" "-- GTest_FOUND=TRUE
-- GTEST_LIBRARIES=$L/libgtest.a;-pthread
-- GTEST_BOTH_LIBRARIES=$L/libgtest_main.a;$L/libgtest.a;-pthread"

# The modules' help shows each module under its name with the brief of its opening comment.
plon --help-modules | tr -s ' \n' ' ' >help.txt
for name in $names; do
  brief=$(sed -n '1s/^# - //p' "$TESTS/../Modules/Find$name.plon")
  [ -n "$brief" ] && grep -qF -- " Find$name $brief" help.txt || fail "help: no Find$name [$brief]"
done

finish
