/*
 * Command-line words are first stored in members; ProcessHandler then configures, builds and tests
 * in that order, and the first step that fails ends the run with 1. Plon's messages reach one
 * string through callbacks, while a separate stream gathers the report that fills Output, except
 * where a time-out or a missing option supplies its own text. The build and the test draw on one
 * shared start time. The configuration type lives in the driver, so it has to be settled before
 * the configure and build steps read it.
 */
#include "Pruvo/plPruvoBuildAndTestHandler.h"

#include "Pruvo/plPruvoTestHandler.h"
#include "hosys/Process.h"
#include "hosys/SystemTools.h"
#include "hosys/WorkingDirectory.h"
#include "plGlobalGenerator.h"
#include "plOStringStream.h"
#include "plSystemTools.h"
#include "plon.h"

#include <cstdlib>
#include <cstring>

namespace {

// The untyped pointer is the capture string of RunPlonAndTest, here and in the two callbacks
// below. The bool is left as it came, so a message is recorded and nothing else changes.
void PlonMessageCallback(const char* m, const char*, bool&, void* s)
{
  std::string* out = static_cast<std::string*>(s);
  *out += m;
  *out += "\n";
}

// The text is taken by its length, not up to a zero byte, and no line end is added, so output that
// arrives in pieces joins up unchanged.
void PlonStdoutCallback(const char* m, int len, void* s)
{
  std::string* out = static_cast<std::string*>(s);
  out->append(m, static_cast<size_t>(len));
}

void PlonProgressCallback(const char* msg, float, void* s)
{
  std::string* out = static_cast<std::string*>(s);
  *out += msg;
  *out += "\n";
}

// Removes the process-wide callbacks on every way out, before the string they write to dies.
class plSetupOutputCaptureCleanup
{
public:
  ~plSetupOutputCaptureCleanup()
  {
    plSystemTools::SetErrorCallback(nullptr, nullptr);
    plSystemTools::SetStdoutCallback(nullptr, nullptr);
  }
};

const char* const TimeoutText = "--build-and-test timeout exceeded. ";

} // namespace

plPruvoBuildAndTestHandler::plPruvoBuildAndTestHandler() = default;

bool plPruvoBuildAndTestHandler::IsA(const char* type)
{
  return std::strcmp(type, "plPruvoBuildAndTestHandler") == 0 || std::strcmp(type, "plObject") == 0;
}

void plPruvoBuildAndTestHandler::Initialize()
{
  // BuildAllTargets may have added an empty entry to this list; the other options of this class
  // keep their values here.
  this->BuildTargets.clear();
  this->plPruvoGenericHandler::Initialize();
}

int plPruvoBuildAndTestHandler::ProcessHandler()
{
  this->Output.clear();
  // The error flag belongs to the whole process. Clearing it before the run keeps older errors
  // out, and clearing it afterwards keeps this run's errors from the caller, who gets the result
  // as the return value.
  plSystemTools::ResetErrorOccuredFlag();
  int retv = this->RunPlonAndTest(&this->Output);
  plSystemTools::ResetErrorOccuredFlag();
  return retv;
}

// With a Timeout of 60 and 45 seconds gone, remaining is 15 and the result is true; at 60 seconds
// it is 0 and the result is false. A result of true with remaining at 0 therefore means that no
// limit is set. On false the report is replaced by the time-out text alone.
bool plPruvoBuildAndTestHandler::TimeLeft(double startTime,
                                          double& remaining,
                                          std::string* outstring) const
{
  remaining = 0;
  if (this->Timeout <= 0) {
    return true;
  }
  remaining = this->Timeout - (plsys::SystemTools::GetTime() - startTime);
  if (remaining <= 0) {
    *outstring = TimeoutText;
    return false;
  }
  return true;
}

// Returns 1 with the report set on failure. On success it returns 0 and only adds to the stream,
// since the caller sets the report after the build.
int plPruvoBuildAndTestHandler::RunPlon(std::string* outstring,
                                        plOStringStream& out,
                                        std::string& plonOutString,
                                        plon* pl)
{
  std::vector<std::string> args;
  // The first word stands for the program itself, as in argv; the real arguments follow it.
  args.push_back(this->TestDriver->GetPlonSelf());
  args.push_back(this->SourceDir);
  args.push_back("-G" + this->BuildGenerator);
  const std::string& config = this->TestDriver->GetConfigType();
  if (!config.empty()) {
    args.push_back("-DPLON_BUILD_TYPE:STRING=" + config);
  }
  args.insert(args.end(), this->BuildOptions.begin(), this->BuildOptions.end());

  bool failed = pl->Run(args) != 0;
  // The second pass uses the same arguments and runs only if the first succeeded; a failure of
  // either fails the step.
  if (!failed && this->BuildTwoConfig) {
    failed = pl->Run(args) != 0;
  }
  if (failed) {
    out << "Error: plon execution failed\n";
    out << plonOutString << "\n";
    *outstring = out.str();
    return 1;
  }
  out << "======== Plon output     ======\n";
  out << plonOutString;
  out << "======== End Plon output ======\n";
  return 0;
}

