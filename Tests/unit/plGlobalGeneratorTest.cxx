// Tests of the run-wide services of the global generator that no project reaches on its own:
// the default global targets, install components and export sets, rule hashes and target
// summaries, target sets, and the runs of the build tool.
#include "plGlobalGenerator.h"

#include "plCustomCommand.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSourceFile.h"
#include "plSystemTools.h"
#include "plTargetTestSupport.h"
#include "plTestSupport.h"
#include "plon.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using plTesting::ReadFile;
using plTesting::TargetRun;
using plTesting::WriteFile;
typedef std::vector<std::string> Words;

// A generator with the makefile generator's target names and no build files of its own.
class MakeStyleGenerator : public plGlobalGenerator
{
public:
  // The base class returns null for seven of these names, and a target without a name is left out
  // of the defaults. Giving them all here lets the tests reach targets such as "edit_cache" and
  // "install/strip", which a plain plGlobalGenerator does not produce.
  const char* GetAllTargetName() const override { return "all"; }
  const char* GetInstallTargetName() const override { return "install"; }
  const char* GetInstallLocalTargetName() const override { return "install/local"; }
  const char* GetInstallStripTargetName() const override { return "install/strip"; }
  const char* GetPreinstallTargetName() const override { return "preinstall"; }
  const char* GetTestTargetName() const override { return "test"; }
  const char* GetPackageTargetName() const override { return "package"; }
  const char* GetPackageSourceTargetName() const override { return "package_source"; }
  const char* GetEditCacheTargetName() const override { return "edit_cache"; }
  const char* GetRebuildCacheTargetName() const override { return "rebuild_cache"; }
  const char* GetCleanTargetName() const override { return "clean"; }

  using plGlobalGenerator::FillLocalGeneratorToTargetMap;
  using plGlobalGenerator::FillProjectMap;
};

class GlobalGeneratorTest : public plTesting::CoreScratchDirTest
{
protected:
  GlobalGeneratorTest()
    : CoreScratchDirTest("global-generator")
  {
  }
  void SetUp() override
  {
    // The base set-up has to come first, since the next line builds its path on Work.
    CoreScratchDirTest::SetUp();
    // CheckRuleHashes and WriteSummary keep their files in this directory. The tests call these
    // services directly, without a configure step, so the directory is made by hand.
    plsys::SystemTools::MakeDirectory((this->Work + "/b/PlonFiles").c_str());
  }

  // The default targets of a run, the top directory holding PLON_COMMAND.
  static std::map<std::string, plTarget> Defaults(TargetRun& run)
  {
    // The definition must stand before the targets are created, because the cache and install
    // commands begin with its value. The map starts empty on each call, so a test can change a
    // definition or property and call Defaults again on the same run.
    run.Top->AddDefinition("PLON_COMMAND", "/opt/bin/plon");
    std::map<std::string, plTarget> targets;
    run.GG->CreateDefaultGlobalTargets(targets);
    return targets;
  }
  // The names come in the map's byte order, not in the order of creation. Capitals sort before
  // small letters, so "PACKAGE" stands before "list_install_components", and the expected lists
  // must be written that way.
  static Words Names(std::map<std::string, plTarget> const& targets)
  {
    Words names;
    for (auto const& t : targets) {
      names.push_back(t.first);
    }
    return names;
  }
  // The words of the target's single command line, "<none>" without one.
  static Words Command(plTarget& target)
  {
    plCustomCommandLines const& lines = target.GetPostBuildCommands().at(0).GetCommandLines();
    // Words after the first command line would go unseen here, so a target that gains a second
    // line needs its own check.
    return lines.empty() ? Words{ "<none>" } : Words(lines[0].begin(), lines[0].end());
  }
  static Words Utilities(plTarget& target)
  {
    return Words(target.GetUtilities().begin(), target.GetUtilities().end());
  }

  // Gathers the messages reported while a test runs. The build tests search its text, and clear it
  // between two failures so that an earlier message cannot satisfy a later check.
  plTesting::MessageLog Log;
};

TEST_F(GlobalGeneratorTest, BaseDefaultsNameTheGenericTargets)
{
  plGlobalGenerator gg;
  EXPECT_STREQ("Generic", gg.GetName());
  EXPECT_STREQ(".", gg.GetPlonCFGInitDirectory());
  EXPECT_STREQ("ALL_BUILD", gg.GetAllTargetName());
  EXPECT_STREQ("INSTALL", gg.GetInstallTargetName());
  EXPECT_STREQ("RUN_TESTS", gg.GetTestTargetName());
  EXPECT_STREQ("PACKAGE", gg.GetPackageTargetName());
  // Null, rather than an empty string, is how a generator says it has no such target.
  for (const char* none : { gg.GetInstallLocalTargetName(),
                            gg.GetInstallStripTargetName(),
                            gg.GetPreinstallTargetName(),
                            gg.GetPackageSourceTargetName(),
                            gg.GetEditCacheTargetName(),
                            gg.GetRebuildCacheTargetName(),
                            gg.GetCleanTargetName() }) {
    EXPECT_EQ(nullptr, none);
  }
  EXPECT_FALSE(gg.IsMultiConfig());
  EXPECT_EQ(nullptr, gg.GetExtraGeneratorName());
}

