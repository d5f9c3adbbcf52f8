// Tests of the test record of add_test: name, command, TEST properties with their inheritance,
// the call stack taken at creation, and the documented properties.
#include "plTest.h"

#include "plMakefile.h"
#include "plPropertyDefinition.h"
#include "plRuleTestProject.h"
#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Gives each test a rule project inside the scratch directory; the records under test are created
// on its makefile.
class TestRecordTest : public plTesting::CoreScratchDirTest
{
protected:
  TestRecordTest()
    : CoreScratchDirTest("testrecord")
  {
  }
  void SetUp() override
  {
    // The base must run first, since Work is empty until it has made the directory.
    CoreScratchDirTest::SetUp();
    this->P.reset(new plTesting::RuleTestProject(this->Work));
  }
  void TearDown() override
  {
    // The project goes before the base leaves and removes the directory it was built on.
    this->P.reset();
    CoreScratchDirTest::TearDown();
  }
  std::unique_ptr<plTesting::RuleTestProject> P;
};

TEST_F(TestRecordTest, NameCommandAndStyle)
{
  plTest t(this->P->MF);
  EXPECT_STREQ("", t.GetName());
  // A new record is old style until told otherwise.
  EXPECT_TRUE(t.GetOldStyle());
  EXPECT_TRUE(t.GetCommand().empty());
  EXPECT_EQ(this->P->MF, t.GetMakefile());
  t.SetName("unit");
  EXPECT_STREQ("unit", t.GetName());
  // A null name is taken as the empty name.
  t.SetName(nullptr);
  EXPECT_STREQ("", t.GetName());
  t.SetCommand({ "prog", "a b", "" });
  // The second command replaces the first whole: nothing of the three earlier words remains.
  t.SetCommand({ "prog2", "x" });
  EXPECT_EQ((std::vector<std::string>{ "prog2", "x" }), t.GetCommand());
  t.SetOldStyle(false);
  EXPECT_FALSE(t.GetOldStyle());
  // Made outside any script call, the test has no call stack.
  EXPECT_TRUE(t.GetBacktrace().empty());
}

TEST_F(TestRecordTest, BacktraceIsTakenAtCreation)
{
  std::unique_ptr<plTest> t;
  // The record is created while a script call is active but examined after InCall returns, so the
  // trace has to be held by the record itself.
  this->P->InCall([&t](plMakefile* mf) { t.reset(new plTest(mf)); });
  ASSERT_EQ(1u, t->GetBacktrace().size());
  EXPECT_EQ(2, t->GetBacktrace()[0].Line);
  EXPECT_EQ("tcall", t->GetBacktrace()[0].Name);
  // Only the file name is looked for, because the directory part contains the random scratch name.
  EXPECT_NE(std::string::npos, t->GetBacktrace()[0].FilePath.find("PlonLists.txt"));
}

// The steps run on one record, so each expected value builds on the steps before it and their
// order matters. Appending "A" and then "B" gives "A;B"; appending "" or null, or using a null
// property name, leaves that as it is. Setting null removes the property, while setting "" keeps
// it with an empty value.
TEST_F(TestRecordTest, PropertiesSetAppendRemove)
{
  plTest t(this->P->MF);
  struct Step
  {
    enum
    {
      Set,
      Append
    } Op;
    const char* Name;
    const char* Value;
    const char* Expected; // LABELS afterwards
  } const steps[] = {
    { Step::Append, "LABELS", "A", "A" },      { Step::Append, "LABELS", "B", "A;B" },
    { Step::Append, "LABELS", "", "A;B" },     { Step::Append, "LABELS", nullptr, "A;B" },
    { Step::Set, nullptr, "x", "A;B" },        { Step::Append, nullptr, "x", "A;B" },
    { Step::Set, "LABELS", nullptr, nullptr }, { Step::Set, "LABELS", "", "" },
  };
  for (Step const& s : steps) {
    if (s.Op == Step::Set) {
      t.SetProperty(s.Name, s.Value);
    } else {
      t.AppendProperty(s.Name, s.Value);
    }
    const char* v = t.GetProperty("LABELS");
    // A std::string cannot be made from a null pointer, so "<null>" stands in for it and keeps a
    // missing property distinct from an empty one.
    EXPECT_EQ(std::string(s.Expected ? s.Expected : "<null>"), std::string(v ? v : "<null>"));
  }
  EXPECT_EQ(nullptr, t.GetProperty(nullptr));

  // A property that was never set reads as false.
  EXPECT_FALSE(t.GetPropertyAsBool("WILL_FAIL"));
  t.SetProperty("WILL_FAIL", "TRUE");
  EXPECT_TRUE(t.GetPropertyAsBool("WILL_FAIL"));
  t.SetProperty("WILL_FAIL", "0");
  EXPECT_FALSE(t.GetPropertyAsBool("WILL_FAIL"));
}

