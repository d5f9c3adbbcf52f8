/*
 * Runs the svn tool for cleanup, info, update, log and status, and turns its output into
 * revisions, changed directories and local modifications. Each step starts a child process with a
 * line or XML parser on its standard output and a logger on its error output. The info step fills
 * URL and Root, from which NoteNewRevision derives Base, the checkout's path inside the
 * repository. LocalPath uses Base to map repository paths to local ones, so Base has to be known
 * before changed paths are mapped; DoRevision guesses it from the log if it is still empty.
 */
#include "Pruvo/plPruvoSVN.h"

#include "Pruvo/plPruvo.h"
#include "Pruvo/plPruvoVCLogParser.h"
#include "Pruvo/plPruvoVCRegexParser.h"
#include "hosys/RegularExpression.h"
#include "hosys/SystemTools.h"
#include "plXMLSafe.h"

#include <cstdlib>
#include <cstring>
#include <ostream>

namespace {

// Whether p1 is p2 or a path below it: /a/b starts with /a, /ab does not.
bool plPruvoSVNPathStarts(const std::string& p1, const std::string& p2)
{
  return p1 == p2 ||
    (p1.size() > p2.size() && p1.compare(0, p2.size(), p2) == 0 && p1[p2.size()] == '/');
}

// Reads svn's first two status columns and the path that a pattern finds in a line.  A path's
// status is its own column, or the property column where its own is blank.
class plPruvoSVNColumnParser : public plPruvoVCRegexParser
{
public:
  // The pattern has to supply three groups: two status columns of one character each, which
  // DoMatch reads by their first character, and the path.
  plPruvoSVNColumnParser(std::ostream& log, const char* prefix, const char* regex)
    : plPruvoVCRegexParser(log, prefix, regex)
  {
  }

protected:
  virtual void DoPath(char status, const std::string& path) = 0;

private:
  bool DoMatch() override
  {
    char pathStatus = this->Regex.group_text(1)[0];
    char propStatus = this->Regex.group_text(2)[0];
    this->DoPath(pathStatus != ' ' ? pathStatus : propStatus, this->Regex.group_text(3));
    return true;
  }
};

} // namespace

plPruvoSVN::plPruvoSVN(plPruvo* pruvo, std::ostream& log)
  : plPruvoGlobalVC(pruvo, log)
{
}

void plPruvoSVN::CleanupImpl()
{
  const char* svn = this->CommandLineTool.c_str();
  const char* svn_cleanup[] = { svn, "cleanup", nullptr };
  plProcessTools::OutputLogger out(this->Log, "cleanup-out> ");
  plProcessTools::OutputLogger err(this->Log, "cleanup-err> ");
  this->RunChild(svn_cleanup, &out, &err);
}

// Takes the revision, the URL and the repository root from the info output.
class plPruvoSVN::InfoParser : public plProcessTools::LineParser
{
public:
  // The revision is written straight into the caller's string, which must live as long as the
  // parser.
  InfoParser(plPruvoSVN* svn, const char* prefix, std::string& rev)
    : SVN(svn)
    , Rev(rev)
  {
    this->SetLog(&svn->Log, prefix);
    this->RegexRev.compile("^Revision: ([0-9]+)");
    this->RegexURL.compile("^URL: +([^ ]+) *$");
    this->RegexRoot.compile("^Repository Root: +([^ ]+) *$");
  }

private:
  plPruvoSVN* SVN;
  std::string& Rev;
  plsys::RegularExpression RegexRev;
  plsys::RegularExpression RegexURL;
  plsys::RegularExpression RegexRoot;

  bool ProcessLine() override
  {
    if (this->RegexRev.find(this->Line)) {
      this->Rev = this->RegexRev.group_text(1);
    } else if (this->RegexURL.find(this->Line)) {
      this->SVN->URL = this->RegexURL.group_text(1);
    } else if (this->RegexRoot.find(this->Line)) {
      this->SVN->Root = this->RegexRoot.group_text(1);
    }
    return true;
  }
};

// Besides returning the revision, this refreshes URL and Root through the parser. The result is
// empty if the output has no revision line.
std::string plPruvoSVN::LoadInfo()
{
  const char* svn = this->CommandLineTool.c_str();
  const char* svn_info[] = { svn, "info", nullptr };
  std::string rev;
  InfoParser out(this, "info-out> ", rev);
  plProcessTools::OutputLogger err(this->Log, "info-err> ");
  this->RunChild(svn_info, &out, &err);
  return rev;
}

void plPruvoSVN::NoteOldRevision()
{
  std::string rev = this->LoadInfo();
  this->Log << "Revision before update: " << rev << "\n";
  this->SetOldRevision(rev);
}

