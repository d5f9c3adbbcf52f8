// bundo: the packager.  Reads the platform scripts and the packaging configuration into an
// embedded interpreter, lays the command line over it, and runs one package generator per name
// in BUNDO_GENERATOR.
#include "CommandLineArguments.h"
#include "plBundoGenerator.h"
#include "plBundoGeneratorFactory.h"
#include "plBundoLog.h"
#include "plDocumentation.h"
#include "plGeneratedFileTemporaries.h"
#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plOStringStream.h"
#include "plSystemTools.h"
#include "plon.h"

#include "hosys/TerminationWatch.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>

namespace {

// Call data for the -D callback. The values wait here because the makefile that receives them is
// created after parsing; a key given twice keeps its last value.
struct bundoDefinitions
{
  std::map<std::string, std::string> Definitions;
  plBundoLog* Logger;
};

// A nonzero return makes Parse stop and report success at the first argument it does not know.
// Options after that argument are not read and keep their defaults.
int bundoUnknownArgument(const char*, void*)
{
  return 1;
}

// Splits at the first equals sign, so "A=b=c" defines A as "b=c" and "A=" defines it as empty.
// Text without the sign returns 0, which ends the parse as failed.
int bundoDefinitionArgument(const char*, const char* value, void* callData)
{
  bundoDefinitions* defs = static_cast<bundoDefinitions*>(callData);
  std::string arg = value ? value : "";
  std::string::size_type pos = arg.find('=');
  if (pos == std::string::npos) {
    plBundoLogger(
      defs->Logger, plBundoLog::LOG_ERROR, "Please specify Bundo definitions as: KEY=VALUE\n");
    return 0;
  }
  std::string key = arg.substr(0, pos);
  std::string val = arg.substr(pos + 1);
  defs->Definitions[key] = val;
  plBundoLogger(defs->Logger,
                plBundoLog::LOG_DEBUG,
                "Set Bundo variable: " << key << " to \"" << val << "\"\n");
  return 1;
}

// The documentation tables are passed without a length; a row of nulls ends each one, so new rows
// go before it.
const char* bundoDocumentationName[][3] = {
  { nullptr, "  bundo - Packaging driver provided by Plon.", nullptr },
  { nullptr, nullptr, nullptr }
};

const char* bundoDocumentationUsage[][3] = {
  { nullptr, "  bundo -G <generator> [options]", nullptr },
  { nullptr, nullptr, nullptr }
};

const char* bundoDocumentationDescription[][3] = {
  { nullptr,
    "The \"bundo\" executable is the Plon packaging program.  Plon-generated build trees "
    "created for projects that use the INSTALL_* commands have packaging support.  This "
    "program will generate the package.",
    nullptr },
  { nullptr,
    "Plon is a cross-platform build system generator.  Projects specify their build process "
    "with platform-independent Plon listfiles included in each directory of a source tree with "
    "the name PlonLists.txt. Users build a project by using Plon to generate a build system "
    "for a native tool on their platform.",
    nullptr },
  { nullptr, nullptr, nullptr }
};

// Each row holds the option, a short text and a long one. Help runs print this table and not the
// help strings given to the parser in main, so an option registered there is listed only if it has
// a row here.
const char* bundoDocumentationOptions[][3] = {
  { "-G <generator>",
    "Use the specified generator to generate package.",
    "Bundo may support multiple native packaging systems on certain platforms. A generator is "
    "responsible for generating input files for particular system and invoking that systems. "
    "Possible generator names are specified in the Generators section." },
  { "-C <Configuration>",
    "Specify the project configuration",
    "This option specifies the configuration that the project was build with, for example "
    "'Debug', 'Release'." },
  { "-D <var>=<value>",
    "Set a Bundo variable.",
    "Set a variable that can be used by the generator." },
  { "--config <config file>",
    "Specify the config file.",
    "Specify the config file to use to create the package. By default BundoConfig.plon in the "
    "current directory will be used." },
  { nullptr, nullptr, nullptr }
};

const char* bundoDocumentationSeeAlso[][3] = { { nullptr, "plon", nullptr },
                                               { nullptr, "cplon", nullptr },
                                               { nullptr, nullptr, nullptr } };

// Prints what the help options asked for; the exit status.
int PrintHelp(int argc, char** argv, const plBundoGeneratorFactory& factory)
{
  plDocumentation doc;
  // The raw arguments are examined again here; main's own parse only established that
  // documentation was asked for.
  doc.CheckOptions(argc, argv);
  doc.SetName("bundo");
  doc.SetSection("Name", bundoDocumentationName);
  doc.SetSection("Usage", bundoDocumentationUsage);
  doc.SetSection("Description", bundoDocumentationDescription);
  doc.SetSection("Options", bundoDocumentationOptions);
  std::vector<plDocumentationEntry> generators;
  // The list comes from the factory, so a generator that it reports needs no entry in the tables
  // above.
  for (auto const& g : factory.GetGeneratorsList()) {
    generators.emplace_back(g.first.c_str(), g.second.c_str(), "");
  }
  doc.SetSection("Generators", generators);
  doc.SetSeeAlsoList(bundoDocumentationSeeAlso);
  return doc.PrintRequestedDocumentation(std::cout) ? 0 : 1;
}

// A private directory below the temporary directory, removed with everything in it.
struct ScratchDirectory
{
  // An unset and an empty TMPDIR both fall back to /tmp. On failure Path stays empty, which the
  // caller must check and which tells the destructor there is nothing to remove.
  ScratchDirectory()
  {
    const char* tmp = plsys::SystemTools::GetEnv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/bundo-XXXXXX";
    // mkdtemp replaces the trailing X characters in place, so it needs a writable, null-terminated
    // buffer instead of the string's constant text.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data())) {
      this->Path = buffer.data();
    }
  }
  ~ScratchDirectory()
  {
    if (!this->Path.empty()) {
      plSystemTools::RepeatedRemoveDirectory(this->Path.c_str());
    }
  }
  // A copy would hold the same path, and the first of the two to be destroyed would remove the
  // directory under the other.
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  std::string Path;
};

