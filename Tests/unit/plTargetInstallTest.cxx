// Tests of the install-tree decisions of a target (run-time paths, relinking or editing the
// run-time path in place, install-name directories) and of the files it adds to the build
// manifest.
#include "plTarget.h"

#include "plGlobalGenerator.h"
#include "plMakefile.h"
#include "plTargetTestSupport.h"
#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using plTesting::TargetRun;
using plTesting::Variables;
using plTesting::With;
typedef std::set<std::string> Files;

class TargetInstallTest : public plTesting::CoreScratchDirTest
{
protected:
  TargetInstallTest()
    : CoreScratchDirTest("target-install")
  {
  }
  // Rows that leave a target without a linker language or a usable run-time flag must stay silent
  // too, since the table test compares this with the empty string after its last row.
  plTesting::MessageLog Log;
};

// Two ways of correcting the run-time path at install time are compared: editing the finished
// file, or linking it again first. No row expects both, and several expect neither because the
// path needs no change or cannot be set.
TEST_F(TargetInstallTest, RelinkOrEditTheRunTimePath)
{
  // These two variables are what lets a run-time path be set at all: an empty or NOTFOUND flag
  // rules out both ways. The separator matters only to the editor, so emptying it on ELF turns
  // editing into relinking.
  const Variables platform = { { "PLON_SHARED_LIBRARY_RUNTIME_CXX_FLAG", "-Wl,-rpath," },
                               { "PLON_SHARED_LIBRARY_RUNTIME_CXX_FLAG_SEP", ":" } };
  // The format is the only difference from the platform above, so the same target goes from
  // relinking to editing when it is added.
  const Variables elf = With(platform, { { "PLON_EXECUTABLE_FORMAT", "ELF" } });
  struct Case
  {
    const char* What;
    plTarget::TargetType Type;
    Variables Vars;
    Variables Props;
    // Without an install rule nothing will be installed, and both answers are false even on ELF.
    bool InstallRule;
    bool Chrpath;
    // With SKIP_BUILD_RPATH on, the built file carries no path, so relinking is needed only if a
    // non-empty INSTALL_RPATH has to be put in. With BUILD_WITH_INSTALL_RPATH on, the file already
    // has its final path and neither step is needed.
    bool Relink;
  } const cases[] = {
    { "ELF", plTarget::SHARED_LIBRARY, elf, {}, true, true, false },
    { "no format", plTarget::SHARED_LIBRARY, platform, {}, true, false, true },
    { "another format",
      plTarget::SHARED_LIBRARY,
      With(platform, { { "PLON_EXECUTABLE_FORMAT", "MACHO" } }),
      {},
      true,
      false,
      true },
    { "ELF without the built-in editor",
      plTarget::SHARED_LIBRARY,
      With(elf, { { "PLON_NO_BUILTIN_CHRPATH", "ON" } }),
      {},
      true,
      false,
      true },
    { "ELF, built with the install path",
      plTarget::SHARED_LIBRARY,
      elf,
      { { "BUILD_WITH_INSTALL_RPATH", "ON" } },
      true,
      false,
      false },
    { "run-time paths skipped",
      plTarget::SHARED_LIBRARY,
      With(platform, { { "PLON_SKIP_RPATH", "ON" } }),
      {},
      true,
      false,
      false },
    { "no install rule", plTarget::SHARED_LIBRARY, elf, {}, false, false, false },
    { "no build-tree path and no install path",
      plTarget::SHARED_LIBRARY,
      platform,
      { { "SKIP_BUILD_RPATH", "ON" } },
      true,
      false,
      false },
    { "no build-tree path but an install path",
      plTarget::SHARED_LIBRARY,
      platform,
      { { "SKIP_BUILD_RPATH", "ON" }, { "INSTALL_RPATH", "/opt/lib" } },
      true,
      false,
      true },
    { "an empty install path counts as none",
      plTarget::SHARED_LIBRARY,
      platform,
      { { "SKIP_BUILD_RPATH", "ON" }, { "INSTALL_RPATH", "" } },
      true,
      false,
      false },
    { "an empty separator disables the editor",
      plTarget::SHARED_LIBRARY,
      With(elf, { { "PLON_SHARED_LIBRARY_RUNTIME_CXX_FLAG_SEP", "" } }),
      {},
      true,
      false,
      true },
    { "no run-time flag: neither",
      plTarget::SHARED_LIBRARY,
      { { "PLON_SHARED_LIBRARY_RUNTIME_CXX_FLAG", "" } },
      {},
      true,
      false,
      false },
    { "a NOTFOUND run-time flag",
      plTarget::SHARED_LIBRARY,
      { { "PLON_SHARED_LIBRARY_RUNTIME_CXX_FLAG", "X-NOTFOUND" } },
      {},
      true,
      false,
      false },
    { "no linker language",
      plTarget::SHARED_LIBRARY,
      elf,
      { { "LINKER_LANGUAGE", "" } },
      true,
      false,
      false },
    { "ELF executable", plTarget::EXECUTABLE, elf, {}, true, true, false },
    { "executable", plTarget::EXECUTABLE, platform, {}, true, false, true },
    { "module", plTarget::MODULE_LIBRARY, platform, {}, true, false, true },
    { "static library, ELF", plTarget::STATIC_LIBRARY, elf, {}, true, false, false },
    { "static library", plTarget::STATIC_LIBRARY, platform, {}, true, false, false },
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.What);
    TargetRun run(this->Work);
    run.Define(c.Vars);
    plTarget* t = run.Add(c.Type, "foo");
    // Set before the row's own properties, so that a row can replace it: the one that empties
    // LINKER_LANGUAGE depends on this order.
    t->SetProperty("LINKER_LANGUAGE", "CXX");
    // A target without link libraries has no build-tree path, and the rows would then expect
    // neither step for the wrong reason.
    t->AddLinkLibrary(*run.Top, "foo", "m", plTarget::GENERAL);
    TargetRun::SetProperties(t, c.Props);
    t->SetHaveInstallRule(c.InstallRule);
    // The two answers are asked of the same target, as relinking is the fallback where editing is
    // not possible: ELF gives true and false, the same target without a format gives false and
    // true.
    EXPECT_EQ(c.Chrpath, t->IsChrpathUsed(nullptr));
    EXPECT_EQ(c.Relink, t->NeedRelinkBeforeInstall(nullptr));
  }
  EXPECT_EQ("", Log.All());
}

