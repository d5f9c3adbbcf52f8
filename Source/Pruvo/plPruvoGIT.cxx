/*
 * Drives git through child processes to update a source tree and to report what changed. The
 * working revision is noted before and after the update, and these two hashes bound the range of
 * commits that is loaded, so both must be set first. The update is a configured command or a fetch
 * with a hard reset, followed by a submodule update. Line parsers read the output: one keeps a
 * single line, one collects file changes from diff records, and one derived from it splits the
 * commit stream into sections and hands over each finished commit.
 */
#include "Pruvo/plPruvoGIT.h"

#include "Pruvo/plPruvo.h"
#include "hosys/SystemTools.h"
#include "plSystemTools.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <ostream>
#include <vector>

plPruvoGIT::plPruvoGIT(plPruvo* pruvo, std::ostream& log)
  : plPruvoGlobalVC(pruvo, log)
{
}

// Keeps the first line of a command's standard output.
class plPruvoGIT::OneLineParser : public plProcessTools::LineParser
{
public:
  OneLineParser(plPruvoGIT* git, const char* prefix, std::string& result)
    : Result(result)
  {
    this->SetLog(&git->Log, prefix);
  }

private:
  std::string& Result;

  bool ProcessLine() override
  {
    // Returning false ends the parsing, so later lines cannot overwrite the result.
    this->Result = this->Line;
    return false;
  }
};

// The exit status is not looked at: when git prints no line, the revision comes back as an empty
// string.
std::string plPruvoGIT::GetWorkingRevision()
{
  const char* git = this->CommandLineTool.c_str();
  const char* git_rev_list[] = { git, "rev-list", "-n", "1", "HEAD", nullptr };
  std::string rev;
  OneLineParser out(this, "rl-out> ", rev);
  plProcessTools::OutputLogger err(this->Log, "rl-err> ");
  this->RunChild(git_rev_list, &out, &err);
  return rev;
}

void plPruvoGIT::NoteOldRevision()
{
  this->SetOldRevision(this->GetWorkingRevision());
}

void plPruvoGIT::NoteNewRevision()
{
  this->SetNewRevision(this->GetWorkingRevision());
}

// The printed line counts only if git succeeded; a failure or an empty answer falls back to
// ".git". With the source directory /w/p, ".git" becomes /w/p/.git, while an absolute answer is
// returned as it is.
std::string plPruvoGIT::FindGitDir()
{
  std::string git_dir;
  const char* git = this->CommandLineTool.c_str();
  const char* git_rev_parse[] = { git, "rev-parse", "--git-dir", nullptr };
  std::string git_dir_line;
  OneLineParser rev_parse_out(this, "rev-parse-out> ", git_dir_line);
  plProcessTools::OutputLogger rev_parse_err(this->Log, "rev-parse-err> ");
  if (this->RunChild(git_rev_parse, &rev_parse_out, &rev_parse_err)) {
    git_dir = git_dir_line;
  }
  if (git_dir.empty()) {
    git_dir = ".git";
  }
  // A relative directory is relative to the source directory, where git ran.
  if (git_dir[0] == '.') {
    git_dir = this->SourceDirectory + "/" + git_dir;
  }
  return git_dir;
}

// git prints the way up to the top of the work tree, and nothing when it already runs there. From
// /w/p/src/lib it prints "../../", which collapses to /w/p; on an empty answer or a failure the
// source directory itself is returned.
std::string plPruvoGIT::FindTopDir()
{
  std::string top_dir = this->SourceDirectory;
  const char* git = this->CommandLineTool.c_str();
  const char* git_rev_parse[] = { git, "rev-parse", "--show-cdup", nullptr };
  std::string cdup;
  OneLineParser rev_parse_out(this, "rev-parse-out> ", cdup);
  plProcessTools::OutputLogger rev_parse_err(this->Log, "rev-parse-err> ");
  if (this->RunChild(git_rev_parse, &rev_parse_out, &rev_parse_err) && !cdup.empty()) {
    top_dir += "/";
    top_dir += cdup;
    top_dir = plsys::SystemTools::CollapseFullPath(top_dir.c_str());
  }
  return top_dir;
}

