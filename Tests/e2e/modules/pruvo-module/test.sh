# include(Pruvo) in a small project that installs a library: the build tree's
# PruvoConfiguration.ini written from the project's PruvoConfig.plon and the cache (SITE,
# BUILDNAME, the tools), "make Experimental" running configure, build and tests and submitting
# the result files to a dashboard on 127.0.0.1, the memory-check and coverage targets under the
# real valgrind and gcov, a quiet second configure that leaves the key file alone, and
# BUILD_TESTING OFF building no tests and leaving no old test manifest behind.
. "$TESTS/e2e/pruvo-submit/lib.sh"
start_dashboard "$PWD/dash"
cat >src/PruvoConfig.plon <<C
set(PRUVO_PROJECT_NAME "Calc")
set(PRUVO_NIGHTLY_START_TIME "01:30:00 UTC")
set(PRUVO_DROP_METHOD "http")
set(PRUVO_DROP_SITE "127.0.0.1:$dash_port")
set(PRUVO_DROP_LOCATION "/submit.php?project=\${PRUVO_PROJECT_NAME}")
set(PRUVO_DROP_SITE_PANLO TRUE)
C

# site_name keeps the first word that hostname prints.
site=$(hostname | awk '{ print $1; exit }')
mkdir b
(cd b && plon -DBUILDNAME=calc-ci -DPLON_C_FLAGS=--coverage ../src) >configure.log 2>&1 ||
  fail "configure: $(content configure.log)"
keys=b/PruvoConfiguration.ini
file_has "key file" "$keys" "SourceDirectory: $PWD/src" "BuildDirectory: $PWD/b" "Site: $site" \
  "BuildName: calc-ci" "NightlyStartTime: 01:30:00 UTC" "DropMethod: http" \
  "DropSite: 127.0.0.1:$dash_port" "DropLocation: /submit.php?project=Calc" "IsPanlo: TRUE" \
  "ConfigureCommand: \"$(command -v plon)\" \"$PWD/src\"" "MemoryCheckCommand: $(command -v valgrind)" \
  "CoverageCommand: $(command -v gcov)" "GITCommand: $(command -v git)" "TimeOut: 1500"
grep -q '^MakeCommand: .*make -i$' "$keys" || fail "make command: [$(grep MakeCommand "$keys")]"
# A tool switched off by the user leaves its key empty.
(cd b && plon -DPRUVO_HG_COMMAND=OFF .) >/dev/null 2>&1
grep -qx 'HGCommand: ' "$keys" || fail "tool switched off: [$(grep HGCommand "$keys")]"
grep -qx 'BUILDNAME:STRING=calc-ci' b/PlonCache.txt || fail "BUILDNAME entry"
grep -qx 'BUILD_TESTING:BOOL=ON' b/PlonCache.txt || fail "BUILD_TESTING entry"
# The value the module would choose without -D: the system and the compiler's name.
(mkdir b2 && cd b2 && plon ../src) >/dev/null 2>&1
grep -qx "BuildName: Linux-$(basename "$(sed -n 's/^PLON_C_COMPILER:[A-Z]*=//p' b2/PlonCache.txt)")" \
  b2/PruvoConfiguration.ini || fail "default build name: [$(grep BuildName b2/PruvoConfiguration.ini)]"

# Every dashboard target runs pruvo with its own name.
for t in Experimental Nightly Continuous ExperimentalMemCheck NightlyMemCheck ContinuousMemCheck \
  ExperimentalCoverage NightlyCoverage ContinuousCoverage; do
  grep -q -- "pruvo\"\? -D $t\$" "b/PlonFiles/$t.dir/build.make" ||
    fail "target $t: [$(grep -- ' -D ' "b/PlonFiles/$t.dir/build.make" 2>&1)]"
done

# A second configure says nothing new and leaves the key file as it was.
touch -d '2001-01-01' "$keys"
stamp=$(stat -c %Y "$keys")
run plon b
status_is "second configure" 0
stdout_is "second configure" "-- Configuring done
-- Generating done
-- Build files have been written to: $PWD/b
"
[ "$(stat -c %Y "$keys")" = "$stamp" ] || fail "the second configure rewrote the key file"

