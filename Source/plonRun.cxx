// One run of the generator program through its driver: arguments, stamp checks, cache,
// cache options and script, preload scripts, configure (which saves the cache), generate.
#include "plon.h"

#include "plCacheManager.h"
#include "plExternalMakefileProjectGenerator.h"
#include "plGeneratedFileStream.h"
#include "plGeneratedFileTemporaries.h"
#include "plGlobalGenerator.h"
#include "plGraphVizWriter.h"
#include "plLocalUnixMakefileGenerator3.h"
#include "plSystemTools.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <limits>

#include <sys/types.h>
#include <unistd.h>

namespace {

// One cache entry carried across a rebuild of the cache.
struct SaveCacheEntry
{
  std::string key;
  std::string value;
  std::string help;
  plCacheManager::CacheEntryType type = plCacheManager::UNINITIALIZED;
};

// A request that each configure on the rebuilt cache makes again would rebuild it without end.
const int MaxCacheRebuilds = 3;

// The name and value pairs of a delete-cache request; a last name without a value has nothing
// to restore and is left out.
std::vector<std::pair<std::string, std::string>> ChangedVariables(const char* list)
{
  std::vector<std::string> argsSplit;
  plSystemTools::ExpandListArgument(std::string(list), argsSplit);
  std::vector<std::pair<std::string, std::string>> changed;
  for (size_t i = 0; i + 1 < argsSplit.size(); i += 2) {
    changed.emplace_back(argsSplit[i], argsSplit[i + 1]);
  }
  return changed;
}

// One "name= value" line for each changed variable.
std::string ChangedVariableLines(std::vector<std::pair<std::string, std::string>> const& changed)
{
  std::string lines;
  for (auto const& var : changed) {
    lines += var.first + "= " + var.second + "\n";
  }
  return lines;
}

bool AnyErrorFlag()
{
  return plSystemTools::GetErrorOccuredFlag() || plSystemTools::GetFatalErrorOccured();
}

// A cache that is there but cannot be read ends the run before anything is written: such a
// run needs no lock and makes no PlonFiles directory for it.
bool CacheUnreadable(const std::string& dir)
{
  std::string cache = dir + "/PlonCache.txt";
  mode_t mode = 0;
  if (!plsys::SystemTools::FileExists(cache.c_str()) &&
      !plsys::SystemTools::GetPermissions(cache.c_str(), mode)) {
    return false;
  }
  std::ifstream probe(cache.c_str());
  return !probe;
}

// The process id that the note of the build tree's lock names, or 0.  Its holder writes its id
// and a line feed; a lock file that something else left may hold any text, which is not shown.
long NoteProcessId(std::string const& note)
{
  std::string::size_type end = note.size();
  while (end > 0 && (note[end - 1] == '\n' || note[end - 1] == ' ')) {
    --end;
  }
  long long pid = 0;
  for (std::string::size_type i = 0; i < end; ++i) {
    if (note[i] < '0' || note[i] > '9' || i >= 10) {
      return 0;
    }
    pid = pid * 10 + (note[i] - '0');
  }
  return pid <= std::numeric_limits<pid_t>::max() ? static_cast<long>(pid) : 0;
}

// Gives the build tree's lock back at the end of one run, so that the build tool that a caller
// starts next (pruvo's build-and-test) can check the tree itself.
class BuildTreeLockScope
{
public:
  explicit BuildTreeLockScope(plon& driver)
    : Driver(driver)
  {
  }
  ~BuildTreeLockScope() { this->Driver.UnlockBuildTree(); }
  BuildTreeLockScope(const BuildTreeLockScope&) = delete;
  BuildTreeLockScope& operator=(const BuildTreeLockScope&) = delete;

private:
  plon& Driver;
};

} // namespace

int plon::RunScript(std::string const& program, std::string const& script)
{
  plon pl;
  pl.SetScriptMode(true);
  return pl.Run({ program, "-P", script }, false) ? 1 : 0;
}

