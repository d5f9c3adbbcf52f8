# Checks before a configure: the source directory must hold PlonLists.txt and match the cache,
# the generator must match the cached one; -G errors; stale logs of a never-saved tree go.
. "$TESTS/e2e/lib.sh"

mkdir bld src src2 notsrc
: >src/PlonLists.txt
: >src2/PlonLists.txt
: >afile
top=$(pwd)
cd bld

hint="Specify --help for usage, or press the help button on the Plon GUI."
check "missing source" 1 "" "Plon Error: The source directory \"$top/nosuch\" does not exist.
$hint
" plon ../nosuch
check "no PlonLists.txt" 1 "" "Plon Error: The source directory \"$top/notsrc\" does not appear to contain PlonLists.txt.
$hint
" plon ../notsrc
check "a file" 1 "" "Plon Error: The source directory \"$top/afile\" is a file, not a directory.
$hint
" plon -H../afile
[ -e PlonCache.txt ] && fail "a failed check saved a cache"

cat >PlonCache.txt <<X
PLON_HOME_DIRECTORY:INTERNAL=$top/src
PLON_GENERATOR:INTERNAL=Unix Makefiles
X
check "other source than the cached one" 1 "" "Plon Error: The source \"$top/src2/PlonLists.txt\" does not match the source \"$top/src/PlonLists.txt\" used to generate cache.  Re-run plon with a different source directory.
" plon -H../src2 -B.

cat >PlonCache.txt <<X
PLON_HOME_DIRECTORY:INTERNAL=$top/src
PLON_GENERATOR:INTERNAL=Some Other Generator
X
cp PlonCache.txt cache.orig
check "other generator than the cached one" 1 "" "Plon Error: Error: generator : Unix Makefiles
Does not match the generator used previously: Some Other Generator
Either remove the PlonCache.txt file or choose a different binary directory.
" plon .
cmp -s PlonCache.txt cache.orig || fail "a generator mismatch saved the cache"

check "-G without a name" 1 "" "Plon Error: No generator specified for -G
" plon -G
check "-G unknown" 1 "" "Plon Error: Could not create named generator No Such Thing
" plon -G "No Such Thing" .
check "-G in lower case" 1 "" "Plon Error: Could not create named generator unix makefiles
" plon "-Gunix makefiles" .

# A build directory that no makefile can name is refused before anything is written, wherever
# it comes from: a ";" in it would split it into a list where the scripts use it, and their
# file commands would write beside the tree.
mkdir ../named
cd ../named
echo precious >vv
mkdir 'vv;b' dd 'dd;b' '50%b'
listing()
{
  find . -mindepth 1 ! -name '.*.txt' -printf '%p %s %T@\n' | sort
}
before=$(listing)
# label | the build directory | how plon is told it
while IFS='|' read -r label build how; do
  if [ "$how" = cwd ]; then
    run sh -c 'cd "$1" && exec plon ../../src' sh "$build"
  else
    run plon -H../src "-B$build"
  fi
  status_is "$label" 1
  stdout_is "$label" ""
  stderr_is "$label" "Plon Error: The build directory \"$PWD/$build\" cannot be used in a makefile: make cannot hold a file name with \";\", \"%\" or a line break.
"
done <<'TABLE'
";" after a file's name|vv;b|cwd
";" after a directory's name|dd;b|cwd
";" in a new directory|dd;new|-B
"%"|50%b|cwd
TABLE
[ "$(listing)" = "$before" ] || fail "files written: [$(listing)], before [$before]"
is_text vv "precious
" || fail "vv holds [$(content vv)]"

# Logs of a tree whose cache was never saved are removed before its configure (the platform
# scripts then start a new output log).
mkdir ../fresh
cd ../fresh
printf 'old\n' >PlonOutput.log
printf 'old\n' >PlonError.log
plon ../src >/dev/null 2>&1
grep -qx old PlonOutput.log 2>/dev/null && fail "stale PlonOutput.log kept"
grep -qx old PlonError.log 2>/dev/null && fail "stale PlonError.log kept"
[ -e PlonCache.txt ] || fail "configure saved no cache"
grep -qx "PLON_HOME_DIRECTORY:INTERNAL=$top/src" PlonCache.txt || fail "home not cached"
grep -qx "PLON_USE_RELATIVE_PATHS:BOOL=OFF" PlonCache.txt || fail "relative paths entry"
grep -qx "PLON_USE_RELATIVE_PATHS-ADVANCED:INTERNAL=1" PlonCache.txt || fail "relative paths advanced"
grep -q "^PLON_COMMAND:INTERNAL=.*/plon$" PlonCache.txt || fail "program path not cached"
# Once the cache was saved the logs belong to the tree.
printf 'old\n' >PlonOutput.log
plon ../src >/dev/null 2>&1
[ -e PlonOutput.log ] || fail "log of a saved tree removed"

# The developer-warning switches are remembered by the tree until the other one is given.
suppress()
{
  grep "^PLON_SUPPRESS_DEVELOPER_WARNINGS:" PlonCache.txt
}
[ -z "$(suppress)" ] || fail "switch cached without the option [$(suppress)]"
plon -Wno-dev ../src >/dev/null 2>&1
[ "$(suppress)" = "PLON_SUPPRESS_DEVELOPER_WARNINGS:INTERNAL=TRUE" ] || fail "-Wno-dev [$(suppress)]"
plon ../src >/dev/null 2>&1
[ "$(suppress)" = "PLON_SUPPRESS_DEVELOPER_WARNINGS:INTERNAL=TRUE" ] || fail "kept [$(suppress)]"
plon -Wdev ../src >/dev/null 2>&1
[ "$(suppress)" = "PLON_SUPPRESS_DEVELOPER_WARNINGS:INTERNAL=FALSE" ] || fail "-Wdev [$(suppress)]"

finish
