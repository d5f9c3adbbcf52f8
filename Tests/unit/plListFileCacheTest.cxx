// Tests of the script parser: the calls, arguments and lines it records, every parse-error
// text, the top-level additions (implicit project call, implicit policy version) and the text
// form of a script position.
#include "plListFileCache.h"

#include "plMakefile.h"
#include "plSystemTools.h"
#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// An expected argument. Line is where the argument begins; the path is not listed because
// ExpectCalls checks it against the one script path.
struct Arg
{
  std::string Value;
  bool Quoted;
  long long Line;
};

// An expected call, with the name spelled as in the script, since the parser keeps its case.
struct Call
{
  std::string Name;
  long long Line;
  std::vector<Arg> Args;
};

class plListFileCacheTest : public plTesting::CoreScratchDirTest
{
protected:
  plListFileCacheTest()
    : CoreScratchDirTest("listfile")
  {
  }

  // Writes the script into the scratch directory and answers its path.
  std::string Script(const std::string& content, const char* name = "script.plon")
  {
    std::string path = this->Work + "/" + name;
    // EXPECT is used because ASSERT needs a function that returns void. The default name is the
    // same for each case, so a script replaces the one before it.
    EXPECT_TRUE(plTesting::WriteFile(path, content)) << path;
    return path;
  }

  // Static and void, so that ASSERT can leave it early. That ends only this comparison; the
  // calling test goes on with its next step.
  static void ExpectCalls(const std::vector<Call>& expected,
                          const plListFile& lf,
                          const std::string& path)
  {
    // The loop below indexes both lists with the same counter, so their sizes must agree first.
    // The argument lists are guarded in the same way.
    ASSERT_EQ(expected.size(), lf.Functions.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const plListFileFunction& f = lf.Functions[i];
      SCOPED_TRACE("call " + std::to_string(i) + " " + f.Name);
      EXPECT_EQ(expected[i].Name, f.Name);
      EXPECT_EQ(expected[i].Line, f.Line);
      EXPECT_EQ(path, f.FilePath);
      ASSERT_EQ(expected[i].Args.size(), f.Arguments.size());
      for (std::size_t j = 0; j < f.Arguments.size(); ++j) {
        SCOPED_TRACE("argument " + std::to_string(j));
        EXPECT_EQ(expected[i].Args[j].Value, f.Arguments[j].Value);
        EXPECT_EQ(expected[i].Args[j].Quoted, f.Arguments[j].Quoted);
        EXPECT_EQ(expected[i].Args[j].Line, f.Arguments[j].Line);
        // One shared path text per file.
        EXPECT_EQ(plListFile::InternPath(path), f.Arguments[j].FilePath);
      }
    }
  }

  plTesting::MessageLog Log;
};

struct CallsCase
{
  const char* Script;
  std::vector<Call> Calls;
};

TEST_F(plListFileCacheTest, RecordsCallsArgumentsAndLines)
{
  const CallsCase cases[] = {
    { "add_executable(foo a.c b.c)\n",
      { { "add_executable",
          1,
          { { "foo", false, 1 }, { "a.c", false, 1 }, { "b.c", false, 1 } } } } },
    { "", {} },
    { "# only a comment\n\n   \t\n# another", {} },
    // Indentation, a blank before "(", arguments over lines, comments inside and after.
    { "  Foo (a \"b c\" # note\n  d) # done\n# x\nbar()",
      { { "Foo", 1, { { "a", false, 1 }, { "b c", true, 1 }, { "d", false, 2 } } },
        { "bar", 4, {} } } },
    // Nested parentheses become arguments of their own.
    { "foo(a (b c) d)\n",
      { { "foo",
          1,
          { { "a", false, 1 },
            { "(", false, 1 },
            { "b", false, 1 },
            { "c", false, 1 },
            { ")", false, 1 },
            { "d", false, 1 } } } } },
    // A quoted argument keeps the line of its opening quote; what follows moves on.
    { "foo(\"x\ny\" z\n)\nbar(\n\n w)\n",
      { { "foo", 1, { { "x\ny", true, 1 }, { "z", false, 2 } } },
        { "bar", 4, { { "w", false, 6 } } } } },
    // Escapes, references and identifiers are kept exactly as written.
    { "set(${A}_x \"\\\"q\\\"\" $ENV{H} BAR \\; \"\")\r\n",
      { { "set",
          1,
          { { "${A}_x", false, 1 },
            { "\\\"q\\\"", true, 1 },
            { "$ENV{H}", false, 1 },
            { "BAR", false, 1 },
            { "\\;", false, 1 },
            { "", true, 1 } } } } },
    { "__(x)\n\n\nlast_one(\"\")",
      { { "__", 1, { { "x", false, 1 } } }, { "last_one", 4, { { "", true, 4 } } } } },
  };
  // Each script is parsed from the file and again from memory, and both results must match the
  // same expected calls, including the path, which ParseString only gets as a name.
  for (const CallsCase& c : cases) {
    SCOPED_TRACE(c.Script);
    std::string const path = this->Script(c.Script);
    plListFile lf;
    EXPECT_TRUE(lf.ParseFile(path.c_str(), false, nullptr));
    ExpectCalls(c.Calls, lf, path);
    EXPECT_NE(0, lf.ModifiedTime);

    // Text already in memory parses the same.
    plListFile fromString;
    EXPECT_TRUE(fromString.ParseString(c.Script, path.c_str(), nullptr));
    ExpectCalls(c.Calls, fromString, path);
  }
  // Checked once after the loop: no case may have reported anything or set the global error flag.
  EXPECT_TRUE(this->Log.Messages.empty());
  EXPECT_FALSE(plSystemTools::GetErrorOccuredFlag());
}

