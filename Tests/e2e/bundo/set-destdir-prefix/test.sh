# BUNDO_SET_DESTDIR keeps the project's install prefix: the package holds what make install
# DESTDIR= installs.  A prefix the user or the project chose is the package's; plon's own default
# leaves each generator its own (/usr for DEB and RPM, the top of a TGZ), also after another
# configure; a BUNDO_INSTALL_PREFIX of the project stays; without BUNDO_SET_DESTDIR nothing moves.
# A prefix given on a later configure is given even when it is plon's default, whichever way it
# comes (-D, a cache set of the project, cplon); a tree an earlier plon configured keeps its
# default.  A hand edit of the cache file to another prefix is the user's prefix.  Turned on only
# when bundo runs (-D BUNDO_SET_DESTDIR=ON), DESTDIR keeps the prefix as well, by either install
# way (the build tree or its install script).
. "$TESTS/e2e/bundo/lib.sh"
. "$TESTS/e2e/cplon/lib.sh"
top=$PWD

# project DIR LINES: a project installing lib/libx.so.1, with the given lines before include(Bundo).
project()
{
  mkdir -p "$1"
  printf 'plon_minimum_required(VERSION 2.8)\nproject(px NONE)\ninstall(FILES libx.so.1 DESTINATION lib)\n%s\ninclude(Bundo)\n' \
    "$2" >"$1/PlonLists.txt"
  echo x >"$1/libx.so.1"
}
project destdir 'set(BUNDO_SET_DESTDIR ON)'
project plain ''
project own 'set(BUNDO_SET_DESTDIR ON)
set(BUNDO_INSTALL_PREFIX /srv/q)'
project forced 'set(BUNDO_SET_DESTDIR ON)
set(PLON_INSTALL_PREFIX /opt/f CACHE PATH "" FORCE)'
project gives 'set(BUNDO_SET_DESTDIR ON)
if(GIVE STREQUAL "set")
  set(PLON_INSTALL_PREFIX /usr/local CACHE PATH "" FORCE)
elseif(GIVE STREQUAL "property")
  set_property(CACHE PLON_INSTALL_PREFIX PROPERTY VALUE /usr/local)
endif()'
project script 'set(BUNDO_INSTALL_PLON_PROJECTS "")
set(BUNDO_INSTALL_SCRIPT "${PLON_BINARY_DIR}/plon_install.plon")'
project scriptdd 'set(BUNDO_SET_DESTDIR ON)
set(BUNDO_INSTALL_PLON_PROJECTS "")
set(BUNDO_INSTALL_SCRIPT "${PLON_BINARY_DIR}/plon_install.plon")'

# listing GENERATOR: the packaged files of the package bundo just made, one a line.
listing()
{
  case $1 in
  DEB) dpkg-deb --fsys-tarfile px-0.1.1-Linux.deb | tar tf - | grep -v '/$' ;;
  RPM) rpm -qpl px-0.1.1-Linux.rpm ;;
  TGZ) tar tzf px-0.1.1-Linux.tar.gz | grep -v '/$' | sed 's|^px-0.1.1-Linux/||' ;;
  esac
}

# columns: project | plon options (";"-separated) | DEB path | RPM path | TGZ path
while IFS='|' read -r proj options deb rpmpath tgz; do
  label="$proj [$options]"
  rm -rf build && mkdir build
  IFS=';' read -r -a opts <<<"$options"
  (cd build && plon "${opts[@]}" "$top/$proj" >configure.log 2>&1) ||
    { fail "$label: configure: [$(content build/configure.log)]"; continue; }
  cd build
  for gen in DEB RPM TGZ; do
    case $gen in DEB) want=$deb ;; RPM) want=$rpmpath ;; TGZ) want=$tgz ;; esac
    run bundo -G $gen -D BUNDO_PACKAGE_CONTACT=me
    status_is "$label $gen" 0
    got=$(listing $gen)
    [ "$got" = "$want" ] || fail "$label $gen: [$got], wanted [$want] [$(content .err.txt)]"
  done
  cd "$top"
