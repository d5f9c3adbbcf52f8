// Entry of the generator program: help options, mode words, the tool mode, a normal run of
// the driver (configure and generate, or a script with -P), and the cache listing.
#include "plCacheManager.h"
#include "plDocumentation.h"
#include "plDocumentationEntry.h"
#include "plDocumentationFormatterUsage.h"
#include "plDocumentationSection.h"
#include "plDynamicLoader.h"
#include "plGeneratedFileTemporaries.h"
#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plVersion.h"
#include "plon.h"
#include "plonwizard.h"

#include "hosys/TerminationWatch.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

// Turns one command line into a run of one mode and the result of that run into the exit code of
// the process. main gives a line whose first word is --build to do_build and other lines to
// do_plon, which serves tool commands and help first, then takes out the mode words and passes the
// rest to the wizard, the system report or a plon object. The tables of strings below feed the
// help output and take no part in reading options. In a normal run the error and progress
// callbacks get the plon object as client data, so the global error callback has to be cleared
// before that object goes out of scope.
const char* plDocumentationName[][3] = {
  { nullptr, "  plon - Cross-Platform Makefile Generator.", nullptr },
  { nullptr, nullptr, nullptr }
};

// A row holds a name, a short text and a long text; with a null name it is plain text, here one
// paragraph a row. The row of three nulls ends the table. No length is passed with a table, so a
// new row must go in before that last one.
const char* plDocumentationDescription[][3] = {
  { nullptr,
    "The \"plon\" executable is the Plon command-line interface.  It may be used to configure "
    "projects in scripts.  Project configuration settings may be specified on the command line "
    "with the -D option.  The -i option will cause plon to interactively prompt for such "
    "settings.",
    nullptr },
  { nullptr,
    "Plon is a cross-platform build system generator.  Projects specify their build process "
    "with platform-independent Plon listfiles included in each directory of a source tree with "
    "the name PlonLists.txt. Users build a project by using Plon to generate a build system for "
    "a native tool on their platform.",
    nullptr },
  { nullptr, nullptr, nullptr }
};

// The names stand in the middle column, with no name and no long text around them.
// FillDocumentation passes this table to SetSeeAlsoList and not to SetSection, so it is not one of
// the named sections.
const char* plDocumentationSeeAlso[][3] = {
  { nullptr, "cplon", nullptr },      { nullptr, "bundo", nullptr },
  { nullptr, "pruvo", nullptr },      { nullptr, "ploncommands", nullptr },
  { nullptr, "ploncompat", nullptr }, { nullptr, "plonmodules", nullptr },
  { nullptr, "plonprops", nullptr },  { nullptr, "plonvars", nullptr },
  { nullptr, nullptr, nullptr }
};

// Both forms of the call share one row and are split by the newline inside the text; the leading
// spaces are part of what is printed.
const char* plDocumentationUsage[][3] = { { nullptr,
                                            "  plon [options] <path-to-source>\n"
                                            "  plon [options] <path-to-existing-build>",
                                            nullptr },
                                          { nullptr, nullptr, nullptr } };

// This has to stay a string literal: the option table joins it to the literal before it at compile
// time, which a variable could not do.
#define PLON_STANDARD_HELP_FULL                                                                    \
  "If a file is specified, the documentation is written into and the output format is "            \
  "determined depending on the filename suffix. Supported are man page, HTML, DocBook and "        \
  "plain text."

