// The command line of pruvo: options into the fields of plPruvo and the handlers' persistent
// options, then the run mode (build-and-test, scripts, or the steps of the build tree).
#include "Pruvo/plPruvo.h"

#include "Pruvo/plPruvoBuildAndTestHandler.h"
#include "Pruvo/plPruvoScriptHandler.h"
#include "plDynamicLoader.h"
#include "plSystemTools.h"

#include <cstdlib>

namespace {

// One name accepted after -D, with the test model it sets and the steps it turns on. The longest
// rows fill seven of the eight Parts; the rest are null by aggregate initialization, and
// AddTestsForDashboardType skips them.
struct DashboardType
{
  const char* Name;
  int Model;
  const char* Parts[8];
};

// Models are 0 for Experimental, 1 for Nightly and 2 for Continuous, the same numbers that -M sets
// in Run. The full Experimental row has no Update step, while the full Nightly and Continuous rows
// do. A Purify name turns on the same MemCheck step as its MemCheck twin.
const DashboardType DashboardTypes[] = {
  { "Experimental", 0, { "Start", "Configure", "Build", "Test", "Coverage", "Submit" } },
  { "ExperimentalStart", 0, { "Start" } },
  { "ExperimentalUpdate", 0, { "Update" } },
  { "ExperimentalConfigure", 0, { "Configure" } },
  { "ExperimentalBuild", 0, { "Build" } },
  { "ExperimentalTest", 0, { "Test" } },
  { "ExperimentalMemCheck", 0, { "MemCheck" } },
  { "ExperimentalPurify", 0, { "MemCheck" } },
  { "ExperimentalCoverage", 0, { "Coverage" } },
  { "ExperimentalSubmit", 0, { "Submit" } },
  { "Continuous", 2, { "Start", "Update", "Configure", "Build", "Test", "Coverage", "Submit" } },
  { "ContinuousStart", 2, { "Start" } },
  { "ContinuousUpdate", 2, { "Update" } },
  { "ContinuousConfigure", 2, { "Configure" } },
  { "ContinuousBuild", 2, { "Build" } },
  { "ContinuousTest", 2, { "Test" } },
  { "ContinuousMemCheck", 2, { "MemCheck" } },
  { "ContinuousPurify", 2, { "MemCheck" } },
  { "ContinuousCoverage", 2, { "Coverage" } },
  { "ContinuousSubmit", 2, { "Submit" } },
  { "Nightly", 1, { "Start", "Update", "Configure", "Build", "Test", "Coverage", "Submit" } },
  { "NightlyStart", 1, { "Start" } },
  { "NightlyUpdate", 1, { "Update" } },
  { "NightlyConfigure", 1, { "Configure" } },
  { "NightlyBuild", 1, { "Build" } },
  { "NightlyTest", 1, { "Test" } },
  { "NightlyMemCheck", 1, { "MemCheck" } },
  { "NightlyPurify", 1, { "MemCheck" } },
  { "NightlyCoverage", 1, { "Coverage" } },
  { "NightlySubmit", 1, { "Submit" } },
  { "MemoryCheck", 0, { "Start", "Configure", "Build", "MemCheck", "Coverage", "Submit" } },
  { "NightlyMemoryCheck",
    1,
    { "Start", "Update", "Configure", "Build", "MemCheck", "Coverage", "Submit" } },
};

// Help text only: the names accepted come from DashboardTypes, and
// "(Start|Update|Configure|Build)" is shorthand for the reader, not a pattern. Each entry starts
// with a space because it is printed straight after "pruvo".
const char* const DashboardChoices[] = { " -D Continuous",
                                         " -D Continuous(Start|Update|Configure|Build)",
                                         " -D Continuous(Test|Coverage|MemCheck|Submit)",
                                         " -D Experimental",
                                         " -D Experimental(Start|Update|Configure|Build)",
                                         " -D Experimental(Test|Coverage|MemCheck|Submit)",
                                         " -D Nightly",
                                         " -D Nightly(Start|Update|Configure|Build)",
                                         " -D Nightly(Test|Coverage|MemCheck|Submit)",
                                         " -D NightlyMemoryCheck",
                                         nullptr };

const char* const ActionChoices[] = { " -T all",   " -T start",  " -T update",   " -T configure",
                                      " -T build", " -T test",   " -T coverage", " -T memcheck",
                                      " -T notes", " -T submit", nullptr };

const char* const ModelChoices[] = { " -M Continuous", " -M Experimental", " -M Nightly", nullptr };

} // namespace

