/*
 * Orders the link items of one target by turning them into a graph. A breadth-first walk from the
 * target's own libraries makes one entry per distinct item text and adds edges meaning "must be
 * followed by"; a second queue adds shared-library dependencies, and items without dependency
 * information get edges inferred from the lists naming them. The graph is condensed into strongly
 * connected components, numbered topologically, and entries are emitted from the direct ones
 * onward. EntryList, InferredDependSets, EntryConstraintGraph and SharedDepsQueued share one index
 * and must grow together. Compute runs the phases so that each finds its input finished.
 */
#include "plComputeLinkDepends.h"

#include "plComputeComponentGraph.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plon.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <sstream>

// Members are initialised in the order the class declares them, and this list depends on it:
// GetConfig reads Config and HasConfig to compute LinkType, and DebugMode reads Makefile. Moving
// those declarations would read members before they are set.
plComputeLinkDepends::plComputeLinkDepends(plTarget* target, const char* config)
  : Target(target)
  , Makefile(target->GetMakefile())
  , Config(config ? config : "")
  , HasConfig(config && *config)
  , LinkType(target->ComputeLinkType(this->GetConfig()))
  , DebugMode(this->Makefile->IsOn("PLON_LINK_DEPENDS_DEBUG_MODE"))
{
}

// Defined here because the header only forward-declares plComputeComponentGraph, and destroying
// the unique_ptr to it needs the complete type.
plComputeLinkDepends::~plComputeLinkDepends() = default;

const plComputeLinkDepends::EntryVector& plComputeLinkDepends::Compute()
{
  this->AddDirectLinkEntries();

  // Breadth-first over the whole dependency closure; following an entry may queue more.
  while (!this->BFSQueue.empty()) {
    // Copied out, since pop destroys the front element while FollowLinkEntry still reads its
    // LibDepends text.
    BFSEntry qe = this->BFSQueue.front();
    this->BFSQueue.pop();
    this->FollowLinkEntry(qe);
  }

  // Shared-library dependencies are placed only after every ordinary entry exists, so that
  // an item listed both ways keeps its ordinary entry.
  while (!this->SharedDepQueue.empty()) {
    SharedDepEntry dep = this->SharedDepQueue.front();
    this->SharedDepQueue.pop();
    this->HandleSharedDependency(dep);
  }

  // Inference intersects all the lists that name an item, so both queues must be empty first.
  // Cleaning comes after it, because inferred edges can repeat recorded ones.
  this->InferDependencies();
  this->CleanConstraintGraph();

  if (this->DebugMode) {
    fprintf(stderr,
            "---------------------------------------"
            "---------------------------------------\n");
    fprintf(stderr,
            "Link dependency analysis for target %s, config %s\n",
            this->Target->GetName(),
            this->HasConfig ? this->Config.c_str() : "noconfig");
    this->DisplayConstraintGraph();
  }

  this->OrderLinkEntires();

  // An index can occur several times in FinalLinkOrder, and each occurrence becomes its own copy
  // of the entry.
  for (int i : this->FinalLinkOrder) {
    this->FinalLinkEntries.push_back(this->EntryList[i]);
  }
  if (this->DebugMode) {
    this->DisplayFinalEntries();
  }
  return this->FinalLinkEntries;
}

void plComputeLinkDepends::AddDirectLinkEntries()
{
  plTarget::LinkImplementation const* impl = this->Target->GetLinkImplementation(this->GetConfig());
  if (!impl) {
    return;
  }
  this->AddLinkEntries(-1, impl->Libraries);
  for (std::string const& item : impl->OtherConfigLibraries) {
    this->CheckWrongConfigItem(-1, item);
  }
}

// Grows the parallel containers by one slot each. Growing EntryList may move its elements, so a
// LinkEntry reference must not be kept across a call; keep the index instead.
int plComputeLinkDepends::AllocateLinkEntry(std::string const& item)
{
  int index = static_cast<int>(this->EntryList.size());
  this->LinkEntryIndex.emplace(item, index);
  this->EntryList.emplace_back();
  this->InferredDependSets.emplace_back();
  this->EntryConstraintGraph.emplace_back();
  this->SharedDepsQueued.push_back(false);
  return index;
}

