# Files of the user named as people name backups by hand, beside the files a configure writes:
# configure_file into the source tree and into the build tree, file(COPY), and the build files
# the configure generates (the install script, make's record, the cache).  Every configure keeps
# them and tells of no removal.  A leftover of a configure killed while it writes one of those files is the suite's
# own: the next configure removes it, and it alone, and prints "-- Removing leftover: <path>".
. "$TESTS/e2e/lib.sh"
. "$TESTS/e2e/install/leftover-lib.sh"
set -m
mkdir -p src build
printf '#define V "@V@"\n' >src/ver.h.in
printf 'data\n' >src/data.txt
cat >src/PlonLists.txt <<'X'
plon_minimum_required(VERSION 2.8)
project(looks NONE)
set(V 1)
configure_file(ver.h.in ${PLON_SOURCE_DIR}/ver.h)
configure_file(ver.h.in ${PLON_BINARY_DIR}/conf.h)
file(COPY data.txt DESTINATION ${PLON_BINARY_DIR}/out)
X
mkdir -p build/out build/PlonFiles
# the directory | the file written there | the look-alikes put beside it
table="src|ver.h|ver.h.tmp.abc123 ver.h.tmp.backup ver.h.tmp.abcdefghij123456
build|conf.h|conf.h.tmp.old123 conf.h.tmp.AAAAAAAAAAAAAAAA
build/out|data.txt|data.txt.tmp.mine42 data.txt.tmp.orig
build|plon_install.plon|plon_install.plon.tmp.backup plon_install.plon.tmp.Q1w2E3
build/PlonFiles|Makefile.plon|Makefile.plon.tmp.old Makefile.plon.tmp.aaaaaaaaaaaaaaaa
build|PlonCache.txt|PlonCache.txt.tmp.saved1 PlonCache.txt.tmp.zzzzzzzzzz000000"
while IFS='|' read -r dir file names; do
  for name in $names; do
    printf 'mine\n' >"$dir/$name"
  done
done <<<"$table"

# kept LABEL: every look-alike is there, unchanged; untold LABEL: that, and no removal was told.
kept()
{
  local dir file names name
  while IFS='|' read -r dir file names; do
    [ -e "$dir/$file" ] || fail "$1: $dir/$file was not written"
    for name in $names; do
      [ "$(content "$dir/$name")" = mine ] || fail "$1: $dir/$name was removed or changed"
    done
  done <<<"$table"
}
untold()
{
  ! grep -q 'Removing leftover' .out.txt || fail "$1: told [$(grep 'Removing leftover' .out.txt)]"
  kept "$1"
}

run sh -c "cd build && plon ../src"
status_is "the first configure" 0
untold "the first configure"
# A configure with everything up to date, and one after the template changed.
run plon build
status_is "the second configure" 0
untold "the second configure"
printf '#define V "@V@" /* 2 */\n' >src/ver.h.in
run plon build
status_is "the configure after the change" 0
untold "the configure after the change"

# Each file's own leftover, of a configure killed while it wrote that file (the template and
# the copied file changed, to a size it never had, so that every configure writes them anew).
n=2
while IFS='|' read -r dir file names; do
  n=$((n + 1))
  printf '#define V "@V@" /* %s */\n' "$n" >src/ver.h.in
  printf '%*s\n' "$((n * 10 + 5))" data >src/data.txt
  kill_while_writing "$file" plon build
  printf '#define V "@V@" /* %s */\n' "$((n + 100))" >src/ver.h.in
  printf '%*s\n' "$((n * 10))" data >src/data.txt
  run plon build
  status_is "after a kill in $file" 0
  [ "$(grep -c 'Removing leftover' .out.txt)" = 1 ] ||
    fail "after a kill in $file: told [$(grep 'Removing leftover' .out.txt)]"
  out_has "after a kill in $file" "-- Removing leftover: $leftover"
  [ ! -e "$leftover" ] || fail "after a kill in $file: $leftover stays"
  kept "after a kill in $file"
done <<<"$table"
finish