// Line is where the error is reported, which can be later than where the broken call began.
// CallsBefore counts the complete calls that stay recorded in front of the error.
struct ErrorCase
{
  const char* Script;
  long long Line;
  const char* Message;
  std::size_t CallsBefore;
};

TEST_F(plListFileCacheTest, ReportsTheFirstParseError)
{
  const ErrorCase cases[] = {
    { "foo(a)bar(b)\n",
      1,
      "Parse error.  Expected a newline, got identifier with text \"bar\".",
      1 },
    { "foo()\n)\n",
      2,
      "Parse error.  Expected a command name, got right paren with text \")\".",
      1 },
    { "foo() )\n",
      1,
      "Parse error.  Expected a command name, got right paren with text \")\".",
      1 },
    { "\"q\"(x)\n",
      1,
      "Parse error.  Expected a command name, got quoted argument with text \"q\".",
      0 },
    { "x(y)\n",
      1,
      "Parse error.  Expected a command name, got unquoted argument with text \"x\".",
      0 },
    { "(\n", 1, "Parse error.  Expected a command name, got left paren with text \"(\".", 0 },
    { "\\\n", 1, "Parse error.  Expected a command name, got bad character with text \"\\\".", 0 },
    { "\n\"open",
      2,
      "Parse error.  Expected a command name, got unterminated string with text \"open\".",
      0 },
    { "foo\n(a)\n", 2, "Parse error.  Expected \"(\", got newline with text \"\n\".", 0 },
    { "foo bar(x)\n", 1, "Parse error.  Expected \"(\", got identifier with text \"bar\".", 0 },
    { "foo \"x\"\n", 1, "Parse error.  Expected \"(\", got quoted argument with text \"x\".", 0 },
    { "set()\nfoo", 2, "Parse error.  Function missing opening \"(\".", 1 },
    { "set()\nfoo  # trailing comment", 2, "Parse error.  Function missing opening \"(\".", 1 },
    { "foo((x)", 1, "Parse error.  Function missing ending \")\".  End of file reached.", 0 },
    { "set()\nset()\nfoo(",
      3,
      "Parse error.  Function missing ending \")\".  End of file reached.",
      2 },
    { "set()\nset()\nfoo(\n",
      4,
      "Parse error.  Function missing ending \")\".  End of file reached.",
      2 },
    { "foo(a \\\n)",
      1,
      "Parse error.  Function missing ending \")\".  Instead found bad character with text \"\\\".",
      0 },
    { "foo(\"abc\ndef",
      2,
      "Parse error.  Function missing ending \")\".  Instead found unterminated string with text "
      "\"abc\ndef\".",
      0 },
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.Script);
    // The log and the global error flag outlive a case. Without clearing both, the count of one
    // message would fail from the second case on, and the flag check would prove nothing.
    this->Log.Clear();
    plSystemTools::ResetErrorOccuredFlag();
    std::string const path = this->Script(c.Script);
    plListFile lf;
    EXPECT_FALSE(lf.ParseFile(path.c_str(), false, nullptr));
    // The time stays 0 after a failed parse although the file was there, so a non-zero value marks
    // a file that was read completely.
    EXPECT_EQ(0, lf.ModifiedTime);
    EXPECT_EQ(c.CallsBefore, lf.Functions.size());
    std::string const expected = "Plon Error: Error in plon code at\n" + path + ":" +
      std::to_string(c.Line) + ":\n" + c.Message;
    // ASSERT, because the next line reads the first message. It also shows that parsing stops at
    // the first error instead of reporting those that follow from it.
    ASSERT_EQ(1u, this->Log.Messages.size());
    EXPECT_EQ(expected, this->Log.Messages[0]);
    EXPECT_TRUE(plSystemTools::GetErrorOccuredFlag());
  }
}

