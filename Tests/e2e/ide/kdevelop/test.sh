# KDevelop3: the file list, the session and the managed lines of the project file, which a
# re-run merges into the user's edited file; a project file that cannot be read is kept.
. "$TESTS/e2e/lib.sh"

mkdir b
(cd b && plon -G KDevelop3 ../src >../.out.txt 2>../.err.txt) || fail "configure: $(content .err.txt)"
s=$(pwd)/src
is_text b/P.kdevelop.filelist "PlonLists.txt
main.cpp
main.h
" || fail "file list [$(content b/P.kdevelop.filelist)]"
grep -qxF "  <Doc0 NumberOfViews=\"1\" URL=\"file://$s/main.cpp\" >" b/P.kdevses ||
  fail "session URL [$(content b/P.kdevses)]"
grep -qxF "      <mainprogram>$(pwd)/b/app</mainprogram>" b/P.kdevelop || fail "mainprogram"
grep -qxF "  <projectdirectory>$s</projectdirectory>" b/P.kdevelop || fail "projectdirectory"
grep -qxF "      <makebin>$(command -v gmake || command -v make) </makebin>" b/P.kdevelop ||
  fail "makebin [$(grep makebin b/P.kdevelop)]"
xmllint --noout b/P.kdevelop b/P.kdevses || fail "not well-formed"

# A hand edit survives; the managed lines stand once, right after <general>.
sed -i 's|^  <general>$|  <general>\n  <mine>kept</mine>|' b/P.kdevelop
(cd b && plon . >/dev/null 2>&1) || fail "re-run failed"
sed -n '3,7p' b/P.kdevelop >head.txt
printf '%s\n' "  <general>" "  <projectmanagement>KDevCustomProject</projectmanagement>" \
  "  <projectdirectory>$s</projectdirectory>" "  <absoluteprojectpath>true</absoluteprojectpath>" \
  "  <mine>kept</mine>" >want.txt
cmp -s want.txt head.txt || fail "merge: [$(cat head.txt)]"
for tag in projectdirectory projectmanagement absoluteprojectpath filelistdirectory buildtool builddir; do
  [ "$(grep -c "<$tag>" b/P.kdevelop)" = 1 ] || fail "merge: <$tag> not once"
done
xmllint --noout b/P.kdevelop || fail "merged file not well-formed"

# A file added to the list by hand stays while it exists; a vanished one goes.
touch src/extra.txt
printf 'extra.txt\ngone.txt\n/abs/path\n' >>b/P.kdevelop.filelist
(cd b && plon . >/dev/null 2>&1)
is_text b/P.kdevelop.filelist "PlonLists.txt
extra.txt
main.cpp
main.h
" || fail "kept file list [$(content b/P.kdevelop.filelist)]"

# An existing project file that cannot be read is left alone, with an error.
cp b/P.kdevelop kdevelop.orig
chmod -R a+rwX . && chmod 0200 b/P.kdevelop
(cd b && plon_as_nobody . >../.out.txt 2>../.err.txt)
grep -qF "Plon Error: Can not read existing KDevelop project file: $(pwd)/b/P.kdevelop" .err.txt ||
  fail "unreadable: stderr [$(content .err.txt)]"
chmod 0644 b/P.kdevelop
cmp -s kdevelop.orig b/P.kdevelop || fail "unreadable: the project file was replaced"

finish
