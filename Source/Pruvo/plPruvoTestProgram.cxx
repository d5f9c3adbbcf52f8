// Test program lookup: a test's program name made the full path of an existing file, also in
// the configuration subdirectories of multi-configuration build trees.
#include "Pruvo/plPruvoTestHandler.h"

#include "hosys/SystemTools.h"

namespace {

// Tried in this order when no configuration was chosen. The first existing file wins, so a Release
// build is preferred to a Debug one.
const char* const ConfigurationDirectories[] = { "Release",        "Debug",      "MinSizeRel",
                                                 "RelWithDebInfo", "Deployment", "Development" };

} // namespace

// For callers that need only the path: the configuration found and the list of failed places are
// discarded. Empty when nothing was found.
std::string plPruvoTestHandler::FindTheExecutable(const char* exe)
{
  std::string config;
  std::vector<std::string> extraPaths;
  std::vector<std::string> failed;
  return FindExecutable(this->TestDriver, exe, config, extraPaths, failed);
}

// Appends the places to try for one directory and file name. The two lists run in parallel, so
// each path needs exactly one configuration entry. For "bin", "t1" and configuration "Debug" the
// paths are bin/t1, bin/Debug/t1 and Debug/bin/t1.
void plPruvoTestHandler::AddConfigurations(plPruvo* driver,
                                           std::vector<std::string>& attempted,
                                           std::vector<std::string>& attemptedConfigs,
                                           std::string filepath,
                                           const std::string& filename)
{
  if (!filepath.empty() && filepath.back() != '/') {
    filepath += "/";
  }
  attempted.push_back(filepath + filename);
  // The plain path belongs to no configuration; its empty entry keeps the lists aligned.
  attemptedConfigs.emplace_back();
  const std::string& config = driver->GetConfigType();
  if (!config.empty()) {
    attempted.push_back(filepath + config + "/" + filename);
    attemptedConfigs.push_back(config);
    attempted.push_back(config + "/" + filepath + filename);
    attemptedConfigs.push_back(config);
    return;
  }
  for (const char* dir : ConfigurationDirectories) {
    attempted.push_back(filepath + dir + "/" + filename);
    attemptedConfigs.emplace_back(dir);
  }
}

// Tries the build tree places in order and returns the first usable one as a full path, with its
// configuration in resultingConfig. Each miss is appended to failed, which is not cleared first.
// Returns an empty string after logging the misses.
std::string plPruvoTestHandler::FindExecutable(plPruvo* driver,
                                               const char* testCommand,
                                               std::string& resultingConfig,
                                               std::vector<std::string>& extraPaths,
                                               std::vector<std::string>& failed)
{
  std::vector<std::string> attempted;
  std::vector<std::string> attemptedConfigs;
  std::string filepath = plsys::SystemTools::GetFilenamePath(testCommand);
  std::string filename = plsys::SystemTools::GetFilenameName(testCommand);
  AddConfigurations(driver, attempted, attemptedConfigs, filepath, filename);
  // A path such as /bin/t1 is also tried as bin/t1, relative to the current directory.
  if (!filepath.empty() && filepath[0] == '/') {
    AddConfigurations(driver, attempted, attemptedConfigs, filepath.substr(1), filename);
  }
  // The extra paths count only for a bare program name; a command that names a directory is not
  // looked for elsewhere.
  if (filepath.empty()) {
    for (const std::string& extra : extraPaths) {
      AddConfigurations(driver,
                        attempted,
                        attemptedConfigs,
                        plsys::SystemTools::GetFilenamePath(extra),
                        plsys::SystemTools::GetFilenameName(extra));
    }
  }
  // A directory may have the same name as the program, so existence alone is not enough.
  auto usable = [](const std::string& p) {
    return plsys::SystemTools::FileExists(p.c_str()) &&
      !plsys::SystemTools::FileIsDirectory(p.c_str());
  };
  std::string ext = plsys::SystemTools::GetExecutableExtension();
  for (size_t i = 0; i < attempted.size(); ++i) {
    for (const std::string& candidate : { attempted[i], attempted[i] + ext }) {
      if (usable(candidate)) {
        resultingConfig = attemptedConfigs[i];
        return plsys::SystemTools::CollapseFullPath(candidate.c_str());
      }
      failed.push_back(candidate);
    }
  }
  // The system search comes last, so that a program in the build tree is preferred to an installed
  // one of the same name. Such a hit has no configuration.
  if (filepath.empty()) {
    std::string found = plsys::SystemTools::FindProgram(filename.c_str());
    if (!found.empty()) {
      resultingConfig.clear();
      return found;
    }
  }
  plPruvoLog(driver,
             HANDLER_OUTPUT,
             "Could not find executable " << testCommand << "\n"
                                          << "Looked in the following places:\n");
  for (const std::string& f : failed) {
    plPruvoLog(driver, HANDLER_OUTPUT, f << "\n");
  }
  return std::string();
}