TEST_F(GlobalGeneratorTest, PlainTreeGetsOnlyTheCacheTargets)
{
  TargetRun run(this->Work, new MakeStyleGenerator);
  auto targets = Defaults(run);
  // Install is not enabled, testing is not defined and the build tree holds no Bundo
  // configuration, so the two cache targets are all that remain.
  EXPECT_EQ((Words{ "edit_cache", "rebuild_cache" }), Names(targets));

  plTarget& edit = targets.at("edit_cache");
  EXPECT_EQ(plTarget::GLOBAL_TARGET, edit.GetType());
  EXPECT_STREQ("TRUE", edit.GetProperty("EXCLUDE_FROM_ALL"));
  EXPECT_EQ((Words{ "/opt/bin/plon", "-i", "." }), Command(edit));
  EXPECT_STREQ("Running interactive Plon command-line interface...",
               edit.GetProperty("EchoString"));
  EXPECT_EQ(nullptr, edit.GetProperty("FOLDER"));

  plTarget& rebuild = targets.at("rebuild_cache");
  // The $(...) references must reach the command unexpanded: they are make variables, which the
  // build tool fills in when it runs the rule.
  EXPECT_EQ((Words{ "/opt/bin/plon", "-H$(PLON_SOURCE_DIR)", "-B$(PLON_BINARY_DIR)" }),
            Command(rebuild));
  EXPECT_STREQ("Running Plon to regenerate build system...", rebuild.GetProperty("EchoString"));

  // With an edit command defined, edit_cache changes from "plon -i ." to that program with the
  // source and binary directories as arguments, and its message changes too. The second call to
  // Defaults builds the targets afresh and so sees the new definition.
  run.Top->AddDefinition("PLON_EDIT_COMMAND", "/opt/bin/cplon");
  targets = Defaults(run);
  EXPECT_EQ((Words{ "/opt/bin/cplon", "-H$(PLON_SOURCE_DIR)", "-B$(PLON_BINARY_DIR)" }),
            Command(targets.at("edit_cache")));
  EXPECT_STREQ("Running Plon cache editor...", targets.at("edit_cache").GetProperty("EchoString"));
}

TEST_F(GlobalGeneratorTest, FullTreeGetsEveryTarget)
{
  TargetRun run(this->Work, new MakeStyleGenerator);
  std::string b = this->Work + "/b";
  // Being there is enough: an empty configuration file brings in "package", and the next one
  // brings in "package_source".
  ASSERT_TRUE(WriteFile(b + "/BundoConfig.plon", ""));
  ASSERT_TRUE(WriteFile(b + "/BundoSourceConfig.plon", ""));
  run.Top->AddDefinition("PLON_TESTING_ENABLED", "1");
  run.Top->AddDefinition("PLON_STRIP", "/usr/bin/strip");
  run.GG->EnableInstallTarget();
  // Five calls leave two components. The second "b" is a duplicate, and the empty and null names
  // are ignored, so the list target further down reports "a" "b" in sorted order.
  run.GG->AddInstallComponent("b");
  run.GG->AddInstallComponent("a");
  run.GG->AddInstallComponent("b");
  run.GG->AddInstallComponent("");
  run.GG->AddInstallComponent(nullptr);
  auto targets = Defaults(run);
  std::string bundo = run.Pl->GetBundoCommand();

  EXPECT_EQ((Words{ "edit_cache",
                    "install",
                    "install/local",
                    "install/strip",
                    "list_install_components",
                    "package",
                    "package_source",
                    "rebuild_cache",
                    "test" }),
            Names(targets));
  for (auto& t : targets) {
    EXPECT_STREQ("TRUE", t.second.GetProperty("EXCLUDE_FROM_ALL")) << t.first;
    EXPECT_EQ(1u, t.second.GetPostBuildCommands().size()) << t.first;
  }

  plTarget& package = targets.at("package");
  EXPECT_EQ((Words{ bundo, "--config", "./BundoConfig.plon" }), Command(package));
  // This generator names a preinstall target, so packaging depends on that instead of on "all".
  // The name is a dependency only and does not appear in the map of default targets above.
  EXPECT_EQ((Words{ "preinstall" }), Utilities(package));
  EXPECT_STREQ(b.c_str(), package.GetPostBuildCommands()[0].GetWorkingDirectory());

  plTarget& source = targets.at("package_source");
  // The source configuration is passed twice, first relative to the build directory and then by
  // its full path. The binary package above gets the relative form alone.
  EXPECT_EQ((Words{ bundo, "--config", "./BundoSourceConfig.plon", b + "/BundoSourceConfig.plon" }),
            Command(source));
  // Packaging the sources needs nothing built, so this target has no dependency.
  EXPECT_TRUE(Utilities(source).empty());
  EXPECT_STREQ("Run Bundo packaging tool for source...", source.GetProperty("EchoString"));

  EXPECT_EQ((Words{ run.Pl->GetPruvoCommand(), "--force-new-pruvo-process", "$(ARGS)" }),
            Command(targets.at("test")));
  // Unlike "package", whose command is tied to the top of the build tree, the test command has no
  // working directory set.
  EXPECT_EQ(nullptr, targets.at("test").GetPostBuildCommands()[0].GetWorkingDirectory());

  plTarget& list = targets.at("list_install_components");
  EXPECT_STREQ("Available install components are: \"a\" \"b\"", list.GetProperty("EchoString"));
  EXPECT_EQ((Words{ "<none>" }), Command(list));

  EXPECT_EQ((Words{ "/opt/bin/plon", "-P", "plon_install.plon" }), Command(targets.at("install")));
  EXPECT_EQ((Words{ "preinstall" }), Utilities(targets.at("install")));
  EXPECT_EQ((Words{ "/opt/bin/plon", "-DPLON_INSTALL_LOCAL_ONLY=1", "-P", "plon_install.plon" }),
            Command(targets.at("install/local")));
  EXPECT_EQ((Words{ "/opt/bin/plon", "-DPLON_INSTALL_DO_STRIP=1", "-P", "plon_install.plon" }),
            Command(targets.at("install/strip")));
  EXPECT_STREQ("Installing the project stripped...",
               targets.at("install/strip").GetProperty("EchoString"));
}

