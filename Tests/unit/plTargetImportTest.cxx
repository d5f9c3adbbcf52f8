// Tests of imported targets: which imported configuration serves a build configuration, what
// is read from it, and the location, name and link answers built on that.
#include "plTarget.h"

#include "plTargetTestSupport.h"
#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plTesting::TargetRun;
using plTesting::Variables;
using plTesting::With;
typedef std::vector<std::string> Strings;

// Each test builds its targets in a run rooted at the scratch directory this base supplies as
// Work. The paths given to imported targets, such as /r/libimp.so, are plain text: the tests
// create no such files and compare only strings.
class TargetImportTest : public plTesting::CoreScratchDirTest
{
protected:
  TargetImportTest()
    : CoreScratchDirTest("target-import")
  {
  }
  // A test that compares this with the empty string at its end also requires that none of its
  // steps reported anything, so a stray message fails it even when all the answers match.
  plTesting::MessageLog Log;
};

// What one configuration of an imported target answers; Location and ImportLibrary are the
// full paths asked for, with "imp-NOTFOUND" when there is none.
struct Answer
{
  // Expected of both the import information and the link interface: they must be null together or
  // present together. When false, only the two paths are compared and the fields after them are
  // not looked at.
  bool Found;
  std::string Location, ImportLibrary, Soname;
  // Checked twice, against the stored flag and against the target's own yes-or-no question, so the
  // two cannot drift apart.
  bool NoSoname;
  Strings Libraries, Dependent, Languages;
  // Zero stands both for a property that is not set or not read and for text without a leading
  // number.
  unsigned int Multiplicity;
};

