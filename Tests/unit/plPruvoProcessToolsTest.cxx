// The readers of the update step's child output: the line splitter (separators, carriage
// returns, NUL bytes, lines across chunks, a parser that stops), RunProcess's routing of the
// two streams, and the quoted command line and file entry of the version-control base.
#include "Pruvo/plProcessTools.h"
#include "Pruvo/plPruvo.h"
#include "Pruvo/plPruvoVC.h"
#include "plTestSupport.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Collects the lines it is given with the character that ended each; stops after StopAt lines.
class Collector : public plProcessTools::LineParser
{
public:
  // A null log leaves the parser without an echo, so only Lines records what arrived.
  Collector(char sep, bool ignoreCR, std::ostream* log)
    : LineParser(sep, ignoreCR)
  {
    if (log) {
      this->SetLog(log, "p> ");
    }
  }
  std::string Lines;
  // Zero means the parser does not stop: Count is raised before it is compared, so the first
  // comparison already sees 1.
  size_t StopAt = 0;

private:
  size_t Count = 0;
  bool ProcessLine() override
  {
    // The letter after the bracket tells which character ended the line, "0" for NUL and "n" for
    // the rest. In the case "a\0b\n" this gives "[a]0[b]n".
    this->Lines += "[" + this->Line + "]" + (this->LineEnd == '\0' ? "0" : "n");
    // A false return asks the splitter to stop. With StopAt 2 the second line is still recorded,
    // then false goes back and the third line is not delivered.
    return ++this->Count != this->StopAt;
  }
};

// Each case feeds its chunks to a new Collector, since a partial line and the line count live in
// the parser between calls.
TEST(plProcessToolsTest, LineSplitter)
{
  struct Case
  {
    const char* Label;
    char Separator;
    bool IgnoreCR;
    // Chunks are strings with their own length because a chunk may hold NUL bytes. Those cases
    // pass the length explicitly, as a plain literal would end at the first NUL.
    std::vector<std::string> Chunks;
    size_t StopAt;
    const char* Lines;
    // What the log must hold, prefix included; null skips that check.
    const char* Echo;
  };
  // An unfinished line is held back until its separator comes. "ab" delivers nothing, then "c\nd"
  // completes "abc" and holds "d", which the last "\n" releases. In "a\nb" the "b" gets no
  // separator, so it is neither delivered nor echoed. The stopping case expects "b" in the echo,
  // so the line on which the parser stops is logged as well.
  const Case cases[] = {
    { "CR dropped", '\n', true, { "a\r\nb\n" }, 0, "[a]n[b]n", "p> a\np> b\n" },
    { "CR kept", '\n', false, { "a\r\n" }, 0, "[a\r]n", "p> a\r\n" },
    { "NUL ends a line too", '\n', true, { std::string("a\0b\n", 4) }, 0, "[a]0[b]n", nullptr },
    { "two separators", '\n', true, { "a\n\n" }, 0, "[a]n[]n", nullptr },
    { "last line without end", '\n', true, { "a\nb" }, 0, "[a]n", "p> a\n" },
    { "line across chunks", '\n', true, { "ab", "c\nd", "\n" }, 0, "[abc]n[d]n", nullptr },
    { "NUL separator keeps newlines",
      '\0',
      false,
      { std::string("a\nb\0c\0", 6) },
      0,
      "[a\nb]0[c]0",
      nullptr },
    { "stop: echoed, rest dropped", '\n', true, { "a\nb\nc\n" }, 2, "[a]n[b]n", "p> a\np> b\n" },
  };
  for (const Case& c : cases) {
    std::ostringstream log;
    Collector p(c.Separator, c.IgnoreCR, &log);
    p.StopAt = c.StopAt;
    bool more = true;
    for (const std::string& chunk : c.Chunks) {
      // Each call overwrites the result, so the check below sees the answer for the last chunk.
      // The one case that stops has a single chunk, so its false is not lost.
      more = p.ProcessChunk(chunk.data(), static_cast<int>(chunk.size()));
    }
    EXPECT_EQ(p.Lines, c.Lines) << c.Label;
    EXPECT_EQ(more, c.StopAt == 0) << c.Label;
    if (c.Echo) {
      EXPECT_EQ(log.str(), c.Echo) << c.Label;
    }
  }
}

