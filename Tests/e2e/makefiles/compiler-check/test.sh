# The makefile generator's check of an enabled language's compiler: a compiler that is not
# found is reported (and configure fails); a compiler changed against the cache makes plon
# start again from a fresh cache.
. "$TESTS/e2e/makefiles/lib.sh"

configure -DPLON_C_COMPILER=no-such-cc
[ "$status" != 0 ] || fail "missing compiler: configure succeeded"
grep -qF 'Plon Error: your C compiler: ' .err.txt && grep -qF 'was not found.   Please set PLON_C_COMPILER to a valid compiler path or name.' .err.txt ||
  fail "missing compiler: stderr [$(content .err.txt)]"

rm -rf build && mkdir build
cc=$(command -v gcc)
configure -DPLON_C_COMPILER=cc
status_is "bare name" 0
grep -qx "PLON_C_COMPILER:FILEPATH=$(command -v cc)" build/PlonCache.txt ||
  fail "bare name: [$(grep PLON_C_COMPILER: build/PlonCache.txt)]"
configure -DPLON_C_COMPILER="$cc"
status_is "changed compiler" 0
grep -qF "You have changed variables that require your cache to be deleted." .err.txt ||
  fail "changed compiler: stderr [$(content .err.txt)]"
grep -qx "PLON_C_COMPILER:FILEPATH=$cc" build/PlonCache.txt || fail "changed compiler: cache"
# The same compiler written with a doubled slash is no change.
configure -DPLON_C_COMPILER="$(dirname "$cc")//$(basename "$cc")"
status_is "same compiler" 0
! grep -qF "You have changed variables" .err.txt || fail "same compiler: cache deleted"

finish
