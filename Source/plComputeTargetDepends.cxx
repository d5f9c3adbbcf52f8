/*
 * Computes which targets must be built before which others, as a graph free of cycles. The targets
 * of the local generators get indices, and the component lists and both dependency graphs refer to
 * targets by those indices. Link libraries become weak edges and utilities strong edges of the
 * initial graph; its strongly connected components are then checked, and each becomes a chain in
 * the final graph. A cycle is accepted only among static libraries and only when its strong edges
 * can all be kept; otherwise an error is reported and Compute returns false.
 * GetTargetDirectDepends reads the final graph, so Compute has to run first.
 */
#include "plComputeTargetDepends.h"

#include "plComputeComponentGraph.h"
#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plon.h"

#include <cstdio>
#include <sstream>

plComputeTargetDepends::plComputeTargetDepends(plGlobalGenerator* gg)
  : GlobalGenerator(gg)
{
  plon* pl = gg->GetPlonInstance();
  this->DebugMode = pl->GetPropertyAsBool("GLOBAL_DEPENDS_DEBUG_MODE");
  this->NoCycles = pl->GetPropertyAsBool("GLOBAL_DEPENDS_NO_CYCLES");
}

plComputeTargetDepends::~plComputeTargetDepends() = default;

// Nothing here clears the target list or the initial graph, so this is to be called once per
// object.
bool plComputeTargetDepends::Compute()
{
  this->CollectTargets();
  this->CollectDepends();
  if (this->DebugMode) {
    this->DisplayGraph(this->InitialGraph, "initial");
  }

  plComputeComponentGraph ccg(this->InitialGraph);
  // Shown before the check, so the components appear in the debug output even when the check then
  // fails.
  if (this->DebugMode) {
    this->DisplayComponents(ccg);
  }
  if (!this->CheckComponents(ccg) || !this->ComputeFinalDepends(ccg)) {
    return false;
  }
  if (this->DebugMode) {
    this->DisplayGraph(this->FinalGraph, "final");
  }
  return true;
}

// The result is about build order and can differ from what t names itself. In a cycle of static
// libraries, t may get a weak dependency on its neighbour in the chain, while a dependency on a
// target outside the component is attached to the tail of the chain instead of t.
void plComputeTargetDepends::GetTargetDirectDepends(plTarget* t, plTargetDependSet& deps)
{
  auto tii = this->TargetIndex.find(t);
  // After a failed Compute there is no final graph, and so no dependencies to give.
  if (tii == this->TargetIndex.end() ||
      static_cast<std::size_t>(tii->second) >= this->FinalGraph.size()) {
    return;
  }
  for (plGraphEdge const& edge : this->FinalGraph[tii->second]) {
    // Two edges to the same target share one entry: insert returns the existing one, and SetType
    // is applied to it for each edge.
    plTargetDependSet::iterator di = deps.insert(this->Targets[edge]).first;
    di->SetType(edge.IsStrong());
  }
}

// Must finish before dependencies are collected, because AddTargetDepend drops a target that has
// no index yet. The stored pointers refer to the makefiles' own entries, which must stay in place
// while this object is used.
void plComputeTargetDepends::CollectTargets()
{
  for (plLocalGenerator* lg : this->GlobalGenerator->GetLocalGenerators()) {
    for (auto& entry : lg->GetMakefile()->GetTargets()) {
      plTarget* target = &entry.second;
      this->TargetIndex[target] = static_cast<int>(this->Targets.size());
      this->Targets.push_back(target);
    }
  }
}

void plComputeTargetDepends::CollectDepends()
{
  this->InitialGraph.resize(this->Targets.size());
  for (int i = 0; i < static_cast<int>(this->Targets.size()); ++i) {
    this->CollectTargetDepends(i);
  }
}

void plComputeTargetDepends::CollectTargetDepends(int depender_index)
{
  plTarget* depender = this->Targets[depender_index];

  // Every configuration's libraries count: the order must hold for all of them.
  std::unordered_set<std::string> emitted;
  // Seeding the set with the target's own name drops a dependency on itself by name; the set also
  // drops repeated names.
  emitted.insert(depender->GetName());
  for (plTarget::LibraryID const& lib : depender->GetOriginalLinkLibraries()) {
    if (emitted.insert(lib.first).second) {
      this->AddTargetDepend(depender_index, lib.first, true);
    }
  }

  // Started afresh so that a name both linked and listed as a utility yields two edges, one weak
  // and one strong. With a shared set the strong edge would be lost, and a cycle could be broken
  // there.
  emitted.clear();
  emitted.insert(depender->GetName());
  for (std::string const& util : depender->GetUtilities()) {
    if (emitted.insert(util).second) {
      this->AddTargetDepend(depender_index, util, false);
    }
  }
}

