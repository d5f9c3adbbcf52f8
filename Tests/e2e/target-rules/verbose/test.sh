# What make prints: the rule messages and no command lines by default, the compile and link
# command lines with VERBOSE=1, and with the rule messages switched off neither messages nor
# progress but a working build.
. "$TESTS/e2e/target-rules/lib.sh"
cc=$(command -v cc)

configure
ok "configure"
mk
ok "quiet build"
out_contains "quiet build" "Building C object PlonFiles/shout.dir/shout.c.o" \
  "Linking C shared library libshout.so" "Linking C executable hello"
out_lacks "quiet build" "$cc "

mk clean
mk VERBOSE=1
ok "verbose build"
out_contains "verbose build" "Building C object PlonFiles/hello.dir/main.c.o" \
  "-o PlonFiles/hello.dir/main.c.o -c $top/src/main.c" \
  "-shared -Wl,-soname,libshout.so -o libshout.so PlonFiles/shout.dir/shout.c.o" \
  "PlonFiles/hello.dir/main.c.o -o hello"
grep -q "^$cc .*-o hello" .out.txt || fail "verbose build: no link line in [$(content .out.txt)]"

# Off through the project's property, and through the cache entry that initialises it (which
# is then no unused variable).
for how in -DQUIET_RULES=ON -DPLON_RULE_MESSAGES=OFF; do
  rm -rf build && mkdir build
  configure "$how"
  ok "configure $how"
  mk
  ok "build $how"
  out_lacks "build $how" "Building" "Linking" "%]" "Built target"
  [ -x build/hello ] && build/hello || fail "build $how: no working program"
  [ ! -e build/PlonFiles/hello.dir/progress.make ] || fail "progress.make written with $how"
done
finish
