// plComputeTargetDepends: the order in which the targets of the whole project are built.  It
// collects every target's link and utility dependencies, accepts cycles only among static
// libraries linked to each other, and linearises each accepted cycle into an acyclic graph.
// A one-shot analysis run by the global generator; it holds no targets, only their addresses.
#ifndef plComputeTargetDepends_h
#define plComputeTargetDepends_h

#include "plGraphAdjacencyList.h"
#include "plTarget.h"

#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class plComputeComponentGraph;
class plGlobalGenerator;

class plComputeTargetDepends
{
public:
  explicit plComputeTargetDepends(plGlobalGenerator* gg);
  ~plComputeTargetDepends();
  plComputeTargetDepends(const plComputeTargetDepends&) = delete;
  plComputeTargetDepends& operator=(const plComputeTargetDepends&) = delete;

  // False after a forbidden cycle was reported (plSystemTools::Error); the final graph is then
  // not to be used.
  bool Compute();

  // Every target of every directory, in directory order and then by name.
  std::vector<plTarget*> const& GetTargets() const { return this->Targets; }
  // Adds t's direct dependencies in the final graph; nothing for an unknown target or when
  // Compute failed.
  void GetTargetDirectDepends(plTarget* t, plTargetDependSet& deps);

private:
  void CollectTargets();
  void CollectDepends();
  void CollectTargetDepends(int depender_index);
  void AddTargetDepend(int depender_index, const std::string& dependee_name, bool linking);
  void AddTargetDepend(int depender_index, plTarget* dependee, bool linking);
  bool ComputeFinalDepends(plComputeComponentGraph const& ccg);
  bool CheckComponents(plComputeComponentGraph const& ccg);
  void ComplainAboutBadComponent(plComputeComponentGraph const& ccg, int c, bool strong);
  bool IntraComponent(std::vector<int> const& cmap,
                      int c,
                      int i,
                      int& head,
                      std::set<int>& emitted,
                      std::set<int>& visited);

  void DisplayGraph(plGraphAdjacencyList const& graph, const char* name);
  void DisplayComponents(plComputeComponentGraph const& ccg);

  plGlobalGenerator* GlobalGenerator;
  bool DebugMode;
  bool NoCycles;

  std::vector<plTarget*> Targets;
  std::unordered_map<plTarget const*, int> TargetIndex;
  plGraphAdjacencyList InitialGraph;
  plGraphAdjacencyList FinalGraph;
  std::vector<int> ComponentHead;
  std::vector<int> ComponentTail;
  // The imported targets whose utility names are being followed: imported targets that name
  // each other as utilities end the walk instead of recursing without end.
  std::unordered_set<plTarget const*> ImportedOnPath;
};

#endif