// Each row sets properties on a fresh imported target, asks for one configuration and compares
// everything that was read. The values name their source by a letter (r, d, n or p), so a wrong
// choice shows in the result and not just in a found flag.
TEST_F(TargetImportTest, ChoosingTheImportedConfiguration)
{
  // The prefix is the name given to the imported target in the loop below, so the two must change
  // together.
  const char* nf = "imp-NOTFOUND";
  // Release and the plain form both have a location and a soname, while Debug has neither. A Debug
  // request therefore ends at the plain pair unless a mapping leads it to Release, and the soname
  // must come from the same choice as the location.
  const Variables configs = { { "IMPORTED_LOCATION_RELEASE", "/r/libimp.so" },
                              { "IMPORTED_LOCATION", "/p/libimp.so" },
                              { "IMPORTED_SONAME_RELEASE", "libimp.so.r" },
                              { "IMPORTED_SONAME", "libimp.so.p" } };
  // The rows pin the search order. A non-empty mapping is exclusive: Debug mapped to Release
  // without a Release location is not found, although Debug and plain locations exist. Without a
  // mapping the suffixed form comes before the plain one. With neither, the list is walked: for
  // MinSizeRel;Debug;Release with locations for the last two, Debug wins and its libraries are d1,
  // not p1.
  struct Case
  {
    const char* What;
    plTarget::TargetType Type;
    // Turns on WIN32 for the row, which makes an import library sufficient to find a shared
    // library, or an executable that has ENABLE_EXPORTS, even when there is no location.
    bool Dll;
    Variables Props;
    // Null and the empty string both ask for no configuration; the first two rows use one each.
    const char* Config;
    // Once a configuration is chosen, each further property is looked up by its suffix first and
    // then plain. A suffixed property that is set but empty still counts, so an empty
    // IMPORTED_SONAME_DEBUG hides the plain libimp.so.p. If the plain location was chosen,
    // suffixed values are passed over: p1 is expected, not r1.
    Answer Expect;
  } const cases[] = {
    { "no configuration tries NOCONFIG first",
      plTarget::SHARED_LIBRARY,
      false,
      { { "IMPORTED_LOCATION_NOCONFIG", "/n/libimp.so" }, { "IMPORTED_LOCATION", "/p/libimp.so" } },
      nullptr,
      { true, "/n/libimp.so", nf, "", false, {}, {}, {}, 0 } },
    { "no configuration, then the plain location",
      plTarget::SHARED_LIBRARY,
      false,
      { { "IMPORTED_LOCATION", "/p/libimp.so" }, { "IMPORTED_LOCATION_DEBUG", "/d/libimp.so" } },
      "",
      { true, "/p/libimp.so", nf, "", false, {}, {}, {}, 0 } },
    { "then the first listed configuration that has a location",
      plTarget::SHARED_LIBRARY,
      false,
      { { "IMPORTED_CONFIGURATIONS", "MinSizeRel;Debug;Release" },
        { "IMPORTED_LOCATION_DEBUG", "/d/libimp.so" },
        { "IMPORTED_LOCATION_RELEASE", "/r/libimp.so" },
        { "IMPORTED_LINK_INTERFACE_LIBRARIES_DEBUG", "d1" },
        { "IMPORTED_LINK_INTERFACE_LIBRARIES", "p1" } },
      nullptr,
      { true, "/d/libimp.so", nf, "", false, { "d1" }, {}, {}, 0 } },
    { "mapped configuration, in any letter case",
      plTarget::SHARED_LIBRARY,
      false,
      With(configs, { { "MAP_IMPORTED_CONFIG_DEBUG", "rElease" } }),
      "Debug",
      { true, "/r/libimp.so", nf, "libimp.so.r", false, {}, {}, {}, 0 } },
    { "mapped configuration missing: not found, whatever else is set",
      plTarget::SHARED_LIBRARY,
      false,
      { { "MAP_IMPORTED_CONFIG_DEBUG", "Release" },
        { "IMPORTED_LOCATION", "/p/libimp.so" },
        { "IMPORTED_LOCATION_DEBUG", "/d/libimp.so" } },
      "Debug",
      { false, nf, nf, "", false, {}, {}, {}, 0 } },
    { "the first mapped configuration that has a location",
      plTarget::SHARED_LIBRARY,
      false,
      With(configs, { { "MAP_IMPORTED_CONFIG_DEBUG", "MinSizeRel;Release" } }),
      "debug",
      { true, "/r/libimp.so", nf, "libimp.so.r", false, {}, {}, {}, 0 } },
    { "an empty mapping is ignored",
      plTarget::SHARED_LIBRARY,
      false,
      With(configs, { { "MAP_IMPORTED_CONFIG_DEBUG", "" } }),
      "Debug",
      { true, "/p/libimp.so", nf, "libimp.so.p", false, {}, {}, {}, 0 } },
    { "exact configuration",
      plTarget::SHARED_LIBRARY,
      false,
      configs,
      "Release",
      { true, "/r/libimp.so", nf, "libimp.so.r", false, {}, {}, {}, 0 } },
    { "a plain location means plain forms of everything else",
      plTarget::SHARED_LIBRARY,
      false,
      { { "IMPORTED_LOCATION", "/p/libimp.so" },
        { "IMPORTED_LINK_INTERFACE_LIBRARIES_RELEASE", "r1" },
        { "IMPORTED_LINK_INTERFACE_LIBRARIES", "p1" },
        { "IMPORTED_LINK_DEPENDENT_LIBRARIES", "dep1;dep2" } },
      "Release",
      { true, "/p/libimp.so", nf, "", false, { "p1" }, { "dep1", "dep2" }, {}, 0 } },
    { "a suffixed property set empty wins",
      plTarget::SHARED_LIBRARY,
      false,
      { { "IMPORTED_LOCATION_DEBUG", "/d/libimp.so" },
        { "IMPORTED_SONAME_DEBUG", "" },
        { "IMPORTED_SONAME", "libimp.so.p" },
        { "IMPORTED_NO_SONAME_DEBUG", "" },
        { "IMPORTED_NO_SONAME", "TRUE" } },
      "Debug",
      { true, "/d/libimp.so", nf, "", false, {}, {}, {}, 0 } },
    { "no soname",
      plTarget::SHARED_LIBRARY,
      false,
      { { "IMPORTED_LOCATION_DEBUG", "/d/libimp.so" }, { "IMPORTED_NO_SONAME", "TRUE" } },
      "Debug",
      { true, "/d/libimp.so", nf, "", true, {}, {}, {}, 0 } },
    { "import library alone, on a platform with import libraries",
      plTarget::SHARED_LIBRARY,
      true,
      { { "IMPORTED_IMPLIB_DEBUG", "/d/imp.lib" } },
      "Debug",
      { true, nf, "/d/imp.lib", "", false, {}, {}, {}, 0 } },
    { "import library alone, on a platform without",
      plTarget::SHARED_LIBRARY,
      false,
      { { "IMPORTED_IMPLIB_DEBUG", "/d/imp.lib" } },
      "Debug",
      { false, nf, nf, "", false, {}, {}, {}, 0 } },
    { "import library found beside the location on any platform",
      plTarget::SHARED_LIBRARY,
      false,
      { { "IMPORTED_LOCATION_DEBUG", "/d/imp.dll" }, { "IMPORTED_IMPLIB", "/p/imp.lib" } },
      "Debug",
      { true, "/d/imp.dll", "/p/imp.lib", "", false, {}, {}, {}, 0 } },
    { "location beside an import library",
      plTarget::SHARED_LIBRARY,
      true,
      { { "IMPORTED_IMPLIB_DEBUG", "/d/imp.lib" }, { "IMPORTED_LOCATION", "/p/imp.dll" } },
      "Debug",
      { true, "/p/imp.dll", "/d/imp.lib", "", false, {}, {}, {}, 0 } },
    { "executable with exports searches import libraries",
      plTarget::EXECUTABLE,
      true,
      { { "ENABLE_EXPORTS", "1" }, { "IMPORTED_IMPLIB", "/p/app.lib" } },
      nullptr,
      { true, nf, "/p/app.lib", "", false, {}, {}, {}, 0 } },
    { "executable without exports has no import library",
      plTarget::EXECUTABLE,
      true,
      { { "IMPORTED_IMPLIB", "/p/app.lib" }, { "IMPORTED_LOCATION", "/p/app.exe" } },
      nullptr,
      { true, "/p/app.exe", nf, "", false, {}, {}, {}, 0 } },
    { "static library: soname ignored, languages and multiplicity read",
      plTarget::STATIC_LIBRARY,
      false,
      { { "IMPORTED_LOCATION", "/p/libimp.a" },
        { "IMPORTED_SONAME", "libimp.so.1" },
        { "IMPORTED_NO_SONAME", "ON" },
        { "IMPORTED_LINK_INTERFACE_LANGUAGES", "C;CXX" },
        { "IMPORTED_LINK_INTERFACE_MULTIPLICITY", "3x" } },
      nullptr,
      { true, "/p/libimp.a", nf, "", false, {}, {}, { "C", "CXX" }, 3 } },
    { "static library multiplicity without a number",
      plTarget::STATIC_LIBRARY,
      false,
      { { "IMPORTED_LOCATION", "/p/libimp.a" }, { "IMPORTED_LINK_INTERFACE_MULTIPLICITY", "x3" } },
      nullptr,
      { true, "/p/libimp.a", nf, "", false, {}, {}, {}, 0 } },
    { "shared library: languages and multiplicity ignored",
      plTarget::SHARED_LIBRARY,
      false,
      { { "IMPORTED_LOCATION", "/p/libimp.so" },
        { "IMPORTED_LINK_INTERFACE_LANGUAGES", "C" },
        { "IMPORTED_LINK_INTERFACE_MULTIPLICITY", "3" } },
      nullptr,
      { true, "/p/libimp.so", nf, "", false, {}, {}, {}, 0 } },
    { "library of unknown kind",
      plTarget::UNKNOWN_LIBRARY,
      false,
      { { "IMPORTED_LOCATION", "/p/libimp.x" }, { "IMPORTED_SONAME", "libimp.x.1" } },
      nullptr,
      { true, "/p/libimp.x", nf, "", false, {}, {}, {}, 0 } },
    { "nothing set",
      plTarget::SHARED_LIBRARY,
      false,
      {},
      "Debug",
      { false, nf, nf, "", false, {}, {}, {}, 0 } },
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.What);
    // A new run per row keeps the WIN32 definition and the properties of one row from reaching the
    // next.
    TargetRun run(this->Work);
    if (c.Dll) {
      run.Define({ { "WIN32", "1" } });
    }
    plTarget* t = run.Import(c.Type, "imp");
    TargetRun::SetProperties(t, c.Props);

    plTarget::ImportInfo* info = t->GetImportInfo(c.Config);
    // A mismatch here ends the whole test, including the remaining rows, because the code below
    // decides from info whether there is anything to dereference.
    ASSERT_EQ(c.Expect.Found, info != nullptr);
    // Both paths are asked for before the early exit below, since a target that is not found must
    // still answer with the NOTFOUND text and not with an empty string.
    EXPECT_EQ(c.Expect.Location, t->ImportedGetFullPath(c.Config, false));
    EXPECT_EQ(c.Expect.ImportLibrary, t->ImportedGetFullPath(c.Config, true));
    plTarget::LinkInterface* iface = t->GetLinkInterface(c.Config);
    EXPECT_EQ(c.Expect.Found, iface != nullptr);
    // Rows that expect nothing to be found stop here, as there is neither information nor an
    // interface to read from.
    if (!info) {
      continue;
    }
    EXPECT_EQ(c.Expect.Soname, info->Soname);
    EXPECT_EQ(c.Expect.NoSoname, info->NoSoname);
    // Only shared libraries answer yes in this table: the static library row sets
    // IMPORTED_NO_SONAME to ON and still expects false.
    EXPECT_EQ(c.Expect.NoSoname, t->IsImportedSharedLibWithoutSOName(c.Config));
    EXPECT_EQ(c.Expect.Libraries, iface->Libraries);
    EXPECT_EQ(c.Expect.Dependent, iface->DependentLibraries);
    EXPECT_EQ(c.Expect.Languages, iface->Languages);
    // The number is read from the front of the text and the rest is dropped, so 3x gives 3 while
    // x3 gives 0. The shared library row sets 3 and expects 0, because the value is read for
    // static libraries and not for shared ones.
    EXPECT_EQ(c.Expect.Multiplicity, iface->Multiplicity);
    // No row puts anything in this list, whichever configuration was chosen.
    EXPECT_TRUE(iface->OtherConfigLibraries.empty());
  }
  EXPECT_EQ("", Log.All());
}

