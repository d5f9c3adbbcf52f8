/*
 * Works out the path at which a utility's executable will be built and records it in the cache,
 * without building or running anything. InitialPass first lets IsEntryCurrent decide whether the
 * existing value stands, then checks that the sources exist, and only then composes the path. Two
 * cache entries result: one leads from the entry name to the path, the other from the path back to
 * the executable name.
 */
#include "plUtilitySourceCommand.h"

#include "hosys/SystemTools.h"
#include "plCacheManager.h"
#include "plMakefile.h"
#include "plSystemTools.h"

#include <cstring>

bool plUtilitySourceCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.size() < 3) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  if (this->IsEntryCurrent(args[0])) {
    return true;
  }
  std::string utilitySource = this->Makefile->GetStartDirectory();
  utilitySource += "/" + args[2];
  // Absent sources are no error: the command succeeds and leaves the cache untouched, here and in
  // the loop below.
  if (!plsys::SystemTools::FileExists(utilitySource.c_str())) {
    return true;
  }
  for (std::size_t i = 3; i < args.size(); ++i) {
    std::string file = utilitySource + "/" + args[i];
    if (!plsys::SystemTools::FileExists(file.c_str())) {
      return true;
    }
  }

  const char* intDir = this->Makefile->GetRequiredDefinition("PLON_CFG_INTDIR");
  std::string executable;
  const char* outputPath = this->Makefile->GetDefinition("EXECUTABLE_OUTPUT_PATH");
  if (outputPath && *outputPath) {
    executable = outputPath;
  } else {
    executable = this->Makefile->GetStartOutputDirectory();
    executable += "/" + args[2];
  }
  // With an output path of /b, intDir Debug, name foo and suffix .exe this gives /b/Debug/foo.exe;
  // an intDir of "." gives /b/./foo.exe, which the replacement below shortens to /b/foo.exe.
  executable += "/";
  executable += intDir;
  executable += "/" + args[1];
  executable += this->Makefile->GetSafeDefinition("PLON_EXECUTABLE_SUFFIX");
  plsys::SystemTools::ReplaceString(executable, "/./", "/");
  this->Makefile->AddCacheDefinition(
    args[0], executable.c_str(), "Path to an internal program.", plCacheManager::FILEPATH);
  // From here the path serves as a key, so its slashes are made uniform first; the value stored
  // above keeps the form it was composed in.
  plsys::SystemTools::ConvertToUnixSlashes(executable);
  this->Makefile->AddCacheDefinition(
    executable, args[1].c_str(), "Executable to project name.", plCacheManager::INTERNAL);
  return true;
}

bool plUtilitySourceCommand::IsEntryCurrent(const std::string& entry)
{
  const char* value = this->Makefile->GetDefinition(entry);
  const char* intDir = this->Makefile->GetRequiredDefinition("PLON_CFG_INTDIR");
  // When cross compiling, any defined value is kept whatever it holds; a missing one draws the
  // warning, and InitialPass still goes on to compute a path.
  if (this->Makefile->IsOn("PLON_CROSSCOMPILING")) {
    if (!value) {
      std::string message = "UTILITY_SOURCE is used in cross compiling mode for ";
      message += entry;
      message += ". If your intention is to run this executable, you need to preload the cache "
                 "with the full path to a version of that program, which runs on this build "
                 "machine.";
      plSystemTools::Message(message.c_str(), "Warning");
    }
    return value != nullptr;
  }
  // A value from a tree configured by another generator, or from a cache of no known version,
  // is computed again.
  return value && (!std::strstr(value, "(IntDir)") || std::strcmp(intDir, "$(IntDir)") == 0) &&
    this->Makefile->GetCacheMajorVersion() != 0 && this->Makefile->GetCacheMinorVersion() != 0;
}
