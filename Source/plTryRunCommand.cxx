/*
 * Builds a test program through the inherited TryCompileCode and then obtains its exit code and
 * output. InitialPass splits the words into those for the build, those for the program and the
 * names of the output variables. After a successful build it either runs the program or, when
 * cross compiling, takes the answers from variables the user has preset. Missing answers are
 * cached as placeholders, written to a results file and reported as an error. The scratch files go
 * last, once the program has been run or copied.
 */
#include "plTryRunCommand.h"

#include "plCacheManager.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plon.h"

#include "hosys/SystemTools.h"

#include <cstring>
#include <fstream>

namespace {
// The results file is started afresh by the first call of the process that needs input.
bool FirstTryRunResultsWrite = true;
} // namespace

// The pieces are joined without a separator, so each needs its own blank or "\n" at the end.
const char* plTryRunCommand::GetFullDocumentation()
{
  return "  try_run(RUN_RESULT_VAR COMPILE_RESULT_VAR\n"
         "          bindir srcfile [PLON_FLAGS <Flags>]\n"
         "          [COMPILE_DEFINITIONS <flags>]\n"
         "          [COMPILE_OUTPUT_VARIABLE comp]\n"
         "          [RUN_OUTPUT_VARIABLE run]\n"
         "          [OUTPUT_VARIABLE var]\n"
         "          [ARGS <arg1> <arg2>...])\n"
         "Try compiling a srcfile.  Return TRUE or FALSE for success or failure in "
         "COMPILE_RESULT_VAR (not cached when the test project cannot be configured, and, as "
         "with try_compile, neither result is kept by a configure in which an enabled "
         "language had no working compiler).  Then if the compile succeeded, run the executable "
         "and return its exit code in RUN_RESULT_VAR.  If the executable was built, but failed "
         "to run, then RUN_RESULT_VAR will be set to FAILED_TO_RUN.  COMPILE_OUTPUT_VARIABLE "
         "specifies the variable where the output from the compile step goes.  "
         "RUN_OUTPUT_VARIABLE specifies the variable where the output from the running "
         "executable goes.\n"
         "For compatibility reasons OUTPUT_VARIABLE is still supported, which gives you the "
         "output from the compile and run step combined.\n"
         "Cross compiling issues\n"
         "When cross compiling, the executable compiled in the first step usually cannot be "
         "run on the build host. try_run() checks the PLON_CROSSCOMPILING variable to detect "
         "whether plon is in crosscompiling mode. If that's the case, it will still try to "
         "compile the executable, but it will not try to run the executable. Instead it will "
         "create cache variables which must be filled by the user or by presetting them in "
         "some plon script file to the values the executable would have produced if it had "
         "been run on its actual target platform. These variables are RUN_RESULT_VAR (an "
         "explanation is in the cache) and, if RUN_OUTPUT_VARIABLE (or OUTPUT_VARIABLE) was "
         "used, an additional cache variable RUN_RESULT_VAR__COMPILE_RESULT_VAR__TRYRUN_OUTPUT."
         " This is intended to hold stdout and stderr from the executable.\n"
         "In order to make cross compiling your project easier, use try_run only if really "
         "required. If you use try_run, use RUN_OUTPUT_VARIABLE (or OUTPUT_VARIABLE) only if "
         "really required. Using them will require that when crosscompiling, the cache "
         "variables will have to be set manually to the output of the executable. You can "
         "also \"guard\" the calls to try_run with if(PLON_CROSSCOMPILING) and provide an "
         "easy-to-preset alternative for this case.\n"
         "Set variable PLON_TRY_COMPILE_CONFIGURATION to choose a build configuration.";
}