// Walks the lookup from the farthest scope to the nearest: each value set below hides the one
// before it, first global, then directory, then the test's own.
TEST_F(TestRecordTest, OnlyInheritedPropertiesComeFromTheDirectory)
{
  plTest t(this->P->MF);
  this->P->MF->SetProperty("TIMEOUT", "30");
  // TIMEOUT is not defined as inherited, so the directory's "30" does not reach the test.
  EXPECT_EQ(nullptr, t.GetProperty("TIMEOUT"));

  // The last argument makes the property inherited; the definition alone supplies no value, as the
  // next check shows.
  this->P->Pl->DefineProperty("SHARED_SETTING", plProperty::TEST, "", "", true);
  EXPECT_EQ(nullptr, t.GetProperty("SHARED_SETTING"));
  // With nothing set on the test or the directory, the lookup goes on to the global value.
  this->P->Pl->SetProperty("SHARED_SETTING", "global");
  EXPECT_STREQ("global", t.GetProperty("SHARED_SETTING"));
  this->P->MF->SetProperty("SHARED_SETTING", "directory");
  EXPECT_STREQ("directory", t.GetProperty("SHARED_SETTING"));
  t.SetProperty("SHARED_SETTING", "test");
  EXPECT_STREQ("test", t.GetProperty("SHARED_SETTING"));
  // Inheritance is per scope.
  EXPECT_FALSE(this->P->Pl->IsPropertyChained("SHARED_SETTING", plProperty::SOURCE_FILE));
}

// Needs no project or directory: the definitions are already there in a newly constructed plon.
// The loop goes from the table to the definitions, so a new property is covered only once it has a
// row here.
TEST(plTestProperties, SixteenDocumentedProperties)
{
  plon pl;
  struct Case
  {
    const char* Name;
    const char* Brief;
  } const cases[] = {
    { "ATTACHED_FILES", "Attach a list of files to a dashboard submission." },
    { "ATTACHED_FILES_ON_FAIL",
      "Attach a list of files to a dashboard submission if the test fails." },
    { "COST",
      "Set this to a floating point value. Tests in a test set will be run in descending "
      "order of cost." },
    { "DEPENDS", "Specifies that this test should only be run after the specified list of tests." },
    { "ENVIRONMENT", "Specify environment variables that should be defined for running a test." },
    { "FAIL_REGULAR_EXPRESSION",
      "If the output matches this regular expression the test will fail." },
    { "LABELS", "Specify a list of text labels associated with a test." },
    { "RESOURCE_LOCK", "Specify a list of resources that are locked by this test." },
    { "MEASUREMENT", "Specify a PANLO measurement and value to be reported for a test." },
    { "PASS_REGULAR_EXPRESSION",
      "The output must match this regular expression for the test to pass." },
    { "PROCESSORS", "How many process slots this test requires" },
    { "REQUIRED_FILES", "List of files required to run the test." },
    { "RUN_SERIAL", "Do not run this test in parallel with any other test." },
    { "TIMEOUT", "How many seconds to allow for this test." },
    { "WILL_FAIL", "If set to true, this will invert the pass/fail flag of the test." },
    { "WORKING_DIRECTORY", "The directory from which the test executable will be called." },
  };
  for (Case const& c : cases) {
    plPropertyDefinition* def = pl.GetPropertyDefinition(c.Name, plProperty::TEST);
    // Fatal, unlike the checks after it, because they dereference the definition.
    ASSERT_NE(nullptr, def) << c.Name;
    EXPECT_EQ(c.Brief, def->GetShortDescription()) << c.Name;
    // None of the listed properties is inherited, so a directory value never stands in for a
    // missing one on a test.
    EXPECT_FALSE(pl.IsPropertyChained(c.Name, plProperty::TEST)) << c.Name;
  }
  plPropertyDefinition* fail =
    pl.GetPropertyDefinition("FAIL_REGULAR_EXPRESSION", plProperty::TEST);
  // Full descriptions are compared exactly, spacing included, so a change of wording in the
  // definition has to be repeated here.
  EXPECT_EQ("If set, if the output matches one of specified regular expressions, the test will "
            "fail.For example: PASS_REGULAR_EXPRESSION \"[^a-z]Error;ERROR;Failed\"",
            fail->GetFullDescription());
  plPropertyDefinition* measurement = pl.GetPropertyDefinition("MEASUREMENT", plProperty::TEST);
  EXPECT_EQ("If set to a name then that name will be reported to PANLO as a named measurement "
            "with a value of 1. You may also specify a value by setting MEASUREMENT to "
            "\"measurement=value\".",
            measurement->GetFullDescription());
}

} // namespace