// The two trees follow different rules: the build-tree path depends on having link libraries and
// on not being skipped, the install-tree path on a non-empty INSTALL_RPATH.
TEST_F(TargetInstallTest, RunTimePathsOfBothTrees)
{
  TargetRun run(this->Work);
  plTarget* t = run.Add(plTarget::SHARED_LIBRARY, "foo");
  // Without link libraries there is nothing to find at run time.
  EXPECT_FALSE(t->HaveBuildTreeRPATH());
  t->AddLinkLibrary(*run.Top, "foo", "m", plTarget::GENERAL);
  EXPECT_TRUE(t->HaveBuildTreeRPATH());
  // The skip property wins although the link library is still there. It stays set for the rest of
  // the test, so the install-tree answers below are given independently of it.
  t->SetProperty("SKIP_BUILD_RPATH", "ON");
  EXPECT_FALSE(t->HaveBuildTreeRPATH());

  EXPECT_FALSE(t->HaveInstallTreeRPATH());
  // Setting the property to nothing is the same as leaving it unset.
  t->SetProperty("INSTALL_RPATH", "");
  EXPECT_FALSE(t->HaveInstallTreeRPATH());
  t->SetProperty("INSTALL_RPATH", "$ORIGIN");
  EXPECT_TRUE(t->HaveInstallTreeRPATH());
}

