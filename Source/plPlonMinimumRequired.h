// plPlonMinimumRequired: the script command `plon_minimum_required`; it stops a project that
// needs a newer version and sets the policy version. Prototype owned by the command table; each
// call runs on a fresh clone.
#ifndef plPlonMinimumRequired_h
#define plPlonMinimumRequired_h

#include "plCommandBase.h"

class plPlonMinimumRequired : public plCommandBase<plPlonMinimumRequired>
{
public:
  static constexpr const char* ClassName = "plPlonMinimumRequired";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "plon_minimum_required"; }
  const char* GetTerseDocumentation() override
  {
    return "Set the minimum required version of plon for a project.";
  }
  const char* GetFullDocumentation() override
  {
    return "  plon_minimum_required(VERSION major[.minor[.patch[.tweak]]]\n"
           "                        [FATAL_ERROR])\n"
           "Stops with an error when the running version of Plon is older than the one "
           "given.  Otherwise it sets the policy version, as\n"
           "  plon_policy(VERSION major[.minor[.patch[.tweak]]])\n"
           "would; a version older than 2.4 is taken as\n"
           "  plon_policy(VERSION 2.4)\n"
           "FATAL_ERROR is accepted and ignored.";
  }

  // True when no unknown argument was met; otherwise sets the error naming the first.
  bool EnforceUnknownArguments();

private:
  std::vector<std::string> UnknownArguments;
};

#endif
