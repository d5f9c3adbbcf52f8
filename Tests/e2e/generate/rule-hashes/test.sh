# The digests of custom command rules: a rule whose text changed loses its output at the next
# generate step, so that make runs it again; a rule switched off keeps its digest while its
# output exists.
. "$TESTS/e2e/makefiles/lib.sh"

# The hash file's entries for the fixture's real outputs.
entries()
{
  grep -E '^[0-9a-f]{32} [a-z]+\.txt$' build/PlonFiles/PlonRuleHashes.txt
}
md5()
{
  printf '%s' "$1" | md5sum | cut -c1-32
}

configure
ok "configure"
[ -e build/PlonFiles/PlonRuleHashes.txt ] || fail "no PlonRuleHashes.txt"
[ "$(head -n 1 build/PlonFiles/PlonRuleHashes.txt)" = "# Hashes of file build rules." ] ||
  fail "header: [$(head -n 1 build/PlonFiles/PlonRuleHashes.txt)]"
# The rule text: the working directory, then each command line as the rule runs it.
[ "$(entries)" = "$(md5 "$top/buildecho one > gen.txt") gen.txt
$(md5 "$top/buildecho same > keep.txt") keep.txt" ] || fail "entries: [$(entries)]"
tail -n +2 build/PlonFiles/PlonRuleHashes.txt | cut -d' ' -f2- | LC_ALL=C sort -c 2>/dev/null ||
  fail "hash file not sorted by output"
# The utility targets' rules have symbolic outputs, never files: they have no digest.
[ "$(tail -n +2 build/PlonFiles/PlonRuleHashes.txt)" = "$(entries)" ] ||
  fail "digests of symbolic outputs: [$(content build/PlonFiles/PlonRuleHashes.txt)]"
mk
ok "first build"
[ "$(content build/gen.txt)" = one ] || fail "first build: gen.txt [$(content build/gen.txt)]"

configure -DCHANGED=ON
ok "changed rule"
[ -e build/gen.txt ] && fail "changed rule: gen.txt kept"
[ -e build/keep.txt ] || fail "changed rule: unchanged keep.txt removed"
mk
[ "$(content build/gen.txt)" = two ] || fail "rebuilt: gen.txt [$(content build/gen.txt)]"

# Switched off: the old digest stays while the output lives; back on with another text, the
# output goes.
configure -DWITH_GEN=OFF
ok "switched off"
entries | grep -q " gen.txt$" || fail "switched off: digest of gen.txt dropped"
[ -e build/gen.txt ] || fail "switched off: gen.txt removed"
configure -DWITH_GEN=ON -DCHANGED=OFF
ok "switched on"
[ -e build/gen.txt ] && fail "switched on with another text: gen.txt kept"
finish
