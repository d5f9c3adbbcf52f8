// Tests of the strongly connected components and the condensed graph: the numbering callers
// rely on (reverse topological, members ascending), the edges carried over one for one, and
// the walk on graphs far deeper than the process stack.
#include "plComputeComponentGraph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Edges written "0>1 1>0 1=2": ">" a weak edge, "=" a strong one.
plGraphAdjacencyList Graph(int nodes, std::string const& edges)
{
  // The nodes are made before the edges are read, so an empty edge string still gives a graph of
  // isolated nodes. Both ends of an edge must be below nodes: the source indexes the list
  // directly.
  plGraphAdjacencyList graph;
  graph.resize(nodes);
  std::istringstream in(edges);
  std::string edge;
  while (in >> edge) {
    // For "10=2" the operator is at position 2, so the source is 10, the destination 2 and the
    // edge strong. Edges keep their written order within a source node, and that order steers the
    // walk and with it the component numbers.
    std::string::size_type op = edge.find_first_of(">=");
    int from = std::stoi(edge.substr(0, op));
    int to = std::stoi(edge.substr(op + 1));
    graph[from].push_back(plGraphEdge(to, edge[op] == '='));
  }
  return graph;
}

// "{2} {0,1}"
std::string Components(plComputeComponentGraph const& ccg)
{
  std::string out;
  for (plGraphNodeList const& nl : ccg.GetComponents()) {
    out += out.empty() ? "{" : " {";
    for (std::size_t i = 0; i < nl.size(); ++i) {
      out += (i ? "," : "") + std::to_string(nl[i]);
    }
    out += "}";
  }
  return out;
}

// The condensed graph in the notation of Graph.
std::string Condensed(plComputeComponentGraph const& ccg)
{
  std::string out;
  plGraphAdjacencyList const& cg = ccg.GetComponentGraph();
  // Edges are printed in stored order, so a case also fails when the right edges come out in the
  // wrong order.
  for (std::size_t c = 0; c < cg.size(); ++c) {
    for (plGraphEdge const& e : cg[c]) {
      out += (out.empty() ? "" : " ") + std::to_string(c) + (e.IsStrong() ? "=" : ">") +
        std::to_string(static_cast<int>(e));
    }
  }
  return out;
}

struct GraphCase
{
  const char* Name;
  int Nodes;
  const char* Edges;
  const char* Components;
  const char* Condensed;
};

// In "cycle with a tail" the walk goes 0, 1, 2. Node 2 finishes first and becomes component 0,
// {0,1} becomes component 1, so the edge 1=2 turns into 1=0 and the two edges inside the cycle
// vanish.
const GraphCase GraphCases[] = {
  { "empty graph", 0, "", "", "" },
  { "node without edges", 1, "", "{0}", "" },
  { "self edge", 1, "0>0", "{0}", "" },
  { "cycle with a tail", 3, "0>1 1>0 1=2", "{2} {0,1}", "1=0" },
  { "parallel edges are not merged", 2, "0>1 0=1", "{1} {0}", "1>0 1=0" },
  { "members ascending whatever the visit order", 3, "0>2 2>1 1>0", "{0,1,2}", "" },
  { "separate walks", 4, "0>1 2>3 3>2 2>0", "{1} {0} {2,3}", "1>0 2>1" },
  { "edge into a finished component of the same walk",
    4,
    "0>1 0>2 1>3 2>3 2>1",
    "{3} {1} {2} {0}",
    "1>0 2>0 2>1 3>1 3>2" },
  { "condensed edges follow the source nodes, not the visit",
    4,
    "0>1 1>0 1=3 0>2",
    "{3} {2} {0,1}",
    "2>1 2=0" },
  { "two cycles joined by one edge", 4, "0>1 1>0 1>2 2>3 3>2", "{2,3} {0,1}", "1>0" },
};

class ComponentGraphCaseTest : public ::testing::TestWithParam<GraphCase>
{
};

