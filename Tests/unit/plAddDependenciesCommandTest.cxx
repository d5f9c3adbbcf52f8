// Tests of add_dependencies beyond what a script can see: the names a target is given to wait
// for, each once, also on imported targets and targets of other directories.
#include "plMakefile.h"
#include "plRuleTestProject.h"
#include "plTarget.h"
#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

class AddDependenciesTest : public plTesting::CoreScratchDirTest
{
protected:
  AddDependenciesTest()
    : CoreScratchDirTest("adddependencies")
  {
  }
};

TEST_F(AddDependenciesTest, NamesAreRecordedOnceWithoutChecks)
{
  plTesting::RuleTestProject p(this->Work);
  plTesting::MessageLog log;
  ASSERT_TRUE(p.Run("add_custom_target(app)\n"
                    "add_executable(tool IMPORTED)\n"
                    "add_dependencies(app gen gen later)\n"
                    "add_dependencies(app other)\n"
                    "add_dependencies(tool gen)\n"
                    "add_custom_target(later)"))
    << log.All();
  EXPECT_EQ((std::set<std::string>{ "gen", "later", "other" }),
            p.MF->FindTarget("app")->GetUtilities());
  EXPECT_EQ((std::set<std::string>{ "gen" }), p.MF->FindTargetToUse("tool")->GetUtilities());
  EXPECT_TRUE(p.MF->FindTarget("later")->GetUtilities().empty());
}

} // namespace
