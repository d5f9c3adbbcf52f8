// The search-path machinery of the find commands: path suffixes, re-rooting under
// PLON_FIND_ROOT_PATH in its modes, duplicate suppression with full paths, the ignore lists
// and the option keywords.
#include "plFindCommon.h"

#include "hosys/SystemTools.h"
#include "plMakefile.h"
#include "plTargetTestSupport.h"
#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Opens the protected operations to the tests.
class plFindProbe : public plFindCommon
{
public:
  // Minimal bodies: the tests call the path operations directly and do not run the probe as a
  // command.
  bool InitialPass(std::vector<std::string> const&, plExecutionStatus&) override { return true; }
  plCommand* Clone() override { return new plFindProbe; }
  const char* GetName() override { return "find_probe"; }
  const char* GetTerseDocumentation() override { return ""; }
  const char* GetFullDocumentation() override { return ""; }

  using plFindCommon::AddPathInternal;
  using plFindCommon::AddPathSuffix;
  using plFindCommon::CheckCommonArgument;
  using plFindCommon::FilterPaths;
  using plFindCommon::GetIgnoredPaths;
  using plFindCommon::PathTypeEnv;
  using plFindCommon::PathTypePlon;
  using plFindCommon::PlonPathName;
  using plFindCommon::RerootPaths;
  using plFindCommon::RootMode;
  using plFindCommon::RootModeBoth;
  using plFindCommon::RootModeNever;
  using plFindCommon::RootModeOnly;
  using plFindCommon::SearchPaths;
  using plFindCommon::SearchPathSuffixes;
  using plFindCommon::SelectDefaultRootPathMode;
};

// Ties the probe to the top directory of a target run. Tests then call single steps of the path
// search on it and look at its public lists and mode.
class plFindCommonTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    this->Run.reset(new plTesting::TargetRun(plsys::SystemTools::GetCurrentWorkingDirectory()));
    this->MF = this->Run->Top;
    // A fixed start directory, different from the working directory, shows which of the two a
    // relative path is resolved against.
    this->MF->SetStartDirectory("/src/dir");
    this->Probe.SetMakefile(this->MF);
  }

  // Runs one re-rooting with the given roots and mode and returns the changed copy of the paths.
  // Null roots mean that the variable is not defined, which is not the same as a list without
  // entries.
  std::vector<std::string> Reroot(const char* roots, int mode, std::vector<std::string> paths)
  {
    if (roots) {
      this->MF->AddDefinition("PLON_FIND_ROOT_PATH", roots);
    } else {
      // A test calls this several times on one makefile, so the roots of an earlier call have to
      // be removed.
      this->MF->RemoveDefinition("PLON_FIND_ROOT_PATH");
    }
    // The mode arrives as an int; decltype gives the member's own type for the cast.
    this->Probe.RootMode = static_cast<decltype(this->Probe.RootMode)>(mode);
    this->Probe.RerootPaths(paths);
    return paths;
  }

  // Declared before Probe and so destroyed after it: the probe was given the makefile that comes
  // from this run.
  std::unique_ptr<plTesting::TargetRun> Run;
  plMakefile* MF = nullptr;
  plFindProbe Probe;
};

TEST_F(plFindCommonTest, PathSuffixesLoseOneSlashAtEachEnd)
{
  for (const char* suffix : { "", "/", "//", "/include/", "include", "//include", "a/b" }) {
    this->Probe.AddPathSuffix(suffix);
  }
  // One slash goes at each end, so "//include" keeps one. "", "/" and "//" end up empty and are
  // dropped, while a repeated suffix is kept.
  EXPECT_EQ(this->Probe.SearchPathSuffixes,
            (std::vector<std::string>{ "include", "include", "/include", "a/b" }));
}

TEST_F(plFindCommonTest, RerootingByMode)
{
  std::vector<std::string> const paths = { "/usr/lib", "/opt/a" };
  int const both = plFindProbe::RootModeBoth;
  int const only = plFindProbe::RootModeOnly;
  int const never = plFindProbe::RootModeNever;
  // The roots are taken in order, each with all the paths, and the paths as given follow last.
  EXPECT_EQ(this->Reroot("/r1;/r2", both, paths),
            (std::vector<std::string>{
              "/r1/usr/lib", "/r1/opt/a", "/r2/usr/lib", "/r2/opt/a", "/usr/lib", "/opt/a" }));
  EXPECT_EQ(this->Reroot("/r1", only, paths),
            (std::vector<std::string>{ "/r1/usr/lib", "/r1/opt/a" }));
  EXPECT_EQ(this->Reroot("/r1", never, paths), paths);
  // Without the variable even the "only" mode leaves the paths alone.
  EXPECT_EQ(this->Reroot(nullptr, only, paths), paths);
  EXPECT_EQ(this->Reroot(";", both, paths), paths);
  // The variable is defined but names no root: "both" still has the original paths to offer,
  // "only" has nothing.
  EXPECT_TRUE(this->Reroot(";", only, paths).empty());
  // The root "/" loses its slash and becomes an empty prefix, so each path maps to itself.
  EXPECT_EQ(this->Reroot("/", only, paths), paths);
  // A trailing slash of a root is dropped; a path inside the root stays, the root itself does
  // not count as inside.
  EXPECT_EQ(this->Reroot("/sys/root/", only, { "/sys/root/lib", "/sys/root" }),
            (std::vector<std::string>{ "/sys/root/lib", "/sys/root/sys/root" }));
}