TEST_F(GlobalGeneratorTest, InstallTargetsFollowTheirSettings)
{
  struct Case
  {
    const char* What;
    const char* Strip;
    // Whether "install/strip" is expected. An empty value and one ending in NOTFOUND both count as
    // no strip program, but "OFF" is taken as a program name: the value is not read as a boolean.
    bool HasStrip;
  } const cases[] = {
    { "strip unset", nullptr, false },
    { "strip empty", "", false },
    { "strip not found", "strip-NOTFOUND", false },
    { "strip a false word", "OFF", true },
  };
  for (Case const& c : cases) {
    // A fresh run for each case keeps the PLON_STRIP of one case from reaching the next.
    TargetRun run(this->Work, new MakeStyleGenerator);
    run.GG->EnableInstallTarget();
    // Null leaves the variable undefined, which is a separate case from defining it as an empty
    // string.
    if (c.Strip) {
      run.Top->AddDefinition("PLON_STRIP", c.Strip);
    }
    auto targets = Defaults(run);
    EXPECT_EQ(c.HasStrip, targets.count("install/strip") != 0) << c.What;
    EXPECT_STREQ("Only default component available",
                 targets.at("list_install_components").GetProperty("EchoString"))
      << c.What;
  }

  // Building the generator's own tree installs with the program it builds.
  TargetRun own(this->Work, new MakeStyleGenerator);
  own.GG->EnableInstallTarget();
  // This definition marks the tree as the generator's own. Defaults still sets PLON_COMMAND to
  // /opt/bin/plon, yet the install command must begin with plain "plon".
  own.Top->AddDefinition("Plon_BINARY_DIR", this->Work.c_str());
  auto targets = Defaults(own);
  EXPECT_EQ((Words{ "plon", "-P", "plon_install.plon" }), Command(targets.at("install")));
}

TEST_F(GlobalGeneratorTest, GenericGeneratorDependsOnItsAllTargetUnlessSkipped)
{
  std::string b = this->Work + "/b";
  ASSERT_TRUE(WriteFile(b + "/BundoConfig.plon", ""));
  {
    // Without a generator argument the run has the generic names. No preinstall target exists
    // there, so INSTALL and PACKAGE fall back to depending on ALL_BUILD.
    TargetRun run(this->Work);
    run.GG->EnableInstallTarget();
    auto targets = Defaults(run);
    // The cache targets and the strip and local installs are missing because the generic generator
    // has no names for them. RUN_TESTS has a name but is missing too, as testing is not enabled in
    // this run.
    EXPECT_EQ((Words{ "INSTALL", "PACKAGE", "list_install_components" }), Names(targets));
    EXPECT_EQ((Words{ "ALL_BUILD" }), Utilities(targets.at("PACKAGE")));
    EXPECT_EQ((Words{ "ALL_BUILD" }), Utilities(targets.at("INSTALL")));
  }
  {
    TargetRun run(this->Work);
    run.GG->EnableInstallTarget();
    // The two settings are read as booleans and apart from each other. "1" drops the dependency of
    // PACKAGE, while "OFF" leaves that of INSTALL in place although the variable is defined.
    run.Top->AddDefinition("PLON_SKIP_PACKAGE_ALL_DEPENDENCY", "1");
    run.Top->AddDefinition("PLON_SKIP_INSTALL_ALL_DEPENDENCY", "OFF");
    auto targets = Defaults(run);
    EXPECT_TRUE(Utilities(targets.at("PACKAGE")).empty());
    EXPECT_EQ((Words{ "ALL_BUILD" }), Utilities(targets.at("INSTALL")));
  }
}

