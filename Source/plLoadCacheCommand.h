// plLoadCacheCommand: the script command `load_cache`; it reads another build tree's cache,
// either into prefixed variables or into this tree's cache as internal entries.
// Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plLoadCacheCommand_h
#define plLoadCacheCommand_h

#include "plCommandBase.h"

#include <set>

class plLoadCacheCommand : public plCommandBase<plLoadCacheCommand>
{
public:
  static constexpr const char* ClassName = "plLoadCacheCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "load_cache"; }
  const char* GetTerseDocumentation() override
  {
    return "Load in the values from another project's Plon cache.";
  }
  const char* GetFullDocumentation() override
  {
    return "  load_cache(pathToCacheFile READ_WITH_PREFIX\n"
           "             prefix entry1...)\n"
           "Reads the cache and stores the requested entries in variables whose names are "
           "the prefix followed by the entry name.  This form only reads the values and does "
           "not create entries in the local project's cache.\n"
           "  load_cache(pathToCacheFile [EXCLUDE entry1...]\n"
           "             [INCLUDE_INTERNALS entry1...])\n"
           "Loads the values of the other cache and stores them in the local project's cache "
           "as internal entries.  EXCLUDE names entries that are not loaded; "
           "INCLUDE_INTERNALS names internal entries that are loaded (none are otherwise).  "
           "Use of this form is strongly discouraged; it is kept for backward compatibility.";
  }

  bool ReadWithPrefix(std::vector<std::string> const& args);
  void CheckLine(const char* line);

private:
  std::set<std::string> EntryNames;
  std::string NamePrefix;
};

#endif
