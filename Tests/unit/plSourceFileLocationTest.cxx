// Tests of source-file references: what a name settles on its own (extension, directory) and
// when two references name the same file, with and without extension, relative and full.
#include "plSourceFileLocation.h"

#include "plMakefile.h"
#include "plRuleTestProject.h"
#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class LocationTest : public plTesting::CoreScratchDirTest
{
protected:
  LocationTest()
    : CoreScratchDirTest("location")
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
  // "@S" and "@B" stand for the source and binary directory.
  std::string Path(const std::string& text) const
  {
    std::string s = text;
    for (std::string::size_type pos; (pos = s.find("@S")) != std::string::npos;) {
      s.replace(pos, 2, this->P->Src);
    }
    for (std::string::size_type pos; (pos = s.find("@B")) != std::string::npos;) {
      s.replace(pos, 2, this->P->Bin);
    }
    return s;
  }

  std::unique_ptr<plTesting::RuleTestProject> P;
  plTesting::MessageLog Log;
};

TEST_F(LocationTest, ConstructionSettlesWhatTheNameTells)
{
  plsys::SystemTools::MakeDirectory((this->P->Src + "/adir").c_str());
  plsys::SystemTools::MakeDirectory((this->P->Src + "/sub").c_str());
  plTesting::WriteFile(this->P->Src + "/README", "");
  plTesting::WriteFile(this->P->Src + "/sub/NOTES", "");
  struct Case
  {
    const char* Name;
    bool AmbiguousDir;
    bool AmbiguousExt;
    const char* Directory;
    const char* FileName;
  } const cases[] = {
    // A listed extension needs no file; the directory stays open.
    { "foo.cxx", true, false, "", "foo.cxx" },
    { "sub/y.hpp", true, false, "sub", "y.hpp" },
    { "x.in", true, false, "", "x.in" },
    // Extensions compare exactly.
    { "foo.CXX", true, true, "", "foo.CXX" },
    // An existing file settles the extension and puts the directory in the source tree.
    { "README", false, false, "@S", "README" },
    { "sub/NOTES", false, false, "@S/sub", "NOTES" },
    { "MISSING", true, true, "", "MISSING" },
    // A directory is not a file.
    { "adir", true, true, "", "adir" },
    { "/abs/x.zzz", false, true, "/abs", "x.zzz" },
    { "/abs/x.c", false, false, "/abs", "x.c" },
  };
  for (Case const& c : cases) {
    plSourceFileLocation loc(this->P->MF, c.Name);
    EXPECT_EQ(c.AmbiguousDir, loc.DirectoryIsAmbiguous()) << c.Name;
    EXPECT_EQ(c.AmbiguousExt, loc.ExtensionIsAmbiguous()) << c.Name;
    EXPECT_EQ(this->Path(c.Directory), loc.GetDirectory()) << c.Name;
    EXPECT_EQ(c.FileName, loc.GetName()) << c.Name;
  }
}

TEST_F(LocationTest, MatchingWithAndWithoutExtension)
{
  struct Case
  {
    const char* Existing;
    const char* Query;
    bool Matches;
    // The existing reference afterwards (unchanged when there is no match).
    const char* Directory;
    const char* FileName;
    bool AmbiguousExt;
  } const cases[] = {
    // Missing extension on the existing side is filled in from the query.
    { "foo", "foo.cxx", true, "", "foo.cxx", false },
    { "foo", "foo.h", true, "", "foo.h", false },
    // ... and on the query side the existing extension stays.
    { "foo.cxx", "foo", true, "", "foo.cxx", false },
    { "foo", "foo", true, "", "foo", true },
    { "foo.cxx", "foo.cxx", true, "", "foo.cxx", false },
    // Only the directory's extension lists count, compared exactly, after one dot.
    { "foo", "foo.tar.cxx", false, "", "foo", true },
    { "foo", "foo.txt", false, "", "foo", true },
    { "foo.cxx", "foo.CXX", false, "", "foo.cxx", false },
    { "foo.cxx", "foo.c", false, "", "foo.cxx", false },
    { "foo", "foox.cxx", false, "", "foo", true },
    { "a.b", "a.b.cxx", true, "", "a.b.cxx", false },
    // Relative against full: the relative side is tried in the source and binary tree.
    { "sub/x.cxx", "@B/sub/x.cxx", true, "@B/sub", "x.cxx", false },
    { "sub/x.cxx", "@S/sub/x.cxx", true, "@S/sub", "x.cxx", false },
    { "sub/x.cxx", "/elsewhere/sub/x.cxx", false, "sub", "x.cxx", false },
    { "@S/a.c", "a.c", true, "@S", "a.c", false },
    { "@S/sub/a.c", "sub/../sub/a.c", true, "@S/sub", "a.c", false },
    { "@S/a.c", "sub/a.c", false, "@S", "a.c", false },
    // Two relative references compare their directories as written; full ones too.
    { "sub/x.cxx", "sub/x.cxx", true, "sub", "x.cxx", false },
    { "sub/x.cxx", "x.cxx", false, "sub", "x.cxx", false },
    { "@S/a.c", "@S/b/../a.c", false, "@S", "a.c", false },
    { "sub/foo", "@B/sub/foo.cxx", true, "@B/sub", "foo.cxx", false },
  };
  for (Case const& c : cases) {
    std::string existingName = this->Path(c.Existing);
    std::string queryName = this->Path(c.Query);
    plSourceFileLocation existing(this->P->MF, existingName.c_str());
    plSourceFileLocation query(this->P->MF, queryName.c_str());
    std::string what = std::string(c.Existing) + " ~ " + c.Query;
    EXPECT_EQ(c.Matches, existing.Matches(query)) << what;
    EXPECT_EQ(this->Path(c.Directory), existing.GetDirectory()) << what;
    EXPECT_EQ(c.FileName, existing.GetName()) << what;
    EXPECT_EQ(c.AmbiguousExt, existing.ExtensionIsAmbiguous()) << what;
  }
  EXPECT_EQ("", this->Log.All());
}

