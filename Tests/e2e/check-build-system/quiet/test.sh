# The verdicts are shown only with VERBOSE set and PLON_NO_VERBOSE unset; the verdict itself
# is the same either way.
. "$TESTS/e2e/check-build-system/lib.sh"
d=$PWD
: >PlonLists.txt
: >in
: >out
printf '%s\n' "set(PLON_MAKEFILE_DEPENDS \"$d/in\")" "set(PLON_MAKEFILE_OUTPUTS \"$d/out\")" \
  >Makefile.plon
stamp in 2000; stamp out 1000

run plon --check-build-system Makefile.plon 0
[ -z "$(verdict)" ] || fail "without VERBOSE: [$(verdict)]"
[ -f PlonCache.txt ] || fail "without VERBOSE: did not go on to configure"

rm -f PlonCache.txt
run env VERBOSE=1 PLON_NO_VERBOSE=1 plon --check-build-system Makefile.plon 0
[ -z "$(verdict)" ] || fail "with PLON_NO_VERBOSE: [$(verdict)]"
[ -f PlonCache.txt ] || fail "with PLON_NO_VERBOSE: did not go on to configure"

rm -f PlonCache.txt
run env VERBOSE= plon --check-build-system Makefile.plon 0
[ "$(verdict)" = "Re-run plon file: $d/out older than: $d/in" ] ||
  fail "VERBOSE set but empty: [$(verdict)]"

finish