int plon::Run(const std::vector<std::string>& args, bool noconfigure)
{
  this->SetArgs(args);
  if (AnyErrorFlag()) {
    return -1;
  }

  if (!this->CheckStampList.empty() && plonCheckStampList(this->CheckStampList.c_str())) {
    return 0;
  }
  if (!this->CheckStampFile.empty() && plonCheckStampFile(this->CheckStampFile.c_str())) {
    return 0;
  }

  this->ProgramPath = args.empty() ? std::string() : args[0];

  // A second configure of the tree reads the cache and the compiler files only once the first
  // has written them all.
  // The check at the start of every build writes nothing while the tree is up to date; it
  // takes the lock only once it must generate.
  bool const checkFirst = !this->CheckBuildSystemArgument.empty();
  bool const needsLock =
    !this->ScriptMode && !noconfigure && !CacheUnreadable(this->HomeOutputDirectory);
  BuildTreeLockScope lockScope(*this);
  if (needsLock && !checkFirst && !this->LockBuildTree()) {
    return -1;
  }

  if (this->ScriptMode) {
    this->AddPlonPaths();
  } else if (this->LoadCache() < 0) {
    plSystemTools::Error("Error executing plon::LoadCache(). Aborting.\n");
    return -1;
  }

  if (!this->SetCacheArgs(args)) {
    plSystemTools::Error("Problem processing arguments. Aborting.\n");
    return -1;
  }

  if (this->ScriptMode) {
    return AnyErrorFlag() ? -1 : 0;
  }

  if (plsys::SystemTools::GetEnv("MAKEFLAGS")) {
    plsys::SystemTools::PutEnv("MAKEFLAGS=");
  }

  this->PreLoadPlonFiles();

  if (noconfigure) {
    return 0;
  }

  if (this->CheckBuildSystem() == 0) {
    return 0;
  }
  if (needsLock && checkFirst) {
    bool waited = false;
    if (!this->LockBuildTree(&waited)) {
      return -1;
    }
    // A configure that held the lock may have brought the tree up to date; else the cache is
    // read again as that configure left it.
    if (waited && this->CheckBuildSystem() == 0) {
      return 0;
    }
    if (this->LoadCache() < 0) {
      plSystemTools::Error("Error executing plon::LoadCache(). Aborting.\n");
      return -1;
    }
  }

  std::string oldstartdir = this->StartDirectory;
  std::string oldstartoutputdir = this->StartOutputDirectory;
  this->SetStartDirectory(this->HomeDirectory.c_str());
  this->SetStartOutputDirectory(this->HomeOutputDirectory.c_str());

  int ret = this->Configure();
  if (ret) {
    return ret;
  }
  ret = this->Generate();
  if (ret) {
    // A failed generate wrote no usable build files; claiming otherwise misleads.
    return ret;
  }
  std::string message = "Build files have been written to: ";
  message += this->HomeOutputDirectory;
  this->UpdateProgress(message.c_str(), -1);

  this->SetStartDirectory(oldstartdir.c_str());
  this->SetStartOutputDirectory(oldstartoutputdir.c_str());
  return 0;
}

