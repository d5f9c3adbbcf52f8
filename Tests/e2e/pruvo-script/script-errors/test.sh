# One-line dashboard scripts whose command fails: argument counts, unknown arguments, a keyword
# given twice, invalid parts and files, the settings that pruvo_start, pruvo_update,
# pruvo_configure and pruvo_build need, words that cannot be quoted, an unknown generator, a
# missing build directory, SUBMIT_INDEX on an old server.  Every failing script ends pruvo with
# 255 after naming the script.  Then pruvo_start APPEND with and without a TAG file, and a track.
. "$TESTS/e2e/lib.sh"
mkdir src bld
printf 'project(p NONE)\n' >src/PlonLists.txt

# The text of a file with its line breaks and runs of blanks as single blanks: the interpreter
# wraps long messages.
flat()
{
  tr '\n' ' ' <"$1" | tr -s ' '
}

# script (" ; " between commands) | text that pruvo prints on standard error (@PWD@: this
# directory)
while IFS='|' read -r script text; do
  text=${text//@PWD@/$PWD}
  printf '%s\n' "${script// ; /$'\n'}" >t.plon
  run pruvo -S t.plon
  status_is "$script" 255
  case "$(flat .err.txt)" in
    *"$text"*) ;;
    *) fail "$script: no text [$text] in [$(content .err.txt)]" ;;
  esac
  grep -qxF "Error in read script: $PWD/t.plon" .err.txt || fail "$script: script not named"
done <<'EOF'
pruvo_start()|pruvo_start called with incorrect number of arguments
pruvo_start(Nightly)|pruvo_start source directory not specified. Specify source directory as an argument or set PRUVO_SOURCE_DIRECTORY
set(PRUVO_SOURCE_DIRECTORY src) ; pruvo_start(Nightly)|pruvo_start binary directory not specified. Specify binary directory as an argument or set PRUVO_BINARY_DIRECTORY
pruvo_start(Nightly missing bld)|pruvo_start given source path @PWD@/missing which is not an existing directory. Set PRUVO_CHECKOUT_COMMAND to a command line to create it.
pruvo_start(Nightly TRACK)|pruvo_start binary directory not specified. Specify binary directory as an argument or set PRUVO_BINARY_DIRECTORY
pruvo_start(Experimental APPEND src bld)|Cannot read existing TAG file in @PWD@/bld/Testing
pruvo_sleep()|pruvo_sleep called with incorrect number of arguments
pruvo_sleep(5 5)|pruvo_sleep called with incorrect number of arguments
pruvo_sleep(1 2 3 4)|pruvo_sleep called with incorrect number of arguments
pruvo_sleep(-5)|pruvo_sleep called with a negative number: -5
pruvo_sleep(100 -20 130)|pruvo_sleep called with a negative number: -20
pruvo_empty_binary_directory()|pruvo_empty_binary_directory called with incorrect number of arguments
pruvo_empty_binary_directory(a b)|pruvo_empty_binary_directory called with incorrect number of arguments
pruvo_empty_binary_directory(/)|pruvo_empty_binary_directory problem removing the binary directory: /
pruvo_read_custom_files()|pruvo_read_custom_files called with incorrect number of arguments
pruvo_configure(FOO)|pruvo_configure called with unknown argument "FOO".
pruvo_test(APPEND 3)|pruvo_test called with unknown argument "3".
pruvo_update(SOURCE a SOURCE b)|Called with more than one value for SOURCE
pruvo_test(START 1 END 2 START 3)|Called with more than one value for START
pruvo_submit(PARTS Build Foo)|Part name "Foo" is invalid.
pruvo_submit(FILES nothere.xml)|File "nothere.xml" does not exist. Cannot submit a non-existent file.
pruvo_update()|pruvo_update source directory not specified. Please use SOURCE tag
pruvo_configure()|pruvo_configure Build directory not specified. Either use BUILD argument to PRUVO_CONFIGURE command or set PRUVO_BINARY_DIRECTORY variable
pruvo_configure(BUILD bld)|pruvo_configure Configure command is not specified. If this is a "built with Plon" project, set PRUVO_PLON_GENERATOR. If not, set PRUVO_CONFIGURE_COMMAND.
set(PRUVO_PLON_GENERATOR "Unix Makefiles") ; pruvo_configure(BUILD bld SOURCE bld)|pruvo_configure PlonLists.txt file does not exist [@PWD@/bld/PlonLists.txt]
set(PRUVO_PLON_GENERATOR "Unix Makefiles") ; pruvo_configure(BUILD bld SOURCE src OPTIONS "-DA=\"x\"")|pruvo_configure cannot quote a word that holds a double quote: -DA="x"
pruvo_build(BUILD bld)|pruvo_build has no project to build. If this is a "built with Plon" project, verify that PRUVO_PLON_GENERATOR and PRUVO_PROJECT_NAME are set.
set(PRUVO_PLON_GENERATOR Nope) ; set(PRUVO_PROJECT_NAME p) ; pruvo_build(BUILD bld)|pruvo_build could not create generator named "Nope"
set(PRUVO_BUILD_COMMAND true) ; pruvo_build(BUILD missing)|pruvo_build cannot change into the build directory: @PWD@/missing
pruvo_test(BUILD bld SUBMIT_INDEX 3)|Vosk before version 2.0 does not support collecting submissions.
EOF

# APPEND keeps the tag of the TAG file, also one of another day; without APPEND a new one.
mkdir -p bld/Testing
printf '20200101-0101\nExperimental\n' >bld/Testing/TAG
printf 'pruvo_start(Experimental APPEND src bld)\nset(PRUVO_RUN_CURRENT_SCRIPT OFF)\n' >t.plon
run pruvo -V -S t.plon
status_is "APPEND with TAG" 0
out_has "APPEND with TAG" "  Use existing tag: 20200101-0101 - Experimental" \
  "   Use Experimental tag: 20200101-0101"
is_text bld/Testing/TAG "20200101-0101
Experimental
" || fail "APPEND with TAG: TAG changed to [$(content bld/Testing/TAG)]"
printf 'pruvo_start(Experimental src bld APPEND)\n' >t.plon
day=$(date -u +%Y%m%d)
run pruvo -S t.plon
status_is "APPEND after the directories" 0
# The day the run started in, or the next one where it ran across midnight.
grep -qxE "($day|$(date -u +%Y%m%d))-[0-9]{4}" bld/Testing/TAG ||
  fail "APPEND after the directories: TAG [$(content bld/Testing/TAG)]"

# A track names the model in the TAG file.
printf 'pruvo_start(Experimental TRACK Foo src bld)\nset(PRUVO_RUN_CURRENT_SCRIPT OFF)\n' >t.plon
run pruvo -V -S t.plon
status_is "track" 0
out_has "track" "Run dashboard with model Experimental" "   Source directory: src" \
  "   Build directory: bld" "   Track: Foo"
[ "$(sed -n 2p bld/Testing/TAG)" = Foo ] || fail "track: TAG [$(content bld/Testing/TAG)]"
finish
