// plOptionCommand: the script command `option`; it declares a BOOL cache entry the user can
// switch.  Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plOptionCommand_h
#define plOptionCommand_h

#include "plCommandBase.h"

class plOptionCommand : public plCommandBase<plOptionCommand>
{
public:
  static constexpr const char* ClassName = "plOptionCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "option"; }
  const char* GetTerseDocumentation() override
  {
    return "Provides an option that the user can optionally select.";
  }
  const char* GetFullDocumentation() override
  {
    return "  option(<option_variable> \"help string describing option\"\n"
           "         [initial value])\n"
           "Provides an option for the user to select as ON or OFF.  If no initial value "
           "is provided, OFF is used.  An entry that the user has already given a type "
           "keeps its value; only its help text is replaced.";
  }
};

#endif
