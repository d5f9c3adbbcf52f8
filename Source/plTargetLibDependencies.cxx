/*
 * Works out which libraries must follow a declared link list, by reading text entries named after
 * each library. Analyze numbers each distinct pair of name and link type as a node, reads entries
 * until no unread node is reachable, removes the needs that the declared order already meets, and
 * places the rest depth first in a reversed list. The steps share Nodes and Index and must run in
 * this order, since placing holds references into Nodes and relies on it no longer growing. Nodes
 * and their flags are not reset, so one object serves one analysis.
 */
#include "plTargetLibDependencies.h"

#include "plMakefile.h"

#include <algorithm>
#include <cstring>
#include <string_view>

plTargetLibDependencies::plTargetLibDependencies(const plMakefile& mf)
  : Makefile(mf)
{
}

plTarget::LinkLibraryVectorType plTargetLibDependencies::Analyze(
  const plTarget::LinkLibraryVectorType& declared)
{
  std::vector<int> declaredNodes;
  declaredNodes.reserve(declared.size());
  for (plTarget::LibraryID const& lib : declared) {
    declaredNodes.push_back(this->NodeFor(lib));
  }
  this->Gather(declaredNodes);
  this->DropDeclaredOrder(declaredNodes);

  // Each library is appended after what needs it; the line is built backwards.
  std::vector<int> line;
  for (auto lib = declaredNodes.rbegin(); lib != declaredNodes.rend(); ++lib) {
    if (!this->Nodes[*lib].ID->first.empty()) {
      this->Emit(*lib, line);
    }
  }
  plTarget::LinkLibraryVectorType added;
  added.reserve(line.size());
  // If A is declared, A needs C and C needs D, the line grows as D, C and is returned as C, D.
  for (auto lib = line.rbegin(); lib != line.rend(); ++lib) {
    added.push_back(*this->Nodes[*lib].ID);
  }
  return added;
}

// The same name with another link type is another node. ID points at the key inside Index, which
// rehashing does not move, but a new node may move the elements of Nodes, so callers must not hold
// a Node reference across this call.
int plTargetLibDependencies::NodeFor(const plTarget::LibraryID& id)
{
  auto inserted = this->Index.try_emplace(id, static_cast<int>(this->Nodes.size()));
  if (inserted.second) {
    this->Nodes.emplace_back();
    this->Nodes.back().ID = &inserted.first->first;
  }
  return inserted.first->second;
}

void plTargetLibDependencies::Gather(const std::vector<int>& declared)
{
  std::vector<int> pending(declared.rbegin(), declared.rend());
  while (!pending.empty()) {
    int node = pending.back();
    pending.pop_back();
    if (!this->Nodes[node].Read) {
      this->ReadEntry(node, pending);
    }
  }
}

void plTargetLibDependencies::ReadEntry(int node, std::vector<int>& pending)
{
  this->Nodes[node].Read = true;
  // A blank name (a variable that expanded to nothing) names no library and no entry.
  std::string const& name = this->Nodes[node].ID->first;
  if (name.empty()) {
    return;
  }
  this->EntryName.assign(name);
  this->EntryName += "_LIB_DEPENDS";
  const char* entry = this->Makefile.GetDefinition(this->EntryName);
  if (!entry) {
    return;
  }
  this->Items.clear();
  // A type word applies to the next library only: "debug;a;b;" gives a as DEBUG and b as GENERAL.
  // An empty item in between does not use it up.
  plTarget::LinkLibraryType llt = plTarget::GENERAL;
  const char* start = entry;
  // Text after the last ";" is no item.
  while (const char* end = std::strchr(start, ';')) {
    std::string_view item(start, static_cast<std::size_t>(end - start));
    start = end + 1;
    if (item.empty()) {
      continue;
    }
    if (item == "debug") {
      llt = plTarget::DEBUG;
    } else if (item == "optimized") {
      llt = plTarget::OPTIMIZED;
    } else if (item == "general") {
      llt = plTarget::GENERAL;
    } else {
      int dep = this->NodeFor(plTarget::LibraryID(std::string(item), llt));
      llt = plTarget::GENERAL;
      if (dep != node) {
        this->Items.push_back(dep);
        pending.push_back(dep);
      }
    }
  }
  this->Nodes[node].Dependencies.assign(this->Items.begin(), this->Items.end());
}

// With A, B declared, A's need of B is dropped, as B's last place 1 is not before A's first place
// 0. B's need of A stays, so A is appended again.
void plTargetLibDependencies::DropDeclaredOrder(const std::vector<int>& declared)
{
  // A library declared at several places: its first place drops the most.
  std::unordered_map<int, std::size_t> first;
  std::unordered_map<int, std::size_t> last;
  for (std::size_t i = 0; i < declared.size(); ++i) {
    first.emplace(declared[i], i);
    last[declared[i]] = i;
  }
  for (auto const& lib : first) {
    std::vector<int>& deps = this->Nodes[lib.first].Dependencies;
    std::size_t const place = lib.second;
    deps.erase(std::remove_if(deps.begin(),
                              deps.end(),
                              [&last, place](int dep) {
                                auto found = last.find(dep);
                                return found != last.end() && found->second >= place;
                              }),
               deps.end());
  }
}

// Places what the node needs, not the node itself; that is left to the caller. Visited is never
// cleared, so each list is walked at most once. For a declared A with A needing B and B needing A,
// the line becomes A, B and is returned as B, A.
void plTargetLibDependencies::Emit(int node, std::vector<int>& line)
{
  Node& lib = this->Nodes[node];
  // Met again while its placement is under way: a cycle, cut here.
  if (lib.Emitted || lib.Visited) {
    return;
  }
  lib.Visited = true;
  // Numbers start at 1, so a PlacedBy of 0 matches no call.
  unsigned int const call = ++this->EmitCalls;
  // Nodes does not grow while emitting, so the list stays in place.
  std::vector<int> const& deps = lib.Dependencies;
  for (auto dep = deps.rbegin(); dep != deps.rend(); ++dep) {
    Node& placed = this->Nodes[*dep];
    if (placed.PlacedBy == call) {
      // Listed twice: placed again, as the entry asks.
      line.push_back(*dep);
    } else if (!placed.Emitted) {
      this->Emit(*dep, line);
      placed.Emitted = true;
      placed.PlacedBy = call;
      line.push_back(*dep);
    }
  }
}
