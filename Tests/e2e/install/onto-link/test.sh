# A file whose place at the destination holds a symbolic (or hard) link to a file: file(INSTALL),
# file(COPY) and make install (with and without DESTDIR) replace the link by the installed file
# with the installed mode, and leave the file it pointed at as it was, whether that file lies in
# the install tree, outside it, or is the source itself, and whether its time is the source's or
# older.  Installing into a directory that cannot be written says why, and a link there is kept.
. "$TESTS/e2e/commands/flow-lib.sh"
. "$TESTS/e2e/install/project-lib.sh"
top=$PWD prefix=$PWD/prefix

# state FILE: mode, size, time and a checksum of the contents.
state()
{
  stat -c '%a %s %Y' "$1"
  cksum <"$1"
}

# plant SOURCE DEST KIND TIME: DEST becomes a link to a file of KIND (inside: beside DEST in the
# install tree; outside: in no tree; source: SOURCE itself; hard: a hard link to a file in no
# tree) with the time TIME (same: SOURCE's; older: long before).  Sets $target and $target_was.
plant()
{
  case $3 in
    inside) target=$(dirname "$2")/theirs-${2##*/} ;;
    outside | hard) target=$top/elsewhere/theirs-${2##*/} ;;
    source) target=$1 ;;
  esac
  if [ "$3" != source ]; then
    mkdir -p "${target%/*}"
    rm -f "$target"
    printf 'theirs\n' >"$target"
    chmod 600 "$target"
  fi
  case $4 in
    same) touch -r "$1" "$target" ;;
    older) touch -d 2001-01-01 "$target" ;;
  esac
  rm -rf "$2"
  mkdir -p "${2%/*}"
  if [ "$3" = hard ]; then
    ln "$target" "$2"
  else
    ln -s "$target" "$2"
  fi
  target_was=$(state "$target")
}

# replaced LABEL SOURCE DEST MODE ANNOUNCED: DEST is a regular file with SOURCE's contents and
# MODE, the linked file is as it was and, when ANNOUNCED is "yes", DEST was announced as
# installed.
replaced()
{
  if [ -L "$3" ] || [ ! -f "$3" ]; then
    fail "$1: $3 is not a regular file [$(ls -l "$3")]"
  else
    cmp -s "$2" "$3" || fail "$1: $3 does not hold the source"
    [ "$(stat -c %a "$3")" = "$4" ] || fail "$1: $3 has mode $(stat -c %a "$3"), wanted $4"
  fi
  [ "$(state "$target")" = "$target_was" ] ||
    fail "$1: the linked file is [$(state "$target")], was [$target_was]"
  [ "$5" = no ] || out_has "$1" "-- Installing: $3"
}

# Each link kind with each time; a link to the source has the source's time.  A hard link shares
# its data and mode with the other name: it is replaced too.
combinations='inside same
inside older
outside same
outside older
source same
hard same
hard older'

# Script calls: each installs src/x (or src/y) into d.
mkdir src
printf 'ours\n' >src/x
printf 'ours too\n' >src/y
chmod 640 src/x src/y
while IFS='|' read -r label source dest mode announced env call; do
  printf '%s\n' "$call" >call.plon
  while read -r kind time; do
    plant "$top/$source" "$dest" "$kind" "$time"
    run env $env plon -P call.plon
    status_is "script $label, $kind, $time" 0
    replaced "script $label, $kind, $time" "$top/$source" "$dest" "$mode" "$announced"
  done <<X
$combinations
X
done <<X
FILES|src/x|$top/d/x|644|yes||file(INSTALL DESTINATION $top/d TYPE FILE FILES src/x)
PROGRAMS|src/x|$top/d/x|755|yes||file(INSTALL DESTINATION $top/d TYPE PROGRAM FILES src/x)
RENAME|src/y|$top/d/x|644|yes||file(INSTALL DESTINATION $top/d TYPE FILE RENAME x FILES src/y)
DESTDIR|src/x|$top/stage$top/d/x|644|yes|DESTDIR=$top/stage|file(INSTALL DESTINATION $top/d TYPE FILE FILES src/x)
ALWAYS|src/x|$top/d/x|644|yes|PLON_INSTALL_ALWAYS=1|file(INSTALL DESTINATION $top/d TYPE FILE FILES src/x)
COPY|src/x|$top/d/x|640|no||file(COPY src/x DESTINATION $top/d)
X

# make install of a file, a program and a target, into the prefix and under DESTDIR.
build_install_project

for root in "" "$top/stage"; do
  where=${root:+DESTDIR}
  where=${where:-prefix}
  while read -r label source dest mode; do
    while read -r kind time; do
      plant "$top/$source" "$root$prefix/$dest" "$kind" "$time"
      run make -C build install DESTDIR="$root"
      status_is "make install $label into $where, $kind, $time" 0
      replaced "make install $label into $where, $kind, $time" "$top/$source" \
        "$root$prefix/$dest" "$mode" yes
    done <<X
$combinations
X
  done <<X
target build/app bin/app 755
FILES proj/b.txt share/b.txt 644
PROGRAMS proj/tool.sh bin/tool.sh 755
X
done

# As nobody, into a directory only root may write: each failure gives the system's reason, and
# a link in the way stays, with the file it points at (which nobody may write) unchanged.
mkdir locked
chmod 644 src/x
ln -s x src/link
mkdir -p elsewhere
printf 'open\n' >elsewhere/open.txt
chmod 666 elsewhere/open.txt
touch -d 2001-01-01 elsewhere/open.txt
open_was=$(state elsewhere/open.txt)
while IFS='|' read -r label in_the_way call text; do
  rm -f locked/x
  [ "$in_the_way" = - ] || ln -s "$top/$in_the_way" locked/x
  printf '%s\n' "$call" >call.plon
  run plon_as_nobody -P call.plon
  status_is "locked $label" 1
  has_text .err.txt "$text" || fail "locked $label: stderr [$(content .err.txt)], wanted [$text]"
  [ "$in_the_way" = - ] || [ "$(readlink locked/x)" = "$top/$in_the_way" ] ||
    fail "locked $label: the link became [$(ls -l locked/x)]"
  [ "$(state elsewhere/open.txt)" = "$open_was" ] ||
    fail "locked $label: the linked file is [$(state elsewhere/open.txt)]"
done <<X
file|-|file(INSTALL DESTINATION $top/locked TYPE FILE FILES src/x)|file INSTALL cannot copy file "$top/src/x" to "$top/locked/x": Permission denied
COPY|-|file(COPY src/x DESTINATION $top/locked)|file COPY cannot copy file "$top/src/x" to "$top/locked/x": Permission denied
link|-|file(INSTALL DESTINATION $top/locked TYPE FILE FILES src/link)|file INSTALL cannot duplicate symlink "$top/src/link" at "$top/locked/link": Permission denied
directory|-|file(INSTALL DESTINATION $top/locked/sub TYPE FILE FILES src/x)|file cannot create directory: $top/locked/sub: Permission denied. Maybe need administrative privileges.
link in the way|elsewhere/open.txt|file(INSTALL DESTINATION $top/locked TYPE FILE FILES src/x)|file INSTALL cannot copy file "$top/src/x" to "$top/locked/x": Permission denied
X
finish
