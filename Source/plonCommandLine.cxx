// The two passes over the generator program's options (before and after the cache is
// loaded), path arguments, single script runs and the watch on unused -D variables.
#include "plon.h"

#include "hosys/Glob.h"
#include "hosys/RegularExpression.h"
#include "plCacheManager.h"
#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plVariableWatch.h"

#include <cstdlib>
#include <iostream>
#include <memory>

namespace {

bool StartsWith(const std::string& arg, const char* option)
{
  return arg.compare(0, std::char_traits<char>::length(option), option) == 0;
}

// The value of an option: the rest of its argument, else the next argument, which is then
// stepped over.  False when there is neither.
bool OptionValue(const std::vector<std::string>& args,
                 size_t& i,
                 size_t optionLength,
                 std::string& value)
{
  value = args[i].substr(optionLength);
  if (!value.empty()) {
    return true;
  }
  if (i + 1 < args.size()) {
    value = args[++i];
    return true;
  }
  return false;
}

std::string AbsoluteUnixPath(const std::string& path)
{
  std::string full = plsys::SystemTools::CollapseFullPath(path.c_str());
  plsys::SystemTools::ConvertToUnixSlashes(full);
  return full;
}

void plWarnUnusedCliWarning(const std::string& variable,
                            int,
                            void* clientData,
                            const char*,
                            const plMakefile*)
{
  static_cast<plon*>(clientData)->MarkCliAsUsed(variable);
}

} // namespace

void plon::SetArgs(const std::vector<std::string>& args, bool directoriesSetBefore)
{
  bool directoriesSet = directoriesSetBefore;
  for (size_t i = 1; i < args.size(); ++i) {
    std::string const& arg = args[i];
    std::string value;
    if (StartsWith(arg, "-H")) {
      directoriesSet = true;
      this->SetHomeDirectory(AbsoluteUnixPath(arg.substr(2)).c_str());
    } else if (StartsWith(arg, "-S") || StartsWith(arg, "-O")) {
      // accepted for compatibility, no meaning
    } else if (StartsWith(arg, "-B")) {
      directoriesSet = true;
      this->SetHomeOutputDirectory(AbsoluteUnixPath(arg.substr(2)).c_str());
    } else if (StartsWith(arg, "--check-build-system") && i + 2 < args.size()) {
      this->CheckBuildSystemArgument = args[++i];
      this->ClearBuildSystem = atoi(args[++i].c_str()) > 0;
    } else if (StartsWith(arg, "--check-stamp-file") && i + 1 < args.size()) {
      this->CheckStampFile = args[++i];
    } else if (StartsWith(arg, "--check-stamp-list") && i + 1 < args.size()) {
      this->CheckStampList = args[++i];
    } else if (StartsWith(arg, "-V")) {
      this->Verbose = true;
    } else if (StartsWith(arg, "-D") || StartsWith(arg, "-U") || StartsWith(arg, "-C")) {
      // Applied by SetCacheArgs; a separate value must not be taken as a path.
      if (arg.size() == 2 && i + 1 < args.size()) {
        ++i;
      }
    } else if (StartsWith(arg, "-P")) {
      if (i + 1 < args.size()) {
        ++i;
      }
    } else if (StartsWith(arg, "-Wno-dev") || StartsWith(arg, "-Wdev")) {
      // applied by SetCacheArgs
    } else if (StartsWith(arg, "--graphviz=")) {
      this->GraphVizFile = AbsoluteUnixPath(arg.substr(11));
    } else if (StartsWith(arg, "--debug-trycompile")) {
      std::cout << "debug trycompile on\n";
      this->DebugTryCompile = true;
    } else if (StartsWith(arg, "--debug-output")) {
      std::cout << "Running with debug output on.\n";
      this->DebugOutput = true;
    } else if (StartsWith(arg, "--trace")) {
      std::cout << "Running with trace output on.\n";
      this->Trace = true;
    } else if (StartsWith(arg, "--warn-uninitialized")) {
      std::cout << "Warn about uninitialized values.\n";
      this->WarnUninitialized = true;
    } else if (StartsWith(arg, "--warn-unused-vars")) {
      std::cout << "Finding unused variables.\n";
      this->WarnUnused = true;
    } else if (StartsWith(arg, "--no-warn-unused-cli")) {
      std::cout << "Not searching for unused variables given on the "
                << "command line.\n";
      this->WarnUnusedCli = false;
    } else if (StartsWith(arg, "--check-system-vars")) {
      std::cout << "Also check system files when warning about unused and "
                << "uninitialized variables.\n";
      this->CheckSystemVars = true;
    } else if (StartsWith(arg, "-G")) {
      if (!OptionValue(args, i, 2, value)) {
        plSystemTools::Error("No generator specified for -G");
        return;
      }
      plGlobalGenerator* gen = this->CreateGlobalGenerator(value.c_str());
      if (gen) {
        this->SetGlobalGenerator(gen);
      } else {
        plSystemTools::Error("Could not create named generator ", value.c_str());
      }
    } else {
      directoriesSet = true;
      this->SetDirectoriesFromFile(arg.c_str());
    }
  }

  if (!directoriesSet) {
    std::string cwd = plsys::SystemTools::GetCurrentWorkingDirectory();
    this->SetHomeOutputDirectory(cwd.c_str());
    this->SetStartOutputDirectory(cwd.c_str());
    this->SetHomeDirectory(cwd.c_str());
    this->SetStartDirectory(cwd.c_str());
  }
  this->SetStartDirectory(this->HomeDirectory.c_str());
  this->SetStartOutputDirectory(this->HomeOutputDirectory.c_str());
}

