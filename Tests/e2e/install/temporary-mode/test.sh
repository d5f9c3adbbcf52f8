# The copy an install writes beside its destination is readable by its owner alone until it has
# its mode (umask 022): a 300 MB install(FILES ... PERMISSIONS OWNER_READ OWNER_WRITE), the same
# file by file(COPY) and bundo's copy of it into its staging tree (an installed directory) are
# watched while they copy, and the copy never has a group or other bit.  The installed modes
# stay what they were: the file 600, a program 755, a file without PERMISSIONS 644, a
# file(COPY) and a staged file the source's.
. "$TESTS/e2e/lib.sh"
umask 022
mkdir src
head -c 300000000 /dev/zero >src/secret.conf
chmod 600 src/secret.conf
printf '#!/bin/sh\n' >src/tool.sh
printf 'plain\n' >src/plain.txt
cat >src/PlonLists.txt <<'X'
plon_minimum_required(VERSION 2.8)
project(secret NONE)
install(FILES secret.conf DESTINATION etc PERMISSIONS OWNER_READ OWNER_WRITE)
install(PROGRAMS tool.sh DESTINATION bin)
install(FILES plain.txt DESTINATION share)
X
mkdir build
(cd build && plon -DPLON_INSTALL_PREFIX="$PWD/../inst" ../src) >configure.log 2>&1 ||
  fail "configure: $(content configure.log)"

# watch LABEL PATTERN CMD...: runs the command and polls the files PATTERN matches (the copy of
# secret.conf being written) while it runs; fails when one is seen with a group or other bit,
# or none is seen at all.
watch()
{
  local label=$1 pattern=$2 pid seen=0 modes tmp bad=
  shift 2
  "$@" >.out.txt 2>&1 &
  pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    for tmp in $pattern; do
      modes=$(stat -c %a "$tmp" 2>/dev/null) || continue
      seen=$((seen + 1))
      case $modes in
      ?00) ;;
      *) bad="$tmp has mode $modes" ;;
      esac
    done
  done
  wait "$pid" || fail "$label: status $?: $(content .out.txt)"
  [ "$seen" -gt 0 ] || fail "$label: the temporary was never seen"
  [ -z "$bad" ] || fail "$label: $bad"
}

watch "install" 'inst/etc/secret.conf.tmp.*' make -C build install
[ "$(stat -c %a inst/etc/secret.conf)" = 600 ] || fail "install: secret.conf $(stat -c %a inst/etc/secret.conf)"
[ "$(stat -c %a inst/bin/tool.sh)" = 755 ] || fail "install: tool.sh $(stat -c %a inst/bin/tool.sh)"
[ "$(stat -c %a inst/share/plain.txt)" = 644 ] || fail "install: plain.txt $(stat -c %a inst/share/plain.txt)"
cmp -s src/secret.conf inst/etc/secret.conf || fail "install: secret.conf differs"

printf 'file(COPY %s/src/secret.conf DESTINATION %s/copy)\n' "$PWD" "$PWD" >copy.plon
mkdir copy
watch "file(COPY)" 'copy/secret.conf.tmp.*' plon -P copy.plon
[ "$(stat -c %a copy/secret.conf)" = 600 ] || fail "file(COPY): $(stat -c %a copy/secret.conf)"

rm -rf inst copy
# The staged copy is written in place until the staging tree is packed: it is watched while
# it still grows.
mkdir pkg
staged=pkg/_Bundo_Packages/TGZ/s-1.0-Linux/etc/secret.conf
watch "bundo staging" "$staged" sh -c 'cd pkg && bundo -G TGZ -P s -R 1.0 \
  -D BUNDO_PACKAGE_FILE_NAME=s-1.0-Linux -D BUNDO_PACKAGE_DESCRIPTION=d \
  -D "BUNDO_INSTALLED_DIRECTORIES=$0/src;etc" -D BUNDO_PACKAGE_INCLUDE_TOPLEVEL_DIRECTORY=0' "$PWD"
[ "$(stat -c %a "$staged")" = 600 ] || fail "bundo staging: $(stat -c %a "$staged")"
finish
