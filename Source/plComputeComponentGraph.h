// plComputeComponentGraph: the strongly connected components of a graph (Tarjan) and the
// condensed graph whose nodes are those components.  A one-shot analysis run by the
// constructor; it reads the caller's graph, which must outlive it unchanged, and owns only its
// results.
#ifndef plComputeComponentGraph_h
#define plComputeComponentGraph_h

#include "plGraphAdjacencyList.h"

#include <vector>

class plComputeComponentGraph
{
public:
  explicit plComputeComponentGraph(const plGraphAdjacencyList& input);
  ~plComputeComponentGraph();
  plComputeComponentGraph(const plComputeComponentGraph&) = delete;
  plComputeComponentGraph& operator=(const plComputeComponentGraph&) = delete;

  // The components in the order they were completed: every component reachable from another
  // has the smaller index.  Each member list is ascending.
  const std::vector<plGraphNodeList>& GetComponents() const { return this->Components; }
  // One edge list per component over component indices; input edges between two different
  // components are transferred one for one, with their strong flags, none merged.
  const plGraphAdjacencyList& GetComponentGraph() const { return this->ComponentGraph; }
  // The component index of each input node.
  const std::vector<int>& GetComponentMap() const { return this->TarjanComponents; }

private:
  struct TarjanEntry
  {
    int Root = 0;
    int VisitIndex = 0;
  };

  void Tarjan();
  void TarjanVisit(int node);
  // The first half of a visit: numbers the node and puts it on the Tarjan stack.
  void TarjanEnter(int node);
  // What a visit does for the edge to j once j has been visited.
  void TarjanFollowed(int node, int j);
  // The last half of a visit: closes a component when the node is its own root.
  void TarjanLeave(int node);
  void TransferEdges();

  const plGraphAdjacencyList& InputGraph;
  std::vector<plGraphNodeList> Components;
  plGraphAdjacencyList ComponentGraph;

  std::vector<int> TarjanComponents;
  std::vector<int> TarjanVisited;
  std::vector<TarjanEntry> TarjanEntries;
  std::vector<int> TarjanStack;
  int TarjanWalkId = 0;
  int TarjanIndex = 0;
};

#endif
