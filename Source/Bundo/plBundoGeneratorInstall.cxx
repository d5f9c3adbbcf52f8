// The staging install of plBundoGenerator: install commands, install scripts, installed
// directories and build trees, in that order, into the generator's staging tree.
#include "plBundoGenerator.h"

#include "plBundoLog.h"
#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plOStringStream.h"
#include "plStagingBoundary.h"
#include "plSystemTools.h"
#include "plon.h"

#include "hosys/RegularExpression.h"

#include <memory>

namespace {

// The reason appended to a staging failure when the staged path leads out of the tree.
std::string LeavingReason(plStagingBoundary const& boundary, std::string const& path)
{
  // The leading ": " lets callers append the result straight to their message; a path that stays
  // inside adds nothing.
  return boundary.Leaves(path) ? ": " + boundary.Reason() + "." : std::string();
}

// Copies file to its staged place; empty on success, else the reason (from ": ").
std::string StageFile(plStagingBoundary const& boundary,
                      std::string const& file,
                      std::string const& staged)
{
  // The boundary is asked before the copy, because a link staged earlier could carry the write to
  // a place outside the tree.
  if (boundary.Leaves(staged)) {
    return LeavingReason(boundary, staged);
  }
  if (!plSystemTools::CopyFileIfDifferent(file.c_str(), staged.c_str())) {
    // The system error is fetched right after the failed copy, before another call can replace it.
    return ": " + plsys::SystemTools::GetLastSystemError();
  }
  return std::string();
}

} // namespace

// Empties the staging area, runs the four install ways in a fixed order and stops at the first
// that fails. Returns 1 on success and 0 on failure, also when all ways ran but some files were
// refused.
int plBundoGenerator::InstallProject()
{
  plBundoLogger(this->Logger, plBundoLog::LOG_OUTPUT, "Install projects\n");
  this->CleanTemporaryDirectory();
  std::string bare = this->OptionsMakefile->GetSafeDefinition("BUNDO_TEMPORARY_INSTALL_DIRECTORY");
  const char* destDirOption = this->GetOption("BUNDO_SET_DESTDIR");
  bool setDestDir =
    plSystemTools::IsOn(destDirOption) || plSystemTools::IsInternallyOn(destDirOption);
  std::string installDirectory = bare;
  // Without DESTDIR the packaging prefix becomes part of the path: "/st" and "/usr" give
  // "/st/usr". With DESTDIR the path stays "/st" and the install rules put the prefix below it.
  if (!setDestDir) {
    const char* prefix = this->GetPackagingInstallPrefix();
    installDirectory += prefix ? prefix : "";
  }
  // Only the bare tree is made here; the directories for the prefix follow in the separate install
  // ways.
  if (!plsys::SystemTools::MakeDirectory(bare.c_str())) {
    plBundoLogger(this->Logger,
                  plBundoLog::LOG_ERROR,
                  "Problem creating temporary directory: " << installDirectory << "\n");
    return 0;
  }
  // The variable is written in both modes. Without DESTDIR it is set to nothing, so a value
  // inherited from the user's environment cannot shift the installed files.
  std::string destDir = "DESTDIR=";
  if (setDestDir) {
    destDir += installDirectory;
  }
  plsys::SystemTools::PutEnv(destDir.c_str());
  // ReadInstallScript collects into this list across all scripts, so names from an earlier run
  // must go first.
  this->RefusedInstallFiles.clear();
  // The last way gets the bare directory, not installDirectory, because InstallComponentScript
  // puts the component's name between the tree and the prefix: "/st/dev/usr", not "/st/usr/dev".
  if (!this->InstallProjectViaInstallCommands(setDestDir, installDirectory.c_str()) ||
      !this->InstallProjectViaInstallScript(setDestDir, installDirectory.c_str()) ||
      !this->InstallProjectViaInstalledDirectories(setDestDir, installDirectory.c_str()) ||
      !this->InstallProjectViaInstallPlonProjects(setDestDir, bare.c_str())) {
    return 0;
  }
  // Refused files are reported after all ways have run, so that one message names every one of
  // them.
  if (!this->RefusedInstallFiles.empty()) {
    plOStringStream files;
    for (std::string const& file : this->RefusedInstallFiles) {
      files << "  " << file << "\n";
    }
    plBundoLogger(this->Logger,
                  plBundoLog::LOG_ERROR,
                  "These files have an absolute install destination, outside the package, and "
                  "were not installed:\n"
                    << files.str()
                    << "Give their install rules a relative DESTINATION, or set "
                       "BUNDO_SET_DESTDIR to ON.\n");
    return 0;
  }
  // Emptied again so that commands started later by this process do not inherit the staging tree
  // as their DESTDIR.
  if (setDestDir) {
    plsys::SystemTools::PutEnv("DESTDIR=");
  }
  return 1;
}

