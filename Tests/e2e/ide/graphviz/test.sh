# --graphviz=: the global file and one per drawn target, the settings file (the build tree's
# before the source tree's), and dot renders every file.
. "$TESTS/e2e/lib.sh"

mkdir b
(cd b && plon --graphviz=g.dot ../src >../.out.txt 2>../.err.txt) || fail "configure: $(content .err.txt)"
out_has "messages" "Generate graphviz: $(pwd)/b/g.dot" "Writing $(pwd)/b/g.dot.app..." \
  "Writing $(pwd)/b/g.dot.core..." "Writing $(pwd)/b/g.dot..."
is_text b/g.dot 'digraph GG {
node [
  fontsize = "12"
];
    "node0" [ label="app" shape="house"];
    "node1" [ label="core" shape="diamond"];
    "node0" -> "node1" // app -> core
    "node2" [ label="m" shape="ellipse"];
    "node1" -> "node2" // core -> m
}
' || fail "global file [$(content b/g.dot)]"
is_text b/g.dot.core 'digraph GG {
node [
  fontsize = "12"
];
    "node1" [ label="core" shape="diamond"];
    "node2" [ label="m" shape="ellipse"];
    "node1" -> "node2" // core -> m
}
' || fail "core's file [$(content b/g.dot.core)]"
for f in b/g.dot b/g.dot.app b/g.dot.core; do
  dot -Tsvg "$f" >/dev/null 2>dot.err || fail "dot $f: $(cat dot.err)"
done

# Settings: the build tree's file wins; an empty graph name, a prefix and an ignore list.
printf 'set(GRAPHVIZ_GRAPH_NAME "should not be read")\n' >src/PlonGraphVizOptions.plon
printf 'set(GRAPHVIZ_GRAPH_NAME "")\nset(GRAPHVIZ_NODE_PREFIX t_)\nset(GRAPHVIZ_IGNORE_TARGETS m)\nset(GRAPHVIZ_STATIC_LIBS OFF)\n' \
  >b/PlonGraphVizOptions.plon
rm b/g.dot*
(cd b && plon --graphviz=g.dot . >../.out.txt 2>../.err.txt) || fail "second configure"
out_has "settings" "Reading GraphViz options file: $(pwd)/b/PlonGraphVizOptions.plon"
is_text b/g.dot 'digraph  {
node [
  fontsize = "12"
];
    "t_0" [ label="app" shape="house"];
    "t_1" [ label="core" shape="diamond"];
    "t_0" -> "t_1" // app -> core
}
' || fail "global file with settings [$(content b/g.dot)]"
[ -e b/g.dot.core ] && fail "a static library got a file of its own"
dot -Tsvg b/g.dot >/dev/null 2>dot.err || fail "dot with settings: $(cat dot.err)"

# A settings file that cannot be read is an error; the files are still written.
printf 'set(\n' >b/PlonGraphVizOptions.plon
(cd b && plon --graphviz=g.dot . >../.out.txt 2>../.err.txt)
grep -qxF "Plon Error: Problem opening GraphViz options file: $(pwd)/b/PlonGraphVizOptions.plon" .err.txt ||
  fail "bad settings: stderr [$(content .err.txt)]"
[ -s b/g.dot ] || fail "bad settings: no global file"

finish
