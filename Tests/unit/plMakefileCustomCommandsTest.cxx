// The directory side of custom commands: where rules for outputs are attached (main dependency
// or rule file), repeated and conflicting rules, target steps, the old form, utility targets,
// and finding the rule that makes an output.
#include "plMakefile.h"

#include "plCustomCommand.h"
#include "plRuleTestProject.h"
#include "plSourceFile.h"
#include "plSystemTools.h"
#include "plTarget.h"
#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Wraps one argument list as a rule with a single command, so Lines({ "gen", "1" }) is the command
// gen with the argument 1, not two commands. It serves both to build rules and to compare against
// GetCommandLines().
plCustomCommandLines Lines(Strings const& line)
{
  plCustomCommandLines lines;
  lines.push_back(plCustomCommandLine(line.begin(), line.end()));
  return lines;
}

// Each test gets a fresh project. The tests add rules through MF and then look for them by source
// name, because where a rule lands is the behaviour under test.
class MakefileCustomCommandsTest : public plTesting::CoreScratchDirTest
{
protected:
  MakefileCustomCommandsTest()
    : CoreScratchDirTest("mfcustom")
  {
  }

  void SetUp() override
  {
    // A fatal failure inside the base SetUp would only return from that function. The wrapper
    // stops this one too, so the project is not built on a scratch directory that failed to set
    // up.
    ASSERT_NO_FATAL_FAILURE(CoreScratchDirTest::SetUp());
    this->P.reset(new plTesting::RuleTestProject(this->Work));
    this->MF = this->P->MF;
  }

  // Null means either that no such source is known or that it carries no rule. Where the
  // difference matters, a test asks GetSource() directly.
  const plCustomCommand* RuleOn(const char* source)
  {
    plSourceFile* sf = this->MF->GetSource(source);
    return sf ? sf->GetCustomCommand() : nullptr;
  }

  // Also false for an unknown source, so a false result proves something only once the source is
  // known to exist.
  bool Generated(const char* source)
  {
    plSourceFile* sf = this->MF->GetSource(source);
    return sf && sf->GetPropertyAsBool("GENERATED");
  }

  std::unique_ptr<plTesting::RuleTestProject> P;
  // Copied from P in SetUp and null before that; P has to stay alive for as long as it is used.
  plMakefile* MF = nullptr;
  plTesting::MessageLog Log;
};

TEST_F(MakefileCustomCommandsTest, RulesForOutputsSitOnTheMainDependencyOrARuleFile)
{
  // Both calls name m.in as main dependency, but a source holds one rule. The first call takes the
  // place; the second has different commands and so falls back to a rule file named after its
  // output, b.rule.
  this->MF->AddCustomCommandToOutput(
    "a", { "dep" }, "m.in", Lines({ "gen", "1" }), "Making a", "/w");
  this->MF->AddCustomCommandToOutput("b", {}, "m.in", Lines({ "gen", "2" }), nullptr, nullptr);

  const plCustomCommand* first = this->RuleOn("m.in");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetOutputs(), Strings{ "a" });
  // The main dependency is appended after the listed ones, so make-style rules still depend on it
  // without the caller repeating it.
  EXPECT_EQ(first->GetDepends(), (Strings{ "dep", "m.in" }));
  EXPECT_STREQ(first->GetComment(), "Making a");
  EXPECT_STREQ(first->GetWorkingDirectory(), "/w");
  // The main dependency is an ordinary source.
  EXPECT_FALSE(this->Generated("m.in"));

  const plCustomCommand* second = this->RuleOn("b.rule");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetCommandLines(), Lines({ "gen", "2" }));
  // A comment that was not given stays null here, unlike the empty string that utility targets
  // get.
  EXPECT_EQ(second->GetComment(), nullptr);
  EXPECT_TRUE(this->Generated("a"));
  EXPECT_TRUE(this->Generated("b"));
  EXPECT_TRUE(this->Generated("b.rule"));
  // Output a found room on m.in, so no rule file was made for it.
  EXPECT_EQ(this->RuleOn("a.rule"), nullptr);

  // Directory rules leave make variables for make; old style as the caller says.
  EXPECT_TRUE(first->GetEscapeAllowMakeVars());
  // Old-style escaping is the default when the caller leaves the last argument out.
  EXPECT_TRUE(first->GetEscapeOldStyle());
  // The two trailing arguments are replace and old-style escaping, both switched off here. With no
  // main dependency the rule goes straight to c.rule.
  this->MF->AddCustomCommandToOutput(
    "c", {}, nullptr, Lines({ "gen" }), nullptr, nullptr, false, false);
  EXPECT_FALSE(this->RuleOn("c.rule")->GetEscapeOldStyle());
  EXPECT_TRUE(this->RuleOn("c.rule")->GetEscapeAllowMakeVars());
  EXPECT_EQ(this->Log.All(), "");
}

