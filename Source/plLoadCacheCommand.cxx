/*
 * Reads another build tree's cache in one of two ways, chosen by the second argument. With
 * READ_WITH_PREFIX, ReadWithPrefix stores the prefix and the wanted names in the members and then
 * feeds the cache file line by line to CheckLine, which sets variables in the makefile. Otherwise
 * each leading path goes to the cache manager together with the sets of excluded and included
 * names.
 */
#include "plLoadCacheCommand.h"

#include "hosys/SystemTools.h"
#include "plCacheManager.h"
#include "plMakefile.h"

#include <fstream>

namespace {
// The arguments after the first `start` keyword up to and including the first `stop` keyword.
std::set<std::string> KeywordList(std::vector<std::string> const& args,
                                  const char* start,
                                  const char* stop)
{
  // For `dir EXCLUDE A INCLUDE_INTERNALS B` the EXCLUDE set is `A` and `INCLUDE_INTERNALS`, the
  // other one just `B`. Without the start keyword the set is empty.
  std::set<std::string> list;
  bool inList = false;
  for (std::string const& arg : args) {
    if (inList) {
      list.insert(arg);
      if (arg == stop) {
        break;
      }
    } else if (arg == start) {
      inList = true;
    }
  }
  return list;
}
}

bool plLoadCacheCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.empty()) {
    this->SetError("called with wrong number of arguments.");
    return false;
  }
  if (args.size() >= 2 && args[1] == "READ_WITH_PREFIX") {
    return this->ReadWithPrefix(args);
  }

  std::set<std::string> excludes = KeywordList(args, "EXCLUDE", "INCLUDE_INTERNALS");
  std::set<std::string> includes = KeywordList(args, "INCLUDE_INTERNALS", "EXCLUDE");
  plCacheManager* manager = this->Makefile->GetCacheManager();
  // Every argument before the first keyword is a path, and both sets apply to each of them.
  for (std::string const& arg : args) {
    if (arg == "EXCLUDE" || arg == "INCLUDE_INTERNALS") {
      break;
    }
    manager->LoadCache(arg.c_str(), false, excludes, includes);
  }
  return true;
}

bool plLoadCacheCommand::ReadWithPrefix(std::vector<std::string> const& args)
{
  if (args.size() < 3) {
    this->SetError("READ_WITH_PREFIX form must specify a prefix.");
    return false;
  }
  std::string cacheFile = args[0] + "/PlonCache.txt";
  if (!plsys::SystemTools::FileExists(cacheFile.c_str())) {
    this->SetError("Cannot load cache file from " + cacheFile);
    return false;
  }
  this->NamePrefix = args[2];
  // The size check above keeps `begin() + 3` within range; with exactly three arguments no names
  // are wanted and no variable changes.
  this->EntryNames.insert(args.begin() + 3, args.end());

  // Only a carriage return that ends a line is dropped; one inside a value is kept.
  std::ifstream fin(cacheFile.c_str(), std::ios::in | std::ios::binary);
  std::string line;
  while (std::getline(fin, line)) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    this->CheckLine(line.c_str());
  }
  return true;
}

void plLoadCacheCommand::CheckLine(const char* line)
{
  std::string var;
  std::string value;
  plCacheManager::CacheEntryType type = plCacheManager::UNINITIALIZED;
  if (!plCacheManager::ParseEntry(line, var, value, type)) {
    return;
  }
  // Compared before the prefix is added: with prefix `O_`, entry `X` is looked up as `X` and
  // stored as `O_X`.
  if (this->EntryNames.find(var) == this->EntryNames.end()) {
    return;
  }
  var = this->NamePrefix + var;
  if (!value.empty()) {
    this->Makefile->AddDefinition(var, value.c_str());
  } else {
    // An empty entry clears the prefixed variable, so a value set earlier does not linger.
    this->Makefile->RemoveDefinition(var);
  }
}
