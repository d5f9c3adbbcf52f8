// Entry of the test driver program: the launcher mode, the help screen, and one run of the
// test driver object.
#include "Pruvo/plPruvo.h"
#include "Pruvo/plPruvoLaunch.h"
#include "Pruvo/plPruvoScriptHandler.h"
#include "hosys/TerminationWatch.h"
#include "plDocumentation.h"
#include "plDocumentationEntry.h"
#include "plGeneratedFileTemporaries.h"
#include "plSystemTools.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Runs the test driver once and returns its result as the exit code. main first branches off to
// the launcher, then creates the plPruvo object that logging, help and the run all share, and
// looks for help requests before anything is started. Signal handling is set up after the help
// check and before Run, so a call that only prints help never installs it. The tables hold rows of
// name, short text and long text, are ended by a row of nulls, and are used by PrintHelp alone.
const char* plDocumentationName[][3] = {
  { nullptr, "  pruvo - Testing driver provided by Plon.", nullptr },
  { nullptr, nullptr, nullptr }
};

// A single row of plain text: the null name marks it as text without an option, and the two
// leading spaces are part of the output.
const char* plDocumentationUsage[][3] = { { nullptr, "  pruvo [options]", nullptr },
                                          { nullptr, nullptr, nullptr } };

// One paragraph, built from literals that the compiler joins. Each piece but the last therefore
// ends in its own space; without it two words would run together.
const char* plDocumentationDescription[][3] = {
  { nullptr,
    "The \"pruvo\" executable is the Plon test driver program.  Plon-generated build trees "
    "created for projects that use the ENABLE_TESTING and ADD_TEST commands have testing "
    "support.  This program will run the tests and report results.",
    nullptr },
  { nullptr, nullptr, nullptr }
};