// Help text alone: a row added here makes no option work, since the words are matched in do_plon,
// in do_build or by the objects they pass the arguments to. The macro in front brings whole rows
// and must end in its own comma, as none follows it here. The --build row says the same as the
// usage text in do_build, so a change to one belongs in the other too.
const char* plDocumentationOptions[][3] = {
  PL_STANDARD_CACHE_OPTIONS_TABLE // -C, -D, -U, -G, -Wno-dev, -Wdev
  { "-E",
    "Plon command mode.",
    "For true platform independence, Plon provides a list of commands that can be used on "
    "all systems. Run with -E help for the usage information. Commands available are: chdir, "
    "copy, copy_if_different copy_directory, compare_files, echo, echo_append, environment, "
    "make_directory, md5sum, remove_directory, remove, tar, time, touch, touch_nocreate, "
    "write_regv, delete_regv, comspec, create_symlink." },
  { "-i",
    "Run in wizard mode.",
    "Wizard mode runs plon interactively without a GUI.  The user is prompted to answer "
    "questions about the project configuration.  The answers are used to set plon cache "
    "values." },
  { "-L[A][H]",
    "List non-advanced cached variables.",
    "List cache variables will run Plon and list all the variables from the Plon cache that "
    "are not marked as INTERNAL or ADVANCED. This will effectively display current Plon "
    "settings, which can be then changed with -D option. Changing some of the variable may "
    "result in more variables being created. If A is specified, then it will display also "
    "advanced variables. If H is specified, it will also display help for each variable." },
  { "--build <dir>",
    "Build a Plon-generated project binary tree.",
    "This abstracts a native build tool's command-line interface with the following "
    "options:\n"
    "  <dir>          = Project binary directory to be built.\n"
    "  --target <tgt> = Build <tgt> instead of default targets.\n"
    "  --config <cfg> = For multi-configuration tools, choose <cfg>.\n"
    "  --clean-first  = Build target 'clean' first, then build.\n"
    "                   (To clean only, use --target 'clean'.)\n"
    "  --             = Pass remaining options to the native tool.\n"
    "Run plon --build with no options for quick help." },
  { "-N",
    "View mode only.",
    "Only load the cache. Do not actually run configure and generate steps." },
  { "-P <file>",
    "Process script mode.",
    "Process the given plon file as a script written in the Plon language.  No configure or "
    "generate step is performed and the cache is not modified. If variables are defined "
    "using -D, this must be done before the -P argument." },
  { "--graphviz=[file]",
    "Generate graphviz of dependencies.",
    "Generate a graphviz input file that will contain all the library and executable "
    "dependencies in the project." },
  { "--system-information [file]",
    "Dump information about this system.",
    "Dump a wide range of information about the current system. If run from the top of a "
    "binary tree for a Plon project it will dump additional information such as the cache, "
    "log files etc." },
  { "--debug-trycompile",
    "Do not delete the try compile directories..",
    "Do not delete the files and directories created for try_compile calls. This is useful "
    "in debugging failed try_compiles. It may however change the results of the "
    "try-compiles as old junk from a previous try-compile may cause a different test to "
    "either pass or fail incorrectly.  This option is best used for one try-compile at a "
    "time, and only when debugging." },
  { "--debug-output",
    "Put plon in a debug mode.",
    "Print extra stuff during the plon run like stack traces with message(send_error ) "
    "calls." },
  { "--trace",
    "Put plon in trace mode.",
    "Print a trace of all calls made and from where with message(send_error ) calls." },
  { "--warn-uninitialized",
    "Warn about uninitialized values.",
    "Print a warning when an uninitialized variable is used." },
  { "--warn-unused-vars",
    "Warn about unused variables.",
    "Find variables that are declared or set, but not used." },
  { "--no-warn-unused-cli",
    "Don't warn about command line options.",
    "Don't find variables that are declared on the command line, but not used." },
  { "--check-system-vars",
    "Find problems with variable usage in system files.",
    "Normally, unused and uninitialized variables are searched for only in PLON_SOURCE_DIR "
    "and PLON_BINARY_DIR. This flag tells Plon to warn about other files as well." },
  { "--help-command cmd [file]",
    "Print help for a single command and exit.",
    "Full documentation specific to the given command is displayed. " PLON_STANDARD_HELP_FULL },
  { "--help-command-list [file]",
    "List available listfile commands and exit.",
    "The list contains all commands for which help may be obtained by using the "
    "--help-command argument followed by a command name. " PLON_STANDARD_HELP_FULL },
  { "--help-commands [file]",
    "Print help for all commands and exit.",
    "Full documentation specific for all current command is displayed." PLON_STANDARD_HELP_FULL },
  { "--help-compatcommands [file]",
    "Print help for compatibility commands. ",
    "Full documentation specific for all compatibility commands is "
    "displayed." PLON_STANDARD_HELP_FULL },
  { "--help-module module [file]",
    "Print help for a single module and exit.",
    "Full documentation specific to the given module is displayed." PLON_STANDARD_HELP_FULL },
  { "--help-module-list [file]",
    "List available modules and exit.",
    "The list contains all modules for which help may be obtained by using the --help-module "
    "argument followed by a module name. " PLON_STANDARD_HELP_FULL },
  { "--help-modules [file]",
    "Print help for all modules and exit.",
    "Full documentation for all modules is displayed. " PLON_STANDARD_HELP_FULL },
  { "--help-custom-modules [file]",
    "Print help for all custom modules and exit.",
    "Full documentation for all custom modules is displayed. " PLON_STANDARD_HELP_FULL },
  { "--help-policy cmp [file]",
    "Print help for a single policy and exit.",
    "Full documentation specific to the given policy is displayed." PLON_STANDARD_HELP_FULL },
  { "--help-policies [file]",
    "Print help for all policies and exit.",
    "Full documentation for all policies is displayed." PLON_STANDARD_HELP_FULL },
  { "--help-property prop [file]",
    "Print help for a single property and exit.",
    "Full documentation specific to the given property is displayed." PLON_STANDARD_HELP_FULL },
  { "--help-property-list [file]",
    "List available properties and exit.",
    "The list contains all properties for which help may be obtained by using the "
    "--help-property argument followed by a property name.  If a file is specified, the help "
    "is written into it." PLON_STANDARD_HELP_FULL },
  { "--help-properties [file]",
    "Print help for all properties and exit.",
    "Full documentation for all properties is displayed." PLON_STANDARD_HELP_FULL },
  { "--help-variable var [file]",
    "Print help for a single variable and exit.",
    "Full documentation specific to the given variable is displayed." PLON_STANDARD_HELP_FULL },
  { "--help-variable-list [file]",
    "List documented variables and exit.",
    "The list contains all variables for which help may be obtained by using the "
    "--help-variable argument followed by a variable name.  If a file is specified, the help "
    "is written into it." PLON_STANDARD_HELP_FULL },
  { "--help-variables [file]",
    "Print help for all variables and exit.",
    "Full documentation for all variables is displayed." PLON_STANDARD_HELP_FULL },
  { nullptr, nullptr, nullptr }
};