bool plon::SetCacheArgs(const std::vector<std::string>& args)
{
  for (size_t i = 1; i < args.size(); ++i) {
    std::string const& arg = args[i];
    std::string value;
    if (StartsWith(arg, "-D")) {
      if (!OptionValue(args, i, 2, value)) {
        plSystemTools::Error("-D must be followed with VAR=VALUE.");
        return false;
      }
      std::string var;
      std::string entryValue;
      plCacheManager::CacheEntryType type = plCacheManager::UNINITIALIZED;
      if (!plCacheManager::ParseEntry(value.c_str(), var, entryValue, type)) {
        std::cerr << "Parse error in command line argument: " << arg << "\n"
                  << "Should be: VAR:type=value\n";
        plSystemTools::Error("Invalid -D argument: ", value.c_str());
        return false;
      }
      this->CacheManager->AddCacheEntry(
        var.c_str(), entryValue.c_str(), "No help, variable specified on the command line.", type);
      if (this->WarnUnusedCli) {
        this->WatchUnusedCli(var.c_str());
      }
    } else if (StartsWith(arg, "-Wno-dev")) {
      this->SuppressDevWarnings = true;
      this->DoSuppressDevWarnings = true;
    } else if (StartsWith(arg, "-Wdev")) {
      this->SuppressDevWarnings = false;
      this->DoSuppressDevWarnings = true;
    } else if (StartsWith(arg, "-U")) {
      if (!OptionValue(args, i, 2, value)) {
        plSystemTools::Error("-U must be followed with VAR.");
        return false;
      }
      plsys::RegularExpression regex(plsys::Glob::PatternToRegex(value, true, true).c_str());
      // Collected first: removing entries while walking would invalidate the walk.
      std::vector<std::string> doomed;
      plCacheManager::CacheIterator it = this->CacheManager->GetCacheIterator();
      for (it.Begin(); !it.IsAtEnd(); it.Next()) {
        if (it.GetType() != plCacheManager::STATIC && regex.find(it.GetName())) {
          doomed.push_back(it.GetName());
        }
      }
      for (std::string const& name : doomed) {
        this->CacheManager->RemoveCacheEntry(name.c_str());
      }
    } else if (StartsWith(arg, "-C")) {
      if (!OptionValue(args, i, 2, value)) {
        plSystemTools::Error("-C must be followed by a file name.");
        return false;
      }
      std::cerr << "loading initial cache file " << value << "\n";
      this->ReadListFile(value.c_str());
    } else if (StartsWith(arg, "-P")) {
      if (i + 1 >= args.size()) {
        plSystemTools::Error("-P must be followed by a file name.");
        return false;
      }
      std::string const& path = args[++i];
      if (path.empty()) {
        plSystemTools::Error("No plon script provided.");
        return false;
      }
      this->ReadListFile(path.c_str());
    }
  }
  return true;
}

