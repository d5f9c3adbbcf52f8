# Test.xml of a dashboard test run: well-formed with hostile names, values and output;
# measurement tags (also with "]]>" in a CDATA value) become named measurements; the MEASUREMENT
# property; a passed test's output cut at 1024 bytes with the note unless it says
# PRUVO_FULL_OUTPUT; a file attached on failure; an attached file that cannot be packed.
. "$TESTS/e2e/lib.sh"
printf 'Site: s\nBuildName: b\n' >PruvoConfiguration.ini
cat >meas.sh <<'X'
#!/bin/sh
echo '<VoskMeasurement type="numeric/double" name="a&b<">1.5</VoskMeasurement>'
echo '<VoskMeasurement name="c" type="text/string"><![CDATA[x]]>y]]></VoskMeasurement>'
echo 'stray ]]> and <tag> & "quotes"'
X
cat >long.sh <<'X'
#!/bin/sh
head -c 3000 /dev/zero | tr '\0' z
echo
[ -n "$1" ] && echo PRUVO_FULL_OUTPUT
exit 0
X
chmod +x meas.sh long.sh
echo "attached" >"log&1.txt"
cat >PruvoTestfile.plon <<'X'
ADD_TEST(meas ./meas.sh)
SET_TESTS_PROPERTIES(meas PROPERTIES MEASUREMENT "k<1=v&2=3" ATTACHED_FILES_ON_FAIL "log&1.txt" FAIL_REGULAR_EXPRESSION "stray")
ADD_TEST(long ./long.sh)
ADD_TEST(full ./long.sh full)
ADD_TEST(att /bin/true)
SET_TESTS_PROPERTIES(att PROPERTIES ATTACHED_FILES "nosuch.log;log&1.txt")
X
run pruvo -T Start -T Test
xml=$(ls Testing/*/Test.xml)
xmllint --noout "$xml" || fail "Test.xml is not well-formed"
grep -qF '<NamedMeasurement type="numeric/double" name="a&amp;b&lt;"><Value>1.5</Value></NamedMeasurement>' "$xml" ||
  fail "measurement tag: [$(grep 1.5 "$xml")]"
grep -qF 'name="k&lt;1"><Value>v&amp;2=3</Value>' "$xml" || fail "MEASUREMENT property: [$(grep 'k&' "$xml")]"
[ "$(xmllint --xpath 'string(//Test[Name="meas"]//NamedMeasurement[@name="c"]/Value)' "$xml")" = "x]]>y" ] ||
  fail "CDATA value: [$(grep 'name="c"' "$xml")]"
[ "$(xmllint --xpath 'string(//Test[Name="meas"]//NamedMeasurement[@name="Attached File"]/@filename)' "$xml")" = "log&1.txt" ] ||
  fail "attached file name"
xmllint --xpath 'string(//Test[Name="meas"]//NamedMeasurement[@name="Attached File"]/Value)' "$xml" |
  tr -d ' \t\n' | base64 -d | tar xzO 2>/dev/null | grep -qx attached || fail "attached file content"
ls Testing/Temporary | grep -q attach && fail "attachment archive left behind"
# A missing file is reported and attached empty; the next one is still attached.
file_has "missing attachment" .err.txt "Error creating tar while attaching file: nosuch.log"
att='//Test[Name="att"]//NamedMeasurement[@name="Attached File"]'
[ "$(xmllint --xpath "count($att)" "$xml")" = 2 ] &&
  [ "$(xmllint --xpath "string($att[@filename=\"nosuch.log\"]/Value)" "$xml" | tr -d ' \t\n')" = "" ] ||
  fail "missing attachment: a value"
xmllint --xpath "string($att[@filename=\"log&1.txt\"]/Value)" "$xml" |
  tr -d ' \t\n' | base64 -d | tar xzO 2>/dev/null | grep -qx attached ||
  fail "the attachment after a missing one"
ls Testing/Temporary | grep -q attach && fail "an archive of the missing attachment left behind"
long=$(xmllint --xpath 'string(//Test[Name="long"]//Measurement/Value)' "$xml")
[ "$(printf '%s' "$long" | head -n 1 | tr -d .z | wc -c)" = 1 ] && [ "$(printf "%s" "$long" | head -n 1 | tr -cd z | wc -c)" = 1024 ] || fail "cut output: $(printf '%s' "$long" | head -n 1 | wc -c) bytes"
printf '%s' "$long" | grep -qx "The rest of the test output was removed since it exceeds the threshold of 1024 bytes." ||
  fail "cut note: [$long]"
full=$(xmllint --xpath 'string(//Test[Name="full"]//Measurement/Value)' "$xml")
[ "$(printf '%s' "$full" | head -n 1 | wc -c)" = 3001 ] || fail "PRUVO_FULL_OUTPUT output was cut"
finish
