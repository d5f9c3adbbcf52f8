// plBuildNameCommand: the older script command `build_name`; it caches a text naming the
// platform and the C++ compiler.
// Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plBuildNameCommand_h
#define plBuildNameCommand_h

#include "plCommandBase.h"

class plBuildNameCommand : public plCommandBase<plBuildNameCommand>
{
public:
  static constexpr const char* ClassName = "plBuildNameCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsScriptable() override { return true; }
  bool IsDiscouraged() override { return true; }
  const char* GetName() override { return "build_name"; }
  const char* GetTerseDocumentation() override
  {
    return "Deprecated.  Use ${PLON_SYSTEM} and ${PLON_CXX_COMPILER} instead.";
  }
  const char* GetFullDocumentation() override
  {
    return "  build_name(variable)\n"
           "Sets the specified variable to a string representing the platform and compiler "
           "settings.  These values are now available through the PLON_SYSTEM and "
           "PLON_CXX_COMPILER variables.";
  }
};

#endif
