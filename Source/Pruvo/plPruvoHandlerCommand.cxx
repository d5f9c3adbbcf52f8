/*
 * Turns the argument list of a step command into settings for a step handler and runs that
 * handler. InitialPass drives it all: it sorts each argument into a keyword or a value, has the
 * derived class make the handler, applies the common keywords and runs the step. The two argument
 * checks share ArgumentState and KeywordIndex, which carry the keyword last seen over to the
 * argument that follows. Directories reach the step through the driver's configuration keys, which
 * are written before RunStep reads the build directory back.
 */
#include "Pruvo/plPruvoHandlerCommand.h"

#include "Pruvo/plPruvo.h"
#include "Pruvo/plPruvoGenericHandler.h"
#include "hosys/WorkingDirectory.h"
#include "plMakefile.h"
#include "plSystemTools.h"

#include <cstdlib>
#include <cstring>

// The whole table is cleared because CheckArgumentKeyword searches all its slots and skips the
// null ones. Slot 0 has no keyword here, as the numbering starts at 1.
plPruvoHandlerCommand::plPruvoHandlerCommand()
{
  for (const char*& name : this->KeywordNames) {
    name = nullptr;
  }
  this->KeywordNames[KeywordReturnValue] = "RETURN_VALUE";
  this->KeywordNames[KeywordBuild] = "BUILD";
  this->KeywordNames[KeywordSource] = "SOURCE";
  this->KeywordNames[KeywordSubmitIndex] = "SUBMIT_INDEX";
}

bool plPruvoHandlerCommand::IsA(const char* type)
{
  if (type && std::strcmp(type, "plPruvoHandlerCommand") == 0) {
    return true;
  }
  return this->plPruvoCommand::IsA(type);
}

// An empty value counts as not given here, unlike in GetValue, which returns it as an empty
// string.
const char* plPruvoHandlerCommand::GetValueOrVariable(unsigned int position,
                                                      const char* variable) const
{
  const char* value = this->KeywordValues[position];
  if (value && *value) {
    return value;
  }
  return this->Makefile->GetDefinition(variable);
}

plPruvoGenericHandler* plPruvoHandlerCommand::GetStepHandler(const char* step, const char* what)
{
  plPruvoGenericHandler* handler = this->TestDriver->GetInitializedHandler(step);
  if (!handler) {
    this->SetError(std::string("internal Pruvo error. Cannot instantiate ") + what + " handler");
  }
  return handler;
}

std::string plPruvoHandlerCommand::CollapsedOrEmpty(const char* path)
{
  return path && *path ? plsys::SystemTools::CollapseFullPath(path) : std::string();
}

void plPruvoHandlerCommand::ArgumentFailure(std::string const& message)
{
  this->Makefile->IssueMessage(plon::FATAL_ERROR, message);
  this->ArgumentState = ArgumentError;
}

bool plPruvoHandlerCommand::CheckArgumentKeyword(std::string const& arg)
{
  // APPEND takes no value, so the state goes back to none and a plain word after it is an unknown
  // argument.
  if (arg == "APPEND") {
    this->ArgumentState = ArgumentNone;
    this->AppendRequested = true;
    return true;
  }
  for (unsigned int k = 0; k < KeywordTableSize; ++k) {
    if (this->KeywordNames[k] && arg == this->KeywordNames[k]) {
      this->ArgumentState = ArgumentKeyword;
      this->KeywordIndex = k;
      return true;
    }
  }
  return false;
}

bool plPruvoHandlerCommand::CheckArgumentValue(std::string const& arg)
{
  if (this->ArgumentState != ArgumentKeyword) {
    return false;
  }
  this->ArgumentState = ArgumentNone;
  const char* keyword = this->KeywordNames[this->KeywordIndex];
  // A value already present means the keyword was repeated, as in BUILD a BUILD b. True is still
  // returned, because the argument was recognised; InitialPass stops on the error state instead.
  if (this->KeywordValues[this->KeywordIndex]) {
    this->ArgumentFailure(std::string("Called with more than one value for ") + keyword);
    return true;
  }
  // Only the pointer is kept, into the strings of the args vector of InitialPass. It must not be
  // used once that vector is gone.
  this->KeywordValues[this->KeywordIndex] = arg.c_str();
  plPruvoLog(this->TestDriver, DEBUG, "Set " << keyword << " to " << arg << "\n");
  return true;
}

