# The cache records the test driver and the packager found beside plon, and the test and
# package targets run those; a plon without them beside it keeps what the cache holds.
. "$TESTS/e2e/lib.sh"

mkdir -p src build alone
printf 'plon_minimum_required(VERSION 2.8)\nproject(T NONE)\nenable_testing()\ninclude(Bundo)\n' \
  >src/PlonLists.txt
bin=$(dirname "$(command -v plon)")
(cd build && timeout 120 plon ../src) >.out.txt 2>.err.txt || fail "configure: [$(content .err.txt)]"
for row in "PLON_PRUVO_COMMAND:INTERNAL=$bin/pruvo" "PLON_BUNDO_COMMAND:INTERNAL=$bin/bundo"; do
  grep -qxF -- "$row" build/PlonCache.txt || fail "cache: no [$row]"
done
grep -qF "$bin/pruvo --force-new-pruvo-process" build/Makefile || fail "the test target runs another pruvo"
grep -qF "$bin/bundo --config ./BundoConfig.plon" build/Makefile || fail "the package target runs another bundo"

cp "$bin/plon" alone/plon
(cd build && timeout 120 ../alone/plon .) >.out.txt 2>.err.txt || fail "lone plon: [$(content .err.txt)]"
grep -qxF -- "PLON_PRUVO_COMMAND:INTERNAL=$bin/pruvo" build/PlonCache.txt ||
  fail "lone plon: [$(grep PLON_PRUVO_COMMAND build/PlonCache.txt)]"
grep -qxF -- "PLON_BUNDO_COMMAND:INTERNAL=$bin/bundo" build/PlonCache.txt ||
  fail "lone plon: [$(grep PLON_BUNDO_COMMAND build/PlonCache.txt)]"
finish
