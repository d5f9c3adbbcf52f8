// Tests of add_custom_command beyond what a script can see: the rule each form records (its
// command lines, dependencies, implicit dependencies, comment, working directory and
// escaping), where the rule sits, and what APPEND adds.
#include "plCustomCommand.h"
#include "plMakefile.h"
#include "plRuleTestProject.h"
#include "plSourceFile.h"
#include "plTarget.h"
#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using plTesting::CommandLines;

typedef std::vector<std::string> Words;

class AddCustomCommandTest : public plTesting::RuleProjectTest
{
protected:
  AddCustomCommandTest()
    : RuleProjectTest("addcustomcommand")
  {
  }

  // The rule attached to the named source of the directory, or null.
  plCustomCommand* RuleOn(const std::string& source)
  {
    plSourceFile* sf = this->P->MF->GetSource(source.c_str());
    return sf ? sf->GetCustomCommand() : nullptr;
  }
};

TEST_F(AddCustomCommandTest, OutputFormRecordsEverySection)
{
  plTesting::MessageLog log;
  ASSERT_TRUE(
    this->P->Run("add_custom_command(OUTPUT o sub//p.h COMMAND tool ARGS -x DEPENDS in dir\\\\d\n"
                 "  COMMAND COMMAND b MAIN_DEPENDENCY m.c WORKING_DIRECTORY w COMMENT \"\"\n"
                 "  IMPLICIT_DEPENDS C a.c CXX b.cxx Fortran)"))
    << log.All();
  // The main dependency carries the rule.
  plCustomCommand* cc = this->RuleOn(this->P->Src + "/m.c");
  ASSERT_NE(nullptr, cc);
  EXPECT_EQ((Words{ this->P->Bin + "/o", this->P->Bin + "/sub/p.h" }), cc->GetOutputs());
  // Dependencies as written, the implicit ones' files and the main dependency last; the
  // word ARGS and the empty COMMAND are nowhere.
  EXPECT_EQ((Words{ "in", "dir\\d", "a.c", "b.cxx", "m.c" }), cc->GetDepends());
  EXPECT_EQ(CommandLines({ { "tool", "-x" }, { "b" } }), cc->GetCommandLines());
  ASSERT_NE(nullptr, cc->GetComment());
  EXPECT_STREQ("", cc->GetComment());
  EXPECT_STREQ("w", cc->GetWorkingDirectory());
  // A trailing language without a file is dropped.
  plCustomCommand::ImplicitDependsList want{ { "C", "a.c" }, { "CXX", "b.cxx" } };
  EXPECT_EQ(want, cc->GetImplicitDepends());
  EXPECT_TRUE(cc->GetEscapeOldStyle());
  EXPECT_TRUE(cc->GetEscapeAllowMakeVars());
  EXPECT_EQ("", log.All());
}

TEST_F(AddCustomCommandTest, WithoutMainDependencyTheRuleFileCarriesIt)
{
  ASSERT_TRUE(this->P->Run("add_custom_command(OUTPUT o1 o2 COMMAND c VERBATIM COMMENT x\n"
                           "  COMMENT later)"));
  plCustomCommand* cc = this->RuleOn(this->P->Bin + "/o1.rule");
  ASSERT_NE(nullptr, cc);
  EXPECT_FALSE(cc->GetEscapeOldStyle());
  EXPECT_STREQ("later", cc->GetComment());
  EXPECT_EQ(nullptr, cc->GetWorkingDirectory());
  EXPECT_TRUE(cc->GetDepends().empty());
  EXPECT_TRUE(
    this->P->MF->GetSource((this->P->Bin + "/o2").c_str())->GetPropertyAsBool("GENERATED"));

  // No COMMENT at all: no comment, unlike an empty one.
  ASSERT_TRUE(this->P->Run("add_custom_command(OUTPUT o3 COMMAND c)"));
  cc = this->RuleOn(this->P->Bin + "/o3.rule");
  ASSERT_NE(nullptr, cc);
  EXPECT_EQ(nullptr, cc->GetComment());
}

TEST_F(AddCustomCommandTest, AppendExtendsTheRuleOfTheFirstOutput)
{
  ASSERT_TRUE(this->P->Run(
    "add_custom_command(OUTPUT o COMMAND a DEPENDS d1 IMPLICIT_DEPENDS C i1.c)\n"
    "add_custom_command(OUTPUT o APPEND COMMAND b COMMAND c DEPENDS d2 IMPLICIT_DEPENDS C i2.c\n"
    "  MAIN_DEPENDENCY ignored.c COMMENT ignored WORKING_DIRECTORY ignored VERBATIM)"));
  plCustomCommand* cc = this->RuleOn(this->P->Bin + "/o.rule");
  ASSERT_NE(nullptr, cc);
  EXPECT_EQ(CommandLines({ { "a" }, { "b" }, { "c" } }), cc->GetCommandLines());
  EXPECT_EQ((Words{ "d1", "i1.c", "d2", "i2.c" }), cc->GetDepends());
  plCustomCommand::ImplicitDependsList want{ { "C", "i1.c" }, { "C", "i2.c" } };
  EXPECT_EQ(want, cc->GetImplicitDepends());
  EXPECT_EQ(nullptr, cc->GetComment());
  EXPECT_EQ(nullptr, cc->GetWorkingDirectory());
  EXPECT_TRUE(cc->GetEscapeOldStyle());
  EXPECT_EQ(nullptr, this->P->MF->GetSource("ignored.c"));
}

