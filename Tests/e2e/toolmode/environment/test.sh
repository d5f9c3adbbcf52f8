# environment lists the whole environment, one entry per line.
. "$TESTS/e2e/toolmode/lib.sh"

export PL_TOOLMODE_PROBE='value with = and blanks'
run plon -E environment
[ "$status" = 0 ] || fail "status $status"
grep -qx 'PL_TOOLMODE_PROBE=value with = and blanks' .out.txt || fail "probe variable missing"
# Same set of entries as the environment the shell hands to env (bash sets "_" per command).
env | grep -v '^_=' | sort >want.txt
grep -v '^_=' .out.txt | sort >got.txt
cmp -s want.txt got.txt || fail "entries differ: $(diff want.txt got.txt)"
# Operands are ignored.
run plon -E environment ignored operands
grep -qx 'PL_TOOLMODE_PROBE=value with = and blanks' .out.txt || fail "operands changed the listing"

finish
