// plUnsetCommand: the script command `unset`; it removes script variables, cache entries and
// environment variables. Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plUnsetCommand_h
#define plUnsetCommand_h

#include "plCommandBase.h"

class plUnsetCommand : public plCommandBase<plUnsetCommand>
{
public:
  static constexpr const char* ClassName = "plUnsetCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "unset"; }
  const char* GetTerseDocumentation() override
  {
    return "Unset a variable, cache variable, or environment variable.";
  }
  const char* GetFullDocumentation() override
  {
    return "  unset(<variable> [CACHE])\n"
           "  unset(ENV{LD_LIBRARY_PATH})\n"
           "Removes the variable from the current scope, or with CACHE the cache entry "
           "of that name; ENV{name} removes an environment variable.";
  }
};

#endif