void plon::SetDirectoriesFromFile(const char* arg)
{
  std::string cacheDir;
  std::string sourceDir;
  bool argIsFile = false;
  if (plsys::SystemTools::FileIsDirectory(arg)) {
    std::string path = AbsoluteUnixPath(arg);
    if (plsys::SystemTools::FileExists((path + "/PlonCache.txt").c_str())) {
      cacheDir = path;
    }
    if (plsys::SystemTools::FileExists((path + "/PlonLists.txt").c_str())) {
      sourceDir = path;
    }
  } else if (plsys::SystemTools::FileExists(arg)) {
    argIsFile = true;
    std::string fullPath = AbsoluteUnixPath(arg);
    std::string name = plsys::SystemTools::LowerCase(plsys::SystemTools::GetFilenameName(fullPath));
    if (name == "ploncache.txt") {
      cacheDir = plsys::SystemTools::GetFilenamePath(fullPath);
    } else if (name == "plonlists.txt") {
      sourceDir = plsys::SystemTools::GetFilenamePath(fullPath);
    }
  } else {
    std::string fullPath = AbsoluteUnixPath(arg);
    std::string name = plsys::SystemTools::LowerCase(plsys::SystemTools::GetFilenameName(fullPath));
    if (name == "ploncache.txt" || name == "plonlists.txt") {
      argIsFile = true;
      sourceDir = plsys::SystemTools::GetFilenamePath(fullPath);
    } else {
      sourceDir = fullPath;
    }
  }

  if (!cacheDir.empty() && this->CacheManager->LoadCache(cacheDir.c_str())) {
    plCacheManager::CacheIterator it = this->CacheManager->GetCacheIterator("PLON_HOME_DIRECTORY");
    if (!it.IsAtEnd()) {
      this->SetHomeOutputDirectory(cacheDir.c_str());
      this->SetStartOutputDirectory(cacheDir.c_str());
      this->SetHomeDirectory(it.GetValue());
      this->SetStartDirectory(it.GetValue());
      return;
    }
  }

  if (!sourceDir.empty()) {
    this->SetHomeDirectory(sourceDir.c_str());
    this->SetStartDirectory(sourceDir.c_str());
    // Naming a PlonLists.txt file builds in the source tree.
    std::string out = argIsFile ? sourceDir : plsys::SystemTools::GetCurrentWorkingDirectory();
    this->SetHomeOutputDirectory(out.c_str());
    this->SetStartOutputDirectory(out.c_str());
    return;
  }

  std::string full = AbsoluteUnixPath(arg);
  this->SetHomeDirectory(full.c_str());
  this->SetStartDirectory(full.c_str());
  std::string cwd = plsys::SystemTools::GetCurrentWorkingDirectory();
  this->SetHomeOutputDirectory(cwd.c_str());
  this->SetStartOutputDirectory(cwd.c_str());
}

void plon::ReadListFile(const char* path)
{
  // A script read outside any project still needs a generator to hang its directory on.
  std::unique_ptr<plGlobalGenerator> temporary;
  plGlobalGenerator* gg = this->GlobalGenerator;
  if (!gg) {
    temporary.reset(new plGlobalGenerator);
    temporary->SetPlonInstance(this);
    gg = temporary.get();
  }
  if (!path) {
    return;
  }
  std::unique_ptr<plLocalGenerator> lg(gg->CreateLocalGenerator());
  plMakefile* mf = lg->GetMakefile();
  std::string cwd = plsys::SystemTools::GetCurrentWorkingDirectory();
  mf->SetHomeOutputDirectory(cwd);
  mf->SetStartOutputDirectory(cwd);
  mf->SetHomeDirectory(cwd);
  mf->SetStartDirectory(cwd);
  if (!mf->ReadListFile(0, path)) {
    plSystemTools::Error("Error processing file:", path);
  }
}

void plon::WatchUnusedCli(const char* var)
{
  this->VariableWatch->AddWatch(var, plWarnUnusedCliWarning, this);
  this->UsedCliVariables[var] = false;
}

void plon::UnwatchUnusedCli(const char* var)
{
  this->VariableWatch->RemoveWatch(var, plWarnUnusedCliWarning);
  this->UsedCliVariables[var] = true;
}

void plon::MarkCliAsUsed(const std::string& variable)
{
  this->UsedCliVariables[variable] = true;
}

bool plon::AllCliVariablesUsed() const
{
  for (auto const& v : this->UsedCliVariables) {
    if (!v.second) {
      return false;
    }
  }
  return true;
}

void plon::RunCheckForUnusedVariables(const std::string& reason) const
{
  if (!this->WarnUnusedCli) {
    return;
  }
  for (auto const& v : this->UsedCliVariables) {
    if (!v.second) {
      std::string msg = "Plon Warning: The variable, '" + v.first +
        "', specified manually, was not used during the " + reason + ".";
      plSystemTools::Message(msg.c_str());
    }
  }
}
