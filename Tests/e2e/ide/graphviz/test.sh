# --graphviz=: the global file and one per drawn target, the settings file (the build tree's
# before the source tree's; names, prefix, ignored names and patterns, graph type and header,
# the kinds of roots), and dot renders every file.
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

# The graph type and header, the kinds drawn as roots (no executables or shared libraries, but
# modules) and a pattern of names left out, on a tree with a shared library and a module.
mkdir b2
printf '%s\n' 'set(GRAPHVIZ_GRAPH_TYPE "strict digraph")' \
  'set(GRAPHVIZ_GRAPH_HEADER "node [ shape = box ];")' 'set(GRAPHVIZ_EXECUTABLES OFF)' \
  'set(GRAPHVIZ_SHARED_LIBS OFF)' 'set(GRAPHVIZ_MODULE_LIBS ON)' \
  'set(GRAPHVIZ_TARGET_IGNORE_REGEX "^co")' >b2/PlonGraphVizOptions.plon
(cd b2 && plon -DWITH_MORE=ON --graphviz=g.dot ../src >../.out.txt 2>../.err.txt) ||
  fail "kinds: configure: $(content .err.txt)"
want='strict digraph GG {
node [ shape = box ];
    "node1" [ label="plug" shape="octagon"];
    "node3" [ label="m" shape="ellipse"];
    "node1" -> "node3" // plug -> m
}
'
is_text b2/g.dot "$want" || fail "kinds: global file [$(content b2/g.dot)]"
is_text b2/g.dot.plug "$want" || fail "kinds: module's file [$(content b2/g.dot.plug)]"
for f in app sh core; do
  [ -e "b2/g.dot.$f" ] && fail "kinds: $f got a file of its own"
done
dot -Tsvg b2/g.dot >/dev/null 2>dot.err || fail "dot with kinds: $(cat dot.err)"

# A settings file that cannot be read is an error; the files are still written.
printf 'set(\n' >b/PlonGraphVizOptions.plon
(cd b && plon --graphviz=g.dot . >../.out.txt 2>../.err.txt)
grep -qxF "Plon Error: Problem opening GraphViz options file: $(pwd)/b/PlonGraphVizOptions.plon" .err.txt ||
  fail "bad settings: stderr [$(content .err.txt)]"
[ -s b/g.dot ] || fail "bad settings: no global file"

finish
