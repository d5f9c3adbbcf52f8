/*
 * Gives the version-control back-ends their common ground: running child processes, building
 * command lines and writing report entries. Cleanup, Update and WriteXML put begin and end marks
 * in the log around the step that does the work, and the default update and report steps only
 * print a message and succeed. Update comes before WriteXML, which leaves behind the path counts
 * that the handler asks for. In a show-only run, RunUpdateCommand and RunChangingCommand log the
 * command and return success without starting it.
 */
#include "Pruvo/plPruvoVC.h"

#include "Pruvo/plPruvo.h"
#include "hosys/SystemTools.h"
#include "plSystemTools.h"
#include "plXMLSafe.h"

#include <cstdio>
#include <ostream>
#include <vector>

plPruvoVC::plPruvoVC(plPruvo* pruvo, std::ostream& log)
  : Pruvo(pruvo)
  , Log(log)
  , PathCount{ 0, 0, 0 }
{
  // WriteXMLEntry uses this revision for a file that has none of its own.
  this->UnknownRevision.Rev = "Unknown";
  this->UnknownRevision.Date = "Unknown";
  this->UnknownRevision.Author = "Unknown";
}

plPruvoVC::~plPruvoVC() = default;

// The array must end with a null pointer. Every argument is quoted, so "git" and "pull" stay
// visibly separate; the text serves logs and reports, while processes get the array itself.
std::string plPruvoVC::ComputeCommandLine(char const* const* cmd)
{
  std::string line;
  const char* sep = "";
  for (char const* const* arg = cmd; *arg; ++arg) {
    line += sep;
    line += '"';
    line += *arg;
    line += '"';
    sep = " ";
  }
  return line;
}

// A null workDir means the source directory. Success needs a normal exit with value 0, so a child
// that crashed or never started counts as a failure.
bool plPruvoVC::RunChild(char const* const* cmd,
                         plProcessTools::OutputParser* out,
                         plProcessTools::OutputParser* err,
                         const char* workDir)
{
  this->Log << ComputeCommandLine(cmd) << "\n";
  plsysProcess* cp = plsysProcess_New();
  plsysProcess_SetCommand(cp, cmd);
  plsysProcess_SetWorkingDirectory(cp, workDir ? workDir : this->SourceDirectory.c_str());
  plProcessTools::RunProcess(cp, out, err);
  bool ok =
    plsysProcess_GetState(cp) == plsysProcessState::Exited && plsysProcess_GetExitValue(cp) == 0;
  // State and exit value are read above because the process object is gone after this.
  plsysProcess_Delete(cp);
  return ok;
}

bool plPruvoVC::RunUpdateCommand(char const* const* cmd,
                                 plProcessTools::OutputParser* out,
                                 plProcessTools::OutputParser* err)
{
  // Stored before the show-only check, so the report's header can name the command even when it is
  // not run.
  this->UpdateCommandLine = ComputeCommandLine(cmd);
  if (this->Pruvo->GetShowOnly()) {
    this->Log << this->UpdateCommandLine << "\n";
    return true;
  }
  return this->RunChild(cmd, out, err);
}

// Works like RunUpdateCommand but leaves UpdateCommandLine alone, so helper commands do not
// replace the update command in the report.
bool plPruvoVC::RunChangingCommand(char const* const* cmd,
                                   plProcessTools::OutputParser* out,
                                   plProcessTools::OutputParser* err,
                                   const char* workDir)
{
  if (this->Pruvo->GetShowOnly()) {
    this->Log << ComputeCommandLine(cmd) << "\n";
    return true;
  }
  return this->RunChild(cmd, out, err, workDir);
}

std::vector<plsys::String> plPruvoVC::GetUpdateOptions(const char* toolKey, const char* fallback)
{
  // The general options win, then the tool's own key, then the fallback; the sets are not merged.
  std::string opts = this->Pruvo->GetPruvoConfiguration("UpdateOptions");
  if (opts.empty()) {
    opts = this->Pruvo->GetPruvoConfiguration(toolKey);
    if (opts.empty()) {
      opts = fallback;
    }
  }
  return plSystemTools::ParseArguments(opts.c_str());
}

// The result borrows its pointers from the arguments, so the options vector must outlive it and
// stay unchanged while it is in use.
std::vector<char const*> plPruvoVC::CommandLine(std::initializer_list<char const*> words,
                                                const std::vector<plsys::String>& options,
                                                std::initializer_list<char const*> tail)
{
  std::vector<char const*> cmd(words);
  cmd.reserve(words.size() + options.size() + tail.size() + 1);
  for (const plsys::String& option : options) {
    cmd.push_back(option.c_str());
  }
  cmd.insert(cmd.end(), tail);
  // This null ends the array for ComputeCommandLine and the process library; the extra 1 in the
  // reserve is its room.
  cmd.push_back(nullptr);
  return cmd;
}

std::string plPruvoVC::GetNightlyTime()
{
  struct tm* t = this->Pruvo->GetNightlyTime(this->Pruvo->GetPruvoConfiguration("NightlyStartTime"),
                                             this->Pruvo->GetTomorrowTag());
  char current_time[1024];
  // tm_year counts from 1900 and tm_mon from 0, hence the additions: month 0 prints as 01.
  std::snprintf(current_time,
                sizeof(current_time),
                "%04d-%02d-%02d %02d:%02d:%02d",
                t->tm_year + 1900,
                t->tm_mon + 1,
                t->tm_mday,
                t->tm_hour,
                t->tm_min,
                t->tm_sec);
  return current_time;
}

