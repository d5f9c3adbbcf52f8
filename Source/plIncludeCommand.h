// plIncludeCommand: the script command `include`; it reads another script and runs its calls in
// the caller's scope. Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plIncludeCommand_h
#define plIncludeCommand_h

#include "plCommandBase.h"

class plIncludeCommand : public plCommandBase<plIncludeCommand>
{
public:
  static constexpr const char* ClassName = "plIncludeCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "include"; }
  const char* GetTerseDocumentation() override
  {
    return "Read Plon listfile code from the given file.";
  }
  const char* GetFullDocumentation() override
  {
    return "  include(<file|module> [OPTIONAL] [RESULT_VARIABLE <VAR>]\n"
           "                        [NO_POLICY_SCOPE])\n"
           "Reads Plon listfile code from the given file and runs it in place.  A name "
           "that is not a full path is first looked up as a module, <name>.plon, in "
           "PLON_MODULE_PATH and in the modules directory; otherwise it is read relative "
           "to the current source directory.  With OPTIONAL a missing file is no error.  "
           "With RESULT_VARIABLE the variable receives the full path of the file read, or "
           "NOTFOUND.  NO_POLICY_SCOPE keeps the policy settings of the file in force "
           "after it.";
  }
};

#endif
