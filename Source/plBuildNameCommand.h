// plBuildNameCommand: the older script command `build_name`; it caches a text naming the
// platform and the C++ compiler.
// Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plBuildNameCommand_h
#define plBuildNameCommand_h

#include "plCommand.h"

class plBuildNameCommand : public plCommand
{
public:
  const char* GetNameOfClass() override { return "plBuildNameCommand"; }
  bool IsA(const char* type) override;
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  plCommand* Clone() override { return new plBuildNameCommand; }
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