bool plon::LockBuildTree(bool* waited)
{
  if (waited) {
    *waited = false;
  }
  if (this->BuildTreeLock.IsLocked() || this->HomeOutputDirectory.empty()) {
    return true;
  }
  // Every configure locks the tree before it writes into it.  A directory that no makefile can
  // name would fail later anyway, and a ";" in it would make a list of it in the scripts, whose
  // file commands then write outside the tree.
  if (const char* reason =
        plLocalUnixMakefileGenerator3::MakeUnfitReason(this->HomeOutputDirectory)) {
    plSystemTools::Error(("The build directory \"" + this->HomeOutputDirectory +
                          "\" cannot be used in a makefile: " + reason)
                           .c_str());
    return false;
  }
  std::string dir = this->HomeOutputDirectory + "/PlonFiles";
  std::string path = dir + "/plon.lock";
  plsys::FileLock::TryResult result = plsys::FileLock::Failed;
  if (plsys::SystemTools::MakeDirectory(dir.c_str())) {
    result = this->BuildTreeLock.TryLock(path);
  }
  if (result == plsys::FileLock::Busy) {
    if (waited) {
      *waited = true;
    }
    long const holderPid = NoteProcessId(this->BuildTreeLock.GetNote());
    std::string const holder = std::to_string(holderPid);
    // A configure that this one runs under (an execute_process of plon on its own tree)
    // holds the lock until this one ends: waiting would never end.
    if (plsys::SystemTools::IsAncestorProcess(holderPid)) {
      plSystemTools::Error(("The build tree \"" + this->HomeOutputDirectory +
                            "\" is being configured by process " + holder +
                            ", which started this process: waiting for it would never end.")
                             .c_str());
      return false;
    }
    std::string message = "Waiting for ";
    message += holderPid == 0 ? std::string("another process") : "process " + holder;
    message += " to finish its configure of the build tree \"" + this->HomeOutputDirectory + "\"";
    this->UpdateProgress(message.c_str(), -1);
    result = this->BuildTreeLock.Lock() ? plsys::FileLock::Locked : plsys::FileLock::Failed;
  }
  if (result != plsys::FileLock::Locked) {
    plSystemTools::Error("Cannot lock the build tree: ",
                         (path + ": " + plsys::SystemTools::GetLastSystemError()).c_str());
    this->BuildTreeLock.Unlock();
    return false;
  }
  this->BuildTreeLock.SetNote(std::to_string(getpid()) + "\n");
  plGeneratedFileTemporaries::SetSweepRoot(this->HomeOutputDirectory);
  return true;
}

void plon::UnlockBuildTree()
{
  if (this->BuildTreeLock.IsLocked()) {
    plGeneratedFileTemporaries::SetSweepRoot(std::string());
  }
  this->BuildTreeLock.Unlock();
}

int plon::Configure()
{
  plGeneratedFileStream::SetUniqueTemporaryNamesByDefault(true);
  for (int rebuilds = 0;; ++rebuilds) {
    if (this->DoSuppressDevWarnings) {
      this->CacheManager->AddCacheEntry(
        "PLON_SUPPRESS_DEVELOPER_WARNINGS",
        this->SuppressDevWarnings ? "TRUE" : "FALSE",
        "Suppress Warnings that are meant for the author of the PlonLists.txt files.",
        plCacheManager::INTERNAL);
    }
    int ret = this->ActualConfigure();
    const char* delCacheVars = this->GetProperty("__PLON_DELETE_CACHE_CHANGE_VARS_");
    if (!delCacheVars || delCacheVars[0] == 0) {
      return ret;
    }
    // The property's storage changes below; work on a copy.
    std::string vars = delCacheVars;
    if (rebuilds == MaxCacheRebuilds) {
      std::string message = "Configure was re-run " + std::to_string(MaxCacheRebuilds) +
        " times on a new cache and still asks for the cache to be deleted; it stops here.  "
        "The following variables change at every configure:\n" +
        ChangedVariableLines(ChangedVariables(vars.c_str()));
      plSystemTools::Error(message.c_str());
      return -1;
    }
    int rebuilt = this->HandleDeleteCacheVariables(vars.c_str());
    if (rebuilt != 1) {
      return rebuilt;
    }
  }
}

