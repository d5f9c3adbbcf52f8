/*
 * Asks the global generator for the command line that builds the project and stores it in a
 * variable. The number of arguments picks the form: two go to TwoArgsSignature, which writes a
 * cache entry, and any other number to MainSignature, which parses keywords and sets an ordinary
 * definition. The main form takes the build tool from PLON_MAKE_PROGRAM, the older one from its
 * second argument.
 */
#include "plBuildCommand.h"

#include "hosys/SystemTools.h"
#include "plCacheManager.h"
#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"

bool plBuildCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  // Exactly two arguments is the older form, even when the first is a keyword of the other.
  if (args.size() == 2) {
    return this->TwoArgsSignature(args);
  }
  return this->MainSignature(args);
}

bool plBuildCommand::MainSignature(std::vector<std::string> const& args)
{
  if (args.empty()) {
    this->SetError("requires at least one argument naming a Plon variable");
    return false;
  }
  const std::string& variable = args[0];

  std::string configuration;
  std::string project_name;
  std::string target;
  enum Doing
  {
    DoingNone,
    DoingConfiguration,
    DoingProjectName,
    DoingTarget
  };
  Doing doing = DoingNone;
  for (std::size_t i = 1; i < args.size(); ++i) {
    // Keywords are tested before values, so a keyword is not taken as a value: in CONFIGURATION
    // TARGET app the configuration stays empty and gets its default below, and the target is app.
    // Each value resets doing, so the last word of CONFIGURATION Debug extra is reported as
    // unknown.
    if (args[i] == "CONFIGURATION") {
      doing = DoingConfiguration;
    } else if (args[i] == "PROJECT_NAME") {
      doing = DoingProjectName;
    } else if (args[i] == "TARGET") {
      doing = DoingTarget;
    } else if (doing == DoingConfiguration) {
      doing = DoingNone;
      configuration = args[i];
    } else if (doing == DoingProjectName) {
      doing = DoingNone;
      project_name = args[i];
    } else if (doing == DoingTarget) {
      doing = DoingNone;
      target = args[i];
    } else {
      this->SetError("unknown argument \"" + args[i] + "\"");
      return false;
    }
  }

  // Without a build tool there is no command line to give: say so rather than store one
  // that cannot run.
  const char* makeprogram = this->Makefile->GetDefinition("PLON_MAKE_PROGRAM");
  if (!makeprogram || !*makeprogram) {
    this->SetError("cannot compose the build command: PLON_MAKE_PROGRAM names no build "
                   "tool.  Enabling a language finds one; -DPLON_MAKE_PROGRAM=<path> sets "
                   "it.");
    return false;
  }

  if (configuration.empty()) {
    // An empty environment variable counts as unset here and gives Release, whereas
    // TwoArgsSignature passes the empty name on.
    const char* envConfig = plsys::SystemTools::GetEnv("PLON_CONFIG_TYPE");
    configuration = envConfig && *envConfig ? envConfig : "Release";
  }
  if (project_name.empty()) {
    project_name = this->Makefile->GetProjectName();
  }

  // When no target was named the generator gets a null pointer, not an empty string.
  std::string makecommand =
    this->Makefile->GetLocalGenerator()->GetGlobalGenerator()->GenerateBuildCommand(
      makeprogram,
      project_name.c_str(),
      nullptr,
      target.empty() ? nullptr : target.c_str(),
      configuration.c_str(),
      true,
      false);
  this->Makefile->AddDefinition(variable, makecommand.c_str());
  return true;
}

bool plBuildCommand::TwoArgsSignature(std::vector<std::string> const& args)
{
  const std::string& define = args[0];
  // Only null counts as having no value: a variable set to an empty text is left as it is, too.
  const char* cacheValue = this->Makefile->GetDefinition(define);
  const std::string& makeprogram = args[1];

  // Set, even empty, the environment names the configuration.
  const char* envConfig = plsys::SystemTools::GetEnv("PLON_CONFIG_TYPE");
  std::string configType = envConfig ? envConfig : "Release";

  std::string makecommand =
    this->Makefile->GetLocalGenerator()->GetGlobalGenerator()->GenerateBuildCommand(
      makeprogram.c_str(),
      this->Makefile->GetProjectName(),
      nullptr,
      nullptr,
      configType.c_str(),
      true,
      false);

  // A value made once stays until the user changes it.
  if (cacheValue) {
    return true;
  }
  this->Makefile->AddCacheDefinition(define,
                                     makecommand.c_str(),
                                     "Command used to build entire project from the command "
                                     "line.",
                                     plCacheManager::STRING);
  return true;
}
