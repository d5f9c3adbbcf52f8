# An object's message and its compile command: without VERBOSE only the percentage and the
# message show, with VERBOSE=1 also the command, run in the object's directory; a failing
# compile fails the build; with rule messages off the commands still run in their directories.
# The same for the first command of a link rule.  A command of this program's own before the
# compiler runs before it.
. "$TESTS/e2e/makefiles/lib.sh"
obj_lines='^\[ *[0-9]+%\] Building C object '

configure
ok "configure"
mk
ok "build"
build/hello || fail "hello failed"
for obj in 'sub/PlonFiles/util.dir/util.c.o' 'PlonFiles/hello.dir/main.c.o' \
  'PlonFiles/hello.dir/odd(1).c.o'; do
  grep -qxF -- "$obj" <(grep -E "$obj_lines" .out.txt | sed -E "s/$obj_lines//") ||
    fail "build: no message for $obj in [$(content .out.txt)]"
done
out_lacks "build" " -c $top/src" "plon_clean_target" "plon_link_script"
out_has "build" "Linking C static library libutil.a" "Linking C executable hello"

touch src/main.c src/sub/util.c
mk VERBOSE=1
ok "verbose"
# The message, then the command make shows and runs.
grep -A1 -E "${obj_lines}sub/PlonFiles/util.dir/util.c.o\$" .out.txt | tail -1 |
  grep -qE "^cd $top/build/sub && [^ ]+ .*-o PlonFiles/util.dir/util.c.o -c $top/src/sub/util.c\$" ||
  fail "verbose: util.c's command [$(content .out.txt)]"
grep -A1 -E "${obj_lines}PlonFiles/hello.dir/main.c.o\$" .out.txt | tail -1 |
  grep -qE "^[^ ]+ .*-o PlonFiles/hello.dir/main.c.o -c $top/src/main.c\$" ||
  fail "verbose: main.c's command [$(content .out.txt)]"
[ "$(grep -c -- " -c $top/src/" .out.txt)" = 2 ] || fail "verbose: commands [$(content .out.txt)]"
# A link rule's first command after its message as well.
grep -A1 -x "Linking C static library libutil.a" .out.txt | tail -1 |
  grep -qE "^cd $top/build/sub && [^ ]+ -P PlonFiles/util.dir/plon_clean_target.plon\$" ||
  fail "verbose: the archive's first command [$(content .out.txt)]"

mk
ok "no change"
out_lacks "no change" "Building"

printf 'int util(void) { return 3 }\n' >src/sub/util.c
mk
status_is "compile error" 2
grep -qE "${obj_lines}sub/PlonFiles/util.dir/util.c.o\$" .out.txt ||
  fail "compile error: no message [$(content .out.txt)]"
grep -q "util.c:1:.*error" .err.txt || fail "compile error: [$(content .err.txt)]"
grep -q 'util.c.o\] Error 1' .err.txt || fail "compile error: make's report [$(content .err.txt)]"
[ -e build/sub/PlonFiles/util.dir/util.c.o ] && fail "compile error: object left"
printf 'int util(void) { return 3; }\n' >src/sub/util.c

configure -DQUIET=ON
ok "configure without messages"
mk
ok "build without messages"
build/hello || fail "hello failed without messages"
out_lacks "build without messages" "Building" " -c $top/src"
touch src/sub/util.c
mk VERBOSE=1
ok "verbose without messages"
grep -qE "^cd $top/build/sub && [^ ]+ .*-o PlonFiles/util.dir/util.c.o -c $top/src/sub/util.c\$" \
  .out.txt || fail "verbose without messages: [$(content .out.txt)]"

# A command of this program's own before the compiler in the object's rule: both run, in order.
configure -DQUIET=OFF -DECHO_FIRST=ON
ok "configure with a command before the compiler"
mk clean
mk
ok "build with a command before the compiler"
out_has "build with a command before the compiler" "compiling $top/src/main.c" \
  "compiling $top/src/sub/util.c"
for obj in sub/PlonFiles/util.dir/util.c.o PlonFiles/hello.dir/main.c.o; do
  [ -f "build/$obj" ] || fail "build with a command before the compiler: no $obj"
done
build/hello || fail "hello failed with a command before the compiler"

finish
