# What pruvo_start reads and refuses, and how a step fails to open its files: the project's
# PruvoConfig.plon read (its settings win), missing (a warning) or failing; a negative server
# version; a step run without a tag; a file in the place of the tag directory or of
# Testing/Temporary.  Then the test selection of the command line, which every pruvo_test of a
# script starts from again after one that chose its own.
. "$TESTS/e2e/lib.sh"
mkdir src bld
printf 'project(p NONE)\n' >src/PlonLists.txt
printf 'ADD_TEST(one true)\nADD_TEST(two true)\nADD_TEST(three true)\n' >bld/PruvoTestfile.plon
start='set(PRUVO_SOURCE_DIRECTORY src) ; set(PRUVO_BINARY_DIRECTORY bld) ; set(PRUVO_SITE script)'
tag_of='file(STRINGS bld/Testing/TAG tag LIMIT_COUNT 1)'

# PruvoConfig.plon ("-": none) | script (" ; " between commands, @START@ the settings above) |
# exit status | lines pruvo prints on standard output or standard error, " ; " between them
# (@PWD@: this directory, @TAG@: in the script the command that reads the tag into ${tag}, in the
# lines the tag)
while IFS='|' read -r config script want_status lines; do
  rm -rf bld/Testing src/PruvoConfig.plon
  [ "$config" = - ] || printf '%s\n' "$config" >src/PruvoConfig.plon
  script=${script//@START@/$start}
  script=${script//@TAG@/$tag_of}
  printf '%s\n' "${script// ; /$'\n'}" >t.plon
  run pruvo -V -S t.plon
  status_is "$script" "$want_status"
  cat .out.txt .err.txt >all.txt
  lines=${lines//@PWD@/$PWD}
  lines=${lines//@TAG@/$(head -n 1 bld/Testing/TAG 2>/dev/null)}
  while [ -n "$lines" ]; do
    line=${lines%% ; *}
    [ "$line" = "$lines" ] && lines= || lines=${lines#* ; }
    file_has "$config | $script" all.txt "$line"
  done
done <<'EOF2'
-|@START@ ; pruvo_start(Experimental) ; message("on")|0|Cannot locate Pruvo configuration: @PWD@/src/PruvoConfig.plon ; on ;    Site: script
set(PRUVO_SITE config)|@START@ ; pruvo_start(Experimental)|0|   Reading pruvo configuration file: @PWD@/src/PruvoConfig.plon ;    Site: config
set(PRUVO_SITE|@START@ ; pruvo_start(Experimental)|255|  pruvo_start Could not find include file: ;   @PWD@/src/PruvoConfig.plon
-|@START@ ; set(PRUVO_VOSK_SERVER_VERSION -3) ; pruvo_start(Experimental)|255|Invalid Vosk server version: -3. Please specify the version number.
-|@START@ ; set(PRUVO_VOSK_SERVER_VERSION -3) ; pruvo_start(Experimental) ; pruvo_test()|255|Current Tag empty, this may mean NightlyStartTime / PRUVO_NIGHTLY_START_TIME was not set correctly. Or maybe you forgot to call pruvo_start() before calling pruvo_configure().
-|@START@ ; pruvo_start(Experimental) ; @TAG@ ; file(WRITE bld/Testing/${tag} x) ; pruvo_test()|255|File @PWD@/bld/Testing/@TAG@ is in the place of the testing directory ; Cannot create resulting XML file: Test.xml
-|@START@ ; pruvo_start(Experimental) ; file(REMOVE_RECURSE bld/Testing/Temporary) ; file(WRITE bld/Testing/Temporary x) ; pruvo_test()|255|File @PWD@/bld/Testing/Temporary is in the place of the testing directory ; Cannot create log file: LastTest_@TAG@.log
EOF2

# -R on the command line chooses the second test; a pruvo_test that chooses its own runs those,
# the next one again the command line's.
printf '%s\n' "${start// ; /$'\n'}" 'pruvo_start(Experimental)' 'pruvo_test(INCLUDE three)' \
  'file(GLOB xml bld/Testing/*/Test.xml)' 'file(RENAME ${xml} first.xml)' 'pruvo_test()' >t.plon
rm -rf bld/Testing
run pruvo -R two -S t.plon
status_is "-R and INCLUDE" 0
names()
{
  sed -n 's|.*<Name>\(.*\)</Name>.*|\1|p' "$1" | paste -sd,
}
[ "$(names first.xml)" = three ] || fail "INCLUDE: tests [$(names first.xml)]"
[ "$(names bld/Testing/*/Test.xml)" = two ] || fail "after INCLUDE: tests [$(names bld/Testing/*/Test.xml)]"
finish