// Runs the listed commands in order and stops at the first failure. The commands learn the staging
// directory through the environment variable PLON_INSTALL_PREFIX, which is therefore set before
// the first one starts. An unset or empty list counts as success.
int plBundoGenerator::InstallProjectViaInstallCommands(bool /*setDestDir*/,
                                                       const char* tempInstallDirectory)
{
  const char* commands = this->GetOption("BUNDO_INSTALL_COMMANDS");
  if (!commands || !*commands) {
    return 1;
  }
  std::string prefixEnv = std::string("PLON_INSTALL_PREFIX=") + tempInstallDirectory;
  plsys::SystemTools::PutEnv(prefixEnv.c_str());
  std::vector<std::string> lines;
  plSystemTools::ExpandListArgument(commands, lines);
  for (std::string const& command : lines) {
    plBundoLogger(this->Logger, plBundoLog::LOG_VERBOSE, "Execute: " << command << "\n");
    if (!this->RunInstallCommand(command, nullptr, "InstallOutput.log")) {
      return 0;
    }
  }
  return 1;
}

bool plBundoGenerator::RunInstallCommand(const std::string& command,
                                         const char* directory,
                                         const char* logName)
{
  std::string output;
  // Starts as a failure, so only a command that really ran and returned 0 counts as success. The
  // output is captured because the failure log needs it.
  int retVal = 1;
  bool ok = plSystemTools::RunSingleCommand(
    command.c_str(), &output, &retVal, directory, this->VerboseRuns, 0);
  if (ok && retVal == 0) {
    return true;
  }
  std::string log = this->WriteFailureLog(logName, command, directory, output);
  plBundoLogger(this->Logger,
                plBundoLog::LOG_ERROR,
                "Problem running install command: " << command << "\n"
                                                    << "Please check " << log << " for errors\n");
  return false;
}

// Reads each script into OptionsMakefile itself, so what one script defines there is still visible
// to the next, unlike the component scripts, which each get a makefile of their own.
int plBundoGenerator::InstallProjectViaInstallScript(bool setDestDir,
                                                     const char* tempInstallDirectory)
{
  const char* scriptsOption = this->GetOption("BUNDO_INSTALL_SCRIPT");
  if (!scriptsOption || !*scriptsOption) {
    return 1;
  }
  std::string value = scriptsOption;
  plBundoLogger(this->Logger, plBundoLog::LOG_OUTPUT, "- Install scripts: " << value << "\n");
  std::vector<std::string> scripts;
  plSystemTools::ExpandListArgument(value, scripts);
  for (std::string const& script : scripts) {
    plBundoLogger(this->Logger, plBundoLog::LOG_OUTPUT, "- Install script: " << script << "\n");
    // The prefix is set again for every script, since an earlier one may have changed it. With
    // DESTDIR it is the final prefix, such as "/usr"; otherwise it is the full staging path, such
    // as "/st/usr".
    if (setDestDir) {
      std::string prefix = this->DestDirInstallPrefix();
      this->SetOption("PLON_INSTALL_PREFIX", prefix.c_str());
      plBundoLogger(this->Logger,
                    plBundoLog::LOG_DEBUG,
                    "- Using DESTDIR + BUNDO_INSTALL_PREFIX... (this->SetOption)\n");
      plBundoLogger(this->Logger,
                    plBundoLog::LOG_DEBUG,
                    "- Setting PLON_INSTALL_PREFIX to '" << prefix << "'\n");
    } else {
      this->SetOption("PLON_INSTALL_PREFIX", tempInstallDirectory);
      plBundoLogger(
        this->Logger, plBundoLog::LOG_DEBUG, "- Using non-DESTDIR install... (this->SetOption)\n");
      plBundoLogger(this->Logger,
                    plBundoLog::LOG_DEBUG,
                    "- Setting PLON_INSTALL_PREFIX to '" << tempInstallDirectory << "'\n");
    }
    // These two are only defaults: a directory that is already set is kept.
    this->SetOptionIfNotSet("PLON_CURRENT_BINARY_DIR", tempInstallDirectory);
    this->SetOptionIfNotSet("PLON_CURRENT_SOURCE_DIR", tempInstallDirectory);
    // A staging tree is passed only without DESTDIR. With DESTDIR an absolute destination is
    // placed below that directory, so the script gets no BUNDO_STAGING_DIRECTORY.
    if (!this->ReadInstallScript(
          this->OptionsMakefile, script, setDestDir ? nullptr : tempInstallDirectory)) {
      return 0;
    }
  }
  return 1;
}

