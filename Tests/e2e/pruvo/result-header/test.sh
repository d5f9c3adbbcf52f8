# The head of a result file written from a dashboard script: the Append attribute of a step
# given APPEND, between Generator and CompilerName; the subproject with its labels and the
# label, from the script's global properties; nothing of them on the command-line road.
. "$TESTS/e2e/lib.sh"
mkdir src bld
printf 'project(p NONE)\n' >src/PlonLists.txt
printf 'ADD_TEST(one true)\n' >bld/PruvoTestfile.plon
start='set(PRUVO_SOURCE_DIRECTORY src)
set(PRUVO_BINARY_DIRECTORY bld)
pruvo_start(Experimental)'

# The attribute names of the start tag in their order, and the lines after it up to <Testing>
# joined by " ; ".
attributes()
{
  sed -n '/^<Site/,/^>$/p' "$1" | sed -n 's/^[<Site \t]*\([A-Za-z0-9]*\)=.*/\1/p' | paste -sd' '
}
after_tag()
{
  sed -n '/^>$/,/^<Testing>$/p' "$1" | sed '1d;$d' | awk 'NR > 1 { printf " ; " } { printf "%s", $0 }'
}
names='BuildName BuildStamp Name Generator CompilerName OSName Hostname OSRelease OSVersion OSPlatform Is64Bits VendorString VendorID FamilyID ModelID ProcessorCacheSize NumberOfLogicalCPU NumberOfPhysicalCPU TotalVirtualMemory TotalPhysicalMemory LogicalProcessorsPerPhysical ProcessorClockFrequency'
with_append=${names/Generator/Generator Append}

# commands before pruvo_test (" ; " between them) | its arguments | attribute names | lines after
# the start tag
while IFS='|' read -r before args want_names want_after; do
  rm -rf bld/Testing
  printf '%s\n%s\npruvo_test(%s)\n' "$start" "${before// ; /$'\n'}" "$args" >t.plon
  run pruvo -S t.plon
  status_is "[$before] [$args]" 0
  xml=$(ls bld/Testing/*/Test.xml)
  xmllint --noout "$xml" || fail "[$before] [$args]: not well-formed"
  eval "want_names=\"$want_names\""
  [ "$(attributes "$xml")" = "$want_names" ] ||
    fail "[$before] [$args]: attributes [$(attributes "$xml")]"
  [ "$(after_tag "$xml")" = "$want_after" ] || fail "[$before] [$args]: after the tag [$(after_tag "$xml")]"
done <<'X'
||$names|
|APPEND|$with_append|
set_property(GLOBAL PROPERTY SubProject sp) ; set_property(GLOBAL PROPERTY SubProjectLabels "a;;b") ; set_property(GLOBAL PROPERTY Label "x;y")|APPEND|$with_append|<Subproject name="sp"> ;   <Labels> ;     <Label>a</Label> ;     <Label>b</Label> ;   </Labels> ; </Subproject> ; <Labels> ;   <Label>x;y</Label> ; </Labels>
set_property(GLOBAL PROPERTY SubProject sp)||$names|<Subproject name="sp"> ; </Subproject>
set_property(GLOBAL PROPERTY SubProject sp) ; set_property(GLOBAL PROPERTY SubProjectLabels ";;")||$names|<Subproject name="sp"> ;   <Labels> ;   </Labels> ; </Subproject>
set_property(GLOBAL PROPERTY SubProjectLabels a)||$names|
X

# The command-line road has no script and so none of these elements.
rm -rf bld/Testing
(cd bld && pruvo -T Start -T Test) >.out.txt 2>&1 || fail "command line: [$(content .out.txt)]"
xml=$(ls bld/Testing/*/Test.xml)
[ "$(attributes "$xml")" = "$names" ] || fail "command line: attributes [$(attributes "$xml")]"
[ -z "$(after_tag "$xml")" ] || fail "command line: after the tag [$(after_tag "$xml")]"
finish
