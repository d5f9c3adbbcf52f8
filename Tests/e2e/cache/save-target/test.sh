# The save writes a temporary file of its own beside the cache and renames it over the cache:
# a link planted at the fixed name "PlonCache.txt.tmp" is neither followed nor removed, and a
# directory standing at "PlonCache.txt" fails the save instead of being written into.
. "$TESTS/e2e/cache/lib.sh"
d=$PWD
configurable 'set(KEPT "value" CACHE STRING "A setting")'
printf 'precious\n' >victim
cp victim victim.orig
ln -s "$d/victim" PlonCache.txt.tmp
ln -s "$d/nowhere" PlonCache.txt.tmp.1
for round in new existing; do
  run plon .
  status_is "$round cache" 0
  stderr_is "$round cache" ""
  cmp -s victim.orig victim || fail "$round cache: the link's target was written: [$(content victim)]"
  [ -e nowhere ] && fail "$round cache: the dangling link was followed"
  [ "$(readlink PlonCache.txt.tmp)" = "$d/victim" ] || fail "$round cache: the planted link is gone"
  [ -f PlonCache.txt ] && [ ! -L PlonCache.txt ] || fail "$round cache: no plain cache file"
  grep -qFx 'KEPT:STRING=value' PlonCache.txt || fail "$round cache: [$(content PlonCache.txt)]"
done
rm PlonCache.txt.tmp PlonCache.txt.tmp.1
leftovers=$(ls -A | grep '^PlonCache\.txt\.')
[ -z "$leftovers" ] || fail "temporary files left: [$leftovers]"

rm PlonCache.txt
mkdir PlonCache.txt
run plon .
status_is "directory" 1
grep -qFx "Plon Error: Unable to open cache file for save. $d/PlonCache.txt" .err.txt &&
  grep -qFx "Plon Error: $d/PlonCache.txt: System Error: Is a directory" .err.txt ||
  fail "directory: stderr [$(content .err.txt)]"
[ -z "$(ls -A PlonCache.txt)" ] || fail "directory: written into: [$(ls -A PlonCache.txt)]"
leftovers=$(ls -A | grep '^PlonCache\.txt\.')
[ -z "$leftovers" ] || fail "directory: temporary files left: [$leftovers]"

finish