TEST_P(ComponentGraphCaseTest, ComponentsAndCondensedEdges)
{
  GraphCase const& c = GetParam();
  plGraphAdjacencyList graph = Graph(c.Nodes, c.Edges);
  plComputeComponentGraph ccg(graph);
  EXPECT_EQ(Components(ccg), c.Components);
  EXPECT_EQ(Condensed(ccg), c.Condensed);
  // The map must have an entry for each node before the loop below indexes it by node.
  ASSERT_EQ(ccg.GetComponentMap().size(), static_cast<std::size_t>(c.Nodes));
  for (std::size_t comp = 0; comp < ccg.GetComponents().size(); ++comp) {
    for (int node : ccg.GetComponents()[comp]) {
      EXPECT_EQ(ccg.GetComponentMap()[node], static_cast<int>(comp));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Graphs,
                         ComponentGraphCaseTest,
                         ::testing::ValuesIn(GraphCases),
                         [](::testing::TestParamInfo<GraphCase> const& info) {
                           // gtest accepts only letters, digits and underscores here, and names
                           // must be unique within the suite, so two cases may not differ in
                           // punctuation alone.
                           std::string name = info.param.Name;
                           std::replace_if(
                             name.begin(), name.end(), [](char ch) { return !isalnum(ch); }, '_');
                           return name;
                         });

TEST(ComponentGraphTest, EdgesCompareByDestinationOnly)
{
  // Strength takes no part in either operator: two edges to node 3 are equal and neither sorts
  // before the other, whichever is strong.
  EXPECT_TRUE(plGraphEdge(3, true) == plGraphEdge(3, false));
  EXPECT_TRUE(plGraphEdge(2, true) < plGraphEdge(3, false));
  EXPECT_FALSE(plGraphEdge(3, false) < plGraphEdge(3, true));
}

// The visit as a plain recursion, numbering exactly as described for the analysis.
class RecursiveTarjan
{
public:
  // The whole analysis runs in the constructor. Walk is raised before the first visit, so 0 in
  // Visited can only mean a node not reached yet.
  explicit RecursiveTarjan(plGraphAdjacencyList const& g)
    : G(g)
    , Visited(g.size(), 0)
    , Root(g.size(), 0)
    , Index(g.size(), 0)
    , Component(g.size(), -1)
  {
    for (std::size_t i = 0; i < g.size(); ++i) {
      if (!this->Visited[i]) {
        ++this->Walk;
        this->Count = 0;
        this->Visit(static_cast<int>(i));
      }
    }
  }

  std::vector<std::vector<int>> Components;

private:
  // Recurses once per node on a path, which suits the small random graphs but not the deep chain
  // tested last.
  void Visit(int i)
  {
    this->Visited[i] = this->Walk;
    this->Root[i] = i;
    this->Index[i] = ++this->Count;
    this->Stack.push_back(i);
    for (int j : this->G[i]) {
      // A node from an earlier walk already has its final component, so an edge to it cannot
      // change the root of i.
      if (this->Visited[j] > 0 && this->Visited[j] < this->Walk) {
        continue;
      }
      if (!this->Visited[j]) {
        this->Visit(j);
      }
      // Only nodes still without a component may pull the root down. For "0>1 1>0", node 1 has
      // index 2 and sees node 0 with index 1, so its root becomes 0 and it stays on the stack
      // until node 0 finishes.
      if (this->Component[j] < 0 && this->Index[this->Root[j]] < this->Index[this->Root[i]]) {
        this->Root[i] = this->Root[j];
      }
    }
    // A node that is still its own root closes a component: everything above it on the stack
    // belongs to it. The loop ends because i itself was pushed at the start of this visit. Members
    // pop in reverse visit order, hence the sort.
    if (this->Root[i] == i) {
      int c = static_cast<int>(this->Components.size());
      this->Components.emplace_back();
      int j;
      do {
        j = this->Stack.back();
        this->Stack.pop_back();
        this->Component[j] = c;
        this->Root[j] = i;
        this->Components.back().push_back(j);
      } while (j != i);
      std::sort(this->Components.back().begin(), this->Components.back().end());
    }
  }

  plGraphAdjacencyList const& G;
  std::vector<int> Visited, Root, Index, Component, Stack;
  int Walk = 0;
  int Count = 0;
};

TEST(ComponentGraphTest, NumbersRandomGraphsLikeTheRecursiveVisit)
{
  // The fixed seed makes a rerun of the same build repeat the graphs, so the round number in a
  // failure identifies one.
  std::mt19937 rng(12345);
  for (int round = 0; round < 300; ++round) {
    // Gives 1 to 30 nodes and 0 to 3n-1 edges. Self edges and parallel edges can occur and are
    // wanted.
    int n = 1 + static_cast<int>(rng() % 30);
    int edges = static_cast<int>(rng() % (3 * n));
    plGraphAdjacencyList graph;
    graph.resize(n);
    for (int e = 0; e < edges; ++e) {
      graph[rng() % n].push_back(plGraphEdge(static_cast<int>(rng() % n), rng() % 2 == 0));
    }
    plComputeComponentGraph ccg(graph);
    RecursiveTarjan reference(graph);
    // A mismatch has to stop the test here, as the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(ccg.GetComponents().size(), reference.Components.size()) << "round " << round;
    for (std::size_t c = 0; c < reference.Components.size(); ++c) {
      EXPECT_EQ(std::vector<int>(ccg.GetComponents()[c].begin(), ccg.GetComponents()[c].end()),
                reference.Components[c])
        << "round " << round << " component " << c;
    }
    // Reverse topological numbering: an edge between components points to a smaller index.
    for (std::size_t c = 0; c < ccg.GetComponentGraph().size(); ++c) {
      for (int d : ccg.GetComponentGraph()[c]) {
        EXPECT_LT(d, static_cast<int>(c)) << "round " << round;
      }
    }
  }
}

TEST(ComponentGraphTest, WalksAChainDeeperThanTheStack)
{
  // Deep enough that one stack frame per node would overflow the default 8 MiB stack.
  const int n = 1000000;
  // With 8 MiB for a million nodes, a recursive walk would have about 8 bytes per frame.
  // RecursiveTarjan therefore cannot serve as the reference here, and the expected results are
  // stated directly.
  plGraphAdjacencyList graph;
  graph.resize(n);
  for (int i = 0; i + 1 < n; ++i) {
    graph[i].push_back(plGraphEdge(i + 1, false));
  }
  // Closing the chain makes all nodes one component, which is known only once the walk has come
  // back from the deepest node.
  graph[n - 1].push_back(plGraphEdge(0, false));
  plComputeComponentGraph cycle(graph);
  ASSERT_EQ(cycle.GetComponents().size(), 1u);
  EXPECT_EQ(cycle.GetComponents()[0].size(), static_cast<std::size_t>(n));

  // This node's only edge was the closing one, so clearing its list leaves a plain chain.
  graph[n - 1].clear();
  plComputeComponentGraph chain(graph);
  ASSERT_EQ(chain.GetComponents().size(), static_cast<std::size_t>(n));
  // The end of the chain finishes first and gets component 0; the start finishes last and gets
  // component n-1.
  EXPECT_EQ(chain.GetComponents()[0][0], n - 1);
  EXPECT_EQ(chain.GetComponents()[n - 1][0], 0);
}

} // namespace
