/*
 * Updates a Bazaar working tree by running bzr commands and turns their output into revisions,
 * changed paths and local modifications. Each command has a parser for the stream that carries its
 * results, while the other stream is only logged. LoadInfo stores the branch location in URL,
 * which both the pull and the log command use, so a revision must be noted before either runs.
 * LoadRevisions further needs the old and the new revision, noted before and after the update.
 */
#include "Pruvo/plPruvoBZR.h"

#include "Pruvo/plPruvo.h"
#include "Pruvo/plPruvoVCLogParser.h"
#include "Pruvo/plPruvoVCRegexParser.h"
#include "hosys/RegularExpression.h"
#include "hosys/SystemTools.h"

#include <cstdlib>
#include <cstring>
#include <expat.h>
#include <ostream>
#include <vector>

namespace {

// The Windows-1252 code page; the bytes it leaves undefined keep their own value.
const int plPruvoBZRCP1252[128] = {
  0x20ac, 0x0081, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160, 0x2039,
  0x0152, 0x008d, 0x017d, 0x008f, 0x0090, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014,
  0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0x009d, 0x017e, 0x0178, 0x00a0, 0x00a1, 0x00a2, 0x00a3,
  0x00a4, 0x00a5, 0x00a6, 0x00a7, 0x00a8, 0x00a9, 0x00aa, 0x00ab, 0x00ac, 0x00ad, 0x00ae, 0x00af,
  0x00b0, 0x00b1, 0x00b2, 0x00b3, 0x00b4, 0x00b5, 0x00b6, 0x00b7, 0x00b8, 0x00b9, 0x00ba, 0x00bb,
  0x00bc, 0x00bd, 0x00be, 0x00bf, 0x00c0, 0x00c1, 0x00c2, 0x00c3, 0x00c4, 0x00c5, 0x00c6, 0x00c7,
  0x00c8, 0x00c9, 0x00ca, 0x00cb, 0x00cc, 0x00cd, 0x00ce, 0x00cf, 0x00d0, 0x00d1, 0x00d2, 0x00d3,
  0x00d4, 0x00d5, 0x00d6, 0x00d7, 0x00d8, 0x00d9, 0x00da, 0x00db, 0x00dc, 0x00dd, 0x00de, 0x00df,
  0x00e0, 0x00e1, 0x00e2, 0x00e3, 0x00e4, 0x00e5, 0x00e6, 0x00e7, 0x00e8, 0x00e9, 0x00ea, 0x00eb,
  0x00ec, 0x00ed, 0x00ee, 0x00ef, 0x00f0, 0x00f1, 0x00f2, 0x00f3, 0x00f4, 0x00f5, 0x00f6, 0x00f7,
  0x00f8, 0x00f9, 0x00fa, 0x00fb, 0x00fc, 0x00fd, 0x00fe, 0x00ff
};

// Reads the three status columns and the path that bzr's pull and short status print.
class plPruvoBZRColumnParser : public plPruvoVCRegexParser
{
public:
  // The line " M  src/a.c" gives the columns ' ', 'M', ' ' and the path "src/a.c". At least one
  // space must follow the third column, and lines of another form do not match.
  plPruvoBZRColumnParser(std::ostream& log, const char* prefix)
    : plPruvoVCRegexParser(log, prefix, "^([-+R?XCP ])([NDKM ])([* ]) +(.+)$")
  {
  }

protected:
  virtual void DoPath(char c0, char c1, char c2, std::string path) = 0;

private:
  bool DoMatch() override
  {
    this->DoPath(this->Regex.group_text(1)[0],
                 this->Regex.group_text(2)[0],
                 this->Regex.group_text(3)[0],
                 this->Regex.group_text(4));
    return true;
  }
};

} // namespace

// Gives expat the byte map of the encodings that bzr may declare in its XML log.
int plBZRXMLParserUnknownEncodingHandler(void*, const XML_Char* name, XML_Encoding* info)
{
  // Expat asks here only for encodings it does not know itself. The ASCII names share the
  // Windows-1252 map, which agrees with ASCII in the lower half, so stray high bytes do not stop
  // the parse. Table entry i belongs to byte i + 128. Returning 0 makes expat fail with an
  // unknown-encoding error.
  if (std::strcmp(name, "ascii") == 0 || std::strcmp(name, "cp1252") == 0 ||
      std::strcmp(name, "ANSI_X3.4-1968") == 0) {
    for (int i = 0; i < 128; ++i) {
      info->map[i] = i;
      info->map[i + 128] = plPruvoBZRCP1252[i];
    }
    return 1;
  }
  return 0;
}

