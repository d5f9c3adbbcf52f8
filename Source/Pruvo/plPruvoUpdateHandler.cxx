/*
 * Updates the source tree and reports the outcome: ProcessHandler picks the version-control tool,
 * creates its back-end, lets it clean up and update, and wraps its report in the result XML.
 * SelectVCS fills UpdateType and UpdateCommand, which the back-end's creation and the XML header
 * rely on, so it has to succeed first. The back-end writes its log to one stream while the report
 * goes to another. The counts and the command line come from the back-end, so they are read only
 * after it has done its work.
 */
#include "Pruvo/plPruvoUpdateHandler.h"

#include "Pruvo/plPruvoBZR.h"
#include "Pruvo/plPruvoCVS.h"
#include "Pruvo/plPruvoGIT.h"
#include "Pruvo/plPruvoHG.h"
#include "Pruvo/plPruvoSVN.h"
#include "Pruvo/plPruvoVC.h"
#include "hosys/SystemTools.h"
#include "plGeneratedFileStream.h"
#include "plSystemTools.h"
#include "plVersion.h"
#include "plXMLSafe.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Indexed by the e_ values, so the order must follow the enum: e_GIT is 4 and gives "GIT". The
// table of tool keys below depends on the same order.
const char* const plPruvoUpdateHandlerUpdateStrings[] = { "Unknown", "CVS", "SVN",
                                                          "BZR",     "GIT", "HG" };

const char* plPruvoUpdateHandlerUpdateToString(int type)
{
  // Keeps a value outside the enum from reading past the table; it is shown as "Unknown".
  if (type < plPruvoUpdateHandler::e_UNKNOWN || type >= plPruvoUpdateHandler::e_LAST) {
    return plPruvoUpdateHandlerUpdateStrings[plPruvoUpdateHandler::e_UNKNOWN];
  }
  return plPruvoUpdateHandlerUpdateStrings[type];
}

// The configuration key naming each type's client program.
const char* const plPruvoUpdateHandlerToolKeys[] = { nullptr,      "CVSCommand", "SVNCommand",
                                                     "BZRCommand", "GITCommand", "HGCommand" };

// Child processes speak English while the step parses their output.
class plPruvoUpdateHandlerLocale
{
public:
  // Saves the current value and switches to "C" for as long as the object lives. The value is
  // copied into a string because the pointer from getenv may not survive a change of the
  // environment.
  plPruvoUpdateHandlerLocale()
  {
    const char* lcmess = std::getenv("LC_MESSAGES");
    if (lcmess) {
      this->SaveLCMessages = lcmess;
    }
    if (this->SaveLCMessages != "C") {
      plsys::SystemTools::PutEnv("LC_MESSAGES=C");
    }
  }
  // Puts the saved value back. An empty one stands for a variable that was not set, so the
  // variable is removed again.
  ~plPruvoUpdateHandlerLocale()
  {
    if (!this->SaveLCMessages.empty()) {
      std::string put = "LC_MESSAGES=" + this->SaveLCMessages;
      plsys::SystemTools::PutEnv(put.c_str());
    } else {
      plSystemTools::UnsetEnv("LC_MESSAGES");
    }
  }
  // A copy would restore the environment a second time, possibly while the step is still parsing
  // output.
  plPruvoUpdateHandlerLocale(const plPruvoUpdateHandlerLocale&) = delete;
  plPruvoUpdateHandlerLocale& operator=(const plPruvoUpdateHandlerLocale&) = delete;

private:
  std::string SaveLCMessages;
};

} // namespace

plPruvoUpdateHandler::plPruvoUpdateHandler() = default;

bool plPruvoUpdateHandler::IsA(const char* type)
{
  return std::strcmp(type, "plPruvoUpdateHandler") == 0 || std::strcmp(type, "plObject") == 0;
}

void plPruvoUpdateHandler::Initialize()
{
  this->plPruvoGenericHandler::Initialize();
  this->UpdateCommand.clear();
  // Just a starting value; SelectVCS replaces it on each run.
  this->UpdateType = e_CVS;
}

int plPruvoUpdateHandler::DetermineType(const char* cmd, const char* type)
{
  plPruvoLog(this->TestDriver,
             DEBUG,
             "Determine update type from command: " << cmd << " and type: " << type << std::endl);
  std::string stype;
  // A type text, when given, is the only text searched: if it names no known tool the result is
  // e_UNKNOWN, and the command is not tried.
  if (type && *type) {
    plPruvoLog(this->TestDriver, DEBUG, "Type specified: " << type << std::endl);
    stype = plsys::SystemTools::LowerCase(type);
  } else {
    plPruvoLog(this->TestDriver, DEBUG, "Type not specified, check command: " << cmd << std::endl);
    stype = plsys::SystemTools::LowerCase(cmd);
  }
  static const char* const names[] = { "cvs", "svn", "bzr", "git", "hg" };
  for (int i = 0; i < 5; ++i) {
    // A substring is enough, so a full path works: "/usr/bin/git" matches index 3, and e_CVS + 3
    // is e_GIT. The names must keep the enum's order, and the earliest in the list wins if several
    // occur.
    if (stype.find(names[i]) != std::string::npos) {
      return e_CVS + i;
    }
  }
  return e_UNKNOWN;
}