// A file that cannot be opened and a null name give false and nothing else: no message and no
// error flag, so the caller has to look at the result. The first call asks for the top-level
// rules, yet no implicit project call is added.
TEST_F(plListFileCacheTest, MissingOrUnreadableFile)
{
  plListFile lf;
  EXPECT_FALSE(lf.ParseFile((this->Work + "/nothing.plon").c_str(), true, nullptr));
  EXPECT_FALSE(lf.ParseFile(nullptr, false, nullptr));
  EXPECT_TRUE(lf.Functions.empty());
  EXPECT_TRUE(this->Log.Messages.empty());
  EXPECT_FALSE(plSystemTools::GetErrorOccuredFlag());
}

// Script text of `count` calls, each the given command.
std::string Calls(std::size_t count, const char* command = "set")
{
  std::string s;
  for (std::size_t i = 0; i < count; ++i) {
    // Calls(2) gives "set(V0 1)" and "set(V1 1)", one per line. The numbers only keep the
    // arguments apart; the tests depend on the count and the command name.
    s += std::string(command) + "(V" + std::to_string(i) + " 1)\n";
  }
  return s;
}

// CheckPLP0000 is the mark expected on the makefile after parsing; ImplicitProject tells whether a
// PROJECT call is expected in front of the script's own calls.
struct TopLevelCase
{
  std::string Script;
  bool CheckPLP0000;
  bool ImplicitProject;
};

TEST_F(plListFileCacheTest, TopLevelScriptRules)
{
  // A script without plon_minimum_required sets the mark when it is long or uses a command outside
  // a small simple set. 14 + 15 = 29 simple calls pass and 14 + 16 = 30 do not; 28 calls and one
  // include are few enough, but include is not simple. A version call clears the mark even with 40
  // calls before it. The version call and the project call are recognized in any letter case.
  const TopLevelCase cases[] = {
    { "", false, true },
    { "# nothing\n", false, true },
    { Calls(14) + Calls(15, "message"), false, true },
    { Calls(14) + Calls(16, "MESSAGE"), true, true },
    { Calls(28) + "include(x)\n", true, true },
    { "project(p)\nif(A)\nelseif(B)\nelse()\nendif()\nadd_executable(e e.c)\n"
      "add_library(l l.c)\ntarget_link_libraries(e l)\noption(O \"\" ON)\n",
      false,
      false },
    { Calls(40) + "PLON_Minimum_Required(VERSION 2.8)\n", false, true },
    { "Project(foo)\n" + Calls(40), true, false },
    { "find_package(X)\n", true, true },
  };
  for (const TopLevelCase& c : cases) {
    // The generated scripts run to dozens of lines, so the trace shows only their beginning.
    SCOPED_TRACE(c.Script.substr(0, 60));
    std::string const path = this->Script(c.Script, "PlonLists.txt");
    plMakefile mf;
    plListFile lf;
    EXPECT_TRUE(lf.ParseFile(path.c_str(), true, &mf));
    EXPECT_EQ(c.CheckPLP0000, mf.GetCheckPLP0000());
    ASSERT_FALSE(lf.Functions.empty());
    const plListFileFunction& first = lf.Functions.front();
    if (c.ImplicitProject) {
      // The upper-case spelling tells the added call from a written one, which keeps its own
      // spelling, "project" or "Project" in these cases. The check in the else branch relies on
      // this.
      EXPECT_EQ("PROJECT", first.Name);
      EXPECT_EQ("", first.FilePath);
      EXPECT_EQ(0, first.Line);
      ASSERT_EQ(1u, first.Arguments.size());
      EXPECT_EQ("Project", first.Arguments[0].Value);
      EXPECT_FALSE(first.Arguments[0].Quoted);
      EXPECT_STREQ(path.c_str(), first.Arguments[0].FilePath);
      EXPECT_EQ(0, first.Arguments[0].Line);
      std::ostringstream os;
      os << static_cast<const plListFileContext&>(first);
      EXPECT_EQ("", os.str());
    } else {
      EXPECT_NE("PROJECT", first.Name);
    }
  }
}

