// The default global targets of plGlobalGenerator: the build tool's own targets (packaging,
// tests, cache editing, regeneration, install) that every build directory receives.
#include "plGlobalGenerator.h"

#include "hosys/SystemTools.h"
#include "plCustomCommand.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plon.h"

#include <set>

namespace {

// A configuration directory that names a real directory gets "-C" and "-DBUILD_TYPE=" words.
bool IsRealConfigDirectory(const char* dir)
{
  // Null, an empty string and anything starting with a dot count as no configuration directory, so
  // "." gives false and "Debug" gives true. Callers may use the pointer as a string only after
  // this returned true.
  return dir && *dir && *dir != '.';
}

// The dependency of the package and install targets: the preinstall target, else the all
// target unless the skip variable holds a true value.
std::vector<std::string> AllOrPreinstall(plGlobalGenerator const* gg,
                                         plMakefile* mf,
                                         const char* skipVariable)
{
  // The result holds at most one name. A preinstall target takes precedence, and then the skip
  // variable is not even read.
  std::vector<std::string> depends;
  if (const char* preinstall = gg->GetPreinstallTargetName()) {
    depends.push_back(preinstall);
  } else {
    const char* skip = mf->GetDefinition(skipVariable);
    const char* all = gg->GetAllTargetName();
    // An unset variable or an off value such as "OFF" adds the all target; with "ON" the list
    // stays empty, and the package or install target runs without building first.
    if (all && (!skip || plSystemTools::IsOff(skip))) {
      depends.push_back(all);
    }
  }
  return depends;
}

// Wraps a copy of one command in the list type that CreateGlobalTarget takes, so the caller can go
// on using its own line, as the install variants below do.
plCustomCommandLines OneLine(plCustomCommandLine const& line)
{
  plCustomCommandLines lines;
  lines.push_back(line);
  return lines;
}

} // namespace