// An empty path counts as a failed read, which covers a module lookup that yields no path.
bool ReadScript(plMakefile* mf, const std::string& path)
{
  return !path.empty() && mf->ReadListFile(0, path.c_str());
}

} // namespace

// Parses the command line first, then fills one makefile in layers: platform scripts,
// configuration file, option values and finally -D definitions, each able to replace what came
// before. The generators then run one after another on copies of that makefile. Help and version
// requests skip all of this and only print.
int main(int argc, char** argv)
{
  // A stop (SIGTERM from an IDE or a time-out, Ctrl-C, a closed terminal) ends what bundo runs
  // (the staging install, tar, rpmbuild, makensis) before bundo ends by the signal.
  plsys::TerminationWatch::Start({ SIGTERM, SIGINT, SIGHUP }, std::chrono::milliseconds(5000));
  // Nor does a stop leave the temporaries of what bundo writes (an archive, a staged file).
  plGeneratedFileTemporaries::InstallSignalHandlers();
  plSystemTools::FindExecutableDirectory(argv[0]);
  plBundoLog log;
  log.SetErrorPrefix("Bundo Error: ");
  log.SetWarningPrefix("Bundo Warning: ");
  log.SetOutputPrefix("Bundo: ");
  log.SetVerbosePrefix("Bundo Verbose: ");

  if (!plsys::SystemTools::HasCurrentWorkingDirectory()) {
    plBundoLogger(
      &log, plBundoLog::LOG_ERROR, "Current working directory cannot be established.\n");
  }

  // Each variable keeps its initial value unless its option is given; for the strings, empty later
  // stands for "not given".
  bool help = false;
  bool version = false;
  bool verbose = false;
  bool debug = false;
  std::string helpFiles[3];
  std::string configFile;
  std::string buildConfig;
  std::string generators;
  std::string projectName;
  std::string projectVersion;
  // The directory starts as the current one and not empty, so it normally replaces a
  // BUNDO_PACKAGE_DIRECTORY from the configuration file even without -B.
  std::string directory = plsys::SystemTools::GetCurrentWorkingDirectory();
  std::string patch;
  std::string vendor;
  bundoDefinitions definitions;
  definitions.Logger = &log;

  typedef plsys::CommandLineArguments argT;
  argT arg;
  arg.Initialize(argc, argv);
  arg.AddArgument("--help", argT::NO_VALUE, &help, "Bundo help");
  arg.AddArgument("--help-full", argT::SEPARATE_VALUE, &helpFiles[0], "Bundo help");
  arg.AddArgument("--help-html", argT::SEPARATE_VALUE, &helpFiles[1], "Bundo help");
  arg.AddArgument("--help-man", argT::SEPARATE_VALUE, &helpFiles[2], "Bundo help");
  arg.AddArgument("--version", argT::NO_VALUE, &version, "Bundo help");
  arg.AddArgument("-V", argT::NO_VALUE, &verbose, "Bundo verbose");
  // The help text "-V" makes these two aliases in the parser's help only. What they set depends on
  // the variable: "--verbose" writes the same flag as "-V", while "--debug" has its own.
  arg.AddArgument("--verbose", argT::NO_VALUE, &verbose, "-V");
  arg.AddArgument("--debug", argT::NO_VALUE, &debug, "-V");
  arg.AddArgument("--config", argT::SEPARATE_VALUE, &configFile, "Bundo configuration file");
  arg.AddArgument("-C", argT::SEPARATE_VALUE, &buildConfig, "Bundo build configuration");
  arg.AddArgument("-G", argT::SEPARATE_VALUE, &generators, "Bundo generator");
  arg.AddArgument("-P", argT::SEPARATE_VALUE, &projectName, "Bundo project name");
  arg.AddArgument("-R", argT::SEPARATE_VALUE, &projectVersion, "Bundo project version");
  arg.AddArgument("-B", argT::SEPARATE_VALUE, &directory, "Bundo project directory");
  arg.AddArgument("--patch", argT::SEPARATE_VALUE, &patch, "Bundo project patch");
  arg.AddArgument("--vendor", argT::SEPARATE_VALUE, &vendor, "Bundo project vendor");
  // The definition has to be the argument after "-D"; "-DA=b" as one word matches no option and
  // goes to the unknown-argument callback.
  arg.AddCallback(
    "-D", argT::SEPARATE_VALUE, bundoDefinitionArgument, &definitions, "Bundo Definitions");
  arg.SetUnknownArgumentCallback(bundoUnknownArgument);

  // Taken before the parse, so that the comparison below can tell a failure already reported, such
  // as by the -D callback, from one that raised no error.
  bool hadError = plSystemTools::GetErrorOccuredFlag();
  bool parsed = arg.Parse() != 0;
  if (!parsed && plSystemTools::GetErrorOccuredFlag() == hadError) {
    // The parser itself says nothing when a value is missing: name the argument.
    int rest = 0;
    char** remaining = nullptr;
    arg.GetRemainingArguments(&rest, &remaining);
    // Entry 0 is the program name and entry 1 the argument where Parse failed: for "bundo -G" the
    // vector has two entries and this yields "-G". The text is copied because the vector is
    // released on the next line.
    std::string failed = rest > 1 ? remaining[1] : "";
    arg.DeleteRemainingArguments(rest, &remaining);
    plBundoLogger(
      &log, plBundoLog::LOG_ERROR, "Missing value for command-line argument: " << failed << "\n");
  }

  // The log's levels change only after the parse, so messages logged by the -D callback are
  // written under the initial settings.
  if (verbose) {
    log.SetVerbose(true);
    plBundoLogger(&log, plBundoLog::LOG_OUTPUT, "Enable Verbose\n");
  }
  if (debug) {
    log.SetDebug(true);
    plBundoLogger(&log, plBundoLog::LOG_OUTPUT, "Enable Debug\n");
  }
  plBundoLogger(&log, plBundoLog::LOG_VERBOSE, "Read Bundo config file: " << configFile << "\n");

  plon pl;
  pl.RemoveUnscriptableCommands();
  plGlobalGenerator globalGenerator;
  globalGenerator.SetPlonInstance(&pl);
  // Declared after the global generator and therefore destroyed before it. The makefile pointer
  // taken from it is borrowed and valid only while this object lives.
  std::unique_ptr<plLocalGenerator> localGenerator(globalGenerator.CreateLocalGenerator());
  plMakefile* globalMF = localGenerator->GetMakefile();
  std::string cwd = plsys::SystemTools::GetCurrentWorkingDirectory();
  // All four directories are the current one, as a packaging run has no separate source and build
  // trees.
  globalMF->SetHomeDirectory(cwd);
  globalMF->SetStartDirectory(cwd);
  globalMF->SetHomeOutputDirectory(cwd);
  globalMF->SetStartOutputDirectory(cwd);

  // Remembers whether the user chose the file: a missing default is tolerated, a missing named one
  // ends the run.
  bool namedConfig = true;
  if (configFile.empty()) {
    configFile = cwd + "/BundoConfig.plon";
    namedConfig = false;
  }

  plBundoGeneratorFactory factory;
  factory.SetLogger(&log);

  // A version request counts as a help run too, since the documentation printer answers both.
  bool helpRun =
    help || version || !helpFiles[0].empty() || !helpFiles[1].empty() || !helpFiles[2].empty();
  // After a failed parse nothing is read or packaged, but a help request among the arguments read
  // so far is still answered below.
  if (parsed && !helpRun) {
    pl.AddPlonPaths();
    // The platform scripts write what they find; that goes to a scratch directory, not into
    // the directory the packager runs in.
    ScratchDirectory scratch;
    if (scratch.Path.empty()) {
      // Without it the scripts would write into the root directory.
      plBundoLogger(
        &log, plBundoLog::LOG_ERROR, "Cannot create a scratch directory below $TMPDIR (or /tmp)\n");
      return 1;
    }
    // The platform scripts see the scratch directory as their binary directory. PLON_BINARY_DIR
    // goes back to the working directory before the configuration file is read;
    // PLON_PLATFORM_ROOT_BIN keeps pointing at the scratch directory, which lasts until this block
    // is left.
    globalMF->AddDefinition("PLON_PLATFORM_ROOT_BIN", scratch.Path.c_str());
    globalMF->AddDefinition("PLON_BINARY_DIR", scratch.Path.c_str());
    const char* platformScripts[] = { "PlonDetermineSystem.plon",
                                      "PlonSystemSpecificInformation.plon" };
    for (const char* script : platformScripts) {
      if (!ReadScript(globalMF, globalMF->GetModulesFile(script))) {
        plBundoLogger(&log, plBundoLog::LOG_ERROR, "Error reading " << script << "\n");
        return 1;
      }
    }
    globalMF->AddDefinition("PLON_BINARY_DIR", cwd.c_str());
    if (plsys::SystemTools::FileExists(configFile.c_str())) {
      configFile = plsys::SystemTools::CollapseFullPath(configFile.c_str());
      plBundoLogger(
        &log, plBundoLog::LOG_VERBOSE, "Read Bundo configuration file: " << configFile << "\n");
      if (!ReadScript(globalMF, configFile)) {
        plBundoLogger(&log,
                      plBundoLog::LOG_ERROR,
                      "Problem reading Bundo config file: \"" << configFile << "\"\n");
        return 1;
      }
    } else if (namedConfig) {
      plBundoLogger(
        &log, plBundoLog::LOG_ERROR, "Cannot find Bundo config file: \"" << configFile << "\"\n");
      return 1;
    }

    const std::pair<const char*, std::string*> overrides[] = {
      { "BUNDO_GENERATOR", &generators },           { "BUNDO_PACKAGE_NAME", &projectName },
      { "BUNDO_PACKAGE_VERSION", &projectVersion }, { "BUNDO_PACKAGE_VENDOR", &vendor },
      { "BUNDO_PACKAGE_DIRECTORY", &directory },    { "BUNDO_BUILD_CONFIG", &buildConfig },
    };
    // Applied after the configuration file so that the command line wins. An empty value is
    // skipped, so an option cannot blank out a configured setting this way; -D with an empty value
    // can.
    for (auto const& o : overrides) {
      if (!o.second->empty()) {
        globalMF->AddDefinition(o.first, o.second->c_str());
      }
    }
    // Last of the layers: with "-G A -D BUNDO_GENERATOR=B" the generator is B.
    for (auto const& d : definitions.Definitions) {
      globalMF->AddDefinition(d.first, d.second.c_str());
    }
    if (const char* modulePath = globalMF->GetDefinition("BUNDO_MODULE_PATH")) {
      // Copied first, so the text does not depend on the makefile while that makefile is being
      // changed.
      std::string value = modulePath;
      globalMF->AddDefinition("PLON_MODULE_PATH", value.c_str());
    }

    const char* generatorList = globalMF->GetDefinition("BUNDO_GENERATOR");
    std::vector<std::string> names;
    // The names stay empty in this case, so the loop below does not run.
    if (!generatorList) {
      plBundoLogger(&log, plBundoLog::LOG_ERROR, "Bundo generator not specified\n");
      parsed = false;
    } else {
      plSystemTools::ExpandListArgument(generatorList, names);
    }
    for (std::string const& name : names) {
      // Each generator gets its own copy, so a definition added for one, such as the composed
      // version below, does not reach the next.
      plMakefile generatorMF(*globalMF);
      plBundoLogger(&log, plBundoLog::LOG_VERBOSE, "Specified generator: " << name << "\n");
      // From here on parsed means "no error so far". Once it is false, this generator and those
      // after it are not run, while packages already made remain.
      if (parsed && !generatorMF.GetDefinition("BUNDO_PACKAGE_NAME")) {
        plBundoLogger(&log, plBundoLog::LOG_ERROR, "Bundo project name not specified\n");
        parsed = false;
      }
      // Either the whole version or all three parts must be defined; major and minor alone are not
      // enough.
      if (parsed && !generatorMF.GetDefinition("BUNDO_PACKAGE_VERSION") &&
          !(generatorMF.GetDefinition("BUNDO_PACKAGE_VERSION_MAJOR") &&
            generatorMF.GetDefinition("BUNDO_PACKAGE_VERSION_MINOR") &&
            generatorMF.GetDefinition("BUNDO_PACKAGE_VERSION_PATCH"))) {
        plBundoLogger(&log,
                      plBundoLog::LOG_ERROR,
                      "Bundo project version not specified\n"
                      "Specify BUNDO_PACKAGE_VERSION, or BUNDO_PACKAGE_VERSION_MAJOR, "
                      "BUNDO_PACKAGE_VERSION_MINOR, and BUNDO_PACKAGE_VERSION_PATCH.\n");
        parsed = false;
      }
      if (!parsed) {
        continue;
      }
      plBundoGenerator* generator = factory.NewGenerator(name.c_str());
      if (!generator) {
        plBundoLogger(
          &log, plBundoLog::LOG_ERROR, "Cannot initialize Bundo generator: " << name << "\n");
        parsed = false;
      }
      // Testing parsed first keeps a null generator from being used, because the failure above has
      // cleared it.
      if (parsed && !generator->Initialize(name.c_str(), &generatorMF)) {
        plBundoLogger(
          &log, plBundoLog::LOG_ERROR, "Cannot initialize the generator " << name << "\n");
        parsed = false;
      }
      // One of the three sources is enough. The test does not depend on parsed, so a generator
      // that failed to start and a missing source are both reported in one run.
      if (!generatorMF.GetDefinition("BUNDO_INSTALL_COMMANDS") &&
          !generatorMF.GetDefinition("BUNDO_INSTALLED_DIRECTORIES") &&
          !generatorMF.GetDefinition("BUNDO_INSTALL_PLON_PROJECTS")) {
        plBundoLogger(&log,
                      plBundoLog::LOG_ERROR,
                      "Please specify build tree of the project that uses Plon using "
                      "BUNDO_INSTALL_PLON_PROJECTS, specify BUNDO_INSTALL_COMMANDS, or specify "
                      "BUNDO_INSTALLED_DIRECTORIES.\n");
        parsed = false;
      }
      if (!parsed) {
        continue;
      }
      std::string project = generatorMF.GetSafeDefinition("BUNDO_PACKAGE_NAME");
      plBundoLogger(
        &log, plBundoLog::LOG_VERBOSE, "Use generator: " << generator->GetNameOfClass() << "\n");
      plBundoLogger(&log, plBundoLog::LOG_VERBOSE, "For project: " << project << "\n");
      // Composes the version from its parts, which the earlier check has shown to be present: 1, 2
      // and 3 become "1.2.3". A version given whole is left alone, even if parts are defined too.
      if (!generatorMF.GetDefinition("BUNDO_PACKAGE_VERSION")) {
        std::string v = std::string(generatorMF.GetSafeDefinition("BUNDO_PACKAGE_VERSION_MAJOR")) +
          "." + generatorMF.GetSafeDefinition("BUNDO_PACKAGE_VERSION_MINOR") + "." +
          generatorMF.GetSafeDefinition("BUNDO_PACKAGE_VERSION_PATCH");
        generatorMF.AddDefinition("BUNDO_PACKAGE_VERSION", v.c_str());
      }
      // A packaging failure ends the whole run at once and the remaining generators are not tried;
      // returning still removes the scratch directory.
      if (!generator->DoPackage()) {
        plBundoLogger(
          &log, plBundoLog::LOG_ERROR, "Error when generating package: " << project << "\n");
        return 1;
      }
    }
  }

  if (helpRun) {
    return PrintHelp(argc, argv, factory);
  }
  // The status follows the shared error flag and not parsed, so an error recorded there at any
  // earlier stage makes the run fail even if packages were made.
  return plSystemTools::GetErrorOccuredFlag() ? 1 : 0;
}
