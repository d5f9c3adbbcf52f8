// The small value types in which the dependency analyses describe a directed graph over dense
// node indices: an edge, a node's outgoing edges, a list of nodes, and the whole graph.  Plain
// values: whoever holds one owns it.
#ifndef plGraphAdjacencyList_h
#define plGraphAdjacencyList_h

#include <vector>

// An edge to node Dest.  It converts to its destination, so edges compare by destination
// only; the strong flag (what it means is the caller's business) takes no part.
class plGraphEdge
{
public:
  plGraphEdge(int dest, bool strong)
    : Dest(dest)
    , Strong(strong)
  {
  }
  operator int() const { return this->Dest; }
  bool IsStrong() const { return this->Strong; }

private:
  int Dest;
  bool Strong;
};

// The outgoing edges of one node, in order; a destination may repeat.
class plGraphEdgeList : public std::vector<plGraphEdge>
{
};

// Node indices in order.
class plGraphNodeList : public std::vector<int>
{
};

// One edge list per node: entry i holds the edges leaving node i, and every destination is a
// valid index of this list.
class plGraphAdjacencyList : public std::vector<plGraphEdgeList>
{
};

#endif
