# CodeBlocks: the make commands of the build entries, the compiled targets and the units; the
# Build command, as the IDE runs it through sh, builds also from a directory with a blank.
. "$TESTS/e2e/lib.sh"

mkdir "b b"
(cd "b b" && plon -G "CodeBlocks - Unix Makefiles" ../src >../.out.txt 2>../.err.txt) ||
  fail "configure: $(content .err.txt)"
cbp="b b/P.cbp"
xmllint --noout "$cbp" || fail "not well-formed"
b="$(pwd)/b b"
s="$(pwd)/src"
make=$(sed -n 's/^PLON_MAKE_PROGRAM:FILEPATH=//p' "b b/PlonCache.txt")
grep -A5 '<Target title="all">' "$cbp" | grep -qxF \
  "            <Build command=\"$make -f &quot;$b/Makefile&quot;  VERBOSE=1 all\" />" ||
  fail "all: Build command [$(grep -m1 'Build command' "$cbp")]"
for title in app app/fast; do
  grep -A4 "<Target title=\"$title\">" "$cbp" | grep -qxF '         <Option type="1" />' ||
    fail "$title: no target entry of type 1"
done
grep -A12 '<Target title="app/fast">' "$cbp" | grep -qF 'VERBOSE=1 app/fast" />' || fail "app/fast: Build command"
grep -o '<Unit filename="[^"]*"' "$cbp" | head -3 >units.txt
printf '%s\n' "<Unit filename=\"$s/main.cpp\"" "<Unit filename=\"$s/main.h\"" \
  "<Unit filename=\"$s/PlonLists.txt\"" >want.txt
cmp -s want.txt units.txt || fail "units [$(cat units.txt)]"
grep -A1 "<Unit filename=\"$s/PlonLists.txt\">" "$cbp" | grep -qxF '          <Option virtualFolder="Plon Files\" />' ||
  fail "script unit folder"

# The command as the IDE runs it from the project file's directory: the entities become quotes,
# and sh runs the line.
cmd=$(sed -n '/<Target title="app">/,/<\/Target>/s/.*<Build command="\(.*\)" \/>/\1/p' "$cbp" |
  sed 's/&quot;/"/g')
(cd "b b" && sh -c "$cmd") >build.txt 2>&1 || fail "build through the Build command: $(cat build.txt)"
[ -x "b b/app" ] || fail "no program built"

finish