// Directories come back with a trailing slash, or as an empty string when no directory is to be
// used. For example, INSTALL_NAME_DIR /usr/lib gives /usr/lib/, and a framework adds its versioned
// part after that.
TEST_F(TargetInstallTest, InstallNameDirectories)
{
  // Expected when a framework has no INSTALL_NAME_DIR: with no directory to put in front, only the
  // part inside the framework remains.
  const char* fw = "foo.framework/Versions/A/";
  struct Case
  {
    const char* What;
    Variables Vars;
    Variables Props;
    // Passed straight to both questions. When true, the framework part is dropped, which leaves
    // the plain output directory for the build tree and nothing for the install tree.
    bool NoFrameworkPart;
    const char* BuildTree; // "B/" stands for the output directory
    // BUILD_WITH_INSTALL_RPATH makes the build tree use this same directory, but PLON_SKIP_RPATH
    // still empties both.
    const char* InstallTree;
  } const cases[] = {
    { "library", {}, { { "INSTALL_NAME_DIR", "/usr/lib" } }, false, "B/", "/usr/lib/" },
    { "library without INSTALL_NAME_DIR", {}, {}, false, "B/", "" },
    { "platform without install names",
      { { "PLON_PLATFORM_HAS_INSTALLNAME", "OFF" } },
      { { "INSTALL_NAME_DIR", "/usr/lib" } },
      false,
      "",
      "" },
    { "run-time paths skipped",
      { { "PLON_SKIP_RPATH", "ON" } },
      { { "INSTALL_NAME_DIR", "/usr/lib" } },
      false,
      "",
      "" },
    { "build-tree path skipped", {}, { { "SKIP_BUILD_RPATH", "ON" } }, false, "", "" },
    { "built with the install name, even with run-time paths skipped",
      { { "PLON_SKIP_RPATH", "ON" } },
      { { "INSTALL_NAME_DIR", "/usr/lib" }, { "BUILD_WITH_INSTALL_RPATH", "ON" } },
      false,
      "",
      "" },
    { "built with the install name",
      {},
      { { "INSTALL_NAME_DIR", "/usr/lib" }, { "BUILD_WITH_INSTALL_RPATH", "ON" } },
      false,
      "/usr/lib/",
      "/usr/lib/" },
    { "framework",
      {},
      { { "FRAMEWORK", "ON" }, { "INSTALL_NAME_DIR", "/Library/Frameworks" } },
      false,
      "B/foo.framework/Versions/A/",
      "/Library/Frameworks/foo.framework/Versions/A/" },
    { "framework without INSTALL_NAME_DIR is relative",
      {},
      { { "FRAMEWORK", "ON" } },
      false,
      "B/foo.framework/Versions/A/",
      fw },
    { "framework part left out", {}, { { "FRAMEWORK", "ON" } }, true, "B/", "" },
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.What);
    TargetRun run(this->Work);
    run.Define(plTesting::ApplePlatform());
    // Applied after the platform's definitions, so a row can switch off something the platform
    // turned on, as PLON_PLATFORM_HAS_INSTALLNAME set to OFF does.
    run.Define(c.Vars);
    plTarget* t = run.Add(plTarget::SHARED_LIBRARY, "foo");
    t->SetProperty("LINKER_LANGUAGE", "C");
    TargetRun::SetProperties(t, c.Props);
    std::string build = c.BuildTree;
    // The scratch directory is not known when the table is written, so the marker is replaced
    // here: B/foo.framework/Versions/A/ becomes Work, then /b/, then foo.framework/Versions/A/.
    // Empty strings and absolute directories such as /usr/lib/ do not match and stay as they are.
    if (build.compare(0, 2, "B/") == 0) {
      build = this->Work + "/b/" + build.substr(2);
    }
    EXPECT_EQ(build, t->GetInstallNameDirForBuildTree(nullptr, c.NoFrameworkPart));
    EXPECT_EQ(c.InstallTree, t->GetInstallNameDirForInstallTree(nullptr, c.NoFrameworkPart));
  }
}

