/*
 * Runs cvs update and then cvs log, and turns what they print into XML entries for the changed
 * files. UpdateImpl has two UpdateParser objects, one per output stream, fill the shared Dirs map,
 * so it must run before WriteXMLUpdates walks that map. For each directory there, one branch
 * option is worked out and used in the log call of each of its files. LogParser collects the
 * revisions from that log, and WriteXMLDirectory tops them up to two before it writes the entry.
 */
#include "Pruvo/plPruvoCVS.h"

#include "Pruvo/plPruvo.h"
#include "hosys/RegularExpression.h"
#include "hosys/SystemTools.h"
#include "plXMLSafe.h"

#include <fstream>
#include <ostream>

plPruvoCVS::plPruvoCVS(plPruvo* pruvo, std::ostream& log)
  : plPruvoVC(pruvo, log)
{
}

// Reads the update's output: one line per touched file, a status letter before its path, and
// the removal notices on standard error.
class plPruvoCVS::UpdateParser : public plProcessTools::LineParser
{
public:
  UpdateParser(plPruvoCVS* cvs, const char* prefix)
    : CVS(cvs)
  {
    this->SetLog(&cvs->Log, prefix);
    this->RegexFileUpdated.compile("^([UP])  *(.*)");
    this->RegexFileModified.compile("^([MRA])  *(.*)");
    this->RegexFileConflicting.compile("^([C])  *(.*)");
    // The quotes around the path are optional, and group 1 is the bare path either way.
    this->RegexFileRemoved1.compile("cvs[^ ]* update: `?([^']*)'? is no longer in the repository");
    this->RegexFileRemoved2.compile(
      "cvs[^ ]* update: warning: `?([^']*)'? is not \\(any longer\\) pertinent");
  }

private:
  plPruvoCVS* CVS;
  plsys::RegularExpression RegexFileUpdated;
  plsys::RegularExpression RegexFileModified;
  plsys::RegularExpression RegexFileConflicting;
  plsys::RegularExpression RegexFileRemoved1;
  plsys::RegularExpression RegexFileRemoved2;

  bool ProcessLine() override
  {
    if (this->RegexFileUpdated.find(this->Line)) {
      this->DoFile(PathUpdated, this->RegexFileUpdated.group_text(2));
    } else if (this->RegexFileModified.find(this->Line)) {
      this->DoFile(PathModified, this->RegexFileModified.group_text(2));
    } else if (this->RegexFileConflicting.find(this->Line)) {
      this->DoFile(PathConflicting, this->RegexFileConflicting.group_text(2));
    } else if (this->RegexFileRemoved1.find(this->Line)) {
      // A file gone from the repository is recorded as updated, just like one that was fetched.
      this->DoFile(PathUpdated, this->RegexFileRemoved1.group_text(1));
    } else if (this->RegexFileRemoved2.find(this->Line)) {
      this->DoFile(PathUpdated, this->RegexFileRemoved2.group_text(1));
    }
    return true;
  }

  // "src/a.c" goes to Dirs["src"]["a.c"] and "a.c" to Dirs[""]["a.c"]. A path reported twice keeps
  // its last status.
  void DoFile(PathStatus status, const std::string& path)
  {
    std::string::size_type slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    this->CVS->Dirs[dir][name] = status;
  }
};

bool plPruvoCVS::UpdateImpl()
{
  std::vector<plsys::String> args = this->GetUpdateOptions("CVSUpdateOptions", "-dP");
  // Model 1 is Nightly. The date makes the update stop at the nightly time rather than take the
  // newest files; the time and " UTC" form one argument, space included.
  if (this->Pruvo->GetTestModel() == 1) {
    args.push_back("-D" + this->GetNightlyTime() + " UTC");
  }

  std::vector<char const*> cvs_update =
    CommandLine({ this->CommandLineTool.c_str(), "-z3", "update" }, args);

  UpdateParser out(this, "up-out> ");
  UpdateParser err(this, "up-err> ");
  return this->RunUpdateCommand(cvs_update.data(), &out, &err);
}

// Reads one file's log up to the second revision (the newest and the one before it).
class plPruvoCVS::LogParser : public plProcessTools::LineParser
{
public:
  LogParser(plPruvoCVS* cvs, const char* prefix, std::vector<Revision>& revs)
    : CVS(cvs)
    , Revisions(revs)
  {
    this->SetLog(&cvs->Log, prefix);
    this->RegexRevision.compile("^revision +([^ ]*) *$");
    this->RegexBranches.compile("^branches: .*$");
    this->RegexPerson.compile("^date: +([^;]+); +author: +([^;]+);");
  }

private:
  plPruvoCVS* CVS;
  std::vector<Revision>& Revisions;
  plsys::RegularExpression RegexRevision;
  plsys::RegularExpression RegexBranches;
  plsys::RegularExpression RegexPerson;
  // The section only moves forward, from header to revisions to end.
  enum SectionType
  {
    SectionHeader,
    SectionRevisions,
    SectionEnd
  };
  SectionType Section = SectionHeader;
  Revision Rev;