// All these questions are answered from the imported location and soname of the requested
// configuration. Debug has a soname, Release declares that it has none, and MinSizeRel has no
// entry, no mapping and no plain location to fall back on.
TEST_F(TargetImportTest, LocationAndNameQuestionsOfAnImportedTarget)
{
  TargetRun run(this->Work);
  plTarget* t = run.Import(plTarget::SHARED_LIBRARY, "imp");
  TargetRun::SetProperties(t,
                           { { "IMPORTED_LOCATION_DEBUG", "/opt/lib/libimp_d.so.1.2" },
                             { "IMPORTED_SONAME_DEBUG", "libimp_d.so.1" },
                             { "IMPORTED_LOCATION_RELEASE", "/opt/lib/libimp.so.1.2" },
                             { "IMPORTED_NO_SONAME_RELEASE", "1" } });
  EXPECT_EQ("/opt/lib/libimp_d.so.1.2", t->GetLocation("Debug"));
  EXPECT_EQ("/opt/lib/libimp_d.so.1.2", t->GetFullPath("Debug"));
  // The location is split at its last slash, the directory coming back without a trailing one and
  // the file name keeping its whole version suffix.
  EXPECT_EQ("/opt/lib", t->GetDirectory("Debug"));
  EXPECT_EQ("libimp_d.so.1.2", t->GetFullName("Debug"));
  EXPECT_EQ("libimp_d.so.1", t->GetSOName("Debug"));
  // Without a soname the file's own name stands in.
  EXPECT_EQ("libimp.so.1.2", t->GetSOName("Release"));
  // A configuration that cannot be found has two kinds of answer: the soname and the directory are
  // empty, while the location and the full name carry the NOTFOUND text. Callers have to test for
  // the right one.
  EXPECT_EQ("", t->GetSOName("MinSizeRel"));
  EXPECT_EQ("imp-NOTFOUND", t->GetLocation("MinSizeRel"));
  EXPECT_EQ("imp-NOTFOUND", t->GetFullName("MinSizeRel"));
  EXPECT_EQ("", t->GetDirectory("MinSizeRel"));
  EXPECT_EQ("", Log.All());
}

