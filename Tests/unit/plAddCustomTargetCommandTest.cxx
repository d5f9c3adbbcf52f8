// Tests of add_custom_target beyond what a script can see: the rule of the target (command
// lines from the words before any keyword and after each COMMAND, dependencies, working
// directory, comment, escaping).
#include "plCustomCommand.h"
#include "plMakefile.h"
#include "plRuleTestProject.h"
#include "plSourceFile.h"
#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using plTesting::CommandLines;

typedef std::vector<std::string> Words;

class AddCustomTargetTest : public plTesting::RuleProjectTest
{
protected:
  AddCustomTargetTest()
    : RuleProjectTest("addcustomtarget")
  {
  }

  // The rule of the custom target: it produces the symbolic "<bin>/PlonFiles/<name>".
  plCustomCommand* RuleOf(const std::string& name)
  {
    std::string const rule = this->P->Bin + "/PlonFiles/" + name + ".rule";
    plSourceFile* sf = this->P->MF->GetSource(rule.c_str());
    return sf ? sf->GetCustomCommand() : nullptr;
  }
};

TEST_F(AddCustomTargetTest, TheRuleHoldsEverySection)
{
  plTesting::MessageLog log;
  ASSERT_TRUE(this->P->Run(
    "add_custom_target(docs ALL echo hello COMMAND COMMAND echo world DEPENDS a dir\\\\b\n"
    "  WORKING_DIRECTORY first WORKING_DIRECTORY rel/w COMMENT x COMMENT \"\" SOURCES s.txt\n"
    "  COMMAND echo ALL)"))
    << log.All();
  plCustomCommand* cc = this->RuleOf("docs");
  ASSERT_NE(nullptr, cc);
  EXPECT_EQ((Words{ this->P->Bin + "/PlonFiles/docs" }), cc->GetOutputs());
  EXPECT_EQ(CommandLines({ { "echo", "hello" }, { "echo", "world" }, { "echo", "ALL" } }),
            cc->GetCommandLines());
  EXPECT_EQ((Words{ "a", "dir\\b" }), cc->GetDepends());
  // Kept as written, relative or not; the last value wins.
  EXPECT_STREQ("rel/w", cc->GetWorkingDirectory());
  ASSERT_NE(nullptr, cc->GetComment());
  EXPECT_STREQ("", cc->GetComment());
  EXPECT_TRUE(cc->GetEscapeOldStyle());
  EXPECT_EQ("", log.All());
}

TEST_F(AddCustomTargetTest, VerbatimAndEmptyTargets)
{
  ASSERT_TRUE(this->P->Run("add_custom_target(v VERBATIM COMMAND echo x COMMENT c)\n"
                           "add_custom_target(empty)"));
  plCustomCommand* cc = this->RuleOf("v");
  ASSERT_NE(nullptr, cc);
  EXPECT_FALSE(cc->GetEscapeOldStyle());
  EXPECT_EQ(CommandLines({ { "echo", "x" } }), cc->GetCommandLines());
  EXPECT_STREQ("c", cc->GetComment());

  // No command, no comment given: the rule has no lines and an empty comment.
  cc = this->RuleOf("empty");
  ASSERT_NE(nullptr, cc);
  EXPECT_TRUE(cc->GetCommandLines().empty());
  ASSERT_NE(nullptr, cc->GetComment());
  EXPECT_STREQ("", cc->GetComment());
  EXPECT_EQ(nullptr, cc->GetWorkingDirectory());
}

} // namespace