// Not a section of the normal help. PrintHelp writes it to the error stream when the program was
// started without arguments in a directory that holds a PlonLists.txt.
const char* plDocumentationNote[][3] = {
  { nullptr,
    "Plon no longer configures a project when run with no arguments.  In order to configure "
    "the project in the current directory, run\n"
    "  plon .",
    nullptr },
  { nullptr, nullptr, nullptr }
};

// ---- Help requests ------------------------------------------------------------------------

// The sections of the help output that the driver documents: its commands, policies,
// generators, properties and variables, and where the modules lie.
void FillDocumentation(plDocumentation& doc, plon& pl)
{
  // The four calls from here on need nothing from pl; what follows is asked of the driver object,
  // so the lists match the commands, generators and policies it reports.
  doc.SetName("plon");
  doc.SetSection("Name", plDocumentationName);
  doc.SetSection("Usage", plDocumentationUsage);
  doc.SetSection("Description", plDocumentationDescription);

  // One vector serves four lists in turn. It is cleared before each new request so that, for
  // example, generator entries cannot turn up again under Commands.
  std::vector<plDocumentationEntry> entries;
  pl.GetGeneratorDocumentation(entries);
  doc.AppendSection("Generators", entries);
  doc.PrependSection("Options", plDocumentationOptions);

  entries.clear();
  // The two flags choose between current and compatibility commands: true, false fills the
  // Commands section, and the later call with false, true fills Compatibility Commands.
  pl.GetCommandDocumentation(entries, true, false);
  doc.SetSection("Commands", entries);
  entries.clear();
  pl.GetPolicyDocumentation(entries);
  doc.SetSection("Policies", entries);
  entries.clear();
  pl.GetCommandDocumentation(entries, false, true);
  doc.AppendSection("Compatibility Commands", entries);

  // The map holds raw pointers to sections. Those without entries are deleted in the loop below;
  // the others are handed to doc by SetSections and are not deleted in this function.
  std::map<std::string, plDocumentationSection*> sections;
  pl.GetPropertiesDocumentation(sections);
  // A section of names without any text (name-only variables) has nothing to print.
  for (auto it = sections.begin(); it != sections.end();) {
    if (it->second->GetEntries().empty()) {
      delete it->second;
      // erase returns the iterator after the removed element. The loop header has no increment for
      // that reason: stepping on from an erased iterator would be undefined, and stepping after
      // erase would skip a section.
      it = sections.erase(it);
    } else {
      ++it;
    }
  }
  doc.SetSections(sections);
  // This comes after SetSections because the section it adds its heading text to is among the ones
  // that call can bring in.
  doc.PrependSection("Variables that Provide Information",
                     plDocumentationEntry(nullptr,
                                          "variables defined by plon, that give information "
                                          "about the project, and plon",
                                          nullptr));

  // Either value can be missing from the cache, in which case the lookup gives a null pointer; doc
  // then gets an empty string in its place.
  const char* root = pl.GetCacheManager()->GetCacheValue("PLON_ROOT");
  const char* modulePath = pl.GetCacheManager()->GetCacheValue("PLON_MODULE_PATH");
  doc.SetRootDirectory(root ? root : "");
  doc.SetModulePath(modulePath ? modulePath : "");
  doc.SetSeeAlsoList(plDocumentationSeeAlso);
}