// Entries are keyed by item text, so the first depender to name an item decides in whose scope its
// target is looked up; later dependers get the same index. An entry is queued for following only
// on creation, which is what ends the walk when items depend on each other.
int plComputeLinkDepends::AddLinkEntry(int depender, std::string const& item)
{
  auto lei = this->LinkEntryIndex.find(item);
  if (lei != this->LinkEntryIndex.end()) {
    return lei->second;
  }

  int index = this->AllocateLinkEntry(item);
  LinkEntry& entry = this->EntryList[index];
  entry.Item = item;
  entry.Target = this->FindTargetToLink(depender, item);
  // "-pthread" is a flag, while "-lm" and "-framework Foo" are treated as libraries. A lone "-" is
  // a flag too, since item[1] is then the terminating null.
  entry.IsFlag =
    (!entry.Target && item[0] == '-' && item[1] != 'l' && item.compare(0, 10, "-framework") != 0);

  if (entry.Target) {
    this->BFSQueue.push(BFSEntry{ index, std::string() });
  } else if (const char* val = this->Makefile->GetDefinition(item + "_LIB_DEPENDS")) {
    this->BFSQueue.push(BFSEntry{ index, val });
  } else if (!entry.IsFlag) {
    // Neither a target nor described by a variable: its order is inferred from the lists that
    // name it.
    this->InferredDependSets[index].reset(new DependSetList);
  }
  return index;
}

// For a list "A B C" of plain libraries the sets are A {B, C}, B {C} and C {}. The empty set is
// stored as well: it records that nothing had to follow C here, which empties the later
// intersection.
void plComputeLinkDepends::AddLinkEntries(int depender, std::vector<std::string> const& items)
{
  // For each inferable item of this list, the inferable items that come after it.
  std::map<int, DependSet> dependSets;
  for (std::string const& listed : items) {
    std::string item = this->Target->CheckPLP0004(listed);
    // An item of blanks only is empty once trimmed, though the check hands it back as it was.
    if (item == this->Target->GetName() || item.find_first_not_of(" \t\r\n") == item.npos ||
        this->IsMissingItem(depender, item)) {
      continue;
    }

    int d = this->AddLinkEntry(depender, item);
    if (depender < 0) {
      this->DirectEntries.push_back(d);
    } else {
      this->EntryConstraintGraph[depender].push_back(plGraphEdge(d, true));
    }

    // Taken only after AddLinkEntry has returned, as that call may reallocate EntryList.
    LinkEntry const& entry = this->EntryList[d];
    if (!entry.Target && !entry.IsFlag) {
      // Runs before d gets a set of its own below, and skips d's existing set so that no item
      // follows itself. A list "A B A" gives A {B} and B {A}, which is a cycle if no other list
      // contradicts it.
      for (auto& ds : dependSets) {
        if (ds.first != d) {
          ds.second.insert(d);
        }
      }
    }
    if (this->InferredDependSets[d]) {
      dependSets[d];
    }
  }
  for (auto& ds : dependSets) {
    this->InferredDependSets[ds.first]->push_back(std::move(ds.second));
  }
}

// A keyword governs just the next item. With LinkType DEBUG and no "_LINK_TYPE" variables,
// "debug;Ad;optimized;Ar;m" accepts Ad and m; Ar is left out and, in the old link-directory mode,
// checked for a target whose directory may still be wanted.
void plComputeLinkDepends::AddVarLinkEntries(int depender, const char* value)
{
  std::vector<std::string> deplist;
  plSystemTools::ExpandListArgument(value, deplist);

  std::vector<std::string> accepted;
  plTarget::LinkLibraryType kind = plTarget::GENERAL;
  bool haveKeyword = false;
  for (std::string const& d : deplist) {
    if (d == "debug") {
      kind = plTarget::DEBUG;
      haveKeyword = true;
      continue;
    }
    if (d == "optimized") {
      kind = plTarget::OPTIMIZED;
      haveKeyword = true;
      continue;
    }
    if (d == "general") {
      kind = plTarget::GENERAL;
      haveKeyword = true;
      continue;
    }
    if (!haveKeyword) {
      // Older projects recorded an item's kind in a variable of its own.
      if (const char* val = this->Makefile->GetDefinition(d + "_LINK_TYPE")) {
        if (strcmp(val, "debug") == 0) {
          kind = plTarget::DEBUG;
        } else if (strcmp(val, "optimized") == 0) {
          kind = plTarget::OPTIMIZED;
        }
      }
    }
    if (kind == plTarget::GENERAL || kind == this->LinkType) {
      accepted.push_back(d);
    } else if (this->OldLinkDirMode) {
      this->CheckWrongConfigItem(depender, d);
    }
    kind = plTarget::GENERAL;
    haveKeyword = false;
  }
  this->AddLinkEntries(depender, accepted);
}