// Fetches first, then resets hard to the commit that the fetch recorded in FETCH_HEAD, which
// discards local changes to tracked files. A failed fetch returns before the tree is touched.
bool plPruvoGIT::UpdateByFetchAndReset()
{
  const char* git = this->CommandLineTool.c_str();

  std::vector<plsys::String> args = this->GetUpdateOptions("GITUpdateOptions");

  std::vector<char const*> git_fetch = CommandLine({ git, "fetch" }, args);

  plProcessTools::OutputLogger fetch_out(this->Log, "fetch-out> ");
  plProcessTools::OutputLogger fetch_err(this->Log, "fetch-err> ");
  if (!this->RunUpdateCommand(git_fetch.data(), &fetch_out, &fetch_err)) {
    return false;
  }

  plProcessTools::OutputLogger reset_out(this->Log, "reset-out> ");
  plProcessTools::OutputLogger reset_err(this->Log, "reset-err> ");

  // The fetch did not run, so FETCH_HEAD is whatever an earlier fetch left: name it only.
  if (this->Pruvo->GetShowOnly()) {
    const char* git_reset[] = { git, "reset", "--hard", "FETCH_HEAD", nullptr };
    return this->RunChangingCommand(git_reset, &reset_out, &reset_err);
  }

  std::string fetch_head = this->FindGitDir() + "/FETCH_HEAD";
  std::ifstream fin(fetch_head.c_str(), std::ios::in | std::ios::binary);
  if (!fin) {
    this->Log << "Unable to open " << fetch_head << "\n";
    return false;
  }
  std::string sha1;
  std::string line;
  // Fields in FETCH_HEAD are separated by tabs, with the hash first and the merge mark second. The
  // first line not marked not-for-merge supplies the hash, the text before its first tab, and ends
  // the loop.
  while (sha1.empty() && plsys::SystemTools::GetLineFromStream(fin, line)) {
    this->Log << "FETCH_HEAD> " << line << "\n";
    if (line.find("\tnot-for-merge\t") == std::string::npos) {
      std::string::size_type pos = line.find('\t');
      if (pos != std::string::npos) {
        sha1 = line.substr(0, pos);
      }
    }
  }
  if (sha1.empty()) {
    this->Log << "FETCH_HEAD has no upstream branch candidate!\n";
    return false;
  }

  const char* git_reset[] = { git, "reset", "--hard", sha1.c_str(), nullptr };
  // The show-only case has returned above, so this reset is run directly.
  return this->RunChild(git_reset, &reset_out, &reset_err);
}

// The configured command takes the place of both the fetch and the reset, so it has to bring the
// tree to the wanted revision itself.
bool plPruvoGIT::UpdateByCustom(const std::string& custom)
{
  std::vector<std::string> git_custom_command;
  plSystemTools::ExpandListArgument(custom, git_custom_command, true);
  std::vector<char const*> git_custom;
  git_custom.reserve(git_custom_command.size() + 1);
  for (const std::string& arg : git_custom_command) {
    // git_custom holds pointers into the strings of git_custom_command, which must not be changed
    // or destroyed until the command has run.
    git_custom.push_back(arg.c_str());
  }
  // The null pointer marks the end of the argument array.
  git_custom.push_back(nullptr);

  plProcessTools::OutputLogger custom_out(this->Log, "custom-out> ");
  plProcessTools::OutputLogger custom_err(this->Log, "custom-err> ");
  return this->RunUpdateCommand(git_custom.data(), &custom_out, &custom_err);
}

bool plPruvoGIT::UpdateInternal()
{
  std::string custom = this->Pruvo->GetPruvoConfiguration("GITUpdateCustom");
  if (!custom.empty()) {
    return this->UpdateByCustom(custom);
  }
  return this->UpdateByFetchAndReset();
}

// Submodules are updated last because the commit just checked out decides which submodule commits
// are wanted. The command runs from the top of the work tree, as the source directory may lie
// below it, and its failure fails the whole update.
bool plPruvoGIT::UpdateImpl()
{
  if (!this->UpdateInternal()) {
    return false;
  }

  std::string top_dir = this->FindTopDir();
  const char* git = this->CommandLineTool.c_str();
  const char* git_submodule[] = { git, "submodule", "update", nullptr };
  plProcessTools::OutputLogger submodule_out(this->Log, "submodule-out> ");
  plProcessTools::OutputLogger submodule_err(this->Log, "submodule-err> ");
  return this->RunChangingCommand(git_submodule, &submodule_out, &submodule_err, top_dir.c_str());
}