int plPruvoUpdateHandler::DetectVCS(const char* dir)
{
  plPruvoLog(this->TestDriver, DEBUG, "Check directory: " << dir << std::endl);
  // The first marker found decides, so a directory with both "/.svn" and "/.git" counts as SVN.
  static const struct
  {
    const char* Marker;
    int Type;
  } markers[] = {
    { "/.svn", e_SVN }, { "/CVS", e_CVS }, { "/.bzr", e_BZR }, { "/.git", e_GIT }, { "/.hg", e_HG },
  };
  for (const auto& m : markers) {
    std::string path = std::string(dir) + m.Marker;
    if (plsys::SystemTools::FileExists(path.c_str())) {
      return m.Type;
    }
  }
  return e_UNKNOWN;
}

bool plPruvoUpdateHandler::SelectVCS()
{
  // Read before the type is settled, because DetermineType falls back on the command's text when
  // the tree has no marker and no type is configured.
  this->UpdateCommand = this->TestDriver->GetPruvoConfiguration("UpdateCommand");

  const char* source = this->GetOption("SourceDirectory");
  this->UpdateType = this->DetectVCS(source ? source : "");
  if (this->UpdateType == e_UNKNOWN) {
    this->UpdateType = this->DetermineType(
      this->UpdateCommand.c_str(), this->TestDriver->GetPruvoConfiguration("UpdateType").c_str());
  }
  // The general UpdateCommand takes precedence over the tool's own key, even when the type came
  // from a marker. It also lets an unknown type pass, which then gets the base back-end.
  if (!this->UpdateCommand.empty()) {
    return true;
  }

  // DetectVCS and DetermineType return values from e_UNKNOWN to e_HG only, so the index stays
  // within the table. The null entry for e_UNKNOWN means there is no further key to try.
  const char* key = plPruvoUpdateHandlerToolKeys[this->UpdateType];
  if (key) {
    this->UpdateCommand = this->TestDriver->GetPruvoConfiguration(key);
    if (!this->UpdateCommand.empty()) {
      return true;
    }
  }
  plPruvoLog(this->TestDriver,
             ERROR_MESSAGE,
             "Cannot find UpdateCommand " << (key ? "or " : "") << (key ? key : "")
                                          << " configuration key." << std::endl);
  return false;
}

std::unique_ptr<plPruvoVC> plPruvoUpdateHandler::NewBackEnd(int type, std::ostream& log)
{
  switch (type) {
    case e_CVS:
      return std::make_unique<plPruvoCVS>(this->TestDriver, log);
    case e_SVN:
      return std::make_unique<plPruvoSVN>(this->TestDriver, log);
    case e_BZR:
      return std::make_unique<plPruvoBZR>(this->TestDriver, log);
    case e_GIT:
      return std::make_unique<plPruvoGIT>(this->TestDriver, log);
    case e_HG:
      return std::make_unique<plPruvoHG>(this->TestDriver, log);
    // The base class updates nothing and reports success, so an unknown tool does not fail the
    // step.
    default:
      return std::make_unique<plPruvoVC>(this->TestDriver, log);
  }
}

// Call this after the update: the back-end knows its command line only once RunUpdateCommand has
// been entered. The Update element opened here is closed by ProcessHandler.
void plPruvoUpdateHandler::WriteXMLHeader(std::ostream& os,
                                          const plPruvoVC& vc,
                                          const std::string& startTime,
                                          unsigned int startSeconds)
{
  std::string buildname = this->TestDriver->GetPruvoConfiguration("BuildName");
  std::string site = this->TestDriver->GetPruvoConfiguration("Site");
  std::string stamp =
    this->TestDriver->GetCurrentTag() + "-" + this->TestDriver->GetTestModelString();
  os << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
     << "<Update mode=\"Client\" Generator=\"pruvo-" << plVersion::GetPlonVersion() << "\">\n"
     << "\t<Site>" << plXMLSafe(site) << "</Site>\n"
     << "\t<BuildName>" << plXMLSafe(buildname) << "</BuildName>\n"
     << "\t<BuildStamp>" << plXMLSafe(stamp) << "</BuildStamp>" << std::endl;
  os << "\t<StartDateTime>" << startTime << "</StartDateTime>\n"
     << "\t<StartTime>" << startSeconds << "</StartTime>\n"
     << "\t<UpdateCommand>" << plXMLSafe(vc.GetUpdateCommandLine()).Quotes(false)
     << "</UpdateCommand>\n"
     << "\t<UpdateType>" << plXMLSafe(plPruvoUpdateHandlerUpdateToString(this->UpdateType))
     << "</UpdateType>\n";
}

