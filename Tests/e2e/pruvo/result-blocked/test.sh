# A step whose result file cannot be written fails the run, with its message, whatever its
# tests or commands did: for each step, a regular file in place of the tag directory (as a
# full disk or a broken tree leaves it) and a directory in place of the result file itself (the
# text is written but cannot replace it).  Also a read-only tree run by an unprivileged user
# and a dashboard script's step.
. "$TESTS/e2e/lib.sh"
export GIT_AUTHOR_NAME=Dev GIT_AUTHOR_EMAIL=dev@example.com GIT_CONFIG_NOSYSTEM=1
export GIT_COMMITTER_NAME=Dev GIT_COMMITTER_EMAIL=dev@example.com

# A stand-in checker of the valgrind kind: drops its options and runs the test.
cat >valgrind <<'X'
#!/bin/sh
while [ $# -gt 0 ] && [ "${1#-}" != "$1" ]; do shift; done
exec "$@"
X
chmod +x valgrind
# A stand-in gcov that reports one source of the build tree as run.
cat >gcov <<'X'
#!/bin/sh
src=$(dirname "$3")/../a.c
printf '        1:    1:int a;\n' >a.c.gcov
printf "File '%s'\nLines executed:100.00%% of 1\nCreating 'a.c.gcov'\n\n" "$src"
X
chmod +x gcov
git init -q --bare up.git && git clone -q up.git seed 2>/dev/null &&
  (cd seed && echo a >a.txt && git add a.txt && git commit -q -m one && git push -q origin HEAD) ||
  fail "cannot make the repository"

# tree STEP TESTS: a fresh build tree STEP/ with what the step needs and a started tag; TESTS
# is the test manifest.
tree()
{
  local d=$1
  rm -rf "$d" && mkdir -p "$d/t.dir" "$d/PlonFiles"
  printf 'Site: s\nBuildName: b\nBuildDirectory: %s\nSourceDirectory: %s\n' "$PWD/$d" "$PWD/$d" \
    >"$d/PruvoConfiguration.ini"
  case $1 in
    MemCheck) printf 'MemoryCheckCommand: %s\n' "$PWD/valgrind" >>"$d/PruvoConfiguration.ini" ;;
    Build) printf 'MakeCommand: make\n' >>"$d/PruvoConfiguration.ini"
      printf 'all:\n\t@echo built\n' >"$d/Makefile" ;;
    Configure) printf 'ConfigureCommand: true\n' >>"$d/PruvoConfiguration.ini" ;;
    Coverage) printf 'CoverageCommand: %s\n' "$PWD/gcov" >>"$d/PruvoConfiguration.ini"
      echo 'int a;' >"$d/a.c"
      : >"$d/t.dir/a.gcda"
      printf '%s\n' "$PWD/$d/t.dir" >"$d/PlonFiles/TargetDirectories.txt" ;;
    Submit) printf 'DropMethod: cp\nDropLocation: %s\n' "$PWD/$d/drop" >>"$d/PruvoConfiguration.ini" ;;
    Update) rm -rf "$d" && git clone -q up.git "$d" 2>/dev/null && mkdir -p "$d/t.dir"
      printf 'Site: s\nBuildName: b\nSourceDirectory: %s\nGITCommand: git\n' "$PWD/$d" \
        >"$d/PruvoConfiguration.ini" ;;
  esac
  printf '%b' "$2" >"$d/PruvoTestfile.plon"
  (cd "$d" && pruvo -T Start >/dev/null 2>&1) || fail "$1: cannot start a dashboard"
  tag=$(head -n 1 "$d/Testing/TAG")
  # A result file for the submission to carry.
  if [ "$1" = Submit ]; then
    mkdir -p "$d/Testing/$tag" && printf '<Site/>\n' >"$d/Testing/$tag/Notes.xml"
  fi
}

# step | result file | status of the run | its message | test manifest
while IFS='|' read -r step file want message tests; do
  for how in file-for-tag dir-for-file; do
    tree "$step" "$tests"
    if [ $how = file-for-tag ]; then
      rm -rf "$step/Testing/$tag" && echo x >"$step/Testing/$tag"
    else
      mkdir -p "$step/Testing/$tag/$file/keep" && : >"$step/Testing/$tag/$file/keep/f"
    fi
    (cd "$step" && pruvo -T "$step" </dev/null) >.out.txt 2>.err.txt
    status=$?
    label="$step, $how"
    status_is "$label" "$want"
    if [ $how = file-for-tag ]; then
      file_has "$label" .err.txt "$message"
    else
      grep -qF "$step/Testing/$tag/$file" .err.txt || fail "$label: no message [$(content .err.txt)]"
    fi
    file_has "$label" .err.txt "Errors while running Pruvo"
  done
done <<'X'
Test|Test.xml|8|Cannot create testing XML file|ADD_TEST(ok /bin/true)\nADD_TEST(bad /bin/false)\n
Test|Test.xml|8|Cannot create testing XML file|ADD_TEST(ok /bin/true)\n
MemCheck|DynamicAnalysis.xml|16|Cannot create memory check XML file|ADD_TEST(ok /bin/true)\nADD_TEST(bad /bin/false)\n
MemCheck|DynamicAnalysis.xml|16|Cannot create memory check XML file|ADD_TEST(ok /bin/true)\n
Build|Build.xml|4|Cannot create build XML file|
Configure|Configure.xml|2|Cannot open configure file|
Coverage|Coverage.xml|32|Cannot open coverage summary file.|
Update|Update.xml|1|Cannot open log file|
X

