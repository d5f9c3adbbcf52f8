// plAddDefinitionsCommand: the script command `add_definitions`; it adds compiler flags to the
// directory, turning those that define preprocessor names into COMPILE_DEFINITIONS entries.
// Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plAddDefinitionsCommand_h
#define plAddDefinitionsCommand_h

#include "plCommandBase.h"

class plAddDefinitionsCommand : public plCommandBase<plAddDefinitionsCommand>
{
public:
  static constexpr const char* ClassName = "plAddDefinitionsCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "add_definitions"; }
  const char* GetTerseDocumentation() override
  {
    return "Adds -D define flags to the compilation of source files.";
  }
  const char* GetFullDocumentation() override
  {
    return "  add_definitions(-DFOO -DBAR ...)\n"
           "Adds the flags to the compile lines of the sources of this directory and of the "
           "directories added after the call.  A flag of the form -DNAME or -DNAME=value "
           "becomes an entry of the directory property COMPILE_DEFINITIONS (a value that "
           "needs escaping only under policy PLP0005 NEW); other flags are passed on as "
           "they are.";
  }
};

#endif