// A target's dependencies come from its link interface, any other item's from the variable text
// saved when it was queued. A target without an interface for this configuration adds nothing.
void plComputeLinkDepends::FollowLinkEntry(BFSEntry const& qe)
{
  int depender = qe.Index;
  if (plTarget* t = this->EntryList[depender].Target) {
    if (plTarget::LinkInterface const* iface = t->GetLinkInterface(this->GetConfig())) {
      this->AddLinkEntries(depender, iface->Libraries);
      this->QueueSharedDependencies(depender, iface->DependentLibraries);
      for (std::string const& item : iface->OtherConfigLibraries) {
        this->CheckWrongConfigItem(depender, item);
      }
    }
  } else {
    this->AddVarLinkEntries(depender, qe.LibDepends.c_str());
  }
}

void plComputeLinkDepends::QueueSharedDependencies(int depender,
                                                   std::vector<std::string> const& deps)
{
  // Queueing one depender's list twice would only repeat edges that CleanConstraintGraph
  // merges, and for targets that name each other it would never end.
  if (this->SharedDepsQueued[depender]) {
    return;
  }
  this->SharedDepsQueued[depender] = true;
  for (std::string const& item : deps) {
    this->SharedDepQueue.push(SharedDepEntry{ item, depender });
  }
}

void plComputeLinkDepends::HandleSharedDependency(SharedDepEntry const& dep)
{
  int index;
  auto lei = this->LinkEntryIndex.find(dep.Item);
  if (lei != this->LinkEntryIndex.end()) {
    index = lei->second;
  } else {
    if (this->IsMissingItem(dep.DependerIndex, dep.Item)) {
      return;
    }
    // Not followed for dependencies of its own, not inferred, no variable read.
    index = this->AllocateLinkEntry(dep.Item);
    LinkEntry& entry = this->EntryList[index];
    entry.Item = dep.Item;
    entry.Target = this->FindTargetToLink(dep.DependerIndex, dep.Item);
    entry.IsSharedDep = true;
  }

  // Recorded for an entry that existed already as well, so that an ordinary item still comes after
  // each target that needs it as a shared dependency.
  this->EntryConstraintGraph[dep.DependerIndex].push_back(plGraphEdge(index, true));

  if (plTarget* t = this->EntryList[index].Target) {
    if (plTarget::LinkInterface const* iface = t->GetLinkInterface(this->GetConfig())) {
      this->QueueSharedDependencies(index, iface->DependentLibraries);
    }
  }
}

// A name listed by another target is looked up from that target's own makefile, where it may be
// visible when it is not from here. Direct items and those listed by non-targets use this target's
// makefile.
plTarget* plComputeLinkDepends::FindTargetToLink(int depender, std::string const& name)
{
  plMakefile* mf = this->Makefile;
  if (depender >= 0) {
    if (plTarget* from = this->EntryList[depender].Target) {
      mf = from->GetMakefile();
    }
  }
  plTarget* t = mf->FindTargetToUse(name);
  // An executable without exports is no link item: the name stays a plain library name.
  if (t && t->GetType() == plTarget::EXECUTABLE && !t->IsExecutableWithExports()) {
    return nullptr;
  }
  return t;
}

void plComputeLinkDepends::CheckWrongConfigItem(int depender, std::string const& item)
{
  if (!this->OldLinkDirMode) {
    return;
  }
  plTarget* t = this->FindTargetToLink(depender, item);
  if (t && !t->IsImportedTarget()) {
    this->WrongConfigTargets.insert(t);
  }
}

bool plComputeLinkDepends::IsMissingItem(int depender, std::string const& item)
{
  if (!plSystemTools::IsNOTFOUND(item.c_str())) {
    return false;
  }
  // A repeated item is not reported again but still counts as missing, so the callers keep
  // skipping it.
  if (!this->MissingItems.insert(item).second) {
    return true;
  }
  std::ostringstream e;
  e << "Target \"" << this->Target->GetName() << "\" links to item \"" << item << "\"";
  if (depender >= 0) {
    e << " (a dependency of \"" << this->EntryList[depender].Item << "\")";
  }
  e << " which was not found.  A NOTFOUND item is never put on the link line: set the "
    << "variable that holds it to the library to link.";
  if (plon* pl = this->Makefile->GetPlonInstance()) {
    pl->IssueMessage(plon::FATAL_ERROR, e.str(), this->Target->GetBacktrace());
  } else {
    this->Makefile->IssueMessage(plon::FATAL_ERROR, e.str());
  }
  return true;
}