void plPruvoSVN::NoteNewRevision()
{
  std::string rev = this->LoadInfo();
  this->Log << "Revision after update: " << rev << "\n";
  this->SetNewRevision(rev);

  this->Log << "URL = " << this->URL << "\n";
  this->Log << "Root = " << this->Root << "\n";

  if (!this->Root.empty() && plPruvoSVNPathStarts(this->URL, this->Root)) {
    // The URL is escaped while the log names plain paths, so the rest after Root is decoded: a
    // tail of /my%20dir gives the Base /my dir/.
    this->Base = plPruvo::DecodeURL(this->URL.substr(this->Root.size()));
    // The closing slash makes LocalPath match whole directory names: /trunk/ is no prefix of
    // /trunk2/a.c.
    this->Base += "/";
  }
  this->Log << "Base = " << this->Base << "\n";
}

void plPruvoSVN::GuessBase(const std::vector<Change>& changes)
{
  // Try every tail of the URL that starts at a slash until one is a prefix of a changed path.
  for (std::string::size_type slash = this->URL.find('/');
       this->Base.empty() && slash != std::string::npos;
       slash = this->URL.find('/', slash + 1)) {
    // The longest tail comes first. For a URL ending in //host/repo/trunk and a changed path
    // /trunk/a.c, the tails //host/repo/trunk, /host/repo/trunk and /repo/trunk fail, and /trunk
    // becomes Base.
    std::string candidate = plPruvo::DecodeURL(this->URL.substr(slash));
    for (auto ci = changes.begin(); this->Base.empty() && ci != changes.end(); ++ci) {
      if (plPruvoSVNPathStarts(ci->Path, candidate)) {
        this->Base = candidate;
      }
    }
  }
  // Without a match Base becomes a single slash, so paths count from the repository root. It is no
  // longer empty either way, which keeps DoRevision from guessing again.
  this->Base += "/";
  this->Log << "Guessed Base = " << this->Base << "\n";
}

const char* plPruvoSVN::LocalPath(const std::string& path)
{
  // With Base /trunk/ the path /trunk/src/a.c yields src/a.c. Base itself and paths outside it
  // yield null. The result points into the argument and is valid only as long as that string is.
  if (path.size() > this->Base.size() && path.compare(0, this->Base.size(), this->Base) == 0) {
    return path.c_str() + this->Base.size();
  }
  return nullptr;
}

// Reads the status columns of the update output.
class plPruvoSVN::UpdateParser : public plPruvoSVNColumnParser
{
public:
  UpdateParser(plPruvoSVN* svn, const char* prefix)
    : plPruvoSVNColumnParser(svn->Log, prefix, "^([ADUCGE ])([ADUCGE ])[B ] +(.+)$")
    , SVN(svn)
  {
  }

private:
  plPruvoSVN* SVN;

  void DoPath(char status, const std::string& path) override
  {
    std::string dir = plsys::SystemTools::GetFilenamePath(path);
    std::string name = plsys::SystemTools::GetFilenameName(path);
    // G means that svn merged the update into a file with local changes, so the file still differs
    // from the repository and counts as modified. Other letters the pattern accepts, such as E,
    // record nothing.
    if (status == 'G') {
      this->SVN->Dirs[dir][name].Status = PathModified;
    } else if (status == 'C') {
      this->SVN->Dirs[dir][name].Status = PathConflicting;
    } else if (status == 'A' || status == 'D' || status == 'U') {
      this->SVN->Dirs[dir][name].Status = PathUpdated;
    }
  }
};

bool plPruvoSVN::UpdateImpl()
{
  std::vector<plsys::String> args = this->GetUpdateOptions("SVNUpdateOptions");

  // Nightly runs all build the tree as it was at the start of the dashboard day.
  if (this->Pruvo->GetTestModel() == 1) {
    // The braces make svn look up the revision by date, and +0000 marks the time as UTC.
    args.push_back("-r{" + this->GetNightlyTime() + " +0000}");
  }

  // The vector holds bare pointers, so args must stay unchanged until the update command has run.
  std::vector<char const*> svn_update =
    CommandLine({ this->CommandLineTool.c_str(), "update", "--non-interactive" }, args);

  UpdateParser out(this, "up-out> ");
  plProcessTools::OutputLogger err(this->Log, "up-err> ");
  return this->RunUpdateCommand(svn_update.data(), &out, &err);
}