// The child writes to both streams and exits with 3, so mixed-up streams or a lost exit value
// would show. The two parsers differ on purpose: one collects lines, the other writes them to a
// log with a prefix.
TEST(plProcessToolsTest, RunProcessRoutesBothStreams)
{
  const char* cmd[] = { "/bin/sh", "-c", "echo o1; echo e1 >&2; echo o2; exit 3", nullptr };
  std::ostringstream log;
  Collector out('\n', true, nullptr);
  plProcessTools::OutputLogger err(log, "e> ");
  plsysProcess* cp = plsysProcess_New();
  plsysProcess_SetCommand(cp, cmd);
  // RunProcess returns only when the child has ended, which is why the exit value can be read
  // straight after it and before the process object is deleted.
  plProcessTools::RunProcess(cp, &out, &err);
  EXPECT_EQ(plsysProcess_GetExitValue(cp), 3);
  plsysProcess_Delete(cp);
  EXPECT_EQ(out.Lines, "[o1]n[o2]n");
  EXPECT_EQ(log.str(), "e> e1\n");

  // Without parsers the child still runs to its end; a parser that stops drops the rest.
  cp = plsysProcess_New();
  plsysProcess_SetCommand(cp, cmd);
  plProcessTools::RunProcess(cp, nullptr, nullptr);
  EXPECT_EQ(plsysProcess_GetExitValue(cp), 3);
  plsysProcess_Delete(cp);
}

// Every argument is put in double quotes and joined with one space. Quotes inside an argument are
// not escaped, as "a \"b\" c" shows, so the result is text for a log and cannot be split back
// reliably.
TEST(plPruvoVersionControlTest, ComputeCommandLine)
{
  struct Case
  {
    std::vector<const char*> Args;
    const char* Line;
  };
  const Case cases[] = {
    { { "cvs", "-z3", "update" }, "\"cvs\" \"-z3\" \"update\"" },
    { { "git", "a \"b\" c" }, "\"git\" \"a \"b\" c\"" },
    { {}, "" },
  };
  // The case is taken by value because the terminating null is appended to its argument list,
  // which the const table would not allow.
  for (Case c : cases) {
    // ComputeCommandLine finds the end of the list by this null pointer. For the empty case it is
    // the only element, and the line comes out empty.
    c.Args.push_back(nullptr);
    EXPECT_EQ(plPruvoVC::ComputeCommandLine(c.Args.data()), c.Line);
  }
}

// Exposes the file-entry writer of the base.
class EntryWriter : public plPruvoVC
{
public:
  using plPruvoVC::plPruvoVC;
  using plPruvoVC::WriteXMLEntry;
};

