// plInstallProgramsCommand: the older command `install_programs`, which installs programs that
// the build does not make (scripts and the like) by list or by regular expression, resolved in
// the final pass after every directory has been read.
#ifndef plInstallProgramsCommand_h
#define plInstallProgramsCommand_h

#include "plCommandBase.h"

#include <string>
#include <vector>

class plInstallProgramsCommand : public plCommandBase<plInstallProgramsCommand>
{
public:
  static constexpr const char* ClassName = "plInstallProgramsCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  void FinalPass() override;
  bool HasFinalPass() const override { return true; }
  bool IsDiscouraged() override { return true; }
  const char* GetName() override { return "install_programs"; }
  const char* GetTerseDocumentation() override
  {
    return "Deprecated. Use the install(PROGRAMS ) command instead.";
  }
  const char* GetFullDocumentation() override;

private:
  std::string FindInstallSource(const char* name) const;

  std::vector<std::string> DeferredArgs;
  std::string InstallDir;
  std::vector<std::string> ProgramFiles;
};

#endif
