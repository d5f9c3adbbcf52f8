// plTargetLibDependencies: the old library-dependency analysis of one target: follows each
// declared library's "<name>_LIB_DEPENDS" entry transitively and lists what the declared
// libraries need, each before what it needs in turn.  Lives for one call of
// plTarget::AnalyzeLibDependencies.
#ifndef plTargetLibDependencies_h
#define plTargetLibDependencies_h

#include "plTarget.h"

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class plMakefile;

class plTargetLibDependencies
{
public:
  explicit plTargetLibDependencies(const plMakefile& mf);
  plTargetLibDependencies(const plTargetLibDependencies&) = delete;
  plTargetLibDependencies& operator=(const plTargetLibDependencies&) = delete;

  // The libraries to append after the declared ones (whose names are already expanded).
  plTarget::LinkLibraryVectorType Analyze(const plTarget::LinkLibraryVectorType& declared);

private:
  struct LibraryIDHash
  {
    std::size_t operator()(const plTarget::LibraryID& id) const
    {
      return std::hash<std::string>()(id.first) * 3 + static_cast<std::size_t>(id.second);
    }
  };

  // One library reached from the declared ones; ids index Nodes.
  struct Node
  {
    const plTarget::LibraryID* ID = nullptr;
    // The entry's libraries in its order, without the library itself.
    std::vector<int> Dependencies;
    bool Read = false;
    bool Emitted = false;
    bool Visited = false;
    // The Emit call that placed this library as a dependency of the library it works on.
    unsigned int PlacedBy = 0;
  };

  int NodeFor(const plTarget::LibraryID& id);
  // Reads the entries of every library reachable from the declared ones, each once.
  void Gather(const std::vector<int>& declared);
  void ReadEntry(int node, std::vector<int>& pending);
  // What the declared order already satisfies needs no placing: a library declared before
  // another may use it.
  void DropDeclaredOrder(const std::vector<int>& declared);
  void Emit(int node, std::vector<int>& line);

  const plMakefile& Makefile;
  std::unordered_map<plTarget::LibraryID, int, LibraryIDHash> Index;
  std::vector<Node> Nodes;
  unsigned int EmitCalls = 0;
  // Reused by every entry read, to spare an allocation per library.
  std::string EntryName;
  std::vector<int> Items;
};

#endif
