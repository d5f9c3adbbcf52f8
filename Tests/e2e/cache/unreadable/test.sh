# A cache file that is there but cannot be read stops the run before anything is configured:
# taken for the cache of a new tree, it would be saved over and its settings lost.
. "$TESTS/e2e/cache/lib.sh"
printf 'MY_SETTING:STRING=precious\n' >PlonCache.txt
cp PlonCache.txt cache.orig
chmod 0200 PlonCache.txt
chmod 777 .
run plon_as_nobody .
[ "$status" = 1 ] || fail "status $status"
[ -s .out.txt ] && fail "stdout [$(cat .out.txt)]"
printf '%s\n' \
  "Plon Error: There is a PlonCache.txt file for the current binary tree but plon does not have permission to read it. Please check the permissions of the directory you are trying to run Plon on." \
  "Plon Error: Error executing plon::LoadCache(). Aborting." "" >want.txt
cmp -s want.txt .err.txt || fail "stderr [$(cat .err.txt)]"
cmp -s cache.orig PlonCache.txt || fail "the cache was written: [$(cat PlonCache.txt)]"
[ -e PlonFiles ] && fail "PlonFiles made"

# A missing cache is a new tree, not an error.
rm -f PlonCache.txt
run plon_as_nobody .
grep -q 'permission' .err.txt && fail "missing cache: [$(cat .err.txt)]"
[ -f PlonCache.txt ] || fail "missing cache: no cache saved"

finish
