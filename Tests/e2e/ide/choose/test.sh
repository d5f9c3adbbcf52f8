# Choosing an extra generator: the help lists the combined names, -G takes only registered
# names exactly, and the choice is kept by the cache of the build tree.
. "$TESTS/e2e/lib.sh"

run plon --help
status_is "help" 0
sed -n '/^  Unix Makefiles  *=/,$p' .out.txt | grep -o '^  [A-Za-z][^=]*[^ =]' >names.txt
printf '%s\n' "  Unix Makefiles" "  CodeBlocks - Unix Makefiles" "  Eclipse CDT4 - Unix Makefiles" \
  "  KDevelop3" "  KDevelop3 - Unix Makefiles" >want.txt
cmp -s want.txt names.txt || fail "help: generators [$(cat names.txt)]"

# Names that are not registered, also in another case.
for name in "Eclipse CDT4" "kdevelop3 - unix makefiles" "CodeBlocks"; do
  mkdir -p "bad/$name"
  (cd "bad/$name" && plon -G "$name" ../../src >../../.out.txt 2>../../.err.txt)
  grep -qxF "Plon Error: Could not create named generator $name" .err.txt ||
    fail "-G $name: stderr [$(content .err.txt)]"
done

cached()
{
  sed -n "s/^$2:INTERNAL=//p" "$1/PlonCache.txt"
}
# The bare name and the full name choose the same pair.
for name in "KDevelop3" "KDevelop3 - Unix Makefiles"; do
  mkdir "b-$name"
  (cd "b-$name" && plon -G "$name" ../src >/dev/null 2>../.err.txt) || fail "-G $name failed"
  [ "$(cached "b-$name" PLON_GENERATOR)" = "Unix Makefiles" ] || fail "-G $name: generator"
  [ "$(cached "b-$name" PLON_EXTRA_GENERATOR)" = "KDevelop3" ] || fail "-G $name: extra"
  [ -f "b-$name/P.kdevelop" ] || fail "-G $name: no project file"
done

# A plain second run keeps the extra generator; -G with another one for the same tree holds
# for the runs after it.
b="b-KDevelop3"
rm "$b/P.kdevelop"
(cd "$b" && plon . >/dev/null 2>&1)
[ -f "$b/P.kdevelop" ] || fail "second run: the extra generator was lost"
(cd "$b" && plon -G "CodeBlocks - Unix Makefiles" . >/dev/null 2>&1)
[ -f "$b/P.cbp" ] || fail "-G CodeBlocks: no project file"
[ "$(cached "$b" PLON_EXTRA_GENERATOR)" = "CodeBlocks" ] || fail "-G CodeBlocks: cache kept $(cached "$b" PLON_EXTRA_GENERATOR)"
rm "$b/P.cbp"
(cd "$b" && plon . >/dev/null 2>&1)
[ -f "$b/P.cbp" ] || fail "run after -G CodeBlocks: no project file"

finish