// The manifest must name every file a build may leave behind, including versioned names, the
// import library and the pdb file, each in its own output directory. A relative output directory
// such as bin is taken below the top binary directory.
TEST_F(TargetInstallTest, ManifestHoldsEveryProducedFile)
{
  std::string b = this->Work + "/b";
  struct Case
  {
    const char* What;
    Variables Platform;
    plTarget::TargetType Type;
    Variables Props;
    Files Expect; // below the top binary directory
  } const cases[] = {
    { "executable with VERSION",
      plTesting::LinuxPlatform(),
      plTarget::EXECUTABLE,
      { { "VERSION", "2.0" }, { "RUNTIME_OUTPUT_DIRECTORY", "bin" } },
      { "/bin/app", "/bin/app-2.0", "/bin/app.pdb" } },
    { "versioned shared library",
      plTesting::LinuxPlatform(),
      plTarget::SHARED_LIBRARY,
      { { "VERSION", "1.2.3" }, { "SOVERSION", "1" } },
      { "/libapp.so", "/libapp.so.1", "/libapp.so.1.2.3", "/libapp.pdb" } },
    { "DLL with its import library elsewhere",
      plTesting::WindowsPlatform(),
      plTarget::SHARED_LIBRARY,
      { { "ARCHIVE_OUTPUT_DIRECTORY", "lib" } },
      { "/app.dll", "/app.pdb", "/lib/app.lib" } },
    { "static library",
      plTesting::LinuxPlatform(),
      plTarget::STATIC_LIBRARY,
      {},
      { "/libapp.a", "/libapp.pdb" } },
    { "utility", plTesting::LinuxPlatform(), plTarget::UTILITY, {}, {} },
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.What);
    TargetRun run(this->Work);
    run.Define(c.Platform);
    plTarget* t = run.Add(c.Type, "app");
    t->SetProperty("LINKER_LANGUAGE", "C");
    TargetRun::SetProperties(t, c.Props);
    // Generated for a named configuration and for none, to show that the two are kept under
    // separate keys. The null configuration is stored under the empty string.
    t->GenerateTargetManifest("Debug");
    t->GenerateTargetManifest(nullptr);
    Files expect;
    // Expected names start with a slash and are joined to the binary directory as they stand, so
    // /bin/app becomes b followed by /bin/app.
    for (std::string const& f : c.Expect) {
      expect.insert(b + f);
    }
    const plTargetManifest& manifest = run.GG->GetTargetManifest();
    // A utility produces no file, and then not even an empty entry may be left for the
    // configurations that were asked for.
    if (expect.empty()) {
      EXPECT_TRUE(manifest.empty());
      continue;
    }
    // Stops the test before the lookups below, because at() throws on a missing key.
    ASSERT_EQ(2u, manifest.size());
    // Both configurations expect the same set, as no row sets a property that varies by
    // configuration. Sets also make the order of names in a row unimportant.
    EXPECT_EQ(expect, manifest.at("Debug"));
    EXPECT_EQ(expect, manifest.at(""));
  }
  EXPECT_EQ("", Log.All());
}

// The same manifest can be asked by directory, and files of different targets are then sorted by
// where they will be written.
TEST_F(TargetInstallTest, ManifestTellsWhatEachDirectoryWillHold)
{
  TargetRun run(this->Work);
  run.Define(plTesting::LinuxPlatform());
  std::string b = this->Work + "/b";
  plTarget* lib = run.Add(plTarget::SHARED_LIBRARY, "foo");
  TargetRun::SetProperties(lib, { { "LINKER_LANGUAGE", "C" }, { "SOVERSION", "1" } });
  plTarget* app = run.Add(plTarget::EXECUTABLE, "app");
  TargetRun::SetProperties(app,
                           { { "LINKER_LANGUAGE", "C" }, { "RUNTIME_OUTPUT_DIRECTORY", "bin" } });
  // Both manifests are generated before the first question, so the answer for one directory is
  // given while the other target's files are also recorded.
  lib->GenerateTargetManifest(nullptr);
  app->GenerateTargetManifest(nullptr);
  // Names come back without their directory. The executable lies in bin below this directory and
  // is not listed here, so subdirectories are not included.
  EXPECT_EQ((Files{ "libfoo.pdb", "libfoo.so", "libfoo.so.1" }), run.GG->GetDirectoryManifest(b));
  EXPECT_EQ((Files{ "app", "app.pdb" }), run.GG->GetDirectoryManifest(b + "/bin"));
  // A directory that receives no file gives an empty set, not an error.
  EXPECT_TRUE(run.GG->GetDirectoryManifest(b + "/none").empty());
}

} // namespace