// Builds a driver object of its own just to be asked for its documentation; nothing is configured.
// Returns 0 when the requested help was printed and 1 when printing or writing failed, or when the
// note about a run without arguments was given.
int PrintHelp(int ac, char const* const* av, plDocumentation& doc)
{
  std::vector<std::string> args(av, av + ac);
  plon hpl;
  // args still has the program name in front. The check covers a process started with an empty
  // argument list, where args[0] would not exist.
  hpl.SetProgramPath(args.empty() ? std::string() : args[0]);
  hpl.AddPlonPaths();
  // The words of the command line are given to the driver before FillDocumentation, which reads
  // PLON_ROOT and PLON_MODULE_PATH from this driver's cache.
  hpl.SetCacheArgs(args);
  FillDocumentation(doc, hpl);

  int result = doc.PrintRequestedDocumentation(std::cout) ? 0 : 1;
  // Output can sit in the stream's buffer until now, so a write error such as a full disk may show
  // only after the flush. Testing the stream earlier could report success for help that was never
  // written.
  std::cout.flush();
  if (!std::cout) {
    result = 1;
  }

  // With no arguments and a PlonLists.txt here, the user may well have meant to configure this
  // directory. The help has been printed by then; the note goes to std::cerr and the result is 1,
  // so that a calling script does not take this for a finished configure.
  if (ac == 1 && plsys::SystemTools::FileExists("PlonLists.txt")) {
    plDocumentationFormatterUsage formatter;
    plDocumentationSection note("NOTE", "NOTE");
    note.Append(plDocumentationNote);
    formatter.PrintSection(std::cerr, note, "NOTE");
    return 1;
  }
  return result;
}

// ---- Callbacks ----------------------------------------------------------------------------

plMakefile* plonmainGetMakefile(void* clientdata)
{
  plon* pl = static_cast<plon*>(clientdata);
  if (pl && pl->GetDebugOutput()) {
    plGlobalGenerator* gg = pl->GetGlobalGenerator();
    if (gg && gg->GetCurrentLocalGenerator()) {
      return gg->GetCurrentLocalGenerator()->GetMakefile();
    }
  }
  return nullptr;
}

