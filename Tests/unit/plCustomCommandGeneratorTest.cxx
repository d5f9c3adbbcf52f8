// The per-configuration view of a custom command: which programs become target files, how
// arguments are evaluated and escaped (old style and shell style), and that bad expressions are
// reported with the rule's call stack; also the directory generator's escapes themselves.
#include "plCustomCommandGenerator.h"

#include "plCustomCommand.h"
#include "plLocalGenerator.h"
#include "plRuleTestProject.h"
#include "plSystemTools.h"
#include "plTarget.h"
#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;
using plTesting::Folded;

// Each test works on its own project with one target per kind the generator must tell apart: a
// built executable, a library, a utility and an imported executable. Rule makes a custom command
// in that project and Line renders its first command line, so most tests are tables of input words
// and expected text.
class CustomCommandGeneratorTest : public plTesting::CoreScratchDirTest
{
protected:
  CustomCommandGeneratorTest()
    : CoreScratchDirTest("ccgenerator")
  {
  }

  void SetUp() override
  {
    // A fatal failure in the base SetUp returns from here, so the project is not built on a Work
    // directory that failed to set up.
    ASSERT_NO_FATAL_FAILURE(CoreScratchDirTest::SetUp());
    this->P.reset(new plTesting::RuleTestProject(this->Work));
    this->P->Add(plTarget::EXECUTABLE, "app");
    this->P->Add(plTarget::STATIC_LIBRARY, "static");
    this->P->Add(plTarget::UTILITY, "util");
    // The imported tool has its file named by a property instead of lying under Bin, so the tests
    // can tell a location that is looked up from one that is built from the output directory.
    plTarget* tool = this->P->MF->AddImportedTarget("tool", plTarget::EXECUTABLE);
    tool->SetProperty("IMPORTED_LOCATION", "/opt/bin/tool");
  }

  // A rule declared inside a script call, escaped as given.
  std::unique_ptr<plCustomCommand> Rule(std::vector<Strings> const& lines,
                                        bool oldStyle = false,
                                        bool makeVars = false)
  {
    plCustomCommandLines cl;
    for (Strings const& l : lines) {
      cl.push_back(plCustomCommandLine(l.begin(), l.end()));
    }
    std::unique_ptr<plCustomCommand> cc;
    // The command has to be constructed inside the callback, while the script call is active,
    // because it records the call stack at creation. The error test depends on this for its
    // "PlonLists.txt:2 (tcall)" prefix. The callback must have run by the time InCall returns,
    // since cc is dereferenced right after it.
    this->P->InCall([&](plMakefile* mf) {
      cc.reset(new plCustomCommand(mf, { "out" }, {}, cl, nullptr, nullptr));
    });
    // Both flags are set each time because a new command starts out with old-style escaping on,
    // whereas this helper defaults to shell style.
    cc->SetEscapeOldStyle(oldStyle);
    cc->SetEscapeAllowMakeVars(makeVars);
    return cc;
  }

  // Program and arguments of line 0 as the rule writer puts them together.
  std::string Line(plCustomCommand const& cc, const char* config = nullptr)
  {
    // A null config asks for the view without a configuration. AppendArguments adds to the string
    // it is given, so the program must be put there first.
    plCustomCommandGenerator ccg(cc, config, this->P->MF);
    std::string cmd = ccg.GetCommand(0);
    ccg.AppendArguments(0, cmd);
    return cmd;
  }

  std::unique_ptr<plTesting::RuleTestProject> P;
};