TEST_F(plFindCommonTest, EachFullPathIsAddedOnceAtItsFirstPlace)
{
  this->Probe.AddPathInternal("/usr/lib", plFindProbe::PathTypePlon);
  this->Probe.AddPathInternal("/opt", plFindProbe::PathTypePlon);
  // Collapses to "/usr/lib", which is already listed, so it is dropped although its path type is
  // another.
  this->Probe.AddPathInternal("/usr/./lib/", plFindProbe::PathTypeEnv);
  this->Probe.AddPathInternal("", plFindProbe::PathTypeEnv);
  // The same relative text gives two entries, because the type picks the base: the start directory
  // for PathTypePlon, the working directory for PathTypeEnv.
  this->Probe.AddPathInternal("sub", plFindProbe::PathTypePlon);
  this->Probe.AddPathInternal("sub", plFindProbe::PathTypeEnv);
  EXPECT_EQ(
    this->Probe.SearchPaths,
    (std::vector<std::string>{ "/usr/lib", "/opt", "/src/dir/sub", plTesting::Cwd() + "/sub" }));
}

TEST_F(plFindCommonTest, IgnoredDirectoriesMatchExactly)
{
  this->MF->AddDefinition("PLON_SYSTEM_IGNORE_PATH", "/usr/lib/");
  this->MF->AddDefinition("PLON_IGNORE_PATH", "/a//b;;/c");
  std::set<std::string> ignored;
  // Both variables feed one set. Entries are normalized first, so "/usr/lib/" loses its slash and
  // "/a//b" becomes "/a/b"; the empty element between the semicolons is skipped.
  this->Probe.GetIgnoredPaths(ignored);
  EXPECT_EQ(ignored, (std::set<std::string>{ "/usr/lib", "/a/b", "/c" }));
  std::vector<std::string> paths = { "/usr/lib64", "/usr/lib", "/usr/lib/x", "/a/b", "/d" };
  // Whole paths are compared, not prefixes: "/usr/lib64" and "/usr/lib/x" both stay when
  // "/usr/lib" is ignored.
  plFindProbe::FilterPaths(paths, ignored);
  EXPECT_EQ(paths, (std::vector<std::string>{ "/usr/lib64", "/usr/lib/x", "/d" }));
}

TEST_F(plFindCommonTest, RootModeFromVariableAndKeywords)
{
  // This name forms the end of the variable that is read, PLON_FIND_ROOT_PATH_MODE_LIBRARY.
  this->Probe.PlonPathName = "LIBRARY";
  struct
  {
    const char* Value;
    int Mode;
  } const cases[] = { { "NEVER", plFindProbe::RootModeNever },
                      { "ONLY", plFindProbe::RootModeOnly },
                      { "BOTH", plFindProbe::RootModeBoth },
                      { "never", plFindProbe::RootModeBoth },
                      { "", plFindProbe::RootModeBoth } };
  // All rows use one probe, so each starts with the mode that the row before it left. Values match
  // in upper case only: "never" does not select RootModeNever.
  for (auto const& c : cases) {
    this->MF->AddDefinition("PLON_FIND_ROOT_PATH_MODE_LIBRARY", c.Value);
    this->Probe.SelectDefaultRootPathMode();
    EXPECT_EQ(this->Probe.RootMode, c.Mode) << c.Value;
  }
  // A keyword replaces the mode that came from the variable, and a later keyword replaces an
  // earlier one. True means that the argument was taken.
  EXPECT_TRUE(this->Probe.CheckCommonArgument("ONLY_PLON_FIND_ROOT_PATH"));
  EXPECT_EQ(this->Probe.RootMode, plFindProbe::RootModeOnly);
  EXPECT_TRUE(this->Probe.CheckCommonArgument("NO_PLON_FIND_ROOT_PATH"));
  EXPECT_EQ(this->Probe.RootMode, plFindProbe::RootModeNever);
  // Keywords are case sensitive too, so this spelling is not taken.
  EXPECT_FALSE(this->Probe.CheckCommonArgument("no_default_path"));
}

} // namespace
