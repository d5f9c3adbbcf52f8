# A test's relative WORKING_DIRECTORY is taken from the build directory of the directory that
# declared it, once, whether pruvo starts at the top of the build tree or in that directory:
# given to add_test or set later, beside an absolute one, for two tests of one name in two
# directories, and for a program named relative to it.  A relative directory that is missing
# leaves its test not run, with the full directory in the log, and the console and the log say
# that it does not exist; one that cannot be entered, a file and a path through a file say what
# is wrong with them instead.
. "$TESTS/e2e/lib.sh"

mkdir -p src/sub src/sub2 bld
cat >src/PlonLists.txt <<'X'
project(P C)
enable_testing()
add_executable(where where.c)
add_subdirectory(sub)
add_subdirectory(sub2)
X
cat >src/sub/PlonLists.txt <<'X'
set(b ${PLON_CURRENT_BINARY_DIR})
file(MAKE_DIRECTORY ${b}/rel ${b}/rel2 ${b}/abs)
file(WRITE ${b}/rel2/here.sh "pwd | sed s/^/cwd=/\n")
add_test(NAME kw COMMAND where WORKING_DIRECTORY rel)
add_test(prop sh ./here.sh)
set_tests_properties(prop PROPERTIES WORKING_DIRECTORY rel2)
add_test(NAME abs COMMAND where WORKING_DIRECTORY ${b}/abs)
add_test(NAME absent COMMAND where WORKING_DIRECTORY nothere)
X
cat >src/sub2/PlonLists.txt <<'X'
file(MAKE_DIRECTORY ${PLON_CURRENT_BINARY_DIR}/rel)
add_test(NAME kw COMMAND where WORKING_DIRECTORY rel)
X
cat >src/where.c <<'X'
#include <stdio.h>
#include <unistd.h>
int main(void)
{
  char dir[4096];
  return getcwd(dir, sizeof dir) && printf("cwd=%s\n", dir) > 0 ? 0 : 1;
}
X

cd bld
b=$PWD
run plon ../src
status_is "configure" 0
run make
status_is "build" 0

# runs_in LABEL DIR...: the last run's log names exactly these working directories, in order,
# and the program of each that exists found itself there.
runs_in()
{
  local label=$1 log dir ran=
  log=$(ls Testing/Temporary/LastTest[._]*log)
  shift
  [ "$(grep '^Directory: ' "$log")" = "$(printf 'Directory: %s\n' "$@")" ] ||
    fail "$label: directories [$(grep '^Directory: ' "$log")]"
  for dir in "$@"; do
    [ -d "$dir" ] && ran="$ran${ran:+$'\n'}cwd=$dir"
  done
  [ "$(grep '^cwd=' "$log")" = "$ran" ] || fail "$label: ran in [$(grep '^cwd=' "$log")]"
}

run pruvo -T Test
status_is "top" 8
out_has "top" "80% tests passed, 1 tests failed out of 5" $'\t  4 - absent (BAD_COMMAND)'
runs_in "top" "$b/sub/rel" "$b/sub/rel2" "$b/sub/abs" "$b/sub/nothere" "$b/sub2/rel"
missing="Working directory does not exist: $b/sub/nothere"
file_has "top: console" .err.txt "$missing"
file_has "top: log" "$(ls Testing/Temporary/LastTest[._]*log)" "$missing"
xml=$(ls Testing/*/Test.xml)
[ "$(xmllint --xpath "string(//Test[Name='prop']/Path)" "$xml")" = "./sub/rel2" ] ||
  fail "Test.xml path: [$(xmllint --xpath "//Test[Name='prop']/Path" "$xml")]"

cd sub
run pruvo
status_is "sub" 8
out_has "sub" "75% tests passed, 1 tests failed out of 4"
grep -E "#[0-9]+: absent \." .out.txt | grep -qF "***Not Run" || fail "absent: [$(content .out.txt)]"
runs_in "sub" "$b/sub/rel" "$b/sub/rel2" "$b/sub/abs" "$b/sub/nothere"

# Run by an unprivileged user, who cannot enter a directory only root may enter.
cd ..
mkdir -m 777 perm && mkdir -m 700 perm/locked && echo x >perm/plain.txt
cp "$(command -v pruvo)" perm/pruvo && chmod 755 perm/pruvo
d=$PWD/perm
# test | its working directory | what the console and the log say
while IFS='|' read -r name dir message; do
  printf 'ADD_TEST(%s /bin/true)\nSET_TESTS_PROPERTIES(%s PROPERTIES WORKING_DIRECTORY %s)\n' \
    "$name" "$name" "$d/$dir" >>perm/PruvoTestfile.plon
  printf '%s\n' "${message//DIR/$d/$dir}" >>expected-messages
done <<'X'
locked|locked|Cannot change to working directory DIR: Permission denied
file|plain.txt|Working directory is not a directory: DIR
below-file|plain.txt/sub|Cannot change to working directory DIR: Not a directory
X
(cd perm && as_nobody ./pruvo </dev/null) >.out.txt 2>.err.txt
status=$?
status_is "unprivileged" 8
out_has "unprivileged" "0% tests passed, 3 tests failed out of 3"
mapfile -t messages <expected-messages
file_has "unprivileged: console" .err.txt "${messages[@]}"
file_has "unprivileged: log" perm/Testing/Temporary/LastTest.log "${messages[@]}"
finish
