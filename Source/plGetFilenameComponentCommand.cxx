/*
 * Splits or resolves a file name, or separates a command line into program and arguments, and
 * stores the outcome as variables or cache entries. A cached result is checked first, then
 * registry references are expanded, then the component is computed, and storing comes last, so an
 * unknown component changes no variable.
 */
#include "plGetFilenameComponentCommand.h"

#include "hosys/SystemTools.h"
#include "plCacheManager.h"
#include "plMakefile.h"
#include "plSystemTools.h"

bool plGetFilenameComponentCommand::InitialPass(std::vector<std::string> const& args,
                                                plExecutionStatus&)
{
  if (args.size() < 3) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  const std::string& var = args[0];
  const std::string& component = args[2];
  // CACHE ends the short form, or the documented PROGRAM form with its argument variable.
  const bool cache = (args.size() == 4 && args[3] == "CACHE") ||
    (args.size() == 6 && component == "PROGRAM" && args[3] == "PROGRAM_ARGS" && args[5] == "CACHE");
  // The six-word case is "VAR line PROGRAM PROGRAM_ARGS ARGS CACHE". A usable earlier value ends
  // the call here, before any registry or file system work.
  if (cache) {
    const char* cached = this->Makefile->GetDefinition(var);
    if (cached && !plSystemTools::IsNOTFOUND(cached)) {
      return true;
    }
  }

  std::string filename = args[1];
  // The registry view matching the target platform is tried first. Text still holding "/registry"
  // counts as unresolved.
  if (filename.find("[HKEY") != std::string::npos) {
    const bool is64 = this->Makefile->PlatformIs64Bit();
    plSystemTools::ExpandRegistryValues(
      filename, is64 ? plsys::SystemTools::KeyWOW64_64 : plsys::SystemTools::KeyWOW64_32);
    if (filename.find("/registry") != std::string::npos) {
      // Starts again from the argument as given, because the first expansion has already rewritten
      // filename. The second view's text is kept only if it resolved.
      std::string other = args[1];
      plSystemTools::ExpandRegistryValues(
        other, is64 ? plsys::SystemTools::KeyWOW64_32 : plsys::SystemTools::KeyWOW64_64);
      if (other.find("/registry") == std::string::npos) {
        filename = other;
      }
    }
  }

  std::string result;
  std::string programArgs;
  std::string argsVar;
  // For "/a/b.tar.gz", NAME gives "b.tar.gz", EXT ".tar.gz" and NAME_WE "b".
  if (component == "PATH") {
    result = plsys::SystemTools::GetFilenamePath(filename);
  } else if (component == "NAME") {
    result = plsys::SystemTools::GetFilenameName(filename);
  } else if (component == "EXT") {
    result = plsys::SystemTools::GetFilenameExtension(filename);
  } else if (component == "NAME_WE") {
    result = plsys::SystemTools::GetFilenameWithoutExtension(filename);
  } else if (component == "ABSOLUTE" || component == "REALPATH") {
    // Relative names belong to the script's directory, whatever the process's working one.
    result =
      plsys::SystemTools::CollapseFullPath(filename.c_str(), this->Makefile->GetStartDirectory());
    // Works on the path made absolute above, so links are resolved relative to the script's
    // directory too.
    if (component == "REALPATH") {
      result = plsys::SystemTools::GetRealPath(result.c_str());
    }
  } else if (component == "PROGRAM") {
    // The bound on i + 1 keeps the read of the following word inside the list.
    for (std::size_t i = 2; i + 1 < args.size(); ++i) {
      if (args[i] == "PROGRAM_ARGS") {
        argsVar = args[i + 1];
      }
    }
    plsys::SystemTools::SplitProgramFromArgs(filename.c_str(), result, programArgs);
  } else {
    this->SetError("unknown component " + component);
    return false;
  }

  // Without arguments on the command line, the argument variable is left as it was.
  const bool storeArgs = !programArgs.empty() && !argsVar.empty();
  if (cache) {
    if (storeArgs) {
      this->Makefile->AddCacheDefinition(argsVar, programArgs.c_str(), "", plCacheManager::STRING);
    }
    this->Makefile->AddCacheDefinition(var,
                                       result.c_str(),
                                       "",
                                       component == "PATH" ? plCacheManager::FILEPATH
                                                           : plCacheManager::STRING);
  } else {
    if (storeArgs) {
      this->Makefile->AddDefinition(argsVar, programArgs.c_str());
    }
    this->Makefile->AddDefinition(var, result.c_str());
  }
  return true;
}
