# A dashboard run writes the initial cache and the configure's output file into the build tree,
# beside files of the user's named as backups or temporaries of those files: every one of them
# stays as it was, and the run leaves no temporary of its own.  A run killed while it writes one
# of the two files leaves the suite's own temporary, which the next run removes, and it alone,
# telling "-- Removing leftover: <path>".
. "$TESTS/e2e/lib.sh"
. "$TESTS/e2e/install/leftover-lib.sh"
set -m
mkdir src bld
printf 'project(p NONE)\n' >src/PlonLists.txt
cat >t.plon <<X
set(PRUVO_SOURCE_DIRECTORY $PWD/src)
set(PRUVO_BINARY_DIRECTORY $PWD/bld)
set(PRUVO_COMMAND true)
set(PRUVO_INITIAL_CACHE "A:STRING=1")
set(PRUVO_PLON_COMMAND "echo configured")
set(PRUVO_PLON_OUTPUT_FILE_NAME plon.log)
X
lookalikes="PlonCache.txt.tmp PlonCache.txt.tmp.abc123 PlonCache.txt.tmp.AAAAAAAAAAAAAAAA
PlonCache.txt.tmp.temp.gz plon.log.tmp plon.log.tmp.Zq9x2W plon.log.tmp.backup"
for name in $lookalikes; do
  printf 'mine\n' >"bld/$name"
done
mkdir bld/PlonCache.txt.tmp.d

# written LABEL: both files are written, every look-alike is there unchanged, and nothing else
# lies in the build tree.
written()
{
  local name
  is_text bld/PlonCache.txt "A:STRING=1" || fail "$1: cache [$(content bld/PlonCache.txt)]"
  grep -q "^configured $PWD/src" bld/plon.log || fail "$1: output file [$(content bld/plon.log)]"
  for name in $lookalikes; do
    [ "$(content "bld/$name")" = mine ] || fail "$1: bld/$name was removed or changed"
  done
  [ -d bld/PlonCache.txt.tmp.d ] || fail "$1: the directory bld/PlonCache.txt.tmp.d is gone"
  [ "$(ls -A bld | sort | paste -sd' ')" = "$(printf '%s\n' $lookalikes PlonCache.txt PlonCache.txt.tmp.d plon.log | sort | paste -sd' ')" ] ||
    fail "$1: the build tree holds [$(ls -A bld | paste -sd' ')]"
}

run pruvo -S t.plon
status_is "the first run" 0
written "the first run"
! grep -q 'Removing leftover' .out.txt || fail "the first run: told [$(grep 'Removing leftover' .out.txt)]"

for file in PlonCache.txt plon.log; do
  kill_while_writing "$file" pruvo -S t.plon
  run pruvo -S t.plon
  status_is "after a kill in $file" 0
  [ "$(grep -c 'Removing leftover' .out.txt)" = 1 ] ||
    fail "after a kill in $file: told [$(grep 'Removing leftover' .out.txt)]"
  out_has "after a kill in $file" "-- Removing leftover: $leftover"
  [ ! -e "$leftover" ] || fail "after a kill in $file: $leftover stays"
  written "after a kill in $file"
done
finish
