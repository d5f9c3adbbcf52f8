# Targets build side by side where they can: the objects of a program compile while the
# libraries it links to are still linking (the links here wait for that object, so a build
# that orders whole targets ends in an error), yet objects wait for headers that other targets
# generate, directly or through a library in between, and Fortran objects wait for the modules
# of the libraries they use; then nothing or one object is rebuilt.
. "$TESTS/e2e/makefiles/lib.sh"
command -v gfortran >/dev/null || { echo "no gfortran"; exit 1; }

configure
ok "configure"
mk -j4
ok "build"
out_lacks "build" "waited in vain"
for case in "early 3" "uselib 49" "useutil 27" "fuser 20" "usechain 6"; do
  set -- $case
  [ "$(build/$1)" = "$2" ] || fail "$1 printed [$(build/$1 2>&1)], not $2"
done
# Every target is announced once, an archive finished early as well.
for target in slow slowar early genlib uselib genutil plain useutil fbase fmod fuser chain1 \
  chain2 usechain; do
  [ "$(grep -c "Built target $target\$" .out.txt)" = 1 ] ||
    fail "build: [Built target $target] not once in [$(content .out.txt)]"
done
# The header makers write their files once.
grep -c "Generating" .out.txt | grep -qx 2 || fail "build: headers made [$(content .out.txt)]"

mk -j4
ok "no change"
out_lacks "no change" "Building" "Linking" "Generating" "Scanning"
grep -q "Built target chain2$" .out.txt || fail "no change: chain2 not announced"

touch src/chain1.c
mk -j4
ok "touched chain1.c"
[ "$(build/usechain)" = 6 ] || fail "usechain after touching chain1.c"
for line in "Linking C static library libchain1.a" "Linking C executable usechain"; do
  grep -qF -- "$line" .out.txt || fail "touched chain1.c: no [$line] in [$(content .out.txt)]"
done
out_lacks "touched chain1.c" "chain2.c" "libchain2.a" "Linking C executable early"

touch src/slowar.c
mk
ok "touched slowar.c"
# The object's percentage and message come from one command.
grep -q '^\[ *[0-9]*%\] Building C object PlonFiles/slowar.dir/slowar.c.o$' .out.txt ||
  fail "touched slowar.c: no percentage before the object's message [$(content .out.txt)]"
for line in "Linking C static library libslowar.a" "Linking C executable early"; do
  grep -qF -- "$line" .out.txt || fail "touched slowar.c: no [$line] in [$(content .out.txt)]"
done
out_lacks "touched slowar.c" "slow.c" "early.c" "Linking C shared" "uselib.c" "useutil.c" \
  "genlib.c" "Linking C executable use"

finish
