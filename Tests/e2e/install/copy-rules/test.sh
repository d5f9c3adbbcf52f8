# When an installed copy is taken as up to date, and what a new copy does to the file in use:
# a source of another size is copied also when its time is within a second of the installed
# copy's (file(INSTALL), file(COPY), make install); one of the same size and time is still
# "Up-to-date" and keeps the copy, unless the copy is a hard link.  A program that runs from
# the installed file while a new version is installed runs on to its end, and the new version
# is in place.  A link is up to date while it leads where the source link does.
. "$TESTS/e2e/lib.sh"
mkdir -p src d
printf 'first\n' >src/f.txt

# recopy LABEL TEXT STATUS: src/f.txt gets TEXT and the installed copy's time, call.plon runs,
# and the copy holds "second, longer" after it, with "-- STATUS:" printed when $line is set.
recopy()
{
  printf '%s\n' "$2" >src/f.txt
  touch -r d/f.txt src/f.txt
  run plon -P call.plon
  status_is "$1" 0
  [ "$(content d/f.txt)" = 'second, longer' ] || fail "$1: the copy holds [$(content d/f.txt)]"
  [ -z "$line" ] || out_has "$1" "-- $3: $PWD/d/f.txt"
}

# label | script (installs src/f.txt into d) | status line of the copy
while IFS='|' read -r label call line; do
  rm -rf d
  printf '%s\n' "$call" >call.plon
  run plon -P call.plon
  status_is "$label: first copy" 0
  # Other contents and size, the copy's own time: copied.
  recopy "$label: other size" 'second, longer' Installing
  # Same size, same time: the copy stays.
  recopy "$label: same size" 'SECOND, LONGER' Up-to-date
  # A hard link of the source's size and time: replaced by a copy, the other name keeps its
  # file.
  ln d/f.txt d/alias
  run plon -P call.plon
  status_is "$label: hard link" 0
  [ "$(content d/f.txt)" = 'SECOND, LONGER' ] && [ "$(content d/alias)" = 'second, longer' ] ||
    fail "$label: hard link: the copy holds [$(content d/f.txt)], the other name [$(content d/alias)]"
  [ -z "$line" ] || out_has "$label: hard link" "-- Installing: $PWD/d/f.txt"
  printf 'first\n' >src/f.txt
done <<X
file(INSTALL)|file(INSTALL DESTINATION $PWD/d TYPE FILE FILES src/f.txt)|yes
file(COPY)|file(COPY src/f.txt DESTINATION d)|
X

# make install of a program: it runs from the installed file until told to end.
mkdir proj build
cat >proj/PlonLists.txt <<'X'
plon_minimum_required(VERSION 2.8)
project(inuse C)
add_executable(waiter waiter.c)
install(TARGETS waiter DESTINATION bin)
install(PROGRAMS waiter.sh DESTINATION bin)
install(FILES data.txt DESTINATION share)
X
# waiter VERSION [PAD]: prints its version once the file "go" exists; PAD bytes of data make
# the program's size differ (a program linked within the second of the last one is taken as
# installed when its size is the same).
waiter()
{
  printf '#include <stdio.h>\n#include <unistd.h>\n'
  printf 'volatile char pad[%d] = { 1 };\n' "${2:-1}"
  printf 'int main(void) { while (access("go", F_OK) != 0) usleep(10000);'
  printf ' puts("%s"); return 0; }\n' "$1"
  printf '#!/bin/sh\nwhile [ ! -e go ]; do sleep 0.01; done\necho "%s"\n' "$1" >proj/waiter.sh
}
waiter old >proj/waiter.c
printf 'a\n' >proj/data.txt
(cd build && plon -DPLON_INSTALL_PREFIX="$PWD/../prefix" ../proj && make install) >build.log 2>&1 ||
  fail "build: $(content build.log)"
mkdir run
(cd run && ../prefix/bin/waiter >../binary.out 2>&1) &
binary=$!
(cd run && sh ../prefix/bin/waiter.sh >../script.out 2>&1) &
script=$!
sleep 0.2
# The new version: a source of another size, built and installed within the same second.
waiter "new version" 65536 >proj/waiter.c
printf 'bb\n' >proj/data.txt
run make -C build install
status_is "install while in use" 0
: >run/go
wait "$binary"
status=$?
status_is "the running program" 0
[ "$(content binary.out)" = old ] || fail "the running program printed [$(content binary.out)]"
wait "$script"
status=$?
status_is "the running script" 0
[ "$(content script.out)" = old ] || fail "the running script printed [$(content script.out)]"
(cd run && ../prefix/bin/waiter) >after.out 2>&1
[ "$(content after.out)" = "new version" ] || fail "the installed program printed [$(content after.out)]"
[ "$(content prefix/share/data.txt)" = bb ] || fail "data.txt: [$(content prefix/share/data.txt)]"
[ -z "$(find prefix -name '*.tmp.*')" ] || fail "left $(find prefix -name '*.tmp.*')"

# A link installed again is "Up-to-date" and listed in the manifest, also one whose target the
# installed link reaches too (an absolute one): two links to one file are two entries.
mkdir -p links/d links/build
echo target >links/target.txt
ln -s "$PWD/links/target.txt" links/d/abs
ln -s ../target.txt links/d/rel
echo semi >'links/d/x;y'
echo pair >'links/d/b\\;z'
echo odd >'links/d/o\;dd'
ln -s ../target.txt 'links/d/l;k'
cat >links/PlonLists.txt <<'X'
plon_minimum_required(VERSION 2.8)
project(links NONE)
install(DIRECTORY d/ DESTINATION share)
X
(cd links/build && plon -DPLON_INSTALL_PREFIX="$PWD/../prefix" .. && make install) \
  >links.log 2>&1 || fail "links: $(content links.log)"
run make -C links/build install
status_is "links again" 0
for name in abs rel; do
  out_has "links again" "-- Up-to-date: $PWD/links/prefix/share/$name"
  grep -qx "$PWD/links/prefix/share/$name" links/build/install_manifest.txt ||
    fail "links again: $name not in the manifest [$(content links/build/install_manifest.txt)]"
  [ -L "links/prefix/share/$name" ] || fail "links again: $name is no link"
done
# A name holding a ';', also after two backslashes, is one line of the manifest, as it was
# installed; one after a single backslash is one line too, without that backslash.
LC_ALL=C sort links/build/install_manifest.txt >links/manifest.txt
is_text links/manifest.txt "$PWD/links/prefix/share/abs
$PWD/links/prefix/share/b\\\\;z
$PWD/links/prefix/share/l;k
$PWD/links/prefix/share/o;dd
$PWD/links/prefix/share/rel
$PWD/links/prefix/share/x;y
" || fail "links manifest: $(content links/manifest.txt)"
# A link whose target changed is installed again.
ln -sfn ../other.txt links/d/rel
run make -C links/build install
status_is "changed link" 0
out_has "changed link" "-- Installing: $PWD/links/prefix/share/rel"
[ "$(readlink links/prefix/share/rel)" = ../other.txt ] ||
  fail "changed link: the installed link leads to [$(readlink links/prefix/share/rel)]"
finish