int plon::ActualConfigure()
{
  this->UpdateConversionPathTable();
  this->CleanupCommandsAndMacros();

  int res = 0;
  if (!this->ScriptMode) {
    res = this->DoPreConfigureChecks();
  }
  if (res < 0) {
    return -2;
  }
  if (!res) {
    this->CacheManager->AddCacheEntry(
      "PLON_HOME_DIRECTORY",
      this->HomeDirectory.c_str(),
      "Start directory with the top level PlonLists.txt file for this project",
      plCacheManager::INTERNAL);
  }

  if (!this->GlobalGenerator) {
    const char* genName = this->CacheManager->GetCacheValue("PLON_GENERATOR");
    const char* extraGenName = this->CacheManager->GetCacheValue("PLON_EXTRA_GENERATOR");
    if (genName) {
      std::string fullName =
        plExternalMakefileProjectGenerator::CreateFullGeneratorName(genName, extraGenName);
      this->GlobalGenerator = this->CreateGlobalGenerator(fullName.c_str());
    }
    if (this->GlobalGenerator) {
      plSystemTools::SetForceUnixPaths(this->GlobalGenerator->GetForceUnixPaths());
    } else {
      plGlobalGenerator* gen = this->CreateGlobalGenerator("Unix Makefiles");
      if (gen) {
        this->SetGlobalGenerator(gen);
      }
    }
    if (!this->GlobalGenerator) {
      plSystemTools::Error("Could not create generator");
      return -1;
    }
  }

  const char* genName = this->CacheManager->GetCacheValue("PLON_GENERATOR");
  if (genName) {
    if (strcmp(this->GlobalGenerator->GetName(), genName) != 0) {
      std::string message = "Error: generator : ";
      message += this->GlobalGenerator->GetName();
      message += "\nDoes not match the generator used previously: ";
      message += genName;
      message += "\nEither remove the PlonCache.txt file or choose a different"
                 " binary directory.";
      plSystemTools::Error(message.c_str());
      return -2;
    }
    // A -G that chose another extra generator for this tree must hold for the next plain run.
    const char* extraName = this->GlobalGenerator->GetExtraGeneratorName();
    const char* cachedExtra = this->CacheManager->GetCacheValue("PLON_EXTRA_GENERATOR");
    if (extraName && (!cachedExtra || strcmp(extraName, cachedExtra) != 0)) {
      this->CacheManager->AddCacheEntry("PLON_EXTRA_GENERATOR",
                                        extraName,
                                        "Name of external makefile project generator.",
                                        plCacheManager::INTERNAL);
    }
  } else {
    this->CacheManager->AddCacheEntry("PLON_GENERATOR",
                                      this->GlobalGenerator->GetName(),
                                      "Name of generator.",
                                      plCacheManager::INTERNAL);
    this->CacheManager->AddCacheEntry("PLON_EXTRA_GENERATOR",
                                      this->GlobalGenerator->GetExtraGeneratorName(),
                                      "Name of external makefile project generator.",
                                      plCacheManager::INTERNAL);
  }

  if (!this->InTryCompile) {
    this->GlobalGenerator->ResetConfigureTables();
    this->TruncateOutputLog("PlonOutput.log");
    this->TruncateOutputLog("PlonError.log");
  }

  // The cache entry is the user's way to set the property without editing the project; the
  // project's own set_property still has the last word.
  if (const char* ruleMessages = this->CacheManager->GetCacheValue("PLON_RULE_MESSAGES")) {
    this->SetProperty("RULE_MESSAGES", ruleMessages);
    this->MarkCliAsUsed("PLON_RULE_MESSAGES");
  }

  this->GlobalGenerator->Configure();

  if (this->CacheManager->GetCacheValue("PLON_BACKWARDS_COMPATIBILITY")) {
    if (!this->CacheManager->GetCacheValue("LIBRARY_OUTPUT_PATH")) {
      this->CacheManager->AddCacheEntry("LIBRARY_OUTPUT_PATH",
                                        "",
                                        "Single output directory for building all libraries.",
                                        plCacheManager::PATH);
    }
    if (!this->CacheManager->GetCacheValue("EXECUTABLE_OUTPUT_PATH")) {
      this->CacheManager->AddCacheEntry("EXECUTABLE_OUTPUT_PATH",
                                        "",
                                        "Single output directory for building all executables.",
                                        plCacheManager::PATH);
    }
  }
  if (!this->CacheManager->GetCacheValue("PLON_USE_RELATIVE_PATHS")) {
    this->CacheManager->AddCacheEntry(
      "PLON_USE_RELATIVE_PATHS",
      "OFF",
      "If true, plon will use relative paths in makefiles and projects.",
      plCacheManager::BOOL);
    plCacheManager::CacheIterator it =
      this->CacheManager->GetCacheIterator("PLON_USE_RELATIVE_PATHS");
    if (!it.IsAtEnd() && !it.PropertyExists("ADVANCED")) {
      it.SetProperty("ADVANCED", "1");
    }
  }

  if (plSystemTools::GetFatalErrorOccured()) {
    const char* makeProgram = this->CacheManager->GetCacheValue("PLON_MAKE_PROGRAM");
    if (!makeProgram || plSystemTools::IsOff(makeProgram)) {
      // The next run must choose a generator again.
      this->CacheManager->RemoveCacheEntry("PLON_GENERATOR");
      this->CacheManager->RemoveCacheEntry("PLON_EXTRA_GENERATOR");
    }
  }

  if (!this->ScriptMode) {
    this->CacheManager->SaveCache(this->HomeOutputDirectory.c_str());
  }
  if (!this->GraphVizFile.empty()) {
    std::cout << "Generate graphviz: " << this->GraphVizFile << std::endl;
    this->GenerateGraphViz(this->GraphVizFile.c_str());
  }
  return AnyErrorFlag() ? -1 : 0;
}

