/*
 * Drives one build step from configuration to Build.xml. ProcessHandler picks the command, has
 * RunMakeCommand run it and fill the entries and totals, then writes a header, the findings and a
 * footer. UseLaunchers chooses where the findings come from: entries scanned from the output, or
 * fragment files collected from LaunchDir. LaunchHelper may switch that flag off while the command
 * is being set up, so it is tested again afterwards. Initialize has to come before
 * PopulateCustomVectors, since it empties the pattern lists and puts the limits back to their
 * defaults.
 */
#include "Pruvo/plPruvoBuildHandler.h"

#include "hosys/Directory.h"
#include "hosys/SystemTools.h"
#include "plFileTimeComparison.h"
#include "plGeneratedFileStream.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plXMLSafe.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <set>

plPruvoBuildHandler::plPruvoBuildHandler() = default;

plPruvoBuildHandler::~plPruvoBuildHandler() = default;

bool plPruvoBuildHandler::IsA(const char* type)
{
  // Matches exact names only: asking for plPruvoGenericHandler, the direct base, gives false here.
  return std::strcmp(type, "plPruvoBuildHandler") == 0 || std::strcmp(type, "plObject") == 0;
}

// OutputTicks and LastTickChar are not reset here; StartScan does that at the start of each scan.
void plPruvoBuildHandler::Initialize()
{
  this->plPruvoGenericHandler::Initialize();
  this->StartBuild.clear();
  this->EndBuild.clear();
  this->CustomErrorMatches.clear();
  this->CustomErrorExceptions.clear();
  this->CustomWarningMatches.clear();
  this->CustomWarningExceptions.clear();
  this->ReallyCustomWarningMatches.clear();
  this->ReallyCustomWarningExceptions.clear();
  this->ErrorWarningFileLineRegex.clear();
  this->ErrorMatchRegex = PatternList();
  this->ErrorExceptionRegex = PatternList();
  this->WarningMatchRegex = PatternList();
  this->WarningExceptionRegex = PatternList();
  this->BuildProcessingQueue.clear();
  this->BuildProcessingErrorQueue.clear();
  this->BuildOutputLogSize = 0;
  this->CurrentProcessingLine.clear();
  this->SimplifySourceDir.clear();
  this->SimplifyBuildDir.clear();
  this->OutputLineCounter = 0;
  this->ErrorsAndWarnings.clear();
  this->LastErrorOrWarning = -1;
  this->PostContextCount = 0;
  this->MaxPreContext = 10;
  this->MaxPostContext = 10;
  this->PreContext.clear();
  this->TotalErrors = 0;
  this->TotalWarnings = 0;
  this->ErrorQuotaReached = false;
  this->WarningQuotaReached = false;
  this->MaxErrors = 50;
  this->MaxWarnings = 50;
  this->UseLaunchers = false;
  this->BuildFailed = false;
}

// A context size read from a custom file; -1 keeps the current one, and any other negative
// value wraps to "no limit" on purpose.
static void plPruvoBuildPopulateContext(plPruvo* driver,
                                        plMakefile* mf,
                                        const char* name,
                                        uint64_t& size)
{
  int value = -1;
  driver->PopulateCustomInteger(mf, name, value);
  if (value != -1) {
    // A value of -2 becomes 2^64 - 2, a limit no line count reaches.
    size = static_cast<uint64_t>(static_cast<int64_t>(value));
  }
}

// The patterns read here stand ahead of the built-in tables, which PrepareScanner appends to the
// same vectors later, so FirstMatch tries the project's patterns first.
void plPruvoBuildHandler::PopulateCustomVectors(plMakefile* mf)
{
  plPruvo* d = this->TestDriver;
  d->PopulateCustomVector(mf, "PRUVO_CUSTOM_ERROR_MATCH", this->CustomErrorMatches);
  d->PopulateCustomVector(mf, "PRUVO_CUSTOM_ERROR_EXCEPTION", this->CustomErrorExceptions);
  d->PopulateCustomVector(mf, "PRUVO_CUSTOM_WARNING_MATCH", this->CustomWarningMatches);
  d->PopulateCustomVector(mf, "PRUVO_CUSTOM_WARNING_EXCEPTION", this->CustomWarningExceptions);
  d->PopulateCustomInteger(mf, "PRUVO_CUSTOM_MAXIMUM_NUMBER_OF_ERRORS", this->MaxErrors);
  d->PopulateCustomInteger(mf, "PRUVO_CUSTOM_MAXIMUM_NUMBER_OF_WARNINGS", this->MaxWarnings);
  plPruvoBuildPopulateContext(d, mf, "PRUVO_CUSTOM_ERROR_PRE_CONTEXT", this->MaxPreContext);
  plPruvoBuildPopulateContext(d, mf, "PRUVO_CUSTOM_ERROR_POST_CONTEXT", this->MaxPostContext);

  // The launchers see only the project's own patterns, not the built-in tables.
  if (const char* value = mf->GetDefinition("PRUVO_CUSTOM_WARNING_MATCH")) {
    plSystemTools::ExpandListArgument(value, this->ReallyCustomWarningMatches);
  }
  if (const char* value = mf->GetDefinition("PRUVO_CUSTOM_WARNING_EXCEPTION")) {
    plSystemTools::ExpandListArgument(value, this->ReallyCustomWarningExceptions);
  }
}

