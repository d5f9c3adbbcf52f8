/*
 * Takes each queued dashboard script through the same steps: make its path absolute, refuse it if
 * scripts nest too deeply, then read it in an interpreter built here or start pruvo again for it.
 * A failing script does not stop the queue. A script read here that leaves
 * PRUVO_RUN_CURRENT_SCRIPT on is followed by the variable-driven run, which takes its settings
 * from the same interpreter. Elapsed and remaining time both count from ScriptStartedAt, so that
 * is set before the script runs. The nesting count is shared by the handlers of this process and
 * reaches children through the environment.
 */
#include "Pruvo/plPruvoScriptHandler.h"

#include "Pruvo/plPruvoBuildCommand.h"
#include "Pruvo/plPruvoConfigureCommand.h"
#include "Pruvo/plPruvoCoverageCommand.h"
#include "Pruvo/plPruvoEmptyBinaryDirectoryCommand.h"
#include "Pruvo/plPruvoMemCheckCommand.h"
#include "Pruvo/plPruvoReadCustomFilesCommand.h"
#include "Pruvo/plPruvoRunScriptCommand.h"
#include "Pruvo/plPruvoSleepCommand.h"
#include "Pruvo/plPruvoStartCommand.h"
#include "Pruvo/plPruvoSubmitCommand.h"
#include "Pruvo/plPruvoTestCommand.h"
#include "Pruvo/plPruvoUpdateCommand.h"
#include "hosys/Process.h"
#include "plDocumentationEntry.h"
#include "plFunctionBlocker.h"
#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plon.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// Scripts nest through pruvo_run_script, in this process or in child processes; a chain that
// runs itself again ends here instead of exhausting the stack or the process table.
const int MaxScriptDepth = 20;
const char* const ScriptDepthVariable = "PRUVO_SCRIPT_DEPTH";
// Scripts in progress in this process. It is no member because a nested script gets a handler of
// its own, and the limit has to count across handlers.
int InProcessDepth = 0;

// Depth handed down by the parent pruvo. It is 0 when the variable is unset, and atoi also gives 0
// for text that is no number.
int InheritedScriptDepth()
{
  const char* depth = plsys::SystemTools::GetEnv(ScriptDepthVariable);
  return depth ? std::atoi(depth) : 0;
}

// The shown form of one argument of a child's command line: the drop-site password stays out
// of the logs.
std::string ShownArgument(const char* arg)
{
  static const char prefix[] = "DropSitePassword=";
  // The -1 leaves out the terminating zero of the prefix; with it the comparison would match an
  // empty password alone and show every other one.
  if (std::strncmp(arg, prefix, sizeof(prefix) - 1) == 0) {
    return std::string(prefix) + "******";
  }
  return arg;
}

// Refreshes the elapsed-time variable before every command of the script; it never takes a
// command over.
class plPruvoScriptFunctionBlocker : public plFunctionBlocker
{
public:
  explicit plPruvoScriptFunctionBlocker(plPruvoScriptHandler* handler)
    : Handler(handler)
  {
  }
  bool IsFunctionBlocked(const plListFileFunction&, plMakefile&, plExecutionStatus&) override
  {
    this->Handler->UpdateElapsedTime();
    return false;
  }

private:
  // Borrowed: the blocker goes away with the makefile, which the handler deletes in
  // DeleteInterpreter.
  plPruvoScriptHandler* Handler;
};

} // namespace

plPruvoScriptHandler::plPruvoScriptHandler() = default;

plPruvoScriptHandler::~plPruvoScriptHandler()
{
  // Called explicitly because the members alone would be destroyed in reverse order of
  // declaration, the plon object before the generators that use it.
  this->DeleteInterpreter();
}

bool plPruvoScriptHandler::IsA(const char* type)
{
  return std::strcmp(type, "plPruvoScriptHandler") == 0 || std::strcmp(type, "plObject") == 0;
}

// Takes the interpreter down from the inside out: the local generator with its makefile, then the
// global generator, then the plon object both depend on. ScriptMakefile is a plain pointer into
// the local generator, so it is cleared first and callers can test it for null. Calling this with
// no interpreter does nothing.
void plPruvoScriptHandler::DeleteInterpreter()
{
  this->ScriptMakefile = nullptr;
  this->ScriptLocalGenerator.reset();
  this->ScriptGlobalGenerator.reset();
  this->ScriptPlon.reset();
}