// Compares the whole argument, so "-L" does not catch "-LE", nor "-V" catch "-VV". varg2 is null
// for an option with one spelling; varg1 must not be null.
bool plPruvo::CheckArgument(const std::string& arg, const char* varg1, const char* varg2)
{
  return arg == varg1 || (varg2 && arg == varg2);
}

// The list must end with a null entry, which is what stops the loop. The choices go out together
// as one error message.
void plPruvo::LogDashboardChoices(const char* const* choices)
{
  std::ostringstream msg;
  msg << "Available options are:" << std::endl;
  for (const char* const* c = choices; *c; ++c) {
    msg << "  pruvo" << *c << std::endl;
  }
  this->Log(ERROR_MESSAGE, __FILE__, __LINE__, msg.str().c_str());
}

// The name must match exactly, case included: "NightlyTest" sets model 1 and turns on Test, while
// "nightlytest" is refused. On a refusal no model or step has been set, and Run clears
// performSomeTest.
bool plPruvo::AddTestsForDashboardType(std::string& targ)
{
  for (const DashboardType& d : DashboardTypes) {
    if (targ != d.Name) {
      continue;
    }
    this->SetTestModel(d.Model);
    for (const char* part : d.Parts) {
      if (part) {
        this->SetTest(part);
      }
    }
    return true;
  }
  plPruvoLog(this, ERROR_MESSAGE, "Pruvo -D called with incorrect option: " << targ << std::endl);
  this->LogDashboardChoices(DashboardChoices);
  return false;
}

// Both handlers get the option, so a choice such as -R holds whichever of the two steps runs.
void plPruvo::SetTestAndMemcheckOption(const char* name, const std::string& value)
{
  this->GetHandler("test")->SetPersistentOption(name, value.c_str());
  this->GetHandler("memcheck")->SetPersistentOption(name, value.c_str());
}

