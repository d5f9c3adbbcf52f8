// Tests of the naming rules of the extra generators and of the text helpers of the IDE
// writers, which no project run can drive through all their cases.
#include "plExternalMakefileProjectGenerator.h"

#include "plExtraCodeBlocksGenerator.h"
#include "plExtraEclipseCDT4Generator.h"
#include "plGlobalKdevelopGenerator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

TEST(plExternalMakefileProjectGenerator, FullNames)
{
  // Full is what the helper must build from the two names. A null or empty Extra leaves Global as
  // it is, with no " - " behind it, while a null Global gives an empty string even when Extra is
  // set.
  struct Case
  {
    const char* Global;
    const char* Extra;
    const char* Full;
  };
  const Case cases[] = {
    { "Unix Makefiles", "KDevelop3", "KDevelop3 - Unix Makefiles" },
    { "Unix Makefiles", "", "Unix Makefiles" },
    { "Unix Makefiles", nullptr, "Unix Makefiles" },
    { nullptr, "KDevelop3", "" },
  };
  for (Case const& c : cases) {
    EXPECT_EQ(plExternalMakefileProjectGenerator::CreateFullGeneratorName(c.Global, c.Extra),
              c.Full);
  }
}

TEST(plExternalMakefileProjectGenerator, GlobalGeneratorOfAFullName)
{
  // New() returns a raw pointer that the caller owns; the unique_ptr deletes it through the base
  // type.
  std::unique_ptr<plExternalMakefileProjectGenerator> kdevelop(plGlobalKdevelopGenerator::New());
  std::unique_ptr<plExternalMakefileProjectGenerator> eclipse(plExtraEclipseCDT4Generator::New());
  // A bare extra name is answered with a default global generator; a full name is answered with
  // the part after " - ".
  EXPECT_STREQ(kdevelop->GetGlobalGeneratorName("KDevelop3"), "Unix Makefiles");
  EXPECT_STREQ(kdevelop->GetGlobalGeneratorName("KDevelop3 - Unix Makefiles"), "Unix Makefiles");
  // The match is case sensitive, and a full name of another extra generator is refused. Refusal is
  // a null pointer, so these lines compare pointers, not text.
  EXPECT_EQ(kdevelop->GetGlobalGeneratorName("kdevelop3 - unix makefiles"), nullptr);
  EXPECT_EQ(kdevelop->GetGlobalGeneratorName("Eclipse CDT4 - Unix Makefiles"), nullptr);
  EXPECT_EQ(kdevelop->GetGlobalGeneratorName(nullptr), nullptr);
  EXPECT_STREQ(eclipse->GetGlobalGeneratorName("Eclipse CDT4"), "Unix Makefiles");
}

TEST(plExtraEclipseCDT4Generator, PathBasenames)
{
  const char* const cases[][2] = {
    { "/home/u/demo-build/", "demo-build" },
    { "/home/u/demo-build", "demo-build" },
    { "C:\\b\\out\\\\", "out" },
    { "plain", "plain" },
    { "///", "" },
    { "", "" },
  };
  for (auto const& c : cases) {
    EXPECT_EQ(plExtraEclipseCDT4Generator::GetPathBasename(c[0]), c[1]) << c[0];
  }
}

TEST(plExtraEclipseCDT4Generator, ProjectNamesAndMacroValues)
{
  EXPECT_EQ(plExtraEclipseCDT4Generator::GenerateProjectName("Demo", "Release", "demo-build"),
            "Demo-Release@demo-build");
  // Without a build type its dash goes too.
  EXPECT_EQ(plExtraEclipseCDT4Generator::GenerateProjectName("Demo", "", "demo-build"),
            "Demo@demo-build");
  EXPECT_EQ(plExtraEclipseCDT4Generator::EscapeForXML("a<b>&\"c\""),
            "a&lt;b&gt;&amp;&quot;c&quot;");
  // An ampersand that already starts an entity is escaped again, so text must pass through here
  // only once.
  EXPECT_EQ(plExtraEclipseCDT4Generator::EscapeForXML("&amp;"), "&amp;amp;");
  EXPECT_EQ(plExtraEclipseCDT4Generator::EscapeForXML("plain 1"), "plain 1");
}

TEST(plExtraCodeBlocksGenerator, MakeCommands)
{
  // The quote entities are the IDE's; the path between them stays as it is.
  EXPECT_EQ(
    plExtraCodeBlocksGenerator::BuildMakeCommand("/usr/bin/make", "/b/lib/Makefile", "mylib/fast"),
    "/usr/bin/make -f &quot;/b/lib/Makefile&quot;  VERBOSE=1 mylib/fast");
  // Only the makefile path is escaped. The target is inserted as given, because escaping it would
  // turn its &quot; into &amp;quot;.
  EXPECT_EQ(
    plExtraCodeBlocksGenerator::BuildMakeCommand("make", "/b b&c/Makefile", "&quot;$file&quot;"),
    "make -f &quot;/b b&amp;c/Makefile&quot;  VERBOSE=1 &quot;$file&quot;");
  // An empty make program still leaves the space that follows it.
  EXPECT_EQ(plExtraCodeBlocksGenerator::BuildMakeCommand("", "/b/Makefile", "clean"),
            " -f &quot;/b/Makefile&quot;  VERBOSE=1 clean");
}

} // namespace