// Returns the settings and the interpreter to a blank state. The script queue is not touched, so
// scripts added earlier are still run.
void plPruvoScriptHandler::Initialize()
{
  this->plPruvoGenericHandler::Initialize();
  this->BackupRequested = false;
  this->EraseBinaryDirectory = false;
  this->EraseBinaryDirectoryOnce = false;
  for (std::string* s : { &this->SourceDirectory,
                          &this->BinaryDirectory,
                          &this->BackupSourceDirectory,
                          &this->BackupBinaryDirectory,
                          &this->DashboardRoot,
                          &this->CheckoutCommand,
                          &this->TestCommands,
                          &this->UpdateCommand,
                          &this->EnvironmentList,
                          &this->InitialCacheText,
                          &this->ConfigureCommand,
                          &this->ConfigureOutputFile }) {
    s->clear();
  }
  this->ExtraUpdateList.clear();
  this->MinimumIntervalSeconds = 1200;
  this->ContinuousSeconds = -1;
  this->ScriptStartedAt = 0;
  this->DeleteInterpreter();
}

void plPruvoScriptHandler::AddConfigurationScript(const char* script, bool inProcess)
{
  this->ScriptQueue.emplace_back(script);
  this->ScriptInProcess.push_back(inProcess);
}

int plPruvoScriptHandler::ProcessHandler()
{
  // A failure anywhere fails the whole run: results are not summed, so -1 and 1 cannot cancel.
  bool failed = false;
  for (size_t i = 0; i < this->ScriptQueue.size(); ++i) {
    std::string script = plsys::SystemTools::CollapseFullPath(this->ScriptQueue[i].c_str());
    int result = this->RunConfigurationScript(script, this->ScriptInProcess[i]);
    if (result != 0) {
      plPruvoLog(this->TestDriver, DEBUG, "Script " << script << " returned " << result << "\n");
      failed = true;
    }
  }
  return failed ? -1 : 0;
}

// Adds the scripts above this process to those running inside it. With 15 inherited and 4 in
// progress the sum is 19 and one more may start; with 5 in progress it is 20 and the script is
// refused.
bool plPruvoScriptHandler::NestingAllowed(const std::string& script)
{
  if (InheritedScriptDepth() + InProcessDepth < MaxScriptDepth) {
    return true;
  }
  plPruvoLog(this->TestDriver,
             ERROR_MESSAGE,
             "Dashboard scripts nested more than " << MaxScriptDepth
                                                   << " deep; not running: " << script << "\n");
  return false;
}

int plPruvoScriptHandler::RunConfigurationScript(const std::string& script, bool inProcess)
{
  // Has to come before anything that calls PutEnv: the depth variable set for a child and the
  // PRUVO_ENVIRONMENT entries of a dashboard are meant to last for this script, not for the next
  // one in the queue.
  plSystemTools::SaveRestoreEnvironment sre;
  if (!this->NestingAllowed(script)) {
    return -1;
  }
  this->ScriptStartedAt = plsys::SystemTools::GetTime();
  int result;
  // Raised only after the nesting check has passed and lowered on the single way out below, so a
  // refused script leaves the count as it was.
  ++InProcessDepth;
  if (inProcess) {
    plPruvoLog(this->TestDriver, HANDLER_VERBOSE_OUTPUT, "Reading Script: " << script << "\n");
    result = this->ReadInScript(script);
  } else {
    plPruvoLog(this->TestDriver, HANDLER_VERBOSE_OUTPUT, "Executing Script: " << script << "\n");
    result = this->ExecuteScript(script);
  }
  // ReadInScript turns the variable on before reading, so a script gets the variable-driven run
  // unless it sets the variable off itself. A script that failed never gets here with result 0.
  if (result == 0 && this->ScriptMakefile &&
      this->ScriptMakefile->IsOn("PRUVO_RUN_CURRENT_SCRIPT")) {
    result = this->RunCurrentScript();
  }
  --InProcessDepth;
  return result;
}

