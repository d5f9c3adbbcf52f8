# Rebuilds do what the change needs and no more: nothing changed runs no compiler and links
# nothing; a touched source rebuilds its object and relinks its own target and the targets
# that link it, never an unrelated one; a changed compile flag recompiles the target's objects.
. "$TESTS/e2e/target-rules/lib.sh"

configure
ok "configure"
mk -j4
ok "first build"
runs "first build" 3 build/hello

mk -j4
ok "no change"
out_lacks "no change" "Building" "Linking"

# Make must see the touched file newer than the object.
sleep 1
touch src/foo.c
mk -j4
ok "touched foo.c"
out_contains "touched foo.c" "Building C object PlonFiles/foo.dir/foo.c.o" \
  "Linking C shared library libfoo.so" "Linking C executable hello"
out_lacks "touched foo.c" "main.c.o" "bar.c.o" "static library" "executable other"

sleep 1
printf 'int bar(void) { return 5; }\n' >src/bar.c
mk -j4
ok "edited bar.c"
out_contains "edited bar.c" "Building C object PlonFiles/bar.dir/bar.c.o" \
  "Linking C static library libbar.a" "Linking C executable hello"
out_lacks "edited bar.c" "foo.c.o" "shared library" "executable other"
runs "edited bar.c" 6 build/hello

# A new compile flag of one target changes its flags.make only.
sleep 1
printf 'set_property(TARGET other PROPERTY COMPILE_DEFINITIONS OTHER=1)\n' >>src/PlonLists.txt
mk -j4
ok "new definition"
out_contains "new definition" "Building C object PlonFiles/other.dir/other.c.o" \
  "Linking C executable other"
out_lacks "new definition" "main.c.o" "foo.c.o" "bar.c.o"
finish
