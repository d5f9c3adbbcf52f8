// Tests of source files: the lazy full-path lookup (order of trees and extensions, generated
// files, the one message of a failed lookup), extension and language, properties and the
// owned custom command.
#include "plSourceFile.h"

#include "plCustomCommand.h"
#include "plMakefile.h"
#include "plPropertyDefinition.h"
#include "plRuleTestProject.h"
#include "plSystemTools.h"
#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

const char* const NotFoundFoo = "Cannot find source file:\n"
                                "  sub/foo\n"
                                "Tried extensions .c .C .c++ .cc .cpp .cxx .m .M .mm .h .hh .h++ "
                                ".hm .hpp .hxx .in .txx";

// How often the text occurs in the log, both laid out as running words.
std::size_t CountFolded(const plTesting::MessageLog& log, const std::string& text)
{
  std::string all = log.Flat();
  std::string what = plTesting::Folded(text);
  std::size_t n = 0;
  for (std::string::size_type pos = all.find(what); pos != std::string::npos;
       pos = all.find(what, pos + 1)) {
    ++n;
  }
  return n;
}

class SourceFileTest : public plTesting::CoreScratchDirTest
{
protected:
  SourceFileTest()
    : CoreScratchDirTest("sourcefile")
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
  // Files named "S/..." go to the source tree, "B/..." to the binary tree.
  void MakeFiles(const std::vector<std::string>& files)
  {
    for (const std::string& f : files) {
      std::string path = (f[0] == 'S' ? this->P->Src : this->P->Bin) + f.substr(1);
      plsys::SystemTools::MakeDirectory(plsys::SystemTools::GetFilenamePath(path).c_str());
      plTesting::WriteFile(path, "");
    }
  }

  std::unique_ptr<plTesting::RuleTestProject> P;
  plTesting::MessageLog Log;
};

TEST_F(SourceFileTest, LookupOrderOfTreesAndExtensions)
{
  struct Case
  {
    const char* Name;
    std::vector<std::string> Files;
    const char* Found; // "S/..." or "B/..."
    const char* Extension;
  } const cases[] = {
    { "foo", { "S/foo.cxx" }, "S/foo.cxx", "cxx" },
    // The name as given wins over an added extension, and an extension-less file keeps none.
    { "foo", { "S/foo", "S/foo.c" }, "S/foo", "" },
    // Source extensions in list order, before header extensions.
    { "foo", { "S/foo.h", "S/foo.cpp", "S/foo.cc" }, "S/foo.cc", "cc" },
    { "foo", { "S/foo.C", "S/foo.c" }, "S/foo.c", "c" },
    { "foo", { "S/foo.txx", "S/foo.hpp" }, "S/foo.hpp", "hpp" },
    // The source tree wins over the binary tree, even with a worse extension.
    { "foo", { "B/foo", "S/foo.txx" }, "S/foo.txx", "txx" },
    { "foo", { "B/foo.cxx" }, "B/foo.cxx", "cxx" },
    { "sub/../sub/g", { "S/sub/g.m" }, "S/sub/g.m", "m" },
    { "./sub//g.c", { "S/sub/g.c" }, "S/sub/g.c", "c" },
    { "sub/g/..", { "S/sub/g.c" }, "S/sub", "" },
    { "/ABS/abs.c", { "S/abs.c" }, "S/abs.c", "c" },
    { "/ABS/./x/../abs", { "S/abs.c" }, "S/abs.c", "c" },
  };
  for (Case const& c : cases) {
    // A fresh tree per case, since the files decide.
    plTesting::RemoveTree(this->P->Src);
    plTesting::RemoveTree(this->P->Bin);
    this->MakeFiles(c.Files);
    std::string name = c.Name;
    if (name.compare(0, 4, "/ABS") == 0) {
      name.replace(0, 4, this->P->Src);
    }
    plSourceFile sf(this->P->MF, name.c_str());
    std::string found = c.Found;
    found = (found[0] == 'S' ? this->P->Src : this->P->Bin) + found.substr(1);
    EXPECT_EQ(found, sf.GetFullPath(nullptr)) << c.Name;
    EXPECT_EQ(c.Extension, sf.GetExtension()) << c.Name;
    EXPECT_STREQ(found.c_str(), sf.GetProperty("LOCATION")) << c.Name;
  }
  EXPECT_EQ("", this->Log.All());
}

