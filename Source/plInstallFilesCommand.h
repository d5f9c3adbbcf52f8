// plInstallFilesCommand: the older command `install_files`, which installs plain files of the
// current directory by list, by changed extension or by regular expression; the last two are
// resolved in the final pass, after every directory has been read.  Also the two helpers the
// older install commands share.
#ifndef plInstallFilesCommand_h
#define plInstallFilesCommand_h

#include "plCommandBase.h"

#include <string>
#include <vector>

class plMakefile;

// A relative name resolved to the build tree when the file is there, else to the source tree
// when it is there, else to the build tree (where the build will make it).
std::string plInstallFindSource(plMakefile const& mf, std::string const& name);
// The destination of an older install command: "<dir>" without its first character, in
// forward-slash form, "." when nothing is left.
std::string plInstallLegacyDestination(std::string const& dir);

class plInstallFilesCommand : public plCommandBase<plInstallFilesCommand>
{
public:
  static constexpr const char* ClassName = "plInstallFilesCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  void FinalPass() override;
  bool HasFinalPass() const override { return !this->FilesFormUsed; }
  bool IsDiscouraged() override { return true; }
  const char* GetName() override { return "install_files"; }
  const char* GetTerseDocumentation() override
  {
    return "Deprecated.  Use the install(FILES ) command instead.";
  }
  const char* GetFullDocumentation() override;

private:
  std::string FindInstallSource(const char* name) const;
  void CreateInstallGenerator() const;

  std::vector<std::string> DeferredArguments;
  bool FilesFormUsed = false;
  std::string DestinationArgument;
  std::vector<std::string> CollectedFiles;
};

#endif
