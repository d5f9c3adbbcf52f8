# Another plon configures the tree between cplon's configure and its generate: cplon configures
# again with the values it shows before it generates, so the makefiles, the cache and the build
# agree.  When that configure brings an entry the screen does not show, cplon shows it instead
# of generating.
. "$TESTS/e2e/cplon/lib.sh"
top=$PWD
mkdir src bld
cat >src/PlonLists.txt <<'EOF'
plon_minimum_required(VERSION 2.8)
project(Opt C)
set(OPT "A" CACHE STRING "Which flag")
add_definitions(-DOPT_${OPT})
add_executable(one opt.c)
add_executable(two opt.c)
EOF
cat >src/opt.c <<'EOF'
#include <stdio.h>
int main(void)
{
#if defined(OPT_C)
  puts("C");
#elif defined(OPT_P)
  puts("P");
#else
  puts("other");
#endif
  return 0;
}
EOF
(cd bld && plon -DOPT=A ../src >../first.log 2>&1) || fail "first configure: $(cat first.log)"

# agreeing LABEL VALUE: the cache, both targets' flags and the built programs say VALUE.
agreeing()
{
  local label=$1 want=$2 flags
  grep -qx "OPT:STRING=$want" bld/PlonCache.txt ||
    fail "$label: cache has [$(grep '^OPT:' bld/PlonCache.txt)], wanted $want"
  for flags in bld/PlonFiles/one.dir/flags.make bld/PlonFiles/two.dir/flags.make; do
    grep -q -- "-DOPT_$want\b" "$flags" || fail "$label: $flags: [$(grep DEFINES "$flags")]"
  done
  (cd bld && make >../make.log 2>&1) || fail "$label: make: $(cat make.log)"
  [ "$(bld/one)" = "$want" ] && [ "$(bld/two)" = "$want" ] ||
    fail "$label: programs print [$(bld/one)] [$(bld/two)], wanted $want"
}

screen_start 200 24 "$top/bld" cplon -DOPT:STRING=C .
wait_for "start" " OPT "
keys c
wait_for "configured" "Press [g] to generate and exit" 60
(cd bld && plon -DOPT=P . >../other.log 2>&1) || fail "other configure: $(cat other.log)"
keys g
wait_for "configured again" "The cache was changed by another run since the last configure" 60
keys e
wait_exit "generate" "$top/bld" 0
agreeing "after generate" C

# The other configure brings a new entry: cplon shows it, marked, and generates only after the
# user has seen it.
screen_start 200 24 "$top/bld" cplon .
wait_for "second start" " OPT "
keys c
wait_for "second configure" "Press [g] to generate and exit" 60
printf 'set(EXTRA "e" CACHE STRING "Brought by the other configure")\n' >>src/PlonLists.txt
(cd bld && plon -DOPT=P . >../other.log 2>&1) || fail "second other configure: $(cat other.log)"
keys g
wait_for "second configure again" "The cache was changed by another run" 60
keys e
wait_for "new entry shown" " EXTRA " 60
[ "$(marker_of EXTRA)" = "*" ] || fail "EXTRA not marked new: [$(screen_text)]"
wait_for_line "no generate after the new entry" 22 "Press [c] to configure"
[ -s bld/.status ] && fail "cplon ended without showing the new entry"
keys c
wait_for "third configure" "Press [g] to generate and exit" 60
keys g
wait_exit "second generate" "$top/bld" 0
agreeing "after the second generate" C
grep -qx 'EXTRA:STRING=e' bld/PlonCache.txt || fail "cache lacks EXTRA"
finish
