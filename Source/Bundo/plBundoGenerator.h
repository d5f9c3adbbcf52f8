// plBundoGenerator: the base of every package generator.  It binds a generator to the copy of
// the packager's options it works on, computes the staging area, installs the project into it,
// lists the staged files and lets the format's PackageFiles pack them.  Owned by the factory;
// neither the log nor the options state belongs to it.
#ifndef plBundoGenerator_h
#define plBundoGenerator_h

#include "plBundoComponentGroup.h"
#include "plObject.h"
#include "plStagingBoundary.h"

#include <map>
#include <string>
#include <unordered_set>
#include <vector>

class plBundoLog;
class plMakefile;

class plBundoGenerator : public plObject
{
public:
  plBundoGenerator();
  ~plBundoGenerator() override;
  plBundoGenerator(const plBundoGenerator&) = delete;
  plBundoGenerator& operator=(const plBundoGenerator&) = delete;

  const char* GetNameOfClass() override { return "plBundoGenerator"; }
  bool IsA(const char* type) override;

  // The whole packaging run; 1 on success.
  virtual int DoPackage();
  virtual const char* GetOutputExtension() { return ".bundo"; }
  virtual const char* GetOutputPostfix() { return nullptr; }
  virtual int PrepareGroupingKind();
  virtual int PackageFiles() { return 0; }
  virtual const char* GetInstallPath();
  virtual const char* GetPackagingInstallPrefix();
  virtual std::string FindTemplate(const char* name);
  virtual bool ConfigureFile(const char* inName, const char* outName, bool copyOnly = false);
  virtual bool ConfigureString(const std::string& input, std::string& output);
  virtual int InitializeInternal() { return 1; }
  virtual int InstallProjectViaInstallCommands(bool setDestDir, const char* tempInstallDirectory);
  virtual int InstallProjectViaInstallScript(bool setDestDir, const char* tempInstallDirectory);
  virtual int InstallProjectViaInstalledDirectories(bool setDestDir,
                                                    const char* tempInstallDirectory);
  virtual int InstallProjectViaInstallPlonProjects(bool setDestDir,
                                                   const char* baseTempInstallDirectory);
  virtual bool SupportsComponentInstallation() { return false; }
  // Packaging loads the archive library: it is loaded while the staged files are found.
  virtual bool UsesArchiveLibrary() { return false; }
  // Whether the staged files are listed through the links to directories inside the staging
  // tree, as the files below them; otherwise every link is listed as itself.
  virtual bool EntersLinkedDirectories() const { return true; }
  virtual plBundoInstallationType* GetInstallationType(const char* projectName, const char* name);
  virtual plBundoComponent* GetComponent(const char* projectName, const char* name);
  virtual plBundoComponentGroup* GetComponentGroup(const char* projectName, const char* name);

  int Initialize(const char* name, plMakefile* makefile);
  void SetLogger(plBundoLog* log) { this->Logger = log; }

  const char* GetOption(const char* name);
  void SetOption(const char* name, const char* value);
  void SetOptionIfNotSet(const char* name, const char* value);
  bool IsSet(const char* name) const;
  bool IsOn(const char* name);
  bool ReadListFile(const char* moduleName);
  int PrepareNames();
  int InstallProject();
  int CleanTemporaryDirectory();
  int SetPlonRoot();
  void DisplayVerboseOutput(const char* message, float progress);

protected:
  // Lists every file below dir, entering linked directories.  A link whose target leaves the
  // boundary, and a link to a directory already on the current path (a loop, also logged), is
  // listed itself, never entered, and added to keptLinks when that is given; with enterLinks
  // false every link is listed itself.
  void FindFilesBelow(const std::string& dir,
                      std::vector<std::string>& files,
                      plStagingBoundary const& boundary,
                      std::unordered_set<std::string>* keptLinks,
                      bool enterLinks = true);
  // Removes a staging directory, refusing paths whose removal would take the user's data.
  bool RemoveStagingDirectory(const std::string& path, const char* failure);
  // Writes the log of a failed child process into the top-level directory; its path.
  std::string WriteFailureLog(const char* name,
                              const std::string& command,
                              const char* dir,
                              const std::string& output);

  bool VerboseRuns = false;
  std::string GeneratorName;
  std::string DefaultInstallPath;
  std::vector<std::string> PackageFileNames;
  std::string TopLevelDirectory;
  std::vector<std::string> StagedFiles;
  // The staging tree that was packed, and those of the staged files that are links leading out
  // of it or back into a directory that holds them: packed as links, their targets never read.
  plStagingBoundary PackedTree;
  std::unordered_set<std::string> KeptLinks;
  // The files install scripts would have put outside the staging tree (absolute destinations
  // without BUNDO_SET_DESTDIR): installed nowhere, they fail the package.
  std::vector<std::string> RefusedInstallFiles;
  std::string PlonRoot;
  std::map<std::string, plBundoInstallationType> InstallationTypeMap;
  std::map<std::string, plBundoComponent> ComponentMap;
  std::map<std::string, plBundoComponentGroup> ComponentGroupMap;
  bool AllGroupsInOne = false;
  bool AllComponentsInOne = false;
  bool IgnoreGroups = false;
  plBundoLog* Logger = nullptr;
  plMakefile* OptionsMakefile = nullptr;

private:
  // Runs one install or preinstall command in directory (null: here); on failure writes its
  // output to the log of that name in the top-level directory and reports it.
  bool RunInstallCommand(const std::string& command, const char* directory, const char* logName);
  // The prefix below DESTDIR: the generator's own, unless the user turned DESTDIR on and a
  // prefix is given (BUNDO_INSTALL_PREFIX: the project's, or the prefix the user configured).
  std::string DestDirInstallPrefix();
  // Runs an install script in mf; without DESTDIR its file rules must stay in stagingTree.
  bool ReadInstallScript(plMakefile* mf, const std::string& script, const char* stagingTree);
  int InstallPlonProject(bool setDestDir,
                         const char* bareDirectory,
                         const std::vector<std::string>& quadruplet,
                         std::string& absoluteFiles);
  int InstallComponentScript(bool setDestDir,
                             const char* bareDirectory,
                             const std::string& script,
                             const std::string& component,
                             bool componentWise,
                             std::string& absoluteFiles);
};

// Progress callback of the plon object that runs a build tree's install script.
void plBundoGeneratorProgress(const char* message, float progress, void* generator);

#endif