void plComputeTargetDepends::AddTargetDepend(int depender_index,
                                             const std::string& dependee_name,
                                             bool linking)
{
  plMakefile* mf = this->Targets[depender_index]->GetMakefile();
  // Looked up from the depender's makefile. A name that finds no target adds no edge, as with a
  // library given by plain name.
  plTarget* dependee = mf->FindTargetToUse(dependee_name);
  // An executable without exports cannot be linked: such a name is a plain library name.
  if (linking && dependee && dependee->GetType() == plTarget::EXECUTABLE &&
      !dependee->IsExecutableWithExports()) {
    dependee = nullptr;
  }
  if (dependee) {
    this->AddTargetDepend(depender_index, dependee, linking);
  }
}

void plComputeTargetDepends::AddTargetDepend(int depender_index, plTarget* dependee, bool linking)
{
  if (dependee->IsImportedTarget()) {
    // An imported target is not built here, but the targets it names as utilities are.
    if (!this->ImportedOnPath.insert(dependee).second) {
      // Already being expanded further up the recursion: imported targets that name each other as
      // utilities would otherwise recurse without end.
      return;
    }
    plMakefile* mf = dependee->GetMakefile();
    for (std::string const& util : dependee->GetUtilities()) {
      if (plTarget* found = mf->FindTargetToUse(util)) {
        // Strong even when the imported target was reached by linking, since the edge stems from a
        // utility.
        this->AddTargetDepend(depender_index, found, false);
      }
    }
    // Only the current path is guarded, so the same imported target can be expanded again for
    // another depender.
    this->ImportedOnPath.erase(dependee);
    return;
  }
  auto tii = this->TargetIndex.find(dependee);
  if (tii != this->TargetIndex.end()) {
    // Linking gives a weak edge, which may be dropped to break a cycle; a utility gives a strong
    // one, which may not.
    this->InitialGraph[depender_index].push_back(plGraphEdge(tii->second, !linking));
  }
}

// Static libraries may form a cycle because creating an archive does not resolve symbols, so its
// members can be built in any order. Stops at the first component that breaks the rules.
bool plComputeTargetDepends::CheckComponents(plComputeComponentGraph const& ccg)
{
  std::vector<plGraphNodeList> const& components = ccg.GetComponents();
  for (int c = 0; c < static_cast<int>(components.size()); ++c) {
    plGraphNodeList const& nl = components[c];
    if (nl.size() < 2) {
      // A single target passes here even with a strong edge to itself, which can arise through an
      // imported target's utilities; IntraComponent rejects that case.
      continue;
    }
    if (this->NoCycles) {
      this->ComplainAboutBadComponent(ccg, c, false);
      return false;
    }
    for (int i : nl) {
      if (this->Targets[i]->GetType() != plTarget::STATIC_LIBRARY) {
        this->ComplainAboutBadComponent(ccg, c, false);
        return false;
      }
    }
  }
  return true;
}

void plComputeTargetDepends::ComplainAboutBadComponent(plComputeComponentGraph const& ccg,
                                                       int c,
                                                       bool strong)
{
  std::vector<int> const& cmap = ccg.GetComponentMap();
  std::ostringstream e;
  e << "The inter-target dependency graph contains the following "
    << "strongly connected component (cycle):\n";
  for (int i : ccg.GetComponents()[c]) {
    plTarget* depender = this->Targets[i];
    e << "  \"" << depender->GetName() << "\" of type "
      << plTarget::TargetTypeNames[depender->GetType()] << "\n";
    for (plGraphEdge const& edge : this->InitialGraph[i]) {
      int j = edge;
      // Edges leaving the component are not part of the cycle and are left out of the message.
      if (cmap[j] == c) {
        e << "    depends on \"" << this->Targets[j]->GetName() << "\""
          << " (" << (edge.IsStrong() ? "strong" : "weak") << ")\n";
      }
    }
  }
  if (strong) {
    e << "The component contains at least one cycle consisting of strong "
      << "dependencies (created by add_dependencies) that cannot be broken.";
  } else if (this->NoCycles) {
    e << "The GLOBAL_DEPENDS_NO_CYCLES global property is enabled, so "
      << "cyclic dependencies are not allowed even among static libraries.";
  } else {
    e << "At least one of these targets is not a STATIC_LIBRARY.  "
      << "Cyclic dependencies are allowed only among static libraries.";
  }
  plSystemTools::Error(e.str().c_str());
}