// The variable is set for the whole process, and here because it must be in place before the first
// bzr child starts.
plPruvoBZR::plPruvoBZR(plPruvo* pruvo, std::ostream& log)
  : plPruvoGlobalVC(pruvo, log)
{
  // The progress bar would garble the output the parsers read.
  plsys::SystemTools::PutEnv("BZR_PROGRESS_BAR=none");
}

// Takes the branch location from the info output; a checkout's branch wins over the parent.
class plPruvoBZR::InfoParser : public plProcessTools::LineParser
{
public:
  InfoParser(plPruvoBZR* bzr, const char* prefix)
    : BZR(bzr)
  {
    this->SetLog(&bzr->Log, prefix);
    // The tab, carriage return and line feed are kept out of the group so that they cannot become
    // part of the URL.
    this->RegexCheckOut.compile("checkout of branch: *([^\t\r\n]+)$");
    this->RegexParent.compile("parent branch: *([^\t\r\n]+)$");
  }

private:
  plPruvoBZR* BZR;
  bool CheckOutFound = false;
  plsys::RegularExpression RegexCheckOut;
  plsys::RegularExpression RegexParent;

  bool ProcessLine() override
  {
    // The order of the lines does not matter: a checkout line overwrites a parent found earlier,
    // and CheckOutFound blocks a parent that comes later. If neither appears, URL keeps its former
    // value.
    if (this->RegexCheckOut.find(this->Line)) {
      this->BZR->URL = this->RegexCheckOut.group_text(1);
      this->CheckOutFound = true;
    } else if (!this->CheckOutFound && this->RegexParent.find(this->Line)) {
      this->BZR->URL = this->RegexParent.group_text(1);
    }
    return true;
  }
};

// Takes a line that is a revision number alone.
class plPruvoBZR::RevnoParser : public plPruvoVCRegexParser
{
public:
  // The pattern covers the whole line, so "42" is taken but "42 revisions" is not. The result goes
  // straight into the caller's string, which must outlive the parser.
  RevnoParser(plPruvoBZR* bzr, const char* prefix, std::string& rev)
    : plPruvoVCRegexParser(bzr->Log, prefix, "^([0-9]+)$")
    , Rev(rev)
  {
  }

private:
  std::string& Rev;

  bool DoMatch() override
  {
    this->Rev = this->Regex.group_text(1);
    return true;
  }
};

// Runs two commands: "info" sets URL as a side effect, and "revno" supplies the returned text. The
// result is empty when no output line was a bare number.
std::string plPruvoBZR::LoadInfo()
{
  const char* bzr = this->CommandLineTool.c_str();
  {
    const char* bzr_info[] = { bzr, "info", nullptr };
    InfoParser out(this, "info-out> ");
    plProcessTools::OutputLogger err(this->Log, "info-err> ");
    this->RunChild(bzr_info, &out, &err);
  }

  const char* bzr_revno[] = { bzr, "revno", nullptr };
  std::string rev;
  RevnoParser out(this, "revno-out> ", rev);
  plProcessTools::OutputLogger err(this->Log, "revno-err> ");
  this->RunChild(bzr_revno, &out, &err);
  return rev;
}

void plPruvoBZR::NoteOldRevision()
{
  std::string rev = this->LoadInfo();
  this->Log << "Revision before update: " << rev << "\n";
  this->SetOldRevision(rev);
}

// LoadInfo runs a second time, so URL is also read afresh before LoadRevisions uses it.
void plPruvoBZR::NoteNewRevision()
{
  std::string rev = this->LoadInfo();
  this->Log << "Revision after update: " << rev << "\n";
  this->SetNewRevision(rev);
  this->Log << "URL = " << this->URL << "\n";
}

// Reads the files the pull reports on standard error; bzr ends its lines by carriage returns,
// line feeds or both, so it splits them itself and drops empty ones.
class plPruvoBZR::UpdateParser : public plPruvoBZRColumnParser
{
public:
  UpdateParser(plPruvoBZR* bzr, const char* prefix)
    : plPruvoBZRColumnParser(bzr->Log, prefix)
    , BZR(bzr)
  {
  }

