# A whole dashboard script on a small C project kept in git: pruvo_start checks it out, then
# update (one new commit), configure, build with the error and warning counts, the tests of one
# label four at a time, coverage and the submission of two parts to a dashboard stand-in.
# Then a built tree with a nearly spent time limit (no build, no coverage, the tests with
# 1-second time-outs) and a collected submission whose result file carries its index.
. "$TESTS/e2e/pruvo-submit/lib.sh"
start_dashboard "$PWD/dash"

git init -q repo
cp project/* repo/
git -C repo add .
git -C repo -c user.name=t -c user.email=t@example.invalid commit -qm one
cat >commit.sh <<EOF
echo "/* a change */" >>$PWD/repo/tool.c
git -C $PWD/repo -c user.name=t -c user.email=t@example.invalid commit -qam two
EOF
cat >common.plon <<EOF
set(PRUVO_SOURCE_DIRECTORY $PWD/src)
set(PRUVO_GIT_COMMAND git)
set(PRUVO_PLON_GENERATOR "Unix Makefiles")
set(PRUVO_PROJECT_NAME fx)
set(PRUVO_SITE site)
set(PRUVO_BUILD_NAME gcc)
set(PRUVO_DROP_METHOD http)
set(PRUVO_DROP_SITE 127.0.0.1:$dash_port)
set(PRUVO_DROP_LOCATION "/submit.php?project=fx")
set(PRUVO_DROP_SITE_PANLO ON)
set(PRUVO_COVERAGE_COMMAND gcov)
EOF

run pruvo -S dash.plon
status_is "dashboard" 0
grep -qx "u=1 c=0 b=0 e=0 w=1 t=0 cv=0 s=0" .err.txt || fail "dashboard: results [$(content .err.txt)]"
tag=$(head -n 1 bld/Testing/TAG)
for f in Update Configure Build Test Coverage; do
  [ -f "bld/Testing/$tag/$f.xml" ] || fail "dashboard: no $f.xml"
done
grep -q '<Name>quick</Name>' "bld/Testing/$tag/Test.xml" &&
  grep -q '<Name>sleepy</Name>' "bld/Testing/$tag/Test.xml" ||
  fail "dashboard: the fast tests are not in Test.xml"
grep -q '<Name>unlabelled</Name>' "bld/Testing/$tag/Test.xml" && fail "dashboard: unlabelled test ran"
sent=$(requests dash | sed -n 's/^PUT	.*FileName=site___gcc___[0-9-]*-Experimental___XML___\([A-Za-z]*\.xml\).*/\1/p' | sort | paste -sd,)
[ "$sent" = Build.xml,Test.xml ] || fail "dashboard: sent [$sent] [$(requests dash)]"

# A built tree and a limit of 60 seconds: less than the 120 seconds a step needs.
mkdir late
(cd late && plon -DPLON_C_FLAGS=--coverage -DSLEEPY_SECONDS=60 ../src >/dev/null && make >/dev/null) || fail "late: no build"
run pruvo -S late.plon
status_is "late" 0
grep -qx "b=0 e=0 t=-1 cv=0" .err.txt || fail "late: results [$(content .err.txt)]"
tag=$(head -n 1 late/Testing/TAG)
[ -e "late/Testing/$tag/Build.xml" ] && fail "late: the build step ran"
[ -e "late/Testing/$tag/Coverage.xml" ] && fail "late: the coverage step ran"
grep -A12 '<Name>sleepy</Name>' "late/Testing/$tag/Test.xml" | grep -q 'Timeout' ||
  fail "late: sleepy did not time out [$(content "late/Testing/$tag/Test.xml")]"

run pruvo -S index.plon
status_is "index" 0
[ -f "late/Testing/$tag/Test_3.xml" ] || fail "index: no Test_3.xml in [$(ls "late/Testing/$tag")]"
finish
