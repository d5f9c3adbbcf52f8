/*
 * Groups the nodes of a directed graph into strongly connected components with Tarjan's algorithm,
 * then builds the graph between those components. The constructor does all the work, and its order
 * matters: TransferEdges needs the component numbers and the sized ComponentGraph. A component is
 * numbered when it is finished, after those it reaches, so each edge of the component graph leads
 * from a higher number to a lower one.
 */
#include "plComputeComponentGraph.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

plComputeComponentGraph::plComputeComponentGraph(const plGraphAdjacencyList& input)
  : InputGraph(input)
{
  this->Tarjan();
  this->ComponentGraph.resize(this->Components.size());
  this->TransferEdges();
}

plComputeComponentGraph::~plComputeComponentGraph() = default;

void plComputeComponentGraph::Tarjan()
{
  int n = static_cast<int>(this->InputGraph.size());
  this->TarjanEntries.assign(n, TarjanEntry());
  this->TarjanComponents.assign(n, -1);
  this->TarjanWalkId = 0;
  this->TarjanVisited.assign(n, 0);
  for (int i = 0; i < n; ++i) {
    if (this->TarjanVisited[i] == 0) {
      assert(this->TarjanStack.empty());
      ++this->TarjanWalkId;
      // Visit indices may restart because only nodes of the same walk are ever compared.
      this->TarjanIndex = 0;
      this->TarjanVisit(i);
    }
  }
}

void plComputeComponentGraph::TarjanVisit(int node)
{
  // The depth-first walk keeps its own stack of open visits: a chain of targets or link items
  // may be far deeper than the process stack allows.
  struct Frame
  {
    int Node;
    std::size_t Edge;
    bool Descended; // the visit of the current edge's destination has returned
  };
  std::vector<Frame> frames;
  this->TarjanEnter(node);
  frames.push_back({ node, 0, false });
  while (!frames.empty()) {
    Frame& f = frames.back();
    plGraphEdgeList const& edges = this->InputGraph[f.Node];
    if (f.Edge == edges.size()) {
      int done = f.Node;
      frames.pop_back();
      this->TarjanLeave(done);
      continue;
    }
    int j = edges[f.Edge];
    if (!f.Descended) {
      int visited = this->TarjanVisited[j];
      if (visited > 0 && visited < this->TarjanWalkId) {
        // j belongs to a component finished in an earlier walk.
        ++f.Edge;
        continue;
      }
      if (visited == 0) {
        // Set before the push, which may reallocate the frames and leave `f` dangling. The edge is
        // not advanced yet, so the return finds the same `j`.
        f.Descended = true;
        this->TarjanEnter(j);
        frames.push_back({ j, 0, false });
        continue;
      }
    }
    f.Descended = false;
    ++f.Edge;
    this->TarjanFollowed(f.Node, j);
  }
}

void plComputeComponentGraph::TarjanEnter(int node)
{
  this->TarjanVisited[node] = this->TarjanWalkId;
  this->TarjanEntries[node].Root = node;
  this->TarjanComponents[node] = -1;
  this->TarjanEntries[node].VisitIndex = ++this->TarjanIndex;
  this->TarjanStack.push_back(node);
}

void plComputeComponentGraph::TarjanFollowed(int node, int j)
{
  // A finished component is left out, or its root would wrongly merge it with this node's. For
  // 0->1->2->0, the edge 2->0 gives 2 the root 0, which passes back to 1 as the visits return.
  if (this->TarjanComponents[j] < 0) {
    int rootJ = this->TarjanEntries[j].Root;
    int& rootI = this->TarjanEntries[node].Root;
    if (this->TarjanEntries[rootJ].VisitIndex < this->TarjanEntries[rootI].VisitIndex) {
      rootI = rootJ;
    }
  }
}

void plComputeComponentGraph::TarjanLeave(int node)
{
  // Not a root: the node stays on the stack until its root is left, which pops it with everything
  // above that root.
  if (this->TarjanEntries[node].Root != node) {
    return;
  }
  int c = static_cast<int>(this->Components.size());
  this->Components.emplace_back();
  plGraphNodeList& component = this->Components.back();
  int j;
  do {
    j = this->TarjanStack.back();
    this->TarjanStack.pop_back();
    this->TarjanComponents[j] = c;
    this->TarjanEntries[j].Root = node;
    component.push_back(j);
  } while (j != node);
  // Nodes come off the stack in reverse visit order; sorting makes the member order independent of
  // the walk.
  std::sort(component.begin(), component.end());
}

void plComputeComponentGraph::TransferEdges()
{
  int n = static_cast<int>(this->InputGraph.size());
  for (int i = 0; i < n; ++i) {
    int ci = this->TarjanComponents[i];
    for (plGraphEdge const& edge : this->InputGraph[i]) {
      int cj = this->TarjanComponents[edge];
      // Edges inside a component are dropped. Parallel edges between two components are all kept,
      // each with its own strength.
      if (cj != ci) {
        this->ComponentGraph[ci].push_back(plGraphEdge(cj, edge.IsStrong()));
      }
    }
  }
}
