# A rule whose tool writes the output and then fails (exit 2, 200, 255, or killed by a signal)
# leaves no output behind: the next make runs the rule again and fails again rather than
# announcing the target as built, and once the tool is mended make builds the target.  The
# tools are the compiler, a compile launcher, the archiver, the shared-library and program
# linkers, and a custom command.
. "$TESTS/e2e/makefiles/lib.sh"

configure
ok "configure"

# Each row: the tool's key in tool.sh, the make goal, and the output the failing rule writes.
while read -r key goal output; do
  for how in 2 200 255 signal; do
    label="$key $how"
    rm -f "build/$output"
    echo "$how" >"build/fail-$key"
    mk "$goal"
    status_is "$label: first make" 2
    [ ! -e "build/$output" ] || fail "$label: $output is left after the failure"
    mk "$goal"
    status_is "$label: second make" 2
    out_lacks "$label: second make" "Built target $goal"
    rm "build/fail-$key"
    mk "$goal"
    ok "$label: mended"
    grep -q "Built target $goal\$" .out.txt || fail "$label: mended: [$(content .out.txt)]"
  done
done <<'ROWS'
compile obj PlonFiles/obj.dir/obj.c.o
launcher launched PlonFiles/launched.dir/launched.c.o
archive arch libarch.a
shared shared libshared.so
program prog prog
custom gen gen.txt
ROWS

# What the mended tools built works.
for program in obj launched prog; do
  [ "$(build/$program)" = "$program" ] || fail "$program printed [$(build/$program 2>&1)]"
done
ar t build/libarch.a | grep -qx 'arch.c.o' || fail "libarch.a: members [$(ar t build/libarch.a)]"
nm -D build/libshared.so | grep -q ' T shared$' || fail "libshared.so lacks shared()"
[ "$(content build/gen.txt)" = made ] || fail "gen.txt holds [$(content build/gen.txt)]"

finish