// The broken foo( is dropped, but the include before it is still judged and sets the mark, and
// PROJECT is still put in front. That makes two calls, with only the parse error reported.
TEST_F(plListFileCacheTest, TopLevelRulesAlsoFollowAParseError)
{
  std::string const path = this->Script("include(x)\nfoo(", "PlonLists.txt");
  plMakefile mf;
  plListFile lf;
  EXPECT_FALSE(lf.ParseFile(path.c_str(), true, &mf));
  EXPECT_TRUE(mf.GetCheckPLP0000());
  ASSERT_EQ(2u, lf.Functions.size());
  EXPECT_EQ("PROJECT", lf.Functions[0].Name);
  EXPECT_EQ("include", lf.Functions[1].Name);
  EXPECT_EQ(1u, this->Log.Messages.size());
}

// The flag passed to ParseFile decides and not the file name, which is PlonLists.txt here too.
// Forty include calls would set the mark in a top-level script, and the first call would be
// PROJECT.
TEST_F(plListFileCacheTest, OtherScriptsGetNoTopLevelRules)
{
  std::string const path = this->Script(Calls(40, "include"), "PlonLists.txt");
  plMakefile mf;
  plListFile lf;
  EXPECT_TRUE(lf.ParseFile(path.c_str(), false, &mf));
  EXPECT_FALSE(mf.GetCheckPLP0000());
  ASSERT_EQ(40u, lf.Functions.size());
  EXPECT_EQ("include", lf.Functions[0].Name);
}

TEST(plListFileContextTest, TextForm)
{
  struct Case
  {
    const char* Name;
    long long Line;
    const char* Expected;
  };
  const Case cases[] = {
    { "add_library", 12, "/src/PlonLists.txt:12 (add_library)" },
    { "", 7, "/src/PlonLists.txt:7" },
    { "add_library", 0, "/src/PlonLists.txt" },
    { "", 0, "/src/PlonLists.txt" },
  };
  for (const Case& c : cases) {
    plListFileContext lfc;
    lfc.Name = c.Name;
    lfc.FilePath = "/src/PlonLists.txt";
    lfc.Line = c.Line;
    std::ostringstream os;
    os << lfc;
    EXPECT_EQ(c.Expected, os.str());
  }
}

// Only the value and the quoting count; path and line may differ.
TEST(plListFileArgumentTest, EqualityIgnoresWhereTheArgumentCameFrom)
{
  plListFileArgument a("v", false, "/a", 1);
  EXPECT_TRUE(a == plListFileArgument("v", false, "/b", 9));
  EXPECT_FALSE(a == plListFileArgument("v", true, "/a", 1));
  EXPECT_FALSE(a == plListFileArgument("w", false, "/a", 1));
  plListFileArgument empty;
  // A default argument points to an empty text and not to null, so its path can be printed without
  // a check.
  EXPECT_STREQ("", empty.FilePath);
  EXPECT_EQ(0, empty.Line);
  EXPECT_FALSE(empty.Quoted);
}

TEST(plListFileInternPathTest, OnePointerPerPath)
{
  std::string p = "/some/dir/PlonLists.txt";
  const char* first = plListFile::InternPath(p);
  // The thousand other paths make the table grow, and the pointer handed out before must still be
  // the one returned.
  for (int i = 0; i < 1000; ++i) {
    plListFile::InternPath("/other/" + std::to_string(i));
  }
  // Changing the caller's string shows that the table keeps a copy of its own: the first pointer
  // still reads "/some/dir/PlonLists.txt", while the changed text "/xome/dir/PlonLists.txt" gets
  // another pointer.
  p[1] = 'x';
  EXPECT_EQ(first, plListFile::InternPath("/some/dir/PlonLists.txt"));
  EXPECT_STREQ("/some/dir/PlonLists.txt", first);
  EXPECT_NE(first, plListFile::InternPath(p));
}

} // namespace