// Handles one argument through a chain of separate tests. An option with a value moves i onto that
// value, so the caller's loop steps past it next. arg is a copy taken before any move, so the
// later tests still compare the option and not its value. An option that needs a value but comes
// last has no effect here, save for -j.
void plPruvo::HandleCommandLineArguments(size_t& i, std::vector<std::string>& args)
{
  std::string arg = args[i];
  bool hasValue = i < args.size() - 1;
  if (this->CheckArgument(arg, "-F", nullptr)) {
    this->Failover = true;
  }
  if (this->CheckArgument(arg, "-j", "--parallel") && hasValue) {
    i++;
    this->SetParallelLevel(std::atoi(args[i].c_str()));
  } else if (arg.compare(0, 2, "-j") == 0) {
    // "-j4" carries its number in the same argument: skipping two characters leaves "4". A last
    // "-j" also comes here and passes 0, as atoi gives 0 for empty text.
    this->SetParallelLevel(std::atoi(arg.c_str() + 2));
  }
  if (this->CheckArgument(arg, "--no-compress-output", nullptr)) {
    this->CompressTestOutput = false;
  }
  if (this->CheckArgument(arg, "--print-labels", nullptr)) {
    this->PrintLabels = true;
  }
  if (this->CheckArgument(arg, "--http1.0", nullptr)) {
    this->UseHTTP10 = true;
  }
  if (this->CheckArgument(arg, "--timeout", nullptr) && hasValue) {
    i++;
    this->GlobalTimeout = std::atof(args[i].c_str());
  }
  if (this->CheckArgument(arg, "--stop-time", nullptr) && hasValue) {
    i++;
    this->SetStopTime(args[i]);
  }
  if (this->CheckArgument(arg, "-C", "--build-config") && hasValue) {
    i++;
    this->SetConfigType(args[i].c_str());
  }
  if (this->CheckArgument(arg, "--debug", nullptr)) {
    this->Debug = true;
    this->ShowLineNumbers = true;
  }
  if (this->CheckArgument(arg, "--track", nullptr) && hasValue) {
    i++;
    this->SpecificTrack = args[i];
  }
  if (this->CheckArgument(arg, "--show-line-numbers", nullptr)) {
    this->ShowLineNumbers = true;
  }
  if (this->CheckArgument(arg, "--no-label-summary", nullptr)) {
    this->LabelSummary = false;
  }
  if (this->CheckArgument(arg, "-Q", "--quiet")) {
    this->Quiet = true;
  }
  if (this->CheckArgument(arg, "-V", "--verbose")) {
    this->Verbose = true;
  }
  if (this->CheckArgument(arg, "-B", nullptr)) {
    this->BatchJobs = true;
  }
  if (this->CheckArgument(arg, "-VV", "--extra-verbose")) {
    this->ExtraVerbose = true;
    // Verbose is set as well because Run, outside script mode, overwrites ExtraVerbose with
    // Verbose; without this, -VV would be quieter than -V there.
    this->Verbose = true;
  }
  if (this->CheckArgument(arg, "--output-on-failure", nullptr)) {
    this->OutputTestOutputOnTestFailure = true;
  }
  if (this->CheckArgument(arg, "-N", "--show-only")) {
    this->ShowOnly = true;
  }
  if (this->CheckArgument(arg, "-O", "--output-log") && hasValue) {
    i++;
    this->SetOutputLogFileName(args[i].c_str());
  }
  if (this->CheckArgument(arg, "--tomorrow-tag", nullptr)) {
    this->TomorrowTag = true;
  }
  if (this->CheckArgument(arg, "--force-new-pruvo-process", nullptr)) {
    this->ForceNewPruvoProcess = true;
  }
  if (this->CheckArgument(arg, "-W", "--max-width") && hasValue) {
    i++;
    this->MaxTestNameWidth = std::atoi(args[i].c_str());
  }
  if (this->CheckArgument(arg, "--interactive-debug-mode", nullptr) && hasValue) {
    i++;
    this->InteractiveDebugMode = plSystemTools::IsOn(args[i].c_str());
  }
  if (this->CheckArgument(arg, "--submit-index", nullptr) && hasValue) {
    i++;
    this->SubmitIndex = std::atoi(args[i].c_str());
    // An index of "-3" becomes 0, as does text with no number, through atoi.
    if (this->SubmitIndex < 0) {
      this->SubmitIndex = 0;
    }
  }
  if (this->CheckArgument(arg, "--overwrite", nullptr) && hasValue) {
    i++;
    this->AddPruvoConfigurationOverwrite(args[i].c_str());
  }
  if (this->CheckArgument(arg, "-A", "--add-notes") && hasValue) {
    // Naming notes files also turns on XML output and the Notes step, so no separate -T is needed
    // for them.
    this->ProduceXML = true;
    this->SetTest("Notes");
    i++;
    this->SetNotesFiles(args[i].c_str());
  }
  if (this->CheckArgument(arg, "-I", "--tests-information") && hasValue) {
    i++;
    this->SetTestAndMemcheckOption("TestsToRunInformation", args[i]);
  }
  if (this->CheckArgument(arg, "-U", "--union")) {
    this->SetTestAndMemcheckOption("UseUnion", "true");
  }
  if (this->CheckArgument(arg, "-R", "--tests-regex") && hasValue) {
    i++;
    this->SetTestAndMemcheckOption("IncludeRegularExpression", args[i]);
  }
  if (this->CheckArgument(arg, "-L", "--label-regex") && hasValue) {
    i++;
    this->SetTestAndMemcheckOption("LabelRegularExpression", args[i]);
  }
  if (this->CheckArgument(arg, "-LE", "--label-exclude") && hasValue) {
    i++;
    this->SetTestAndMemcheckOption("ExcludeLabelRegularExpression", args[i]);
  }
  if (this->CheckArgument(arg, "-E", "--exclude-regex") && hasValue) {
    i++;
    this->SetTestAndMemcheckOption("ExcludeRegularExpression", args[i]);
  }
}