// Copies whole directories, given as pairs of source and subdirectory, below the staging
// directory. Regular files are copied first and links are recreated after them, pair by pair; the
// first failure ends the install with 0.
int plBundoGenerator::InstallProjectViaInstalledDirectories(bool /*setDestDir*/,
                                                            const char* tempInstallDirectory)
{
  std::vector<std::unique_ptr<plsys::RegularExpression>> ignore;
  if (const char* ignoreFiles = this->GetOption("BUNDO_IGNORE_FILES")) {
    std::vector<std::string> expressions;
    plSystemTools::ExpandListArgument(ignoreFiles, expressions);
    for (std::string const& e : expressions) {
      plBundoLogger(
        this->Logger, plBundoLog::LOG_VERBOSE, "Create ignore files regex for: " << e << "\n");
      ignore.emplace_back(new plsys::RegularExpression(e.c_str()));
    }
  }
  const char* dirsOption = this->GetOption("BUNDO_INSTALLED_DIRECTORIES");
  if (!dirsOption || !*dirsOption) {
    return 1;
  }
  std::vector<std::string> items;
  plSystemTools::ExpandListArgument(dirsOption, items);
  // An odd count is refused before anything is copied, since every directory after a missing item
  // would be paired with the wrong subdirectory.
  if (items.size() % 2 != 0) {
    plBundoLogger(this->Logger,
                  plBundoLog::LOG_ERROR,
                  "BUNDO_INSTALLED_DIRECTORIES should contain pairs of <directory> and "
                  "<subdirectory>. The <subdirectory> can be '.' to be installed in the toplevel "
                  "directory of installation.\n");
    return 0;
  }
  // An earlier pair or install way may have staged a link that leads out of the tree.
  plStagingBoundary const boundary(
    this->OptionsMakefile->GetSafeDefinition("BUNDO_TEMPORARY_INSTALL_DIRECTORY"),
    "the staging tree");
  for (std::size_t i = 0; i < items.size(); i += 2) {
    std::string const& top = items[i];
    std::string const& subdir = items[i + 1];
    plBundoLogger(this->Logger, plBundoLog::LOG_DEBUG, "Find files\n");
    std::vector<std::string> files;
    // The project's own directory: a linked directory in it is staged as a real one.
    this->FindFilesBelow(top, files, plStagingBoundary(), nullptr);
    plBundoLogger(this->Logger, plBundoLog::LOG_OUTPUT, "- Install directory: " << top << "\n");
    std::vector<std::pair<std::string, std::string>> links;
    for (std::string const& file : files) {
      bool skip = false;
      for (auto const& re : ignore) {
        // The expression is tried on the file's full path, not on the part below top, so a pattern
        // can also match a directory above the installed one and skip everything in it.
        if (re->find(file)) {
          plBundoLogger(this->Logger, plBundoLog::LOG_VERBOSE, "Ignore file: " << file << "\n");
          skip = true;
        }
      }
      if (skip) {
        continue;
      }
      // For the pair "/src/data" and "share", the file "/src/data/a/b.txt" gives rel "a/b.txt" and
      // is staged as "/st/usr/share/a/b.txt" when the staging directory is "/st/usr".
      std::string rel = plSystemTools::RelativePath(top.c_str(), file.c_str());
      std::string staged = std::string(tempInstallDirectory) + "/" + subdir + "/" + rel;
      plBundoLogger(
        this->Logger, plBundoLog::LOG_DEBUG, "Copy file: " << file << " -> " << staged << "\n");
      if (plsys::SystemTools::FileIsSymlink(file.c_str())) {
        std::string content;
        plsys::SystemTools::ReadSymlink(file.c_str(), content);
        // Links wait until the pair's files are copied, so no copy of this pair passes through a
        // link of the same pair. The target text is kept as read, which leaves a relative link
        // relative.
        links.emplace_back(content, rel);
      } else {
        std::string const failure = StageFile(boundary, file, staged);
        if (!failure.empty()) {
          plBundoLogger(this->Logger,
                        plBundoLog::LOG_ERROR,
                        "Problem copying file: " << file << " -> " << staged << failure << "\n");
          return 0;
        }
      }
    }
    // By full path: the directory may not exist yet when the pair holds links only.
    std::string dest = std::string(tempInstallDirectory) + "/" + subdir + "/";
    for (auto const& link : links) {
      plBundoLogger(this->Logger,
                    plBundoLog::LOG_DEBUG,
                    "Will create a symlink: " << link.second << "--> " << link.first << "\n");
      // The names come from disk: the link's directory is made as they stand.
      std::string const path = dest + link.second;
      // The order matters: the boundary is checked first because making the directory could
      // already write through a link. dest ends in "/", so rfind finds a slash; for
      // "/st/usr/share/a/l" the directory made is "/st/usr/share/a".
      if (boundary.Leaves(path) ||
          !plsys::SystemTools::MakeDirectoryAsNamed(path.substr(0, path.rfind('/')).c_str()) ||
          !plsys::SystemTools::CreateSymlink(link.first.c_str(), path.c_str())) {
        plBundoLogger(this->Logger,
                      plBundoLog::LOG_ERROR,
                      "Cannot create symlink: " << link.second << "--> " << link.first
                                                << LeavingReason(boundary, path) << "\n");
        return 0;
      }
    }
  }
  return 1;
}

