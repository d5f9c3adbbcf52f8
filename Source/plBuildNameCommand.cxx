/*
 * Caches a build name of the form system-release-compiler under the variable given as the first
 * argument. A variable that has a value keeps it, apart from slashes and parentheses, which become
 * underscores in old and new values alike.
 */
#include "plBuildNameCommand.h"

#include "hosys/RegularExpression.h"
#include "hosys/SystemTools.h"
#include "plCacheManager.h"
#include "plMakefile.h"
#include "plSystemTools.h"

namespace {
void ReplacePathCharacters(std::string& name)
{
  plsys::SystemTools::ReplaceString(name, "/", "_");
  plsys::SystemTools::ReplaceString(name, "(", "_");
  plsys::SystemTools::ReplaceString(name, ")", "_");
}

// "<system>-<release>" from the first line of `uname -a`; a cache value holds no line break.
std::string SystemAndRelease(const plMakefile& mf)
{
  if (!mf.GetDefinition("UNIX")) {
    return "WinNT";
  }
  std::string output;
  plSystemTools::RunSingleCommand("uname -a", &output);
  std::string line = output.substr(0, output.find_first_of("\r\n"));
  // The first and third words are captured: Linux host 5.4.0 #1 gives Linux-5.4.0, while a line
  // that does not match is returned whole.
  plsys::RegularExpression reg("([^ ]*) [^ ]* ([^ ]*) ");
  if (!line.empty() && reg.find(line.c_str())) {
    return reg.group_text(1) + "-" + reg.group_text(2);
  }
  return line;
}
}

bool plBuildNameCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.empty()) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  if (const char* value = this->Makefile->GetDefinition(args[0])) {
    plsys::RegularExpression reg("[()/]");
    // The cache entry is rewritten only when a character needs replacing.
    if (reg.find(value)) {
      std::string name = value;
      ReplacePathCharacters(name);
      this->Makefile->AddCacheDefinition(
        args[0], name.c_str(), "Name of build.", plCacheManager::STRING);
    }
    return true;
  }

  std::string buildName = SystemAndRelease(*this->Makefile);
  std::string compiler = "${PLON_CXX_COMPILER}";
  this->Makefile->ExpandVariablesInString(compiler);
  buildName += "-";
  // Only the file name is added, so /usr/bin/c++ turns Linux-5.4.0- into Linux-5.4.0-c++.
  buildName += plsys::SystemTools::GetFilenameName(compiler);
  ReplacePathCharacters(buildName);
  this->Makefile->AddCacheDefinition(
    args[0], buildName.c_str(), "Name of build.", plCacheManager::STRING);
  return true;
}
