// plReturnCommand: the script command `return`; it marks its call's status so that the running
// function, included file or directory script ends.  Prototype owned by the command table.
#ifndef plReturnCommand_h
#define plReturnCommand_h

#include "plCommandBase.h"

class plReturnCommand : public plCommandBase<plReturnCommand>
{
public:
  static constexpr const char* ClassName = "plReturnCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "return"; }
  const char* GetTerseDocumentation() override
  {
    return "Return from a file, directory or function.";
  }
  const char* GetFullDocumentation() override
  {
    return "  return()\n"
           "Returns from a file, directory or function.  In a function the caller goes "
           "on with its next call; in an included file the including file goes on after "
           "its include; in a directory's PlonLists.txt the rest of that script is "
           "skipped.  A macro is not a scope of its own: return in a macro returns from "
           "whatever called the macro.";
  }
};

#endif
