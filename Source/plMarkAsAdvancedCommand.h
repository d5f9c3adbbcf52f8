// plMarkAsAdvancedCommand: the script command `mark_as_advanced`; it sets the "ADVANCED"
// property of cache entries.  Prototype owned by the command table; each call runs on a clone.
#ifndef plMarkAsAdvancedCommand_h
#define plMarkAsAdvancedCommand_h

#include "plCommandBase.h"

class plMarkAsAdvancedCommand : public plCommandBase<plMarkAsAdvancedCommand>
{
public:
  static constexpr const char* ClassName = "plMarkAsAdvancedCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "mark_as_advanced"; }
  const char* GetTerseDocumentation() override { return "Mark plon cached variables as advanced."; }
  const char* GetFullDocumentation() override
  {
    return "  mark_as_advanced([CLEAR|FORCE] VAR VAR2 VAR...)\n"
           "Marks the named cached variables as advanced.  An advanced variable is not "
           "displayed in the cache editor unless the show advanced option is on.  CLEAR "
           "unmarks the variables, FORCE marks them even when they were already unmarked; "
           "without either, variables that already carry a mark keep it.";
  }
};

#endif
