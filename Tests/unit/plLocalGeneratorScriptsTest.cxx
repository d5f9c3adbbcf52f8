// Tests of the parts of a directory's install script that a configured tree cannot show:
// the default install configuration of multi-configuration trees and of a tree without a
// build type, and the rules of targets recorded by install_targets.
#include "plLocalGenerator.h"

#include "hosys/SystemTools.h"
#include "plGlobalGenerator.h"
#include "plMakefile.h"
#include "plTargetTestSupport.h"
#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Reports several configurations, so that the default comes from PLON_CONFIGURATION_TYPES and not
// from PLON_BUILD_TYPE.
class MultiConfigGenerator : public plGlobalGenerator
{
public:
  bool IsMultiConfig() const override { return true; }
};

class LocalGeneratorScriptsTest : public plTesting::CoreScratchDirTest
{
protected:
  LocalGeneratorScriptsTest()
    : CoreScratchDirTest("local-scripts")
  {
  }

  // The install script of the top directory of a fresh run.
  std::string InstallScript(plGlobalGenerator* gg, plTesting::Variables const& vars)
  {
    plTesting::TargetRun run(this->Work, gg);
    run.Define(vars);
    // The build directory must exist before the rules are generated, because the script is written
    // into it.
    plsys::SystemTools::MakeDirectory((this->Work + "/b").c_str());
    run.Top->GetLocalGenerator()->GenerateInstallRules();
    return plTesting::ReadFile(this->Work + "/b/plon_install.plon");
  }

  // The default configuration line of the script.
  std::string DefaultConfig(plGlobalGenerator* gg, plTesting::Variables const& vars)
  {
    std::string script = this->InstallScript(gg, vars);
    std::string::size_type pos = script.find("    SET(PLON_INSTALL_CONFIG_NAME ");
    return pos == std::string::npos ? "<none>"
                                    : script.substr(pos + 4, script.find('\n', pos) - pos - 4);
  }

  plTesting::MessageLog Log;
};

TEST_F(LocalGeneratorScriptsTest, DefaultInstallConfiguration)
{
  // Null leaves a variable undefined, which differs from empty: without a build type the default
  // is Release, with an empty one it is empty. Among several types Release wins wherever it
  // stands, "minsizerel" is recognised in lower case and written as spelled, and a list with no
  // familiar name gives its first entry.
  struct Case
  {
    bool Multi;
    const char* Types;
    const char* BuildType;
    const char* Expected;
  } const cases[] = {
    { false, nullptr, nullptr, "SET(PLON_INSTALL_CONFIG_NAME \"Release\")" },
    { false, nullptr, "", "SET(PLON_INSTALL_CONFIG_NAME \"\")" },
    { false, nullptr, "Debug", "SET(PLON_INSTALL_CONFIG_NAME \"Debug\")" },
    { true, "Debug;Release;MinSizeRel", nullptr, "SET(PLON_INSTALL_CONFIG_NAME \"Release\")" },
    { true, "Debug;minsizerel", nullptr, "SET(PLON_INSTALL_CONFIG_NAME \"minsizerel\")" },
    { true, "debug;Debug", nullptr, "SET(PLON_INSTALL_CONFIG_NAME \"Debug\")" },
    { true, "Custom;Other", nullptr, "SET(PLON_INSTALL_CONFIG_NAME \"Custom\")" },
    { true, nullptr, nullptr, "SET(PLON_INSTALL_CONFIG_NAME \"Release\")" },
  };
  for (auto const& c : cases) {
    // A new generator for each row; single-configuration rows pass null.
    plGlobalGenerator* gg = c.Multi ? new MultiConfigGenerator : nullptr;
    EXPECT_EQ(
      this->DefaultConfig(
        gg, { { "PLON_CONFIGURATION_TYPES", c.Types }, { "PLON_BUILD_TYPE", c.BuildType } }),
      c.Expected)
      << (c.Types ? c.Types : "") << " / " << (c.BuildType ? c.BuildType : "<unset>");
  }
}

TEST_F(LocalGeneratorScriptsTest, TargetsOfInstallTargets)
{
  plTesting::TargetRun run(this->Work);
  run.Define(plTesting::LinuxPlatform());
  // Added before "a", although the rule of "a" must come first in the script.
  run.Add(plTarget::STATIC_LIBRARY, "b")->SetInstallPath("/lib");
  run.Add(plTarget::EXECUTABLE, "a")->SetInstallPath("/");
  // A utility target has nothing to install, so even with an install path it must leave no rule.
  run.Add(plTarget::UTILITY, "u")->SetInstallPath("/share");
  plsys::SystemTools::MakeDirectory((this->Work + "/b").c_str());
  run.Top->GetLocalGenerator()->GenerateInstallRules();
  std::string script = plTesting::ReadFile(this->Work + "/b/plon_install.plon");
  // An install path of "/" becomes "/." behind the prefix.
  std::string::size_type a =
    script.find("  FILE(INSTALL DESTINATION \"${PLON_INSTALL_PREFIX}/.\" TYPE EXECUTABLE FILES \"" +
                this->Work + "/b/a\")\n");
  std::string::size_type b = script.find(
    "  FILE(INSTALL DESTINATION \"${PLON_INSTALL_PREFIX}/lib\" TYPE STATIC_LIBRARY FILES \"" +
    this->Work + "/b/libb.a\")\n");
  // Both must be found before the order means anything: a missing rule for b gives npos, the
  // largest value, and the comparison below would still pass.
  EXPECT_NE(a, std::string::npos) << script;
  EXPECT_NE(b, std::string::npos) << script;
  EXPECT_LT(a, b);
  EXPECT_EQ(script.find("/share"), std::string::npos);
}

} // namespace