// Runs right after HandleCommandLineArguments. SRArgumentSpecified lives in Run, so it carries
// from one argument to the next: after -SR, a later -S or -SP still takes its value and turns on
// script mode, but its script is not added. "-SR a -S b" gives script a alone, while "-S b -SR a"
// gives both.
void plPruvo::HandleScriptArguments(size_t& i,
                                    std::vector<std::string>& args,
                                    bool& SRArgumentSpecified)
{
  std::string arg = args[i];
  bool hasValue = i < args.size() - 1;
  // The cast is unchecked, so the handler registered as "script" must be a plPruvoScriptHandler.
  plPruvoScriptHandler* ch = static_cast<plPruvoScriptHandler*>(this->GetHandler("script"));
  if (this->CheckArgument(arg, "-SP", "--script-new-process") && hasValue) {
    this->ScriptMode = true;
    i++;
    if (!SRArgumentSpecified) {
      ch->AddConfigurationScript(args[i].c_str(), false);
    }
  }
  if (this->CheckArgument(arg, "-SR", "--script-run") && hasValue) {
    SRArgumentSpecified = true;
    this->ScriptMode = true;
    i++;
    ch->AddConfigurationScript(args[i].c_str(), true);
  }
  if (this->CheckArgument(arg, "-S", "--script") && hasValue) {
    this->ScriptMode = true;
    i++;
    if (!SRArgumentSpecified) {
      ch->AddConfigurationScript(args[i].c_str(), true);
    }
  }
}

