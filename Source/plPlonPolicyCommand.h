// plPlonPolicyCommand: the script command `plon_policy`; it sets, reads, pushes and pops policy
// settings. Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plPlonPolicyCommand_h
#define plPlonPolicyCommand_h

#include "plCommandBase.h"

// Has no data members: the settings live in the directory, so nothing is lost when the clone that
// ran a call goes away.
class plPlonPolicyCommand : public plCommandBase<plPlonPolicyCommand>
{
public:
  static constexpr const char* ClassName = "plPlonPolicyCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "plon_policy"; }
  const char* GetTerseDocumentation() override { return "Manage Plon Policy settings."; }
  const char* GetFullDocumentation() override
  {
    return "  plon_policy(VERSION major.minor[.patch[.tweak]])\n"
           "  plon_policy(SET PLP<NNNN> NEW)\n"
           "  plon_policy(SET PLP<NNNN> OLD)\n"
           "  plon_policy(GET PLP<NNNN> <variable>)\n"
           "  plon_policy(PUSH)\n"
           "  plon_policy(POP)\n"
           "VERSION sets every policy introduced up to that version to NEW and the later "
           "ones to their defaults.  SET sets one policy; GET stores OLD, NEW or the "
           "empty text (not set) in the variable.  PUSH and POP save and restore the "
           "policy settings.";
  }

private:
  // The handlers receive the full argument list with the mode word still in args[0], so their size
  // checks count it.
  bool HandleSetMode(std::vector<std::string> const& args);
  // Stores the result in the variable named by args[2]; an unknown policy name makes it fail.
  bool HandleGetMode(std::vector<std::string> const& args);
  // Returns true once the argument count is right, even when the version text is then rejected.
  bool HandleVersionMode(std::vector<std::string> const& args);
};

#endif