TEST_F(SourceFileTest, FailedLookupIsReportedOnce)
{
  plSourceFile sf(this->P->MF, "sub/foo");
  EXPECT_EQ("", sf.GetFullPath(nullptr));
  EXPECT_EQ(1u, CountFolded(this->Log, NotFoundFoo)) << this->Log.All();
  EXPECT_TRUE(plSystemTools::GetErrorOccuredFlag());
  // Creating the file afterwards does not help: the lookup is not repeated, and not reported.
  this->MakeFiles({ "S/sub/foo.c" });
  EXPECT_EQ("", sf.GetFullPath(nullptr));
  EXPECT_FALSE(sf.FindFullPath(nullptr));
  EXPECT_EQ(nullptr, sf.GetPropertyForUser("LOCATION"));
  EXPECT_EQ(1u, this->Log.Count("Cannot find source file")) << this->Log.All();

  // A caller with an error string gets the text and nothing is reported.
  this->Log.Clear();
  plSystemTools::ResetErrorOccuredFlag();
  plSourceFile quiet(this->P->MF, "sub/foo.cxx");
  std::string error;
  EXPECT_EQ("", quiet.GetFullPath(&error));
  EXPECT_EQ(std::string(NotFoundFoo).replace(27, 7, "sub/foo.cxx"), error);
  EXPECT_EQ("", this->Log.All());
  EXPECT_FALSE(plSystemTools::GetErrorOccuredFlag());
  error.clear();
  EXPECT_EQ("", quiet.GetFullPath(&error));
  EXPECT_EQ("", error);
}

// A directory reached through a translated path keeps its logical name, whether the source
// is named by a clean full path, a path to collapse or a relative name.
TEST_F(SourceFileTest, FullPathsAreTranslated)
{
  std::string physical = this->Work + "/physical";
  std::string logical = this->Work + "/logical";
  plsys::SystemTools::MakeDirectory(physical.c_str());
  plTesting::WriteFile(physical + "/t.c", "");
  ASSERT_EQ(0, symlink(physical.c_str(), logical.c_str()));
  plsys::SystemTools::AddTranslationPath(physical.c_str(), logical.c_str());
  for (std::string name : { physical + "/t.c", physical + "/./t", physical + "//t.c" }) {
    plSourceFile sf(this->P->MF, name.c_str());
    EXPECT_EQ(logical + "/t.c", sf.GetFullPath(nullptr)) << name;
  }
  this->P->MF->SetStartDirectory(physical);
  plSourceFile relative(this->P->MF, "t");
  EXPECT_EQ(logical + "/t.c", relative.GetFullPath(nullptr));
  EXPECT_EQ("", this->Log.All());
}

TEST_F(SourceFileTest, GeneratedFilesLiveInTheBinaryTree)
{
  this->MakeFiles({ "S/gen/out.c" });
  for (const char* name : { "gen/out.c", "gen/../gen/out" }) {
    plSourceFile sf(this->P->MF, name);
    sf.SetProperty("GENERATED", "1");
    std::string expected = this->P->Bin + "/gen/" + (name[4] == 'o' ? "out.c" : "out");
    EXPECT_EQ(expected, sf.GetFullPath(nullptr)) << name;
  }
  // A full path stays where it is.
  std::string full = this->Work + "/elsewhere/x.c";
  plSourceFile sf(this->P->MF, full.c_str());
  sf.SetProperty("GENERATED", "TRUE");
  EXPECT_EQ(full, sf.GetFullPath(nullptr));
  EXPECT_EQ("c", sf.GetExtension());
  EXPECT_EQ("", this->Log.All());
}

TEST_F(SourceFileTest, ObjectExtensionsMarkExternalObjects)
{
  struct Case
  {
    const char* Name;
    const char* External;
  } const cases[] = {
    { "x.o", "1" },       { "x.obj", "1" },   { "x.lo", "1" },      { "x.O", nullptr },
    { "x.OBJ", nullptr }, { "x.c", nullptr }, { "x.o.c", nullptr }, { "x.c.o", "1" },
  };
  for (Case const& c : cases) {
    plSourceFile sf(this->P->MF, c.Name);
    sf.SetProperty("GENERATED", "1");
    sf.GetFullPath(nullptr);
    const char* v = sf.GetProperty("EXTERNAL_OBJECT");
    EXPECT_EQ(std::string(c.External ? c.External : "<null>"), std::string(v ? v : "<null>"))
      << c.Name;
  }
}