TEST_F(MakefileCustomCommandsTest, RepeatedConflictingAndReplacedRules)
{
  this->MF->AddCustomCommandToOutput("a", {}, "m.in", Lines({ "gen" }), nullptr, nullptr);
  const plCustomCommand* onMain = this->RuleOn("m.in");
  // The same rule again changes nothing, not even the outputs.
  this->MF->AddCustomCommandToOutput("other", {}, "m.in", Lines({ "gen" }), nullptr, nullptr);
  // Compares pointers, not contents: the rule object must be the one from the first call, not an
  // equal replacement.
  EXPECT_EQ(this->RuleOn("m.in"), onMain);
  // The sameness test looks at the command lines, not at the outputs. The call is therefore
  // dropped before "other" is even registered as a source.
  EXPECT_EQ(this->MF->GetSource("other"), nullptr);
  EXPECT_EQ(this->RuleOn("other.rule"), nullptr);
  EXPECT_EQ(this->Log.All(), "");

  // A rule file with a rule of its own: the same rule is ignored, another one refused.
  this->MF->AddCustomCommandToOutput("x", {}, nullptr, Lines({ "one" }), nullptr, nullptr);
  const plCustomCommand* onRuleFile = this->RuleOn("x.rule");
  this->MF->AddCustomCommandToOutput("x", {}, nullptr, Lines({ "one" }), nullptr, nullptr);
  EXPECT_EQ(this->Log.All(), "");
  // x.rule is the last place to try, so a different command finds no further fallback and is
  // reported.
  this->MF->AddCustomCommandToOutput("x", {}, nullptr, Lines({ "two" }), nullptr, nullptr);
  EXPECT_EQ(this->Log.Flat(),
            "Plon Error: Attempt to add a custom rule to output \"x.rule\" "
            "which already has a custom rule.");
  // The refused call leaves the old rule object in place, which is also what makes it valid to
  // read onRuleFile on the next line.
  EXPECT_EQ(this->RuleOn("x.rule"), onRuleFile);
  EXPECT_EQ(onRuleFile->GetCommandLines(), Lines({ "one" }));

  // Replacing puts the new rule where the old one was.
  this->Log.Clear();
  // The final true asks for replacement. From here on the rules are looked up again instead of
  // being read through onMain and onRuleFile, which point to the objects that were replaced.
  this->MF->AddCustomCommandToOutput("x", {}, nullptr, Lines({ "two" }), nullptr, nullptr, true);
  // With replacement the occupied m.in is used again; without it, the differing command would have
  // moved on to a.rule.
  this->MF->AddCustomCommandToOutput("a", {}, "m.in", Lines({ "three" }), nullptr, nullptr, true);
  EXPECT_EQ(this->RuleOn("x.rule")->GetCommandLines(), Lines({ "two" }));
  EXPECT_EQ(this->RuleOn("m.in")->GetCommandLines(), Lines({ "three" }));
  EXPECT_EQ(this->Log.All(), "");

  // The empty list is spelled out because a bare {} could also initialise the argument of the
  // single-output overload.
  this->MF->AddCustomCommandToOutput(
    std::vector<std::string>(), {}, "m.in", Lines({ "four" }), nullptr, nullptr);
  EXPECT_EQ(this->Log.Flat(), "Plon Error: Attempt to add a custom rule with no output!");
  // The call is rejected before it touches the main dependency, so the earlier rule survives.
  EXPECT_EQ(this->RuleOn("m.in")->GetCommandLines(), Lines({ "three" }));
}