// The configuration type comes from the driver, then from DefaultPruvoConfigurationType, then is
// Release, so the placeholder is never replaced by nothing. An empty result means that no
// MakeCommand is configured; ProcessHandler stops on it. GenerateXMLHeader calls this again to
// record the command.
std::string plPruvoBuildHandler::GetMakeCommand()
{
  std::string makeCommand = this->TestDriver->GetPruvoConfiguration("MakeCommand");
  plPruvoLog(this->TestDriver, HANDLER_VERBOSE_OUTPUT, "MakeCommand:" << makeCommand << "\n");
  std::string configType = this->TestDriver->GetConfigType();
  if (configType.empty()) {
    configType = this->TestDriver->GetPruvoConfiguration("DefaultPruvoConfigurationType");
  }
  if (configType.empty()) {
    configType = "Release";
  }
  plsys::SystemTools::ReplaceString(makeCommand, "${PRUVO_CONFIGURATION_TYPE}", configType.c_str());
  return makeCommand;
}

// Returns the command's exit code, or -1 when nothing ran or a result file could not be written.
// Success of the build itself is kept in BuildFailed, because the two can differ: a build that
// prints an error and exits with 0 returns 0 but has failed.
int plPruvoBuildHandler::ProcessHandler()
{
  plPruvo* d = this->TestDriver;
  plPruvoLog(d, HANDLER_OUTPUT, "Build project" << std::endl);
  this->BuildFailed = false;
  // With too little time left the step ends as a success, before any file is opened or command
  // run.
  if (d->GetRemainingTimeAllowed() < 120) {
    return 0;
  }
  this->CompileFileLinePatterns();

  std::string makeCommand = this->GetMakeCommand();
  if (makeCommand.empty()) {
    plPruvoLog(
      d, ERROR_MESSAGE, "Cannot find MakeCommand key in the VoskConfiguration.tcl" << std::endl);
    this->BuildFailed = true;
    return -1;
  }
  std::string buildDirectory = this->GetRequiredBuildDirectory();
  if (buildDirectory.empty()) {
    this->BuildFailed = true;
    return -1;
  }
  // This is only the wish of the configuration; LaunchHelper clears the flag when there is no
  // current tag, and the scanner then reads the output instead.
  this->UseLaunchers = plSystemTools::IsOn(d->GetPruvoConfiguration("UseLaunchers").c_str());

  double elapsedStart = plsys::SystemTools::GetTime();
  plGeneratedFileStream ofs;
  // A log that cannot be opened does not stop the build; the outcome of ending it counts further
  // down.
  if (!this->StartLogFile("Build", ofs)) {
    plPruvoLog(d, ERROR_MESSAGE, "Cannot create build log file" << std::endl);
  }
  // Has to precede RunMakeCommand, which classifies lines with the compiled patterns while the
  // command is still running.
  this->PrepareScanner();

  this->StartBuild = d->CurrentTime();
  this->StartBuildTime = plsys::SystemTools::GetTime();
  // These starting values describe a normal exit with 0, so a show-only run, which starts no
  // command, is not taken for a failure.
  int retVal = 0;
  int res = plsysProcessState::Exited;
  if (d->GetShowOnly()) {
    plPruvoLog(d, DEBUG, "Build with command: " << makeCommand << std::endl);
  } else {
    res = this->RunMakeCommand(makeCommand.c_str(), &retVal, buildDirectory.c_str(), 0, ofs);
  }
  this->EndBuild = d->CurrentTime();
  this->EndBuildTime = plsys::SystemTools::GetTime();
  double elapsed = plsys::SystemTools::GetTime() - elapsedStart;

  plGeneratedFileStream xofs;
  if (!this->StartResultingXML(plPruvo::PartBuild, "Build", xofs)) {
    plPruvoLog(d, ERROR_MESSAGE, "Cannot create build XML file" << std::endl);
    this->BuildFailed = true;
    return -1;
  }
  this->GenerateXMLHeader(xofs);
  if (this->UseLaunchers) {
    this->GenerateXMLLaunched(xofs);
  } else {
    this->WriteScannedEntries(xofs);
  }
  this->GenerateXMLFooter(xofs, elapsed);
  // Both files are ended whatever happens to the first: the call for the log stands on the left of
  // the && so that a failed Build.xml cannot skip it.
  bool written = this->EndResultingXML(xofs);
  // The build's own output is lost with its log: the step failed.
  written = this->EndResultingXML(ofs) && written;

  // A command without a word ran nothing; one that could not start is in state Error.
  bool noRun = res == 0 || res == plsysProcessState::Error;
  // Must follow the writing of the findings, since with launchers TotalErrors is counted in
  // GenerateXMLLaunched.
  this->BuildFailed = res != plsysProcessState::Exited || retVal != 0 || this->TotalErrors > 0;
  if (this->BuildFailed) {
    plPruvoLog(d, ERROR_MESSAGE, "Error(s) when building project" << std::endl);
  }
  this->LogTotals();
  if (!written) {
    this->BuildFailed = true;
    return -1;
  }
  // An expired command leaves retVal at 0, so only BuildFailed tells that case from a good build.
  return noRun ? -1 : retVal;
}

