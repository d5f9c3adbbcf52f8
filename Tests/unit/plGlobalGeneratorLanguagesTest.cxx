// The language tables of the global generator: linker preferences, object and ignored
// extensions, the extension map, and what enabling and a try-compile generator copy.
#include "plGlobalGenerator.h"
#include "plMakefile.h"
#include "plRuleTestProject.h"
#include "plSourceFile.h"
#include "plSystemTools.h"
#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class GlobalGeneratorLanguagesTest : public plTesting::CoreScratchDirTest
{
protected:
  GlobalGeneratorLanguagesTest()
    : CoreScratchDirTest("gglang")
  {
  }
  void SetUp() override
  {
    CoreScratchDirTest::SetUp();
    this->P.reset(new plTesting::RuleTestProject(this->Work));
  }
  void TearDown() override
  {
    this->P.reset();
    CoreScratchDirTest::TearDown();
  }
  void Define(const std::string& lang, const char* suffix, const char* value)
  {
    this->P->MF->AddDefinition("PLON_" + lang + suffix, value);
  }

  std::unique_ptr<plTesting::RuleTestProject> P;
};

TEST_F(GlobalGeneratorLanguagesTest, LinkerPreferenceFromTheVariable)
{
  struct Case
  {
    const char* Lang;
    const char* Value; // null: unset
    int Preference;
    bool Warned;
  };
  const Case cases[] = {
    { "Unset", nullptr, 0, false },      { "Number", "30", 30, false },
    { "Word", "Preferred", 100, false }, { "Other", "none", 0, false },
    { "Negative", "-5", 0, true },
  };
  for (Case const& c : cases) {
    plTesting::MessageLog log;
    if (c.Value) {
      this->Define(c.Lang, "_LINKER_PREFERENCE", c.Value);
    }
    this->P->GG->SetLanguageEnabledMaps(c.Lang, this->P->MF);
    EXPECT_EQ(c.Preference, this->P->GG->GetLinkerPreference(c.Lang)) << c.Lang;
    EXPECT_EQ(c.Warned ? 1u : 0u,
              log.Count("PLON_Negative_LINKER_PREFERENCE is negative, adjusting it to 0"))
      << c.Lang << ": " << log.All();
  }
}

TEST_F(GlobalGeneratorLanguagesTest, TablesAreFilledOncePerLanguage)
{
  this->Define("C", "_LINKER_PREFERENCE", "10");
  this->Define("C", "_OUTPUT_EXTENSION", ".o");
  this->Define("C", "_SOURCE_FILE_EXTENSIONS", "c");
  this->Define("C", "_IGNORE_EXTENSIONS", "h;;H");
  this->P->GG->SetLanguageEnabled("C", this->P->MF);

  // A second enabling reads the source extensions again, nothing else.
  this->Define("C", "_LINKER_PREFERENCE", "50");
  this->Define("C", "_OUTPUT_EXTENSION", ".obj");
  this->Define("C", "_SOURCE_FILE_EXTENSIONS", "c;i");
  this->Define("C", "_IGNORE_EXTENSIONS", "x");
  this->P->GG->SetLanguageEnabled("C", this->P->MF);
  EXPECT_EQ(10, this->P->GG->GetLinkerPreference("C"));
  EXPECT_STREQ("C", this->P->GG->GetLanguageFromExtension("i"));
  EXPECT_TRUE(this->P->GG->IgnoreFile("h"));
  EXPECT_TRUE(this->P->GG->IgnoreFile("H"));
  EXPECT_FALSE(this->P->GG->IgnoreFile("x"));
  EXPECT_FALSE(this->P->GG->IgnoreFile(""));

  std::vector<std::string> langs;
  this->P->GG->GetEnabledLanguages(langs);
  EXPECT_EQ(std::vector<std::string>{ "C" }, langs);
}

TEST_F(GlobalGeneratorLanguagesTest, ObjectExtensionOfSources)
{
  this->Define("C", "_OUTPUT_EXTENSION", ".o");
  this->Define("C", "_SOURCE_FILE_EXTENSIONS", "c");
  this->Define("Asm", "_OUTPUT_EXTENSION", "obj");
  this->Define("Asm", "_SOURCE_FILE_EXTENSIONS", "s");
  this->P->GG->SetLanguageEnabled("C", this->P->MF);
  this->P->GG->SetLanguageEnabled("Asm", this->P->MF);
  struct Case
  {
    const char* Source;
    const char* Extension;
  };
  // A source of a language gets its extension as given; an object file listed as a source
  // keeps its own (with the dot or without); anything else gets none.
  const Case cases[] = {
    { "a.c", ".o" },    { "b.s", "obj" }, { "c.o", "o" },
    { "d.obj", "obj" }, { "e.zz", "" },   { "f", "" },
  };
  for (Case const& c : cases) {
    // As at generate time: the source is found, which tells its extension and language.
    ASSERT_TRUE(plTesting::WriteFile(this->P->Src + "/" + c.Source, ""));
    plSourceFile sf(this->P->MF, c.Source);
    sf.GetFullPath(nullptr);
    EXPECT_STREQ(c.Extension, this->P->GG->GetLanguageOutputExtension(sf)) << c.Source;
  }
}