TEST_F(MakefileCustomCommandsTest, TargetStepsJoinTheListOfTheirKind)
{
  plTarget* t = this->P->Add(plTarget::EXECUTABLE, "app");
  this->MF->AddCustomCommandToTarget(
    "app", { "d" }, Lines({ "post1" }), plTarget::POST_BUILD, nullptr, nullptr);
  this->MF->AddCustomCommandToTarget(
    "app", {}, Lines({ "pre" }), plTarget::PRE_BUILD, "c", "/w", false);
  this->MF->AddCustomCommandToTarget(
    "app", {}, Lines({ "link" }), plTarget::PRE_LINK, nullptr, nullptr);
  // Added after steps of other kinds, to show that order is kept within one kind whatever was
  // added in between.
  this->MF->AddCustomCommandToTarget(
    "app", {}, Lines({ "post2" }), plTarget::POST_BUILD, nullptr, nullptr);
  // Not a target of this directory: dropped without a word.
  this->MF->AddCustomCommandToTarget(
    "nosuch", {}, Lines({ "x" }), plTarget::PRE_LINK, nullptr, nullptr);
  // A null target name is dropped just as silently as an unknown one.
  this->MF->AddCustomCommandToTarget(
    nullptr, {}, Lines({ "x" }), plTarget::PRE_LINK, nullptr, nullptr);

  // The sizes are asserted before indexing, since reading past the end of the vector would be
  // undefined.
  ASSERT_EQ(t->GetPostBuildCommands().size(), 2u);
  EXPECT_EQ(t->GetPostBuildCommands()[0].GetCommandLines(), Lines({ "post1" }));
  EXPECT_EQ(t->GetPostBuildCommands()[0].GetDepends(), Strings{ "d" });
  // A target step is tied to its target and not to a file, so its rule names no outputs.
  EXPECT_TRUE(t->GetPostBuildCommands()[0].GetOutputs().empty());
  EXPECT_EQ(t->GetPostBuildCommands()[1].GetCommandLines(), Lines({ "post2" }));
  ASSERT_EQ(t->GetPreBuildCommands().size(), 1u);
  EXPECT_STREQ(t->GetPreBuildCommands()[0].GetComment(), "c");
  EXPECT_FALSE(t->GetPreBuildCommands()[0].GetEscapeOldStyle());
  EXPECT_TRUE(t->GetPreBuildCommands()[0].GetEscapeAllowMakeVars());
  ASSERT_EQ(t->GetPreLinkCommands().size(), 1u);
  // This step left the escaping argument out and got the old style; the pre-build step above
  // passed false.
  EXPECT_TRUE(t->GetPreLinkCommands()[0].GetEscapeOldStyle());
  EXPECT_EQ(this->Log.All(), "");
}

TEST_F(MakefileCustomCommandsTest, OldForm)
{
  plTarget* t = this->P->Add(plTarget::EXECUTABLE, "app");

  // Source equal to the target: a post-build step, escaped the old way.
  this->MF->AddCustomCommandOldStyle(
    "app", { "ignored" }, { "d" }, "app", Lines({ "post" }), nullptr);
  // The name "app" is given as both source and target, which is what selects the post-build list
  // over a source rule.
  ASSERT_EQ(t->GetPostBuildCommands().size(), 1u);
  EXPECT_TRUE(t->GetPostBuildCommands()[0].GetEscapeOldStyle());
  EXPECT_EQ(t->GetPostBuildCommands()[0].GetDepends(), Strings{ "d" });

  // A real source file carries the rule and joins the target.
  this->MF->AddCustomCommandOldStyle(
    "app", { "foo.h" }, { "d" }, "foo.in", Lines({ "cfg" }), "Configuring");
  const plCustomCommand* onSource = this->RuleOn("foo.in");
  ASSERT_NE(onSource, nullptr);
  EXPECT_EQ(onSource->GetDepends(), (Strings{ "d", "foo.in" }));
  EXPECT_TRUE(onSource->GetEscapeOldStyle());
  ASSERT_EQ(t->GetSourceFiles().size(), 1u);
  // The target must hold the directory's own source object, so that the rule attached to it is the
  // one the target sees.
  EXPECT_EQ(t->GetSourceFiles()[0], this->MF->GetSource("foo.in"));

  // Anything else is a dependency of a rule file and does not join the target.
  this->MF->AddCustomCommandOldStyle(
    "app", { "out1", "out2" }, {}, "script.py", Lines({ "run" }), nullptr);
  // Each output gets a rule file of its own here, out1.rule and out2.rule, instead of one rule
  // listing both.
  ASSERT_NE(this->RuleOn("out1.rule"), nullptr);
  EXPECT_EQ(this->RuleOn("out1.rule")->GetDepends(), Strings{ "script.py" });
  EXPECT_NE(this->RuleOn("out2.rule"), nullptr);
  // Still only foo.in from the step before.
  EXPECT_EQ(t->GetSourceFiles().size(), 1u);
  EXPECT_EQ(this->Log.All(), "");

  // No such target: reported, and the outputs after the first are not processed.
  this->MF->AddCustomCommandOldStyle(
    "later", { "g1.h", "g2.h" }, {}, "g.in", Lines({ "g" }), nullptr);
  EXPECT_EQ(this->Log.Flat(),
            "Plon Error: Attempt to add a custom rule to a target that does "
            "not exist yet for target later");
  // The rule for g1.h is attached to g.in before the missing target is noticed, and it stays there
  // after the error. The loop then ends, so g2.h is never registered.
  EXPECT_NE(this->RuleOn("g.in"), nullptr);
  EXPECT_EQ(this->MF->GetSource("g2.h"), nullptr);
}

