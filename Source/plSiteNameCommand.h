// plSiteNameCommand: the script command `site_name`; it stores the host name in a cache entry.
// Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plSiteNameCommand_h
#define plSiteNameCommand_h

#include "plCommandBase.h"

class plSiteNameCommand : public plCommandBase<plSiteNameCommand>
{
public:
  static constexpr const char* ClassName = "plSiteNameCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "site_name"; }
  const char* GetTerseDocumentation() override
  {
    return "Set the given variable to the name of the computer.";
  }
  const char* GetFullDocumentation() override
  {
    return "  site_name(variable)\n"
           "Stores the name of the computer, as the hostname program (or the command in "
           "the variable HOSTNAME) prints it, in a cache entry of that name.";
  }
};

#endif