// Installs build trees, each described by four list items, and gathers their absolute destinations
// in one string.
int plBundoGenerator::InstallProjectViaInstallPlonProjects(bool setDestDir,
                                                           const char* baseTempInstallDirectory)
{
  std::string absoluteFiles;
  const char* projects = this->GetOption("BUNDO_INSTALL_PLON_PROJECTS");
  if (projects && *projects) {
    if (!this->GetOption("BUNDO_PLON_GENERATOR")) {
      plBundoLogger(this->Logger,
                    plBundoLog::LOG_ERROR,
                    "BUNDO_INSTALL_PLON_PROJECTS is specified, but BUNDO_PLON_GENERATOR is not. "
                    "BUNDO_PLON_GENERATOR is required to install the project.\n");
      return 0;
    }
    std::vector<std::string> items;
    plSystemTools::ExpandListArgument(projects, items);
    for (std::size_t i = 0; i < items.size(); i += 4) {
      // The rest is checked at each step, so with six items the first project is installed before
      // the two left over are reported. The check also keeps the iterator range below within the
      // list.
      if (items.size() - i < 4) {
        plBundoLogger(this->Logger,
                      plBundoLog::LOG_ERROR,
                      "Not enough items on list: BUNDO_INSTALL_PLON_PROJECTS. "
                      "BUNDO_INSTALL_PLON_PROJECTS should hold quadruplet of install directory, "
                      "install project name, install component, and install subdirectory.\n");
        return 0;
      }
      std::vector<std::string> quadruplet(items.begin() + i, items.begin() + i + 4);
      if (!this->InstallPlonProject(
            setDestDir, baseTempInstallDirectory, quadruplet, absoluteFiles)) {
        return 0;
      }
    }
  }
  // Set even when no project is listed, so a value from an earlier run does not linger.
  this->SetOption("BUNDO_ABSOLUTE_DESTINATION_FILES", absoluteFiles.c_str());
  return 1;
}

