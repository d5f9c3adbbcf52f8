# The copy an install writes beside its destination is readable by its owner alone until it has
# its mode (umask 022): a 300 MB install(FILES ... PERMISSIONS OWNER_READ OWNER_WRITE) and the
# same file by file(COPY) are watched while they copy, and their temporary never has a group or
# other bit.  The installed modes stay what they were: the file 600, a program 755, a file
# without PERMISSIONS 644, a file(COPY) the source's.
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

# watch LABEL DIR CMD...: runs the command and polls DIR for the temporary of secret.conf while
# it runs; fails when one is seen with a group or other bit, or none is seen at all.
watch()
{
  local label=$1 dir=$2 pid seen=0 modes tmp bad=
  shift 2
  "$@" >.out.txt 2>&1 &
  pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    for tmp in "$dir"/secret.conf.tmp.*; do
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

watch "install" inst/etc make -C build install
[ "$(stat -c %a inst/etc/secret.conf)" = 600 ] || fail "install: secret.conf $(stat -c %a inst/etc/secret.conf)"
[ "$(stat -c %a inst/bin/tool.sh)" = 755 ] || fail "install: tool.sh $(stat -c %a inst/bin/tool.sh)"
[ "$(stat -c %a inst/share/plain.txt)" = 644 ] || fail "install: plain.txt $(stat -c %a inst/share/plain.txt)"
cmp -s src/secret.conf inst/etc/secret.conf || fail "install: secret.conf differs"

printf 'file(COPY %s/src/secret.conf DESTINATION %s/copy)\n' "$PWD" "$PWD" >copy.plon
mkdir copy
watch "file(COPY)" copy plon -P copy.plon
[ "$(stat -c %a copy/secret.conf)" = 600 ] || fail "file(COPY): $(stat -c %a copy/secret.conf)"
finish
