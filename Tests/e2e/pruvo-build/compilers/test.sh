# A dashboard run that configures and builds a project with real gcc, g++ and gfortran: each
# compiler error and warning and the link error reaches Build.xml with its source file
# relative to the source tree and its line; Configure.xml holds the configure's output.
. "$TESTS/e2e/lib.sh"
# A long source path, so that the messages are shortened with "/.../".  One job at a time:
# under -j the compilers' and the linker's lines can interleave mid-line in the log.
mkdir -p project/work
mv src project/work/src
srcdir=$PWD/project/work/src
mkdir build
cd build || exit 1
printf 'Site: s\nBuildName: b\nSourceDirectory: %s\nBuildDirectory: %s\n' "$srcdir" "$PWD" \
  >PruvoConfiguration.ini
printf 'ConfigureCommand: plon %s\nMakeCommand: make -k\n' "$srcdir" >>PruvoConfiguration.ini
run pruvo -T Start -T Configure -T Build
status_is "exit bits: build failed, configure did not" 4
tag=$(head -n 1 Testing/TAG)
for f in Configure Build; do
  xmllint --noout "Testing/$tag/$f.xml" || fail "$f.xml is not well-formed"
done
xq()
{
  xmllint --xpath "$1" "Testing/$tag/Build.xml" 2>/dev/null
}
[ "$(xmllint --xpath 'string(//ConfigureStatus)' "Testing/$tag/Configure.xml")" = 0 ] ||
  fail "configure status"
xmllint --xpath 'string(//Configure/Log)' "Testing/$tag/Configure.xml" |
  grep -qF -- '-- Build files have been written to:' || fail "configure output not in the log"

# kind|source file|line|text (a fixed part of it)
while IFS='|' read -r kind file line text; do
  n=$(xq "count(/Site/Build/$kind[SourceFile='$file' and SourceLineNumber='$line' and contains(Text,\"$text\")])")
  [ "$n" -ge 1 ] || fail "no $kind in $file:$line with [$text]: [$(xq "//Text")]"
done <<'X'
Error|cerr.c|3|undeclared (first use in this function)
Warning|warn.c|3|warning: unused variable
Error|cxxerr.cxx|4|error: invalid conversion from
Warning|cxxerr.cxx|1|note:
X
xq 'count(/Site/Build/Error[contains(Text,"/.../src/cerr.c:3:")])' | grep -qx 1 ||
  fail "the source prefix is not shortened"
for text in "undefined reference to \`missing'" "collect2: error: ld returned 1 exit status" \
  "Error: Invalid character" "make[2]: ***"; do
  [ "$(xq "count(/Site/Build/Error[contains(Text,\"$text\")])")" -ge 1 ] ||
    fail "no error with [$text]"
done
# The Fortran message names its file on a line before it, which is context.
xq '//PreContext|//PostContext' | grep -qF '/.../src/ferr.f90:3:' ||
  fail "Fortran location not in any context"
# make's own last line names "Makefile:", which the exceptions exclude.
[ "$(xq 'count(//Error[starts-with(Text,"make: ***")])')" = 0 ] || fail "make's summary line counted"
grep -q '^   [1-9][0-9]* Compiler errors$' .out.txt || fail "summary [$(content .out.txt)]"
[ -f Testing/Temporary/LastConfigure_$tag.log ] || fail "no configure log"
[ -f Testing/Temporary/LastBuild_$tag.log ] || fail "no build log"
finish