bool plPruvoBuildAndTestHandler::BuildAllTargets(plOStringStream& out,
                                                 std::string* outstring,
                                                 plon& pl,
                                                 double startTime)
{
  if (this->BuildTargets.empty()) {
    // An empty name stands for the default target, so that the loop below runs at least once.
    this->BuildTargets.emplace_back();
  }
  const std::string& configType = this->TestDriver->GetConfigType();
  const char* config = configType.empty() ? "Debug" : configType.c_str();
  for (const std::string& target : this->BuildTargets) {
    // The time left is worked out anew for each target, so a slow target leaves less for those
    // after it.
    double remaining;
    if (!this->TimeLeft(startTime, remaining, outstring)) {
      return false;
    }
    std::string output;
    int retVal = pl.GetGlobalGenerator()->Build(this->SourceDir.c_str(),
                                                this->BinaryDir.c_str(),
                                                this->BuildProject.c_str(),
                                                target.c_str(),
                                                &output,
                                                this->BuildMakeProgram.c_str(),
                                                config,
                                                !this->BuildNoClean,
                                                false,
                                                remaining,
                                                false,
                                                nullptr,
                                                std::vector<std::string>());
    // Added before the result is checked, so that the output of a failing build is in the report
    // too. The first failure stops the remaining targets.
    out << output;
    if (retVal) {
      *outstring = out.str();
      return false;
    }
  }
  return true;
}

int plPruvoBuildAndTestHandler::RunPlonAndTest(std::string* outstring)
{
  std::string plonOutString;
  plSystemTools::SetErrorCallback(PlonMessageCallback, &plonOutString);
  plSystemTools::SetStdoutCallback(PlonStdoutCallback, &plonOutString);
  // Declared after plonOutString because locals are destroyed in reverse order: the callbacks are
  // gone before the string is, on each return below.
  plSetupOutputCaptureCleanup cleanup;
  plOStringStream out;
  plPruvo* d = this->TestDriver;

  if (this->BuildGenerator.empty() || this->BuildMakeProgram.empty()) {
    *outstring = "--build-and-test requires that both the generator and makeprogram be provided "
                 "using the --build-generator and --build-makeprogram command line options. ";
    return 1;
  }

  // Without a configuration type, the place where the sample file is found decides it. The type is
  // set on the driver, where RunPlon, BuildAllTargets and the later executable search can use it,
  // so this has to come first.
  if (d->GetConfigType().empty() && !this->ConfigSample.empty()) {
    std::string fullPath;
    std::string resultingConfig;
    std::vector<std::string> extraPaths;
    std::vector<std::string> failed;
    fullPath = plPruvoTestHandler::FindExecutable(
      d, this->ConfigSample.c_str(), resultingConfig, extraPaths, failed);
    if (!fullPath.empty() && !resultingConfig.empty()) {
      d->SetConfigType(resultingConfig.c_str());
    }
    out << "Using config sample with results: " << fullPath << " and " << resultingConfig
        << std::endl;
  }

  // The time-out counts from here and so includes configuring, but it is only checked before each
  // target and before the test; RunPlon is not given a limit.
  double startTime = plsys::SystemTools::GetTime();
  plsys::WorkingDirectory cwd;
  out << "Internal plon changing into directory: " << this->BinaryDir << std::endl;
  if (!plsys::SystemTools::FileIsDirectory(this->BinaryDir.c_str())) {
    plsys::SystemTools::MakeDirectory(this->BinaryDir.c_str());
  }
  cwd.Change(this->BinaryDir);

  plon pl;
  pl.SetProgressCallback(PlonProgressCallback, &plonOutString);
  pl.SetGlobalGenerator(pl.CreateGlobalGenerator(this->BuildGenerator.c_str()));

  if (!this->BuildNoPlon) {
    if (this->RunPlon(outstring, out, plonOutString, &pl)) {
      return 1;
    }
  } else if (!pl.GetGlobalGenerator()) {
    // Nothing configured means nothing would tell of the bad name: say it here.
    out << "Error: no generator named \"" << this->BuildGenerator
        << "\" is known; nothing was built.\n";
    *outstring = out.str();
    return 1;
  }

  if (!this->BuildAllTargets(out, outstring, pl, startTime)) {
    return 1;
  }
  *outstring = out.str();
  if (this->TestCommand.empty()) {
    return 0;
  }

  std::vector<std::string> extraPaths;
  if (!this->ExecutableDirectory.empty()) {
    // Extra entries are full candidate paths and not directories: "/b/bin" and "t1" give
    // "/b/bin/t1".
    extraPaths.push_back(this->ExecutableDirectory + "/" + this->TestCommand);
  }
  std::vector<std::string> failed;
  std::string resultingConfig;
  std::string fullPath = plPruvoTestHandler::FindExecutable(
    d, this->TestCommand.c_str(), resultingConfig, extraPaths, failed);
  if (!plsys::SystemTools::FileExists(fullPath.c_str())) {
    out << "Could not find path to executable, perhaps it was not built: " << this->TestCommand
        << "\n";
    out << "tried to find it in these places:\n";
    out << fullPath << "\n";
    for (const std::string& f : failed) {
      out << f << "\n";
    }
    *outstring = out.str();
    return 1;
  }

  // The array holds pointers into fullPath and TestCommandArgs, so neither may change until
  // RunTest returns. The null pointer marks its end.
  std::vector<const char*> testCommand;
  testCommand.push_back(fullPath.c_str());
  for (const std::string& a : this->TestCommandArgs) {
    testCommand.push_back(a.c_str());
  }
  testCommand.push_back(nullptr);
  if (!this->BuildRunDir.empty()) {
    out << "Run test in directory: " << this->BuildRunDir << "\n";
    cwd.Change(this->BuildRunDir);
  }
  out << "Running test command: \"" << fullPath << "\"";
  for (const std::string& a : this->TestCommandArgs) {
    out << " \"" << a << "\"";
  }
  out << "\n";

  double remaining;
  // The configure and build steps may have used up the whole limit, in which case the test is not
  // started.
  if (!this->TimeLeft(startTime, remaining, outstring)) {
    return 1;
  }
  std::string output;
  int retval = 0;
  int runTestRes = d->RunTest(testCommand, &output, &retval, nullptr, remaining, nullptr);
  int verdict = 0;
  // Both conditions are needed: a test that was killed or timed out has not exited normally, even
  // if retval is still 0.
  if (runTestRes != plsysProcessState::Exited || retval != 0) {
    out << "Test command failed: " << testCommand[0] << "\n";
    verdict = 1;
  }
  out << output << "\n";
  *outstring = out.str();
  return verdict;
}