// Fills the map by target name; an entry already there under the same name is replaced. At least
// one local generator must exist, because the first one supplies the makefile whose definitions
// steer the choices below.
void plGlobalGenerator::CreateDefaultGlobalTargets(std::map<std::string, plTarget>& targets)
{
  plMakefile* mf = this->LocalGenerators[0]->GetMakefile();
  const char* cfgIntDir = this->GetPlonCFGInitDirectory();
  bool realConfigDir = IsRealConfigDirectory(cfgIntDir);
  const std::string plonCommand = mf->GetRequiredDefinition("PLON_COMMAND");
  const std::string topBinary = mf->GetStartOutputDirectory();

  // Package.
  {
    plCustomCommandLine line;
    line.push_back(this->PlonInstance->GetBundoCommand());
    if (realConfigDir) {
      line.push_back("-C");
      line.push_back(cfgIntDir);
    }
    line.push_back("--config");
    // The relative name works because the target gets the top build directory as its working
    // directory; the existence test below uses the full path, since the generate step may run
    // elsewhere.
    line.push_back("./BundoConfig.plon");
    std::string config = topBinary + "/BundoConfig.plon";
    // The target depends on the configuration file being there at generate time. Without it the
    // finished command line is simply dropped and the map gets no package entry.
    if (plsys::SystemTools::FileExists(config.c_str())) {
      plCustomCommandLines lines = OneLine(line);
      targets[this->GetPackageTargetName()] =
        this->CreateGlobalTarget(this->GetPackageTargetName(),
                                 "Run Bundo packaging tool...",
                                 &lines,
                                 AllOrPreinstall(this, mf, "PLON_SKIP_PACKAGE_ALL_DEPENDENCY"),
                                 topBinary.c_str());
    }
  }

  // Package source.
  if (const char* packageSource = this->GetPackageSourceTargetName()) {
    // Packaging the sources gets no "-C" words and no dependencies, so running this target builds
    // nothing first.
    plCustomCommandLine line;
    line.push_back(this->PlonInstance->GetBundoCommand());
    line.push_back("--config");
    line.push_back("./BundoSourceConfig.plon");
    std::string config = topBinary + "/BundoSourceConfig.plon";
    if (plsys::SystemTools::FileExists(config.c_str())) {
      line.push_back(config);
      plCustomCommandLines lines = OneLine(line);
      targets[packageSource] = this->CreateGlobalTarget(packageSource,
                                                        "Run Bundo packaging tool for source...",
                                                        &lines,
                                                        std::vector<std::string>(),
                                                        topBinary.c_str());
    }
  }

  // Test.
  if (mf->IsOn("PLON_TESTING_ENABLED")) {
    plCustomCommandLine line;
    line.push_back(this->PlonInstance->GetPruvoCommand());
    line.push_back("--force-new-pruvo-process");
    if (realConfigDir) {
      line.push_back("-C");
      line.push_back(cfgIntDir);
    } else {
      // This stays unexpanded for make to fill in, so that a call such as make with ARGS="-V"
      // hands the extra words to the test program. It is given only where no configuration
      // directory was named.
      line.push_back("$(ARGS)");
    }
    plCustomCommandLines lines = OneLine(line);
    // The empty dependency list means that running the tests does not bring the build up to date
    // first.
    targets[this->GetTestTargetName()] = this->CreateGlobalTarget(
      this->GetTestTargetName(), "Running tests...", &lines, std::vector<std::string>(), nullptr);
  }

  // Edit cache.
  if (const char* editCache = this->GetEditCacheTargetName()) {
    plCustomCommandLine line;
    const char* message;
    // A configured editor is told both trees through make variables, which are expanded when the
    // target runs. Otherwise the program itself is started interactively on the current directory.
    if (const char* editCommand = mf->GetDefinition("PLON_EDIT_COMMAND")) {
      line.push_back(editCommand);
      line.push_back("-H$(PLON_SOURCE_DIR)");
      line.push_back("-B$(PLON_BINARY_DIR)");
      message = "Running Plon cache editor...";
    } else {
      line.push_back(plonCommand);
      line.push_back("-i");
      line.push_back(".");
      message = "Running interactive Plon command-line interface...";
    }
    plCustomCommandLines lines = OneLine(line);
    targets[editCache] =
      this->CreateGlobalTarget(editCache, message, &lines, std::vector<std::string>(), nullptr);
  }

  // Rebuild cache.
  if (const char* rebuildCache = this->GetRebuildCacheTargetName()) {
    plCustomCommandLine line;
    // The same program that is generating now is named here, so a later regeneration does not
    // depend on the search path.
    line.push_back(plonCommand);
    line.push_back("-H$(PLON_SOURCE_DIR)");
    line.push_back("-B$(PLON_BINARY_DIR)");
    plCustomCommandLines lines = OneLine(line);
    targets[rebuildCache] = this->CreateGlobalTarget(rebuildCache,
                                                     "Running Plon to regenerate build system...",
                                                     &lines,
                                                     std::vector<std::string>(),
                                                     nullptr);
  }

  // Everything below belongs to installation. Targets that must exist without install rules have
  // to be added above this return.
  if (!this->InstallTargetEnabled) {
    return;
  }

  // List install components.
  if (!realConfigDir) {
    // This target runs no command; its message is the whole result. With the components dev and
    // lib, in that order, it reads: Available install components are: "dev" "lib".
    std::string message;
    if (this->InstallComponents.empty()) {
      message = "Only default component available";
    } else {
      message = "Available install components are:";
      for (std::string const& c : this->InstallComponents) {
        message += " \"" + c + "\"";
      }
    }
    // CreateGlobalTarget dereferences the pointer it is given, so "no commands" has to be passed
    // as an empty list and not as null.
    plCustomCommandLines none;
    targets["list_install_components"] = this->CreateGlobalTarget(
      "list_install_components", message.c_str(), &none, std::vector<std::string>(), nullptr);
  }

  // Install.
  std::vector<std::string> installDepends =
    AllOrPreinstall(this, mf, "PLON_SKIP_INSTALL_ALL_DEPENDENCY");
  // The common install command, copied and extended by the local and stripped variants. The
  // program must stay its first word, because both variants insert their definition directly
  // behind it.
  plCustomCommandLine install;
  // Building the generator's own tree installs with the freshly built program.
  install.push_back(mf->GetDefinition("Plon_BINARY_DIR") ? std::string("plon") : plonCommand);
  if (realConfigDir) {
    // The configuration test above looked at the generator's own directory name, while the value
    // passed on comes from this definition. An unset definition gives the bare word
    // "-DBUILD_TYPE=".
    const char* intDir = mf->GetDefinition("PLON_CFG_INTDIR");
    install.push_back(std::string("-DBUILD_TYPE=") + (intDir ? intDir : ""));
  }
  install.push_back("-P");
  install.push_back("plon_install.plon");
  {
    plCustomCommandLines lines = OneLine(install);
    targets[this->GetInstallTargetName()] = this->CreateGlobalTarget(
      this->GetInstallTargetName(), "Install the project...", &lines, installDepends, nullptr);
  }

  // Install local.
  if (const char* installLocal = this->GetInstallLocalTargetName()) {
    plCustomCommandLine line = install;
    // Position 1 puts the definition ahead of the script option. Without a configuration directory
    // the result is the program, "-DPLON_INSTALL_LOCAL_ONLY=1", "-P", "plon_install.plon".
    line.insert(line.begin() + 1, "-DPLON_INSTALL_LOCAL_ONLY=1");
    plCustomCommandLines lines = OneLine(line);
    targets[installLocal] = this->CreateGlobalTarget(
      installLocal, "Installing only the local directory...", &lines, installDepends, nullptr);
  }

  // Install stripped.
  const char* installStrip = this->GetInstallStripTargetName();
  // Both conditions count: the generator must have a name for the target, and the project must
  // have a strip tool set.
  if (installStrip && mf->IsSet("PLON_STRIP")) {
    plCustomCommandLine line = install;
    line.insert(line.begin() + 1, "-DPLON_INSTALL_DO_STRIP=1");
    plCustomCommandLines lines = OneLine(line);
    targets[installStrip] = this->CreateGlobalTarget(
      installStrip, "Installing the project stripped...", &lines, installDepends, nullptr);
  }
}