TEST_F(AddCustomCommandTest, TargetFormAddsOneStep)
{
  plTesting::MessageLog log;
  ASSERT_TRUE(this->P->Run(
    "add_custom_target(app)\n"
    "add_custom_command(TARGET app PRE_BUILD COMMAND pre)\n"
    "add_custom_command(TARGET app PRE_LINK COMMAND strip app DEPENDS x WORKING_DIRECTORY w\n"
    "  VERBATIM COMMENT c)\n"
    "add_custom_command(TARGET app COMMAND post1 COMMAND post2 MAIN_DEPENDENCY m.c)\n"
    "add_custom_command(POST_BUILD TARGET app PRE_BUILD COMMAND pre2 IMPLICIT_DEPENDS C i.c)\n"
    "add_custom_command(TARGET elsewhere COMMAND nothing)"))
    << log.All();
  plTarget* app = this->P->MF->FindTarget("app");
  ASSERT_NE(nullptr, app);
  ASSERT_EQ(2u, app->GetPreBuildCommands().size());
  EXPECT_EQ(CommandLines({ { "pre" } }), app->GetPreBuildCommands()[0].GetCommandLines());
  // The last step keyword wins; implicit dependencies are not used here.
  EXPECT_EQ(CommandLines({ { "pre2" } }), app->GetPreBuildCommands()[1].GetCommandLines());
  EXPECT_TRUE(app->GetPreBuildCommands()[1].GetImplicitDepends().empty());

  ASSERT_EQ(1u, app->GetPreLinkCommands().size());
  plCustomCommand const& link = app->GetPreLinkCommands()[0];
  EXPECT_EQ(CommandLines({ { "strip", "app" } }), link.GetCommandLines());
  EXPECT_TRUE(link.GetDepends().empty());
  EXPECT_TRUE(link.GetOutputs().empty());
  EXPECT_STREQ("w", link.GetWorkingDirectory());
  EXPECT_STREQ("c", link.GetComment());
  EXPECT_FALSE(link.GetEscapeOldStyle());

  // The default step; the main dependency is not used either.
  ASSERT_EQ(1u, app->GetPostBuildCommands().size());
  EXPECT_EQ(CommandLines({ { "post1" }, { "post2" } }),
            app->GetPostBuildCommands()[0].GetCommandLines());
  EXPECT_EQ(nullptr, this->P->MF->GetSource("m.c"));
  EXPECT_EQ("", log.All());
}

TEST_F(AddCustomCommandTest, OldFormSteps)
{
  ASSERT_TRUE(
    this->P->Run("add_custom_target(app)\n"
                 "add_custom_command(SOURCE app TARGET app COMMAND strip app DEPENDS d COMMENT c)\n"
                 "add_custom_command(SOURCE gen.in TARGET app OUTPUTS out.c COMMAND g DEPENDS d2\n"
                 "  WORKING_DIRECTORY ignored VERBATIM)\n"
                 "add_custom_command(SOURCE tool TARGET app OUTPUTS out2.c COMMAND t)"));
  plTarget* app = this->P->MF->FindTarget("app");
  ASSERT_NE(nullptr, app);
  ASSERT_EQ(1u, app->GetPostBuildCommands().size());
  EXPECT_EQ((Words{ "d" }), app->GetPostBuildCommands()[0].GetDepends());
  EXPECT_STREQ("c", app->GetPostBuildCommands()[0].GetComment());

  // A source with a source extension carries the rule as its main dependency; the old form
  // never escapes verbatim and has no working directory.
  plCustomCommand* cc = this->RuleOn(this->P->Src + "/gen.in");
  ASSERT_NE(nullptr, cc);
  EXPECT_EQ((Words{ this->P->Bin + "/out.c" }), cc->GetOutputs());
  EXPECT_EQ((Words{ "d2", "gen.in" }), cc->GetDepends());
  EXPECT_TRUE(cc->GetEscapeOldStyle());
  EXPECT_EQ(nullptr, cc->GetWorkingDirectory());

  // Any other source becomes a dependency of a rule on the rule file.
  cc = this->RuleOn(this->P->Bin + "/out2.c.rule");
  ASSERT_NE(nullptr, cc);
  EXPECT_EQ((Words{ "tool" }), cc->GetDepends());
}

} // namespace