TEST_F(SourceFileTest, LocationIsLookedUpOnlyForTheUser)
{
  this->MakeFiles({ "S/main.cxx" });
  plSourceFile sf(this->P->MF, "main");
  EXPECT_EQ(nullptr, sf.GetProperty("LOCATION"));
  // The read-only form does not look up; the other one does.
  const plSourceFile& known = sf;
  EXPECT_EQ("", known.GetFullPath());
  ASSERT_NE(nullptr, sf.GetPropertyForUser("LOCATION"));
  EXPECT_EQ(this->P->Src + "/main.cxx", sf.GetPropertyForUser("LOCATION"));
  EXPECT_EQ(this->P->Src + "/main.cxx", known.GetFullPath());
}

TEST_F(SourceFileTest, LanguageProperty)
{
  this->MakeFiles({ "S/a.cxx" });
  plSourceFile sf(this->P->MF, "a.cxx");
  // No language is enabled, so none is derived.
  EXPECT_EQ(nullptr, sf.GetLanguage());
  sf.SetProperty("LANGUAGE", "Fortran");
  EXPECT_STREQ("Fortran", sf.GetLanguage());
  EXPECT_STREQ("Fortran", static_cast<const plSourceFile&>(sf).GetLanguage());

  // A fully ambiguous name is looked up to find its extension; a miss is reported.
  plSourceFile missing(this->P->MF, "sub/foo");
  EXPECT_EQ(nullptr, missing.GetLanguage());
  EXPECT_EQ(1u, CountFolded(this->Log, NotFoundFoo)) << this->Log.All();
  EXPECT_EQ(nullptr, missing.GetLanguage());
  EXPECT_EQ(1u, this->Log.Count("Cannot find source file")) << this->Log.All();
}

TEST_F(SourceFileTest, LanguageFromEnabledExtensions)
{
  this->P->MF->AddDefinition("PLON_CXX_SOURCE_FILE_EXTENSIONS", "cxx;cc");
  this->P->MF->AddDefinition("PLON_Template_SOURCE_FILE_EXTENSIONS", "in");
  this->P->MF->AddDefinition("PLON_C_SOURCE_FILE_EXTENSIONS", "c");
  for (const char* lang : { "CXX", "Template", "C" }) {
    this->P->GG->FillExtensionToLanguageMap(lang, this->P->MF);
  }
  this->MakeFiles({ "S/a.cxx", "S/b.cc", "S/c.zz", "S/y.in.c" });

  // A name with its extension gives the language without a lookup.
  plSourceFile a(this->P->MF, "a.cxx");
  EXPECT_STREQ("CXX", a.GetLanguage());
  EXPECT_EQ("", static_cast<const plSourceFile&>(a).GetFullPath());
  // A name without one is looked up first.
  plSourceFile b(this->P->MF, "b");
  EXPECT_STREQ("CXX", b.GetLanguage());
  EXPECT_EQ(this->P->Src + "/b.cc", static_cast<const plSourceFile&>(b).GetFullPath());
  plSourceFile c(this->P->MF, "c.zz");
  EXPECT_EQ(nullptr, c.GetLanguage());
  EXPECT_EQ(this->P->Src + "/c.zz", c.GetFullPath(nullptr));
  EXPECT_EQ(nullptr, c.GetLanguage());

  // A language once derived stays, even when the file found has another extension.
  plSourceFile y(this->P->MF, "y.in");
  EXPECT_STREQ("Template", y.GetLanguage());
  EXPECT_EQ(this->P->Src + "/y.in.c", y.GetFullPath(nullptr));
  EXPECT_EQ("c", y.GetExtension());
  EXPECT_STREQ("Template", y.GetLanguage());
  y.SetProperty("LANGUAGE", "C");
  EXPECT_STREQ("C", y.GetLanguage());
  EXPECT_EQ("", this->Log.All());
}