TEST_F(LocationTest, EnabledLanguagesSettleExtensionsButDoNotMatch)
{
  this->P->MF->AddDefinition("PLON_Text_SOURCE_FILE_EXTENSIONS", "txt;;.dot");
  this->P->GG->FillExtensionToLanguageMap("Text", this->P->MF);
  EXPECT_STREQ("Text", this->P->GG->GetLanguageFromExtension(".txt"));
  EXPECT_STREQ("Text", this->P->GG->GetLanguageFromExtension("txt"));
  EXPECT_EQ(nullptr, this->P->GG->GetLanguageFromExtension("..txt"));
  EXPECT_EQ(nullptr, this->P->GG->GetLanguageFromExtension(""));

  plSourceFileLocation txt(this->P->MF, "notes.txt");
  EXPECT_FALSE(txt.ExtensionIsAmbiguous());
  // Whether "notes" may mean "notes.txt" is for the directory's extension lists alone.
  plSourceFileLocation plain(this->P->MF, "notes");
  EXPECT_FALSE(plain.Matches(txt));
  EXPECT_FALSE(txt.Matches(plain));
  EXPECT_EQ("notes", plain.GetName());
}

TEST_F(LocationTest, RefinementSticks)
{
  // Once the binary tree is chosen for a relative directory, the source tree no longer fits.
  plSourceFileLocation loc(this->P->MF, "sub/x.cxx");
  plSourceFileLocation inBin(this->P->MF, (this->P->Bin + "/sub/x.cxx").c_str());
  plSourceFileLocation inSrc(this->P->MF, (this->P->Src + "/sub/x.cxx").c_str());
  ASSERT_TRUE(loc.Matches(inBin));
  EXPECT_FALSE(loc.Matches(inSrc));
  EXPECT_FALSE(loc.DirectoryIsAmbiguous());

  plSourceFileLocation gen(this->P->MF, "gen/out");
  gen.DirectoryUseBinary();
  gen.DirectoryUseSource();
  EXPECT_EQ(this->P->Bin + "/gen", gen.GetDirectory());

  // Another spelling settles the directory from a full path, the extension from a known one.
  plSourceFileLocation u(this->P->MF, "u");
  u.Update("/x/u.cxx");
  EXPECT_EQ("/x", u.GetDirectory());
  EXPECT_EQ("u.cxx", u.GetName());
  EXPECT_FALSE(u.ExtensionIsAmbiguous());
  u.Update("/y/u.c");
  EXPECT_EQ("/x", u.GetDirectory());
  EXPECT_EQ("u.cxx", u.GetName());
}

TEST_F(LocationTest, RelativeReferencesFromTwoDirectoriesAreAnInternalError)
{
  plMakefile* other =
    this->P->AddDirectory(nullptr, this->P->Src + "/other", this->P->Bin + "/other");

  plSourceFileLocation mine(this->P->MF, "x.cxx");
  plSourceFileLocation theirs(other, "x.cxx");
  EXPECT_FALSE(mine.Matches(theirs));
  EXPECT_NE(std::string::npos,
            this->Log.Flat().find(plTesting::Folded(
              "Matches error: Each side has a directory relative to a "
              "different location. This can occur when referencing a source file from a "
              "different directory.  This is not yet allowed.")))
    << this->Log.All();
  EXPECT_EQ(1u, this->Log.Count("Matches error"));
  EXPECT_EQ(1u, this->Log.Count("Plon Internal Error"));
  EXPECT_TRUE(mine.DirectoryIsAmbiguous());

  // A full path on one side is no problem.
  plSourceFileLocation full(other, (this->P->Src + "/x.cxx").c_str());
  EXPECT_TRUE(mine.Matches(full));
}

} // namespace