int plPruvoUpdateHandler::ReportCounts(const plPruvoVC& vc)
{
  static const struct
  {
    plPruvoVC::PathStatus Status;
    const char* What;
  } kinds[] = {
    { plPruvoVC::PathUpdated, " updated files" },
    { plPruvoVC::PathModified, " locally modified files" },
    { plPruvoVC::PathConflicting, " conflicting files" },
  };
  // Updated files are printed but left out of the sum: 5 updated, 2 modified and 1 conflicting
  // give 3.
  int localModifications = 0;
  for (const auto& k : kinds) {
    int count = vc.GetPathCount(k.Status);
    if (count) {
      plPruvoLog(this->TestDriver, HANDLER_OUTPUT, "   Found " << count << k.What << std::endl);
    }
    if (k.Status != plPruvoVC::PathUpdated) {
      localModifications += count;
    }
  }
  return localModifications;
}

int plPruvoUpdateHandler::ProcessHandler()
{
  // Has to live until the function returns, so that each child process sees the setting and every
  // return path restores it.
  plPruvoUpdateHandlerLocale fixLocale;

  const char* sourceDirectory = this->GetOption("SourceDirectory");
  if (!sourceDirectory) {
    plPruvoLog(this->TestDriver,
               ERROR_MESSAGE,
               "Cannot find SourceDirectory  key in the VoskConfiguration.tcl" << std::endl);
    return -1;
  }
  std::string source = sourceDirectory;

  plGeneratedFileStream ofs;
  if (!this->TestDriver->GetShowOnly()) {
    this->StartLogFile("Update", ofs);
  }

  plPruvoLog(
    this->TestDriver, HANDLER_OUTPUT, "   Updating the repository: " << source << std::endl);

  if (!this->SelectVCS()) {
    return -1;
  }

  plPruvoLog(this->TestDriver,
             HANDLER_OUTPUT,
             "   Use " << plPruvoUpdateHandlerUpdateToString(this->UpdateType) << " repository type"
                       << std::endl);

  // The back-end keeps a reference to ofs. Since ofs is declared earlier, it is destroyed after
  // the back-end.
  std::unique_ptr<plPruvoVC> vc = this->NewBackEnd(this->UpdateType, ofs);
  vc->SetCommandLineTool(this->UpdateCommand);
  // Set before Cleanup, because child processes run in this directory unless told otherwise.
  vc->SetSourceDirectory(source);
  vc->Cleanup();

  plGeneratedFileStream os;
  if (!this->StartResultingXML(plPruvo::PartUpdate, "Update", os)) {
    plPruvoLog(this->TestDriver, ERROR_MESSAGE, "Cannot open log file" << std::endl);
    return -1;
  }
  // The start times are taken before the update, though the header that carries them is written
  // after it.
  std::string start_time = this->TestDriver->CurrentTime();
  auto start_time_time = static_cast<unsigned int>(plsys::SystemTools::GetTime());
  double elapsed_time_start = plsys::SystemTools::GetTime();

  bool updated = vc->Update();
  this->WriteXMLHeader(os, *vc, start_time, start_time_time);
  // WriteXML also counts the paths as it writes their entries, so it must precede GetPathCount and
  // ReportCounts; before it the counts are zero.
  vc->WriteXML(os);
  int numUpdated = vc->GetPathCount(plPruvoVC::PathUpdated);
  int localModifications = this->ReportCounts(*vc);

  plPruvoLog(this->TestDriver, DEBUG, "End" << std::endl);
  std::string end_time = this->TestDriver->CurrentTime();
  // Dividing seconds by 6, cutting off the fraction and dividing by 10 gives minutes with one
  // decimal: 100 seconds become 16 and then 1.6.
  os << "\t<EndDateTime>" << end_time << "</EndDateTime>\n"
     << "\t<EndTime>" << static_cast<unsigned int>(plsys::SystemTools::GetTime()) << "</EndTime>\n"
     << "<ElapsedMinutes>"
     << static_cast<int>((plsys::SystemTools::GetTime() - elapsed_time_start) / 6) / 10.0
     << "</ElapsedMinutes>\n"
     << "\t<UpdateReturnStatus>";
  // Local changes put a message in the status but do not alter the return value. The status
  // element stays empty when there are none and the update worked.
  if (localModifications) {
    os << "Update error: There are modified or conflicting files in the repository";
    plPruvoLog(this->TestDriver,
               ERROR_MESSAGE,
               "   There are modified or conflicting files in the repository" << std::endl);
  }
  if (!updated) {
    std::string failure = "Update command failed:\n" + vc->GetUpdateCommandLine();
    os << plXMLSafe(failure).Quotes(false);
    plPruvoLog(this->TestDriver,
               ERROR_MESSAGE,
               "   Update command failed: " << vc->GetUpdateCommandLine() << "\n");
  }
  os << "</UpdateReturnStatus>" << std::endl;
  os << "</Update>" << std::endl;
  // A file that cannot be finished turns the result into -1 even after a good update. In the next
  // statement written stands last, so the log is ended even when the XML failed.
  bool written = this->EndResultingXML(os);
  // A show-only run keeps no log.
  written = (this->TestDriver->GetShowOnly() || this->EndResultingXML(ofs)) && written;
  // A failed update leaves the tree as it was: the run must not go on as if it were current.
  return updated && written ? numUpdated : -1;
}
