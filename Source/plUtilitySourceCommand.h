// plUtilitySourceCommand: the older script command `utility_source`; it caches where a utility
// built in the tree will put its executable.
// Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plUtilitySourceCommand_h
#define plUtilitySourceCommand_h

#include "plCommandBase.h"

class plUtilitySourceCommand : public plCommandBase<plUtilitySourceCommand>
{
public:
  static constexpr const char* ClassName = "plUtilitySourceCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsDiscouraged() override { return true; }
  const char* GetName() override { return "utility_source"; }
  const char* GetTerseDocumentation() override
  {
    return "Specify the source tree of a third-party utility.";
  }
  const char* GetFullDocumentation() override
  {
    return "  utility_source(cache_entry executable_name\n"
           "                 path_to_source [file1 file2 ...])\n"
           "When a third-party utility's source is included in the distribution, this command "
           "specifies its location and name.  The cache entry will not be set unless the "
           "path_to_source and all listed files exist.  It is assumed that the source tree of "
           "the utility will have been built before it is needed.\n"
           "When cross compiling a warning is printed, since the utility would not run on the "
           "build host; the cache entry has to be set by hand to the path of an executable "
           "that runs on the build host.";
  }

private:
  // Whether the entry's value is one this call leaves alone.
  bool IsEntryCurrent(const std::string& entry);
};

#endif
