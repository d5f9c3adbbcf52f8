/*
 * Runs the `project` command: takes the first argument as the project's name, publishes the start
 * directories under that name and under fixed names, and then enables the languages. Everything
 * goes through the makefile, and the definitions are in place before EnableLanguage runs.
 */
#include "plProjectCommand.h"

#include "plCacheManager.h"
#include "plMakefile.h"

bool plProjectCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.empty()) {
    this->SetError("PROJECT called with incorrect number of arguments");
    return false;
  }
  const std::string& name = args[0];
  const char* binaryDir = this->Makefile->GetStartOutputDirectory();
  const char* sourceDir = this->Makefile->GetStartDirectory();
  this->Makefile->SetProjectName(name.c_str());

  this->Makefile->AddCacheDefinition(
    name + "_BINARY_DIR", binaryDir, "Value Computed by Plon", plCacheManager::STATIC);
  this->Makefile->AddCacheDefinition(
    name + "_SOURCE_DIR", sourceDir, "Value Computed by Plon", plCacheManager::STATIC);
  this->Makefile->AddDefinition("PROJECT_BINARY_DIR", binaryDir);
  this->Makefile->AddDefinition("PROJECT_SOURCE_DIR", sourceDir);
  this->Makefile->AddDefinition("PROJECT_NAME", name.c_str());

  // The first project ever configured in the build tree names it for good.
  if (!this->Makefile->GetDefinition("PLON_PROJECT_NAME")) {
    this->Makefile->AddDefinition("PLON_PROJECT_NAME", name.c_str());
    this->Makefile->AddCacheDefinition(
      "PLON_PROJECT_NAME", name.c_str(), "Value Computed by Plon", plCacheManager::STATIC);
  }

  // The remaining arguments are languages: project(Foo) leaves the list empty and so gets C and
  // CXX, while project(Foo CXX) gets CXX alone. NONE is passed on as an ordinary item, which keeps
  // the defaults out.
  std::vector<std::string> languages(args.begin() + 1, args.end());
  if (languages.empty()) {
    languages.push_back("C");
    languages.push_back("CXX");
  }
  this->Makefile->EnableLanguage(languages, false);
  return true;
}
