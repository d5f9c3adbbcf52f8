# Computed global properties as a script reads them: COMMANDS follows the command table,
# IN_TRY_COMPILE and ENABLED_LANGUAGES are rebuilt on every read.
. "$TESTS/e2e/lib.sh"

cat >props.plon <<'X'
get_plon_property(before COMMANDS)
message("before=${before}")
function(My_Function)
endfunction()
get_plon_property(after COMMANDS)
message("after=${after}")
get_plon_property(t IN_TRY_COMPILE)
message("try=[${t}]")
get_plon_property(l ENABLED_LANGUAGES)
message("languages=[${l}]")
X
plon -P props.plon >out.txt 2>&1 || fail "script failed: $(cat out.txt)"

before=$(sed -n 's/^before=//p' out.txt)
after=$(sed -n 's/^after=//p' out.txt)
printf '%s\n' "$before" | tr ';' '\n' >before.txt
printf '%s\n' "$after" | tr ';' '\n' >after.txt
LC_ALL=C sort -c before.txt 2>/dev/null || fail "COMMANDS not sorted: $before"
grep -q '[A-Z]' before.txt && fail "COMMANDS not lower case: $before"
for c in function get_plon_property message; do
  grep -qx "$c" before.txt || fail "COMMANDS lacks $c: $before"
done
grep -qx my_function before.txt && fail "my_function listed before its definition"
grep -qx my_function after.txt || fail "my_function not listed after its definition: $after"
[ "$(grep -c . after.txt)" = "$(($(grep -c . before.txt) + 1))" ] ||
  fail "after the definition exactly one more command: $after"
LC_ALL=C sort -c after.txt 2>/dev/null || fail "COMMANDS not sorted: $after"
grep -qx 'try=\[0\]' out.txt || fail "IN_TRY_COMPILE: $(cat out.txt)"
grep -qx 'languages=\[\]' out.txt || fail "ENABLED_LANGUAGES: $(cat out.txt)"

finish