// The scanner stops looking for a kind once its limit is reached, so a total at the limit is a
// lower bound: with a limit of 50, fifty errors are shown as "50 or more".
void plPruvoBuildHandler::LogTotals()
{
  plPruvoLog(this->TestDriver,
             HANDLER_OUTPUT,
             "   " << this->TotalErrors << (this->TotalErrors >= this->MaxErrors ? " or more" : "")
                   << " Compiler errors" << std::endl);
  plPruvoLog(this->TestDriver,
             HANDLER_OUTPUT,
             "   " << this->TotalWarnings
                   << (this->TotalWarnings >= this->MaxWarnings ? " or more" : "")
                   << " Compiler warnings" << std::endl);
}

// ---- Fragments of the launchers -----------------------------------------------------------

static bool plPruvoBuildHasAffixes(const char* name, const char* prefix)
{
  size_t len = std::strlen(name);
  size_t plen = std::strlen(prefix);
  // The length test keeps prefix and suffix from sharing characters; for "error-" the shortest
  // name accepted is "error-.xml", 10 characters long.
  return std::strncmp(name, prefix, plen) == 0 && len >= plen + 4 &&
    std::strcmp(name + len - 4, ".xml") == 0;
}

bool plPruvoBuildHandler::IsLaunchedErrorFile(const char* name)
{
  return plPruvoBuildHasAffixes(name, "error-");
}

bool plPruvoBuildHandler::IsLaunchedWarningFile(const char* name)
{
  return plPruvoBuildHasAffixes(name, "warning-");
}

// Falls back to the path when the times are equal or cannot be compared. Without that, the set in
// GenerateXMLLaunched would take two fragments of the same time for duplicates and drop one.
bool plPruvoBuildHandler::FragmentCompare::operator()(const std::string& a,
                                                      const std::string& b) const
{
  int result = 0;
  if (this->FTC->FileTimeCompare(a.c_str(), b.c_str(), &result) && result != 0) {
    return result < 0;
  }
  return a < b;
}

// Must be constructed before the process is started, because the child takes its environment from
// this process. It changes the handler as well: LaunchDir is set, and UseLaunchers may be cleared.
plPruvoBuildHandler::LaunchHelper::LaunchHelper(plPruvoBuildHandler* handler)
  : Handler(handler)
  , TestDriver(handler->TestDriver)
{
  std::string tag = this->TestDriver->GetCurrentTag();
  if (tag.empty()) {
    handler->UseLaunchers = false;
  } else {
    handler->LaunchDir = this->TestDriver->GetBinaryDir() + "/Testing/" + tag + "/Build";
    // Fragments of an earlier run under the same tag would otherwise be merged into this
    // Build.xml.
    plsys::SystemTools::RemoveADirectory(handler->LaunchDir.c_str());
    if (handler->UseLaunchers) {
      plsys::SystemTools::MakeDirectory(handler->LaunchDir.c_str());
      this->WriteLauncherConfig();
      std::string env = "PRUVO_LAUNCH_LOGS=" + handler->LaunchDir;
      plsys::SystemTools::PutEnv(env.c_str());
    }
  }
  // Also removes a value inherited from the surrounding environment, which would make launchers in
  // the build rules write fragments although the output is being scanned.
  if (!handler->UseLaunchers) {
    plSystemTools::UnsetEnv("PRUVO_LAUNCH_LOGS");
  }
}

