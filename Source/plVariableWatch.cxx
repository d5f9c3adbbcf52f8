#include "plVariableWatch.h"

#include <algorithm>

static const char* const plVariableWatchAccessStrings[] = { "READ_ACCESS",
                                                            "UNKNOWN_READ_ACCESS",
                                                            "UNKNOWN_DEFINED_ACCESS",
                                                            "ALLOWED_UNKNOWN_READ_ACCESS",
                                                            "MODIFIED_ACCESS",
                                                            "REMOVED_ACCESS",
                                                            "NO_ACCESS" };

plVariableWatch::plVariableWatch() = default;

plVariableWatch::~plVariableWatch() = default;

const char* plVariableWatch::GetAccessAsString(int accessType)
{
  if (accessType < 0 || accessType >= plVariableWatch::NO_ACCESS) {
    return plVariableWatchAccessStrings[plVariableWatch::NO_ACCESS];
  }
  return plVariableWatchAccessStrings[accessType];
}

void plVariableWatch::AddWatch(const std::string& variable, WatchMethod method, void* clientData)
{
  if (!variable.empty()) {
    this->LastBytes.set(static_cast<unsigned char>(variable.back()));
  }
  this->Lengths.set(std::min<std::size_t>(variable.size(), 63));
  VectorOfPairs& pairs = this->WatchMap[variable];
  for (Pair& p : pairs) {
    if (p.Method == method) {
      p.ClientData = clientData;
      return;
    }
  }
  pairs.push_back(Pair{ method, clientData });
}

namespace {

// Erases the first registration of the variable that `match` accepts.  An unknown variable is
// left out of the map rather than given an empty list.
template<typename Map, typename Match>
void EraseFirst(Map& map, const std::string& variable, Match match)
{
  typename Map::iterator i = map.find(variable);
  if (i == map.end()) {
    return;
  }
  auto p = std::find_if(i->second.begin(), i->second.end(), match);
  if (p != i->second.end()) {
    i->second.erase(p);
  }
}

} // namespace

void plVariableWatch::RemoveWatch(const std::string& variable, WatchMethod method)
{
  EraseFirst(this->WatchMap, variable, [method](const Pair& q) { return q.Method == method; });
}

void plVariableWatch::RemoveWatch(const std::string& variable, WatchMethod method, void* clientData)
{
  EraseFirst(this->WatchMap, variable, [method, clientData](const Pair& q) {
    return q.Method == method && q.ClientData == clientData;
  });
}

void plVariableWatch::VariableAccessed(const std::string& variable,
                                       int accessType,
                                       const char* newValue,
                                       const plMakefile* mf) const
{
  if (!this->MayBeWatched(variable)) {
    return;
  }
  StringToVectorOfPairs::const_iterator i = this->WatchMap.find(variable);
  if (i == this->WatchMap.end()) {
    return;
  }
  // A callback may change this list (a script answering a watch can register another), so
  // walk a copy.  Before each call, ask the live list again: a registration removed by an
  // earlier callback is skipped, and one whose client data was replaced gets the new data.
  VectorOfPairs const snapshot = i->second;
  for (Pair const& p : snapshot) {
    StringToVectorOfPairs::const_iterator live = this->WatchMap.find(variable);
    if (live == this->WatchMap.end()) {
      return;
    }
    VectorOfPairs const& pairs = live->second;
    VectorOfPairs::const_iterator q = std::find_if(
      pairs.begin(), pairs.end(), [&p](const Pair& r) { return r.Method == p.Method; });
    if (q != pairs.end()) {
      void* const clientData = q->ClientData;
      p.Method(variable, accessType, clientData, newValue, mf);
    }
  }
}