done <<X
destdir|-DPLON_INSTALL_PREFIX=/opt/p|./opt/p/lib/libx.so.1|/opt/p/lib/libx.so.1|opt/p/lib/libx.so.1
destdir|-DPLON_INSTALL_PREFIX:PATH=/opt/p|./opt/p/lib/libx.so.1|/opt/p/lib/libx.so.1|opt/p/lib/libx.so.1
destdir||./usr/lib/libx.so.1|/usr/lib/libx.so.1|lib/libx.so.1
own|-DPLON_INSTALL_PREFIX=/opt/p|./srv/q/lib/libx.so.1|/srv/q/lib/libx.so.1|srv/q/lib/libx.so.1
forced||./opt/f/lib/libx.so.1|/opt/f/lib/libx.so.1|opt/f/lib/libx.so.1
plain|-DPLON_INSTALL_PREFIX=/opt/p|./usr/lib/libx.so.1|/usr/lib/libx.so.1|lib/libx.so.1
script|-DPLON_INSTALL_PREFIX=/opt/p|./usr/lib/libx.so.1|/usr/lib/libx.so.1|lib/libx.so.1
scriptdd|-DPLON_INSTALL_PREFIX=/opt/p|./opt/p/lib/libx.so.1|/opt/p/lib/libx.so.1|opt/p/lib/libx.so.1
scriptdd||./usr/lib/libx.so.1|/usr/lib/libx.so.1|lib/libx.so.1
X

# The default stays the default when plon configures again, and a prefix given then is the user's.
rm -rf build && mkdir build && cd build
for options in "" "" -DPLON_INSTALL_PREFIX=/opt/p ""; do
  plon $options "$top/destdir" >configure.log 2>&1 || fail "configure [$options]: [$(content configure.log)]"
  case $(grep -c '^PLON_INSTALL_PREFIX:PATH=/opt/p$' PlonCache.txt) in 1) want=/opt/p/lib/libx.so.1 ;; *) want=/usr/lib/libx.so.1 ;; esac
  run bundo -G RPM
  status_is "again [$options]" 0
  [ "$(listing RPM)" = "$want" ] || fail "again [$options]: [$(listing RPM)], wanted [$want]"
done

# The package holds what make install DESTDIR= puts there.
make install DESTDIR="$PWD/staged" >install.log 2>&1 || fail "make install: [$(content install.log)]"
run bundo -G TGZ
[ "$(cd staged && find . -type f | sed 's|^\./||')" = "$(listing TGZ)" ] ||
  fail "make install: [$(cd staged && find . -type f)], package [$(listing TGZ)]"
cd "$top"

# edit_prefix VALUE: cplon, started in the current build tree, sets PLON_INSTALL_PREFIX to VALUE,
# configures and generates.
edit_prefix()
{
  screen_start 120 30 "$PWD" cplon .
  wait_for "cplon $1: start" " PLON_INSTALL_PREFIX " 60 || return
  keys /
  keys -l PLON_INSTALL_PREFIX
  keys Enter
  wait_for_line "cplon $1: on the prefix" 26 \
    "PLON_INSTALL_PREFIX: Install path prefix, prepended onto install directories." || return
  keys Enter C-a C-k
  keys -l "$1"
  keys Enter
  wait_for_value "cplon $1: edited" PLON_INSTALL_PREFIX "$1" || return
  keys c
  wait_for "cplon $1: configured" "Press [g] to generate and exit" 60 || return
  keys g
  wait_exit "cplon $1: generate" "$PWD" 0
}

# old_record: the cache as an earlier plon left it, which recorded its default by value.
old_record()
{
  sed -i '/PLON_INSTALL_PREFIX-DEFAULT/d' PlonCache.txt
  printf 'PLON_INSTALL_PREFIX_DEFAULT:INTERNAL=/usr/local\n' >>PlonCache.txt
}

# hand_edit VALUE: PLON_INSTALL_PREFIX set to VALUE in the cache file by hand.
hand_edit()
{
  sed -i "s|^PLON_INSTALL_PREFIX:PATH=.*|PLON_INSTALL_PREFIX:PATH=$1|" PlonCache.txt
}

# Configures one after another (separated by ","; "none" gives no option, "cplon=V" edits with
# cplon, "hand=V" edits the cache file, "old" makes the cache an earlier plon's), then make
# install DESTDIR= (which configures again after a hand edit) installs below the prefix given
# or plon's default (/usr/local unless named), and the DEB and the RPM hold the package prefix.
# columns: project | configures | package prefix | installed prefix
while IFS='|' read -r proj rounds want installed; do
  label="$proj [$rounds]"
  rm -rf build && mkdir build && cd build
  IFS=, read -r -a configures <<<"$rounds"
  for options in "${configures[@]}"; do
    case $options in
    cplon=*) edit_prefix "${options#cplon=}" ;;
    hand=*) hand_edit "${options#hand=}" ;;
    old) old_record ;;
    *)
      opts=()
      [ "$options" = none ] || IFS=';' read -r -a opts <<<"$options"
      plon "${opts[@]}" "$top/$proj" >configure.log 2>&1 ||
        fail "$label: configure [$options]: [$(content configure.log)]"
      ;;
    esac
  done
  make install DESTDIR="$PWD/staged" >install.log 2>&1 ||
    fail "$label: make install: [$(content install.log)]"
  got=$(cd staged && find . -type f | sed 's|^\.||')
  [ "$got" = "${installed:-/usr/local}/lib/libx.so.1" ] || fail "$label: make install: [$got]"
  for gen in DEB RPM; do
    run bundo -G $gen -D BUNDO_PACKAGE_CONTACT=me
    status_is "$label $gen" 0
    got=$(listing $gen | sed 's|^\.||')
    [ "$got" = "$want/lib/libx.so.1" ] || fail "$label $gen: [$got], wanted [$want/lib/libx.so.1]"
  done
  cd "$top"
