// The build-tool runs of plGlobalGenerator: the build command line, a build of a tree (with an
// optional clean first and a transcript) and the build of a try-compile project.
#include "plGlobalGenerator.h"

#include "hosys/SystemTools.h"
#include "hosys/WorkingDirectory.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plon.h"

namespace {

// Restores the working directory and the hide-console flag on every way out of a build.
class BuildStateGuard
{
public:
  // The guard records the state at construction, so Build has to create it before it changes the
  // directory or the flag.
  BuildStateGuard()
    : HideConsole(plSystemTools::GetRunCommandHideConsole())
  {
  }
  ~BuildStateGuard() { plSystemTools::SetRunCommandHideConsole(this->HideConsole); }
  // A copy would put the old state back when it went out of scope, possibly in the middle of a
  // build.
  BuildStateGuard(const BuildStateGuard&) = delete;
  BuildStateGuard& operator=(const BuildStateGuard&) = delete;

private:
  plsys::WorkingDirectory Directory;
  bool HideConsole;
};

} // namespace

// Checks that there is a make program to run and then hands over to Build, without a clean step,
// extra options or verbose output. The -1 of the two checks stays distinct from the 1 that Build
// returns when the directory or the tool fails.
int plGlobalGenerator::TryCompile(const char* srcdir,
                                  const char* bindir,
                                  const char* projectName,
                                  const char* targetName,
                                  bool fast,
                                  std::string* output,
                                  plMakefile* mf)
{
  // Without a make program to run, the test project answers nothing about its code: -1 tells
  // the caller to keep no result for the next configure.
  const char* makeProgram = this->PlonInstance->GetCacheDefinition("PLON_MAKE_PROGRAM");
  // The empty string counts as missing too, because EnableLanguagesFromGenerator stores one when
  // the outer run has no make program.
  if (!makeProgram || !*makeProgram) {
    plSystemTools::Error("Generator cannot find the appropriate make command.");
    return -1;
  }
  // Without this test a program that cannot be found would surface in Build as a plain 1, which
  // looks like test code that does not compile.
  if (plsys::SystemTools::FindProgram(makeProgram).empty()) {
    std::string const msg =
      std::string("Generator cannot find the make program \"") + makeProgram + "\".";
    plSystemTools::Error(msg.c_str());
    return -1;
  }
  std::string makeCommand = makeProgram;
  // A null target becomes an empty string. GenerateBuildCommand tests for null alone, so it then
  // adds just a trailing space and make builds its default target.
  std::string target = targetName && *targetName ? targetName : "";
  const char* config = mf->GetDefinition("PLON_TRY_COMPILE_CONFIGURATION");
  // The build is a question to the compiler: a compile server or licence daemon it started
  // may hold the output open long after make has exited.
  return this->Build(srcdir,
                     bindir,
                     projectName,
                     target.c_str(),
                     output,
                     makeCommand.c_str(),
                     config,
                     false,
                     fast,
                     this->TryCompileTimeLimit,
                     false,
                     nullptr,
                     std::vector<std::string>(),
                     true);
}

// Joins program, options and target into one string that is split into arguments again later, so
// additionalOptions may hold several options. With "/usr/bin/make", "-j4" and "all" the result is
// "/usr/bin/make -j4 all". The project name, configuration and fast flag have no effect here.
std::string plGlobalGenerator::GenerateBuildCommand(const char* makeProgram,
                                                    const char* /*projectName*/,
                                                    const char* additionalOptions,
                                                    const char* targetName,
                                                    const char* /*config*/,
                                                    bool ignoreErrors,
                                                    bool /*fast*/)
{
  std::string makeCommand = plsys::SystemTools::ConvertToUnixOutputPath(makeProgram);
  // With -i make carries on after commands that fail; both calls in Build pass false.
  if (ignoreErrors) {
    makeCommand += " -i";
  }
  if (additionalOptions) {
    makeCommand += " ";
    makeCommand += additionalOptions;
  }
  if (targetName) {
    makeCommand += " ";
    makeCommand += targetName;
  }
  return makeCommand;
}

// Appends to output without clearing it, so text the caller already holds there is kept. Returns 1
// when the directory cannot be entered or a run reports failure, and otherwise the exit code of
// the build, apart from the "#error" case at the end. bindir must not be null, since it is added
// to strings.
int plGlobalGenerator::Build(const char* /*srcdir*/,
                             const char* bindir,
                             const char* projectName,
                             const char* target,
                             std::string* output,
                             const char* makeProgram,
                             const char* config,
                             bool clean,
                             bool fast,
                             double timeout,
                             bool verbose,
                             const char* extraOptions,
                             std::vector<std::string> const& nativeOptions,
                             bool outputEndsAtExit)
{
  BuildStateGuard guard;
  // Running the tool anywhere else would build, or clean, some other tree.
  if (plsys::SystemTools::ChangeDirectory(bindir) != 0) {
    std::string msg = "Generator: cannot change to the build directory \"";
    msg += bindir;
    msg += "\".";
    plSystemTools::Error(msg.c_str());
    if (output) {
      *output += msg + "\n";
    }
    return 1;
  }
  if (output) {
    *output += "Change Dir: ";
    *output += bindir;
    *output += "\n";
  }
  // Every return below leaves the flag to the guard, which saved its earlier value above.
  plSystemTools::SetRunCommandHideConsole(true);
  // Tool output is gathered here and appended after a run, which keeps it behind the heading that
  // names its command.
  std::string transcript;
  std::string* capture = output ? &transcript : nullptr;
  int retVal = 0;

  if (clean) {
    std::string cleanCommand =
      this->GenerateBuildCommand(makeProgram, projectName, nullptr, "clean", config, false, fast);
    if (output) {
      *output += "\nRun Clean Command:" + cleanCommand + "\n";
    }
    // A false return ends the build here, while the exit code left in retVal is not tested. The
    // time limit is passed to the clean and to the build separately, so a limit of 10 seconds
    // allows up to 20 for both.
    if (!plSystemTools::RunSingleCommand(
          cleanCommand.c_str(), capture, &retVal, nullptr, verbose, timeout)) {
      plSystemTools::Error("Generator: execution of make clean failed.");
      if (output) {
        *output += transcript;
        *output += "\nGenerator: execution of make clean failed.\n";
      }
      return 1;
    }
    if (output) {
      *output += transcript;
    }
  }

  std::string makeCommand =
    this->GenerateBuildCommand(makeProgram, projectName, extraOptions, target, config, false, fast);
  if (output) {
    *output += "\nRun Build Command:" + makeCommand + "\n";
  }
  std::vector<plsys::String> command = plSystemTools::ParseArguments(makeCommand.c_str());
  // Native options are added after the split, so one that contains spaces stays a single argument.
  // They follow the target and do not appear in the command line written to output.
  command.insert(command.end(), nativeOptions.begin(), nativeOptions.end());
  if (!plSystemTools::RunSingleCommand(
        command, capture, &retVal, nullptr, verbose, timeout, outputEndsAtExit)) {
    std::string msg = "Generator: execution of make failed. Make command was: " + makeCommand;
    plSystemTools::Error(msg.c_str());
    if (output) {
      *output += transcript;
      *output += "\n" + msg + "\n";
    }
    return 1;
  }
  if (output) {
    *output += transcript;
  }
  // A tool may exit with 0 although a compiler met an #error directive, so the text turns such a
  // success into 1. A nonzero code is kept as it is, and without an output string the exit code
  // alone decides.
  if (retVal == 0 && output && output->find("#error") != std::string::npos) {
    retVal = 1;
  }
  return retVal;
}
