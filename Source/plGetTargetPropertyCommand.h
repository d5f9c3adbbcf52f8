// plGetTargetPropertyCommand: the script command `get_target_property`; it reads one property
// of a target, "<variable>-NOTFOUND" when there is none.  Prototype owned by the command
// table; each call runs on a fresh clone.
#ifndef plGetTargetPropertyCommand_h
#define plGetTargetPropertyCommand_h

#include "plCommandBase.h"

class plGetTargetPropertyCommand : public plCommandBase<plGetTargetPropertyCommand>
{
public:
  static constexpr const char* ClassName = "plGetTargetPropertyCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "get_target_property"; }
  const char* GetTerseDocumentation() override { return "Get a property from a target."; }
  const char* GetFullDocumentation() override
  {
    return "  get_target_property(VAR target property)\n"
           "Stores the value of a target's property in VAR.  When the target does not "
           "exist or the property is not set, VAR becomes VAR-NOTFOUND.  Besides the "
           "properties set with set_target_properties or set_property, LOCATION, TYPE, "
           "IMPORTED and SOURCES are computed.";
  }
};

#endif