int plon::DoPreConfigureChecks()
{
  std::string srcList = this->HomeDirectory + "/PlonLists.txt";
  if (!plsys::SystemTools::FileExists(srcList.c_str())) {
    std::string err = "The source directory \"";
    err += this->HomeDirectory;
    err += "\"";
    if (plsys::SystemTools::FileIsDirectory(this->HomeDirectory.c_str())) {
      err += " does not appear to contain PlonLists.txt.\n";
    } else if (plsys::SystemTools::FileExists(this->HomeDirectory.c_str())) {
      err += " is a file, not a directory.\n";
    } else {
      err += " does not exist.\n";
    }
    err += "Specify --help for usage, or press the help button on the Plon GUI.";
    plSystemTools::Error(err.c_str());
    return -2;
  }

  const char* cachedHome = this->CacheManager->GetCacheValue("PLON_HOME_DIRECTORY");
  if (!cachedHome) {
    return 0;
  }
  std::string cacheList = cachedHome;
  cacheList += "/PlonLists.txt";
  if (!plsys::SystemTools::SameFile(cacheList.c_str(), srcList.c_str())) {
    std::string message = "The source \"";
    message += srcList;
    message += "\" does not match the source \"";
    message += cacheList;
    message += "\" used to generate cache.  ";
    message += "Re-run plon with a different source directory.";
    plSystemTools::Error(message.c_str());
    return -2;
  }
  return 1;
}

int plon::HandleDeleteCacheVariables(const char* var)
{
  std::vector<std::pair<std::string, std::string>> changed = ChangedVariables(var);
  this->SetProperty("__PLON_DELETE_CACHE_CHANGE_VARS_", "");
  if (this->InTryCompile) {
    return 0;
  }
  std::vector<SaveCacheEntry> saved;
  std::string warning = "You have changed variables that require your cache to be deleted.\n"
                        "Configure will be re-run and you may have to reset some variables.\n"
                        "The following variables have changed:\n" +
    ChangedVariableLines(changed);
  for (auto const& change : changed) {
    SaveCacheEntry save;
    save.key = change.first;
    save.value = change.second;
    plCacheManager::CacheIterator it = this->CacheManager->GetCacheIterator();
    if (it.Find(save.key.c_str())) {
      save.type = it.GetType();
      const char* help = it.GetProperty("HELPSTRING");
      save.help = help ? help : "";
    }
    saved.push_back(save);
  }

  this->CacheManager->DeleteCache(this->StartOutputDirectory.c_str());
  this->LoadCache();
  for (SaveCacheEntry const& s : saved) {
    this->AddCacheEntry(s.key.c_str(), s.value.c_str(), s.help.c_str(), s.type);
  }
  plSystemTools::Message(warning.c_str());
  if (AnyErrorFlag()) {
    // The configure that asked for the rebuild failed; that is not a success.
    return -1;
  }
  return 1;
}