// Leaves idx on the last word it used. An option whose value is missing is passed over and still
// gives 1; only --build-and-test with a single directory gives 0.
int plPruvoBuildAndTestHandler::ProcessCommandLineArguments(const std::string& currentArg,
                                                            size_t& idx,
                                                            const std::vector<std::string>& allArgs)
{
  // Only the leading characters are compared, so a longer word that starts with an option's name
  // matches as well. Keep this in mind when naming a new option.
  auto is = [&currentArg](const char* name) {
    return currentArg.compare(0, std::strlen(name), name) == 0;
  };
  // Whether `count` more words follow the current one.
  auto has = [&idx, &allArgs](size_t count) { return idx + count < allArgs.size(); };

  if (is("--build-and-test") && has(1)) {
    if (!has(2)) {
      plPruvoLog(this->TestDriver,
                 ERROR_MESSAGE,
                 "--build-and-test must have source and binary dir" << std::endl);
      return 0;
    }
    this->SourceDir = allArgs[++idx];
    this->BinaryDir = allArgs[++idx];
    plsys::SystemTools::MakeDirectory(this->BinaryDir.c_str());
    // Made absolute now, because RunPlonAndTest changes the working directory before the paths are
    // used.
    this->BinaryDir = plsys::SystemTools::CollapseFullPath(this->BinaryDir.c_str());
    this->SourceDir = plsys::SystemTools::CollapseFullPath(this->SourceDir.c_str());
  }
  if (is("--build-target") && has(1)) {
    this->BuildTargets.push_back(allArgs[++idx]);
  }
  if (is("--build-noplon")) {
    this->BuildNoPlon = true;
  }
  if (is("--build-run-dir") && has(1)) {
    this->BuildRunDir = allArgs[++idx];
  }
  if (is("--build-two-config")) {
    this->BuildTwoConfig = true;
  }
  if (is("--build-exe-dir") && has(1)) {
    this->ExecutableDirectory = allArgs[++idx];
  }
  if (is("--test-timeout") && has(1)) {
    // Text that is not a number gives 0, which TimeLeft takes as no limit.
    this->Timeout = std::atof(allArgs[++idx].c_str());
  }
  if (is("--build-generator") && has(1)) {
    this->BuildGenerator = allArgs[++idx];
  }
  if (is("--build-project") && has(1)) {
    this->BuildProject = allArgs[++idx];
  }
  if (is("--build-makeprogram") && has(1)) {
    this->BuildMakeProgram = allArgs[++idx];
  }
  if (is("--build-config-sample") && has(1)) {
    this->ConfigSample = allArgs[++idx];
  }
  if (is("--build-noclean")) {
    this->BuildNoClean = true;
  }
  if (is("--build-options") && has(1)) {
    // The first word is taken whatever it is; after that only the two names below end the list. In
    // "--build-options -DA=1 --build-noclean --test-command t", --build-noclean is therefore
    // stored as a build option.
    this->BuildOptions.push_back(allArgs[++idx]);
    while (has(1) && allArgs[idx + 1] != "--build-target" && allArgs[idx + 1] != "--test-command") {
      this->BuildOptions.push_back(allArgs[++idx]);
    }
  }
  if (is("--test-command") && has(1)) {
    this->TestCommand = allArgs[++idx];
    // Takes every word that is left, so this option has to come last on the command line.
    while (has(1)) {
      this->TestCommandArgs.push_back(allArgs[++idx]);
    }
  }
  return 1;
}
