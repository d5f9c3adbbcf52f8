// plComputeLinkDepends: the ordered link items of one target in one configuration: the
// target's own link libraries as given, then everything they need, each item before what it
// depends on, with cyclic groups repeated.  A one-shot analysis (construct, Compute, read),
// created by the link-line computation; it owns its working lists and its result.
#ifndef plComputeLinkDepends_h
#define plComputeLinkDepends_h

#include "plGraphAdjacencyList.h"
#include "plTarget.h"

#include <map>
#include <memory>
#include <queue>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class plComputeComponentGraph;
class plMakefile;

class plComputeLinkDepends
{
public:
  // config may be null; null and "" both mean no configuration.  The target must not be
  // imported (it needs a link implementation).
  plComputeLinkDepends(plTarget* target, const char* config);
  ~plComputeLinkDepends();
  plComputeLinkDepends(const plComputeLinkDepends&) = delete;
  plComputeLinkDepends& operator=(const plComputeLinkDepends&) = delete;

  // One item of the link line.
  struct LinkEntry
  {
    std::string Item;           // as listed, surrounding white space removed
    plTarget* Target = nullptr; // the target the item names, null for other items
    bool IsSharedDep = false;   // only there as some target's shared-library dependency
    bool IsFlag = false;        // a linker flag ("-..." other than "-l..." and "-framework")
  };
  typedef std::vector<LinkEntry> EntryVector;

  // Also collect the targets named by items of the other configuration (before Compute).
  void SetOldLinkDirMode(bool b) { this->OldLinkDirMode = b; }

  // Runs once.  The entries stay valid as long as this object.  Items that are NOTFOUND
  // values ("NOTFOUND" or ending in "-NOTFOUND") never become entries: each is reported here
  // as missing, once per computation, so the link line needs no check of its own.
  const EntryVector& Compute();

  // The non-imported targets named by items of the other configuration; empty unless the old
  // link-directory mode was on.
  const std::set<plTarget*>& GetWrongConfigTargets() const { return this->WrongConfigTargets; }

private:
  struct BFSEntry
  {
    int Index;
    // The value of the item's "<item>_LIB_DEPENDS" variable; unused for a target entry.
    std::string LibDepends;
  };
  struct SharedDepEntry
  {
    std::string Item;
    int DependerIndex;
  };
  typedef std::set<int> DependSet;
  typedef std::vector<DependSet> DependSetList;
  // A cyclic component being emitted: the passes left (this one included) and the members not
  // yet emitted in this pass.
  struct PendingComponent
  {
    int Count = 0;
    std::set<int> Entries;
  };

  // The dependency closure.
  void AddDirectLinkEntries();
  int AllocateLinkEntry(std::string const& item);
  int AddLinkEntry(int depender, std::string const& item);
  void AddLinkEntries(int depender, std::vector<std::string> const& items);
  void AddVarLinkEntries(int depender, const char* value);
  void FollowLinkEntry(BFSEntry const& e);
  void QueueSharedDependencies(int depender, std::vector<std::string> const& deps);
  void HandleSharedDependency(SharedDepEntry const& dep);
  plTarget* FindTargetToLink(int depender, std::string const& name);
  void CheckWrongConfigItem(int depender, std::string const& item);
  // True (after reporting it once) when the item is a NOTFOUND value.
  bool IsMissingItem(int depender, std::string const& item);

  // Constraints between entries.
  void InferDependencies();
  void CleanConstraintGraph();

  // The emission order.
  void OrderLinkEntires();
  void VisitComponent(int c);
  void VisitEntry(int index);
  PendingComponent& MakePendingComponent(int component);
  int ComputeComponentCount(plGraphNodeList const& nl);

  // Debug output to standard error.
  void DisplayConstraintGraph();
  void DisplayComponents();
  void DisplayFinalEntries();

  const char* GetConfig() const { return this->HasConfig ? this->Config.c_str() : nullptr; }

  plTarget* Target;
  plMakefile* Makefile;
  std::string Config;
  bool HasConfig;
  plTarget::LinkLibraryType LinkType;
  bool DebugMode;
  bool OldLinkDirMode = false;

  std::vector<LinkEntry> EntryList;
  std::unordered_map<std::string, int> LinkEntryIndex;
  std::queue<BFSEntry> BFSQueue;
  std::queue<SharedDepEntry> SharedDepQueue;
  // Entries whose shared-library dependencies were queued: each target's once, so that
  // targets naming each other as shared dependencies are not followed without end.
  std::vector<bool> SharedDepsQueued;
  std::vector<std::unique_ptr<DependSetList>> InferredDependSets;
  plGraphAdjacencyList EntryConstraintGraph;
  std::vector<int> DirectEntries;
  std::unordered_set<std::string> MissingItems;

  std::unique_ptr<plComputeComponentGraph> ComponentAnalysis;
  std::vector<bool> ComponentVisited;
  std::vector<int> ComponentOrder;
  int ComponentOrderId = 0;
  std::map<int, PendingComponent> PendingComponents;
  std::vector<int> FinalLinkOrder;
  EntryVector FinalLinkEntries;

  std::set<plTarget*> WrongConfigTargets;
};

#endif
