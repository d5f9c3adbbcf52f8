// plInstallCommand: the script command `install`, which adds install rules to its directory
// (targets, files, programs, directories, scripts and code, import files of export sets) and
// records install components and export sets with the run's global generator.  It writes and
// runs nothing itself: the directory's install script does the work at install time.
#ifndef plInstallCommand_h
#define plInstallCommand_h

#include "plCommandBase.h"

#include <string>
#include <vector>

class plGlobalGenerator;
class plInstallCommandArguments;
class plInstallFilesGenerator;
class plInstallTargetGenerator;
class plTarget;

class plInstallCommand : public plCommandBase<plInstallCommand>
{
public:
  static constexpr const char* ClassName = "plInstallCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "install"; }
  const char* GetTerseDocumentation() override { return "Specify rules to run at install time."; }
  const char* GetFullDocumentation() override;

private:
  bool HandleScriptMode(std::vector<std::string> const& args);
  bool HandleTargetsMode(std::vector<std::string> const& args);
  bool HandleFilesMode(std::vector<std::string> const& args);
  bool HandleDirectoryMode(std::vector<std::string> const& args);
  bool HandleExportMode(std::vector<std::string> const& args);

  // Appends the full path of every name (relative ones below the current source directory);
  // a name that is a directory is an error that names it.
  bool MakeFilesFullPath(const char* modeName,
                         std::vector<std::string> const& names,
                         std::vector<std::string>& fullPaths);
  // Whether an application bundle without a BUNDLE destination may use the RUNTIME one;
  // `failure` is set when the policy's fatal error was issued.
  bool CheckPLP0006(bool& failure);
  // The error for an option group whose Finalize refused a permission word.
  bool PermissionError(const char* mode, plInstallCommandArguments const& ia);

  plGlobalGenerator* GetGlobalGenerator() const;
};

// The rule that installs one kind of file of a target with the group's options; optional when
// the group or `forceOptional` says so.  The caller owns it until the directory takes it.
plInstallTargetGenerator* CreateInstallTargetGenerator(plTarget& target,
                                                       plInstallCommandArguments const& args,
                                                       bool importLibrary,
                                                       bool forceOptional = false);
// The rule that installs files (programs when `programs`) with the group's options.
plInstallFilesGenerator* CreateInstallFilesGenerator(std::vector<std::string> const& files,
                                                     plInstallCommandArguments const& args,
                                                     bool programs);

#endif