// Processes started after the build must not inherit the variable.
plPruvoBuildHandler::LaunchHelper::~LaunchHelper()
{
  if (this->Handler->UseLaunchers) {
    plSystemTools::UnsetEnv("PRUVO_LAUNCH_LOGS");
  }
}

// The text as a quoted script argument: the launchers read the file as a script, so no
// character of the value may end the string or start a reference.
static std::string plPruvoBuildScriptQuoted(const std::string& value)
{
  std::string out = "\"";
  for (char c : value) {
    // The value a$b"c comes out as "a\$b\"c". Line breaks pass through unchanged, so
    // WriteLauncherConfig turns them away beforehand.
    if (c == '\\' || c == '"' || c == '$') {
      out += '\\';
    }
    out += c;
  }
  out += '"';
  return out;
}

// The matcher files are written first, so that a source directory that cannot be written does not
// cost the launchers the project's patterns.
void plPruvoBuildHandler::LaunchHelper::WriteLauncherConfig()
{
  this->WriteScrapeMatchers("Warning", this->Handler->ReallyCustomWarningMatches);
  this->WriteScrapeMatchers("WarningSuppress", this->Handler->ReallyCustomWarningExceptions);

  std::string srcdir = this->TestDriver->GetPruvoConfiguration("SourceDirectory");
  if (srcdir.find_first_of("\r\n") != std::string::npos) {
    // A line break would end the set() call; the launchers then show source paths unchanged.
    plPruvoLog(this->TestDriver,
               ERROR_MESSAGE,
               "SourceDirectory holds a line break; not written to PruvoLaunchConfig.plon"
                 << std::endl);
    return;
  }
  std::string fname = this->Handler->LaunchDir + "/PruvoLaunchConfig.plon";
  plGeneratedFileStream fout(fname.c_str());
  fout << "set(PRUVO_SOURCE_DIRECTORY " << plPruvoBuildScriptQuoted(srcdir) << ")\n";
}

// The purpose becomes part of the file name, as in CustomWarningSuppress.txt, with one pattern on
// each line. An empty list leaves no file at all.
void plPruvoBuildHandler::LaunchHelper::WriteScrapeMatchers(
  const char* purpose,
  const std::vector<std::string>& patterns)
{
  if (patterns.empty()) {
    return;
  }
  std::string fname = this->Handler->LaunchDir + "/Custom" + purpose + ".txt";
  plGeneratedFileStream fout(fname.c_str());
  for (const std::string& p : patterns) {
    fout << p << "\n";
  }
}

// ---- Build.xml ----------------------------------------------------------------------------

void plPruvoBuildHandler::GenerateXMLHeader(std::ostream& os)
{
  this->TestDriver->StartXML(os, this->AppendMode);
  // The cast to whole seconds matters: a double of this size would be printed in exponent form at
  // the stream's default precision.
  os << "<Build>\n"
     << "\t<StartDateTime>" << this->StartBuild << "</StartDateTime>\n"
     << "\t<StartBuildTime>" << static_cast<uint32_t>(this->StartBuildTime) << "</StartBuildTime>\n"
     << "<BuildCommand>" << plXMLSafe(this->GetMakeCommand()) << "</BuildCommand>\n";
}