// If one list gives A the set {B, C} and another gives it {C}, the intersection {C} leaves the
// single edge from A to C. B came after A in one list but was absent from the other, so no order
// is assumed.
void plComputeLinkDepends::InferDependencies()
{
  int n = static_cast<int>(this->EntryList.size());
  for (int depender = 0; depender < n; ++depender) {
    DependSetList const* sets = this->InferredDependSets[depender].get();
    if (!sets || sets->empty()) {
      continue;
    }
    // An item must come before another only when every list naming it put the other after it.
    DependSet common = sets->front();
    for (auto i = sets->begin() + 1; i != sets->end() && !common.empty(); ++i) {
      DependSet both;
      std::set_intersection(
        common.begin(), common.end(), i->begin(), i->end(), std::inserter(both, both.begin()));
      common.swap(both);
    }
    plGraphEdgeList& edges = this->EntryConstraintGraph[depender];
    for (int j : common) {
      edges.push_back(plGraphEdge(j, true));
    }
  }
}

void plComputeLinkDepends::CleanConstraintGraph()
{
  for (plGraphEdgeList& edges : this->EntryConstraintGraph) {
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  }
}

// Emission starts with the direct entries exactly as listed and repairs the order by repeating
// items. For direct items "A B" where B needs A, A and B go out first, then completing B makes A
// pending again, and the line reads A B A.
void plComputeLinkDepends::OrderLinkEntires()
{
  this->ComponentAnalysis.reset(new plComputeComponentGraph(this->EntryConstraintGraph));
  int n = static_cast<int>(this->ComponentAnalysis->GetComponents().size());
  this->ComponentVisited.assign(n, false);
  this->ComponentOrder.assign(n, n);
  this->ComponentOrderId = n;
  // ComponentOrderId counts down from n as components finish, so a component gets a smaller number
  // than those that must follow it. If component 1 is followed by 0, then 0 finishes first with
  // number 1, and 1 gets number 0.
  for (int c = n - 1; c >= 0; --c) {
    this->VisitComponent(c);
  }
  if (this->DebugMode) {
    this->DisplayComponents();
  }

  for (int i : this->DirectEntries) {
    this->VisitEntry(i);
  }
  // Then whatever the direct entries left waiting, earliest in topological order first.
  while (!this->PendingComponents.empty()) {
    // The map is keyed by topological number, so begin is the earliest component. The loop ends
    // because completing a component makes only later-numbered ones pending.
    PendingComponent const& pc = this->PendingComponents.begin()->second;
    this->VisitEntry(*pc.Entries.begin());
  }
}

void plComputeLinkDepends::VisitComponent(int c)
{
  if (this->ComponentVisited[c]) {
    return;
  }
  plGraphAdjacencyList const& cgraph = this->ComponentAnalysis->GetComponentGraph();
  // A depth-first post-order walk with its own stack: the component graph of a long chain is
  // as deep as the chain is long.
  struct Frame
  {
    int Component;
    std::size_t EdgesLeft; // the edges are walked from the last to the first
  };
  std::vector<Frame> frames;
  this->ComponentVisited[c] = true;
  frames.push_back({ c, cgraph[c].size() });
  while (!frames.empty()) {
    Frame& f = frames.back();
    if (f.EdgesLeft == 0) {
      this->ComponentOrder[f.Component] = --this->ComponentOrderId;
      frames.pop_back();
      continue;
    }
    // The count is lowered before the push below, which may reallocate frames and leave f
    // dangling.
    int d = cgraph[f.Component][--f.EdgesLeft];
    if (!this->ComponentVisited[d]) {
      this->ComponentVisited[d] = true;
      frames.push_back({ d, cgraph[d].size() });
    }
  }
}

