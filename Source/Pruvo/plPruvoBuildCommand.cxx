/*
 * Turns the arguments of pruvo_build and the script's variables into a native build command, and
 * hands the error and warning counts back to the script. InitializeHandler prepares the step's
 * handler and stores the command in the driver's configuration, calling MakeBuildCommand only if
 * the script gives no command itself. InitialPass then reads the counts through the BuildHandler
 * pointer that InitializeHandler has set.
 */
#include "Pruvo/plPruvoBuildCommand.h"

#include "Pruvo/plPruvo.h"
#include "Pruvo/plPruvoBuildHandler.h"
#include "plGlobalGenerator.h"
#include "plMakefile.h"
#include "plon.h"

#include <cstring>

plPruvoBuildCommand::plPruvoBuildCommand()
{
  // Each name sits at the index by which GetValue and GetValueOrVariable later ask for it, so a
  // new keyword needs an enumerator below KeywordBuildLast and its name here.
  this->KeywordNames[KeywordNumberErrors] = "NUMBER_ERRORS";
  this->KeywordNames[KeywordNumberWarnings] = "NUMBER_WARNINGS";
  this->KeywordNames[KeywordTarget] = "TARGET";
  this->KeywordNames[KeywordConfiguration] = "CONFIGURATION";
  this->KeywordNames[KeywordFlags] = "FLAGS";
  this->KeywordNames[KeywordProjectName] = "PROJECT_NAME";
  this->KeywordCount = KeywordBuildLast;
}

plPruvoBuildCommand::~plPruvoBuildCommand() = default;

const char* plPruvoBuildCommand::GetFullDocumentation()
{
  return "  pruvo_build([BUILD build_dir] [TARGET target] [RETURN_VALUE res]\n"
         "              [APPEND][NUMBER_ERRORS val] [NUMBER_WARNINGS val])\n"
         "Builds the given build directory and stores results in Build.xml. If no BUILD is "
         "given, the PRUVO_BINARY_DIRECTORY variable is used.\n"
         "The TARGET variable can be used to specify a build target.  If none is specified, "
         "the \"all\" target will be built.\n"
         "The RETURN_VALUE option specifies a variable in which to store the return value of "
         "the native build tool. The NUMBER_ERRORS and NUMBER_WARNINGS options specify "
         "variables in which to store the number of build errors and warnings detected.\n"
         "The APPEND option marks results for append to those previously submitted to a "
         "dashboard server since the last pruvo_start.  Append semantics are defined by the "
         "dashboard server in use.";
}

bool plPruvoBuildCommand::InitialPass(std::vector<std::string> const& args,
                                      plExecutionStatus& status)
{
  bool ret = this->plPruvoHandlerCommand::InitialPass(args, status);
  // InitializeHandler sets this pointer only when it obtains a handler; without one there are no
  // counts to store.
  if (!this->BuildHandler) {
    return ret;
  }
  const char* errors = this->GetValue(KeywordNumberErrors);
  // The keyword's value is the name of a variable: with NUMBER_ERRORS nerr and 3 errors, nerr
  // becomes "3". The result of the base pass is not consulted, so counts are stored after a failed
  // pass too.
  if (errors && *errors) {
    this->Makefile->AddDefinition(errors,
                                  std::to_string(this->BuildHandler->GetTotalErrors()).c_str());
  }
  const char* warnings = this->GetValue(KeywordNumberWarnings);
  if (warnings && *warnings) {
    this->Makefile->AddDefinition(warnings,
                                  std::to_string(this->BuildHandler->GetTotalWarnings()).c_str());
  }
  return ret;
}

plPruvoGenericHandler* plPruvoBuildCommand::InitializeHandler()
{
  plPruvo* driver = this->TestDriver;
  plPruvoGenericHandler* handler = this->GetStepHandler("build", "build");
  if (!handler) {
    return nullptr;
  }
  this->BuildHandler = static_cast<plPruvoBuildHandler*>(handler);

  const char* buildCommand = this->Makefile->GetDefinition("PRUVO_BUILD_COMMAND");
  // A command from the script is used as it stands; the target, configuration, flags and project
  // name are then not looked at.
  if (buildCommand && *buildCommand) {
    driver->SetPruvoConfiguration("MakeCommand", buildCommand);
  } else {
    std::string line;
    if (!this->MakeBuildCommand(line)) {
      return nullptr;
    }
    driver->SetPruvoConfiguration("MakeCommand", line.c_str());
  }
  // Tested for null only, so a variable that is defined but empty still replaces the setting.
  if (const char* useLaunchers = this->Makefile->GetDefinition("PRUVO_USE_LAUNCHERS")) {
    driver->SetPruvoConfiguration("UseLaunchers", useLaunchers);
  }
  return handler;
}

// On failure the error is set, the result is false and line is left unchanged.
bool plPruvoBuildCommand::MakeBuildCommand(std::string& line)
{
  plPruvo* driver = this->TestDriver;
  const char* generator = this->Makefile->GetDefinition("PRUVO_PLON_GENERATOR");
  const char* project = this->GetValueOrVariable(KeywordProjectName, "PRUVO_PROJECT_NAME");
  std::string config;
  if (const char* c = this->GetValueOrVariable(KeywordConfiguration, "PRUVO_BUILD_CONFIGURATION")) {
    config = c;
  }
  // The keyword or variable comes first, then the driver's type, then "Debug". With neither of the
  // first two given and a driver set to Release, the result is "Release".
  if (config.empty()) {
    config = driver->GetConfigType();
  }
  if (config.empty()) {
    config = "Debug";
  }
  const char* flags = this->GetValueOrVariable(KeywordFlags, "PRUVO_BUILD_FLAGS");
  const char* target = this->GetValueOrVariable(KeywordTarget, "PRUVO_BUILD_TARGET");

  // Only the generator and the project are required; flags and target may be null and are passed
  // on like that.
  if (!generator || !*generator || !project || !*project) {
    this->SetError("has no project to build. If this is a \"built with Plon\" project, verify "
                   "that PRUVO_PLON_GENERATOR and PRUVO_PROJECT_NAME are set.\n"
                   "PRUVO_PROJECT_NAME is usually set in PruvoConfig.plon.");
    return false;
  }
  plon* pl = this->Makefile->GetPlonInstance();
  // The member owns the generator and drops the one from an earlier call. A missing plon instance
  // ends in the same error as an unknown name.
  this->BuildGenerator.reset(pl ? pl->CreateGlobalGenerator(generator) : nullptr);
  if (!this->BuildGenerator) {
    this->SetError(std::string("could not create generator named \"") + generator + "\"");
    return false;
  }
  // Has to run before PLON_MAKE_PROGRAM is read, so that a program it records in the makefile is
  // picked up.
  this->BuildGenerator->FindMakeProgram(this->Makefile);
  const char* makeProgram = this->Makefile->GetDefinition("PLON_MAKE_PROGRAM");
  line = this->BuildGenerator->GenerateBuildCommand(
    makeProgram, project, flags, target, config.c_str(), true, false);
  plPruvoLog(driver, HANDLER_VERBOSE_OUTPUT, "SetMakeCommand:" << line << "\n");
  return true;
}