int plPruvoScriptHandler::ExecuteScript(const std::string& script)
{
  plPruvo* driver = this->TestDriver;
  // Bare pointers into strings of the driver and the caller. Those strings must stay unchanged
  // until the failure message at the end, which reads argv again.
  std::vector<const char*> argv;
  argv.push_back(driver->GetPruvoSelf().c_str());
  argv.push_back("-SR");
  argv.push_back(script.c_str());
  // The child repeats this command line without its -SR scripts, which would run again there.
  const std::vector<std::string>& initial = driver->GetInitialCommandLineArguments();
  // Starts at 1 because the program name is already in place. Each -SR is dropped together with
  // the script after it: "-SR a.plon -V" passes on just "-V".
  for (size_t i = 1; i < initial.size(); ++i) {
    if (initial[i] == "-SR" || initial[i] == "--script-run") {
      ++i;
      continue;
    }
    argv.push_back(initial[i].c_str());
  }
  // The process library finds the end of the command by this null entry; the loop that builds the
  // failure message has to skip it.
  argv.push_back(nullptr);

  // The child's own run of this script counts it again.
  std::string depth = std::string(ScriptDepthVariable) + "=" +
    std::to_string(InheritedScriptDepth() + InProcessDepth - 1);
  // The child inherits this value. A top-level script has InProcessDepth 1 here, so the child gets
  // 0 + 1 - 1 = 0 and counts itself to 1; a script nested below that one hands down 0 + 2 - 1 = 1.
  plsys::SystemTools::PutEnv(depth.c_str());

  plPruvoLog(
    driver, HANDLER_VERBOSE_OUTPUT, "Executable for Pruvo is: " << driver->GetPruvoSelf() << "\n");
  plsysProcess* cp = plsysProcess_New();
  plsysProcess_SetCommand(cp, argv.data());
  plsysProcess_Execute(cp);
  std::vector<char> out;
  std::vector<char> err;
  std::string line;
  int pipe;
  while ((pipe = plSystemTools::WaitForLine(cp, line, 100.0, out, err)) != plsysProcessPipe::None) {
    // A timeout means 100 seconds without a full line, not the end of the child. The loop goes on
    // waiting, and the line is emptied so that old text is not logged again.
    if (pipe == plsysProcessPipe::Timeout) {
      line.clear();
    }
    plPruvoLog(driver, HANDLER_VERBOSE_OUTPUT, "Output: " << line << "\n");
    if (pipe == plsysProcessPipe::STDERR) {
      plPruvoLog(driver, ERROR_MESSAGE, line << "\n");
    } else if (pipe == plsysProcessPipe::STDOUT) {
      plPruvoLog(driver, HANDLER_VERBOSE_OUTPUT, line << "\n");
    }
  }
  plsysProcess_WaitForExit(cp, nullptr);
  int state = plsysProcess_GetState(cp);
  int result = 0;
  bool failed = false;
  // A child that exits by itself decides the result through its exit value, whatever it wrote to
  // its error output. A crash, a timeout or a failed start sets failed and ends in -1, which keeps
  // the two kinds apart for the message below.
  switch (state) {
    case plsysProcessState::Exited:
      result = plsysProcess_GetExitValue(cp);
      break;
    case plsysProcessState::Exception:
      plPruvoLog(driver,
                 ERROR_MESSAGE,
                 "\tThere was an exception: " << plsysProcess_GetExceptionString(cp) << " "
                                              << plsysProcess_GetExitException(cp) << "\n");
      failed = true;
      break;
    case plsysProcessState::Expired:
      plPruvoLog(driver, ERROR_MESSAGE, "\tThere was a timeout\n");
      failed = true;
      break;
    case plsysProcessState::Error:
      plPruvoLog(driver,
                 ERROR_MESSAGE,
                 "\tError executing pruvo: " << plsysProcess_GetErrorString(cp) << "\n");
      failed = true;
      break;
    default:
      break;
  }
  // The exception and error strings belong to the process object, so they are logged before this;
  // the message below needs just the copied state number.
  plsysProcess_Delete(cp);
  if (!failed) {
    return result;
  }
  std::ostringstream message;
  message << "Error running command: [" << state << "] ";
  for (const char* arg : argv) {
    if (arg) {
      message << ShownArgument(arg) << " ";
    }
  }
  message << argv[0] << "\n";
  driver->Log(plPruvo::ERROR_MESSAGE, __FILE__, __LINE__, message.str().c_str());
  return -1;
}