TEST_F(MakefileCustomCommandsTest, UtilityTargetsRunASymbolicRule)
{
  // The arguments after the name are exclusion from the default build, working directory,
  // dependencies, commands and old-style escaping.
  plTarget* t =
    this->MF->AddUtilityCommand("docs", true, "/w", { "d" }, Lines({ "doxygen" }), false);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GetType(), plTarget::UTILITY);
  EXPECT_STREQ(t->GetProperty("EXCLUDE_FROM_ALL"), "TRUE");
  // The output that stands for the utility lies under PlonFiles in the build directory and carries
  // the target's name.
  std::string const force = this->P->Bin + "/PlonFiles/docs";
  ASSERT_EQ(t->GetSourceFiles().size(), 1u);
  plSourceFile* sf = t->GetSourceFiles()[0];
  // The target lists the output itself, not the rule file that carries the command.
  EXPECT_EQ(sf, this->MF->GetSource(force.c_str()));
  EXPECT_TRUE(sf->GetPropertyAsBool("SYMBOLIC"));
  EXPECT_TRUE(sf->GetPropertyAsBool("GENERATED"));
  // The rule sits on the rule file of the forced output.
  const plCustomCommand* cc = this->RuleOn((force + ".rule").c_str());
  ASSERT_NE(cc, nullptr);
  EXPECT_EQ(cc->GetOutputs(), Strings{ force });
  // No comment was passed, and the rule holds an empty string, not null.
  EXPECT_STREQ(cc->GetComment(), "");
  EXPECT_STREQ(cc->GetWorkingDirectory(), "/w");
  EXPECT_FALSE(cc->GetEscapeOldStyle());

  // The short form skips each missing argument on its own.
  this->MF->AddUtilityCommand("short", false, {}, nullptr, "cmd", "a", nullptr, "c", nullptr);
  plTarget* s = this->MF->FindTarget("short");
  ASSERT_NE(s, nullptr);
  // Passing false leaves the property unset; it does not store a false value.
  EXPECT_EQ(s->GetProperty("EXCLUDE_FROM_ALL"), nullptr);
  const plCustomCommand* scc = this->RuleOn((this->P->Bin + "/PlonFiles/short.rule").c_str());
  ASSERT_NE(scc, nullptr);
  // From "cmd", "a", null, "c", null the rule keeps cmd, a and c: a null in the middle does not
  // end the list.
  EXPECT_EQ(scc->GetCommandLines(), Lines({ "cmd", "a", "c" }));
  // The short form has no escaping argument and uses the old style.
  EXPECT_TRUE(scc->GetEscapeOldStyle());
  EXPECT_STREQ(scc->GetComment(), "");
  EXPECT_EQ(this->Log.All(), "");
}

TEST_F(MakefileCustomCommandsTest, FindingTheRuleOfAnOutput)
{
  this->MF->AddCustomCommandToOutput(
    "/full/path/dir/out.h", {}, nullptr, Lines({ "one" }), nullptr, nullptr);
  this->MF->AddCustomCommandToOutput(
    { "first.h", "/b/second.h" }, {}, nullptr, Lines({ "two" }), nullptr, nullptr);
  plSourceFile* one = this->MF->GetSource("/full/path/dir/out.h.rule");
  // A rule with several outputs sits on the rule file of the first one, yet the lookup below has
  // to find it by the second as well.
  plSourceFile* two = this->MF->GetSource("first.h.rule");
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  // A name matches when it is the whole output or its tail after a slash. "ut.h" fails because an
  // "o" precedes it in out.h, and "path/dir" fails because the match must reach the end of the
  // output.
  struct
  {
    const char* Name;
    plSourceFile* Expected;
  } const cases[] = {
    { "/full/path/dir/out.h", one },
    { "dir/out.h", one },
    { "out.h", one },
    { "ut.h", nullptr },
    { "path/dir", nullptr },
    { "first.h", two },
    { "second.h", two },
    { "b/second.h", two },
    // The name itself must begin the output or follow a slash in it.
    { "/second.h", nullptr },
    { "other.h", nullptr },
  };
  for (auto const& c : cases) {
    EXPECT_EQ(this->MF->GetSourceFileWithOutput(c.Name), c.Expected) << c.Name;
  }

  // Rules added or replaced after a lookup are seen by the next one.
  this->MF->AddCustomCommandToOutput(
    "late.h", {}, nullptr, Lines({ "three" }), nullptr, nullptr);
  // The loop above has already done lookups, so an index built then and never refreshed would miss
  // this rule.
  EXPECT_EQ(this->MF->GetSourceFileWithOutput("late.h"), this->MF->GetSource("late.h.rule"));
  // Sets the rule directly on the source, so AddCustomCommandToOutput gets no chance to update
  // what a lookup uses.
  two->SetCustomCommand(new plCustomCommand(
    this->MF, { "renamed.h" }, {}, Lines({ "two" }), nullptr, nullptr));
  // The source is still called first.h.rule, but the lookup goes by the outputs of its current
  // rule and not by its own name.
  EXPECT_EQ(this->MF->GetSourceFileWithOutput("first.h"), nullptr);
  EXPECT_EQ(this->MF->GetSourceFileWithOutput("renamed.h"), two);
}

} // namespace
