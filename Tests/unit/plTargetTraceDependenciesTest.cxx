// Dependency tracing of a target: generated sources found through the directory's rules and the
// order they join the source list, the dependencies recorded per source, and the targets that
// rules use (programs, expressions, dependencies) recorded as utilities.
#include "plTarget.h"

#include "plCustomCommand.h"
#include "plRuleTestProject.h"
#include "plSourceFile.h"
#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

class TraceDependenciesTest : public plTesting::CoreScratchDirTest
{
protected:
  TraceDependenciesTest()
    : CoreScratchDirTest("trace")
  {
  }

  void SetUp() override
  {
    ASSERT_NO_FATAL_FAILURE(CoreScratchDirTest::SetUp());
    this->P.reset(new plTesting::RuleTestProject(this->Work));
    this->MF = this->P->MF;
    this->P->Add(plTarget::EXECUTABLE, "app");
    this->P->Add(plTarget::EXECUTABLE, "tool");
    this->P->Add(plTarget::STATIC_LIBRARY, "static");
    this->P->Add(plTarget::UTILITY, "util");
  }

  // A rule for the file `output` of the binary directory, on the source "<output>.rule".
  void Rule(const std::string& output, Strings const& depends, Strings const& line = { "gen" })
  {
    plCustomCommandLines lines;
    lines.push_back(plCustomCommandLine(line.begin(), line.end()));
    this->MF->AddCustomCommandToOutput(
      this->Out(output).c_str(), depends, nullptr, lines, nullptr, nullptr);
  }

  std::string Out(const std::string& name) const { return this->P->Bin + "/" + name; }

  // The source whose rule makes `output` of the binary directory.
  plSourceFile* RuleOf(const std::string& output) const
  {
    return this->MF->GetSourceFileWithOutput(this->Out(output).c_str());
  }

  plSourceFile* SourceFile(const std::string& name)
  {
    plTesting::WriteFile(this->P->Src + "/" + name, "");
    return this->MF->GetOrCreateSource(name.c_str());
  }

  static Strings Sorted(std::set<std::string> const& s) { return Strings(s.begin(), s.end()); }

  std::unique_ptr<plTesting::RuleTestProject> P;
  plMakefile* MF = nullptr;
};

TEST_F(TraceDependenciesTest, GeneratedSourcesJoinInOrderOfDiscovery)
{
  plTesting::MessageLog log;
  this->Rule("proj.vcproj", {});
  this->Rule("pre.h", {});
  this->Rule("link.h", {});
  this->Rule("post.h", {});
  this->Rule("od.h", {});
  this->Rule("gen.c", { "gen.h" });
  this->Rule("gen.h", {});
  this->Rule("unused.h", {});

  plTarget* t = this->P->Add(plTarget::EXECUTABLE, "main");
  plSourceFile* a = this->SourceFile("a.c");
  a->SetProperty("OBJECT_DEPENDS", this->Out("od.h").c_str());
  t->AddSourceFile(a);
  plSourceFile* gen = this->MF->GetOrCreateSource(this->Out("gen.c").c_str(), true);
  t->AddSourceFile(gen);
  plCustomCommandLines none;
  this->MF->AddCustomCommandToTarget(
    "main", { "post.h" }, none, plTarget::POST_BUILD, nullptr, nullptr);
  this->MF->AddCustomCommandToTarget(
    "main", { "link.h" }, none, plTarget::PRE_LINK, nullptr, nullptr);
  this->MF->AddCustomCommandToTarget(
    "main", { "pre.h" }, none, plTarget::PRE_BUILD, nullptr, nullptr);

  t->TraceDependencies(this->Out("proj.vcproj").c_str());

  std::vector<plSourceFile*> const expected = {
    a,
    gen,
    // Set-up: project file, then pre-build, pre-link and post-build rules.
    this->RuleOf("proj.vcproj"),
    this->RuleOf("pre.h"),
    this->RuleOf("link.h"),
    this->RuleOf("post.h"),
    // Then what tracing each queued source finds, in queue order.
    this->RuleOf("od.h"),
    this->RuleOf("gen.c"),
    this->RuleOf("gen.h"),
  };
  EXPECT_EQ(t->GetSourceFiles(), expected);

  ASSERT_NE(t->GetSourceDepends(a), nullptr);
  EXPECT_EQ(*t->GetSourceDepends(a), std::vector<plSourceFile*>{ this->RuleOf("od.h") });
  EXPECT_EQ(*t->GetSourceDepends(gen), std::vector<plSourceFile*>{ this->RuleOf("gen.c") });
  // The rule file's own rule depends on gen.h, made by another rule.
  EXPECT_EQ(*t->GetSourceDepends(this->RuleOf("gen.c")),
            std::vector<plSourceFile*>{ this->RuleOf("gen.h") });
  // Found during set-up: listed, with an entry, but no recorded dependencies.
  ASSERT_NE(t->GetSourceDepends(this->RuleOf("pre.h")), nullptr);
  EXPECT_TRUE(t->GetSourceDepends(this->RuleOf("pre.h"))->empty());
  EXPECT_EQ(log.All(), "");

  // Tracing again finds nothing new.
  t->TraceDependencies(nullptr);
  EXPECT_EQ(t->GetSourceFiles(), expected);
}