TEST_F(SourceFileTest, PropertiesAndChainedProperties)
{
  plSourceFile sf(this->P->MF, "p.c");
  sf.SetProperty(nullptr, "x");
  sf.AppendProperty(nullptr, "x");
  sf.AppendProperty("LABELS", "a");
  sf.AppendProperty("LABELS", "");
  sf.AppendProperty("LABELS", "b");
  EXPECT_STREQ("a;b", sf.GetProperty("LABELS"));
  sf.SetProperty("LABELS", nullptr);
  EXPECT_EQ(nullptr, sf.GetProperty("LABELS"));
  EXPECT_EQ(nullptr, sf.GetProperty(nullptr));
  sf.SetProperty("WRAP_EXCLUDE", "yes");
  EXPECT_TRUE(sf.GetPropertyAsBool("WRAP_EXCLUDE"));
  EXPECT_FALSE(sf.GetPropertyAsBool("ABSTRACT"));

  // Only a property defined as chained falls back to the directory.
  this->P->MF->SetProperty("ABSTRACT", "dir");
  EXPECT_EQ(nullptr, sf.GetProperty("ABSTRACT"));
  this->P->Pl->DefineProperty("MY_SHARED", plProperty::SOURCE_FILE, "", "", true);
  EXPECT_EQ(nullptr, sf.GetProperty("MY_SHARED"));
  this->P->Pl->SetProperty("MY_SHARED", "global");
  EXPECT_STREQ("global", sf.GetProperty("MY_SHARED"));
  this->P->MF->SetProperty("MY_SHARED", "dir");
  EXPECT_STREQ("dir", sf.GetProperty("MY_SHARED"));
  sf.SetProperty("MY_SHARED", "own");
  EXPECT_STREQ("own", sf.GetProperty("MY_SHARED"));
}

TEST_F(SourceFileTest, OwnsItsCustomCommandAndDepends)
{
  // Run under the sanitizer build, a command that is not deleted or deleted twice fails here.
  std::unique_ptr<plSourceFile> sf(new plSourceFile(this->P->MF, "out.c"));
  EXPECT_EQ(nullptr, sf->GetCustomCommand());
  plCustomCommand* first = new plCustomCommand;
  sf->SetCustomCommand(first);
  EXPECT_EQ(first, sf->GetCustomCommand());
  plCustomCommand* second = new plCustomCommand;
  sf->SetCustomCommand(second);
  EXPECT_EQ(second, sf->GetCustomCommand());
  sf->SetCustomCommand(second);
  EXPECT_EQ(second, sf->GetCustomCommand());
  sf->AddDepend("a.h");
  sf->AddDepend("b.h");
  EXPECT_EQ((std::vector<std::string>{ "a.h", "b.h" }), sf->GetDepends());
  sf.reset();
}

TEST(plSourceFileProperties, SixteenDocumentedProperties)
{
  plon pl;
  struct Case
  {
    const char* Name;
    const char* Brief;
  } const cases[] = {
    { "ABSTRACT", "Is this source file an abstract class." },
    { "COMPILE_FLAGS", "Additional flags to be added when compiling this source file." },
    { "COMPILE_DEFINITIONS", "Preprocessor definitions for compiling a source file." },
    { "COMPILE_DEFINITIONS_<CONFIG>",
      "Per-configuration preprocessor definitions on a source file." },
    { "EXTERNAL_OBJECT", "If set to true then this is an object file." },
    { "GENERATED", "Is this source file generated as part of the build process." },
    { "HEADER_FILE_ONLY", "Is this source file only a header file." },
    { "KEEP_EXTENSION", "Make the output file have the same extension as the source file." },
    { "LABELS", "Specify a list of text labels associated with a source file." },
    { "LANGUAGE", "What programming language is the file." },
    { "LOCATION", "The full path to a source file." },
    { "MACOSX_PACKAGE_LOCATION", "Place a source file inside a Mac OS X bundle or framework." },
    { "OBJECT_DEPENDS", "Additional files on which a compiled object file depends." },
    { "OBJECT_OUTPUTS", "Additional outputs for a Makefile rule." },
    { "SYMBOLIC", "Is this just a name for a rule." },
    { "WRAP_EXCLUDE", "Exclude this source file from any code wrapping techniques." },
  };
  for (Case const& c : cases) {
    plPropertyDefinition* def = pl.GetPropertyDefinition(c.Name, plProperty::SOURCE_FILE);
    ASSERT_NE(nullptr, def) << c.Name;
    EXPECT_EQ(c.Brief, def->GetShortDescription()) << c.Name;
    EXPECT_FALSE(def->GetFullDescription().empty()) << c.Name;
    EXPECT_FALSE(pl.IsPropertyChained(c.Name, plProperty::SOURCE_FILE)) << c.Name;
  }
}

} // namespace