# The dashboard run: configure, build, test, submit.
run make -C b Experimental
status_is "make Experimental" 0
out_has "make Experimental" "   Site: $site" "   Build name: calc-ci" "Configure project" "Build project" \
  "   0 Compiler errors" "Submit files (using http)" "   Submission successful"
grep -qE '^2/2 Test #2: subtracts \.+   Passed' .out.txt || fail "tests: [$(content .out.txt)]"
tag=$(head -n 1 b/Testing/TAG)
prefix="${site}___calc-ci___$tag-Experimental___XML___"
# Built with coverage flags, the run also sends the coverage files.
for f in Build.xml Configure.xml Coverage.xml CoverageLog-0.xml Test.xml; do
  cmp -s "b/Testing/$tag/$f" "dash/uploads/$prefix$f" || fail "$f did not reach the dashboard: $(ls dash/uploads)"
done
[ "$(requests dash | grep -c '^PUT	/submit.php?project=Calc&FileName=')" = 5 ] ||
  fail "requests: [$(requests dash)]"
[ "$(grep -c '<Test Status="passed">' "dash/uploads/${prefix}Test.xml")" = 2 ] ||
  fail "Test.xml: [$(content "dash/uploads/${prefix}Test.xml")]"
[ -x b/calc_test ] || fail "the build step did not build the test program"
run make -C b install DESTDIR="$PWD/stage"
status_is "install" 0
[ -f "stage/$(sed -n 's/^PLON_INSTALL_PREFIX:PATH=//p' b/PlonCache.txt)/lib/libcalc.a" ] ||
  fail "install: [$(find stage)]"

# The one-step targets: memory checking under valgrind and coverage through gcov.
run make -C b ExperimentalMemCheck
status_is "make ExperimentalMemCheck" 0
grep -qE '^2/2 MemCheck #2: subtracts \.+   Passed' .out.txt || fail "memcheck: [$(content .out.txt)]"
grep -q '<DynamicAnalysis Checker="Valgrind">' "b/Testing/$tag/DynamicAnalysis.xml" ||
  fail "DynamicAnalysis.xml: [$(content "b/Testing/$tag/DynamicAnalysis.xml")]"
run make -C b ExperimentalCoverage
status_is "make ExperimentalCoverage" 0
grep -q '<File Name="calc.c"' "b/Testing/$tag/Coverage.xml" ||
  fail "Coverage.xml: [$(content "b/Testing/$tag/Coverage.xml")]"

# Switched off in a tree that had tests, testing leaves no manifest behind to run the old ones.
run plon -DBUILD_TESTING=OFF b
status_is "testing switched off" 0
[ -e b/PruvoTestfile.plon ] && fail "testing switched off: the old manifest stays"
run sh -c 'cd b && pruvo'
grep -qx "No test configuration file found!" .err.txt .out.txt ||
  fail "testing switched off: pruvo [$(content .out.txt)] [$(content .err.txt)]"

# BUILD_TESTING OFF: no test program, no test manifest, no key file, no dashboard target.
mkdir off
(cd off && plon -DBUILD_TESTING=OFF ../src && make) >off.log 2>&1 || fail "testing off: $(content off.log)"
for f in calc_test PruvoTestfile.plon PruvoConfiguration.ini PlonFiles/Experimental.dir; do
  [ -e "off/$f" ] && fail "testing off made $f"
done
run sh -c 'cd off && pruvo'
grep -qx "No test configuration file found!" .err.txt .out.txt ||
  fail "testing off: pruvo [$(content .out.txt)] [$(content .err.txt)]"
# A manifest of the user's own in a tree without testing is left alone.
printf 'ADD_TEST(mine /bin/true)\n' >off/PruvoTestfile.plon
run plon off
status_is "own manifest" 0
grep -qx 'ADD_TEST(mine /bin/true)' off/PruvoTestfile.plon || fail "own manifest removed"
finish