// The four required words are the run result, the compile result, the binary directory and the
// source file, in that order. False is returned for misuse only; a program that fails to build or
// run still returns true and is reported through the variables.
bool plTryRunCommand::InitialPass(std::vector<std::string> const& argv, plExecutionStatus&)
{
  if (argv.size() < 4) {
    return false;
  }
  // An empty name stands for an option that was not given; the checks further down rely on that.
  this->CompileResultName.clear();
  this->RunResultName.clear();
  this->CombinedOutputName.clear();
  this->RunOutputName.clear();
  this->CompileOutputName.clear();

  std::string runArgs;
  std::vector<std::string> tryCompile;
  // Starts at 1 because the run result's name means nothing to the build. What is left then begins
  // with the compile result, the directory and the source file, the order try_compile itself
  // takes.
  for (std::size_t i = 1; i < argv.size(); ++i) {
    if (argv[i] == "ARGS") {
      ++i;
      // Only these two keywords end the program's arguments; anything else, OUTPUT_VARIABLE
      // included, is taken as an argument. For "ARGS -n 4 PLON_FLAGS -DX=1", runArgs becomes " -n
      // 4", and PLON_FLAGS and -DX=1 go to the build.
      while (i < argv.size() && argv[i] != "COMPILE_DEFINITIONS" && argv[i] != "PLON_FLAGS") {
        runArgs += " ";
        runArgs += argv[i];
        ++i;
      }
      if (i < argv.size()) {
        // The keyword that ended the arguments belongs to the build. It is passed on here because
        // the loop's own increment is about to step over it.
        tryCompile.push_back(argv[i]);
      }
      continue;
    }
    std::string* name = nullptr;
    if (argv[i] == "OUTPUT_VARIABLE") {
      name = &this->CombinedOutputName;
    } else if (argv[i] == "RUN_OUTPUT_VARIABLE") {
      name = &this->RunOutputName;
    } else if (argv[i] == "COMPILE_OUTPUT_VARIABLE") {
      name = &this->CompileOutputName;
    }
    if (!name) {
      tryCompile.push_back(argv[i]);
      continue;
    }
    // Checked before the increment below, so that a keyword in last place gives a message, not a
    // read past the end.
    if (i + 1 >= argv.size()) {
      plSystemTools::Error((argv[i] + " specified but there is no variable").c_str());
      return false;
    }
    *name = argv[++i];
  }

  // The combined variable holds both outputs in one text, so it excludes the separate ones. This
  // also means that at most one OUTPUT_VARIABLE pair is passed to the build below.
  if (!this->CombinedOutputName.empty() &&
      (!this->RunOutputName.empty() || !this->CompileOutputName.empty())) {
    plSystemTools::Error("You cannot use OUTPUT_VARIABLE together with "
                         "COMPILE_OUTPUT_VARIABLE or RUN_OUTPUT_VARIABLE. Please use only "
                         "COMPILE_OUTPUT_VARIABLE and/or RUN_OUTPUT_VARIABLE.");
    return false;
  }

  // Matters only when cross compiling: it decides whether the user is asked for the program's
  // output besides its exit code.
  bool captureRunOutput = false;
  if (!this->CombinedOutputName.empty()) {
    captureRunOutput = true;
    tryCompile.push_back("OUTPUT_VARIABLE");
    tryCompile.push_back(this->CombinedOutputName);
  }
  if (!this->CompileOutputName.empty()) {
    // The build knows only the try_compile keyword, so the name given with COMPILE_OUTPUT_VARIABLE
    // travels under OUTPUT_VARIABLE.
    tryCompile.push_back("OUTPUT_VARIABLE");
    tryCompile.push_back(this->CompileOutputName);
  }
  if (!this->RunOutputName.empty()) {
    captureRunOutput = true;
  }

  this->RunResultName = argv[0];
  this->CompileResultName = argv[1];

  // Zero means the build succeeded. With any other status the program's part is skipped, so
  // neither the run result nor the run output variable is set here.
  int const res = this->TryCompileCode(tryCompile);
  if (res == 0) {
    // A build can succeed without its executable being found; there is then nothing to run, and
    // the text kept from the search is shown.
    if (this->ExecutablePath.empty()) {
      plSystemTools::Error(this->SearchFailureText.c_str());
    } else {
      std::string runOutputContents;
      if (this->Makefile->IsOn("PLON_CROSSCOMPILING")) {
        // argv[3] is the source file by position and serves only the explanation in the results
        // file. A null pointer tells the callee that nobody wants the output.
        this->DoNotRunExecutable(runArgs, argv[3], captureRunOutput ? &runOutputContents : nullptr);
      } else {
        this->RunExecutable(runArgs, &runOutputContents);
      }
      if (!this->RunOutputName.empty()) {
        this->Makefile->AddDefinition(this->RunOutputName, runOutputContents.c_str());
      }
      if (!this->CombinedOutputName.empty()) {
        // The build has already stored its output under this name, so the program's text is put
        // after it: "built\n" and "42\n" give "built\n42\n". Reading the variable before
        // redefining it is what keeps the first part.
        if (const char* compileOutput = this->Makefile->GetDefinition(this->CombinedOutputName)) {
          runOutputContents = std::string(compileOutput) + runOutputContents;
        }
        this->Makefile->AddDefinition(this->CombinedOutputName, runOutputContents.c_str());
      }
    }
  }

  // Has to stay behind the run and the copy, which both need the executable.
  if (!this->Makefile->GetPlonInstance()->GetDebugTryCompile()) {
    this->CleanupFiles(this->BuildDirectory.c_str());
  }
  return true;
}

