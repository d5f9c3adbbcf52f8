# Eclipse CDT4: the project name, the source and output path entries and links, the macros of the
# directories and of the compilers, the make targets and the compilers' own include directories.
. "$TESTS/e2e/lib.sh"

mkdir build
(cd build && plon -G "Eclipse CDT4 - Unix Makefiles" -DPLON_BUILD_TYPE=Release ../src \
  >../.out.txt 2>../.err.txt) || fail "configure: $(content .err.txt)"
xmllint --noout build/.project build/.cproject || fail "not well-formed"
grep -qxF '	<name>P-Release@build</name>' build/.project || fail ".project name"
grep -qxF "			<location>$(pwd)/src</location>" build/.project || fail "source link"
c=build/.cproject

grep -qxF '<pathentry kind="src" path="[Source directory]"/>' $c || fail "source entry"
grep -qxF '<pathentry excluding="[Source directory]/|**/PlonFiles/" kind="out" path=""/>' $c ||
  fail "output entry [$(grep 'kind="out"' $c)]"
grep -qxF '<extension id="org.eclipse.cdt.core.ELF" point="org.eclipse.cdt.core.BinaryParser"/>' $c ||
  fail "ELF parser"

# The first definition of a name wins, across directories too; each name stands once.
grep -o '<pathentry kind="mac" name="[A-Z]*" path="" value="[^"]*"/>' $c | head -3 >macros.txt
printf '%s\n' '<pathentry kind="mac" name="FOO" path="" value=""/>' \
  '<pathentry kind="mac" name="BAR" path="" value="1"/>' \
  '<pathentry kind="mac" name="LIBONLY" path="" value=""/>' >want.txt
cmp -s want.txt macros.txt || fail "macros [$(cat macros.txt)]"
dups=$(sed -n 's/^<pathentry kind="mac" name="\([^"]*\)".*/\1/p' $c | sort | uniq -d)
[ -z "$dups" ] || fail "macros written twice: $dups"
grep -qF '<pathentry kind="mac" name="__GNUC__" path="" value="' $c || fail "no compiler macros"

# The compilers' own include directories, as gcc names them.
echo | gcc -x c -E -v - 2>&1 >/dev/null |
  sed -n '/^#include <...> search starts here:/,/^End of search list/p' | sed '1d;$d;s/^ //' >gccdirs.txt
[ -s gccdirs.txt ] || fail "gcc listed no include directories"
while read -r d; do
  grep -qxF "<pathentry include=\"$d\" kind=\"inc\" path=\"\" system=\"true\"/>" $c ||
    fail "include directory $d missing"
done <gccdirs.txt

# Make targets: programs and libraries with their /fast variants, per-file targets, and
# the all and clean targets of every directory.
for t in '[exe] app" path=""' '[exe] app/fast" path=""' '[lib] l" path="lib"' \
  '[obj] main.o" path=""' '[pre] main.i" path=""' '[to asm] main.s" path=""' \
  '[obj] l.o" path="lib"' ': all" path="lib"' ': clean" path=""' ': rebuild_cache" path=""'; do
  grep -qxF "<target name=\"$t targetID=\"org.eclipse.cdt.make.MakeTargetBuilder\">" $c ||
    fail "make target $t"
done
grep -qF 'name=": rebuild_cache" path="lib"' $c && fail "global target in a subdirectory"

# The links of .project: the source directory unless the build tree lies inside it, and each
# output directory outside the build tree, named by its last component (with "_" added when
# that is a project's name).
top=$(pwd)
# label | build directory | -D settings | links wanted (name=location, ";"-separated)
while IFS='|' read -r label dir settings want; do
  rm -rf "$dir" && mkdir -p "$dir"
  # shellcheck disable=SC2086
  (cd "$dir" && plon -G "Eclipse CDT4 - Unix Makefiles" $settings "$top/src" \
    >"$top/.out.txt" 2>"$top/.err.txt") || fail "$label: configure: $(content .err.txt)"
  got=$(sed -n '/<link>/,/<\/link>/{s/^[[:space:]]*<name>\(.*\)<\/name>$/\1/p;s/^[[:space:]]*<location>\(.*\)<\/location>$/=\1;/p}' \
    "$dir/.project" | tr -d '\n')
  [ "$got" = "$want" ] || fail "$label: links [$got], wanted [$want]"
done <<TABLE
beside the sources|b1|-DX_UNUSED=|[Source directory]=$top/src;
inside the sources|src/b2|-DX_UNUSED=|
relative output inside|b3|-DEXECUTABLE_OUTPUT_PATH=bin|[Source directory]=$top/src;
output outside|b4|-DEXECUTABLE_OUTPUT_PATH=$top/out/bin|[Source directory]=$top/src;bin=$top/out/bin;
runtime wins|b5|-DEXECUTABLE_OUTPUT_PATH=$top/out/bin -DPLON_RUNTIME_OUTPUT_DIRECTORY=$top/out/run|[Source directory]=$top/src;run=$top/out/run;
a project's name|b6|-DLIBRARY_OUTPUT_PATH=$top/out/P|[Source directory]=$top/src;P_=$top/out/P;
one link per directory|b7|-DEXECUTABLE_OUTPUT_PATH=$top/out/bin -DLIBRARY_OUTPUT_PATH=$top/out/bin|[Source directory]=$top/src;bin=$top/out/bin;
TABLE
[ -e src/.project ] && fail "a source project without being asked for"

# The source project, asked for, lies in the source directory.
mkdir b8
(cd b8 && plon -G "Eclipse CDT4 - Unix Makefiles" -DECLIPSE_CDT4_GENERATE_SOURCE_PROJECT=ON \
  ../src >../.out.txt 2>../.err.txt) || fail "source project: configure: $(content .err.txt)"
xmllint --noout src/.project || fail "source project: not well-formed"
grep -qxF '	<name>P-Source@src</name>' src/.project || fail "source project [$(content src/.project)]"

finish