void plPruvoScriptHandler::CreatePlon()
{
  this->DeleteInterpreter();
  this->ScriptPlon.reset(new plon);
  this->ScriptPlon->AddPlonPaths();
  this->ScriptGlobalGenerator.reset(new plGlobalGenerator);
  // The order counts: the global generator must know its plon object before it creates the local
  // generator, and the makefile comes from the latter.
  this->ScriptGlobalGenerator->SetPlonInstance(this->ScriptPlon.get());
  this->ScriptLocalGenerator.reset(this->ScriptGlobalGenerator->CreateLocalGenerator());
  this->ScriptMakefile = this->ScriptLocalGenerator->GetMakefile();

  // Relative paths of the script's commands are taken from where pruvo runs.  Where that
  // directory is gone, pruvo only prints its help, which lists the commands.
  if (plsys::SystemTools::HasCurrentWorkingDirectory()) {
    std::string cwd = plsys::SystemTools::GetCurrentWorkingDirectory(true);
    this->ScriptMakefile->SetStartDirectory(cwd);
    this->ScriptMakefile->SetStartOutputDirectory(cwd);
  }

  // Done before the pruvo commands are added, so that it works on plon's own command table alone.
  this->ScriptPlon->RemoveUnscriptableCommands();
  this->AddPruvoCommand(new plPruvoBuildCommand);
  this->AddPruvoCommand(new plPruvoConfigureCommand);
  this->AddPruvoCommand(new plPruvoCoverageCommand);
  this->AddPruvoCommand(new plPruvoEmptyBinaryDirectoryCommand);
  this->AddPruvoCommand(new plPruvoMemCheckCommand);
  this->AddPruvoCommand(new plPruvoReadCustomFilesCommand);
  this->AddPruvoCommand(new plPruvoRunScriptCommand);
  this->AddPruvoCommand(new plPruvoSleepCommand);
  this->AddPruvoCommand(new plPruvoStartCommand);
  this->AddPruvoCommand(new plPruvoSubmitCommand);
  this->AddPruvoCommand(new plPruvoTestCommand);
  this->AddPruvoCommand(new plPruvoUpdateCommand);
}

// Gives the command its way back to the driver and this handler before registering it. The
// interpreter owns the command from then on.
void plPruvoScriptHandler::AddPruvoCommand(plPruvoCommand* command)
{
  command->TestDriver = this->TestDriver;
  command->ScriptHandler = this;
  this->ScriptPlon->AddCommand(command);
}

void plPruvoScriptHandler::GetCommandDocumentation(std::vector<plDocumentationEntry>& entries) const
{
  // Without an earlier CreatePlon there are no commands to describe, and entries is left as it
  // came.
  if (this->ScriptPlon) {
    this->ScriptPlon->GetCommandDocumentation(entries, true, true);
  }
}

// Returns 1 for a missing file, 2 for an error while reading and 0 otherwise. The interpreter is
// kept afterwards, because the variable-driven run still reads the script's variables from it.
int plPruvoScriptHandler::ReadInScript(const std::string& total)
{
  plSystemTools::ResetErrorOccuredFlag();
  std::string script = total;
  std::string arg;
  // The first comma ends the path, and later ones belong to the argument: "/d/n.plon,a,b" gives
  // the script "/d/n.plon" and the argument "a,b". A script path can therefore hold no comma.
  std::string::size_type comma = total.find(',');
  if (comma != std::string::npos) {
    script = total.substr(0, comma);
    arg = total.substr(comma + 1);
  }
  if (!plsys::SystemTools::FileExists(script.c_str())) {
    plSystemTools::Error("Cannot find file: ", script.c_str());
    return 1;
  }

  this->CreatePlon();
  plMakefile* mf = this->ScriptMakefile;
  mf->AddDefinition("PRUVO_SCRIPT_DIRECTORY", plsys::SystemTools::GetFilenamePath(script).c_str());
  mf->AddDefinition("PRUVO_SCRIPT_NAME", plsys::SystemTools::GetFilenameName(script).c_str());
  mf->AddDefinition("PRUVO_EXECUTABLE_NAME", this->TestDriver->GetPruvoSelf().c_str());
  mf->AddDefinition("PLON_EXECUTABLE_NAME", this->TestDriver->GetPlonSelf().c_str());
  mf->AddDefinition("PRUVO_RUN_CURRENT_SCRIPT", true);
  // Sets the variable once by hand, so it is already defined when the blocker is installed and the
  // first file is read.
  this->UpdateElapsedTime();
  if (!arg.empty()) {
    mf->AddDefinition("PRUVO_SCRIPT_ARG", arg.c_str());
  }
  mf->AddFunctionBlocker(new plPruvoScriptFunctionBlocker(this));

  std::string module = mf->GetModulesFile("PruvoScriptMode.plon");
  // Both tests are needed: a command can report an error while the reading of the file itself
  // succeeds. The module is read first, so its definitions are there for the script.
  if (!mf->ReadListFile(module.c_str()) || plSystemTools::GetErrorOccuredFlag()) {
    plPruvoLog(this->TestDriver, ERROR_MESSAGE, "Error in read:" << module << "\n");
    return 2;
  }
  if (!mf->ReadListFile(script.c_str()) || plSystemTools::GetErrorOccuredFlag()) {
    plPruvoLog(this->TestDriver, ERROR_MESSAGE, "Error in read script: " << script << "\n");
    plSystemTools::ResetErrorOccuredFlag();
    return 2;
  }
  return 0;
}