// Parses the arguments, then picks one of three modes: build-and-test, script, or the steps of the
// build tree. It returns 1 when a refused option stops it, 12 if the dashboard cannot be
// initialized, and otherwise the result of the handler or of ProcessTests. output may be null and
// is filled in build-and-test mode only.
int plPruvo::Run(std::vector<std::string>& args, std::string* output)
{
  this->FindRunningPlon();
  this->InitialCommandLineArguments.insert(
    this->InitialCommandLineArguments.end(), args.begin(), args.end());
  bool buildAndTest = false;
  // Cleared by a bad -D, -T or -M. Parsing goes on, so several bad options can be reported in one
  // run.
  bool performSomeTest = true;
  bool SRArgumentSpecified = false;

  for (size_t i = 1; i < args.size(); ++i) {
    this->HandleCommandLineArguments(i, args);
    this->HandleScriptArguments(i, args, SRArgumentSpecified);
    // The two calls above may have moved i, so the argument and hasValue are read anew.
    std::string arg = args[i];
    bool hasValue = i < args.size() - 1;
    if (this->CheckArgument(arg, "-D", "--dashboard") && hasValue) {
      i++;
      this->ProduceXML = true;
      std::string targ = args[i];
      if (!this->AddTestsForDashboardType(targ)) {
        performSomeTest = false;
      }
    }
    if (this->CheckArgument(arg, "-T", "--test-action") && hasValue) {
      this->ProduceXML = true;
      i++;
      if (!this->SetTest(args[i].c_str(), false)) {
        performSomeTest = false;
        plPruvoLog(
          this, ERROR_MESSAGE, "Pruvo -T called with incorrect option: " << args[i] << std::endl);
        this->LogDashboardChoices(ActionChoices);
      }
    }
    if (this->CheckArgument(arg, "-M", "--test-model") && hasValue) {
      i++;
      // Lower case makes -M accept any capitals, unlike -D.
      std::string str = plsys::SystemTools::LowerCase(args[i]);
      if (str == "nightly") {
        this->SetTestModel(1);
      } else if (str == "continuous") {
        this->SetTestModel(2);
      } else if (str == "experimental") {
        this->SetTestModel(0);
      } else {
        performSomeTest = false;
        plPruvoLog(
          this, ERROR_MESSAGE, "Pruvo -M called with incorrect option: " << args[i] << std::endl);
        this->LogDashboardChoices(ModelChoices);
      }
    }
    if (this->CheckArgument(arg, "--extra-submit", nullptr) && hasValue) {
      this->ProduceXML = true;
      this->SetTest("Submit");
      i++;
      // Unlike a bad -D, a failure here ends Run at once, before the handlers see the argument.
      if (!this->SubmitExtraFiles(args[i].c_str())) {
        return 1;
      }
    }
    if (this->CheckArgument(arg, "--build-and-test", nullptr) && hasValue) {
      // i is left on the option, so the handlers below are called with it in place.
      buildAndTest = true;
    }
    if (this->CheckArgument(arg, "--schedule-random", nullptr)) {
      this->ScheduleType = "Random";
    }
    for (auto& h : this->TestingHandlers) {
      // arg still holds the option here even if a branch above moved i onto its value. One
      // handler's refusal ends Run with 1.
      if (!h.second->ProcessCommandLineArguments(arg, i, args)) {
        plPruvoLog(this, ERROR_MESSAGE, "Problem parsing command line arguments within a handler");
        return 1;
      }
    }
  }

  // Tested before performSomeTest, so this mode runs even if another option was refused. It also
  // wins over script mode.
  if (buildAndTest) {
    this->Verbose = true;
    plPruvoBuildAndTestHandler* bth =
      static_cast<plPruvoBuildAndTestHandler*>(this->GetHandler("buildtest"));
    int retv = bth->ProcessHandler();
    if (output) {
      *output = bth->GetOutput();
    }
    plDynamicLoader::FlushCache();
    if (retv != 0) {
      plPruvoLog(this, DEBUG, "build and test failing returing: " << retv << std::endl);
    }
    return retv;
  }
  if (!performSomeTest) {
    return 1;
  }
  int res;
  if (this->ScriptMode) {
    if (this->ExtraVerbose) {
      plPruvoLog(this, OUTPUT, "* Extra verbosity turned on" << std::endl);
    }
    for (auto& h : this->TestingHandlers) {
      h.second->SetVerboseOutput(this->ExtraVerbose);
      h.second->SetSubmitIndex(this->SubmitIndex);
    }
    plPruvoGenericHandler* sh = this->GetHandler("script");
    // Comes after the loop so that this value stands: -V is enough for the script handler itself,
    // while the other handlers need -VV.
    sh->SetVerboseOutput(this->Verbose);
    res = sh->ProcessHandler();
    if (res != 0) {
      plPruvoLog(this, DEBUG, "running script failing returning: " << res << std::endl);
    }
  } else {
    // Plain output always shows; -V adds the handlers' verbose output.
    this->ExtraVerbose = this->Verbose;
    // Must come after the line above, which reads what the user asked for. Without -V,
    // ExtraVerbose ends up false and Verbose true; with -V or -VV both are true.
    this->Verbose = true;
    for (auto& h : this->TestingHandlers) {
      h.second->SetVerboseOutput(this->Verbose);
      h.second->SetSubmitIndex(this->SubmitIndex);
    }
    std::string cwd = plsys::SystemTools::GetCurrentWorkingDirectory();
    if (!this->Initialize(cwd.c_str(), nullptr)) {
      // ProcessTests is not called when Initialize fails, but Finalize below still is.
      res = 12;
      plPruvoLog(this, ERROR_MESSAGE, "Problem initializing the dashboard." << std::endl);
    } else {
      res = this->ProcessTests();
    }
    this->Finalize();
  }
  if (res != 0) {
    plPruvoLog(this, DEBUG, "Running a test(s) failed returning : " << res << std::endl);
  }
  return res;
}

// Expects pruvo and plon in the directory of the running executable. Each path is stored before
// its check, so a missing file is reported but leaves the path set. Run calls this first, so both
// paths are filled in before the arguments are parsed.
void plPruvo::FindRunningPlon()
{
  std::string dir = plSystemTools::GetExecutableDirectory();
  this->PruvoSelf = dir + "/pruvo";
  if (!plsys::SystemTools::FileExists(this->PruvoSelf.c_str())) {
    plSystemTools::Error("Pruvo executable cannot be found at ", this->PruvoSelf.c_str());
  }
  this->PlonSelf = dir + "/plon";
  if (!plsys::SystemTools::FileExists(this->PlonSelf.c_str())) {
    plSystemTools::Error("Plon executable cannot be found at ", this->PlonSelf.c_str());
  }
}

// Null keeps the earlier value; other text replaces it, so the last -A wins.
void plPruvo::SetNotesFiles(const char* notes)
{
  if (notes) {
    this->NotesFiles = notes;
  }
}

// The new time is stored first, so DetermineNextDayStop runs with it in place.
void plPruvo::SetStopTime(std::string time)
{
  this->StopTime = time;
  this->DetermineNextDayStop();
}