// Reads raw diff records in their NUL-separated form: a status field, then one path, or two
// for a copy or a rename.
class plPruvoGIT::DiffParser : public plProcessTools::LineParser
{
public:
  DiffParser(plPruvoGIT* git, const char* prefix)
    : LineParser('\0', false)
    , GIT(git)
  {
    this->SetLog(&git->Log, prefix);
  }

  std::vector<Change> Changes;

protected:
  plPruvoGIT* GIT;
  enum DiffFieldType
  {
    DiffFieldNone,
    DiffFieldChange,
    DiffFieldSrc,
    DiffFieldDst
  };
  DiffFieldType DiffField = DiffFieldNone;
  Change CurChange;

  void DiffReset()
  {
    this->DiffField = DiffFieldNone;
    this->Changes.clear();
  }

  bool ProcessLine() override
  {
    if (this->Line[0] == ':') {
      this->DiffField = DiffFieldChange;
      this->CurChange = Change();
    }
    if (this->DiffField == DiffFieldChange) {
      // :srcmode dstmode srcsha1 dstsha1 status
      if (this->Line[0] != ':') {
        this->DiffField = DiffFieldNone;
        return true;
      }
      const char* src_mode_first = this->Line.c_str() + 1;
      const char* src_mode_last = this->ConsumeField(src_mode_first);
      const char* dst_mode_first = this->ConsumeSpace(src_mode_last);
      const char* dst_mode_last = this->ConsumeField(dst_mode_first);
      const char* src_sha1_first = this->ConsumeSpace(dst_mode_last);
      const char* src_sha1_last = this->ConsumeField(src_sha1_first);
      const char* dst_sha1_first = this->ConsumeSpace(src_sha1_last);
      const char* dst_sha1_last = this->ConsumeField(dst_sha1_first);
      const char* status_first = this->ConsumeSpace(dst_sha1_last);
      const char* status_last = this->ConsumeField(status_first);
      // The consume helpers stop at the end of the string, so a record that is cut short leaves
      // the status empty and its paths are ignored.
      if (status_first != status_last) {
        // Only the first letter is kept, which drops the similarity score: R086 becomes R.
        this->CurChange.Action = *status_first;
        this->DiffField = DiffFieldSrc;
      } else {
        this->DiffField = DiffFieldNone;
      }
    } else if (this->DiffField == DiffFieldSrc) {
      if (this->CurChange.Action == 'C') {
        // A copy is reported as the addition of its destination.
        this->CurChange.Action = 'A';
        this->DiffField = DiffFieldDst;
      } else if (this->CurChange.Action == 'R') {
        // A rename removes the source and adds the destination.
        this->CurChange.Action = 'D';
        this->CurChange.Path = this->Line;
        this->Changes.push_back(this->CurChange);
        // The new change starts with its action set; its path is the next field.
        this->CurChange = Change('A');
        this->DiffField = DiffFieldDst;
      } else {
        this->CurChange.Path = this->Line;
        this->Changes.push_back(this->CurChange);
        this->DiffField = DiffFieldNone;
      }
    } else if (this->DiffField == DiffFieldDst) {
      this->CurChange.Path = this->Line;
      this->Changes.push_back(this->CurChange);
      this->DiffField = DiffFieldNone;
    }
    return true;
  }

  // Blank, tab, newline, vertical tab, form feed or carriage return.
  static bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
  static const char* ConsumeSpace(const char* c)
  {
    while (*c && IsSpace(*c)) {
      ++c;
    }
    return c;
  }
  static const char* ConsumeField(const char* c)
  {
    while (*c && !IsSpace(*c)) {
      ++c;
    }
    return c;
  }
};

// Reads the revisions pipeline: per commit its raw header lines, its indented message and its
// raw diff records, each section ended by an empty line.
class plPruvoGIT::CommitParser : public plPruvoGIT::DiffParser
{
public:
  CommitParser(plPruvoGIT* git, const char* prefix)
    : DiffParser(git, prefix)
  {
    // The base class was built with NUL as separator, but the stream starts with header lines,
    // which end in a newline.
    this->Separator = SectionSep[this->Section];
  }

private:
  enum SectionType
  {
    SectionHeader,
    SectionBody,
    SectionDiff,
    SectionCount
  };
  static const char SectionSep[SectionCount];
  SectionType Section = SectionHeader;
  // Filled by the header and body lines, then handed over and cleared when the diff section ends.
  Revision Rev;