  // The base class drops carriage returns, which would join "a\rb\n" into "ab"; here it gives the
  // lines "a" and "b". For "a\r\n" the line feed finds Line empty and adds nothing. An unfinished
  // line stays in Line for the next chunk.
  bool ProcessChunk(const char* first, int length) override
  {
    const char* last = first + length;
    for (const char* c = first; c != last; ++c) {
      if (*c == '\r' || *c == '\n') {
        if (!this->Line.empty()) {
          if (this->Log && this->Prefix) {
            *this->Log << this->Prefix << this->Line << "\n";
          }
          bool more = this->ProcessLine();
          this->Line.clear();
          if (!more) {
            return false;
          }
        }
      } else {
        this->Line += *c;
      }
    }
    return true;
  }

private:
  plPruvoBZR* BZR;

  void DoPath(char c0, char c1, char c2, std::string path) override
  {
    // Slashes are converted before the split so that directory and name are separated the same way
    // on each platform.
    plsys::SystemTools::ConvertToUnixSlashes(path);
    std::string dir = plsys::SystemTools::GetFilenamePath(path);
    std::string name = plsys::SystemTools::GetFilenameName(path);
    // A conflict is tested first, since such a line may also carry a change mark in the second
    // column. "+N  src/a.c" has 'N' there and marks "a.c" in "src" as updated.
    if (c0 == 'C') {
      this->BZR->Dirs[dir][name].Status = PathConflicting;
    } else if (c1 == 'M' || c1 == 'K' || c1 == 'N' || c1 == 'D' || c2 == '*') {
      this->BZR->Dirs[dir][name].Status = PathUpdated;
    }
  }
};

bool plPruvoBZR::UpdateImpl()
{
  std::vector<plsys::String> args = this->GetUpdateOptions("BZRUpdateOptions");

  // The vector holds pointers into the options and URL, so these strings must stay unchanged until
  // the command has ended.
  std::vector<char const*> bzr_update =
    CommandLine({ this->CommandLineTool.c_str(), "pull" }, args, { this->URL.c_str() });

  plProcessTools::OutputLogger out(this->Log, "pull-out> ");
  UpdateParser err(this, "pull-err> ");
  // The pull reports its files on standard error, hence the parser there and the plain logger on
  // standard output.
  return this->RunUpdateCommand(bzr_update.data(), &out, &err);
}

// Reads the XML log while echoing it: one "log" element per revision with its changed paths.
class plPruvoBZR::LogParser : public plPruvoVCLogParser
{
public:
  LogParser(plPruvoBZR* bzr, const char* prefix)
    : plPruvoVCLogParser(bzr->Log, prefix, "bzr")
    , BZR(bzr)
  {
    this->RegexEmail.compile("(.*) <([A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+)>");
    // Called from this constructor, the virtual call reaches the override below, which adds the
    // encoding handler; from a base constructor it would not. The destructor makes the matching
    // CleanupParser call.
    this->InitializeParser();
  }
  ~LogParser() override { this->CleanupParser(); }

private:
  plPruvoBZR* BZR;
  Revision Rev;
  std::vector<Change> Changes;
  Change CurChange;
  plsys::RegularExpression RegexEmail;

  int InitializeParser() override
  {
    int res = this->plXMLParser::InitializeParser();
    // The handler can be attached only once the base class has created the expat parser.
    if (res) {
      XML_SetUnknownEncodingHandler(
        static_cast<XML_Parser>(this->Parser), plBZRXMLParserUnknownEncodingHandler, nullptr);
    }
    return res;
  }

  void StartElement(const char* name, const char**) override
  {
    // Text gathered before a nested tag is dropped, so at an end tag CData holds only what
    // followed the last tag.
    this->CData.clear();
    if (std::strcmp(name, "log") == 0) {
      this->Rev = Revision();
      this->Changes.clear();
    } else if (std::strcmp(name, "modified") == 0 || std::strcmp(name, "renamed") == 0 ||
               std::strcmp(name, "kind-changed") == 0) {
      // The group element only sets the action. Each file or directory inside it then adds its
      // path: a "file" with the text "a.c" within "removed" becomes a 'D' change for "a.c".
      this->CurChange = Change('M');
    } else if (std::strcmp(name, "added") == 0) {
      this->CurChange = Change('A');
    } else if (std::strcmp(name, "removed") == 0) {
      this->CurChange = Change('D');
    } else if (std::strcmp(name, "unknown") == 0 || std::strcmp(name, "conflicts") == 0) {
      this->CurChange = Change();
    }
  }

