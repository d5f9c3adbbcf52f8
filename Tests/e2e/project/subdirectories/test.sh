# add_subdirectory and subdirs: where each child's build files go, when each child is
# configured, EXCLUDE_FROM_ALL and PREORDER, the source paths that need a binary directory
# (only a directory below the current source directory, by whole path components, gets one
# implied), a binary directory used twice, and the argument errors.
. "$TESTS/e2e/project/lib.sh"

s=$PWD/src b=$PWD/build
mkdir -p src/lib src/a/deep src/x src/y src/z src/skip src-extra/lib elsewhere/tools
for d in lib a a/deep x y z skip; do
  printf '%s\n' "message(STATUS \"in $d \${PLON_CURRENT_SOURCE_DIR} \${PLON_CURRENT_BINARY_DIR}\")" \
    "get_property(e DIRECTORY PROPERTY EXCLUDE_FROM_ALL)" "message(STATUS \"  exclude [\${e}]\")" \
    >src/$d/PlonLists.txt
done
echo 'add_subdirectory(deep)' >>src/a/PlonLists.txt
echo 'message(STATUS "in tools ${PLON_CURRENT_SOURCE_DIR} ${PLON_CURRENT_BINARY_DIR}")' \
  >elsewhere/tools/PlonLists.txt
echo 'message(STATUS "in extra ${PLON_CURRENT_BINARY_DIR}")' >src-extra/lib/PlonLists.txt

# Configure order: add_subdirectory at once (before the next line), subdirs after the script,
# in the order given; binary directories follow the source layout unless given.
lists 'add_subdirectory(lib)' 'message(STATUS "after lib")' \
  'subdirs(x EXCLUDE_FROM_ALL y PREORDER z)' 'message(STATUS "after subdirs")' \
  'add_subdirectory(a ab EXCLUDE_FROM_ALL)' \
  "add_subdirectory($s/skip/../skip $b/out/skip)" \
  "subdirs($PWD/elsewhere/tools)" 'message(STATUS "end of top")'
configured "order"
got=$(grep -e '^-- in ' -e '^-- after' -e '^-- end' -e exclude .out.txt)
want="-- in lib $s/lib $b/lib
--   exclude []
-- after lib
-- after subdirs
-- in a $s/a $b/ab
--   exclude [TRUE]
-- in a/deep $s/a/deep $b/ab/deep
--   exclude []
-- in skip $s/skip $b/out/skip
--   exclude []
-- end of top
-- in x $s/x $b/x
--   exclude []
-- in y $s/y $b/y
--   exclude [TRUE]
-- in z $s/z $b/z
--   exclude [TRUE]
-- in tools $PWD/elsewhere/tools $b/tools"
[ "$got" = "$want" ] || fail "order: got
$got
wanted
$want"
[ -d build/ab/deep ] && [ -d build/x ] && [ -d build/tools ] || fail "order: binary directories not made"

# Paths that are refused.  The look-alike src-extra is not below src, and a path leading out
# of the source directory needs a binary directory; nothing is written outside the build tree.
for case in \
  "add_subdirectory(../src-extra/lib):add_subdirectory not given a binary directory but the given source directory \"$PWD/src-extra/lib\" is not a subdirectory of \"$s\".  When specifying an out-of-tree source a binary directory must be explicitly specified." \
  "add_subdirectory($PWD/elsewhere/tools):add_subdirectory not given a binary directory but the given source directory \"$PWD/elsewhere/tools\" is not a subdirectory of \"$s\"." \
  "add_subdirectory(missing):add_subdirectory given source \"missing\" which is not an existing directory." \
  "add_subdirectory(lib out more):add_subdirectory called with incorrect number of arguments" \
  "add_subdirectory():add_subdirectory called with incorrect number of arguments" \
  "subdirs():subdirs called with incorrect number of arguments"; do
  call=${case%%:*} text=${case#*:}
  rm -rf build && mkdir build
  lists 'message(STATUS "before")' "$call" 'message(STATUS "not reached")'
  configure
  failed_with "$call" "PlonLists.txt:4 (${call%%(*}): $text"
  grep -q "^-- in " .out.txt && fail "$call: a directory was configured"
  # A text search for the source directory would have made build-extra/lib of src-extra/lib.
  [ -e "$PWD/build-extra" ] && fail "$call: wrote outside the build tree"
done

# With a binary directory an outside source is fine; a relative one is below the current
# binary directory, the exclusion keyword may come first.
rm -rf build && mkdir build
lists "add_subdirectory($PWD/src-extra/lib EXCLUDE_FROM_ALL extra)"
configured "outside with binary"
out_has "outside with binary" "-- in extra $b/extra"

# subdirs goes on after a missing directory and names the last one; nothing is collapsed
# into a place outside the build tree.
rm -rf build && mkdir build
lists 'subdirs(x gone y lost ../src-extra)'
configure
failed_with "missing subdirs" "subdirs Incorrect SUBDIRS command. Directory: ../src-extra would be built outside the build tree in \"$PWD/src-extra\"."
out_has "missing subdirs" "-- in x $s/x $b/x" "-- in y $s/y $b/y"
rm -rf build && mkdir build
lists 'subdirs(x gone y lost)'
configure
failed_with "missing subdirs" "subdirs Incorrect SUBDIRS command. Directory: lost does not exists."
grep -q gone .err.txt && fail "missing subdirs: the first failure named [$(content .err.txt)]"
rm -rf build && mkdir build
lists 'subdirs(PREORDER EXCLUDE_FROM_ALL)' 'message(STATUS "markers only")'
configured "markers only"
out_has "markers only" "-- markers only"

# One binary directory for two source directories: refused under policy PLP0013 NEW, a
# warning when the policy is not set (a policy version older than the policy).
rm -rf build && mkdir build
lists 'plon_policy(SET PLP0013 NEW)' 'add_subdirectory(x shared)' 'add_subdirectory(y shared)' \
  'message(STATUS "goes on")'
configure
failed_with "reused NEW" "The binary directory
  $b/shared
is already used to build a source directory.  It cannot be used to build source directory
  $s/y
Specify a unique binary directory name."
out_has "reused NEW" "-- in x $s/x $b/shared" "-- goes on"
grep -q "in y" .out.txt && fail "reused NEW: second directory configured"
rm -rf build && mkdir build
printf '%s\n' 'plon_minimum_required(VERSION 2.6)' 'project(P NONE)' \
  'add_subdirectory(x shared)' 'add_subdirectory(y shared)' >src/PlonLists.txt
configure
[ "$status" = 0 ] || fail "reused WARN: status $status [$(content .err.txt)]"
has_text .err.txt "is already used to build a source directory.  This command uses it to build source directory" ||
  fail "reused WARN: [$(content .err.txt)]"
out_has "reused WARN" "-- in y $s/y $b/shared"

finish