// Runs the program on this machine and stores its exit code, or FAILED_TO_RUN, under the run
// result's name.
void plTryRunCommand::RunExecutable(std::string const& runArgs, std::string* out)
{
  int retVal = -1;
  std::string finalCommand = plSystemTools::ConvertToRunCommandPath(this->ExecutablePath.c_str());
  // runArgs starts with a blank when it is not empty, so it can be appended directly to the path.
  if (!runArgs.empty()) {
    finalCommand += runArgs;
  }
  // A test program that never ends must not hold up the configure, nor a background process
  // it left holding its output: its result is taken when it has exited.
  bool const worked = plSystemTools::RunSingleCommand(
    finalCommand.c_str(), out, &retVal, nullptr, false, RunTimeLimit, true);
  // An exit code of 3 is stored as "3": a program that ran and reported failure differs from one
  // that could not be run. The initial -1 is never stored for a failed start, as retVal is read
  // only when the call worked.
  std::string const retStr = worked ? std::to_string(retVal) : "FAILED_TO_RUN";
  this->StoreAnswer(this->RunResultName, retStr.c_str(), "Result of TRY_RUN");
}

// Stands in for RunExecutable when the program is meant for another platform. It keeps a copy the
// user can take to the target, looks for preset answers, and asks for those that are missing. The
// out pointer is null when the output is not wanted, and each step about the output depends on it.
void plTryRunCommand::DoNotRunExecutable(std::string const& runArgs,
                                         std::string const& srcFile,
                                         std::string* out)
{
  std::string const home = this->Makefile->GetHomeOutputDirectory();
  std::string const exeName = plsys::SystemTools::GetFilenameName(this->ExecutablePath);
  // The run result's name goes before the extension, so "t.exe" with RES becomes "t-RES.exe" and
  // calls with different result names keep separate copies. The copy is needed because InitialPass
  // clears the build directory afterwards.
  std::string const copyDest = home + "/PlonFiles/" +
    plsys::SystemTools::GetFilenameWithoutExtension(exeName) + "-" + this->RunResultName +
    plsys::SystemTools::GetFilenameExtension(exeName);
  plsys::SystemTools::CopyFileAlways(this->ExecutablePath.c_str(), copyDest.c_str());

  std::string const resultFileName = home + "/TryRunResults.plon";
  std::string const detailsString = "For details see " + resultFileName;
  std::string const internalRunOutputName = this->RunResultName + "__TRYRUN_OUTPUT";
  bool error = false;

  plCacheManager* cache = this->Makefile->GetCacheManager();
  // The end check covers a name without a cache entry. The final message adds "(advanced)" to the
  // names so that users know to look among the advanced entries.
  auto markAdvanced = [cache](std::string const& name) {
    plCacheManager::CacheIterator it = cache->GetCacheIterator(name.c_str());
    if (!it.IsAtEnd()) {
      it.SetProperty("ADVANCED", "1");
    }
  };
  // Only a missing definition counts as unanswered; a variable set to an empty text is an answer.
  if (!this->Makefile->GetDefinition(this->RunResultName)) {
    std::string const comment = "Run result of TRY_RUN(), indicates whether the executable "
                                "would have been able to run on its target platform.\n" +
      detailsString;
    this->Makefile->AddCacheDefinition(this->RunResultName,
                                       "PLEASE_FILL_OUT-FAILED_TO_RUN",
                                       comment.c_str(),
                                       plCacheManager::STRING);
    markAdvanced(this->RunResultName);
    error = true;
  }
  // Asked separately from the exit code, so a user who preset only one of the two still gets a
  // placeholder for the other.
  if (out && !this->Makefile->GetDefinition(internalRunOutputName)) {
    std::string const comment = "Output of TRY_RUN(), contains the text, which the executable "
                                "would have printed on stdout and stderr on its target "
                                "platform.\n" +
      detailsString;
    this->Makefile->AddCacheDefinition(
      internalRunOutputName, "PLEASE_FILL_OUT-NOTFOUND", comment.c_str(), plCacheManager::STRING);
    markAdvanced(internalRunOutputName);
    error = true;
  }

  // With all answers at hand only the output must be copied out. The run result already stands
  // under its own name, so there is nothing to store for it.
  if (!error) {
    if (out) {
      *out = this->Makefile->GetSafeDefinition(internalRunOutputName);
    }
    return;
  }

  // Truncating once and appending afterwards collects the questions of several try_run calls in
  // one file, so the user can answer them together.
  std::ofstream file(resultFileName.c_str(),
                     FirstTryRunResultsWrite ? std::ios::out : std::ios::app);
  if (file) {
    if (FirstTryRunResultsWrite) {
      file << "# This file was generated by Plon because it detected TRY_RUN() commands\n"
              "# in crosscompiling mode. It will be overwritten by the next Plon run.\n"
              "# Copy it to a safe location, set the variables to appropriate values\n"
              "# and use it then to preset the Plon cache (using -C).\n\n";
    }
    // Opens with a newline so that the replacement further down also marks the first line of text.
    std::string comment = "\n" + this->RunResultName +
      "\n   indicates whether the executable would have been able to run on its\n"
      "   target platform. If so, set " +
      this->RunResultName +
      " to\n"
      "   the exit code (in many cases 0 for success), otherwise enter \"FAILED_TO_RUN\".\n";
    if (out) {
      comment += internalRunOutputName +
        "\n   contains the text the executable would have printed on stdout and stderr.\n"
        "   If the executable would not have been able to run, set " +
        internalRunOutputName +
        " empty.\n"
        "   Otherwise check if the output is evaluated by the calling Plon code. If so,\n"
        "   check what the source file would have printed when called with the given "
        "arguments.\n";
    }
    comment += "The " + this->CompileResultName +
      " variable holds the build result for this TRY_RUN().\n\nSource file   : " + srcFile +
      "\nExecutable    : " + copyDest + "\nRun arguments : " + runArgs +
      "\n   Called from: " + this->Makefile->GetListFileStack();
    // Turns each line into a script comment: "\nRES\n   indicates" becomes "\n# RES\n#
    // indicates". It must come after the whole text is assembled, since the arguments and the call
    // stack may bring newlines of their own.
    plsys::SystemTools::ReplaceString(comment, "\n", "\n# ");
    file << comment << "\n\n";

    // Values are written quoted for the script language, so that a preset stays a preset.
    plLocalGenerator* lg = this->Makefile->GetLocalGenerator();
    // Writes the value currently defined, so an answer that was already preset is carried into the
    // file beside the placeholder for the missing one. FORCE lets the file, once edited and
    // loaded, replace the placeholder in the cache.
    auto writeEntry = [&](std::string const& name, const char* docText) {
      file << "SET( " << name << " \n     "
           << lg->EscapeForPlon(this->Makefile->GetSafeDefinition(name)) << "\n"
           << "     CACHE STRING \"" << docText << "\" FORCE)\n\n";
    };
    writeEntry(this->RunResultName, "Result from TRY_RUN");
    if (out) {
      writeEntry(internalRunOutputName, "Output from TRY_RUN");
    }
    file.close();
  }
  FirstTryRunResultsWrite = false;

  // Reached only when an answer was missing. The caller's text was not touched, so InitialPass
  // goes on with an empty run output.
  std::string errorMessage = "TRY_RUN() invoked in cross-compiling mode, please set the "
                             "following cache variables appropriately:\n";
  errorMessage += "   " + this->RunResultName + " (advanced)\n";
  if (out) {
    errorMessage += "   " + internalRunOutputName + " (advanced)\n";
  }
  errorMessage += detailsString;
  plSystemTools::Error(errorMessage.c_str());
}