// Decides which components to install, runs the build tree's preinstall target if it has one, and
// then runs the install script once per component.
int plBundoGenerator::InstallPlonProject(bool setDestDir,
                                         const char* bareDirectory,
                                         const std::vector<std::string>& quadruplet,
                                         std::string& absoluteFiles)
{
  std::string const& buildDirectory = quadruplet[0];
  std::string const& projectName = quadruplet[1];
  std::string const& installComponent = quadruplet[2];
  std::string script = buildDirectory + "/plon_install.plon";

  std::vector<std::string> components;
  bool componentWise = false;
  // Component-wise installing needs three things: a generator that supports it, no monolithic
  // install, and a filled list for this component. For "ALL" that list is BUNDO_COMPONENTS_ALL;
  // with "bin;dev" the script runs twice.
  if (this->SupportsComponentInstallation() && !this->IsSet("BUNDO_MONOLITHIC_INSTALL")) {
    std::string upper = plsys::SystemTools::UpperCase(installComponent);
    std::string typesVar = "BUNDO_" + upper + "_INSTALL_TYPES";
    if (const char* types = this->GetOption(typesVar.c_str())) {
      std::vector<std::string> names;
      plSystemTools::ExpandListArgument(types, names);
      for (std::string const& t : names) {
        // Called for its side effect of entering the type in the map. Doing so before the
        // components are looked up makes the indexes follow this list rather than the order in
        // which components mention the types.
        this->GetInstallationType(projectName.c_str(), t.c_str());
      }
    }
    std::string componentsVar = "BUNDO_COMPONENTS_" + upper;
    const char* list = this->GetOption(componentsVar.c_str());
    if (list && *list) {
      plSystemTools::ExpandListArgument(list, components);
      for (std::string const& c : components) {
        // The returned record is not needed here; the lookup fills ComponentMap, and with it the
        // groups and dependencies.
        this->GetComponent(projectName.c_str(), c.c_str());
      }
      componentWise = true;
    }
  }
  // Otherwise the script runs once, for the component named in the quadruplet.
  if (!componentWise) {
    components.clear();
    components.push_back(installComponent);
  }

  const char* generatorName = this->GetOption("BUNDO_PLON_GENERATOR");
  std::string generatorValue = generatorName ? generatorName : "";
  std::unique_ptr<plGlobalGenerator> gg(
    this->OptionsMakefile->GetPlonInstance()->CreateGlobalGenerator(generatorValue.c_str()));
  if (!gg) {
    plBundoLogger(this->Logger,
                  plBundoLog::LOG_ERROR,
                  "Cannot create the build-tree generator: " << generatorValue << "\n");
    return 0;
  }
  plSystemTools::SetForceUnixPaths(gg->GetForceUnixPaths());
  // Null means that this kind of build tree has no preinstall target, and the step is left out.
  if (const char* preinstall = gg->GetPreinstallTargetName()) {
    // The make program is searched for before PLON_MAKE_PROGRAM is read from the same makefile for
    // the command.
    gg->FindMakeProgram(this->OptionsMakefile);
    const char* config = this->GetOption("BUNDO_BUILD_CONFIG");
    std::string command =
      gg->GenerateBuildCommand(this->OptionsMakefile->GetSafeDefinition("PLON_MAKE_PROGRAM"),
                               projectName.c_str(),
                               nullptr,
                               preinstall,
                               config,
                               false,
                               false);
    plBundoLogger(this->Logger, plBundoLog::LOG_DEBUG, "- Install command: " << command << "\n");
    plBundoLogger(
      this->Logger, plBundoLog::LOG_OUTPUT, "- Run preinstall target for: " << projectName << "\n");
    if (!this->RunInstallCommand(command, buildDirectory.c_str(), "PreinstallOutput.log")) {
      return 0;
    }
  }
  gg.reset();
  plBundoLogger(this->Logger, plBundoLog::LOG_OUTPUT, "- Install project: " << projectName << "\n");
  for (std::string const& component : components) {
    if (!this->InstallComponentScript(
          setDestDir, bareDirectory, script, component, componentWise, absoluteFiles)) {
      return 0;
    }
  }
  return 1;
}