// Emits i and what it strongly needs in the component, extending the chain whose latest target is
// head. Each target is put in front of the chain once its strong dependencies are emitted, so the
// added weak edges run the same way as the strong ones. The head is -1 until the first target is
// emitted, which becomes the tail.
bool plComputeTargetDepends::IntraComponent(std::vector<int> const& cmap,
                                            int c,
                                            int i,
                                            int& head,
                                            std::set<int>& emitted,
                                            std::set<int>& visited)
{
  // A depth-first walk along the strong edges inside the component, with its own stack.  A
  // target met twice on the walk from one start means a cycle of strong edges.
  struct Frame
  {
    int Node;
    std::size_t Edge;
  };
  std::vector<Frame> frames;
  // Enters node n; false on a target already visited.
  auto enter = [&](int n) {
    if (!visited.insert(n).second) {
      return false;
    }
    // A target emitted from an earlier start is already in the chain and needs no second frame.
    if (emitted.insert(n).second) {
      frames.push_back({ n, 0 });
    }
    return true;
  };
  if (!enter(i)) {
    return false;
  }
  while (!frames.empty()) {
    Frame& f = frames.back();
    plGraphEdgeList const& edges = this->InitialGraph[f.Node];
    if (f.Edge < edges.size()) {
      // The edge counter advances before enter is called, because pushing a frame may move the
      // stack and invalidate f. The node index is copied below for the same reason.
      plGraphEdge const& edge = edges[f.Edge++];
      int j = edge;
      if (edge.IsStrong() && cmap[j] == c) {
        // Strong edges inside the component are kept; their destinations are emitted first.
        int node = f.Node;
        this->FinalGraph[node].push_back(plGraphEdge(j, true));
        if (!enter(j)) {
          return false;
        }
      }
      continue;
    }
    // Every target emitted in the component depends on the one emitted before it.
    int node = f.Node;
    frames.pop_back();
    if (head >= 0) {
      this->FinalGraph[node].push_back(plGraphEdge(head, false));
    } else {
      this->ComponentTail[c] = node;
    }
    head = node;
  }
  return true;
}

// Example: static libraries 0 and 1 link each other and are listed in that order. The reverse walk
// emits 1 first, making it the tail, then 0 with a weak edge to 1, making it the head. Target 1 is
// built before 0, and the original edge from 1 to 0 is gone.
bool plComputeTargetDepends::ComputeFinalDepends(plComputeComponentGraph const& ccg)
{
  std::vector<int> const& cmap = ccg.GetComponentMap();
  std::vector<plGraphNodeList> const& components = ccg.GetComponents();
  plGraphAdjacencyList const& cgraph = ccg.GetComponentGraph();

  this->FinalGraph.clear();
  this->FinalGraph.resize(this->InitialGraph.size());
  this->ComponentHead.resize(components.size());
  this->ComponentTail.resize(components.size());

  int nc = static_cast<int>(components.size());
  for (int c = 0; c < nc; ++c) {
    int head = -1;
    std::set<int> emitted;
    plGraphNodeList const& nl = components[c];
    for (auto ni = nl.rbegin(); ni != nl.rend(); ++ni) {
      // Fresh for each start, so reaching a target emitted from an earlier start is not taken for
      // a cycle.
      std::set<int> visited;
      if (!this->IntraComponent(cmap, c, *ni, head, emitted, visited)) {
        this->ComplainAboutBadComponent(ccg, c, true);
        return false;
      }
    }
    this->ComponentHead[c] = head;
  }

  // The whole of a depended-on component is built before any of its dependers.
  for (int c = 0; c < nc; ++c) {
    int tail = this->ComponentTail[c];
    for (plGraphEdge const& edge : cgraph[c]) {
      int dependee_head = this->ComponentHead[edge];
      // The head reaches its whole component through the chain, and the whole depending component
      // waits for its tail. One edge from tail to head therefore orders all targets of both
      // components.
      this->FinalGraph[tail].push_back(plGraphEdge(dependee_head, edge.IsStrong()));
    }
  }
  return true;
}

void plComputeTargetDepends::DisplayGraph(plGraphAdjacencyList const& graph, const char* name)
{
  fprintf(stderr, "The %s target dependency graph is:\n", name);
  int n = static_cast<int>(graph.size());
  for (int depender_index = 0; depender_index < n; ++depender_index) {
    plTarget* depender = this->Targets[depender_index];
    fprintf(stderr, "target %d is [%s]\n", depender_index, depender->GetName());
    for (plGraphEdge const& edge : graph[depender_index]) {
      int dependee_index = edge;
      fprintf(stderr,
              "  depends on target %d [%s] (%s)\n",
              dependee_index,
              this->Targets[dependee_index]->GetName(),
              edge.IsStrong() ? "strong" : "weak");
    }
  }
  fprintf(stderr, "\n");
}

void plComputeTargetDepends::DisplayComponents(plComputeComponentGraph const& ccg)
{
  fprintf(stderr, "The strongly connected components are:\n");
  std::vector<plGraphNodeList> const& components = ccg.GetComponents();
  int n = static_cast<int>(components.size());
  for (int c = 0; c < n; ++c) {
    fprintf(stderr, "Component (%d):\n", c);
    for (int i : components[c]) {
      fprintf(stderr, "  contains target %d [%s]\n", i, this->Targets[i]->GetName());
    }
  }
  fprintf(stderr, "\n");
}