// Errors and warnings have separate allowances, so many warnings cannot crowd out a late error.
// Entries keep the order in which they were found.
void plPruvoBuildHandler::WriteScannedEntries(std::ostream& os)
{
  // Has to run before FindSourceLocation, which recognizes a shortened path by the "/.../" put in
  // here. The slash added to srcdir below makes its removal leave a relative path.
  this->ShortenEntries();
  std::string srcdir = plsys::SystemTools::CollapseFullPath(
                         this->TestDriver->GetPruvoConfiguration("SourceDirectory").c_str()) +
    "/";
  int errorsLeft = this->MaxErrors;
  int warningsLeft = this->MaxWarnings;
  for (plPruvoBuildErrorWarning& entry : this->ErrorsAndWarnings) {
    if (errorsLeft <= 0 && warningsLeft <= 0) {
      break;
    }
    // A reference, so that the decrement below reaches the counter of the entry's own kind.
    int& left = entry.Error ? errorsLeft : warningsLeft;
    if (left <= 0) {
      continue;
    }
    --left;
    const char* kind = entry.Error ? "Error" : "Warning";
    os << "\t<" << kind << ">\n"
       << "\t\t<BuildLogLine>" << entry.LogLine << "</BuildLogLine>\n"
       << "\t\t<Text>" << plXMLSafe(entry.Text).Quotes(false) << "\n</Text>\n";
    this->FindSourceLocation(entry, srcdir);
    // LineNumber is still -1 when no file/line pattern matched or the match named no file.
    if (!entry.SourceFile.empty() && entry.LineNumber >= 0) {
      os << "\t\t<SourceFile>" << plXMLSafe(entry.SourceFile).Quotes(false) << "</SourceFile>\n"
         << "\t\t<SourceLineNumber>" << entry.LineNumber << "</SourceLineNumber>\n";
    }
    os << "\t\t<PreContext>" << plXMLSafe(entry.PreContext).Quotes(false) << "</PreContext>\n"
       << "\t\t<PostContext>" << plXMLSafe(entry.PostContext).Quotes(false);
    // True for the last entry of this kind that is allowed; with a limit of 50 the fiftieth
    // carries the notice inside its post-context.
    if (left == 0) {
      os << "\nThe maximum number of reported warnings or errors has been reached!!!\n";
    }
    os << "</PostContext>\n"
       << "\t\t<RepeatCount>0</RepeatCount>\n"
       << "</" << kind << ">\n\n\n";
  }
}

// LaunchDir is empty if no launcher directory was ever set up, and then there is nothing to merge.
// The fragments are counted without regard to MaxErrors and MaxWarnings, and all of them are
// written.
void plPruvoBuildHandler::GenerateXMLLaunched(std::ostream& os)
{
  if (this->LaunchDir.empty()) {
    return;
  }
  // Declared before the set, whose comparator keeps a pointer to it.
  plFileTimeComparison ftc;
  std::set<std::string, FragmentCompare> fragments{ FragmentCompare(&ftc) };
  plsys::Directory launchDir;
  launchDir.Load(this->LaunchDir.c_str());
  for (unsigned long i = 0; i < launchDir.GetNumberOfFiles(); ++i) {
    const char* fname = launchDir.GetFile(i);
    if (IsLaunchedErrorFile(fname)) {
      fragments.insert(this->LaunchDir + "/" + fname);
      ++this->TotalErrors;
    } else if (IsLaunchedWarningFile(fname)) {
      fragments.insert(this->LaunchDir + "/" + fname);
      ++this->TotalWarnings;
    }
  }
  for (const std::string& f : fragments) {
    this->GenerateXMLLaunchedFragment(os, f.c_str());
  }
}

// The text is copied without escaping, since a fragment already holds XML. A last line without a
// line end gets one, so the next fragment starts on its own line.
void plPruvoBuildHandler::GenerateXMLLaunchedFragment(std::ostream& os, const char* fileName)
{
  std::ifstream fin(fileName, std::ios::in | std::ios::binary);
  std::string line;
  while (plsys::SystemTools::GetLineFromStream(fin, line)) {
    os << line << "\n";
  }
}

void plPruvoBuildHandler::GenerateXMLFooter(std::ostream& os, double elapsedSeconds)
{
  // The minutes are cut to tenths, not rounded: 100 seconds give 100 / 6 = 16.67, cut to 16,
  // written as 1.6.
  os << "\t<Log Encoding=\"base64\" Compression=\"/bin/gzip\">\n\t</Log>\n"
     << "\t<EndDateTime>" << this->EndBuild << "</EndDateTime>\n"
     << "\t<EndBuildTime>" << static_cast<uint32_t>(this->EndBuildTime) << "</EndBuildTime>\n"
     << "<ElapsedMinutes>" << static_cast<int>(elapsedSeconds / 6) / 10.0 << "</ElapsedMinutes>"
     << "</Build>\n";
  this->TestDriver->EndXML(os);
}
