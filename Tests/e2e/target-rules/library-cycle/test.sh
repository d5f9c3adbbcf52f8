# Static libraries that depend on each other in a cycle: each program links, with the cycle
# repeated on its link line as often as LINK_INTERFACE_MULTIPLICITY asks, and runs.
. "$TESTS/e2e/target-rules/lib.sh"

configure
status_is "configure" 0
mk -j2
ok "build"
runs "two-library cycle" "5" build/app
runs "three-library cycle" "1 2 10" build/app3
# The link line names the cycle again after its first pass: twice for the multiplicity of 2.
line=$(cat build/PlonFiles/app3.dir/link.txt)
count=$(printf '%s\n' "$line" | grep -o 'libc1\.a' | wc -l)
[ "$count" -ge 2 ] || fail "multiplicity: libc1.a $count times in [$line]"

finish