bool plPruvoVC::InitialCheckout(const char* command)
{
  plPruvoLog(
    this->Pruvo, HANDLER_OUTPUT, "   First perform the initial checkout: " << command << "\n");
  // The checkout runs one level up, since the source directory itself may not exist yet: for
  // "/work/src" the child starts in "/work".
  std::string parent = plsys::SystemTools::GetFilenamePath(this->SourceDirectory);
  plPruvoLog(this->Pruvo, HANDLER_OUTPUT, "   Perform checkout in directory: " << parent << "\n");
  if (!plsys::SystemTools::MakeDirectory(parent.c_str())) {
    plPruvoLog(this->Pruvo, ERROR_MESSAGE, "Cannot create directory: " << parent << std::endl);
    return false;
  }
  // A named variable keeps the strings alive, since vcs_checkout only points into them.
  std::vector<plsys::String> args = plSystemTools::ParseArguments(command);
  std::vector<char const*> vcs_checkout = CommandLine({}, args);

  plProcessTools::OutputLogger out(this->Log, "co-out> ");
  plProcessTools::OutputLogger err(this->Log, "co-err> ");
  this->Log << "--- Begin Initial Checkout ---\n";
  bool result = this->RunChild(vcs_checkout.data(), &out, &err, parent.c_str());
  this->Log << "--- End Initial Checkout ---\n";
  if (!result) {
    plPruvoLog(this->Pruvo, ERROR_MESSAGE, "Initial checkout failed!" << std::endl);
  }
  return result;
}

void plPruvoVC::Cleanup()
{
  this->Log << "--- Begin Cleanup ---\n";
  this->CleanupImpl();
  this->Log << "--- End Cleanup ---\n";
}

bool plPruvoVC::Update()
{
  // The old revision has to be noted before the tree changes. The new one is noted even after a
  // failed update, and the result of UpdateImpl is returned unchanged.
  this->NoteOldRevision();
  this->Log << "--- Begin Update ---\n";
  bool result = this->UpdateImpl();
  this->Log << "--- End Update ---\n";
  this->NoteNewRevision();
  return result;
}

bool plPruvoVC::UpdateImpl()
{
  plPruvoLog(this->Pruvo, HANDLER_VERBOSE_OUTPUT, "* Unknown VCS tool, not updating!" << std::endl);
  return true;
}

bool plPruvoVC::WriteXML(std::ostream& xml)
{
  this->Log << "--- Begin Revisions ---\n";
  bool result = this->WriteXMLUpdates(xml);
  this->Log << "--- End Revisions ---\n";
  return result;
}

bool plPruvoVC::WriteXMLUpdates(std::ostream&)
{
  plPruvoLog(this->Pruvo,
             HANDLER_VERBOSE_OUTPUT,
             "* Pruvo cannot extract updates for this VCS tool." << std::endl);
  return true;
}

void plPruvoVC::WriteXMLEntry(std::ostream& xml,
                              const std::string& path,
                              const std::string& name,
                              const std::string& full,
                              const File& f)
{
  // Indexed by the path status, so the order must match PathStatus; the text becomes the element's
  // name.
  static const char* const desc[3] = { "Updated", "Modified", "Conflicting" };
  const Revision& rev = f.Rev ? *f.Rev : this->UnknownRevision;
  // Without a prior revision the entry says "Unknown" instead of following a null pointer.
  std::string prior = f.PriorRev ? f.PriorRev->Rev : std::string("Unknown");
  xml << "\t\t<" << desc[f.Status] << ">\n"
      << "\t\t\t<File>" << plXMLSafe(name) << "</File>\n"
      << "\t\t\t<Directory>" << plXMLSafe(path) << "</Directory>\n"
      << "\t\t\t<FullName>" << plXMLSafe(full) << "</FullName>\n"
      << "\t\t\t<CheckinDate>" << plXMLSafe(rev.Date) << "</CheckinDate>\n"
      << "\t\t\t<Author>" << plXMLSafe(rev.Author) << "</Author>\n"
      << "\t\t\t<Email>" << plXMLSafe(rev.Email) << "</Email>\n"
      << "\t\t\t<Committer>" << plXMLSafe(rev.Committer) << "</Committer>\n"
      << "\t\t\t<CommitterEmail>" << plXMLSafe(rev.CommitterEmail) << "</CommitterEmail>\n"
      << "\t\t\t<CommitDate>" << plXMLSafe(rev.CommitDate) << "</CommitDate>\n"
      << "\t\t\t<Log>" << plXMLSafe(rev.Log) << "</Log>\n"
      << "\t\t\t<Revision>" << plXMLSafe(rev.Rev) << "</Revision>\n"
      << "\t\t\t<PriorRevision>" << plXMLSafe(prior) << "</PriorRevision>\n"
      << "\t\t</" << desc[f.Status] << ">\n";
  // Counting happens here, once per entry written, so a path reported twice is counted twice.
  ++this->PathCount[f.Status];
}
