# Names and paths that hold markup characters ("&" in a directory, a target and the build
# directory, quotes and "<" in macros and link items) leave every file well-formed.
. "$TESTS/e2e/lib.sh"

for g in "KDevelop3" "CodeBlocks - Unix Makefiles" "Eclipse CDT4 - Unix Makefiles"; do
  d="b&$g"
  mkdir "$d"
  (cd "$d" && plon -G "$g" --graphviz=g.dot ../src >../.out.txt 2>../.err.txt) ||
    fail "$g: configure: $(content .err.txt)"
done
set -- b*/P.kdevelop b*/P.kdevses b*/P.kdevelop.filelist b*/P.cbp b*/.project b*/.cproject
[ $# = 6 ] || fail "files: $*"
for f in b*/P.kdevelop b*/P.kdevses b*/P.cbp b*/.project b*/.cproject; do
  xmllint --noout "$f" 2>xml.err || fail "$f: $(cat xml.err)"
done
grep -qF '<pathentry kind="mac" name="Q" path="" value="&lt;a&amp;b&gt;"/>' "b&Eclipse CDT4 - Unix Makefiles/.cproject" ||
  fail "macro value not escaped"
grep -qF '<Target title="x&amp;y">' "b&CodeBlocks - Unix Makefiles/P.cbp" || fail "target title"
grep -qF 'VERBOSE=1 x&amp;y" />' "b&CodeBlocks - Unix Makefiles/P.cbp" || fail "target in the make command"
for f in b*/g.dot*; do
  dot -Tsvg "$f" >/dev/null 2>dot.err || fail "dot $f: $(cat dot.err)"
done
grep -qF '[ label="m\"q" shape="ellipse"];' "b&KDevelop3/g.dot" || fail "dot label [$(content "b&KDevelop3/g.dot")]"

finish