  bool ProcessLine() override
  {
    if (this->Line == std::string(77, '=')) {
      // The last revision is followed by this line and not by a dashed one, so it must be finished
      // here.
      if (this->Section == SectionRevisions) {
        this->FinishRevision();
      }
      this->Section = SectionEnd;
    } else if (this->Line == std::string(28, '-')) {
      if (this->Section == SectionHeader) {
        this->Section = SectionRevisions;
      } else if (this->Section == SectionRevisions) {
        this->FinishRevision();
      }
    } else if (this->Section == SectionRevisions) {
      // Tested first, so that once a message has begun, a line in it that looks like a revision or
      // date line stays message text.
      if (!this->Rev.Log.empty()) {
        // The message runs to the next separator.
        this->Rev.Log += this->Line;
        this->Rev.Log += "\n";
      } else if (this->Rev.Rev.empty() && this->RegexRevision.find(this->Line)) {
        this->Rev.Rev = this->RegexRevision.group_text(1);
      } else if (this->Rev.Date.empty() && this->RegexPerson.find(this->Line)) {
        this->Rev.Date = this->RegexPerson.group_text(1);
        this->Rev.Author = this->RegexPerson.group_text(2);
      } else if (!this->RegexBranches.find(this->Line)) {
        this->Rev.Log += this->Line;
        // The newline makes Log non-empty even when the first message line is blank, which sends
        // later lines to the message branch above.
        this->Rev.Log += "\n";
      }
    }
    // False ends the reading once enough revisions are in.
    return this->Section != SectionEnd;
  }

  void FinishRevision()
  {
    // A block without a revision number is dropped.
    if (!this->Rev.Rev.empty()) {
      this->CVS->Log << "Found revision " << this->Rev.Rev << "\n"
                     << "  author = " << this->Rev.Author << "\n"
                     << "  date = " << this->Rev.Date << "\n";
      this->Revisions.push_back(this->Rev);
      // The newest revision and the one before it are all an entry shows.
      if (this->Revisions.size() > 1) {
        // For a locally changed file the list already starts with UnknownRevision, so one logged
        // revision is enough to get here.
        this->Section = SectionEnd;
      }
    }
    // Clearing Rev lets the empty-field tests in ProcessLine work for the next revision.
    this->Rev = Revision();
  }
};

std::string plPruvoCVS::ComputeBranchFlag(const std::string& dir)
{
  std::string tagFile = this->SourceDirectory;
  if (!dir.empty()) {
    tagFile += "/";
    tagFile += dir;
  }
  tagFile += "/CVS/Tag";

  std::ifstream tagStream(tagFile.c_str());
  std::string tagLine;
  // A line "Tfoo" gives "-rfoo". A missing file, a lone "T" or another first letter gives "-b",
  // the default branch.
  if (tagStream && plsys::SystemTools::GetLineFromStream(tagStream, tagLine) &&
      tagLine.size() > 1 && tagLine[0] == 'T') {
    return "-r" + tagLine.substr(1);
  }
  return "-b";
}

void plPruvoCVS::LoadRevisions(const std::string& file,
                               const char* branchFlag,
                               std::vector<Revision>& revisions)
{
  plPruvoLog(this->Pruvo, HANDLER_OUTPUT, "." << std::flush);

  const char* cvs = this->CommandLineTool.c_str();
  const char* cvs_log[] = { cvs, "log", "-N", branchFlag, file.c_str(), nullptr };
  LogParser out(this, "log-out> ", revisions);
  plProcessTools::OutputLogger err(this->Log, "log-err> ");
  // If the log yields no revision, the list stays as it was passed in and WriteXMLDirectory fills
  // it up.
  this->RunChild(cvs_log, &out, &err);
}

void plPruvoCVS::WriteXMLDirectory(std::ostream& xml, const std::string& path, const Directory& dir)
{
  xml << "\t<Directory>\n"
      << "\t\t<Name>" << plXMLSafe(path) << "</Name>\n";

  std::string branchFlag = this->ComputeBranchFlag(path);
  for (const auto& fi : dir) {
    // Files at the top have an empty directory path and must not get a leading slash.
    std::string full = path.empty() ? std::string(fi.first) : path + "/" + fi.first;

    // A locally changed file stands before the newest revision of its log.
    std::vector<Revision> revisions;
    if (fi.second != PathUpdated) {
      revisions.push_back(this->UnknownRevision);
    }
    this->LoadRevisions(full, branchFlag.c_str(), revisions);
    while (revisions.size() < 2) {
      revisions.push_back(this->UnknownRevision);
    }
    // Both pointers need the padding above, and are taken after the last push_back because growth
    // could move the elements.
    File f(fi.second, &revisions[0], &revisions[1]);
    this->WriteXMLEntry(xml, path, fi.first, full, f);
  }
  xml << "\t</Directory>\n";
}

bool plPruvoCVS::WriteXMLUpdates(std::ostream& xml)
{
  plPruvoLog(this->Pruvo,
             HANDLER_OUTPUT,
             "   Gathering version information (one . per updated file):\n    " << std::flush);
  for (const auto& d : this->Dirs) {
    this->WriteXMLDirectory(xml, d.first, d.second);
  }
  plPruvoLog(this->Pruvo, HANDLER_OUTPUT, std::endl);
  return true;
}
