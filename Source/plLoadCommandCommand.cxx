#include "plLoadCommandCommand.h"

#include "hosys/DynamicLoader.h"
#include "hosys/SystemTools.h"
#include "plDynamicLoader.h"
#include "plLoadedCommand.h"
#include "plMakefile.h"
#include "plSystemTools.h"

std::string plLoadCommandCommand::FindModule(std::vector<std::string> const& args,
                                             const std::string& moduleName)
{
  // Code loaded into this process comes only from places the project or the user named for
  // it: a relative location or PATH would let the working directory or the shell decide.  The
  // user's PLON_FILE_PATH comes first, so a plug-in can be replaced without editing the project.
  std::vector<std::string> path;
  plsys::SystemTools::GetPath(path, "PLON_FILE_PATH");
  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string location = args[i];
    plSystemTools::ExpandRegistryValues(location);
    if (plsys::SystemTools::FileIsFullPath(location.c_str())) {
      plSystemTools::GlobDirs(location.c_str(), path);
    }
  }
  // Each location is asked on its own: a directory of the module's name (a build tree named
  // after the library, say) must not hide the plug-in in a later location.
  for (std::string const& dir : path) {
    std::string found = plsys::SystemTools::FindFile(moduleName.c_str(), { dir }, true);
    if (!found.empty()) {
      return found;
    }
  }
  return std::string();
}

bool plLoadCommandCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.empty()) {
    return true;
  }
  const std::string& name = args[0];
  std::string reportName = "PLON_LOADED_COMMAND_" + name;
  this->Makefile->RemoveDefinition(reportName);

  std::string moduleName = this->Makefile->GetRequiredDefinition("PLON_SHARED_MODULE_PREFIX");
  moduleName += "pl" + name;
  moduleName += this->Makefile->GetRequiredDefinition("PLON_SHARED_MODULE_SUFFIX");

  std::string fullPath = this->FindModule(args, moduleName);
  if (fullPath.empty()) {
    this->SetError("Attempt to load command failed from file \"" + moduleName + "\"");
    return false;
  }
  plsys::DynamicLoader::LibraryHandle lib = plDynamicLoader::OpenLibrary(fullPath.c_str());
  if (!lib) {
    std::string err = "Attempt to load the library " + fullPath + " failed.";
    const char* error = plsys::DynamicLoader::LastError();
    if (error && *error) {
      err += " Additional error info is:\n";
      err += error;
    }
    this->SetError(err);
    return false;
  }
  this->Makefile->AddDefinition(reportName, fullPath.c_str());

  plsys::DynamicLoader::SymbolPointer init =
    plsys::DynamicLoader::GetSymbolAddress(lib, name + "Init");
  if (!init) {
    init = plsys::DynamicLoader::GetSymbolAddress(lib, "_" + name + "Init");
  }
  if (!init) {
    this->SetError("Attempt to load command failed. No init function found.");
    return false;
  }
  plLoadedCommand* command = new plLoadedCommand;
  reinterpret_cast<plPluginInitFunction>(init)(command->GetRecord());
  if (!command->GetRecord()->Name || !*command->GetRecord()->Name) {
    // A command without a name cannot be filed; its destructor callback still runs.
    delete command;
    this->SetError("Attempt to load command failed. The init function gave the command no "
                   "name.");
    return false;
  }
  this->Makefile->AddCommand(command);
  return true;
}