  struct Person
  {
    std::string Name;
    std::string Email;
    unsigned long Time = 0;
    long TimeZone = 0;
  };

  // Each scan also stops at the end of the string, so missing parts give empty texts and zeros. In
  // the example below the name is "Person Name" without its trailing blank, the time is 1234567890
  // and the zone is 0.
  static void ParsePerson(const char* str, Person& person)
  {
    // Person Name <person@domain.com> 1234567890 +0000
    const char* c = str;
    while (*c && std::isspace(static_cast<unsigned char>(*c))) {
      ++c;
    }

    const char* name_first = c;
    while (*c && *c != '<') {
      ++c;
    }
    const char* name_last = c;
    while (name_last != name_first && std::isspace(static_cast<unsigned char>(name_last[-1]))) {
      --name_last;
    }
    person.Name.assign(name_first, name_last - name_first);

    const char* email_first = *c ? ++c : c;
    while (*c && *c != '>') {
      ++c;
    }
    const char* email_last = *c ? c++ : c;
    person.Email.assign(email_first, email_last - email_first);

    char* tail = nullptr;
    person.Time = std::strtoul(c, &tail, 10);
    // strtoul leaves tail just behind the time, where the zone follows. It is read in base 10, so
    // -0500 becomes -500 and still means five hours, not a number of minutes.
    person.TimeZone = std::strtol(tail, nullptr, 10);
  }

  bool ProcessLine() override
  {
    // A blank line within a message still carries its indentation, so a truly empty line can only
    // be the end of a section.
    if (this->Line.empty()) {
      // An empty body line ended by a NUL: the commit has no diff.
      if (this->Section == SectionBody && this->LineEnd == '\0') {
        // The first step enters the diff section and the second leaves it, which reports the
        // commit with no changes.
        this->NextSection();
        this->NextSection();
      } else {
        this->NextSection();
      }
    } else if (this->Section == SectionHeader) {
      this->DoHeaderLine();
    } else if (this->Section == SectionBody) {
      this->DoBodyLine();
    } else {
      this->DiffParser::ProcessLine();
    }
    return true;
  }

  // Moves from header to body to diff and back to header, switching the separator with each step.
  // Coming back to the header means that a commit is complete: it must be passed to DoRevision
  // before the revision and the changes are cleared for the next one.
  void NextSection()
  {
    this->Section = SectionType((this->Section + 1) % SectionCount);
    this->Separator = SectionSep[this->Section];
    if (this->Section == SectionHeader) {
      this->GIT->DoRevision(this->Rev, this->Changes);
      this->Rev = Revision();
      this->DiffReset();
    }
  }

  void DoHeaderLine()
  {
    // The blank in "commit " matters: without it, "committer" lines would match here too. Header
    // lines of other kinds, such as tree and parent, are skipped.
    if (this->Line.compare(0, 7, "commit ") == 0) {
      this->Rev.Rev.assign(this->Line, 7, std::string::npos);
    } else if (this->Line.compare(0, 7, "author ") == 0) {
      Person author;
      ParsePerson(this->Line.c_str() + 7, author);
      this->Rev.Author = author.Name;
      this->Rev.Email = author.Email;
      this->Rev.Date = FormatDateTime(author);
    } else if (this->Line.compare(0, 10, "committer ") == 0) {
      Person committer;
      ParsePerson(this->Line.c_str() + 10, committer);
      this->Rev.Committer = committer.Name;
      this->Rev.CommitterEmail = committer.Email;
      this->Rev.CommitDate = FormatDateTime(committer);
    }
  }

  void DoBodyLine()
  {
    // Commit message lines are indented by 4 spaces.
    if (this->Line.size() >= 4) {
      // A blank message line consists of the indentation alone, so it adds no text but keeps its
      // newline.
      this->Rev.Log.append(this->Line, 4, std::string::npos);
    }
    this->Rev.Log += "\n";
  }