TEST_F(CustomCommandGeneratorTest, ProgramsThatAreExecutablesBecomeTheirFiles)
{
  std::string const bin = this->P->Bin;
  struct
  {
    // Cross compiling affects only the plain name of an executable built here: "app" stays a word
    // instead of becoming its path under Bin. The imported tool still becomes its location, and an
    // explicit $<TARGET_FILE:app> still gives the path.
    bool CrossCompiling;
    const char* Config;
    const char* Program;
    std::string Expected;
  } const cases[] = {
    { false, nullptr, "app", bin + "/app" },
    { false, "Debug", "app", bin + "/app" },
    { true, nullptr, "app", "app" },
    { false, nullptr, "tool", "/opt/bin/tool" },
    { true, nullptr, "tool", "/opt/bin/tool" },
    // Libraries and utilities are not programs; the word is evaluated and kept.
    { false, nullptr, "static", "static" },
    { false, nullptr, "util", "util" },
    { false, nullptr, "/usr/bin/env", "/usr/bin/env" },
    // An expression is not a target name: it is evaluated.
    { false, nullptr, "$<TARGET_FILE:static>", bin + "/libstatic.a" },
    { true, nullptr, "$<TARGET_FILE:app>", bin + "/app" },
    { false, "Release", "gen-$<CONFIGURATION>", "gen-Release" },
  };
  // The log is opened before the loop and checked once after it, so a message from any case fails
  // the test.
  plTesting::MessageLog log;
  for (auto const& c : cases) {
    // The definition stays in the makefile from one case to the next, so it is written for false
    // as well; otherwise a cross-compiling case would leak into those after it.
    this->P->MF->AddDefinition("PLON_CROSSCOMPILING", c.CrossCompiling);
    std::unique_ptr<plCustomCommand> cc = this->Rule({ { c.Program } });
    plCustomCommandGenerator ccg(*cc, c.Config, this->P->MF);
    ASSERT_EQ(ccg.GetNumberOfCommands(), 1u);
    EXPECT_EQ(ccg.GetCommand(0), c.Expected) << c.Program << " cross=" << c.CrossCompiling;
    // A line with only a program has no arguments to append.
    std::string args;
    ccg.AppendArguments(0, args);
    EXPECT_EQ(args, "") << c.Program;
  }
  EXPECT_EQ(log.All(), "");
}

TEST_F(CustomCommandGeneratorTest, ArgumentsAreEvaluatedThenEscaped)
{
  std::string const bin = this->P->Bin;
  struct
  {
    bool OldStyle;
    bool MakeVars;
    Strings Arguments;
    std::string Expected; // after "prog"
  } const cases[] = {
    { true, false, { "two words" }, " two\\ words" },
    { true, false, { "plain", "a  b" }, " plain a\\ \\ b" },
    { true, false, { "$<TARGET_FILE_NAME:static>" }, " libstatic.a" },
    { false, false, { "plain", "-DX=1" }, " plain -DX=1" },
    { false, false, { "two words" }, " \"two words\"" },
    { false, false, { "" }, " \"\"" },
    { false, false, { "a", "&&", "b", "2>&1" }, " a && b 2>&1" },
    { false, true, { "$(CMD)" }, " $(CMD)" },
    { false, false, { "--out=$<TARGET_FILE:app>" }, " --out=" + bin + "/app" },
    { false, false, { "$<CONFIGURATION>" }, " Debug" },
  };
  plTesting::MessageLog log;
  for (auto const& c : cases) {
    // "prog" names no target and passes through unchanged, which lets the expected text hold just
    // the arguments, each with its leading space.
    Strings line{ "prog" };
    line.insert(line.end(), c.Arguments.begin(), c.Arguments.end());
    std::unique_ptr<plCustomCommand> cc = this->Rule({ line }, c.OldStyle, c.MakeVars);
    // The first argument labels a failure, so each case needs at least one, even if it is the
    // empty string.
    EXPECT_EQ(this->Line(*cc, "Debug"), "prog" + c.Expected) << c.Arguments[0];
  }
  EXPECT_EQ(log.All(), "");
}

TEST_F(CustomCommandGeneratorTest, EachLineHasItsProgramAndFlagsAreTakenAtConstruction)
{
  std::unique_ptr<plCustomCommand> cc =
    this->Rule({ { "app", "a b" }, { "echo", "x" }, { "static" } }, false, false);
  plCustomCommandGenerator ccg(*cc, nullptr, this->P->MF);
  cc->SetEscapeOldStyle(true);
  ASSERT_EQ(ccg.GetNumberOfCommands(), 3u);
  std::string lines[3];
  for (unsigned int i = 0; i < 3; ++i) {
    lines[i] = ccg.GetCommand(i);
    ccg.AppendArguments(i, lines[i]);
  }
  EXPECT_EQ(lines[0], this->P->Bin + "/app \"a b\"");
  EXPECT_EQ(lines[1], "echo x");
  EXPECT_EQ(lines[2], "static");
}

