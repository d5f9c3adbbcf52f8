# What the step commands hand the steps: the configure and build command lines made from the
# generator (build type, options, target, configuration), the script's own command lines, the
# drop-site keys of pruvo_submit, the source directory of pruvo_update, and the tests that
# pruvo_test selects.  The keys are read from pruvo's extra-verbose output.
. "$TESTS/e2e/lib.sh"
bin=$(dirname "$(command -v pruvo)")
mkdir src
printf 'project(p NONE)\nenable_testing()\nadd_test(one true)\nadd_test(two true)\nadd_test(three true)\n' \
  >src/PlonLists.txt
prelude='set(PRUVO_SOURCE_DIRECTORY src)
set(PRUVO_BINARY_DIRECTORY bld)
set(PRUVO_PLON_GENERATOR "Unix Makefiles")
set(PRUVO_PROJECT_NAME p)
pruvo_start(Experimental)'

# script (" ; " between commands) | a line of the extra-verbose output (* matches any text)
while IFS='|' read -r script line; do
  line=${line//@PWD@/$PWD}
  line=${line//@BIN@/$bin}
  printf '%s\n%s\n' "$prelude" "${script// ; /$'\n'}" >t.plon
  run pruvo -VV -S t.plon
  found=no
  while IFS= read -r out; do
    # shellcheck disable=SC2053
    [[ "$out" == $line ]] && found=yes
  done <.out.txt
  [ $found = yes ] || fail "$script: no line [$line] in [$(grep -a 'SetPruvo\|SetMake' .out.txt)]"
done <<'EOF'
set(PRUVO_CONFIGURATION_TYPE Debug) ; pruvo_configure(OPTIONS "-DA=1;-DB=2")|SetPruvoConfiguration:ConfigureCommand:"@BIN@/plon" "-DA=1" "-DB=2" "-DPLON_BUILD_TYPE:STRING=Debug" "-GUnix Makefiles" "@PWD@/src"
set(PRUVO_CONFIGURATION_TYPE Debug) ; pruvo_configure(OPTIONS -DPLON_BUILD_TYPE=Release)|SetPruvoConfiguration:ConfigureCommand:"@BIN@/plon" "-DPLON_BUILD_TYPE=Release" "-GUnix Makefiles" "@PWD@/src"
set(PRUVO_CONFIGURE_COMMAND "") ; pruvo_configure()|SetPruvoConfiguration:ConfigureCommand:"@BIN@/plon" "-GUnix Makefiles" "@PWD@/src"
set(PRUVO_CONFIGURE_COMMAND "my-configure a") ; pruvo_configure()|SetPruvoConfiguration:ConfigureCommand:my-configure a
set(PRUVO_BUILD_TARGET tgt) ; pruvo_build(TARGET "" FLAGS -k)|SetPruvoConfiguration:MakeCommand:*make -i -k "tgt"
pruvo_build(TARGET t1 PROJECT_NAME other)|SetPruvoConfiguration:MakeCommand:*make -i "t1"
set(PRUVO_BUILD_COMMAND "my-build x") ; set(PRUVO_USE_LAUNCHERS 1) ; pruvo_build(RETURN_VALUE)|SetPruvoConfiguration:MakeCommand:my-build x
set(PRUVO_BUILD_COMMAND "my-build x") ; set(PRUVO_USE_LAUNCHERS 1) ; pruvo_build()|SetPruvoConfiguration:UseLaunchers:1
pruvo_update(SOURCE sub/../src)|SetPruvoConfiguration:SourceDirectory:@PWD@/src
pruvo_submit()|SetPruvoConfiguration:DropMethod:http
pruvo_submit()|SetPruvoConfiguration:DropSite:(null)
pruvo_submit()|SetPruvoConfiguration:IsPanlo:FALSE
pruvo_submit()|SetPruvoConfiguration:TriggerSite:(null)
set(PRUVO_DROP_METHOD ftp) ; set(PRUVO_DROP_SITE_PANLO yes) ; pruvo_submit(PARTS Build INTERNAL_TEST_CHECKSUM Test)|SetPruvoConfiguration:IsPanlo:TRUE
set(PRUVO_DROP_METHOD ftp) ; set(PRUVO_DROP_SITE_PANLO yes) ; pruvo_submit()|SetPruvoConfiguration:DropMethod:ftp
set(PRUVO_MEMORYCHECK_COMMAND my-checker) ; pruvo_memcheck(SCHEDULE_RANDOM on STOP_TIME 23:00)|SetPruvoConfigurationFromPlonVariable:MemoryCheckCommand:PRUVO_MEMORYCHECK_COMMANDSetPruvoConfiguration:MemoryCheckCommand:my-checker
set(PRUVO_COVERAGE_COMMAND my-gcov) ; pruvo_coverage(LABELS a b a RETURN_VALUE r)|SetPruvoConfigurationFromPlonVariable:CoverageCommand:PRUVO_COVERAGE_COMMANDSetPruvoConfiguration:CoverageCommand:my-gcov
set(PRUVO_DROP_SITE_PASSWORD hidden) ; pruvo_submit()|SetPruvoConfigurationFromPlonVariable:DropSitePassword:PRUVO_DROP_SITE_PASSWORDSetPruvoConfiguration:DropSitePassword:
EOF
# A Panlo server keeps the trigger site as it was; the password never shows.
printf '%s\nset(PRUVO_DROP_SITE_PANLO ON)\nset(PRUVO_DROP_SITE_PASSWORD hidden)\npruvo_submit()\n' \
  "$prelude" >t.plon
run pruvo -VV -S t.plon
grep -q TriggerSite .out.txt && fail "Panlo: the trigger site was set"
grep -q hidden .out.txt .err.txt && fail "Panlo: the password was shown"

# The tests that pruvo_test selects: arguments | the tests in Test.xml
while IFS='|' read -r args want; do
  rm -rf bld
  printf '%s\npruvo_configure()\npruvo_test(%s RETURN_VALUE t)\nmessage("t=${t}")\n' "$prelude" "$args" >t.plon
  run pruvo -S t.plon
  grep -qx "t=0" .err.txt || fail "pruvo_test($args): [$(content .err.txt)]"
  got=$(sed -n 's|.*<Name>\(.*\)</Name>.*|\1|p' bld/Testing/*/Test.xml | paste -sd,)
  [ "$got" = "$want" ] || fail "pruvo_test($args): tests [$got], wanted [$want]"
done <<'EOF'
|one,two,three
START 2 END 2|two
START 3|three
STRIDE 2|one,three
EXCLUDE one|two,three
INCLUDE t APPEND|two,three
EOF

# Custom files read by the script tune the test step.
mkdir custom
printf 'set(PRUVO_CUSTOM_TESTS_IGNORE two)\n' >custom/PruvoCustom.plon
rm -rf bld
printf '%s\npruvo_configure()\npruvo_read_custom_files(custom)\npruvo_test()\n' "$prelude" >t.plon
run pruvo -S t.plon
got=$(sed -n 's|.*<Name>\(.*\)</Name>.*|\1|p' bld/Testing/*/Test.xml | paste -sd,)
[ "$got" = one,three ] || fail "custom files: tests [$got]"
finish