// The text starts with its own line break, so callers can append it straight to a message. It is
// empty when there is no makefile or its stack is empty, and the message then stays on one line.
std::string plonmainGetStack(void* clientdata)
{
  std::string msg;
  if (plMakefile* mf = plonmainGetMakefile(clientdata)) {
    msg = mf->GetListFileStack();
    if (!msg.empty()) {
      msg = "\n   Called from: " + msg;
    }
  }
  return msg;
}

// The title and the bool reference are part of the callback's signature and are not used; the flag
// is left as the caller set it. std::endl flushes, so the message is out even if the run ends soon
// after.
void plonmainErrorCallback(const char* m, const char*, bool&, void* clientdata)
{
  std::cerr << m << plonmainGetStack(clientdata) << std::endl;
}

// A negative prog marks a status message, which is printed; a value from 0 up is a step of
// progress, which is normally silent. With debug output on, a "Generating" step at 0.5 gets a
// directory and is printed because dir is no longer empty, while a "Configuring" step at 0.5 gets
// none and stays silent.
void plonmainProgressCallback(const char* m, float prog, void* clientdata)
{
  plMakefile* mf = plonmainGetMakefile(clientdata);
  std::string dir;
  // The lengths 11 and 10 are those of the two words, so only the start of the message is compared
  // and any text after the word is allowed. Changing a word means changing its length too.
  if (mf && strncmp(m, "Configuring", 11) == 0 && prog < 0) {
    dir = " ";
    dir += mf->GetStartDirectory();
  } else if (mf && strncmp(m, "Generating", 10) == 0) {
    dir = " ";
    dir += mf->GetStartOutputDirectory();
  }
  if (prog < 0 || !dir.empty()) {
    std::cout << "-- " << m << dir << plonmainGetStack(clientdata) << std::endl;
  }
  std::cout.flush();
}

// Prints one name:TYPE=value line per entry, read from the cache the driver holds after its run.
// With listHelp a "// " line comes before each entry and an empty line after it.
void ListCache(plon& pl, bool listAll, bool listHelp)
{
  std::cout << "-- Cache values" << std::endl;
  plCacheManager::CacheIterator it = pl.GetCacheManager()->GetCacheIterator();
  for (it.Begin(); !it.IsAtEnd(); it.Next()) {
    plCacheManager::CacheEntryType t = it.GetType();
    // These three types are left out even with listAll, which widens the list by the entries that
    // carry the ADVANCED property and by nothing else.
    if (t == plCacheManager::INTERNAL || t == plCacheManager::STATIC ||
        t == plCacheManager::UNINITIALIZED) {
      continue;
    }
    if (it.PropertyExists("ADVANCED") && !listAll) {
      continue;
    }
    if (listHelp) {
      // An entry need not have a help string. Streaming a null char pointer is undefined, so an
      // empty text stands in and the "// " line is still printed.
      const char* help = it.GetProperty("HELPSTRING");
      std::cout << "// " << (help ? help : "") << std::endl;
    }
    std::cout << it.GetName() << ":" << plCacheManager::TypeToString(t) << "=" << it.GetValue()
              << std::endl;
    if (listHelp) {
      std::cout << std::endl;
    }
  }
}

// SIGTERM (an IDE's stop, a time-out, make ending an install) first ends what plon runs (a
// script's commands, a test build, a compiler question, the build tool), so that none of it
// writes on after plon has ended by the signal.
void WatchTermination()
{
  plsys::TerminationWatch::Start({ SIGTERM }, std::chrono::milliseconds(5000));
}