bool plPruvoHandlerCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  // Sized by KeywordCount, so a derived class that adds keywords must raise the count first, or
  // its values would be stored past the end. Null marks a keyword without a value.
  this->KeywordValues.assign(this->KeywordCount, nullptr);
  this->ArgumentState = ArgumentNone;
  for (std::string const& arg : args) {
    // Keywords are tried first, so a keyword name is never taken as a value: in BUILD SOURCE x,
    // BUILD stays unset and SOURCE gets x.
    if (!this->CheckArgumentKeyword(arg) && !this->CheckArgumentValue(arg)) {
      this->SetError("called with unknown argument \"" + arg + "\".");
      return false;
    }
    if (this->ArgumentState == ArgumentError) {
      return false;
    }
  }

  if (const char* ctype = this->Makefile->GetDefinition("PRUVO_CONFIGURATION_TYPE")) {
    this->TestDriver->SetConfigType(ctype);
  }
  plPruvoLog(this->TestDriver, DEBUG, "Initialize handler\n");
  plPruvoGenericHandler* handler = this->InitializeHandler();
  if (!handler) {
    plPruvoLog(this->TestDriver,
               ERROR_MESSAGE,
               "Cannot instantiate test handler " << this->GetName() << "\n");
    return false;
  }
  handler->SetAppendMode(this->AppendRequested);
  handler->PopulateCustomVectors(this->Makefile);
  this->ApplyCommonKeywords(handler);
  return this->RunStep(handler);
}

void plPruvoHandlerCommand::ApplyCommonKeywords(plPruvoGenericHandler* handler)
{
  plPruvo* driver = this->TestDriver;
  // BUILD wins over the script variable. With neither, the key keeps its earlier value and the
  // command goes on after the message.
  if (const char* build = this->GetValue(KeywordBuild)) {
    driver->SetPruvoConfiguration("BuildDirectory",
                                  plsys::SystemTools::CollapseFullPath(build).c_str());
  } else if (const char* bdir = this->Makefile->GetDefinition("PRUVO_BINARY_DIRECTORY")) {
    driver->SetPruvoConfiguration("BuildDirectory",
                                  plsys::SystemTools::CollapseFullPath(bdir).c_str());
  } else {
    plPruvoLog(driver, ERROR_MESSAGE, "PRUVO_BINARY_DIRECTORY not set\n");
  }

  if (const char* source = this->GetValue(KeywordSource)) {
    plPruvoLog(driver, DEBUG, "Set source directory to: " << source << "\n");
    driver->SetPruvoConfiguration("SourceDirectory",
                                  plsys::SystemTools::CollapseFullPath(source).c_str());
  } else {
    driver->SetPruvoConfiguration("SourceDirectory",
                                  plsys::SystemTools::CollapseFullPath(
                                    this->Makefile->GetSafeDefinition("PRUVO_SOURCE_DIRECTORY"))
                                    .c_str());
  }

  if (const char* index = this->GetValue(KeywordSubmitIndex)) {
    // An older server only causes a message: the index is dropped and the step still runs.
    if (driver->GetVoskServerVersion() > 1) {
      handler->SetSubmitIndex(std::atoi(index));
    } else {
      plPruvoLog(driver,
                 ERROR_MESSAGE,
                 "Vosk before version 2.0 does not support collecting submissions.\n"
                 "Please upgrade the server to Vosk 2 or higher, or do not use SUBMIT_INDEX.\n");
    }
  }
}

bool plPruvoHandlerCommand::RunStep(plPruvoGenericHandler* handler)
{
  plsys::WorkingDirectory cwd;
  // An empty key names no directory: the step runs where the script is.
  std::string buildDir = this->TestDriver->GetPruvoConfiguration("BuildDirectory");
  if (!buildDir.empty() && cwd.Change(buildDir) != 0) {
    this->SetError("cannot change into the build directory: " + buildDir);
    return false;
  }
  int res = handler->ProcessHandler();
  const char* rvar = this->GetValue(KeywordReturnValue);
  // The result is stored only when RETURN_VALUE names a variable.
  if (rvar && *rvar) {
    this->Makefile->AddDefinition(rvar, std::to_string(res).c_str());
  }
  return true;
}
