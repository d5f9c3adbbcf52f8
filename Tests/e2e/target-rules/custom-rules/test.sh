# Custom commands and custom targets built by make -j: a command with two outputs makes a
# source that a program compiles, the program's pre-build, pre-link and post-build rules run
# in this order around the link, a custom target depends on a command's output and another
# waits for the program; changed inputs remake only what depends on them, and a lost second
# output makes its command run again.
. "$TESTS/e2e/target-rules/lib.sh"

configure
ok "configure"
mk -j4
ok "first build"
out_contains "first build" "Generating the gen sources" "Copying data" "Running app"
runs "app" "generated=17" build/app
[ "$(content build/ran.txt)" = "generated=17" ] || fail "runapp: [$(content build/ran.txt)]"
[ "$(content build/data.txt)" = data-1 ] || fail "data.txt: [$(content build/data.txt)]"
printf 'pre-build unlinked\npre-link unlinked\npost-build linked\n' >.want.txt
cmp -s .want.txt build/order.log || fail "order: [$(content build/order.log)]"

mk -j4
ok "no change"
out_lacks "no change" "Generating" "Copying" "Building" "Linking"

sleep 1
echo data-2 >src/data.in
mk -j4
ok "changed data"
out_contains "changed data" "Copying data"
out_lacks "changed data" "Generating" "Building" "Linking"
[ "$(content build/data.txt)" = data-2 ] || fail "changed data: [$(content build/data.txt)]"

sleep 1
printf '#define GEN_VALUE 23\nint generated(void);\n' >src/gen.h.in
mk -j4
ok "changed header template"
out_contains "changed header template" "Generating the gen sources" \
  "Building C object PlonFiles/app.dir/gen.c.o" "Linking C executable app"
runs "changed header template" "generated=23" build/app

rm build/gen.h
mk -j4
ok "lost second output"
[ -f build/gen.h ] || fail "lost second output: gen.h not made again"
finish