TEST_F(TraceDependenciesTest, RepeatedAndSelfDependenciesAreListed)
{
  plTesting::MessageLog log;
  this->Rule("x.h", {});
  plTarget* t = this->P->Add(plTarget::EXECUTABLE, "main");
  plSourceFile* a = this->SourceFile("a.c");
  std::string const twice = this->Out("x.h") + ";" + this->Out("x.h");
  a->SetProperty("OBJECT_DEPENDS", twice.c_str());
  a->AddDepend(this->Out("x.h").c_str());
  t->AddSourceFile(a);

  // A generated file whose rule sits on the file itself.
  plCustomCommandLines lines{ plCustomCommandLine{ "gen" } };
  std::string const self = this->Out("self.c");
  this->MF->AddCustomCommandToOutput(self.c_str(), {}, self.c_str(), lines, nullptr, nullptr);
  plSourceFile* selfSource = this->MF->GetSource(self.c_str());
  ASSERT_NE(selfSource, nullptr);
  ASSERT_EQ(this->MF->GetSourceFileWithOutput(self.c_str()), selfSource);
  t->AddSourceFile(selfSource);

  t->TraceDependencies(nullptr);
  plSourceFile* x = this->RuleOf("x.h");
  EXPECT_EQ(*t->GetSourceDepends(a), (std::vector<plSourceFile*>{ x, x, x }));
  EXPECT_EQ(t->GetSourceFiles(), (std::vector<plSourceFile*>{ a, selfSource, x }));
  // Its own rule's main dependency is the file once more.
  EXPECT_EQ(*t->GetSourceDepends(selfSource),
            (std::vector<plSourceFile*>{ selfSource, selfSource }));
  EXPECT_EQ(log.All(), "");
}

TEST_F(TraceDependenciesTest, TargetsUsedByRulesBecomeUtilities)
{
  std::string const bin = this->P->Bin;
  struct
  {
    Strings Line;
    Strings Depends;
    Strings Utilities;
    bool Followed; // the dependency was looked up as a file and its rule's source added
  } const cases[] = {
    { { "app", "x" }, {}, { "app" }, false },
    { { "static", "x" }, {}, {}, false },
    { { "util" }, {}, {}, false },
    { { "gen", "$<TARGET_FILE:static>" }, {}, { "static" }, false },
    { { "$<TARGET_FILE:app>" }, {}, { "app" }, false },
    { { "gen", "$<TARGET_SONAME_FILE:static>" }, {}, { "static" }, false },
    { { "gen", "$<TARGET_FILE:util>" }, {}, {}, false },
    { { "gen" }, { "tool.exe" }, { "tool" }, false },
    { { "gen" }, { "tool.EXE" }, {}, true },
    { { "gen" }, { "static" }, { "static" }, false },
    { { "gen" }, { "util" }, { "util" }, false },
    { { "gen" }, { bin + "/tool" }, { "tool" }, false },
    { { "gen" }, { bin + "/gen/../tool.exe" }, { "tool" }, false },
    // The library's file is libstatic.a, but its directory is what counts.
    { { "gen" }, { bin + "/static" }, { "static" }, false },
    { { "gen" }, { "/elsewhere/tool" }, {}, true },
    { { "gen" }, { bin + "/util" }, {}, true },
    { { "gen" }, { "nosuch" }, {}, true },
  };
  plTesting::MessageLog log;
  int n = 0;
  for (auto const& c : cases) {
    std::string const name = "t" + std::to_string(n++);
    plTarget* t = this->P->Add(plTarget::UTILITY, name.c_str());
    plCustomCommandLines lines;
    lines.push_back(plCustomCommandLine(c.Line.begin(), c.Line.end()));
    this->MF->AddCustomCommandToTarget(
      name.c_str(), c.Depends, lines, plTarget::PRE_BUILD, nullptr, nullptr);
    // A rule that makes a file of the dependency's name, found only if the trace looks.
    std::vector<plSourceFile*> expected;
    if (!c.Depends.empty() && c.Depends[0].find("..") == std::string::npos) {
      std::string const& dep = c.Depends[0];
      std::string const out = dep[0] == '/' ? dep : bin + "/gen/" + dep;
      plCustomCommandLines gen{ plCustomCommandLine{ "gen" } };
      this->MF->AddCustomCommandToOutput(out.c_str(), {}, nullptr, gen, nullptr, nullptr);
      if (c.Followed) {
        expected.push_back(this->MF->GetSourceFileWithOutput(out.c_str()));
      }
    }
    t->TraceDependencies(nullptr);
    EXPECT_EQ(Sorted(t->GetUtilities()), c.Utilities) << name;
    EXPECT_EQ(t->GetSourceFiles(), expected) << name;
  }
  EXPECT_EQ(log.All(), "");
}

TEST_F(TraceDependenciesTest, GlobalTargetsAreNotTraced)
{
  this->Rule("gen.c", {});
  plTarget* t = this->P->Add(plTarget::GLOBAL_TARGET, "install");
  plSourceFile* gen = this->MF->GetOrCreateSource(this->Out("gen.c").c_str(), true);
  t->AddSourceFile(gen);
  plCustomCommandLines lines{ plCustomCommandLine{ "app" } };
  t->GetPostBuildCommands().push_back(
    plCustomCommand(this->MF, {}, { "static" }, lines, nullptr, nullptr));
  t->TraceDependencies(nullptr);
  EXPECT_EQ(t->GetSourceFiles(), std::vector<plSourceFile*>{ gen });
  EXPECT_TRUE(t->GetUtilities().empty());
  ASSERT_NE(t->GetSourceDepends(gen), nullptr);
  EXPECT_TRUE(t->GetSourceDepends(gen)->empty());
}

} // namespace