// Two entries go into one stream: a modified file with a revision and a default-constructed one.
// Together they show the escaping, the text used for absent revisions and the count kept for each
// status.
TEST(plPruvoVersionControlTest, FileEntryEscapesAndCounts)
{
  plPruvo pruvo;
  std::ostringstream log;
  EntryWriter vc(&pruvo, log);
  // Only three fields are filled in. The rest stay empty and must appear as empty elements, unlike
  // the "Unknown" written when there is no revision at all.
  plPruvoVC::Revision rev;
  rev.Rev = "r<1>";
  rev.Author = "A & \"B\"";
  rev.Log = "it's";
  std::ostringstream xml;
  // The null third argument means there is no prior revision, which yields "Unknown" in
  // PriorRevision while Revision shows the escaped "r<1>".
  vc.WriteXMLEntry(xml, "d&", "f", "d&/f", plPruvoVC::File(plPruvoVC::PathModified, &rev, nullptr));
  // A default File counts as updated and has no revisions, so date, author and both revision
  // fields read "Unknown", but the log and e-mail elements stay empty.
  vc.WriteXMLEntry(xml, "", "g", "g", plPruvoVC::File());
  EXPECT_EQ(xml.str(),
            "\t\t<Modified>\n\t\t\t<File>f</File>\n\t\t\t<Directory>d&amp;</Directory>\n"
            "\t\t\t<FullName>d&amp;/f</FullName>\n\t\t\t<CheckinDate></CheckinDate>\n"
            "\t\t\t<Author>A &amp; &quot;B&quot;</Author>\n\t\t\t<Email></Email>\n"
            "\t\t\t<Committer></Committer>\n\t\t\t<CommitterEmail></CommitterEmail>\n"
            "\t\t\t<CommitDate></CommitDate>\n\t\t\t<Log>it&apos;s</Log>\n"
            "\t\t\t<Revision>r&lt;1&gt;</Revision>\n\t\t\t<PriorRevision>Unknown</PriorRevision>\n"
            "\t\t</Modified>\n"
            "\t\t<Updated>\n\t\t\t<File>g</File>\n\t\t\t<Directory></Directory>\n"
            "\t\t\t<FullName>g</FullName>\n\t\t\t<CheckinDate>Unknown</CheckinDate>\n"
            "\t\t\t<Author>Unknown</Author>\n\t\t\t<Email></Email>\n"
            "\t\t\t<Committer></Committer>\n\t\t\t<CommitterEmail></CommitterEmail>\n"
            "\t\t\t<CommitDate></CommitDate>\n\t\t\t<Log></Log>\n"
            "\t\t\t<Revision>Unknown</Revision>\n\t\t\t<PriorRevision>Unknown</PriorRevision>\n"
            "\t\t</Updated>\n");
  // Writing an entry is what raises the count of its status, so one call for each of two statuses
  // gives 1 and 1, and an unused status stays at 0.
  EXPECT_EQ(vc.GetPathCount(plPruvoVC::PathModified), 1);
  EXPECT_EQ(vc.GetPathCount(plPruvoVC::PathUpdated), 1);
  EXPECT_EQ(vc.GetPathCount(plPruvoVC::PathConflicting), 0);
}

// The checkout runs in the parent of the source directory, which it creates first.
TEST(plPruvoVersionControlTest, InitialCheckout)
{
  // mkdtemp replaces the X characters in place, so this must be a writable array and not a pointer
  // to a literal.
  char dir[] = "/tmp/plInitialCheckout.XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string top = dir;
  struct Case
  {
    const char* Command;
    bool Result;
    const char* LogLines;
  };
  // The first command prints its working directory, which proves where it ran, and writes to the
  // other stream to show the second prefix. The second fails without output; the closing line must
  // still be logged.
  const Case cases[] = {
    { "/bin/sh -c \"pwd; echo oops >&2\"",
      true,
      "--- Begin Initial Checkout ---\n\"/bin/sh\" \"-c\" \"pwd; echo oops >&2\"\n"
      "co-out> @/a/b\nco-err> oops\n--- End Initial Checkout ---\n" },
    { "/bin/sh -c \"exit 1\"",
      false,
      "--- Begin Initial Checkout ---\n\"/bin/sh\" \"-c\" \"exit 1\"\n"
      "--- End Initial Checkout ---\n" },
  };
  for (const Case& c : cases) {
    plPruvo pruvo;
    std::ostringstream log;
    plPruvoVC vc(&pruvo, log);
    // Neither a nor b exists when the first case starts, so the checkout has to create both levels
    // before it can run there. The second case finds them in place.
    vc.SetSourceDirectory(top + "/a/b/src");
    EXPECT_EQ(vc.InitialCheckout(c.Command), c.Result) << c.Command;
    // "@" stands for the temporary directory.
    std::string want = c.LogLines;
    // Only the first case holds the mark, and holds it once, so a single replacement is enough.
    std::string::size_type at = want.find('@');
    if (at != std::string::npos) {
      want.replace(at, 1, top);
    }
    EXPECT_EQ(log.str(), want) << c.Command;
  }
  EXPECT_EQ(std::system(("rm -rf " + top).c_str()), 0);
}

} // namespace