// Runs the install script for one component in a plon instance of its own, so definitions made for
// one component do not reach the next. Returns 1 when the script ran without error, else 0.
int plBundoGenerator::InstallComponentScript(bool setDestDir,
                                             const char* bareDirectory,
                                             const std::string& script,
                                             const std::string& component,
                                             bool componentWise,
                                             std::string& absoluteFiles)
{
  std::string installDirectory = bareDirectory;
  if (componentWise) {
    plBundoLogger(
      this->Logger, plBundoLog::LOG_OUTPUT, "-   Install component: " << component << "\n");
  }
  plon pl;
  pl.AddPlonPaths();
  pl.SetProgressCallback(plBundoGeneratorProgress, this);
  plGlobalGenerator gg;
  gg.SetPlonInstance(&pl);
  std::unique_ptr<plLocalGenerator> lg(gg.CreateLocalGenerator());
  plMakefile* mf = lg->GetMakefile();
  std::string scriptDir = plsys::SystemTools::GetFilenamePath(script);
  mf->SetHomeDirectory(scriptDir);
  mf->SetStartDirectory(scriptDir);
  mf->SetHomeOutputDirectory(scriptDir);
  mf->SetStartOutputDirectory(scriptDir);

  // The component's directory comes before the prefix, which gives every component a complete
  // tree: for "/st", "dev" and "/usr" the result is "/st/dev/usr".
  if (componentWise) {
    installDirectory += "/" + component;
  }
  if (!setDestDir) {
    const char* prefix = this->GetPackagingInstallPrefix();
    installDirectory += prefix ? prefix : "";
  }
  std::string toCreate = installDirectory;
  if (setDestDir) {
    std::string prefix = this->DestDirInstallPrefix();
    this->SetOption("BUNDO_INSTALL_PREFIX", prefix.c_str());
    mf->AddDefinition("PLON_INSTALL_PREFIX", prefix.c_str());
    plBundoLogger(this->Logger,
                  plBundoLog::LOG_DEBUG,
                  "- Using DESTDIR + BUNDO_INSTALL_PREFIX... (mf->AddDefinition)\n");
    plBundoLogger(
      this->Logger, plBundoLog::LOG_DEBUG, "- Setting PLON_INSTALL_PREFIX to '" << prefix << "'\n");
    // A slash is added unless the prefix starts with one, so "usr" and "/usr" both give
    // "/st/dev/usr"; an empty prefix gives "/st/dev/".
    toCreate = installDirectory + (!prefix.empty() && prefix[0] == '/' ? "" : "/") + prefix;
    // Replaces the DESTDIR set by InstallProject, because each component has its own root, such as
    // "/st/dev".
    std::string env = "DESTDIR=" + installDirectory;
    plsys::SystemTools::PutEnv(env.c_str());
    plBundoLogger(
      this->Logger, plBundoLog::LOG_DEBUG, "- Creating directory: '" << toCreate << "'\n");
  } else {
    mf->AddDefinition("PLON_INSTALL_PREFIX", installDirectory.c_str());
  }
  if (!plsys::SystemTools::MakeDirectory(toCreate.c_str())) {
    plBundoLogger(this->Logger,
                  plBundoLog::LOG_ERROR,
                  "Problem creating temporary directory: " << toCreate << "\n");
    return 0;
  }
  if (!setDestDir) {
    plBundoLogger(
      this->Logger, plBundoLog::LOG_DEBUG, "- Using non-DESTDIR install... (mf->AddDefinition)\n");
    plBundoLogger(this->Logger,
                  plBundoLog::LOG_DEBUG,
                  "- Setting PLON_INSTALL_PREFIX to '" << installDirectory << "'\n");
  }
  const char* config = this->GetOption("BUNDO_BUILD_CONFIG");
  if (config && *config) {
    mf->AddDefinition("BUILD_TYPE", config);
  }
  // Any spelling of "all" leaves PLON_INSTALL_COMPONENT undefined, so the script is not limited to
  // one component.
  if (plsys::SystemTools::LowerCase(component) != "all") {
    mf->AddDefinition("PLON_INSTALL_COMPONENT", component.c_str());
  }
  if (!plSystemTools::IsOff(this->GetOption("BUNDO_STRIP_FILES"))) {
    mf->AddDefinition("PLON_INSTALL_DO_STRIP", "1");
  }
  // The tree handed to the script stops before the prefix: it is "/st/dev" even though files are
  // installed to "/st/dev/usr".
  std::string stagingTree = bareDirectory;
  if (componentWise) {
    stagingTree += "/" + component;
  }
  bool ok = this->ReadInstallScript(mf, script, setDestDir ? nullptr : stagingTree.c_str());
  // Read before the local generator goes out of scope along with its makefile, and also after a
  // failed script. Entries are joined with ";", so "/etc/a" and then "/etc/b" become
  // "/etc/a;/etc/b".
  if (const char* absolute = mf->GetDefinition("BUNDO_ABSOLUTE_DESTINATION_FILES")) {
    if (!absoluteFiles.empty()) {
      absoluteFiles += ";";
    }
    absoluteFiles += absolute;
    plBundoLogger(this->Logger,
                  plBundoLog::LOG_DEBUG,
                  "Got some ABSOLUTE DESTINATION FILES: " << absoluteFiles << "\n");
  }
  return ok ? 1 : 0;
}