TEST_F(GlobalGeneratorLanguagesTest, ExtensionsBetweenLanguages)
{
  this->Define("CXX", "_SOURCE_FILE_EXTENSIONS", "C;cpp");
  this->Define("Other", "_SOURCE_FILE_EXTENSIONS", "cpp");
  this->Define("Other", "_IGNORE_EXTENSIONS", "C;txt");
  this->P->GG->SetLanguageEnabled("CXX", this->P->MF);
  this->P->GG->SetLanguageEnabled("Other", this->P->MF);
  // The language enabled later takes over the extension.
  EXPECT_STREQ("Other", this->P->GG->GetLanguageFromExtension(".cpp"));
  // An extension with a language is never ignored; an ignored one is compared as given.
  EXPECT_FALSE(this->P->GG->IgnoreFile("C"));
  EXPECT_TRUE(this->P->GG->IgnoreFile("txt"));
  EXPECT_FALSE(this->P->GG->IgnoreFile(".txt"));

  // A new configure forgets the enabled languages, not what they taught the tables.
  this->P->GG->ClearEnabledLanguages();
  EXPECT_FALSE(this->P->GG->GetLanguageEnabled("CXX"));
  std::vector<std::string> langs;
  this->P->GG->GetEnabledLanguages(langs);
  EXPECT_TRUE(langs.empty());
  EXPECT_STREQ("CXX", this->P->GG->GetLanguageFromExtension("C"));
}

TEST_F(GlobalGeneratorLanguagesTest, EmptyLanguageListIsFatal)
{
  plTesting::MessageLog log;
  this->P->GG->EnableLanguage({}, this->P->MF, false);
  EXPECT_EQ(1u, log.Count("EnableLanguage must have a lang specified!")) << log.All();
  EXPECT_TRUE(plSystemTools::GetFatalErrorOccured());
  EXPECT_EQ(nullptr, this->P->MF->GetDefinition("RUN_CONFIGURE"));
}

TEST_F(GlobalGeneratorLanguagesTest, BuildToolThatCannotBeFound)
{
  // The base generator names no script that finds its tool: both faults are reported and
  // the run is marked fatal.
  plTesting::MessageLog log;
  this->P->GG->FindMakeProgram(this->P->MF);
  EXPECT_EQ(1u,
            log.Count("Generator implementation error, all generators must specify "
                      "this->FindMakeProgramFile"))
    << log.All();
  EXPECT_EQ(1u,
            log.Count("Plon was unable to find a build program corresponding to \"Generic\".  "
                      "PLON_MAKE_PROGRAM is not set.  You probably need to select a different "
                      "build tool."))
    << log.All();
  EXPECT_TRUE(plSystemTools::GetFatalErrorOccured());

  // A tool given as off counts as none; one that is set is kept as it is.
  log.Clear();
  this->P->MF->AddDefinition("PLON_MAKE_PROGRAM", "PLON_MAKE_PROGRAM-NOTFOUND");
  this->P->GG->FindMakeProgram(this->P->MF);
  EXPECT_EQ(1u, log.Count("unable to find a build program")) << log.All();
  log.Clear();
  this->P->MF->AddDefinition("PLON_MAKE_PROGRAM", "/usr/bin/make");
  this->P->GG->FindMakeProgram(this->P->MF);
  EXPECT_EQ(0u, log.Count("unable to find a build program")) << log.All();
  EXPECT_STREQ("/usr/bin/make", this->P->MF->GetDefinition("PLON_MAKE_PROGRAM"));
}

TEST_F(GlobalGeneratorLanguagesTest, TryCompileGeneratorCopiesTheOuterTables)
{
  this->Define("C", "_LINKER_PREFERENCE", "10");
  this->Define("C", "_OUTPUT_EXTENSION", ".o");
  this->Define("C", "_SOURCE_FILE_EXTENSIONS", "c");
  this->P->GG->SetLanguageEnabled("C", this->P->MF);
  this->P->Pl->AddCacheEntry(
    "PLON_MAKE_PROGRAM", "/usr/bin/make", "make program", plCacheManager::FILEPATH);

  plTesting::RuleTestProject nested(this->Work + "/nested");
  nested.GG->EnableLanguagesFromGenerator(this->P->GG, this->P->MF);
  EXPECT_TRUE(nested.GG->GetLanguageEnabled("C"));
  EXPECT_STREQ("C", nested.GG->GetLanguageFromExtension("c"));
  EXPECT_EQ(10, nested.GG->GetLinkerPreference("C"));
  EXPECT_STREQ("/usr/bin/make", nested.Pl->GetCacheDefinition("PLON_MAKE_PROGRAM"));
  ASSERT_TRUE(plTesting::WriteFile(nested.Src + "/x.c", ""));
  plSourceFile sf(nested.MF, "x.c");
  sf.GetFullPath(nullptr);
  EXPECT_STREQ(".o", nested.GG->GetLanguageOutputExtension(sf));

  // A language the outer run did not make ready stops the nested enabling at once, with a
  // fatal error of the outer directory.
  plTesting::MessageLog log;
  nested.GG->EnableLanguage({ "NONE", "Fortran", "C" }, nested.MF, false);
  EXPECT_EQ(1u, log.Count("The test project needs language Fortran which is not enabled."))
    << log.All();
  EXPECT_TRUE(plSystemTools::GetFatalErrorOccured());
  EXPECT_TRUE(nested.GG->GetLanguageEnabled("NONE"));
  EXPECT_EQ(nullptr, nested.MF->GetDefinition("RUN_CONFIGURE"));
}

} // namespace