// Takes a lone entry as complete at once; a cycle is complete after all its passes. For a cycle of
// A and B with a count of 2, visiting A leaves {B} pending; B ends the first pass and refills the
// set, and the second pass gives A B A B in all.
void plComputeLinkDepends::VisitEntry(int index)
{
  this->FinalLinkOrder.push_back(index);

  int component = this->ComponentAnalysis->GetComponentMap()[index];
  auto pi = this->PendingComponents.find(this->ComponentOrder[component]);
  bool completed = false;
  if (pi == this->PendingComponents.end()) {
    plGraphNodeList const& nl = this->ComponentAnalysis->GetComponents()[component];
    if (nl.size() < 2) {
      completed = true;
    } else {
      this->MakePendingComponent(component).Entries.erase(index);
      pi = this->PendingComponents.find(this->ComponentOrder[component]);
    }
  }

  if (pi != this->PendingComponents.end()) {
    PendingComponent& pc = pi->second;
    pc.Entries.erase(index);
    if (pc.Entries.empty()) {
      if (--pc.Count > 0) {
        // Another pass over the whole cycle.
        plGraphNodeList const& nl = this->ComponentAnalysis->GetComponents()[component];
        pc.Entries.insert(nl.begin(), nl.end());
      } else {
        this->PendingComponents.erase(pi);
        completed = true;
      }
    }
  }

  // Components that must follow become pending only now, after the last pass over this one. One
  // that is pending already gets its full member set and count back, so that all of it is emitted
  // after this component.
  if (completed) {
    for (plGraphEdge const& edge : this->ComponentAnalysis->GetComponentGraph()[component]) {
      this->MakePendingComponent(edge);
    }
  }
}

plComputeLinkDepends::PendingComponent& plComputeLinkDepends::MakePendingComponent(int component)
{
  PendingComponent& pc = this->PendingComponents[this->ComponentOrder[component]];
  plGraphNodeList const& nl = this->ComponentAnalysis->GetComponents()[component];
  pc.Count = nl.size() == 1 ? 1 : this->ComputeComponentCount(nl);
  pc.Entries.insert(nl.begin(), nl.end());
  return pc;
}

int plComputeLinkDepends::ComputeComponentCount(plGraphNodeList const& nl)
{
  // A cycle is emitted at least twice; its members' interfaces may ask for more.
  unsigned int count = 2;
  for (int i : nl) {
    if (plTarget* t = this->EntryList[i].Target) {
      if (plTarget::LinkInterface const* iface = t->GetLinkInterface(this->GetConfig())) {
        // Multiplicities of 0 and 3 in one cycle give 3 passes; a cycle whose members ask for 2 or
        // fewer gets 2.
        count = std::max(count, iface->Multiplicity);
      }
    }
  }
  return static_cast<int>(count);
}

void plComputeLinkDepends::DisplayConstraintGraph()
{
  std::ostringstream e;
  for (std::size_t i = 0; i < this->EntryConstraintGraph.size(); ++i) {
    e << "item " << i << " is [" << this->EntryList[i].Item << "]\n";
    for (int j : this->EntryConstraintGraph[i]) {
      e << "  item " << j << " must follow it\n";
    }
  }
  fprintf(stderr, "%s\n", e.str().c_str());
}

// Needs ComponentOrder filled in, so it is called between the numbering and the emission.
void plComputeLinkDepends::DisplayComponents()
{
  fprintf(stderr, "The strongly connected components are:\n");
  std::vector<plGraphNodeList> const& components = this->ComponentAnalysis->GetComponents();
  plGraphAdjacencyList const& cgraph = this->ComponentAnalysis->GetComponentGraph();
  for (unsigned int c = 0; c < components.size(); ++c) {
    fprintf(stderr, "Component (%u):\n", c);
    for (int i : components[c]) {
      fprintf(stderr, "  item %d [%s]\n", i, this->EntryList[i].Item.c_str());
    }
    for (int d : cgraph[c]) {
      fprintf(stderr, "  followed by Component (%d)\n", d);
    }
    fprintf(stderr, "  topo order index %d\n", this->ComponentOrder[c]);
  }
  fprintf(stderr, "\n");
}

void plComputeLinkDepends::DisplayFinalEntries()
{
  fprintf(stderr, "target [%s] links to:\n", this->Target->GetName());
  for (LinkEntry const& entry : this->FinalLinkEntries) {
    if (entry.Target) {
      fprintf(stderr, "  target [%s]\n", entry.Target->GetName());
    } else {
      fprintf(stderr, "  item [%s]\n", entry.Item.c_str());
    }
  }
  fprintf(stderr, "\n");
}
