// Tests of add_test beyond what a script can see: the command line and style of each test,
// the test rules handed to the directory and their configurations, and that a failed call
// changes nothing.
#include "plMakefile.h"
#include "plRuleTestProject.h"
#include "plTest.h"
#include "plTestGenerator.h"
#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

typedef std::vector<std::string> Words;

class AddTestTest : public plTesting::RuleProjectTest
{
protected:
  AddTestTest()
    : RuleProjectTest("addtest")
  {
  }

  // The test rules of the directory, as (test name, configurations), in order.
  std::vector<std::pair<std::string, Words>> Rules() const
  {
    std::vector<std::pair<std::string, Words>> rules;
    for (auto const& g : this->P->MF->GetTestGenerators()) {
      rules.emplace_back(g->GetTest() ? g->GetTest()->GetName() : "<none>", g->GetConfigurations());
    }
    return rules;
  }
};

TEST_F(AddTestTest, BothFormsRecordTestsAndRules)
{
  plTesting::MessageLog log;
  ASSERT_TRUE(
    this->P->Run("add_test(t prog a \"b c\")\n"
                 "add_test(t other)\n"
                 "add_test(NAME n COMMAND prog $<CONFIGURATION> CONFIGURATIONS Debug Release\n"
                 "  WORKING_DIRECTORY /tmp/w)\n"
                 "add_test(NAME c CONFIGURATIONS COMMAND COMMAND prog x)"))
    << log.All();

  plTest* t = this->P->MF->GetTest("t");
  ASSERT_NE(nullptr, t);
  // The older form given again keeps one test with the last command line.
  EXPECT_TRUE(t->GetOldStyle());
  EXPECT_EQ((Words{ "other" }), t->GetCommand());
  EXPECT_EQ(nullptr, t->GetProperty("WORKING_DIRECTORY"));

  plTest* n = this->P->MF->GetTest("n");
  ASSERT_NE(nullptr, n);
  EXPECT_FALSE(n->GetOldStyle());
  EXPECT_EQ((Words{ "prog", "$<CONFIGURATION>" }), n->GetCommand());
  EXPECT_STREQ("/tmp/w", n->GetProperty("WORKING_DIRECTORY"));

  plTest* c = this->P->MF->GetTest("c");
  ASSERT_NE(nullptr, c);
  EXPECT_EQ((Words{ "prog", "x" }), c->GetCommand());

  // One rule per test, in declaration order; CONFIGURATIONS without names is none at all.
  std::vector<std::pair<std::string, Words>> want{ { "t", {} },
                                                   { "n", { "Debug", "Release" } },
                                                   { "c", {} } };
  EXPECT_EQ(want, this->Rules());
  EXPECT_EQ(3u, this->P->MF->GetTests().size());
}

TEST_F(AddTestTest, AFailedCallChangesNothing)
{
  ASSERT_TRUE(this->P->Run("add_test(old prog)\nadd_test(NAME new COMMAND prog)"));
  plTesting::MessageLog log;
  // Each call fails; none may touch the tests or add a rule.
  for (const char* call : { "add_test(NAME old COMMAND changed)",
                            "add_test(new changed)",
                            "add_test(NAME x COMMAND a COMMAND b)",
                            "add_test(NAME x)",
                            "add_test(NAME x extra COMMAND a)",
                            "add_test(x)" }) {
    EXPECT_FALSE(this->P->Run(call)) << call;
    plSystemTools::ResetErrorOccuredFlag();
  }
  EXPECT_EQ((Words{ "prog" }), this->P->MF->GetTest("old")->GetCommand());
  EXPECT_TRUE(this->P->MF->GetTest("old")->GetOldStyle());
  EXPECT_EQ((Words{ "prog" }), this->P->MF->GetTest("new")->GetCommand());
  EXPECT_EQ(nullptr, this->P->MF->GetTest("x"));
  EXPECT_EQ(2u, this->Rules().size());
}

} // namespace
