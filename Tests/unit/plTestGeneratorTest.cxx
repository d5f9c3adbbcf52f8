// Tests of the test lines of a test manifest: the old and the new form of add_test, targets
// resolved to their files, generator expressions, configuration blocks, the properties line,
// and which texts are escaped (names, new-style words, property values) and which keep "$"
// and "\" for the test driver (old-style arguments).
#include "plTestGenerator.h"

#include "plMakefile.h"
#include "plTargetTestSupport.h"
#include "plTest.h"
#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

typedef std::vector<std::string> Names;

class TestGeneratorTest : public plTesting::CoreScratchDirTest
{
protected:
  TestGeneratorTest()
    : CoreScratchDirTest("test-generator")
  {
  }
  void SetUp() override
  {
    ASSERT_NO_FATAL_FAILURE(CoreScratchDirTest::SetUp());
    this->Run.reset(new plTesting::TargetRun(this->Work));
    this->Run->Define(plTesting::LinuxPlatform());
  }
  void TearDown() override
  {
    this->Run.reset();
    CoreScratchDirTest::TearDown();
  }

  plTest* Make(const char* name, Names const& command, bool oldStyle)
  {
    plTest* test = this->Run->Top->CreateTest(name);
    test->SetCommand(command);
    test->SetOldStyle(oldStyle);
    return test;
  }

  // The lines for the build configuration and types, "<w>" standing for the work directory.
  std::string Lines(plTestGenerator& g, const char* config, Names const& types = Names())
  {
    std::ostringstream os;
    g.Generate(os, config, types);
    std::string text = os.str();
    std::string::size_type pos;
    while ((pos = text.find(this->Work)) != std::string::npos) {
      text.replace(pos, this->Work.size(), "<w>");
    }
    return text;
  }

  plTesting::MessageLog Log;
  std::unique_ptr<plTesting::TargetRun> Run;
};

TEST_F(TestGeneratorTest, OldStyleKeepsReferencesForTheDriver)
{
  plTest* test =
    this->Make("old t", { "bin\\run", "a\"b", "$x\\y", "${PRUVO_CONFIGURATION_TYPE}" }, true);
  plTestGenerator g(test);
  EXPECT_EQ(
    this->Lines(g, "Debug", { "Debug", "Release" }),
    "ADD_TEST(\"old t\" \"bin/run\" \"a\\\"b\" \"$x\\y\" \"${PRUVO_CONFIGURATION_TYPE}\")\n");
}

TEST_F(TestGeneratorTest, OldStyleProgramWithAQuoteStaysOneWord)
{
  plTestGenerator g(this->Make("q", { "my \"tool\"", "x" }, true));
  EXPECT_EQ(this->Lines(g, nullptr), "ADD_TEST(\"q\" \"my \\\"tool\\\"\" \"x\")\n");
}

TEST_F(TestGeneratorTest, NewStyleResolvesTargetsAndEscapesWords)
{
  this->Run->Add(plTarget::EXECUTABLE, "app");
  plTest* test = this->Make("t", { "app", "$<CONFIGURATION>", "a$b", "c\\d", "e\"f" }, false);
  plTestGenerator g(test);
  EXPECT_EQ(this->Lines(g, "Debug"),
            "ADD_TEST(\"t\" \"<w>/b/app\" \"Debug\" \"a\\$b\" \"c\\\\d\" \"e\\\"f\")\n");

  // A word that names no executable target is the program itself, with slashes.
  this->Run->Add(plTarget::STATIC_LIBRARY, "lib");
  plTestGenerator other(this->Make("u", { "lib", "x" }, false));
  EXPECT_EQ(this->Lines(other, nullptr), "ADD_TEST(\"u\" \"lib\" \"x\")\n");
  plTestGenerator slashes(this->Make("v", { "dir\\prog" }, false));
  EXPECT_EQ(this->Lines(slashes, nullptr), "ADD_TEST(\"v\" \"dir/prog\")\n");
}

TEST_F(TestGeneratorTest, ConfigurationBlocks)
{
  const std::string release = "\"${PRUVO_CONFIGURATION_TYPE}\" MATCHES "
                              "\"^([Rr][Ee][Ll][Ee][Aa][Ss][Ee])$\"";
  const std::string debug = "\"${PRUVO_CONFIGURATION_TYPE}\" MATCHES "
                            "\"^([Dd][Ee][Bb][Uu][Gg])$\"";

  plTestGenerator limited(this->Make("t", { "p", "$<CONFIGURATION>" }, false), { "Release" });
  EXPECT_EQ(this->Lines(limited, "Debug"),
            "IF(" + release + ")\n  ADD_TEST(\"t\" \"p\" \"Debug\")\nENDIF(" + release + ")\n");

  plTestGenerator perType(this->Make("u", { "p", "$<CONFIGURATION>" }, false));
  EXPECT_EQ(this->Lines(perType, nullptr, { "Debug", "Release" }),
            "IF(" + debug + ")\n  ADD_TEST(\"u\" \"p\" \"Debug\")\nENDIF(" + debug + ")\nIF(" +
              release + ")\n  ADD_TEST(\"u\" \"p\" \"Release\")\nENDIF(" + release + ")\n");

  // Limited to a configuration the tree lacks: no line, so no properties line either.
  plTest* missing = this->Make("m", { "p" }, false);
  missing->SetProperty("WILL_FAIL", "ON");
  plTestGenerator none(missing, { "MinSizeRel" });
  EXPECT_EQ(this->Lines(none, nullptr, { "Debug", "Release" }), "");
}

TEST_F(TestGeneratorTest, PropertiesInNameOrderWithEscapedValues)
{
  plTest* test = this->Make("t", { "p" }, true);
  test->SetProperty("WILL_FAIL", "ON");
  test->SetProperty("DEPENDS", "a;b");
  test->SetProperty("ENVIRONMENT", "X=$HOME \"q\"");
  plTestGenerator g(test);
  EXPECT_EQ(this->Lines(g, nullptr),
            "ADD_TEST(\"t\" \"p\")\n"
            "SET_TESTS_PROPERTIES(\"t\" PROPERTIES  DEPENDS \"a;b\" ENVIRONMENT "
            "\"X=\\$HOME \\\"q\\\"\" WILL_FAIL \"ON\")\n");

  plTestGenerator bare(this->Make("u", { "p" }, true));
  EXPECT_EQ(this->Lines(bare, nullptr), "ADD_TEST(\"u\" \"p\")\n");
}

} // namespace