void plon::PreLoadPlonFiles()
{
  for (std::string const* dir : { &this->HomeDirectory, &this->HomeOutputDirectory }) {
    if (dir->empty()) {
      continue;
    }
    std::string preload = *dir + "/PreLoad.plon";
    if (plsys::SystemTools::FileExists(preload.c_str())) {
      this->ReadListFile(preload.c_str());
    }
  }
}

int plon::LoadCache()
{
  if (!this->CacheManager->LoadCache(this->HomeOutputDirectory.c_str())) {
    std::string cacheFile = this->HomeOutputDirectory + "/PlonCache.txt";
    // Present is enough: an unreadable cache taken for a new tree would be saved over.
    mode_t mode = 0;
    if (plsys::SystemTools::FileExists(cacheFile.c_str()) ||
        plsys::SystemTools::GetPermissions(cacheFile.c_str(), mode)) {
      plSystemTools::Error(
        "There is a PlonCache.txt file for the current binary tree but plon does not have "
        "permission to read it. Please check the permissions of the directory you are "
        "trying to run Plon on.");
      return -1;
    }
  }
  if (!this->CacheManager->GetDamagedCacheFile().empty()) {
    // The lines have been reported; configuring on would only end in a save that is refused.
    return -1;
  }
  if (this->ProgramPath.size() < 2) {
    plSystemTools::Error("plon command was not specified prior to loading the cache in plon");
    return -1;
  }
  return this->AddPlonPaths() ? 0 : -3;
}

int plon::Generate()
{
  if (!this->GlobalGenerator) {
    return -1;
  }
  this->GlobalGenerator->Generate();
  if (AnyErrorFlag()) {
    return -1;
  }
  if (const char* report = this->GetProperty("REPORT_UNDEFINED_PROPERTIES")) {
    std::string file = report;
    this->ReportUndefinedPropertyAccesses(file.c_str());
  }
  return 0;
}

void plon::AddCacheEntry(const char* key, const char* value, const char* helpString, int type)
{
  this->CacheManager->AddCacheEntry(
    key, value, helpString, static_cast<plCacheManager::CacheEntryType>(type));
}

const char* plon::GetCacheDefinition(const char* name) const
{
  return this->CacheManager->GetCacheValue(name);
}

void plon::UpdateConversionPathTable()
{
  const char* tablepath = this->CacheManager->GetCacheValue("PLON_PATH_TRANSLATION_FILE");
  if (!tablepath) {
    return;
  }
  std::ifstream table(tablepath);
  if (!table) {
    std::string message = "PLON_PATH_TRANSLATION_FILE set to ";
    message += tablepath;
    message += ". Plon can not open file.";
    plSystemTools::Error(message.c_str());
    plSystemTools::ReportLastSystemError(tablepath);
    return;
  }
  std::string a;
  std::string b;
  while (table >> a && table >> b) {
    plsys::SystemTools::AddTranslationPath(a.c_str(), b.c_str());
  }
}

void plon::TruncateOutputLog(const char* fname)
{
  std::string fullPath = this->HomeOutputDirectory + "/" + fname;
  if (!plsys::SystemTools::FileExists(fullPath.c_str())) {
    return;
  }
  // Logs of a tree whose cache was saved before belong to that tree's history.
  if (!this->CacheManager->GetCacheValue("PLON_CACHEFILE_DIR")) {
    plsys::SystemTools::RemoveFile(fullPath.c_str());
  }
}

void plon::GenerateGraphViz(const char* fileName) const
{
  plGraphVizWriter writer(this->GlobalGenerator->GetLocalGenerators());
  writer.ReadSettings((this->HomeOutputDirectory + "/PlonGraphVizOptions.plon").c_str(),
                      (this->HomeDirectory + "/PlonGraphVizOptions.plon").c_str());
  writer.WritePerTargetFiles(fileName);
  writer.WriteGlobalFile(fileName);
}