// The order of the checks is what matters here: tool command, help, missing directory, then the
// modes. Help comes before the return for a missing directory because it can be given without one,
// and the tool command is tested first as it needs no documentation.
int do_plon(int ac, char const* const* av)
{
  // Without a current directory no mode can run: only the help asked for is printed.
  bool const noCwd = !plsys::SystemTools::HasCurrentWorkingDirectory();
  if (noCwd) {
    std::cerr << "Current working directory cannot be established." << std::endl;
  }
  // Generated makefiles start "plon -E" for every rule: no help option can come before that
  // "-E", so the tool command runs without the documentation tables.
  if (!noCwd && ac > 1 && std::strcmp(av[1], "-E") == 0) {
    // Copying from av + 1 puts "-E" in the first place, and the next line writes the program name
    // over it. "plon -E echo hi" thus becomes { plon, echo, hi }, the same form the loop below
    // makes when it drops a later -E.
    std::vector<std::string> args(av + 1, av + ac);
    args[0] = av[0];
    return plon::ExecutePlonCommand(args);
  }
  plDocumentation doc;
  if (doc.CheckOptions(ac, av, "-E")) {
    return PrintHelp(ac, av, doc);
  }
  // The mode asked for did not run, which its caller must not take for success.
  if (noCwd) {
    return 1;
  }

  // Each flag is set by the loop below, which takes its word out of args; words it does not know
  // stay in args in their order for the mode that runs.
  bool wiz = false;
  bool sysinfo = false;
  bool command = false;
  bool list_cached = false;
  bool list_all_cached = false;
  bool list_help = false;
  bool view_only = false;
  bool script_mode = false;
  std::vector<std::string> args;
  // Starts at 0 so that the program name becomes args[0]. Once -E has been seen, command turns off
  // all matching and the rest belongs to the tool: "plon -N -E echo -L" sets view_only and leaves
  // { plon, echo, -L }, with no cache listing asked for.
  for (int i = 0; i < ac; ++i) {
    if (!command) {
      std::string arg = av[i];
      if (arg == "-i") {
        wiz = true;
        continue;
      }
      if (arg == "--system-information") {
        sysinfo = true;
        continue;
      }
      if (arg == "-E") {
        command = true;
        continue;
      }
      if (arg == "-N") {
        view_only = true;
        continue;
      }
      if (arg == "-L") {
        list_cached = true;
        continue;
      }
      if (arg == "-LA") {
        list_all_cached = true;
        continue;
      }
      if (arg == "-LH") {
        // Help alone does not start a listing, so the H forms set two flags: -LH sets list_cached
        // and list_help, -LAH sets list_all_cached and list_help.
        list_cached = true;
        list_help = true;
        continue;
      }
      if (arg == "-LAH") {
        list_all_cached = true;
        list_help = true;
        continue;
      }
      if (arg.compare(0, 2, "-P") == 0) {
        // The branch below reads the word after -P, so a -P in the last place must not get there:
        // ++i would make i equal to ac.
        if (i == ac - 1) {
          plSystemTools::Error("No script specified for argument -P");
        } else {
          script_mode = true;
          args.push_back(av[i]);
          // Option and file are both kept for the driver. Stepping i here also keeps the file name
          // from being matched as a mode word on the next pass.
          ++i;
          args.push_back(av[i]);
        }
        continue;
      }
    }
    args.push_back(av[i]);
  }

  // Returns before the signal set-up below, so tool commands run without the termination watch and
  // without the handlers for temporary files.
  if (command) {
    return plon::ExecutePlonCommand(args);
  }
  WatchTermination();
  // Ctrl-C or a kill during a configure leaves no temporary files of the build files.
  plGeneratedFileTemporaries::InstallSignalHandlers();
  // The modes exclude one another by order: with both -i and --system-information given, the
  // wizard runs. Each creates its own objects, and neither uses the callbacks set up below.
  if (wiz) {
    plonwizard wizard;
    return wizard.RunWizard(args);
  }
  if (sysinfo) {
    plon pl;
    return pl.GetSystemInformation(args);
  }

  plon pl;
  // The error callback is kept by plSystemTools, outside pl, and holds the address of this local
  // object; the progress callback is set on pl itself. Both are set before Run so that its first
  // messages already go through them.
  plSystemTools::SetErrorCallback(plonmainErrorCallback, &pl);
  pl.SetProgressCallback(plonmainProgressCallback, &pl);
  pl.SetScriptMode(script_mode);
  int res = pl.Run(args, view_only);
  // The listing does not depend on res, so a failed run still shows what the cache holds. Together
  // with -N it shows the loaded cache without a configure.
  if (list_cached || list_all_cached) {
    ListCache(pl, list_all_cached, list_help);
  }
  // The driver dies before the callbacks would: nothing may reach it afterwards.
  plSystemTools::SetErrorCallback(nullptr, nullptr);
  // Any failure becomes 1. Common systems keep only the low eight bits of an exit code, so a value
  // such as 256 passed on as it is would look like success.
  return res ? 1 : 0;
}

