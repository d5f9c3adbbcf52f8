/*
 * Drives the Mercurial command-line tool for the update step. The working revision is read with
 * "identify" before and after the update, "pull" and "update" change the tree, and "log" over the
 * range between both revisions and "status" supply the changes. Each command's output runs through
 * a parser, which passes its findings to DoRevision and DoModification of the base class. Both
 * revisions must be noted before LoadRevisions, which builds its range from them.
 */
#include "Pruvo/plPruvoHG.h"

#include "Pruvo/plPruvo.h"
#include "Pruvo/plPruvoVCLogParser.h"
#include "Pruvo/plPruvoVCRegexParser.h"

#include <cstring>
#include <ostream>
#include <unordered_map>
#include <vector>

plPruvoHG::plPruvoHG(plPruvo* pruvo, std::ostream& log)
  : plPruvoGlobalVC(pruvo, log)
{
}

// Takes the leading hexadecimal digits of identify's output, without a trailing "+".
class plPruvoHG::IdentifyParser : public plPruvoVCRegexParser
{
public:
  IdentifyParser(plPruvoHG* hg, const char* prefix, std::string& rev)
    : plPruvoVCRegexParser(hg->Log, prefix, "^([0-9a-f]+)")
    , Rev(rev)
  {
  }

private:
  std::string& Rev;

  bool DoMatch() override
  {
    // "1f0c9a2b3d4e+" gives "1f0c9a2b3d4e"; the plus only says that the tree has local changes.
    // The bare short hash is needed because it goes into the log range and is compared with the
    // {node|short} of the log entries.
    this->Rev = this->Regex.group_text(1);
    return false;
  }
};

// Reads status lines: a letter, a blank and the path.
class plPruvoHG::StatusParser : public plPruvoVCRegexParser
{
public:
  StatusParser(plPruvoHG* hg, const char* prefix)
    : plPruvoVCRegexParser(hg->Log, prefix, "([MARC!?I]) (.*)")
    , HG(hg)
  {
  }

private:
  plPruvoHG* HG;

  bool DoMatch() override
  {
    this->DoPath(this->Regex.group_text(1)[0], this->Regex.group_text(2));
    return true;
  }

  void DoPath(char status, const std::string& path)
  {
    if (path.empty()) {
      return;
    }
    // Clean, unknown and ignored files are no local change.
    if (status == 'M' || status == 'A' || status == 'R' || status == '!') {
      this->HG->DoModification(PathModified, path);
    }
  }
};

// The parser writes into rev through its reference while the command runs. If no output line
// matches, rev stays empty, and WriteXMLGlobal then writes no element for it.
std::string plPruvoHG::GetWorkingRevision()
{
  const char* hg = this->CommandLineTool.c_str();
  const char* hg_identify[] = { hg, "identify", "-i", nullptr };
  std::string rev;
  IdentifyParser out(this, "rev-out> ", rev);
  plProcessTools::OutputLogger err(this->Log, "rev-err> ");
  this->RunChild(hg_identify, &out, &err);
  return rev;
}

void plPruvoHG::NoteOldRevision()
{
  this->SetOldRevision(this->GetWorkingRevision());
}

void plPruvoHG::NoteNewRevision()
{
  this->SetNewRevision(this->GetWorkingRevision());
}

bool plPruvoHG::UpdateImpl()
{
  const char* hg = this->CommandLineTool.c_str();

  // A failed pull still leaves the update to bring the tree to the local head.
  {
    const char* hg_pull[] = { hg, "pull", "-v", nullptr };
    plProcessTools::OutputLogger out(this->Log, "pull-out> ");
    plProcessTools::OutputLogger err(this->Log, "pull-err> ");
    this->RunChangingCommand(hg_pull, &out, &err);
  }

  // Must stay alive until the command has run, as the argument vector below holds pointers to
  // these strings.
  std::vector<plsys::String> args = this->GetUpdateOptions("HGUpdateOptions");

  std::vector<char const*> hg_update = CommandLine({ hg, "update", "-v" }, args);

  plProcessTools::OutputLogger out(this->Log, "update-out> ");
  plProcessTools::OutputLogger err(this->Log, "update-err> ");
  return this->RunUpdateCommand(hg_update.data(), &out, &err);
}

// Reads the log printed through the XML template while echoing it.  Every path stands in a
// "file" element of its own inside the list it belongs to.
class plPruvoHG::LogParser : public plPruvoVCLogParser
{
public:
  LogParser(plPruvoHG* hg, const char* prefix)
    : plPruvoVCLogParser(hg->Log, prefix, "hg")
    , HG(hg)
  {
    this->InitializeParser();
  }
  ~LogParser() override { this->CleanupParser(); }

private:
  plPruvoHG* HG;
  Revision Rev;
  // The changes of the entry being read, in the order of its "files" list.
  std::vector<Change> Changes;
  // Position of each path in Changes, so the added and removed lists mark whole paths.
  std::unordered_map<std::string, size_t> ChangeIndex;
  Change CurChange;
  // The action a "file" element gives in the list being read: U, A or D; 0 outside a list.
  char ListAction = 0;