// Describes options and does not define them. main itself matches just --launch, which has no row
// here; the other words reach plPruvo::Run through args, so a new option needs code there as well
// as a row here. A null long text, as with --output-on-failure, leaves an option with its short
// text only. Some letters differ in meaning from the generator program: -E takes a regular
// expression here, while there it starts a tool command.
const char* plDocumentationOptions[][3] = {
  { "-C <cfg>, --build-config <cfg>",
    "Choose configuration to test.",
    "Some projects build several configurations in one tree; this option names the one whose "
    "tests run." },
  { "-V,--verbose",
    "Enable verbose output from tests.",
    "Test output is normally suppressed and only summary information is displayed; this "
    "option shows all test output." },
  { "-VV,--extra-verbose",
    "Enable more verbose output from tests.",
    "Shows the test output and the handlers' own verbose output." },
  { "--debug",
    "Displaying more verbose internals of Pruvo.",
    "Shows debug output and the source position of every message." },
  { "--output-on-failure",
    "Output anything outputted by the test program if the test should fail.  This option can "
    "also be enabled by setting the environment variable PRUVO_OUTPUT_ON_FAILURE",
    nullptr },
  { "-F",
    "Enable failover.",
    "Lets an interrupted test set resume where it stopped the next time pruvo runs." },
  { "-Q,--quiet",
    "Make pruvo quiet.",
    "Nothing is written to the console; a log file named with -O is still written." },
  { "-O <file>, --output-log <file>",
    "Output to log file",
    "Writes every message of the run, headed by its level, into the file." },
  { "-N,--show-only",
    "Disable actual execution of tests.",
    "Lists the tests that would run without running them." },
  { "-L <regex>, --label-regex <regex>",
    "Run tests with labels matching regular expression.",
    "Only tests with at least one label that matches the expression run." },
  { "-R <regex>, --tests-regex <regex>",
    "Run tests matching regular expression.",
    "Only tests whose names match the expression run." },
  { "-E <regex>, --exclude-regex <regex>",
    "Exclude tests matching regular expression.",
    "Tests whose names match the expression do not run." },
  { "-LE <regex>, --label-exclude <regex>",
    "Exclude tests with labels matching regular expression.",
    "Tests with a label that matches the expression do not run." },
  { "-D <dashboard>, --dashboard <dashboard>",
    "Execute dashboard test",
    "Runs a dashboard: a model (Experimental, Nightly, Continuous) alone runs its default "
    "steps, a model followed by a step name runs that step." },
  { "-M <model>, --test-model <model>",
    "Sets the model for a dashboard",
    "The model is Nightly, Continuous or Experimental, in any case." },
  { "-T <action>, --test-action <action>",
    "Sets the dashboard action to perform",
    "The action is a step: Start, Update, Configure, Build, Test, Coverage, MemCheck, Notes, "
    "Submit, or All." },
  { "--track <track>",
    "Specify the track to submit dashboard to",
    "The track replaces the model name in the tag file and the result files." },
  { "-S <script>, --script <script>",
    "Execute a dashboard for a configuration",
    "Runs the dashboard script inside this process." },
  { "-SP <script>, --script-new-process <script>",
    "Execute a dashboard for a configuration",
    "Runs the dashboard script in a new process of pruvo." },
  { "-A <file>, --add-notes <file>",
    "Add a notes file with submission",
    "The files, separated by ';', become the notes of the dashboard (Notes.xml)." },
  { "-I [Start,End,Stride,test#,test#|Test file], --tests-information",
    "Run a specific number of tests by number.",
    "Selects tests by start, end and stride, then single test numbers, or reads such a text "
    "from a file." },
  { "-U, --union", "Take the Union of -I and -R", "A test runs when either selection takes it." },
  { "--max-width <width>",
    "Set the max width for a test name to output",
    "Width of the test-name column of the console output." },
  { "--interactive-debug-mode [0|1]",
    "Set the interactive mode to 0 or 1.",
    "Off blocks the error dialogues of tests; dashboards run with it off." },
  { "--no-label-summary",
    "Disable timing summary information for labels.",
    "The time spent per label is not printed after the tests." },
  { "--build-and-test",
    "Configure, build and run a test.",
    "Takes a source and a build directory, configures and builds the project there and runs "
    "the command given with --test-command." },
  { "--build-target", "Specify a specific target to build.", "Without it every target is built." },
  { "--build-noplon",
    "Run the build without running plon first.",
    "The build tree must already be configured." },
  { "--build-run-dir",
    "Specify directory to run programs from.",
    "The test command runs in this directory." },
  { "--build-two-config", "Run Plon twice", "Configures the project twice before the build." },
  { "--build-exe-dir",
    "Specify the directory for the executable.",
    "The test command is looked for there." },
  { "--build-generator", "Specify the generator to use.", "The generator that plon uses." },
  { "--build-project",
    "Specify the name of the project to build.",
    "The project whose build is run." },
  { "--build-makeprogram",
    "Specify the make program to use.",
    "The build tool that runs the build." },
  { "--build-noclean", "Skip the make clean step.", "The tree is not cleaned before the build." },
  { "--build-config-sample",
    "A sample executable to use to determine the configuration",
    "The configuration of the tests is taken from the location of this executable." },
  { "--build-options",
    "Add extra options to the build step.",
    "The arguments up to --test-command go to plon." },
  { "--test-command",
    "The test to run with the --build-and-test option.",
    "The command and its arguments follow this option." },
  { "--test-timeout",
    "The time limit in seconds, internal use only.",
    "Limits the run time of the test command." },
  { "--tomorrow-tag",
    "Nightly or experimental starts with next day tag.",
    "A new tag takes the next day's date." },
  { "--pruvo-config",
    "The configuration file used to initialize Pruvo state when submitting dashboards.",
    "The file holds the configuration keys of the dashboard." },
  { "--overwrite",
    "Overwrite Pruvo configuration option.",
    "Takes key=value; the value wins over the key file of the build tree." },
  { "--extra-submit <file>[;<file>]",
    "Submit extra files to the dashboard.",
    "The files, separated by ';', are sent as they are." },
  { "--force-new-pruvo-process",
    "Run child Pruvo instances as new processes",
    "Nested runs of pruvo start as processes of their own." },
  { "--schedule-random",
    "Use a random order for scheduling tests",
    "The tests run in a random order." },
  { "--submit-index",
    "Submit individual dashboard tests with specific index",
    "The result files get the index in their names." },
  { "--timeout <seconds>",
    "Set a global timeout on all tests.",
    "Every test without a time-out of its own stops after that many seconds." },
  { "--stop-time <time>",
    "Set a time at which all tests should stop running.",
    "A time of day; tests still running then are stopped." },
  { "--http1.0", "Submit using HTTP 1.0.", "Results are sent with HTTP 1.0." },
  { "--no-compress-output",
    "Do not compress test output when submitting.",
    "Test output goes into the results uncompressed." },
  { "--print-labels",
    "Print all available test labels.",
    "Lists the labels of the tests instead of running them." },
  { "--help-command <cmd> [<file>]",
    "Show help for a single command and exit.",
    "Prints the documentation of the script command." },
  { "--help-command-list [<file>]",
    "List available commands and exit.",
    "Prints the names of the script commands." },
  { "--help-commands [<file>]",
    "Print help for all commands and exit.",
    "Prints the documentation of every script command." },
  { nullptr, nullptr, nullptr }
};

// As in the other tables the last row ends the list; the program names stand in the middle column,
// where plain text goes.
const char* plDocumentationSeeAlso[][3] = { { nullptr, "plon", nullptr },
                                            { nullptr, "cplon", nullptr },
                                            { nullptr, nullptr, nullptr } };