TEST_F(CustomCommandGeneratorTest, BadExpressionsAreReportedWithTheRulesCallStack)
{
  // The program and the argument each hold one bad expression, so that GetCommand and
  // AppendArguments each have something to report.
  std::unique_ptr<plCustomCommand> cc = this->Rule({ { "$<BAD>", "x$<TARGET_FILE:util>y" } });
  plTesting::MessageLog log;
  plCustomCommandGenerator ccg(*cc, nullptr, this->P->MF);
  std::string cmd = ccg.GetCommand(0);
  EXPECT_EQ(cmd, "$<BAD>");
  // Evaluation keeps the text before the failed expression and the expression itself, but the
  // trailing "y" is lost. The result is then escaped like any argument: quoted, with $ written as
  // \$$. The program is left unescaped.
  ccg.AppendArguments(0, cmd);
  // What the evaluator made is still written, escaped.
  EXPECT_EQ(cmd, "$<BAD> \"x\\$$<TARGET_FILE:util>\"");
  // This is an assertion because the checks below index both messages, which come in the order
  // program, then argument.
  ASSERT_EQ(log.Messages.size(), 2u) << log.All();
  EXPECT_EQ(Folded(log.Messages[0]),
            "Plon Error at PlonLists.txt:2 (tcall): Error evaluating generator expression: "
            "$<BAD> Expression syntax not recognized.");
  EXPECT_EQ(Folded(log.Messages[1]),
            "Plon Error at PlonLists.txt:2 (tcall): Error evaluating generator expression: "
            "$<TARGET_FILE:util> Target \"util\" is not an executable or library.");
  EXPECT_TRUE(plSystemTools::GetErrorOccuredFlag());
}

TEST_F(CustomCommandGeneratorTest, DirectoryEscapes)
{
  plLocalGenerator* lg = this->P->MF->GetLocalGenerator();
  struct
  {
    const char* Text;
    // Only the shell escape takes this flag; the other two see the text alone. It lets $(CMD)
    // through, but $(CMD2) is escaped in spite of it.
    bool MakeVars;
    // An empty argument becomes a pair of quotes so that it is not lost from the command line.
    // "&&" and "2>&1" stay bare only when they are the whole argument: "a&&b" is quoted, and so is
    // "2>>".
    const char* Shell;
    // In these cases only spaces change; tabs, quotes, backslashes and dollars pass through, and
    // empty text stays empty.
    const char* OldStyle;
    // The result is quoted in each case, even for a plain word, with a backslash before $, a quote
    // or a backslash.
    const char* Plon;
  } const cases[] = {
    { "", false, "\"\"", "", "\"\"" },
    { "file-1.2/x_y", false, "file-1.2/x_y", "file-1.2/x_y", "\"file-1.2/x_y\"" },
    { "a b", false, "\"a b\"", "a\\ b", "\"a b\"" },
    { "a  b\tc", false, "\"a  b\tc\"", "a\\ \\ b\tc", "\"a  b\tc\"" },
    { "$x", false, "\"\\$$x\"", "$x", "\"\\$x\"" },
    { "2>&1", false, "2>&1", "2>&1", "\"2>&1\"" },
    { "&&", false, "&&", "&&", "\"&&\"" },
    { "a&&b", false, "\"a&&b\"", "a&&b", "\"a&&b\"" },
    { "2>>", false, "\"2>>\"", "2>>", "\"2>>\"" },
    { "$(CMD) -x", true, "\"$(CMD) -x\"", "$(CMD)\\ -x", "\"\\$(CMD) -x\"" },
    { "$(CMD2)", true, "\"\\$$(CMD2)\"", "$(CMD2)", "\"\\$(CMD2)\"" },
    { "\\\"", false, "\"\\\\\\\"\"", "\\\"", "\"\\\\\\\"\"" },
    { "a;b%c#d", false, "\"a;b%c#d\"", "a;b%c#d", "\"a;b%c#d\"" },
  };
  for (auto const& c : cases) {
    EXPECT_EQ(lg->EscapeForShell(c.Text, c.MakeVars), c.Shell) << c.Text;
    EXPECT_EQ(lg->EscapeForShellOldStyle(c.Text), c.OldStyle) << c.Text;
    EXPECT_EQ(lg->EscapeForPlon(c.Text), c.Plon) << c.Text;
  }
}

} // namespace