// Import information is kept between questions, so setting or appending a property has to discard
// what was worked out earlier.
TEST_F(TargetImportTest, ImportedPropertiesChangeTheNextAnswer)
{
  TargetRun run(this->Work);
  plTarget* t = run.Import(plTarget::STATIC_LIBRARY, "imp");
  t->SetProperty("IMPORTED_LOCATION", "/a/libimp.a");
  plTarget::ImportInfo* info = t->GetImportInfo("Debug");
  ASSERT_NE(nullptr, info);
  // The same pointer comes back, which shows that configuration names are folded to one letter
  // case before the stored entry is looked up.
  EXPECT_EQ(info, t->GetImportInfo("DEBUG"));
  EXPECT_EQ("/a/libimp.a", info->Location);

  // Debug was already answered with the plain /a location. The suffixed one now takes precedence,
  // which is seen only if the stored answer is dropped. The test does not use info again after
  // this point.
  t->SetProperty("IMPORTED_LOCATION_DEBUG", "/b/libimp.a");
  EXPECT_EQ("/b/libimp.a", t->GetLocation("debug"));
  // The location now comes from the Debug form, yet the plain library list is still used because
  // no suffixed one is set. This also covers a change made by appending instead of setting.
  t->AppendProperty("IMPORTED_LINK_INTERFACE_LIBRARIES", "m");
  ASSERT_NE(nullptr, t->GetLinkInterface("Debug"));
  EXPECT_EQ((Strings{ "m" }), t->GetLinkInterface("Debug")->Libraries);
}

// The imported properties have no effect on a target the project builds itself, even when they are
// set. The path question still returns text, formed from the target's own name.
TEST_F(TargetImportTest, TargetThatIsNotImported)
{
  TargetRun run(this->Work);
  plTarget* t = run.Add(plTarget::SHARED_LIBRARY, "own");
  t->SetProperty("IMPORTED_LOCATION", "/p/libown.so");
  t->SetProperty("IMPORTED_NO_SONAME", "1");
  EXPECT_EQ(nullptr, t->GetImportInfo(nullptr));
  EXPECT_FALSE(t->IsImportedSharedLibWithoutSOName(nullptr));
  EXPECT_EQ("own-NOTFOUND", t->ImportedGetFullPath(nullptr, false));
}

} // namespace