TEST_F(GlobalGeneratorTest, FolderPropertyOnlyWithUseFolders)
{
  TargetRun run(this->Work, new MakeStyleGenerator);
  run.Pl->SetProperty("USE_FOLDERS", "OFF");
  EXPECT_EQ(nullptr, Defaults(run).at("edit_cache").GetProperty("FOLDER"));
  // The properties are read each time the targets are created, so one run can serve all three
  // settings. Without PREDEFINED_TARGETS_FOLDER the folder falls back to a fixed name.
  run.Pl->SetProperty("USE_FOLDERS", "ON");
  EXPECT_STREQ("PlonPredefinedTargets", Defaults(run).at("edit_cache").GetProperty("FOLDER"));
  run.Pl->SetProperty("PREDEFINED_TARGETS_FOLDER", "Tools");
  EXPECT_STREQ("Tools", Defaults(run).at("rebuild_cache").GetProperty("FOLDER"));
}

TEST_F(GlobalGeneratorTest, ExportSetsAndTheConfigureReset)
{
  TargetRun run(this->Work);
  plTarget* a = run.Add(plTarget::STATIC_LIBRARY, "a");
  plTarget* b = run.Add(plTarget::STATIC_LIBRARY, "b");
  // An empty set name, a null set name and a null target are all ignored. The third call must not
  // leave an empty "set" behind either, hence the null expected for it below.
  run.GG->AddTargetToExports("", a, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  run.GG->AddTargetToExports(nullptr, a, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  run.GG->AddTargetToExports("set", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(nullptr, run.GG->GetExportSet(""));
  EXPECT_EQ(nullptr, run.GG->GetExportSet("set"));

  run.GG->AddTargetToExports("set", a, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  run.GG->AddTargetToExports("set", b, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  // Adding a target again is not filtered out: the set becomes a, b, a in the order of the calls,
  // with three entries.
  run.GG->AddTargetToExports("set", a, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  const plGlobalGenerator::TargetExportList* set = run.GG->GetExportSet("set");
  ASSERT_NE(nullptr, set);
  ASSERT_EQ(3u, set->size());
  EXPECT_EQ(a, (*set)[0]->Target);
  EXPECT_EQ(b, (*set)[1]->Target);
  EXPECT_EQ(a, (*set)[2]->Target);
  // The pointer taken above is not used past this call. The set has to be asked for again, and is
  // then gone.
  run.GG->ClearExportSets();
  EXPECT_EQ(nullptr, run.GG->GetExportSet("set"));

  run.GG->EnableInstallTarget();
  run.GG->AddInstallComponent("Dev");
  run.GG->AddInstallComponent("app");
  EXPECT_EQ((std::set<std::string>{ "Dev", "app" }), run.GG->GetInstallComponents());
  // The language's settings have to be defined before it is enabled, as enabling it is what fills
  // the tables. The extension is given as "c" without a dot but is looked up as ".c".
  run.Top->AddDefinition("PLON_C_SOURCE_FILE_EXTENSIONS", "c");
  run.Top->AddDefinition("PLON_C_LINKER_PREFERENCE", "10");
  run.GG->SetLanguageEnabled("C", run.Top);
  // Shows that the table was filled. Without this, the null expected after the reset would prove
  // nothing.
  ASSERT_STREQ("C", run.GG->GetLanguageFromExtension(".c"));
  run.GG->ResetConfigureTables();
  EXPECT_FALSE(run.GG->GetLanguageEnabled("C"));
  EXPECT_EQ(nullptr, run.GG->GetLanguageFromExtension(".c"));
  // The preference was defined as 10; after the reset the lookup gives 0, as for a language that
  // was not enabled.
  EXPECT_EQ(0, run.GG->GetLinkerPreference("C"));
  EXPECT_TRUE(run.GG->GetInstallComponents().empty());
  EXPECT_FALSE(run.GG->GetInstallTargetEnabled());
}

TEST_F(GlobalGeneratorTest, RuleHashesRemoveTheOutputsOfChangedRules)
{
  TargetRun run(this->Work);
  std::string b = this->Work + "/b";
  std::string hashes = b + "/PlonFiles/PlonRuleHashes.txt";
  plsys::SystemTools::MakeDirectory((b + "/sub").c_str());
  // Four outputs really exist on disk. changed-too.txt and gone-lost.txt are named by rules but
  // not written, and the second step depends on gone-lost.txt being absent.
  for (const char* f : { "/changed.txt", "/same.txt", "/gone-kept.txt", "/sub/x y.txt" }) {
    ASSERT_TRUE(WriteFile(b + f, "out"));
  }

  // An output outside the build tree is keyed by its full path.
  std::string outside = this->Work + "/outside.txt";
  ASSERT_TRUE(WriteFile(outside, "out"));
  run.GG->AddRuleHash({ outside }, "");
  run.GG->AddRuleHash({ b + "/changed.txt", b + "/changed-too.txt" }, "dircmd one");
  run.GG->AddRuleHash({ b + "/same.txt" }, "dirsame");
  run.GG->AddRuleHash({ b + "/gone-kept.txt" }, "dirgone");
  run.GG->AddRuleHash({ b + "/gone-lost.txt" }, "dirlost");
  run.GG->AddRuleHash({ b + "/sub/x y.txt" }, "dirblank");
  // A rule without outputs has nothing to be keyed by, so it adds no entry and must do no harm.
  run.GG->AddRuleHash({}, "nothing");
  run.GG->CheckRuleHashes();
  std::string first = ReadFile(hashes);
  // The comparison stops just after the second entry: "changed.txt\n" is 12 characters long, which
  // is the number added to the position found. Keys inside the build tree are relative to it, so b
  // + "/changed.txt" is recorded as "changed.txt".
  EXPECT_EQ("# Hashes of file build rules.\n"
            "d41d8cd98f00b204e9800998ecf8427e " +
              outside +
              "\n"
              "5afa223d3af564ac3f6131a7327f98aa changed.txt\n",
            first.substr(0, first.find("changed.txt\n") + 12))
    << first;
  // The key is the rest of the line after the hash and one blank, so a blank inside a file name
  // has to survive both the writing and the reading back.
  EXPECT_NE(std::string::npos, first.find(" sub/x y.txt\n"));
  // Six keys; a rule's second output is not recorded.
  EXPECT_EQ(7, std::count(first.begin(), first.end(), '\n'));
  EXPECT_EQ(std::string::npos, first.find("changed-too"));

  // The next generate step: one rule changed, one unchanged, two switched off (one output
  // still there), plus lines that are no entries.
  ASSERT_TRUE(WriteFile(hashes, first + "# a comment line of more than 34 characters\nshort\n"));
  // A new run shares nothing in memory with the first one. What it knows of the earlier rules
  // comes from the hash file.
  TargetRun next(this->Work);
  // Same output, other rule text: the hash differs from the recorded one, so the check deletes
  // changed.txt and the build has to make it again.
  next.GG->AddRuleHash({ b + "/changed.txt" }, "dircmd two");
  next.GG->AddRuleHash({ b + "/same.txt" }, "dirsame");
  next.GG->AddRuleHash({ b + "/sub/x y.txt" }, "dirblank");
  next.GG->CheckRuleHashes();
  EXPECT_FALSE(plTesting::Exists(b + "/changed.txt"));
  EXPECT_TRUE(plTesting::Exists(b + "/same.txt"));
  EXPECT_TRUE(plTesting::Exists(b + "/sub/x y.txt"));
  std::string second = ReadFile(hashes);
  // No rule of this run names gone-kept.txt, but the file still exists, so its old hash is carried
  // over. If the rule comes back changed in a later run, the stale output can still be recognised.
  EXPECT_NE(std::string::npos, second.find(" gone-kept.txt\n")) << second;
  // This one has neither a rule nor a file any more, so its entry is dropped.
  EXPECT_EQ(std::string::npos, second.find("gone-lost")) << second;
  // The outside file also lost its rule and still exists, so its full-path key is kept in the same
  // way.
  EXPECT_NE(std::string::npos, second.find(" " + outside + "\n")) << second;
  EXPECT_EQ(std::string::npos, second.find("comment")) << second;

  // Nothing left to remember: the file goes.
  plsys::SystemTools::RemoveFile((b + "/gone-kept.txt").c_str());
  // With these removals no recorded output is left on disk, as changed.txt already went in the
  // second step. The last run adds no rules, so no entry survives.
  plsys::SystemTools::RemoveFile(outside.c_str());
  plsys::SystemTools::RemoveFile((b + "/same.txt").c_str());
  plsys::SystemTools::RemoveFile((b + "/sub/x y.txt").c_str());
  TargetRun last(this->Work);
  last.GG->CheckRuleHashes();
  EXPECT_FALSE(plTesting::Exists(hashes));
}

TEST_F(GlobalGeneratorTest, SummariesListTargetsAndLabels)
{
  TargetRun run(this->Work);
  std::string b = this->Work + "/b";
  plTarget* zed = run.Add(plTarget::EXECUTABLE, "zed");
  plTarget* app = run.Add(plTarget::EXECUTABLE, "app");
  plTarget* bare = run.Add(plTarget::UTILITY, "bare");
  // An imported target is not built here, so it must not show up in the list of target
  // directories.
  run.Import(plTarget::SHARED_LIBRARY, "imported");
  // The empty element between the two semicolons is dropped: the labels file lists "one" and "two"
  // with no blank entry.
  zed->SetProperty("LABELS", "one;;two");
  for (const char* f : { "/z1.c", "/z2.c", "/a.c" }) {
    ASSERT_TRUE(WriteFile(this->Work + f, ""));
  }
  run.AddSource(zed, "z1.c", nullptr)->SetProperty("LABELS", "fast;unit");
  run.AddSource(zed, "z2.c", nullptr);
  // Set but empty is not the same as unset. app still gets a labels file, without the section for
  // target labels, whereas bare has no such property and loses its file.
  app->SetProperty("LABELS", "");
  run.AddSource(app, "a.c", nullptr);
  // A labels file of a target that no longer has labels goes.
  plsys::SystemTools::MakeDirectory(bare->GetSupportDirectory().c_str());
  ASSERT_TRUE(WriteFile(bare->GetSupportDirectory() + "/Labels.txt", "old"));

  // The generate step finds the sources' full paths before it writes the summaries.
  ASSERT_TRUE(zed->FindSourceFiles());
  ASSERT_TRUE(app->FindSourceFiles());
  run.GG->WriteSummary();
  // The directories come out by target name (app, bare, zed), although zed was added first.
  EXPECT_EQ(b + "/PlonFiles/app.dir\n" + b + "/PlonFiles/bare.dir\n" + b + "/PlonFiles/zed.dir\n",
            ReadFile(b + "/PlonFiles/TargetDirectories.txt"));
  // The target's own labels come first, then each source with its labels indented below it. z2.c
  // has none and is listed by its path alone.
  EXPECT_EQ("# Target labels\n one\n two\n# Source files and their labels\n" + this->Work +
              "/z1.c\n fast\n unit\n" + this->Work + "/z2.c\n",
            ReadFile(b + "/PlonFiles/zed.dir/Labels.txt"));
  EXPECT_EQ("# Source files and their labels\n" + this->Work + "/a.c\n",
            ReadFile(b + "/PlonFiles/app.dir/Labels.txt"));
  EXPECT_FALSE(plTesting::Exists(bare->GetSupportDirectory() + "/Labels.txt"));
}

TEST_F(GlobalGeneratorTest, TargetSetsFollowDependenciesAndExclusion)
{
  TargetRun run(this->Work);
  plMakefile* sub = run.AddDirectory(run.Top, this->Work, this->Work + "/b/sub");
  plMakefile* off = run.AddDirectory(run.Top, this->Work, this->Work + "/b/off");
  plLocalGenerator* top = run.Top->GetLocalGenerator();
  // The exclusion is put on the directory, not on its target c, so c can enter a set only through
  // a target that depends on it.
  off->SetProperty("EXCLUDE_FROM_ALL", "TRUE");
  plTarget* a = run.Add(plTarget::UTILITY, "a");
  plTarget* b = run.Add(plTarget::UTILITY, "b", sub);
  plTarget* c = run.Add(plTarget::UTILITY, "c", off);
  plTarget* all = run.Add(plTarget::UTILITY, "ALL_BUILD", sub);
  // a -> b -> c -> b: the cycle ends the walk.
  run.GG->GetTargetDirectDepends(*a).insert(b);
  run.GG->GetTargetDirectDepends(*b).insert(c);
  run.GG->GetTargetDirectDepends(*c).insert(b);

  plTargetDependSet project;
  plTargetDependSet original;
  run.GG->GetTargetSets(project, original, top, run.GG->GetLocalGenerators());
  // Only targets taken directly from the directories are here. c is left out because its directory
  // is excluded, and ALL_BUILD because a root-only target counts for its own directory and the
  // walk starts from top.
  EXPECT_EQ((plTargetDependSet{ a, b }), original);
  // The second set adds what the first depends on: a leads to b and b to c, so c comes in despite
  // its excluded directory.
  EXPECT_EQ((plTargetDependSet{ a, b, c }), project);
  EXPECT_TRUE(run.GG->IsRootOnlyTarget(all));

  plTargetDependSet fromSub;
  plTargetDependSet originalSub;
  run.GG->GetTargetSets(
    fromSub, originalSub, sub->GetLocalGenerator(), { sub->GetLocalGenerator() });
  // With sub itself as the root, its ALL_BUILD is accepted. a is absent because top is not among
  // the directories given.
  EXPECT_EQ((plTargetDependSet{ b, all }), originalSub);

  EXPECT_TRUE(run.GG->IsExcluded(top, off->GetLocalGenerator()));
  // Exclusion is relative to the root asked about: a directory is not excluded from itself.
  EXPECT_FALSE(run.GG->IsExcluded(off->GetLocalGenerator(), off->GetLocalGenerator()));
  EXPECT_FALSE(run.GG->IsExcluded(top, *b));
  // The property on the target is enough to exclude it, even though its directory sub is not
  // excluded.
  b->SetProperty("EXCLUDE_FROM_ALL", "1");
  EXPECT_TRUE(run.GG->IsExcluded(top, *b));
}

TEST_F(GlobalGeneratorTest, ProjectsAndAllTargetsOfDirectories)
{
  // The plain pointer is kept beside the run because the two Fill methods are public in this class
  // alone. The test hands the generator to the run and does not delete it.
  MakeStyleGenerator* gg = new MakeStyleGenerator;
  TargetRun run(this->Work, gg);
  plMakefile* sub = run.AddDirectory(run.Top, this->Work, this->Work + "/b/sub");
  plMakefile* off = run.AddDirectory(sub, this->Work, this->Work + "/b/off");
  plLocalGenerator* top = run.Top->GetLocalGenerator();
  run.Top->SetProjectName("P");
  sub->SetProjectName("Q");
  off->SetProjectName("Q");
  off->SetProperty("EXCLUDE_FROM_ALL", "TRUE");
  plTarget* app = run.Add(plTarget::UTILITY, "app");
  plTarget* tool = run.Add(plTarget::UTILITY, "tool", sub);
  plTarget* hidden = run.Add(plTarget::UTILITY, "hidden", off);
  plTarget* gen = run.Add(plTarget::UTILITY, "gen", off);
  // The dependency crosses from sub into the excluded directory off. It is the one thing that
  // brings gen into the sets of top and sub below.
  gg->GetTargetDirectDepends(*tool).insert(gen);

  // A directory is listed under its own project and every other one above it, once each.
  gg->FillProjectMap();
  plGlobalGenerator::ProjectMapType const& projects = gg->GetProjectMap();
  EXPECT_EQ(2u, projects.size());
  EXPECT_EQ(
    (std::vector<plLocalGenerator*>{ top, sub->GetLocalGenerator(), off->GetLocalGenerator() }),
    projects.at("P"));
  EXPECT_EQ((std::vector<plLocalGenerator*>{ sub->GetLocalGenerator(), off->GetLocalGenerator() }),
            projects.at("Q"));
  // A project name limits the search to the directories listed for it: app lives in top, which
  // belongs to P alone, so Q does not find it. A null project searches them all.
  EXPECT_EQ(tool, gg->FindTarget("Q", "tool"));
  EXPECT_EQ(nullptr, gg->FindTarget("Q", "app"));
  EXPECT_EQ(app, gg->FindTarget(nullptr, "app"));
  // The question is whether some target in the project depends on the given one. tool needs gen,
  // but nothing needs tool.
  EXPECT_TRUE(gg->IsDependedOn("P", gen));
  EXPECT_FALSE(gg->IsDependedOn("P", tool));

  // A target of an excluded directory is in the all target of its own directory only; a
  // dependency goes wherever its dependent goes.
  gg->FillLocalGeneratorToTargetMap();
  plGlobalGenerator::LocalGeneratorTargetMap const& all = gg->GetLocalGeneratorToTargetMap();
  EXPECT_EQ((std::set<plTarget*>{ app, tool, gen }), all.at(top));
  EXPECT_EQ((std::set<plTarget*>{ tool, gen }), all.at(sub->GetLocalGenerator()));
  // For its own directory the exclusion does not count, so hidden appears here and in neither of
  // the other two sets.
  EXPECT_EQ((std::set<plTarget*>{ hidden, gen }), all.at(off->GetLocalGenerator()));
}

// ---- Build-tool runs ------------------------------------------------------------------------

class GlobalGeneratorBuildTest : public GlobalGeneratorTest
{
protected:
  // A stand-in build tool: prints its arguments and the given text, exits with the code.
  std::string Tool(const char* name, const char* text, int code)
  {
    std::string path = this->Work + "/" + name;
    // The text is placed between single quotes in the script and so must not contain one itself.
    // It is an argument of printf and not its format, so percent signs and backslashes print as
    // they are.
    std::string script = "#!/bin/sh\necho \"args: $*\"\nprintf '%s\\n' '" + std::string(text) +
      "'\nexit " + std::to_string(code) + "\n";
    EXPECT_TRUE(WriteFile(path, script));
    // The script is run directly as a program, so it needs the execute permission.
    chmod(path.c_str(), 0755);
    return path;
  }
  int Build(plGlobalGenerator& gg,
            std::string const& tool,
            std::string* output,
            bool clean = false,
            Words const& native = Words())
  {
    // Fixes the arguments the tests do not vary: target "goal", option "-k" and the tree as build
    // directory. The tool is then started with "-k goal", followed by the native words.
    return gg.Build(nullptr,
                    this->Tree.c_str(),
                    "P",
                    "goal",
                    output,
                    tool.c_str(),
                    nullptr,
                    clean,
                    false,
                    0,
                    false,
                    "-k",
                    native);
  }
  void SetUp() override
  {
    GlobalGeneratorTest::SetUp();
    this->Tree = this->Work + "/tree";
    plsys::SystemTools::MakeDirectory(this->Tree.c_str());
  }
  std::string Tree;
};

TEST_F(GlobalGeneratorBuildTest, TranscriptAndExitCodes)
{
  plGlobalGenerator gg;
  std::string tool = this->Tool("make", "built", 0);
  // The string starts with text to show that Build appends to the transcript and does not replace
  // it.
  std::string output = "before\n";
  EXPECT_EQ(0, this->Build(gg, tool, &output, false, { "-j2", "V=1" }));
  // The echoed command ends at "-k goal", while the tool's own "args:" line shows that it also
  // received "-j2 V=1".
  EXPECT_EQ("before\nChange Dir: " + this->Tree + "\n\nRun Build Command:" + tool +
              " -k goal\nargs: -k goal -j2 V=1\nbuilt\n",
            output);
  // Build changes into the tree to run the tool and must come back to the directory it started
  // from.
  EXPECT_EQ(this->Work, plTesting::Cwd());

  output.clear();
  // Cleaning runs the tool twice, first with the single word "clean" and then for the build
  // proper. Both parts appear in the transcript in that order.
  EXPECT_EQ(0, this->Build(gg, this->Tool("clean-make", "ran", 0), &output, true));
  EXPECT_NE(std::string::npos,
            output.find("\nRun Clean Command:" + this->Work +
                        "/clean-make clean\nargs: clean\nran\n\nRun Build"))
    << output;

  output.clear();
  // The tool did run, so its exit code 2 is passed on as it is and no message of the generator is
  // reported.
  EXPECT_EQ(2, this->Build(gg, this->Tool("fails", "broken", 2), &output));
  EXPECT_NE(std::string::npos, output.find("broken\n"));
  EXPECT_EQ("", this->Log.All());

  // This tool exits with 0 but prints a line with "#error". Build turns that into 1 when it is
  // given an output string; with a null one the same run gives 0.
  std::string hashError = this->Tool("hash-error", "x.c:1:2: #error no", 0);
  output.clear();
  EXPECT_EQ(1, this->Build(gg, hashError, &output));
  EXPECT_EQ(0, this->Build(gg, hashError, nullptr));
}

TEST_F(GlobalGeneratorBuildTest, ToolThatCannotRun)
{
  plGlobalGenerator gg;
  std::string output;
  std::string missing = this->Work + "/no-such-make";
  EXPECT_EQ(1, this->Build(gg, missing, &output));
  // A tool that cannot be started is reported in two places, as a message and in the transcript,
  // and the result is 1.
  EXPECT_NE(std::string::npos,
            this->Log.All().find(
              "Generator: execution of make failed. Make command was: " + missing + " -k goal"));
  EXPECT_NE(std::string::npos,
            output.find("\nGenerator: execution of make failed. Make command was: "));
  EXPECT_EQ(this->Work, plTesting::Cwd());

  // A build directory that cannot be entered runs nothing at all.
  this->Log.Clear();
  std::string ran = this->Work + "/ran";
  std::string tool = this->Tool("touching", "", 0);
  EXPECT_EQ(1,
            gg.Build(nullptr,
                     (this->Work + "/nowhere").c_str(),
                     "P",
                     "",
                     nullptr,
                     tool.c_str(),
                     nullptr,
                     true,
                     false,
                     0,
                     false,
                     nullptr,
                     Words()));
  EXPECT_NE(std::string::npos, this->Log.All().find("cannot change to the build directory"));
  EXPECT_EQ(this->Work, plTesting::Cwd());
}

TEST_F(GlobalGeneratorBuildTest, TryCompileNeedsTheMakeProgram)
{
  TargetRun run(this->Work);
  std::string output;
  // With no make program defined the result is -1, which sets it apart from a tool that ran and
  // failed. Nothing is written to the output.
  EXPECT_EQ(-1,
            run.GG->TryCompile(
              this->Work.c_str(), this->Tree.c_str(), "P", nullptr, false, &output, run.Top));
  EXPECT_NE(std::string::npos,
            this->Log.All().find("Generator cannot find the appropriate make command."));
  EXPECT_EQ("", output);

  std::string const missing = this->Work + "/no-make";
  // A program that is named but does not exist also gives -1, with a message that quotes its path.
  run.Pl->AddCacheEntry("PLON_MAKE_PROGRAM", missing.c_str(), "make program", 0);
  EXPECT_EQ(-1,
            run.GG->TryCompile(
              this->Work.c_str(), this->Tree.c_str(), "P", nullptr, false, &output, run.Top));
  EXPECT_NE(std::string::npos,
            this->Log.All().find("Generator cannot find the make program \"" + missing + "\"."));
  EXPECT_EQ("", output);

  // The same entry is set again, now to a tool that exists, so the third call gets as far as
  // running it.
  run.Pl->AddCacheEntry(
    "PLON_MAKE_PROGRAM", this->Tool("make", "ok", 0).c_str(), "make program", 0);
  run.Top->AddDefinition("PLON_TRY_COMPILE_CONFIGURATION", "Release");
  EXPECT_EQ(
    0,
    run.GG->TryCompile(this->Work.c_str(), this->Tree.c_str(), "P", "", false, &output, run.Top));
  // An empty target adds no word to the command, so the tool reports no arguments at all. Neither
  // the project name nor the configuration reaches it.
  EXPECT_NE(std::string::npos, output.find("args: \nok\n")) << output;
}

TEST_F(GlobalGeneratorTest, BaseBuildCommand)
{
  plGlobalGenerator gg;
  // Null for target, configuration and options leaves the bare program, and the last argument,
  // true here, adds nothing to the line.
  EXPECT_EQ("/usr/bin/make",
            gg.GenerateBuildCommand("/usr/bin/make", "P", nullptr, nullptr, nullptr, false, true));
  // The words come in a fixed order: "-i" for ignoring errors, then the caller's options, then the
  // target. The configuration "Debug" leaves no trace in the base command.
  EXPECT_EQ("/usr/bin/make -i -k all",
            gg.GenerateBuildCommand("/usr/bin/make", "P", "-k", "all", "Debug", true, false));
}

} // namespace