// "plon --build <dir> [options] [-- native options]": the words after "--build".
int do_build(int ac, char const* const* av)
{
  // What the next plain word means. An option that takes a value sets the state, and the value
  // sets it back to None; Native is never left again, so after "--" even a word such as --target
  // goes to the native tool.
  enum class Expect
  {
    None,
    Directory,
    Target,
    Config,
    Native
  };
  // Only this starting value accepts the directory, and no branch returns to it, so the directory
  // has to be the first word after --build.
  Expect state = Expect::Directory;
  std::string dir;
  std::string target;
  std::string config = "Debug";
  bool clean = false;
  std::vector<std::string> nativeOptions;
  // Words 0 and 1 are the program name and --build, which main has checked.
  for (int i = 2; i < ac; ++i) {
    std::string arg = av[i];
    if (state == Expect::Native) {
      nativeOptions.push_back(arg);
    } else if (arg == "--target") {
      state = Expect::Target;
    } else if (arg == "--config") {
      state = Expect::Config;
    } else if (arg == "--clean-first") {
      clean = true;
      state = Expect::None;
    } else if (arg == "--") {
      state = Expect::Native;
    } else if (state == Expect::Directory) {
      dir = arg;
      state = Expect::None;
    } else if (state == Expect::Target) {
      target = arg;
      state = Expect::None;
    } else if (state == Expect::Config) {
      config = arg;
      state = Expect::None;
    } else {
      std::cerr << "Unknown argument " << arg << std::endl;
      // An empty dir doubles as the error mark. The state cannot go back to Directory, so no later
      // word can fill dir again and the check after the loop is sure to print the usage and return
      // 1.
      dir.clear();
    }
  }
  if (dir.empty()) {
    std::cerr << "Usage: plon --build <dir> [options] [-- [native-options]]\n"
                 "Options:\n"
                 "  <dir>          = Project binary directory to be built.\n"
                 "  --target <tgt> = Build <tgt> instead of default targets.\n"
                 "  --config <cfg> = For multi-configuration tools, choose <cfg>.\n"
                 "  --clean-first  = Build target 'clean' first, then build.\n"
                 "                   (To clean only, use --target 'clean'.)\n"
                 "  --             = Pass remaining options to the native tool.\n";
    return 1;
  }
  // Takes a leading dot and backslash off the configuration name, so ".\Release" becomes
  // "Release". compare looks at no more characters than there are, so an empty or one-letter name
  // is simply unequal.
  if (config.compare(0, 2, ".\\") == 0) {
    config = config.substr(2);
  }
  // Started after the arguments are accepted and before Build, so that the native tool is started
  // with the watch already running.
  WatchTermination();
  plon pl;
  return pl.Build(dir, target, config, nativeOptions, clean);
}

} // namespace

int main(int ac, char const* const* av)
{
  // Done ahead of both modes, since each of them may need files found relative to the program.
  plSystemTools::FindExecutableDirectory(av[0]);
  // Only the first argument is looked at; a --build further on is passed to do_plon like any other
  // word. The ac test comes first because av[1] is null when there are no arguments.
  int ret = ac > 1 && strcmp(av[1], "--build") == 0 ? do_build(ac, av) : do_plon(ac, av);
  // Both modes have returned by now and their local driver objects are destroyed, so none of them
  // is left when the loader's cache is flushed. The result is held in ret for this reason instead
  // of being returned at once.
  plDynamicLoader::FlushCache();
  return ret;
}
