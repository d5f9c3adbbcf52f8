# The measurements of Test.xml: Exit Code and Exit Value only for a test that failed or exited
# with a value other than 0, a test that could not run, the measurement tags a test prints in
# the order of their kinds (two attributes, three, four, data sections, files), image files
# packed as Base64 in lines of 60 characters, an empty one and a missing one reported, tags
# with upper-case attribute names not recognised.
. "$TESTS/e2e/lib.sh"
printf 'Site: s\nBuildName: b\n' >PruvoConfiguration.ini
head -c 100 /dev/urandom >full.bin
: >empty.bin
cat >meas.sh <<'X'
#!/bin/sh
echo '<VoskMeasurement name="three" type="numeric/double" encoding="none">3</VoskMeasurement>'
echo '<VoskMeasurement NAME="upper" TYPE="numeric/double">9</VoskMeasurement>'
echo '<VoskMeasurementFile type="image/png" name="gone">gone.png</VoskMeasurementFile>'
echo '<VoskMeasurementFile name="full" type="image/png">full.bin</VoskMeasurementFile>'
echo '<VoskMeasurementFile name="empty" type="image/png">  empty.bin
</VoskMeasurementFile>'
echo '<VoskMeasurement name="two" type="numeric/double">2</VoskMeasurement>'
X
chmod +x meas.sh
cat >PruvoTestfile.plon <<'X'
ADD_TEST(pass /bin/true)
ADD_TEST(fail3 /bin/sh -c "exit 3")
ADD_TEST(willfail /bin/sh -c "exit 2")
SET_TESTS_PROPERTIES(willfail PROPERTIES WILL_FAIL ON)
ADD_TEST(notrun ./no-such-program)
SET_TESTS_PROPERTIES(notrun PROPERTIES MEASUREMENT "k=v")
ADD_TEST(meas ./meas.sh)
X
run pruvo -T Start -T Test
xml=$(ls Testing/*/Test.xml)
xmllint --noout "$xml" || fail "Test.xml is not well-formed"
file_has "missing file" .out.txt 'File "gone.png" not found.'

value()
{
  xmllint --xpath "string(//Test[Name=\"$1\"]/Results/NamedMeasurement[@name=\"$2\"]/Value)" "$xml"
}
# test | Status attribute | Exit Code | Exit Value ("-": no such measurement)
while IFS='|' read -r name want_status code value; do
  got=$(xmllint --xpath "string(//Test[Name=\"$name\"]/@Status)" "$xml")
  [ "$got" = "$want_status" ] || fail "$name: status [$got], wanted [$want_status]"
  for m in "Exit Code|$code" "Exit Value|$value"; do
    n=$(xmllint --xpath "count(//Test[Name=\"$name\"]/Results/NamedMeasurement[@name=\"${m%|*}\"])" "$xml")
    if [ "${m#*|}" = - ]; then
      [ "$n" = 0 ] || fail "$name: ${m%|*} [$(value "$name" "${m%|*}")], wanted none"
    else
      [ "$n" = 1 ] && [ "$(value "$name" "${m%|*}")" = "${m#*|}" ] ||
        fail "$name: ${m%|*} [$(value "$name" "${m%|*}")] ($n), wanted [${m#*|}]"
    fi
  done
done <<'X'
pass|passed|-|-
fail3|failed|Failed|3
willfail|passed|Completed|2
notrun|notrun|-|-
X
# A test that did not run has only its command line and its own measurements, and the output.
got=$(xmllint --xpath '//Test[Name="notrun"]/Results/*' "$xml" | sed -n 's/.*<NamedMeasurement[^>]* name="\([^"]*\)".*/\1/p;s/^<Measurement>$/Measurement/p' | paste -sd,)
[ "$got" = "Command Line,k,Measurement" ] || fail "notrun: results [$got]"

# The measurement lines of meas, in the order of the patterns.
sed -n '/<Name>meas<\/Name>/,/<\/Test>/p' "$xml" | sed -n '/<Results>/,/Execution Time/p' >meas.xml
b64=$(base64 -w0 full.bin)
tab=$'\t'
cat >want.xml <<X
$tab$tab<Results>
$tab$tab$tab<NamedMeasurement name="two" type="numeric/double"><Value>2</Value></NamedMeasurement>
$tab$tab$tab<NamedMeasurement name="three" type="numeric/double" encoding="none"><Value>3</Value></NamedMeasurement>
$tab$tab$tab<NamedMeasurement name="gone" text="text/string"><Value>File gone.png not found</Value></NamedMeasurement>
$tab$tab$tab<NamedMeasurement name="full" type="image/png" encoding="base64">
$tab$tab$tab$tab<Value>${b64:0:61}
${b64:61:60}
${b64:121}</Value>
$tab$tab$tab</NamedMeasurement>
$tab$tab$tab<NamedMeasurement name="empty" type="text/string" encoding="none"><Value>Image empty.bin is empty</Value></NamedMeasurement>$tab$tab$tab<NamedMeasurement type="numeric/double" name="Execution Time"><Value>
X
# The execution time itself varies: compare up to its value.
sed '$s/\(name="Execution Time"><Value>\).*/\1/' meas.xml >got.xml
cmp -s want.xml got.xml || fail "meas measurements: $(diff want.xml got.xml)"
grep -q '<NamedMeasurement[^>]*"upper"' "$xml" && fail "upper-case attribute names recognised"
finish
