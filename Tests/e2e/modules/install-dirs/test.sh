# GNUInstallDirs in a small project: the cache entries and their defaults, the absolute
# PLON_INSTALL_FULL_ forms, a build that compiles one of them in, installs into each directory
# and runs; the multiarch library directory under the prefix /usr, a library directory that
# follows a changed prefix unless the user chose it, a relative value given on the command
# line kept relative, the directories that follow DATAROOTDIR, and the prefix "/".
. "$TESTS/e2e/lib.sh"
T=$PWD

# dirs_are LABEL PREFIX: the dirs the project printed for that prefix, one "NAME rel full" line
# each, from the rows on standard input (rel relative to the prefix or absolute).
dirs_are()
{
  local label=$1 prefix=$2 name rel want=""
  while read -r name rel; do
    case $rel in
      /*) want="$want-- $name $rel $rel
" ;;
      *) want="$want-- $name $rel $prefix/$rel
" ;;
    esac
  done
  [ "$(grep -E '^-- [A-Z]+DIR ' .out.txt)
" = "$want" ] || fail "$label: [$(grep -E '^-- [A-Z]+DIR ' .out.txt)], wanted [$want]"
}
defaults='BINDIR bin
SBINDIR sbin
LIBEXECDIR libexec
SYSCONFDIR etc
SHAREDSTATEDIR com
LOCALSTATEDIR var
LIBDIR lib
INCLUDEDIR include
OLDINCLUDEDIR /usr/include
DATAROOTDIR share
DATADIR share
INFODIR share/info
LOCALEDIR share/locale
MANDIR share/man
DOCDIR share/doc/Tally'

mkdir b
run sh -c "cd b && plon -DPLON_INSTALL_PREFIX='$T/prefix' ../src"
status_is "configure" 0
dirs_are "defaults" "$T/prefix" <<<"$defaults"
# The cache: PATH entries, the five below DATAROOTDIR empty until someone sets them.
grep -E '^PLON_INSTALL_[A-Z]+DIR:' b/PlonCache.txt | LC_ALL=C sort >entries.txt
is_text entries.txt "PLON_INSTALL_BINDIR:PATH=bin
PLON_INSTALL_DATADIR:PATH=
PLON_INSTALL_DATAROOTDIR:PATH=share
PLON_INSTALL_DOCDIR:PATH=
PLON_INSTALL_INCLUDEDIR:PATH=include
PLON_INSTALL_INFODIR:PATH=
PLON_INSTALL_LIBDIR:PATH=lib
PLON_INSTALL_LIBEXECDIR:PATH=libexec
PLON_INSTALL_LOCALEDIR:PATH=
PLON_INSTALL_LOCALSTATEDIR:PATH=var
PLON_INSTALL_MANDIR:PATH=
PLON_INSTALL_OLDINCLUDEDIR:PATH=/usr/include
PLON_INSTALL_SBINDIR:PATH=sbin
PLON_INSTALL_SHAREDSTATEDIR:PATH=com
PLON_INSTALL_SYSCONFDIR:PATH=etc
" || fail "cache entries: [$(content entries.txt)]"

(cd b && make && make install) >build.log 2>&1 || fail "build: $(content build.log)"
(cd prefix && find . -mindepth 1 ! -type d -printf '%P\n' | LC_ALL=C sort) >tree.txt
is_text tree.txt "bin/tally
etc/tally.conf
include/tally.h
lib/libtally.so
share/doc/Tally/README
share/man/man1/tally.1
" || fail "installed tree: [$(content tree.txt)]"
check "installed program" 0 "$T/prefix/etc/tally.conf: 2
" "" prefix/bin/tally

# A second configure: nothing new said, the cache as it was.
cp b/PlonCache.txt cache.before
run plon b
grep -vE '^-- [A-Z]+DIR ' .out.txt >rest.txt
is_text rest.txt "-- Configuring done
-- Generating done
-- Build files have been written to: $T/b
" || fail "second configure: [$(content .out.txt)]"
cmp -s cache.before b/PlonCache.txt || fail "the second configure changed the cache"

# The prefix /usr: the Debian multiarch library directory, installed into a staging tree.
arch=$(cc -print-multiarch 2>/dev/null)
libdir=lib${arch:+/$arch}
mkdir u
run sh -c "cd u && plon -DPLON_INSTALL_PREFIX=/usr ../src"
status_is "prefix /usr" 0
sed "s|^LIBDIR lib\$|LIBDIR $libdir|" <<<"$defaults" | dirs_are "prefix /usr" /usr
(cd u && make && make install DESTDIR="$T/stage") >usr.log 2>&1 || fail "prefix /usr: $(content usr.log)"
[ -f "stage/usr/$libdir/libtally.so" ] || fail "prefix /usr: $(cd stage && find . -name 'libtally*')"

# The library directory follows the prefix while it holds the default of the old one (the
# multiarch one for /usr only, not for /usr/local); a value the user gave, relative and
# without a type, stays as given whatever the prefix.
while IFS='|' read -r label args want entry; do
  run sh -c "cd u && plon $args ."
  status_is "$label" 0
  out_has "$label" "-- LIBDIR $want"
  grep -qxF "PLON_INSTALL_LIBDIR:PATH=$entry" u/PlonCache.txt ||
    fail "$label: [$(grep '^PLON_INSTALL_LIBDIR:' u/PlonCache.txt)]"
done <<W
prefix changed|-DPLON_INSTALL_PREFIX=/opt/tally|lib /opt/tally/lib|lib
prefix /usr/local|-DPLON_INSTALL_PREFIX=/usr/local|lib /usr/local/lib|lib
prefix back|-DPLON_INSTALL_PREFIX=/usr/|$libdir /usr/$libdir|$libdir
user value|-DPLON_INSTALL_LIBDIR=lib64|lib64 /usr/lib64|lib64
prefix changed again|-DPLON_INSTALL_PREFIX=/opt/tally|lib64 /opt/tally/lib64|lib64
W

# Set by the user: DATAROOTDIR carries the directories below it, an absolute directory is its
# own full form, and a single "/" prefix gives no doubled slash.
mkdir d
run sh -c "cd d && plon -DPLON_INSTALL_PREFIX=/ -DPLON_INSTALL_DATAROOTDIR=data -DPLON_INSTALL_MANDIR=man -DPLON_INSTALL_SYSCONFDIR=/etc/tally ../src"
status_is "user values" 0
out_has "user values" "-- BINDIR bin /bin" "-- SYSCONFDIR /etc/tally /etc/tally" "-- DATADIR data /data" \
  "-- INFODIR data/info /data/info" "-- MANDIR man /man" "-- DOCDIR data/doc/Tally /data/doc/Tally"
grep -qx "#define TALLY_CONF \"/etc/tally/tally.conf\"" d/paths.h || fail "paths.h: [$(content d/paths.h)]"
finish
