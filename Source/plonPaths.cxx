// Where the programs of the suite and the modules directory are, found from the location of
// the running executable and recorded as INTERNAL cache entries.
#include "plon.h"

#include "plCacheManager.h"
#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plVersion.h"

namespace {

// Takes off one pair of enclosing quotes; a quote at one end only is left alone. A lone quote is
// both first and last character, so it gives an empty string.
std::string removeQuotes(const std::string& s)
{
  if (!s.empty() && s[0] == '"' && s[s.size() - 1] == '"') {
    return s.size() < 2 ? std::string() : s.substr(1, s.size() - 2);
  }
  return s;
}

bool HasModules(const std::string& root)
{
  return plsys::SystemTools::FileExists((root + "/Modules/Plon.plon").c_str());
}

} // namespace

// Returns 1 once a root with modules is recorded and 0 otherwise. LoadCache() turns the 0 into -3,
// while Run() in script mode goes on regardless; entries recorded before a failure stay in the
// cache.
int plon::AddPlonPaths()
{
  const char* exeDir = plSystemTools::GetExecutableDirectory();
  std::string plonCommand = plsys::SystemTools::GetRealPath(exeDir ? exeDir : "");
  plonCommand += "/plon";
  plonCommand += plsys::SystemTools::GetExecutableExtension();
  if (!plsys::SystemTools::FileExists(plonCommand.c_str())) {
    plSystemTools::Error("Plon executable cannot be found at ", plonCommand.c_str());
    return 0;
  }
  this->CacheManager->AddCacheEntry(
    "PLON_COMMAND", plonCommand.c_str(), "Path to Plon executable.", plCacheManager::INTERNAL);

  std::string dir = plsys::SystemTools::GetFilenamePath(plonCommand);
  std::string ext = plsys::SystemTools::GetFilenameExtension(plonCommand);

  // A cached editor is kept unless EditCommandName is set, and that name is then tried first. The
  // first candidate that exists is recorded; if none does, an earlier entry stays as it was.
  if (!this->GetCacheDefinition("PLON_EDIT_COMMAND") || !this->EditCommandName.empty()) {
    std::vector<std::string> editors;
    if (!this->EditCommandName.empty()) {
      editors.push_back(dir + "/" + this->EditCommandName + ext);
    }
    editors.push_back(dir + "/cplon" + ext);
    editors.push_back(dir + "/plon-gui" + ext);
    for (std::string const& editor : editors) {
      if (plsys::SystemTools::FileExists(editor.c_str())) {
        this->CacheManager->AddCacheEntry("PLON_EDIT_COMMAND",
                                          editor.c_str(),
                                          "Path to cache edit program executable.",
                                          plCacheManager::INTERNAL);
        break;
      }
    }
  }

  std::string pruvoCommand = dir + "/pruvo" + ext;
  if (plsys::SystemTools::FileExists(pruvoCommand.c_str())) {
    this->CacheManager->AddCacheEntry("PLON_PRUVO_COMMAND",
                                      pruvoCommand.c_str(),
                                      "Path to pruvo program executable.",
                                      plCacheManager::INTERNAL);
  }
  std::string bundoCommand = dir + "/bundo" + ext;
  if (plsys::SystemTools::FileExists(bundoCommand.c_str())) {
    this->CacheManager->AddCacheEntry("PLON_BUNDO_COMMAND",
                                      bundoCommand.c_str(),
                                      "Path to bundo program executable.",
                                      plCacheManager::INTERNAL);
  }

  // Candidates for the installation root, the directory above "Modules".
  std::vector<std::string> roots;
  // The environment is tried first, but its value must pass HasModules() like the others, so a
  // wrong one falls through to the paths derived below.
  if (const char* env = plsys::SystemTools::GetEnv("PLON_ROOT")) {
    roots.push_back(env);
  }
  // The whole program path is resolved here, so a linked plon leads to the tree of the real
  // program, while dir stays the directory of the link. For a real /usr/local/bin/plon, top
  // becomes /usr/local.
  std::string top = plsys::SystemTools::GetProgramPath(
    plsys::SystemTools::GetRealPath(plonCommand.c_str()).c_str());
  std::string::size_type slash = top.rfind('/');
  if (slash != std::string::npos) {
    top = top.substr(0, slash);
  }
  std::string shareDir = "/share/plon-" + std::to_string(plVersion::GetMajorVersion()) + "." +
    std::to_string(plVersion::GetMinorVersion());
  roots.push_back(top); // a build tree with its programs in a subdirectory
  roots.push_back(top + shareDir);
  roots.push_back(top + "/share/plon"); // where "make install" puts the modules
  roots.push_back(dir + shareDir);
  roots.push_back(dir);

  // The order above is the precedence: the first root with modules ends the search, so modules
  // directly under top win over those in its share directories.
  for (std::string const& root : roots) {
    if (HasModules(root)) {
      this->CacheManager->AddCacheEntry(
        "PLON_ROOT", root.c_str(), "Path to Plon installation.", plCacheManager::INTERNAL);
      return 1;
    }
  }
  std::string message = "Could not find PLON_ROOT !!!\n"
                        "Plon has most likely not been installed correctly.\n"
                        "Modules directory not found in\n";
  message += roots.back();
  plSystemTools::Error(message.c_str());
  return 0;
}

// Tries the directory of PLON_COMMAND, then Debug and Release below it. The Release path is
// returned untested, so a non-empty result does not prove that the program exists. An empty result
// means that no name was given or no local generator exists yet.
std::string plon::FindPlonProgram(const char* name) const
{
  if (!name || !*name || !this->GlobalGenerator ||
      this->GlobalGenerator->GetLocalGenerators().empty()) {
    return std::string();
  }
  plMakefile* mf = this->GlobalGenerator->GetLocalGenerators()[0]->GetMakefile();
  std::string dir =
    plsys::SystemTools::GetFilenamePath(removeQuotes(mf->GetRequiredDefinition("PLON_COMMAND")));
  std::string ext = plsys::SystemTools::GetExecutableExtension();
  std::string path = dir + "/" + name + ext;
  if (plsys::SystemTools::FileExists(path.c_str())) {
    return path;
  }
  path = dir + "/Debug/" + name + ext;
  if (plsys::SystemTools::FileExists(path.c_str())) {
    return path;
  }
  return dir + "/Release/" + name + ext;
}

// Keeps a non-empty path in TestDriverPath. An empty one is looked up again, so a call made before
// the generators exist does not spoil later calls. The returned pointer refers to that member.
const char* plon::GetPruvoCommand()
{
  if (this->TestDriverPath.empty()) {
    this->TestDriverPath = this->FindPlonProgram("pruvo");
  }
  return this->TestDriverPath.c_str();
}

const char* plon::GetBundoCommand()
{
  if (this->PackagerPath.empty()) {
    this->PackagerPath = this->FindPlonProgram("bundo");
  }
  return this->PackagerPath.c_str();
}