// Picks the prefix used below DESTDIR. A given BUNDO_INSTALL_PREFIX wins, even when empty, unless
// DESTDIR was turned on internally; then, or when none is given, the packaging prefix is used.
std::string plBundoGenerator::DestDirInstallPrefix()
{
  const char* given = this->GetOption("BUNDO_INSTALL_PREFIX");
  if (given && !plSystemTools::IsInternallyOn(this->GetOption("BUNDO_SET_DESTDIR"))) {
    return given;
  }
  std::string own = this->OptionsMakefile->GetSafeDefinition("BUNDO_PACKAGING_INSTALL_PREFIX");
  // The root is no prefix below DESTDIR: the install rules add the "/" themselves.
  return own == "/" ? std::string() : own;
}

// Runs one script in the given makefile and collects the files it refused. The definitions
// exchanged with the script are removed afterwards, because OptionsMakefile is used for several
// scripts in a row. A null stagingTree leaves BUNDO_STAGING_DIRECTORY unset by this method.
bool plBundoGenerator::ReadInstallScript(plMakefile* mf,
                                         const std::string& script,
                                         const char* stagingTree)
{
  if (stagingTree) {
    mf->AddDefinition("BUNDO_STAGING_DIRECTORY", stagingTree);
  }
  // A list left by an earlier script would otherwise be collected a second time.
  mf->RemoveDefinition("BUNDO_REFUSED_INSTALL_FILES");
  bool ok = mf->ReadListFile(0, script.c_str());
  if (const char* refused = mf->GetDefinition("BUNDO_REFUSED_INSTALL_FILES")) {
    plSystemTools::ExpandListArgument(refused, this->RefusedInstallFiles);
  }
  mf->RemoveDefinition("BUNDO_STAGING_DIRECTORY");
  mf->RemoveDefinition("BUNDO_REFUSED_INSTALL_FILES");
  // A script can be read to its end and still have raised an error, so the error flag is checked
  // too. The flag is not tied to this script: an error raised earlier and not reset also makes the
  // result false.
  return ok && !plSystemTools::GetErrorOccuredFlag();
}