void plPruvoScriptHandler::UpdateElapsedTime()
{
  if (!this->ScriptLocalGenerator) {
    return;
  }
  // The cast drops the fraction, so 12.7 seconds become "12".
  unsigned int elapsed =
    static_cast<unsigned int>(plsys::SystemTools::GetTime() - this->ScriptStartedAt);
  char buf[32];
  std::snprintf(buf, sizeof(buf), "%i", static_cast<int>(elapsed));
  this->ScriptLocalGenerator->GetMakefile()->AddDefinition("PRUVO_ELAPSED_TIME", buf);
}

// With a limit of 3600 and 600 seconds gone the answer is 3000. Past the limit it turns negative,
// so callers must not take it for a duration unchecked.
double plPruvoScriptHandler::GetRemainingTimeAllowed()
{
  const char* limit =
    this->ScriptMakefile ? this->ScriptMakefile->GetDefinition("PRUVO_TIME_LIMIT") : nullptr;
  if (!limit) {
    return 10000000;
  }
  return std::atof(limit) - (plsys::SystemTools::GetTime() - this->ScriptStartedAt);
}

bool plPruvoScriptHandler::RunScript(plPruvo* pruvo,
                                     const char* script,
                                     bool inProcess,
                                     int* result)
{
  // A nested script clears and sets the process-wide error flags for itself; the calling
  // script keeps its own, so its earlier errors still count and the nested failure shows
  // only in the result.
  bool errorOccured = plSystemTools::s_ErrorOccured;
  bool fatalErrorOccured = plSystemTools::s_FatalErrorOccured;
  std::unique_ptr<plPruvoScriptHandler> sh(new plPruvoScriptHandler);
  sh->SetTestDriver(pruvo);
  sh->AddConfigurationScript(script, inProcess);
  int res = sh->ProcessHandler();
  if (result) {
    *result = res;
  }
  // The handler goes before the flags are put back; an error raised while it is torn down would
  // otherwise count against the calling script.
  sh.reset();
  plSystemTools::ResetErrorOccuredFlag();
  if (errorOccured) {
    plSystemTools::SetErrorOccured();
  }
  if (fatalErrorOccured) {
    plSystemTools::SetFatalErrorOccured();
  }
  return true;
}

// A directory without PlonCache.txt is left alone and still gives true, so true does not prove
// that the tree is gone. False means a refused name or a removal that failed.
bool plPruvoScriptHandler::EmptyBinaryDirectory(const char* directory)
{
  // Names of one character, such as "/" or ".", are refused before anything is looked up or
  // removed.
  if (!directory || std::strlen(directory) < 2) {
    return false;
  }
  std::string check = std::string(directory) + "/PlonCache.txt";
  if (plsys::SystemTools::FileExists(check.c_str()) &&
      !plsys::SystemTools::RemoveADirectory(directory)) {
    return false;
  }
  return true;
}

void plPruvoScriptHandler::SleepInSeconds(unsigned int secondsToWait)
{
  sleep(secondsToWait);
}