  // Text is dropped at each start tag, so the blanks and line breaks between elements do not end
  // up in the next value.
  void StartElement(const char* name, const char** atts) override
  {
    this->CData.clear();
    if (std::strcmp(name, "logentry") == 0) {
      // The members are reused from entry to entry; without the reset, a field missing from one
      // entry would keep the value of the entry before it.
      this->Rev = Revision();
      if (const char* rev = plXMLParser::FindAttribute(atts, "revision")) {
        this->Rev.Rev = rev;
      }
      this->Changes.clear();
      this->ChangeIndex.clear();
    } else if (std::strcmp(name, "files") == 0) {
      this->ListAction = 'U';
    } else if (std::strcmp(name, "file_adds") == 0) {
      this->ListAction = 'A';
    } else if (std::strcmp(name, "file_dels") == 0) {
      this->ListAction = 'D';
    }
  }

  void EndElement(const char* name) override
  {
    if (std::strcmp(name, "logentry") == 0) {
      // At this point the lists are complete and the actions final, so the entry can be handed
      // over.
      this->HG->DoRevision(this->Rev, this->Changes);
    } else if (std::strcmp(name, "files") == 0 || std::strcmp(name, "file_adds") == 0 ||
               std::strcmp(name, "file_dels") == 0) {
      this->ListAction = 0;
    } else if (!this->CData.empty()) {
      std::string text = this->CDataText();
      if (std::strcmp(name, "author") == 0) {
        this->Rev.Author = text;
      } else if (std::strcmp(name, "email") == 0) {
        this->Rev.Email = text;
      } else if (std::strcmp(name, "date") == 0) {
        this->Rev.Date = text;
      } else if (std::strcmp(name, "msg") == 0) {
        this->Rev.Log = text;
      } else if (std::strcmp(name, "file") == 0) {
        this->DoFile(text);
      }
    }
    this->CData.clear();
  }

  // The "files" list names every changed path and enters it as an update; the other two lists only
  // correct the action. With a.c and b.c in "files" and b.c in "file_adds", a.c stays U and b.c
  // becomes A. A path that was not in "files" is ignored, so the template has to print that list
  // first.
  void DoFile(const std::string& path)
  {
    if (this->ListAction == 'U') {
      this->CurChange = Change('U');
      this->CurChange.Path = path;
      // The size before the push is the index the new change will get.
      this->ChangeIndex.emplace(path, this->Changes.size());
      this->Changes.push_back(this->CurChange);
    } else if (this->ListAction) {
      auto it = this->ChangeIndex.find(path);
      if (it != this->ChangeIndex.end()) {
        this->Changes[it->second].Action = this->ListAction;
      }
    }
  }
};

// Runs the log from the old to the new revision, which is the oldest-first order DoRevision relies
// on. When both are the same, the only entry is the old revision, and no revision is recorded.
void plPruvoHG::LoadRevisions()
{
  // The range includes the old revision, whose entry becomes the prior revision's record.
  std::string range = this->OldRevision + ":" + this->NewRevision;
  const char* hg = this->CommandLineTool.c_str();
  // Authors, messages and paths go through xmlescape, because a "<" or "&" in them would break the
  // XML. The element names must match those LogParser compares with.
  const char* hgXMLTemplate = "<logentry\n"
                              "   revision=\"{node|short}\">\n"
                              "  <author>{author|person|xmlescape}</author>\n"
                              "  <email>{author|email|xmlescape}</email>\n"
                              "  <date>{date|isodate}</date>\n"
                              "  <msg>{desc|xmlescape}</msg>\n"
                              "  <files>{files % '<file>{file|xmlescape}</file>'}</files>\n"
                              "  <file_adds>{file_adds % '<file>{file|xmlescape}</file>'}"
                              "</file_adds>\n"
                              "  <file_dels>{file_dels % '<file>{file|xmlescape}</file>'}"
                              "</file_dels>\n"
                              "</logentry>\n";
  const char* hg_log[] = { hg,           "log",         "--removed", "-r", range.c_str(),
                           "--template", hgXMLTemplate, nullptr };

  LogParser out(this, "log-out> ");
  // The tool prints a bare sequence of entries, but an XML document needs a single root element,
  // so the parser is fed an opening tag before the output and the closing tag after it. The size
  // is reduced by 1 to leave out the terminating null character.
  static const char prologue[] = "<?xml version=\"1.0\"?>\n<log>\n";
  out.ProcessChunk(prologue, sizeof(prologue) - 1);
  plProcessTools::OutputLogger err(this->Log, "log-err> ");
  this->RunChild(hg_log, &out, &err);
  static const char epilogue[] = "</log>\n";
  out.ProcessChunk(epilogue, sizeof(epilogue) - 1);
}

// Lists the local changes of the work tree; StatusParser enters edited, added, removed and missing
// files all as PathModified.
void plPruvoHG::LoadModifications()
{
  const char* hg = this->CommandLineTool.c_str();
  const char* hg_status[] = { hg, "status", nullptr };
  StatusParser out(this, "status-out> ");
  plProcessTools::OutputLogger err(this->Log, "status-err> ");
  this->RunChild(hg_status, &out, &err);
}