// Reads the XML log while echoing it: one "logentry" per revision with its changed paths.
class plPruvoSVN::LogParser : public plPruvoVCLogParser
{
public:
  LogParser(plPruvoSVN* svn, const char* prefix)
    : plPruvoVCLogParser(svn->Log, prefix, "svn")
    , SVN(svn)
  {
    this->InitializeParser();
  }
  ~LogParser() override { this->CleanupParser(); }

private:
  plPruvoSVN* SVN;
  Revision Rev;
  std::vector<Change> Changes;
  Change CurChange;

  void StartElement(const char* name, const char** atts) override
  {
    // Text is collected afresh for every element, so that whitespace between tags does not end up
    // in a value.
    this->CData.clear();
    if (std::strcmp(name, "logentry") == 0) {
      // Starting from an empty record keeps an entry without an author or message from inheriting
      // those of the one before.
      this->Rev = Revision();
      if (const char* rev = plXMLParser::FindAttribute(atts, "revision")) {
        this->Rev.Rev = rev;
      }
      this->Changes.clear();
    } else if (std::strcmp(name, "path") == 0) {
      this->CurChange = Change();
      if (const char* action = plXMLParser::FindAttribute(atts, "action")) {
        this->CurChange.Action = action[0];
      }
    }
  }

  void EndElement(const char* name) override
  {
    if (std::strcmp(name, "logentry") == 0) {
      // The entry is passed on at its closing tag, when all its fields and paths have been read.
      this->SVN->DoRevision(this->Rev, this->Changes);
    } else if (!this->CData.empty()) {
      std::string text = this->CDataText();
      if (std::strcmp(name, "path") == 0) {
        this->CurChange.Path = text;
        this->Changes.push_back(this->CurChange);
      } else if (std::strcmp(name, "author") == 0) {
        this->Rev.Author = text;
      } else if (std::strcmp(name, "date") == 0) {
        this->Rev.Date = text;
      } else if (std::strcmp(name, "msg") == 0) {
        this->Rev.Log = text;
      }
    }
    this->CData.clear();
  }
};

void plPruvoSVN::LoadRevisions()
{
  // The range starts at the old revision, whose entry becomes the prior revision's record.
  std::string revs;
  // Old 10 and new 12 give -r10:12, which includes both ends. If the revision did not rise, only
  // the new one is asked for. An empty revision counts as 0.
  if (std::atoi(this->OldRevision.c_str()) < std::atoi(this->NewRevision.c_str())) {
    revs = "-r" + this->OldRevision + ":" + this->NewRevision;
  } else {
    revs = "-r" + this->NewRevision;
  }
  const char* svn = this->CommandLineTool.c_str();
  const char* svn_log[] = { svn, "log", "--xml", "-v", revs.c_str(), nullptr };
  LogParser out(this, "log-out> ");
  plProcessTools::OutputLogger err(this->Log, "log-err> ");
  this->RunChild(svn_log, &out, &err);
}

void plPruvoSVN::DoRevision(const Revision& revision, const std::vector<Change>& changes)
{
  // An entry without changes offers no path to compare, so the guess waits for the first one that
  // has some. It must come before the base class gets the changes.
  if (this->Base.empty() && !changes.empty()) {
    this->GuessBase(changes);
  }
  this->plPruvoGlobalVC::DoRevision(revision, changes);
}

// Reads the status columns of the status output.
class plPruvoSVN::StatusParser : public plPruvoSVNColumnParser
{
public:
  StatusParser(plPruvoSVN* svn, const char* prefix)
    : plPruvoSVNColumnParser(svn->Log, prefix, "^([ACDIMRX?!~ ])([CM ])[ L]... +(.+)$")
    , SVN(svn)
  {
  }

private:
  plPruvoSVN* SVN;

  void DoPath(char status, const std::string& path) override
  {
    // A missing file (!) counts as modified. Unversioned (?), ignored (I) and external (X) items
    // match neither branch and are not reported.
    if (std::strchr("ADMR!", status)) {
      this->SVN->DoModification(PathModified, path);
    } else if (status == 'C' || status == '~') {
      this->SVN->DoModification(PathConflicting, path);
    }
  }
};

void plPruvoSVN::LoadModifications()
{
  const char* svn = this->CommandLineTool.c_str();
  const char* svn_status[] = { svn, "status", "--non-interactive", nullptr };
  StatusParser out(this, "status-out> ");
  plProcessTools::OutputLogger err(this->Log, "status-err> ");
  this->RunChild(svn_status, &out, &err);
}

void plPruvoSVN::WriteXMLGlobal(std::ostream& xml)
{
  this->plPruvoGlobalVC::WriteXMLGlobal(xml);
  xml << "\t<SVNPath>" << plXMLSafe(this->Base) << "</SVNPath>\n";
}
