// plGetPlonPropertyCommand: the script command `get_plon_property`; it reads lists kept by the
// directory and the run. Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plGetPlonPropertyCommand_h
#define plGetPlonPropertyCommand_h

#include "plCommandBase.h"

class plGetPlonPropertyCommand : public plCommandBase<plGetPlonPropertyCommand>
{
public:
  static constexpr const char* ClassName = "plGetPlonPropertyCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "get_plon_property"; }
  const char* GetTerseDocumentation() override { return "Get a property of the Plon instance."; }
  const char* GetFullDocumentation() override
  {
    return "  get_plon_property(VAR property)\n"
           "Stores a property of the Plon instance in the variable VAR: VARIABLES (all "
           "variables and cache entries), MACROS (the macros of this directory), "
           "COMPONENTS (the installation components) or a global property such as "
           "COMMANDS or CACHE_VARIABLES.  A property without a value gives NOTFOUND.";
  }
};

#endif