done <<X
destdir|none,-DPLON_INSTALL_PREFIX=/usr/local|/usr/local
destdir|none,-DPLON_INSTALL_PREFIX:PATH=/usr/local|/usr/local
destdir|-DPLON_INSTALL_PREFIX=/opt/later,-DPLON_INSTALL_PREFIX=/usr/local|/usr/local
destdir|none,-DPLON_INSTALL_PREFIX=/opt/later,-DPLON_INSTALL_PREFIX=/usr/local|/usr/local
destdir|-DPLON_INSTALL_PREFIX=/usr/local|/usr/local
destdir|none,-DPLON_INSTALL_PREFIX=/usr/local,none|/usr/local
destdir|none,-DPLON_INSTALL_PREFIX=/usr/local,-UPLON_INSTALL_PREFIX|/usr
destdir|none,none|/usr
gives|none,-DGIVE=set|/usr/local
gives|none,-DGIVE=property|/usr/local
destdir|none,cplon=/opt/q,cplon=/usr/local|/usr/local
destdir|none,old,none|/usr
destdir|none,hand=/opt/hand|/opt/hand|/opt/hand
destdir|none,hand=/opt/hand,none|/opt/hand|/opt/hand
destdir|none,-DPLON_INSTALL_PREFIX=/opt/q,hand=/opt/hand|/opt/hand|/opt/hand
destdir|none,hand=/usr/local|/usr
destdir|none,old,hand=/opt/hand|/opt/hand|/opt/hand
X

# BUNDO_SET_DESTDIR given to bundo only: every generator holds what make install DESTDIR=
# installs, by the build tree and by its install script; plon's untouched default leaves each
# generator its own prefix (/usr for DEB and RPM, the top of a TGZ).
# columns: project | configures | DEB and RPM prefix | TGZ prefix | installed prefix
while IFS='|' read -r proj rounds want tgz installed; do
  label="$proj [$rounds] at package time"
  rm -rf build && mkdir build && cd build
  IFS=, read -r -a configures <<<"$rounds"
  for options in "${configures[@]}"; do
    opts=()
    [ "$options" = none ] || IFS=';' read -r -a opts <<<"$options"
    plon "${opts[@]}" "$top/$proj" >configure.log 2>&1 ||
      fail "$label: configure [$options]: [$(content configure.log)]"
  done
  make install DESTDIR="$PWD/staged" >install.log 2>&1 ||
    fail "$label: make install: [$(content install.log)]"
  got=$(cd staged && find . -type f | sed 's|^\.||')
  [ "$got" = "$installed/lib/libx.so.1" ] || fail "$label: make install: [$got]"
  for gen in DEB RPM TGZ; do
    prefix=$want
    [ $gen = TGZ ] && prefix=$tgz
    run bundo -G $gen -D BUNDO_PACKAGE_CONTACT=me -D BUNDO_SET_DESTDIR=ON
    status_is "$label $gen" 0
    got=$(listing $gen | sed 's|^\.||; s|^\([^/]\)|/\1|')
    [ "$got" = "$prefix/lib/libx.so.1" ] ||
      fail "$label $gen: [$got], wanted [$prefix/lib/libx.so.1] [$(content .err.txt)]"
  done
  cd "$top"
done <<X
plain|-DPLON_INSTALL_PREFIX=/opt/x|/opt/x|/opt/x|/opt/x
plain|none,-DPLON_INSTALL_PREFIX=/usr/local|/usr/local|/usr/local|/usr/local
plain|none|/usr||/usr/local
script|-DPLON_INSTALL_PREFIX=/opt/x|/opt/x|/opt/x|/opt/x
script|none|/usr||/usr/local
X

finish