  void EndElement(const char* name) override
  {
    if (std::strcmp(name, "log") == 0) {
      // The revision is handed over at its end tag, when its fields and changes are complete. This
      // test stands before the text check because the element may have no text of its own there.
      this->BZR->DoRevision(this->Rev, this->Changes);
    } else if (!this->CData.empty()) {
      std::string text = this->CDataText();
      if (std::strcmp(name, "file") == 0 || std::strcmp(name, "directory") == 0) {
        this->AddChange(text);
      } else if (std::strcmp(name, "symlink") == 0) {
        // bzr marks a symbolic link by one character after its name.
        text.pop_back();
        this->AddChange(text);
      } else if (std::strcmp(name, "committer") == 0) {
        this->Rev.Author = text;
        // For text of the form "Name <address>" the two parts are separated; otherwise the whole
        // text remains the author. Rev.Author is the string that was searched, so it is
        // overwritten only after both groups have been copied out.
        if (this->RegexEmail.find(this->Rev.Author)) {
          std::string author = this->RegexEmail.group_text(1);
          this->Rev.Email = this->RegexEmail.group_text(2);
          this->Rev.Author = author;
        }
      } else if (std::strcmp(name, "timestamp") == 0) {
        this->Rev.Date = text;
      } else if (std::strcmp(name, "message") == 0) {
        this->Rev.Log = text;
      } else if (std::strcmp(name, "revno") == 0) {
        this->Rev.Rev = text;
      }
    }
    this->CData.clear();
  }

  void AddChange(std::string path)
  {
    plsys::SystemTools::ConvertToUnixSlashes(path);
    // A copy is stored, so CurChange keeps its action for the next path in the same group.
    this->CurChange.Path = path;
    this->Changes.push_back(this->CurChange);
  }
};

// With old revision 12 and new revision 15 the range is "12..15". Equal revisions still run the
// command, which then reports the one entry. The comparison uses atoi, so an empty revision counts
// as 0.
void plPruvoBZR::LoadRevisions()
{
  // A branch that went back in history has nothing to report.
  if (std::atoi(this->NewRevision.c_str()) < std::atoi(this->OldRevision.c_str())) {
    return;
  }
  // The range starts at the old revision, whose entry becomes the prior revision's record.
  std::string revs = this->OldRevision + ".." + this->NewRevision;
  const char* bzr = this->CommandLineTool.c_str();
  // The log is read from the branch at URL. The array ends with a null pointer and points into
  // revs, which must live until RunChild returns.
  const char* bzr_log[] = { bzr,    "log", "-v", "-r", revs.c_str(), "--xml", this->URL.c_str(),
                            nullptr };
  LogParser out(this, "log-out> ");
  plProcessTools::OutputLogger err(this->Log, "log-err> ");
  this->RunChild(bzr_log, &out, &err);
}

// Reads the short status: three columns and the path.
class plPruvoBZR::StatusParser : public plPruvoBZRColumnParser
{
public:
  StatusParser(plPruvoBZR* bzr, const char* prefix)
    : plPruvoBZRColumnParser(bzr->Log, prefix)
    , BZR(bzr)
  {
  }

private:
  plPruvoBZR* BZR;

  void DoPath(char c0, char c1, char c2, std::string path) override
  {
    plsys::SystemTools::ConvertToUnixSlashes(path);
    // Unlike the pull parser, this one also accepts '+', 'R' or 'P' in the first column alone. A
    // line such as "?   notes.txt" has no accepted mark and is passed over.
    if (c0 == 'C') {
      this->BZR->DoModification(PathConflicting, path);
    } else if (c0 == '+' || c0 == 'R' || c0 == 'P' || c1 == 'M' || c1 == 'K' || c1 == 'N' ||
               c1 == 'D' || c2 == '*') {
      this->BZR->DoModification(PathModified, path);
    }
  }
};

void plPruvoBZR::LoadModifications()
{
  const char* bzr = this->CommandLineTool.c_str();
  // The S option asks for the short column form that the parser's pattern needs, and V limits the
  // list to versioned files.
  const char* bzr_status[] = { bzr, "status", "-SV", nullptr };
  StatusParser out(this, "status-out> ");
  plProcessTools::OutputLogger err(this->Log, "status-err> ");
  this->RunChild(bzr_status, &out, &err);
}