// Gathers the reserved names once, then looks each of them up in the targets of every directory. A
// name reserved for two reasons is kept once in the set and so cannot be reported twice for the
// same target.
void plGlobalGenerator::WarnOnReservedTargetNames(
  std::map<std::string, plTarget> const& globalTargets) const
{
  // The global targets exist only where the tree asks for them (tests enabled, install rules,
  // a packager configuration); the rules below are written into every tree.
  std::set<std::string> names;
  for (auto const& gt : globalTargets) {
    names.insert(gt.first);
  }
  for (const char* n :
       { this->GetAllTargetName(), this->GetCleanTargetName(), this->GetPreinstallTargetName() }) {
    // A generator may return null for a target it does not have; such a name is not reserved.
    if (n) {
      names.insert(n);
    }
  }
  for (plLocalGenerator* lg : this->LocalGenerators) {
    plMakefile::plTargets& targets = lg->GetMakefile()->GetTargets();
    for (std::string const& name : names) {
      plMakefile::plTargets::const_iterator t = targets.find(name);
      // An entry of the global type is one of the build system's own targets, not a clash, so only
      // project targets go on to the warning.
      if (t == targets.end() || t->second.GetType() == plTarget::GLOBAL_TARGET) {
        continue;
      }
      // The backtrace is that of the project's target, so the warning points to where the project
      // created it.
      this->PlonInstance->IssueMessage(
        plon::AUTHOR_WARNING,
        "The target name \"" + name +
          "\" is reserved for a target that the build system creates itself; a project "
          "target of that name cannot be built.  Choose another name.",
        t->second.GetBacktrace());
    }
  }
}

// Builds the target as a value that the caller stores in its map. The message and the command
// lines must not be null; a null working directory means that none is requested.
plTarget plGlobalGenerator::CreateGlobalTarget(const char* name,
                                               const char* message,
                                               const plCustomCommandLines* commandLines,
                                               std::vector<std::string> depends,
                                               const char* workingDirectory)
{
  plTarget target;
  target.GetProperties().SetPlonInstance(this->PlonInstance);
  target.SetType(plTarget::GLOBAL_TARGET, name);
  // Keeps targets such as install or test out of the default build, so they run only when asked
  // for by name or as a dependency.
  target.SetProperty("EXCLUDE_FROM_ALL", "TRUE");

  std::vector<std::string> noOutputs;
  std::vector<std::string> noDepends;
  // The command hangs on the target itself and declares no outputs or dependencies, so there is no
  // file by which it could be judged up to date.
  target.GetPostBuildCommands().push_back(
    plCustomCommand(nullptr, noOutputs, noDepends, *commandLines, nullptr, workingDirectory));
  target.SetProperty("EchoString", message);
  for (std::string const& d : depends) {
    // Dependencies are recorded by name only; the target named does not have to be at hand here.
    target.AddUtility(d.c_str());
  }
  if (this->UseFolderProperty()) {
    target.SetProperty("FOLDER", this->GetPredefinedTargetsFolder().c_str());
  }
  return target;
}

std::string plGlobalGenerator::GetPredefinedTargetsFolder()
{
  // Only an unset property gives the default name; an empty value is returned as it is.
  const char* folder = this->PlonInstance->GetProperty("PREDEFINED_TARGETS_FOLDER");
  return folder ? folder : "PlonPredefinedTargets";
}

bool plGlobalGenerator::UseFolderProperty()
{
  const char* prop = this->PlonInstance->GetProperty("USE_FOLDERS");
  // Folders are opt-in: an unset property counts as off, and CreateGlobalTarget then sets no
  // folder.
  return prop && plSystemTools::IsOn(prop);
}
