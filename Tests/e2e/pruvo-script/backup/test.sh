# Backup and restore of a variable-driven dashboard with a git checkout: a run that succeeds
# leaves a fresh checkout and no backup; a failed checkout or a failed pruvo line puts the old
# source and build trees back; a backup that cannot be made stops the run before anything is
# removed.
. "$TESTS/e2e/lib.sh"

git init -q repo
echo new >repo/a.txt
git -C repo add a.txt
git -C repo -c user.name=t -c user.email=t@example.invalid commit -qm one

# old_trees: a source and a build tree with a file of their own each.
old_trees()
{
  rm -rf src bld src_PlonBackup bld_PlonBackup
  mkdir src bld
  echo old >src/mine.txt
  echo old >bld/mine.txt
}

# script CHECKOUT COMMAND: t.plon describes a backup run.
script()
{
  cat >t.plon <<EOF
set(PRUVO_SOURCE_DIRECTORY $PWD/src)
set(PRUVO_BINARY_DIRECTORY $PWD/bld)
set(PRUVO_BACKUP_AND_RESTORE ON)
set(PRUVO_CVS_CHECKOUT "$1")
set(PRUVO_COMMAND "$2")
EOF
  chmod a+r t.plon
}

# dashboard CHECKOUT COMMAND: runs the backup run; sets $result.
dashboard()
{
  script "$@"
  run pruvo --debug -S t.plon
  result=$(sed -n "s|.*Script $PWD/t.plon returned \(-*[0-9]*\)$|\1|p" .out.txt)
  result=${result:-0}
}

# old_intact LABEL: the old trees are back and no backup is left.
old_intact()
{
  [ "$(content src/mine.txt)" = old ] && [ "$(content bld/mine.txt)" = old ] ||
    fail "$1: old trees not back: $(ls src bld 2>&1)"
  [ ! -e src/a.txt ] || fail "$1: the checkout is still there"
  ls -d ./*_PlonBackup 2>/dev/null && fail "$1: a backup is left"
}

old_trees
dashboard "git clone $PWD/repo src" "sh -c \\\"test -f a.txt || test -f $PWD/src/a.txt\\\""
[ "$result" = 0 ] || fail "success: result $result [$(content .err.txt)]"
[ "$(content src/a.txt)" = new ] && [ ! -e src/mine.txt ] || fail "success: src $(ls src)"
[ -d bld ] && [ ! -e bld/mine.txt ] || fail "success: bld $(ls bld)"
ls -d ./*_PlonBackup 2>/dev/null && fail "success: a backup is left"

old_trees
dashboard "git clone $PWD/no-such-repo src" "true"
[ "$result" = 6 ] || fail "failed checkout: result $result"
grep -q "^Plon Error: Unable to perform cvs checkout:" .err.txt || fail "failed checkout: [$(content .err.txt)]"
old_intact "failed checkout"

old_trees
dashboard "git clone $PWD/repo src" "sh -c \\\"exit 4\\\""
[ "$result" = 400 ] || fail "failed line: result $result"
old_intact "failed line"

# A backup already there is an earlier, killed run's (the only copy of the trees before it):
# the run stops before it touches anything, and both the backup and the trees stay.
for which in src bld; do
  old_trees
  mkdir ${which}_PlonBackup
  echo earlier >${which}_PlonBackup/mine.txt
  dashboard "git clone $PWD/repo src" "true"
  [ "$result" = 5 ] || fail "earlier $which backup: result $result"
  grep -qxF "Plon Error: A backup of an earlier run is in the way, kept as it is: $PWD/${which}_PlonBackup" \
    .err.txt || fail "earlier $which backup: message [$(content .err.txt)]"
  [ "$(content ${which}_PlonBackup/mine.txt)" = earlier ] || fail "earlier $which backup: removed"
  [ "$(content src/mine.txt)" = old ] && [ "$(content bld/mine.txt)" = old ] && [ ! -e src/a.txt ] ||
    fail "earlier $which backup: trees changed: $(ls src bld 2>&1)"
  rm -rf ${which}_PlonBackup
done

# A backup that cannot be made (nobody may not rename in this directory): nothing is removed.
mkdir -p nb/Modules
cp "$(command -v pruvo)" "$(command -v plon)" nb/
cp -R "$TESTS/../Modules/." nb/Modules/
chmod -R a+rX nb
old_trees
chown -R nobody src bld
script "git clone $PWD/repo src" "true"
PLON_ROOT=$PWD/nb as_nobody nb/pruvo --debug -S t.plon >.out.txt 2>.err.txt
grep -q "Script $PWD/t.plon returned 5$" .out.txt || fail "no backup: [$(content .err.txt)]"
grep -qxF "Plon Error: Cannot move the source directory to its backup: $PWD/src_PlonBackup" .err.txt ||
  fail "no backup: message [$(content .err.txt)]"
old_intact "no backup"
finish
