# A configure and generate run of a languageless project: the status lines, the number of
# directories in the cache, and the target summaries the test driver reads.
. "$TESTS/e2e/lib.sh"

mkdir -p src/sub build
cat >src/PlonLists.txt <<'X'
plon_minimum_required(VERSION 2.8)
project(P NONE)
add_custom_target(zeta ALL COMMAND true SOURCES z1.txt z2.txt)
set_property(TARGET zeta PROPERTY LABELS "one;;two")
set_source_files_properties(z1.txt PROPERTIES LABELS "fast;unit")
add_custom_target(alpha COMMAND true SOURCES a.txt)
set_property(TARGET alpha PROPERTY LABELS "")
add_executable(ext IMPORTED)
add_subdirectory(sub)
X
cat >src/sub/PlonLists.txt <<'X'
project(Q NONE)
add_custom_target(mid COMMAND true)
X
: >src/z1.txt
: >src/z2.txt
: >src/a.txt
top=$(pwd)
cd build

check "first run" 0 "-- Configuring done
-- Generating done
-- Build files have been written to: $top/build
" "" plon ../src
grep -qx "PLON_NUMBER_OF_LOCAL_GENERATORS:INTERNAL=2" PlonCache.txt ||
  fail "directory count not cached"

# Name order; imported and global targets have no support directory of their own.
is_text PlonFiles/TargetDirectories.txt "$top/build/PlonFiles/alpha.dir
$top/build/sub/PlonFiles/mid.dir
$top/build/PlonFiles/zeta.dir
" || fail "TargetDirectories.txt: [$(content PlonFiles/TargetDirectories.txt)]"

# A utility target's sources begin with its own rule output and end with its rule file.
is_text PlonFiles/zeta.dir/Labels.txt "# Target labels
 one
 two
# Source files and their labels
$top/build/PlonFiles/zeta
$top/src/z1.txt
 fast
 unit
$top/src/z2.txt
$top/build/PlonFiles/zeta.rule
" || fail "zeta labels: [$(content PlonFiles/zeta.dir/Labels.txt)]"
is_text PlonFiles/alpha.dir/Labels.txt "# Source files and their labels
$top/build/PlonFiles/alpha
$top/src/a.txt
$top/build/PlonFiles/alpha.rule
" || fail "alpha labels: [$(content PlonFiles/alpha.dir/Labels.txt)]"
[ -e sub/PlonFiles/mid.dir/Labels.txt ] && fail "a target without labels has a labels file"

# Labels removed from the script: the file goes at the next generate step.
sed -i '/PROPERTY LABELS "one/d' ../src/PlonLists.txt
run plon .
status_is "second run" 0
[ -e PlonFiles/zeta.dir/Labels.txt ] && fail "labels file of an unlabelled target kept"
[ -e PlonFiles/alpha.dir/Labels.txt ] || fail "labels file of a labelled target lost"

# A compiled project: the same status lines after the compiler checks, a labelled executable
# whose sources are listed by their full paths, and a build that runs.
cd "$top"
mkdir -p csrc cbuild
cat >csrc/PlonLists.txt <<'X'
plon_minimum_required(VERSION 2.8)
project(C1 C)
add_executable(hello main.c util.c)
set_property(TARGET hello PROPERTY LABELS unit)
set_source_files_properties(util.c PROPERTIES LABELS "slow")
X
printf 'int util(void);\nint main(void) { return util(); }\n' >csrc/main.c
printf 'int util(void) { return 0; }\n' >csrc/util.c
cd cbuild
run plon ../csrc
status_is "compiled project" 0
[ "$(tail -n 3 .out.txt)" = "-- Configuring done
-- Generating done
-- Build files have been written to: $top/cbuild" ] || fail "compiled project: [$(content .out.txt)]"
is_text PlonFiles/hello.dir/Labels.txt "# Target labels
 unit
# Source files and their labels
$top/csrc/main.c
$top/csrc/util.c
 slow
" || fail "hello labels: [$(content PlonFiles/hello.dir/Labels.txt)]"
make >/dev/null 2>&1 && ./hello || fail "compiled project: build or run failed"
cd "$top/build"

# In script mode nothing is configured and no status line is printed.
printf 'message(STATUS "in script")\n' >../s.plon
check "script mode" 0 "-- in script
" "" plon -P ../s.plon

finish