# A read-only tree: the tests run, their results cannot be kept, the run fails.
tree Test 'ADD_TEST(ok /bin/true)\n'
cp "$(command -v pruvo)" ro-pruvo && chmod 755 ro-pruvo
(cd Test && as_nobody ../ro-pruvo -T Test </dev/null) >.out.txt 2>.err.txt
status=$?
status_is "read-only" 8
out_has "read-only" "100% tests passed, 0 tests failed out of 1"
file_has "read-only" .err.txt "Cannot create testing XML file"
[ -e "Test/Testing/$tag/Test.xml" ] && fail "read-only: Test.xml written"

# A step's own log: a run whose step otherwise succeeds (its line shown) fails when the log
# (LastTest.log, Last<Step>_<tag>.log in a dashboard step) cannot be written, with its
# message: a file in place of the directory it goes into, a directory in place of the log.
# step | pruvo's arguments | the path made a file (f) or a directory (d) | status | shown |
# message
while IFS='|' read -r step args kind path want shown message; do
  tree "$step" 'ADD_TEST(ok /bin/true)\n'
  # The plain run keeps no tag.
  [ "$args" = "" ] && rm -rf "$step/Testing"
  path=$step/${path//TAG/$tag}
  rm -rf "$path" && mkdir -p "$(dirname "$path")"
  if [ "$kind" = f ]; then
    echo x >"$path"
  else
    mkdir -p "$path/keep" && : >"$path/keep/f"
  fi
  # shellcheck disable=SC2086
  (cd "$step" && pruvo $args </dev/null) >.out.txt 2>.err.txt
  status=$?
  label="log, $step $args, $kind"
  status_is "$label" "$want"
  out_has "$label" "$shown"
  message=${message//TAG/$tag}
  # A temporary's name ends in a random part of its own, shown as "*".
  sed -E 's/\.tmp\.[A-Za-z0-9]{16}/.tmp.*/g' .err.txt >.err.masked
  file_has "$label" .err.masked "${message//DIR/$PWD/$step/Testing/Temporary}" \
    "Errors while running Pruvo"
done <<'X'
Test||f|Testing|8|100% tests passed, 0 tests failed out of 1|Cannot create log file: LastTest.log
Test||d|Testing/Temporary/LastTest.log|8|100% tests passed, 0 tests failed out of 1|Plon Error: Cannot rename file: DIR/LastTest.log.tmp.* to DIR/LastTest.log: Is a directory
Test|-T Test|f|Testing/Temporary|8|100% tests passed, 0 tests failed out of 1|Cannot create log file: LastTest_TAG.log
Test|-T Test|d|Testing/Temporary/LastTest_TAG.log|8|100% tests passed, 0 tests failed out of 1|Plon Error: Cannot rename file: DIR/LastTest_TAG.log.tmp.* to DIR/LastTest_TAG.log: Is a directory
MemCheck|-T MemCheck|d|Testing/Temporary/LastDynamicAnalysis_TAG.log|16|100% tests passed, 0 tests failed out of 1|Plon Error: Cannot rename file: DIR/LastDynamicAnalysis_TAG.log.tmp.* to DIR/LastDynamicAnalysis_TAG.log: Is a directory
Build|-T Build|f|Testing/Temporary|4|   0 Compiler errors|Cannot create log file: LastBuild_TAG.log
Build|-T Build|d|Testing/Temporary/LastBuild_TAG.log|4|   0 Compiler errors|Plon Error: Cannot rename file: DIR/LastBuild_TAG.log.tmp.* to DIR/LastBuild_TAG.log: Is a directory
Configure|-T Configure|d|Testing/Temporary/LastConfigure_TAG.log|2|Configure project|Plon Error: Cannot rename file: DIR/LastConfigure_TAG.log.tmp.* to DIR/LastConfigure_TAG.log: Is a directory
Coverage|-T Coverage|f|Testing/Temporary|32|   Accumulating results (each . represents one file):|Cannot create LastCoverage.log file
Coverage|-T Coverage|d|Testing/Temporary/LastCoverage_TAG.log|32|   Accumulating results (each . represents one file):|Plon Error: Cannot rename file: DIR/LastCoverage_TAG.log.tmp.* to DIR/LastCoverage_TAG.log: Is a directory
Update|-T Update|d|Testing/Temporary/LastUpdate_TAG.log|1|   Gathering version information (one . per revision):|Plon Error: Cannot rename file: DIR/LastUpdate_TAG.log.tmp.* to DIR/LastUpdate_TAG.log: Is a directory
Submit|-T Submit|d|Testing/Temporary/LastSubmit_TAG.log|64|   Submission successful|Plon Error: Cannot rename file: DIR/LastSubmit_TAG.log.tmp.* to DIR/LastSubmit_TAG.log: Is a directory
X

# The same log in a read-only tree run by an unprivileged user.
tree Test 'ADD_TEST(ok /bin/true)\n'
rm -rf Test/Testing
(cd Test && as_nobody ../ro-pruvo </dev/null) >.out.txt 2>.err.txt
status=$?
status_is "log, read-only" 8
out_has "log, read-only" "100% tests passed, 0 tests failed out of 1"
file_has "log, read-only" .err.txt "Cannot create log file: LastTest.log"

# A dashboard script's step hands the failure on as its return value.
tree Test 'ADD_TEST(ok /bin/true)\n'
rm -rf "Test/Testing/$tag" && echo x >"Test/Testing/$tag"
cat >s.plon <<X
set(PRUVO_BINARY_DIRECTORY $PWD/Test)
set(PRUVO_SOURCE_DIRECTORY $PWD/Test)
pruvo_start(Experimental APPEND)
pruvo_test(RETURN_VALUE r)
message("test step: \${r}")
X
run pruvo -S s.plon
file_has "script" .err.txt "Cannot create testing XML file" "test step: -1"
finish
