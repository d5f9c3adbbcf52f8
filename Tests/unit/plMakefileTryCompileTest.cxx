// plMakefile's try-compile build where a fault cannot be reached from a script: the nested
// driver cannot make the run's generator.
#include "plMakefile.h"
#include "plRuleTestProject.h"
#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class MakefileTryCompileTest : public plTesting::CoreScratchDirTest
{
protected:
  MakefileTryCompileTest()
    : CoreScratchDirTest("trycompile")
  {
  }
};

TEST_F(MakefileTryCompileTest, UnknownGeneratorIsAnInternalError)
{
  // The project's generator is the bare base class, which no driver can create by name.
  plTesting::RuleTestProject p(this->Work);
  std::string bin = this->Work + "/try/deep";
  std::string output = "kept";
  plTesting::MessageLog log;
  // -1, not a build's failure: the project could not be set up, so nothing may be cached.
  EXPECT_EQ(-1,
            p.MF->TryCompile(p.Src.c_str(), bin.c_str(), "P", nullptr, false, nullptr, &output));
  EXPECT_EQ(1u, log.Count("Internal Plon error, TryCompile bad GlobalGenerator")) << log.All();
  EXPECT_TRUE(plTesting::Exists(bin));
  EXPECT_EQ(this->Work, plTesting::Cwd());
  EXPECT_EQ("kept", output);
}

} // namespace