// Prints what the help options asked for; the sections are those of the documentation
// engine, the commands those that dashboard scripts can use.
int PrintHelp(plPruvo& inst, plDocumentation& doc)
{
  // The cast is not checked at run time, so the handler registered under "script" must be a
  // plPruvoScriptHandler. It is fetched from inst and not deleted here.
  plPruvoScriptHandler* sh = static_cast<plPruvoScriptHandler*>(inst.GetHandler("script"));
  sh->CreatePlon();
  // Filled by the script handler and not from a table, so the Commands section follows what the
  // handler reports and needs no upkeep here.
  std::vector<plDocumentationEntry> commands;
  sh->GetCommandDocumentation(commands);
  doc.SetName("pruvo");
  // Unlike the help of the generator program, no list of generators is collected for this one, so
  // that part is switched off before the sections are set.
  doc.SetIncludeGenerators(false);
  doc.SetSection("Name", plDocumentationName);
  doc.SetSection("Usage", plDocumentationUsage);
  doc.SetSection("Description", plDocumentationDescription);
  doc.SetSection("Options", plDocumentationOptions);
  doc.SetSection("Commands", commands);
  doc.SetSeeAlsoList(plDocumentationSeeAlso);
  // The documentation object reports success as true, while a process reports it as 0, hence the
  // swap. What is printed depends on the options CheckOptions found earlier in main, so doc must
  // be the same object that was used there.
  return doc.PrintRequestedDocumentation(std::cout) ? 0 : 1;
}

} // namespace

// The steps run from cheapest to most lasting: launcher, directory check, help, signal handling,
// test run. Each return before the signal set-up leaves the process with its default handling.
int main(int argc, char const* const* argv)
{
  // Comes before the launcher branch too, so both ways through main have the program's directory
  // looked up from argv[0].
  plSystemTools::FindExecutableDirectory(argv[0]);
  // Matched in the first place only, and before inst is created, so a launched command does not
  // pay for a test driver object. argv is passed on whole, with --launch still at index 1.
  if (argc > 1 && std::strcmp(argv[1], "--launch") == 0) {
    return plPruvoLaunch::Main(argc, argv);
  }
  // Created this early because the messages below are logged through it, even those for a run that
  // never starts.
  plPruvo inst;
  // Set when there is no current directory. The return it leads to is put off until after the help
  // check, so that "pruvo --help" still prints its text in that state, while a request for a test
  // run ends with 1.
  bool helpDue = false;
  if (!plsys::SystemTools::HasCurrentWorkingDirectory()) {
    plPruvoLog(
      &inst, ERROR_MESSAGE, "Current working directory cannot be established." << std::endl);
    helpDue = true;
  }
  // Arguments may hold a help option, so they are always checked. Without arguments the check is
  // made only if neither test file is here: in a directory with VoskTestfile.txt, plain "pruvo"
  // gives false || (true && false), which is false, and goes straight on to the tests.
  bool lookAtHelp = argc > 1 ||
    (!plsys::SystemTools::FileExists("PruvoTestfile.plon") &&
     !plsys::SystemTools::FileExists("VoskTestfile.txt"));
  if (lookAtHelp) {
    // Reached without arguments only when both files are missing, so the message needs no further
    // test. With arguments nothing is said here, as the options may name a script or a directory
    // to work on.
    if (argc == 1) {
      plPruvoLog(&inst,
                 ERROR_MESSAGE,
                 "*********************************"
                   << std::endl
                   << "No test configuration file found!" << std::endl
                   << "*********************************" << std::endl);
    }
    plDocumentation doc;
    // No word is passed here to end the search, unlike the "-E" in the generator program, where
    // the words after it belong to another command.
    if (doc.CheckOptions(argc, argv)) {
      return PrintHelp(inst, doc);
    }
  }
  // Nothing of the run asked for can start, which its caller must not take for success.
  if (helpDue) {
    return 1;
  }
  // SIGTERM (a CI job's time-out, an IDE's stop) first ends what pruvo runs (the configure,
  // the build tool, an update, a script's commands), so that none of it runs or writes on after
  // pruvo has ended by the signal.  The test step takes the signal itself while its tests run,
  // to end them and finish its logs; what the tests leave running is not adopted.
  plsys::TerminationWatch::StartAdoptingAtStop({ SIGTERM }, std::chrono::milliseconds(5000));
  // A stop also removes the temporary file of a log or result pruvo is writing (a build's or an
  // update's log), which would otherwise stay beside it in Testing/Temporary.
  plGeneratedFileTemporaries::InstallSignalHandlers();
  // The program name stays in front as args[0], so the options for Run start at index 1.
  std::vector<std::string> args(argv, argv + argc);
  // Run gets the address of this string to write text into. It stays empty if nothing is written
  // to it.
  std::string output;
  int res = inst.Run(args, &output);
  // Logged whatever res is, so the text of a failed run is shown too. It goes through inst and so
  // through the same log as the other messages, which is why inst must still be alive here. Being
  // passed as a C string, the text ends at its first null character.
  inst.Log(plPruvo::OUTPUT, __FILE__, __LINE__, output.c_str());
  // Handed on unchanged, not reduced to 0 or 1 as in the generator program, so callers see the
  // value that Run chose.
  return res;
}