  // The time 1234567890 with the zone -500 gives "2009-02-13 23:31:30 -0500".
  static std::string FormatDateTime(const Person& person)
  {
    // The clock time is UTC; the zone is git's field as recorded.
    time_t seconds = static_cast<time_t>(person.Time);
    struct tm t;
    gmtime_r(&seconds, &t);
    char buf[64];
    std::snprintf(buf,
                  sizeof(buf),
                  "%04d-%02d-%02d %02d:%02d:%02d",
                  t.tm_year + 1900,
                  t.tm_mon + 1,
                  t.tm_mday,
                  t.tm_hour,
                  t.tm_min,
                  t.tm_sec);
    std::string out = buf;
    if (person.TimeZone >= 0) {
      std::snprintf(buf, sizeof(buf), " +%04ld", person.TimeZone);
    } else {
      // The sign is written apart from the number because the width of four would count it: -500
      // would print as "-500", without its leading zero.
      std::snprintf(buf, sizeof(buf), " -%04ld", -person.TimeZone);
    }
    return out + buf;
  }
};

// The entries follow the order of SectionType: header and body are split at newlines, the diff at
// NULs.
const char plPruvoGIT::CommitParser::SectionSep[SectionCount] = { '\n', '\n', '\0' };

// rev-list names the commits reachable from the new revision but not from the old one, oldest
// first, and diff-tree prints each of them for CommitParser. The --always option keeps commits
// whose diff is empty, and -r lists files inside directories rather than the directories.
void plPruvoGIT::LoadRevisions()
{
  std::string range = this->OldRevision + ".." + this->NewRevision;
  const char* git = this->CommandLineTool.c_str();
  const char* git_rev_list[] = { git, "rev-list", "--reverse", range.c_str(), "--", nullptr };
  const char* git_diff_tree[] = { git,  "diff-tree",    "--stdin",          "--always", "-z",
                                  "-r", "--pretty=raw", "--encoding=utf-8", nullptr };
  this->Log << ComputeCommandLine(git_rev_list) << " | " << ComputeCommandLine(git_diff_tree)
            << "\n";

  // Into a pipe git flushes after every commit by default: a write and a wake-up of this
  // reader per commit.  Full buffering gives the same bytes in pipe-sized writes.
  plSystemTools::SaveRestoreEnvironment restoreEnv;
  // Must be set before the process starts, since the children inherit the environment; restoreEnv
  // puts it back when the method returns.
  plsys::SystemTools::PutEnv("GIT_FLUSH=0");

  plsysProcess* cp = plsysProcess_New();
  plsysProcess_AddCommand(cp, git_rev_list);
  plsysProcess_AddCommand(cp, git_diff_tree);
  plsysProcess_SetWorkingDirectory(cp, this->SourceDirectory.c_str());

  CommitParser out(this, "dt-out> ");
  plProcessTools::OutputLogger err(this->Log, "dt-err> ");
  plProcessTools::RunProcess(cp, &out, &err);

  // A final NUL ends whatever field or section the output left open.
  char nul = '\0';
  // After the last path of the last commit this NUL forms an empty field, which ends the diff
  // section and reports that commit. If git printed nothing, it only moves from header to body, so
  // no revision is reported.
  out.ProcessChunk(&nul, 1);

  plsysProcess_Delete(cp);
}

void plPruvoGIT::LoadModifications()
{
  const char* git = this->CommandLineTool.c_str();

  const char* git_update_index[] = { git, "update-index", "--refresh", nullptr };
  plProcessTools::OutputLogger ui_out(this->Log, "ui-out> ");
  plProcessTools::OutputLogger ui_err(this->Log, "ui-err> ");
  // Refreshes the file data cached in the index, as diff-index could otherwise list files whose
  // time stamp changed but whose content did not. The result is ignored because git also reports
  // failure when files really are modified.
  this->RunChild(git_update_index, &ui_out, &ui_err);

  // Without --cached, git compares HEAD with the work tree as well as the index, so changes that
  // are not staged show up too.
  const char* git_diff_index[] = { git, "diff-index", "-z", "HEAD", nullptr };
  DiffParser out(this, "di-out> ");
  plProcessTools::OutputLogger err(this->Log, "di-err> ");
  this->RunChild(git_diff_index, &out, &err);

  // The action letter is not used: added and deleted paths are reported as modified as well.
  for (const Change& c : out.Changes) {
    this->DoModification(PathModified, c.Path);
  }
}
