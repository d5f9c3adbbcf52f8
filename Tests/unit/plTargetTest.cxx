// Tests of the target record: type and binding, property defaults from PLON_ variables,
// computed and chained properties, the link-interface keyword check, declared link libraries
// with their _LIB_DEPENDS cache entries and the old dependency analysis, the source list,
// bundle placement of sources, and the computed LOCATION and SOURCES properties.
#include "plTarget.h"

#include "hosys/SystemTools.h"
#include "plCacheManager.h"
#include "plExecutionStatus.h"
#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSourceFile.h"
#include "plSystemTools.h"
#include "plTargetTestSupport.h"
#include "plTestSupport.h"
#include "plon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The shared run with its one directory "<work>/top" built in "<work>/top/b", on a small
// Linux-like platform.
class TargetTest : public plTesting::CoreScratchDirTest
{
protected:
  TargetTest()
    : CoreScratchDirTest("target")
  {
  }

  void SetUp() override
  {
    // A fatal assertion in a called function leaves just that function, so without this wrapper
    // SetUp would go on with a Work directory that may not exist.
    ASSERT_NO_FATAL_FAILURE(CoreScratchDirTest::SetUp());
    // The directory is created before the run that is given its path.
    plsys::SystemTools::MakeDirectory((this->Work + "/top").c_str());
    this->Run.reset(new plTesting::TargetRun(this->Work + "/top"));
    // Pl and Mf are plain pointers into what Run owns. Both property tables are defined before any
    // target is made, which TargetPropertiesAreDefinedForHelp and the rule launcher chaining rely
    // on.
    this->Pl = this->Run->Pl.get();
    plTarget::DefineProperties(this->Pl);
    plMakefile::DefineProperties(this->Pl);
    this->Mf = this->Run->Top;
    // These affixes make up the file names that the location tests expect: "lib" + "foo" + ".so"
    // gives libfoo.so, while an executable named app stays app because its suffix is empty.
    this->Mf->AddDefinition("PLON_EXECUTABLE_SUFFIX", "");
    this->Mf->AddDefinition("PLON_STATIC_LIBRARY_PREFIX", "lib");
    this->Mf->AddDefinition("PLON_STATIC_LIBRARY_SUFFIX", ".a");
    this->Mf->AddDefinition("PLON_SHARED_LIBRARY_PREFIX", "lib");
    this->Mf->AddDefinition("PLON_SHARED_LIBRARY_SUFFIX", ".so");
  }

  void TearDown() override
  {
    // The run goes first because it works on directories below Work, which belongs to the base
    // fixture. Pl and Mf dangle from here on; that does no harm because gtest builds a new fixture
    // object for each test.
    this->Run.reset();
    CoreScratchDirTest::TearDown();
  }

  // A target of this directory, typed and bound as the directory makes them.
  plTarget* Make(plTarget::TargetType type, const char* name)
  {
    // Indexing returns the existing record when the name is already known. Two calls with one name
    // therefore hand back the same target, with the properties set on it before, and tests that
    // need a clean record must choose a new name. The directory keeps ownership of the result.
    plTarget& t = this->Mf->GetTargets()[name];
    // The type is set before binding because the defaults depend on it:
    // BuildTypeAddsPerConfigurationDefaults expects a DEBUG_POSTFIX on a static library and none
    // on an executable. For the same reason tests define their PLON_ and platform variables before
    // they call Make.
    t.SetType(type, name);
    t.SetMakefile(this->Mf);
    return &t;
  }

  // A target made while a script call runs, so that it records a call stack.
  plTarget* MakeInCall(plTarget::TargetType type, const char* name)
  {
    plListFileContext call;
    call.Name = "add_library";
    call.FilePath = this->Work + "/top/PlonLists.txt";
    call.Line = 7;
    plExecutionStatus status;
    // The scope object has to be alive while Make runs, so the call counts as active until the
    // return. The context and status it refers to are declared earlier and thus outlive it.
    plMakefile::CallScope scope(this->Mf, call, status);
    return this->Make(type, name);
  }

  const char* CacheValue(const char* name)
  {
    // Looks the entry up afresh at each call. Null means there is no entry at all, while an entry
    // that exists but is empty gives "", and the _LIB_DEPENDS tests depend on that difference.
    plCacheManager::CacheIterator it(*this->Pl->GetCacheManager(), name);
    return it.IsAtEnd() ? nullptr : it.GetValue();
  }

  std::unique_ptr<plTesting::TargetRun> Run;
  // Borrowed from Run and valid until TearDown resets it.
  plon* Pl = nullptr;
  plMakefile* Mf = nullptr;
};

// Turns a library list into one line for comparison, with "d:" before debug and "o:" before
// optimized libraries. The list { a GENERAL, b DEBUG } becomes "a d:b".
std::string Names(const plTarget::LinkLibraryVectorType& libs)
{
  // Indexed directly by the link type, so this needs GENERAL, DEBUG and OPTIMIZED to have the
  // values 0, 1 and 2. A new or reordered link type must be matched here.
  static const char* const kinds[] = { "", "d:", "o:" };
  std::string out;
  for (auto const& lib : libs) {
    // The separator depends on the text so far, not on a position. An empty library name in the
    // middle would show just as a doubled space, which is why the variable expansion test compares
    // entries one by one.
    out += out.empty() ? "" : " ";
    out += kinds[lib.second];
    out += lib.first;
  }
  return out;
}

// ---- Record, type and computed properties --------------------------------------------------

TEST_F(TargetTest, TypeAndImportedAreComputedAndNeverStored)
{
  struct Case
  {
    plTarget::TargetType Type;
    const char* Name;
  };
  const Case cases[] = {
    { plTarget::EXECUTABLE, "EXECUTABLE" },
    { plTarget::STATIC_LIBRARY, "STATIC_LIBRARY" },
    { plTarget::SHARED_LIBRARY, "SHARED_LIBRARY" },
    { plTarget::MODULE_LIBRARY, "MODULE_LIBRARY" },
    { plTarget::UTILITY, "UTILITY" },
    { plTarget::GLOBAL_TARGET, "GLOBAL_TARGET" },
    { plTarget::UNKNOWN_LIBRARY, "UNKNOWN_LIBRARY" },
  };
  for (Case const& c : cases) {
    // The type name is part of the target name, so each row gets a record of its own.
    plTarget* t = this->Make(c.Type, (std::string("t_") + c.Name).c_str());
    EXPECT_STREQ(c.Name, t->GetProperty("TYPE"));
    EXPECT_STREQ("FALSE", t->GetProperty("IMPORTED"));
  }
  // This target stands alone and is not in the directory's table, so it is bound by hand and then
  // marked as imported.
  plTarget imported;
  imported.SetType(plTarget::SHARED_LIBRARY, "ext");
  imported.SetMakefile(this->Mf);
  imported.MarkAsImported();
  EXPECT_STREQ("TRUE", imported.GetProperty("IMPORTED"));
  // Storing a value under a computed name must not change what is read: the answer still comes
  // from the mark made above.
  imported.SetProperty("IMPORTED", "FALSE");
  EXPECT_STREQ("TRUE", imported.GetProperty("IMPORTED"));
  // Looks into the stored property map directly, since GetProperty would give a computed answer
  // and could not show whether something was stored.
  EXPECT_EQ(0u, this->Make(plTarget::EXECUTABLE, "app")->GetProperties().count("IMPORTED"));
}

TEST_F(TargetTest, InstallTypesAreRefusedButTheNameIsSet)
{
  for (plTarget::TargetType type :
       { plTarget::INSTALL_FILES, plTarget::INSTALL_PROGRAMS, plTarget::INSTALL_DIRECTORY }) {
    plTesting::MessageLog log;
    // Make returns the same record in each round, and its SetType call first puts back the name
    // "lib" and the static type. So "renamed" and the unchanged type below are results of this
    // round.
    plTarget* t = this->Make(plTarget::STATIC_LIBRARY, "lib");
    t->SetType(type, "renamed");
    EXPECT_STREQ("renamed", t->GetName());
    EXPECT_EQ(plTarget::STATIC_LIBRARY, t->GetType());
    EXPECT_TRUE(t->GetRecordsDependencies());
    EXPECT_NE(std::string::npos,
              log.Flat().find("SetType called on plTarget for INSTALL_FILES, INSTALL_PROGRAMS, "
                              "or INSTALL_DIRECTORY"))
      << log.All();
    EXPECT_EQ(1u, log.Messages.size());
  }
}

// SetMakefile is never called here, so the target has no directory to report through. The error
// must still reach the log and raise the global error flag.
TEST_F(TargetTest, InstallTypeOnAnUnboundTargetIsReportedWithoutADirectory)
{
  plTesting::MessageLog log;
  plTarget t;
  t.SetType(plTarget::INSTALL_FILES, "x");
  EXPECT_STREQ("x", t.GetName());
  EXPECT_EQ(1u, log.Count("SetType called on plTarget for INSTALL_FILES"));
  EXPECT_TRUE(plSystemTools::GetErrorOccuredFlag());
}

// UNKNOWN_LIBRARY does not record, despite its name. The three types that do are the same three
// that get a _LIB_DEPENDS entry in LibraryTargetsRecordTheirLinkLibrariesInTheCache.
TEST_F(TargetTest, OnlyLibrariesRecordDependencies)
{
  EXPECT_TRUE(this->Make(plTarget::STATIC_LIBRARY, "s")->GetRecordsDependencies());
  EXPECT_TRUE(this->Make(plTarget::SHARED_LIBRARY, "d")->GetRecordsDependencies());
  EXPECT_TRUE(this->Make(plTarget::MODULE_LIBRARY, "m")->GetRecordsDependencies());
  EXPECT_FALSE(this->Make(plTarget::UNKNOWN_LIBRARY, "u")->GetRecordsDependencies());
  EXPECT_FALSE(this->Make(plTarget::EXECUTABLE, "e")->GetRecordsDependencies());
}

TEST_F(TargetTest, PredicatesFollowTypePlatformAndProperties)
{
  struct Case
  {
    plTarget::TargetType Type;
    const char* PlatformVar; // set to ON in the directory, or null
    const char* Property;    // set to ON on the target, or null
    // The five flags in each row follow this order. An executable with ENABLE_EXPORTS on WIN32 is
    // { true, true, false, false, true }: linkable, with an import library, and exporting. The
    // same executable without WIN32 loses just the import library.
    bool Linkable, ImportLibrary, Framework, AppBundle, Exports;
  };
  // Rows come in contrasting pairs. MACOSX_BUNDLE counts on APPLE but not elsewhere, FRAMEWORK
  // counts for a shared library but not for a static one, and on the DLL platforms a shared
  // library has an import library where a static or module library has none.
  const Case cases[] = {
    { plTarget::EXECUTABLE, nullptr, nullptr, false, false, false, false, false },
    { plTarget::EXECUTABLE, nullptr, "ENABLE_EXPORTS", true, false, false, false, true },
    { plTarget::EXECUTABLE, "WIN32", "ENABLE_EXPORTS", true, true, false, false, true },
    { plTarget::EXECUTABLE, "APPLE", "MACOSX_BUNDLE", false, false, false, true, false },
    { plTarget::EXECUTABLE, nullptr, "MACOSX_BUNDLE", false, false, false, false, false },
    { plTarget::SHARED_LIBRARY, nullptr, nullptr, true, false, false, false, false },
    { plTarget::SHARED_LIBRARY, "CYGWIN", nullptr, true, true, false, false, false },
    { plTarget::SHARED_LIBRARY, "MINGW", nullptr, true, true, false, false, false },
    { plTarget::SHARED_LIBRARY, "APPLE", "FRAMEWORK", true, false, true, false, false },
    { plTarget::STATIC_LIBRARY, "WIN32", nullptr, true, false, false, false, false },
    { plTarget::STATIC_LIBRARY, "APPLE", "FRAMEWORK", true, false, false, false, false },
    { plTarget::MODULE_LIBRARY, "WIN32", nullptr, true, false, false, false, false },
    { plTarget::UNKNOWN_LIBRARY, nullptr, nullptr, true, false, false, false, false },
    { plTarget::UTILITY, nullptr, nullptr, false, false, false, false, false },
  };
  int n = 0;
  for (Case const& c : cases) {
    SCOPED_TRACE(n);
    // All rows share one directory, so a platform variable left by an earlier row would change the
    // results of this one. The new variable is set before the target is made, because the platform
    // is recorded at binding.
    for (const char* var : { "WIN32", "CYGWIN", "MINGW", "APPLE" }) {
      this->Mf->RemoveDefinition(var);
    }
    if (c.PlatformVar) {
      this->Mf->AddDefinition(c.PlatformVar, "ON");
    }
    // The counter rises here, after the trace has taken it, so a failure names the zero-based row.
    // The new name keeps properties of earlier rows away.
    plTarget* t = this->Make(c.Type, ("t" + std::to_string(n++)).c_str());
    if (c.Property) {
      t->SetProperty(c.Property, "ON");
    }
    EXPECT_EQ(c.Linkable, t->IsLinkable());
    EXPECT_EQ(c.ImportLibrary, t->HasImportLibrary());
    EXPECT_EQ(c.Framework, t->IsFrameworkOnApple());
    EXPECT_EQ(c.AppBundle, t->IsAppBundleOnApple());
    EXPECT_EQ(c.Exports, t->IsExecutableWithExports());
  }
}

TEST_F(TargetTest, SupportDirectoryIsBelowTheBinaryDirectory)
{
  // "<work>/top/b" is the binary directory of the shared run, and the rest is made from the
  // target's name: app gives app.dir.
  EXPECT_EQ(this->Work + "/top/b/PlonFiles/app.dir",
            this->Make(plTarget::EXECUTABLE, "app")->GetSupportDirectory());
}

// ---- Defaults from PLON_ variables ------------------------------------------------------------

TEST_F(TargetTest, DefaultsComeFromPlonVariablesEvenWhenEmpty)
{
  struct Case
  {
    const char* Property;
    const char* Variable; // value of PLON_<property>, or null for unset
    const char* Expected; // null for unset
  };
  // A variable can be unset, empty or filled, and the first two differ. With SKIP_BUILD_RPATH,
  // unset gives the built-in "OFF" but an empty variable gives "". Unset properties differ as
  // well: INSTALL_RPATH falls back to an empty string, whereas ARCHIVE_OUTPUT_DIRECTORY stays
  // null.
  const Case cases[] = {
    { "SKIP_BUILD_RPATH", nullptr, "OFF" },
    { "SKIP_BUILD_RPATH", "", "" },
    { "SKIP_BUILD_RPATH", "ON", "ON" },
    { "BUILD_WITH_INSTALL_RPATH", nullptr, "OFF" },
    { "INSTALL_RPATH_USE_LINK_PATH", nullptr, "OFF" },
    { "INSTALL_RPATH", nullptr, "" },
    { "INSTALL_RPATH", "/opt/lib", "/opt/lib" },
    { "INSTALL_NAME_DIR", nullptr, "" },
    { "ARCHIVE_OUTPUT_DIRECTORY", nullptr, nullptr },
    { "ARCHIVE_OUTPUT_DIRECTORY", "/out/a", "/out/a" },
    { "LIBRARY_OUTPUT_DIRECTORY", "", "" },
    { "RUNTIME_OUTPUT_DIRECTORY", "/out/r", "/out/r" },
    { "Fortran_MODULE_DIRECTORY", "/out/mod", "/out/mod" },
    { "OSX_ARCHITECTURES", nullptr, nullptr },
    { "OSX_ARCHITECTURES", "i386;ppc", "i386;ppc" },
    { "DEBUG_POSTFIX", "_d", nullptr }, // no configuration chosen
  };
  int n = 0;
  for (Case const& c : cases) {
    SCOPED_TRACE(c.Property);
    std::string var = std::string("PLON_") + c.Property;
    if (c.Variable) {
      this->Mf->AddDefinition(var, c.Variable);
    } else {
      // Removed explicitly because several rows use the same property, and the value of a former
      // row would otherwise still be defined.
      this->Mf->RemoveDefinition(var);
    }
    plTarget* t = this->Make(plTarget::STATIC_LIBRARY, ("l" + std::to_string(n++)).c_str());
    const char* value = t->GetProperty(c.Property);
    if (c.Expected) {
      ASSERT_NE(nullptr, value);
      EXPECT_STREQ(c.Expected, value);
    } else {
      EXPECT_EQ(nullptr, value);
    }
  }
}

TEST_F(TargetTest, BuildTypeAddsPerConfigurationDefaults)
{
  // The build type is written "Debug", but the variables and properties belonging to it carry the
  // upper-case suffix _DEBUG. Without a build type no such defaults appear, as the DEBUG_POSTFIX
  // row of the previous test shows.
  this->Mf->AddDefinition("PLON_BUILD_TYPE", "Debug");
  this->Mf->AddDefinition("PLON_ARCHIVE_OUTPUT_DIRECTORY_DEBUG", "/a/dbg");
  this->Mf->AddDefinition("PLON_LIBRARY_OUTPUT_DIRECTORY_DEBUG", "/l/dbg");
  this->Mf->AddDefinition("PLON_RUNTIME_OUTPUT_DIRECTORY_DEBUG", "/r/dbg");
  this->Mf->AddDefinition("PLON_DEBUG_POSTFIX", "_d");
  for (plTarget::TargetType type : { plTarget::STATIC_LIBRARY, plTarget::EXECUTABLE }) {
    plTarget* t = this->Make(type, type == plTarget::EXECUTABLE ? "app" : "lib");
    EXPECT_STREQ("/a/dbg", t->GetProperty("ARCHIVE_OUTPUT_DIRECTORY_DEBUG"));
    EXPECT_STREQ("/l/dbg", t->GetProperty("LIBRARY_OUTPUT_DIRECTORY_DEBUG"));
    EXPECT_STREQ("/r/dbg", t->GetProperty("RUNTIME_OUTPUT_DIRECTORY_DEBUG"));
    if (type == plTarget::EXECUTABLE) {
      // The postfix default is left out for executables, although PLON_DEBUG_POSTFIX is defined
      // for both rounds.
      EXPECT_EQ(nullptr, t->GetProperty("DEBUG_POSTFIX"));
    } else {
      EXPECT_STREQ("_d", t->GetProperty("DEBUG_POSTFIX"));
    }
  }
}

TEST_F(TargetTest, BindingRecordsPoliciesAndThePlatform)
{
  this->Mf->SetPolicy(plPolicies::PLP0003, plPolicies::NEW);
  this->Mf->SetPolicy(plPolicies::PLP0004, plPolicies::OLD);
  this->Mf->AddDefinition("CYGWIN", "1");
  plTarget* t = this->Make(plTarget::SHARED_LIBRARY, "lib");
  // Changed after binding on purpose. The target must still answer OLD, which shows that it took a
  // copy of the policy state when it was made. PLP0008 was not set here and reads as WARN.
  this->Mf->SetPolicy(plPolicies::PLP0004, plPolicies::NEW);
  EXPECT_EQ(plPolicies::NEW, t->GetPolicyStatusPLP0003());
  EXPECT_EQ(plPolicies::OLD, t->GetPolicyStatusPLP0004());
  EXPECT_EQ(plPolicies::WARN, t->GetPolicyStatusPLP0008());
  EXPECT_TRUE(t->IsOnDLLPlatform());
}

// ---- Setting, appending and reading properties ------------------------------------------------

TEST_F(TargetTest, SetAppendAndNullNames)
{
  plTarget* t = this->Make(plTarget::EXECUTABLE, "app");
  // A null name is ignored by both setters and gives null when read, with no crash.
  t->SetProperty(nullptr, "x");
  t->AppendProperty(nullptr, "x");
  EXPECT_EQ(nullptr, t->GetProperty(nullptr));
  EXPECT_FALSE(t->GetPropertyAsBool("NOT_SET"));

  t->AppendProperty("LABELS", "a");
  // Appending an empty or null value adds no list item, so the result is "a;b" and not "a;;;b".
  t->AppendProperty("LABELS", "");
  t->AppendProperty("LABELS", nullptr);
  t->AppendProperty("LABELS", "b");
  EXPECT_STREQ("a;b", t->GetProperty("LABELS"));
  // Setting null removes the property, so reading it gives null and not an empty string.
  t->SetProperty("LABELS", nullptr);
  EXPECT_EQ(nullptr, t->GetProperty("LABELS"));

  // A mixed-case name is kept as written.
  t->SetProperty("EchoString", "building");
  EXPECT_STREQ("building", t->GetProperty("EchoString"));
  EXPECT_EQ(nullptr, t->GetProperty("ECHOSTRING"));
}

TEST_F(TargetTest, OnlyTheRuleLaunchersChainToTheDirectory)
{
  plTarget* t = this->Make(plTarget::EXECUTABLE, "app");
  for (const char* prop : { "RULE_LAUNCH_COMPILE", "RULE_LAUNCH_LINK", "RULE_LAUNCH_CUSTOM" }) {
    SCOPED_TRACE(prop);
    EXPECT_EQ(nullptr, t->GetProperty(prop));
    this->Mf->SetProperty(prop, "dirlauncher");
    EXPECT_STREQ("dirlauncher", t->GetProperty(prop));
    // An empty value stored on the target is still a value. It ends the chain, so the directory's
    // "dirlauncher" no longer shows, and a target can switch off an inherited launcher this way.
    t->SetProperty(prop, "");
    EXPECT_STREQ("", t->GetProperty(prop));
  }
  // The directory has values for these two as well, but a plain read on the target must not fall
  // through to them. GetFeature, tested next, is the way that does.
  this->Mf->SetProperty("COMPILE_FLAGS", "-O9");
  this->Mf->SetProperty("LINK_FLAGS", "-s");
  EXPECT_EQ(nullptr, t->GetProperty("COMPILE_FLAGS"));
  EXPECT_EQ(nullptr, t->GetProperty("LINK_FLAGS"));
}

TEST_F(TargetTest, FeatureLooksAtTheConfigurationThenThePlainNameThenTheDirectory)
{
  struct Case
  {
    const char* Config;
    const char* TargetRelease; // COMPILE_FLAGS_RELEASE on the target
    const char* TargetPlain;   // COMPILE_FLAGS on the target
    const char* Expected;
  };
  // The order of lookup is target with configuration, target plain, directory with configuration,
  // directory plain. For "Release" without a target release value, "-tp" on the target wins over
  // "-dr" in the directory. For "Debug" nothing matches until the last step, so the result is
  // "-dp". An empty or null configuration skips both configuration steps, and upper and lower case
  // do not matter.
  const Case cases[] = {
    { "Release", "-tr", "-tp", "-tr" },   { "release", "-tr", "-tp", "-tr" },
    { "Release", nullptr, "-tp", "-tp" }, { "Release", nullptr, nullptr, "-dr" },
    { "", "-tr", nullptr, "-dp" },        { nullptr, "-tr", "-tp", "-tp" },
    { "Debug", "-tr", nullptr, "-dp" },
  };
  this->Mf->SetProperty("COMPILE_FLAGS", "-dp");
  this->Mf->SetProperty("COMPILE_FLAGS_RELEASE", "-dr");
  int n = 0;
  for (Case const& c : cases) {
    SCOPED_TRACE(n);
    plTarget* t = this->Make(plTarget::EXECUTABLE, ("app" + std::to_string(n++)).c_str());
    // A null in the table leaves the property unset, because setting null stores nothing.
    t->SetProperty("COMPILE_FLAGS_RELEASE", c.TargetRelease);
    t->SetProperty("COMPILE_FLAGS", c.TargetPlain);
    EXPECT_STREQ(c.Expected, t->GetFeature("COMPILE_FLAGS", c.Config));
  }
}

TEST_F(TargetTest, TargetPropertiesAreDefinedForHelp)
{
  // These definitions come from the DefineProperties calls in SetUp. Per-configuration properties
  // are registered under the literal name with <CONFIG> in it, not once for each configuration.
  plPropertyDefinition* def = this->Pl->GetPropertyDefinition("LOCATION", plProperty::TARGET);
  ASSERT_NE(nullptr, def);
  EXPECT_TRUE(this->Pl->IsPropertyDefined("RUNTIME_OUTPUT_NAME_<CONFIG>", plProperty::TARGET));
  EXPECT_TRUE(this->Pl->IsPropertyDefined("EchoString", plProperty::TARGET));
  EXPECT_TRUE(this->Pl->IsPropertyChained("RULE_LAUNCH_LINK", plProperty::TARGET));
  EXPECT_FALSE(this->Pl->IsPropertyChained("LOCATION", plProperty::TARGET));
}

TEST_F(TargetTest, OnlyLinkInterfaceNamesAndLinkingDropTheLinkCaches)
{
  struct Case
  {
    const char* Change; // a property set to "x", or null to add a link library
    bool Dropped;
  };
  // The names are matched on a prefix that includes the final underscore: LINK_INTERFACE_LIBRARIES
  // and LINK_INTERFACE_MULTIPLICITY_DEBUG drop the cache, but the bare LINK_INTERFACE does not. A
  // null row adds a link library, which must drop it as well.
  const Case cases[] = {
    { "LINK_INTERFACE_LIBRARIES", true }, { "LINK_INTERFACE_MULTIPLICITY_DEBUG", true },
    { "IMPORTED_LOCATION", false },       { "LINK_FLAGS", false },
    { "LINK_INTERFACE", false },          { nullptr, true },
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.Change ? c.Change : "link library");
    plTarget* t = this->Make(plTarget::SHARED_LIBRARY, "lib");
    t->FinishConfigure();
    // A mark in the cached record shows whether the next question computes afresh.
    t->GetLinkImplementation("Debug")->Libraries.push_back("mark");
    if (c.Change) {
      t->SetProperty(c.Change, "x");
    } else {
      t->AddLinkLibrary(*this->Mf, "lib", "m", plTarget::GENERAL);
    }
    // Asked as "DEBUG" after the mark was stored under "Debug". The rows that expect the mark to
    // survive therefore also prove that the cache treats both spellings as one configuration.
    std::vector<std::string> const& libs = t->GetLinkImplementation("DEBUG")->Libraries;
    EXPECT_EQ(c.Dropped, std::find(libs.begin(), libs.end(), "mark") == libs.end());
  }
}

TEST_F(TargetTest, OnlyImportedNamesDropTheImportCacheOfAnImportedTarget)
{
  struct Case
  {
    const char* Change;
    bool Dropped;
  };
  // The match is on the leading text IMPORTED alone, so even IMPORTEDX drops the record.
  // MAP_IMPORTED_CONFIG_DEBUG has that text further in, and it leaves the record as it is.
  const Case cases[] = {
    { "IMPORTED_SONAME", true },
    { "IMPORTEDX", true },
    { "LINK_INTERFACE_LIBRARIES", false },
    { "MAP_IMPORTED_CONFIG_DEBUG", false },
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.Change);
    // A new target for each row, so the import record starts out empty and a mark from one row
    // cannot be seen by the next.
    plTarget t;
    t.SetType(plTarget::SHARED_LIBRARY, "ext");
    t.SetMakefile(this->Mf);
    t.MarkAsImported();
    t.SetProperty("IMPORTED_LOCATION", "/opt/libext.so");
    ASSERT_NE(nullptr, t.GetImportInfo(nullptr));
    // GetImportInfo hands out the cached record itself, so a change written here stays visible
    // until the record is computed again. That makes the Soname a marker for whether the cache was
    // dropped.
    t.GetImportInfo(nullptr)->Soname = "mark";
    // Uses AppendProperty, while the test before uses SetProperty, so both ways of changing a
    // property are covered.
    t.AppendProperty(c.Change, "x");
    EXPECT_EQ(c.Dropped, t.GetImportInfo(nullptr)->Soname != "mark");
  }
}

// ---- The link-interface keyword check ---------------------------------------------------------

TEST_F(TargetTest, LinkTypeKeywordsInLinkInterfacePropertiesAreFatal)
{
  struct Case
  {
    const char* Property;
    const char* Value;
    const char* Keyword; // null when accepted
  };
  // A keyword counts when it is a whole list item in exactly this lower-case spelling.
  // "a;optimized;b" is refused, but "a;optimizedb" and "Debug;a" are accepted. It may stand at any
  // position, and properties outside the two link-interface families, such as LINK_FLAGS, are not
  // looked at.
  const Case cases[] = {
    { "LINK_INTERFACE_LIBRARIES", "a;b", nullptr },
    { "LINK_INTERFACE_LIBRARIES", "debug;a", "debug" },
    { "LINK_INTERFACE_LIBRARIES_DEBUG", "a;optimized;b", "optimized" },
    { "LINK_INTERFACE_LIBRARIES_DEBUG", "a;optimizedb", nullptr },
    { "LINK_INTERFACE_LIBRARIES", "a;general", "general" },
    { "LINK_INTERFACE_LIBRARIES", "Debug;a", nullptr },
    { "IMPORTED_LINK_INTERFACE_LIBRARIES", "general", "general" },
    { "IMPORTED_LINK_INTERFACE_LIBRARIES_RELEASE", "x;debug", "debug" },
    { "LINK_FLAGS", "debug", nullptr },
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(std::string(c.Property) + "=" + c.Value);
    // The error flag is global and would stay raised from an earlier row, so it is cleared before
    // the check that may raise it again.
    plSystemTools::ResetErrorOccuredFlag();
    plTesting::MessageLog log;
    plTarget* t = this->Make(plTarget::SHARED_LIBRARY, "lib");
    t->SetProperty(c.Property, c.Value);
    // Setting the property does not check it, so the check is called separately. It reports the
    // keyword but leaves the stored value alone, as the next line confirms.
    t->CheckProperty(c.Property, this->Mf);
    EXPECT_STREQ(c.Value, t->GetProperty(c.Property));
    if (!c.Keyword) {
      EXPECT_EQ("", log.All());
      continue;
    }
    EXPECT_TRUE(plSystemTools::GetErrorOccuredFlag());
    // Eight is the length of "IMPORTED".
    bool imported = std::string(c.Property).compare(0, 8, "IMPORTED") == 0;
    // The message first names the property as given and then its base without a configuration. For
    // LINK_INTERFACE_LIBRARIES_DEBUG it names that property, and then LINK_INTERFACE_LIBRARIES
    // together with its _<CONFIG> form.
    std::string base = imported ? "IMPORTED_LINK_INTERFACE_LIBRARIES" : "LINK_INTERFACE_LIBRARIES";
    std::string expected = std::string("Property ") + c.Property +
      " may not contain link-type keyword \"" + c.Keyword + "\". The " + base +
      " property has a per-configuration version called " + base +
      "_<CONFIG> which may be used to specify per-configuration rules.";
    EXPECT_NE(std::string::npos, log.Flat().find(expected)) << log.All();
    // Compares two truth values: the pointer to the IMPORTED mode must be there for the plain
    // names and absent for the names that begin with IMPORTED.
    EXPECT_EQ(!imported,
              log.Flat().find("See the add_library command's IMPORTED mode for details.") !=
                std::string::npos);
  }
}

TEST_F(TargetTest, UnsetLinkInterfacePropertyIsNotChecked)
{
  plTesting::MessageLog log;
  plTarget* t = this->Make(plTarget::SHARED_LIBRARY, "lib");
  t->CheckProperty("LINK_INTERFACE_LIBRARIES", this->Mf);
  // A null name is accepted without a message, just like a property that was never set.
  t->CheckProperty(nullptr, this->Mf);
  EXPECT_EQ("", log.All());
}

// ---- Declared link libraries ------------------------------------------------------------------

TEST_F(TargetTest, LibraryTargetsRecordTheirLinkLibrariesInTheCache)
{
  struct Case
  {
    plTarget::TargetType Type;
    const char* Name;
    const char* Expected; // null: no entry
  };
  // Each library is written as its kind and its name, both closed by a semicolon, in the order of
  // the calls: m, d and o become "general;m;debug;d;optimized;o;". The final separator matters,
  // because the analysis ignores an item that is not closed by one.
  const Case cases[] = {
    { plTarget::STATIC_LIBRARY, "st", "general;m;debug;d;optimized;o;" },
    { plTarget::SHARED_LIBRARY, "sh", "general;m;debug;d;optimized;o;" },
    { plTarget::MODULE_LIBRARY, "mo", "general;m;debug;d;optimized;o;" },
    { plTarget::EXECUTABLE, "ex", nullptr },
    { plTarget::UNKNOWN_LIBRARY, "un", nullptr },
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.Name);
    plTarget* t = this->Make(c.Type, c.Name);
    // The entry is cleared before libraries are added, the order in which a configure run does it.
    t->ClearDependencyInformation(*this->Mf, c.Name);
    t->AddLinkLibrary(*this->Mf, c.Name, "m", plTarget::GENERAL);
    t->AddLinkLibrary(*this->Mf, c.Name, c.Name, plTarget::GENERAL); // itself: dropped
    t->AddLinkLibrary(*this->Mf, c.Name, "d", plTarget::DEBUG);
    t->AddLinkLibrary(*this->Mf, c.Name, "o", plTarget::OPTIMIZED);
    // The libraries are listed on the target for every type in the table, including those without
    // a cache entry. The current and the original list agree because no analysis has run yet.
    EXPECT_EQ("m d:d o:o", Names(t->GetLinkLibraries()));
    EXPECT_EQ("m d:d o:o", Names(t->GetOriginalLinkLibraries()));
    std::string entry = std::string(c.Name) + "_LIB_DEPENDS";
    const char* value = this->CacheValue(entry.c_str());
    if (!c.Expected) {
      EXPECT_EQ(nullptr, value);
      continue;
    }
    ASSERT_NE(nullptr, value);
    EXPECT_STREQ(c.Expected, value);
    plCacheManager::CacheIterator it(*this->Pl->GetCacheManager(), entry.c_str());
    EXPECT_EQ(plCacheManager::STATIC, it.GetType());
    EXPECT_STREQ("Dependencies for the target", it.GetProperty("HELPSTRING"));
  }
}

TEST_F(TargetTest, ANewConfigureStartsTheEntryAfresh)
{
  // Plays the part of an entry left by an earlier configure run. Clearing must empty it but keep
  // it in the cache, so that "gone" is no longer found after "kept" has been added.
  this->Pl->AddCacheEntry("lib_LIB_DEPENDS", "general;gone;", "old", plCacheManager::STATIC);
  plTarget* t = this->Make(plTarget::STATIC_LIBRARY, "lib");
  t->ClearDependencyInformation(*this->Mf, "lib");
  plCacheManager::CacheIterator it(*this->Pl->GetCacheManager(), "lib_LIB_DEPENDS");
  EXPECT_STREQ("", it.GetValue());
  // The help text shows which call wrote the entry last: clearing leaves "Dependencies for
  // target", while adding a library leaves "Dependencies for the target".
  EXPECT_STREQ("Dependencies for target", it.GetProperty("HELPSTRING"));
  t->AddLinkLibrary(*this->Mf, "lib", "kept", plTarget::GENERAL);
  EXPECT_STREQ("general;kept;", this->CacheValue("lib_LIB_DEPENDS"));
}

TEST_F(TargetTest, StaleEntryOfATargetThatDoesNotRecordIsReported)
{
  this->Pl->AddCacheEntry("app_LIB_DEPENDS", "general;x;", "old", plCacheManager::STATIC);
  plTesting::MessageLog log;
  plTarget* t = this->Make(plTarget::EXECUTABLE, "app");
  t->ClearDependencyInformation(*this->Mf, "app");
  EXPECT_EQ(1u, log.Messages.size());
  EXPECT_NE(std::string::npos,
            log.All().find("Target app has dependency information when it shouldn't.\n"
                           "Your cache is probably stale. Please remove the entry\n"
                           "  app_LIB_DEPENDS\nfrom the cache."))
    << log.All();
  // The stale entry is reported but not touched; removing it is left to the user, as the message
  // says.
  EXPECT_STREQ("general;x;", this->CacheValue("app_LIB_DEPENDS"));

  // Without an entry nothing is said.
  log.Clear();
  this->Make(plTarget::EXECUTABLE, "other")->ClearDependencyInformation(*this->Mf, "other");
  EXPECT_TRUE(log.Messages.empty());
}

TEST_F(TargetTest, MergeAddsOnlyWhatTheDirectoryListGainedSinceTheLastMerge)
{
  plTarget* t = this->Make(plTarget::EXECUTABLE, "app");
  // Traced through: the first merge takes a and d:b. The list then grows by app and c; app is the
  // target itself and is dropped, so just c is added. The third merge sees an unchanged list and
  // adds nothing, where taking the whole list again would repeat a, b and c.
  plTarget::LinkLibraryVectorType dir = { { "a", plTarget::GENERAL }, { "b", plTarget::DEBUG } };
  t->MergeLinkLibraries(*this->Mf, "app", dir);
  EXPECT_EQ("a d:b", Names(t->GetLinkLibraries()));
  dir.push_back({ "app", plTarget::GENERAL });
  dir.push_back({ "c", plTarget::GENERAL });
  t->MergeLinkLibraries(*this->Mf, "app", dir);
  EXPECT_EQ("a d:b c", Names(t->GetLinkLibraries()));
  t->MergeLinkLibraries(*this->Mf, "app", dir);
  EXPECT_EQ("a d:b c", Names(t->GetOriginalLinkLibraries()));
}

TEST_F(TargetTest, LinkDirectoriesAreKeptOnceAsWritten)
{
  plTarget* t = this->Make(plTarget::EXECUTABLE, "app");
  // Directories are compared as plain text. The second "/x/lib" is dropped, but "/x/lib/" with its
  // final slash counts as another directory, and the order of first mention is kept.
  for (const char* d : { "/x/lib", "/y", "/x/lib", "/x/lib/" }) {
    t->AddLinkDirectory(d);
  }
  EXPECT_EQ((std::vector<std::string>{ "/x/lib", "/y", "/x/lib/" }), t->GetLinkDirectories());
}

TEST_F(TargetTest, LinkTypeOfAConfiguration)
{
  plTarget* t = this->Make(plTarget::EXECUTABLE, "app");
  // A missing or empty configuration counts as optimized. Unless DEBUG_CONFIGURATIONS is set,
  // Debug in any of the spellings tried here is the debug configuration.
  EXPECT_EQ(plTarget::OPTIMIZED, t->ComputeLinkType(nullptr));
  EXPECT_EQ(plTarget::OPTIMIZED, t->ComputeLinkType(""));
  EXPECT_EQ(plTarget::OPTIMIZED, t->ComputeLinkType("Release"));
  EXPECT_EQ(plTarget::DEBUG, t->ComputeLinkType("debug"));
  EXPECT_EQ(plTarget::DEBUG, t->ComputeLinkType("Debug"));
}

TEST_F(TargetTest, LinkTypeFollowsTheDebugConfigurationsProperty)
{
  // The property replaces the built-in choice and does not add to it: once it lists Dev and Check,
  // "Debug" itself is optimized. The comparison ignores case.
  this->Pl->SetProperty("DEBUG_CONFIGURATIONS", "Dev;Check");
  plTarget* t = this->Make(plTarget::EXECUTABLE, "app");
  EXPECT_EQ(plTarget::DEBUG, t->ComputeLinkType("dev"));
  EXPECT_EQ(plTarget::DEBUG, t->ComputeLinkType("CHECK"));
  EXPECT_EQ(plTarget::OPTIMIZED, t->ComputeLinkType("Debug"));
}

TEST_F(TargetTest, FrameworkLibrariesAddTheirDirectoryOnce)
{
  // Foo and Bar lie in the same directory, which is recorded once although their link types
  // differ. Baz has no directory part and m is no framework, so neither adds one. All four still
  // stay in the list of link libraries.
  plTarget* t = this->Make(plTarget::EXECUTABLE, "app");
  t->AddLinkLibrary(*this->Mf, "app", "/Lib/Frameworks/Foo.framework", plTarget::GENERAL);
  t->AddLinkLibrary(*this->Mf, "app", "/Lib/Frameworks/Bar.framework", plTarget::DEBUG);
  t->AddLinkLibrary(*this->Mf, "app", "Baz.framework", plTarget::GENERAL);
  t->AddLinkLibrary(*this->Mf, "app", "m", plTarget::GENERAL);
  EXPECT_EQ(std::vector<std::string>{ "/Lib/Frameworks" }, t->GetFrameworks());
  EXPECT_EQ(4u, t->GetLinkLibraries().size());
}

TEST_F(TargetTest, TheDirectoryHandsLinkLibrariesAndDirectoriesToItsTarget)
{
  // Goes through the directory's own calls instead of the target's. The outcome must be the same
  // as for direct calls: the library itself is dropped, and m appears both in the list and in the
  // cache entry.
  plTarget* lib = this->Make(plTarget::STATIC_LIBRARY, "lib");
  lib->ClearDependencyInformation(*this->Mf, "lib");
  this->Mf->AddLinkLibraryForTarget("lib", "m", plTarget::GENERAL);
  this->Mf->AddLinkLibraryForTarget("lib", "lib", plTarget::GENERAL);
  this->Mf->AddLinkDirectoryForTarget("lib", "/x/lib");
  EXPECT_EQ("m", Names(lib->GetLinkLibraries()));
  EXPECT_STREQ("general;m;", this->CacheValue("lib_LIB_DEPENDS"));
  EXPECT_EQ(std::vector<std::string>{ "/x/lib" }, lib->GetLinkDirectories());
}

// ---- The old dependency analysis --------------------------------------------------------------

TEST_F(TargetTest, AnalysisPlacesEachLibraryBeforeWhatItNeeds)
{
  // The declared list is kept as it stands at the front, and needed libraries are appended after
  // it. In the first row A needs D and D needs B. D is not declared, so it is appended, and B has
  // to follow D, so the B already declared is not enough: "A B" becomes "A B D B". In the second
  // row A needs B, which already stands behind A, so nothing is appended.
  struct Case
  {
    const char* Title;
    std::vector<std::pair<const char*, const char*>> Entries; // <name>_LIB_DEPENDS values
    plTarget::LinkLibraryVectorType Declared;
    const char* Expected;
  };
  const plTarget::LinkLibraryType G = plTarget::GENERAL;
  // On reading entries: a kind word applies to the next name and the kind then returns to general,
  // so "debug;debug;x;y;" gives d:x and y. On placing: a need is met when the library stands
  // anywhere after the first place of the one needing it. With A, C, A declared and A needing B
  // and C, just B is appended. Name and kind together identify a library, so a declared d:B does
  // not meet a need for general B.
  const Case cases[] = {
    { "worked example",
      { { "A", "general;D;" }, { "D", "general;B;" } },
      { { "A", G }, { "B", G } },
      "A B D B" },
    { "dependency on a later declared library is satisfied",
      { { "A", "general;B;" } },
      { { "A", G }, { "B", G } },
      "A B" },
    { "chain", { { "A", "general;B;" }, { "B", "general;C;" } }, { { "A", G } }, "A B C" },
    { "no final separator gives no item", { { "A", "general;x" } }, { { "A", G } }, "A" },
    { "kind words", { { "A", "debug;debug;x;y;" } }, { { "A", G } }, "A d:x y" },
    { "empty items are skipped", { { "A", "general;;x;" } }, { { "A", G } }, "A x" },
    { "optimized kind", { { "A", "optimized;x;general;y;" } }, { { "A", G } }, "A o:x y" },
    { "self dependency ignored", { { "A", "general;A;general;x;" } }, { { "A", G } }, "A x" },
    { "cycle ends", { { "A", "general;B;" }, { "B", "general;A;" } }, { { "A", G } }, "A B A" },
    { "repeat listed twice",
      { { "A", "general;x;general;y;general;x;" } },
      { { "A", G } },
      "A x y x" },
    { "shared dependency placed once",
      { { "A", "general;c;" }, { "B", "general;c;" } },
      { { "A", G }, { "B", G } },
      "A B c" },
    { "nothing recorded", {}, { { "A", G }, { "B", plTarget::DEBUG } }, "A d:B" },
    { "diamond places the shared library after both users",
      { { "A", "general;B;general;C;" }, { "B", "general;D;" }, { "C", "general;D;" } },
      { { "A", G } },
      "A B C D" },
    { "library declared twice: its first place decides",
      { { "A", "general;B;general;C;" } },
      { { "A", G }, { "C", G }, { "A", G } },
      "A C A B" },
    { "each of two libraries declared before the other's second place",
      { { "A", "general;B;general;C;" }, { "C", "general;A;" } },
      { { "C", G }, { "A", G }, { "C", G } },
      "C A C B" },
    { "cycle through declared libraries",
      { { "A", "general;B;" }, { "B", "general;A;" } },
      { { "A", G }, { "B", G } },
      "A B A" },
    { "one name of two kinds is two libraries",
      { { "A", "debug;x;general;x;" } },
      { { "A", G } },
      "A d:x x" },
    { "self dependency of another kind kept", { { "A", "debug;A;" } }, { { "A", G } }, "A d:A" },
    { "declared library of another kind satisfies nothing",
      { { "A", "general;B;" }, { "B", "general;x;" } },
      { { "A", G }, { "B", plTarget::DEBUG } },
      "A d:B B x" },
  };
  int n = 0;
  for (Case const& c : cases) {
    SCOPED_TRACE(c.Title);
    std::string name = "app" + std::to_string(n++);
    plTarget* t = this->Make(plTarget::EXECUTABLE, name.c_str());
    for (auto const& e : c.Entries) {
      // The entries are set as ordinary directory definitions, with no cache entry involved. The
      // test after this one covers entries that a library target wrote itself.
      this->Mf->AddDefinition(std::string(e.first) + "_LIB_DEPENDS", e.second);
    }
    for (auto const& lib : c.Declared) {
      t->AddLinkLibrary(*this->Mf, name.c_str(), lib.first.c_str(), lib.second);
    }
    // The analysis runs here, so the definitions above must already be in place. It rewrites the
    // working list, while the original list must still be exactly what was declared.
    t->FinishConfigure();
    EXPECT_EQ(c.Expected, Names(t->GetLinkLibraries()));
    EXPECT_EQ(Names(c.Declared), Names(t->GetOriginalLinkLibraries()));
    for (auto const& e : c.Entries) {
      // The next rows use the same short names, so an entry left behind would bring in
      // dependencies that they do not mention.
      this->Mf->RemoveDefinition(std::string(e.first) + "_LIB_DEPENDS");
    }
  }
}

TEST_F(TargetTest, AnalysisReadsEntriesOfOtherLibraryTargetsFromTheCache)
{
  plTarget* a = this->Make(plTarget::STATIC_LIBRARY, "a");
  a->ClearDependencyInformation(*this->Mf, "a");
  // Writes "general;z;" to the cache entry of a. The executable never mentions z and can learn of
  // it through that entry alone.
  a->AddLinkLibrary(*this->Mf, "a", "z", plTarget::GENERAL);
  plTarget* app = this->Make(plTarget::EXECUTABLE, "app");
  app->AddLinkLibrary(*this->Mf, "app", "a", plTarget::GENERAL);
  app->FinishConfigure();
  EXPECT_EQ("a z", Names(app->GetLinkLibraries()));
}

TEST_F(TargetTest, AnalysisExpandsVariablesInTheNames)
{
  this->Mf->AddDefinition("LIBNAME", "real");
  this->Mf->AddDefinition("real_LIB_DEPENDS", "general;dep;");
  plTarget* t = this->Make(plTarget::EXECUTABLE, "app");
  t->AddLinkLibrary(*this->Mf, "app", "${LIBNAME}", plTarget::GENERAL);
  // An undefined variable expands to an empty name. The entry is not removed but keeps its place
  // at index 1, so the dependency found for "real" lands at index 2.
  t->AddLinkLibrary(*this->Mf, "app", "${NOTHING}", plTarget::GENERAL);
  t->FinishConfigure();
  ASSERT_EQ(3u, t->GetLinkLibraries().size());
  EXPECT_EQ("real", t->GetLinkLibraries()[0].first);
  EXPECT_EQ("", t->GetLinkLibraries()[1].first);
  EXPECT_EQ("dep", t->GetLinkLibraries()[2].first);
  // Names are expanded in the working list alone, and the original list keeps the reference as the
  // script wrote it.
  EXPECT_EQ("${LIBNAME}", t->GetOriginalLinkLibraries()[0].first);
}

// ---- Sources ----------------------------------------------------------------------------------

TEST_F(TargetTest, SourcesAreListedOnceAtTheirFirstPlace)
{
  plTarget* t = this->Make(plTarget::EXECUTABLE, "app");
  this->Mf->AddDefinition("SRC", "b.cxx");
  plSourceFile* a = t->AddSource("a.cxx");
  // The variable is expanded before the comparison, so "${SRC}" takes the second place as b.cxx.
  // The repeated a.cxx is dropped, and adding the records of a and b again below changes nothing
  // either.
  t->AddSources({ "${SRC}", "a.cxx", "c.cxx" });
  plSourceFile* b = this->Mf->GetSource("b.cxx");
  ASSERT_NE(nullptr, b);
  t->AddSourceFile(b);
  t->AddSourceFile(a);
  ASSERT_EQ(3u, t->GetSourceFiles().size());
  EXPECT_EQ(a, t->GetSourceFiles()[0]);
  EXPECT_EQ(b, t->GetSourceFiles()[1]);
  EXPECT_EQ("c.cxx", t->GetSourceFiles()[2]->GetLocation().GetName());

  ASSERT_NE(nullptr, t->GetSourceDepends(a));
  EXPECT_TRUE(t->GetSourceDepends(a)->empty());
  plTarget* other = this->Make(plTarget::EXECUTABLE, "other");
  // Null means that this target does not list the source, even though the directory knows it. A
  // listed source without dependencies gives an empty list instead.
  EXPECT_EQ(nullptr, other->GetSourceDepends(a));
}

TEST_F(TargetTest, SourcesPropertyListsLocations)
{
  plTarget* none = this->Make(plTarget::UTILITY, "none");
  ASSERT_NE(nullptr, none->GetProperty("SOURCES"));
  // A target without sources yields an empty string and not null, so a script reading SOURCES
  // still finds the property set.
  EXPECT_STREQ("", none->GetProperty("SOURCES"));

  plTarget* t = this->Make(plTarget::EXECUTABLE, "app");
  t->AddSource("/s/main.cxx");
  t->AddSource("util.cxx");
  // Names appear as they were given: util.cxx is not turned into a full path, because no search
  // for the file has taken place.
  EXPECT_STREQ("/s/main.cxx;util.cxx", t->GetProperty("SOURCES"));
  // Recomputed at each read: a source added later shows.
  t->AddSource("/s/more.c");
  EXPECT_STREQ("/s/main.cxx;util.cxx;/s/more.c", t->GetProperty("SOURCES"));
}

TEST_F(TargetTest, FindSourceFilesReportsAMissingSourceOnce)
{
  // The search looks at the disk, so the source that should be found needs a real file in the
  // source directory.
  ASSERT_TRUE(plTesting::WriteFile(this->Work + "/top/here.cxx", "int main() {}\n"));
  plTarget* good = this->Make(plTarget::EXECUTABLE, "good");
  good->AddSource("here.cxx");
  EXPECT_TRUE(good->FindSourceFiles());

  plTesting::MessageLog log;
  plTarget* bad = this->MakeInCall(plTarget::EXECUTABLE, "bad");
  bad->AddSource("here.cxx");
  bad->AddSource("missing.cxx");
  EXPECT_FALSE(bad->FindSourceFiles());
  EXPECT_EQ(1u, log.Messages.size()) << log.All();
  EXPECT_NE(std::string::npos, log.All().find("missing.cxx")) << log.All();
  // Reported where the target was made.
  EXPECT_NE(std::string::npos, log.All().find("PlonLists.txt:7 (add_library)")) << log.All();
  EXPECT_TRUE(plSystemTools::GetErrorOccuredFlag());
  // The second search fails again but adds no second message, so callers may repeat it without
  // flooding the log.
  EXPECT_FALSE(bad->FindSourceFiles());
  EXPECT_EQ(1u, log.Messages.size()) << log.All();
}

TEST_F(TargetTest, BundlePlacementOfSources)
{
  plTarget* t = this->Make(plTarget::SHARED_LIBRARY, "fw");
  plSourceFile* pub = t->AddSource("pub.h");
  plSourceFile* priv = t->AddSource("priv.h");
  plSourceFile* res = t->AddSource("icon.png");
  plSourceFile* loc = t->AddSource("data.txt");
  plSourceFile* locres = t->AddSource("more.txt");
  plSourceFile* plain = t->AddSource("fw.cxx");
  // The lists overlap on purpose. priv.h is also named as a private header and icon.png also as a
  // resource, and in both cases the more specific list wins over PUBLIC_HEADER. nosuch.h is not a
  // source of the target and has no effect.
  t->SetProperty("PUBLIC_HEADER", "pub.h;priv.h;icon.png;nosuch.h");
  t->SetProperty("PRIVATE_HEADER", "priv.h");
  t->SetProperty("RESOURCE", "icon.png");
  // pub.h is in a header list as well, and that list wins over the location set on the source
  // itself, so the folder is "Headers" and not "Elsewhere".
  pub->SetProperty("MACOSX_PACKAGE_LOCATION", "Elsewhere");
  loc->SetProperty("MACOSX_PACKAGE_LOCATION", "Extra/Data");
  // A location of exactly "Resources" turns the source into a resource, whereas "Extra/Data" stays
  // ordinary package content.
  locres->SetProperty("MACOSX_PACKAGE_LOCATION", "Resources");

  struct Case
  {
    plSourceFile* Source;
    plTarget::SourceFileRole Role;
    const char* Folder;
  };
  const Case cases[] = {
    { pub, plTarget::SourceFileRole::PublicHeader, "Headers" },
    { priv, plTarget::SourceFileRole::PrivateHeader, "PrivateHeaders" },
    { res, plTarget::SourceFileRole::Resource, "Resources" },
    { loc, plTarget::SourceFileRole::PackageContent, "Extra/Data" },
    { locres, plTarget::SourceFileRole::Resource, "Resources" },
    { plain, plTarget::SourceFileRole::Normal, nullptr },
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.Source->GetLocation().GetName());
    plTarget::SourceFileFlags flags = t->GetTargetSourceFileFlags(c.Source);
    EXPECT_EQ(c.Role, flags.Role);
    if (c.Folder) {
      ASSERT_NE(nullptr, flags.PackageFolder);
      EXPECT_STREQ(c.Folder, flags.PackageFolder);
    } else {
      EXPECT_EQ(nullptr, flags.PackageFolder);
    }
  }
  // Computed once: later changes do not reach the placement.
  t->SetProperty("RESOURCE", "fw.cxx");
  EXPECT_EQ(plTarget::SourceFileRole::Normal, t->GetTargetSourceFileFlags(plain).Role);
}

TEST_F(TargetTest, CopyKeepsSourceEntriesButNotTheCachesOrTheCallStack)
{
  plTarget* t = this->MakeInCall(plTarget::SHARED_LIBRARY, "lib");
  ASSERT_EQ(1u, t->GetBacktrace().size());
  EXPECT_EQ(7, t->GetBacktrace()[0].Line);
  plSourceFile* h = t->AddSource("h.h");
  // Asking now fixes the placement of t while h.h is still an ordinary source. PUBLIC_HEADER is
  // set afterwards, so t goes on answering Normal, while the copy has no cached placement,
  // computes its own and finds a public header.
  EXPECT_EQ(plTarget::SourceFileRole::Normal, t->GetTargetSourceFileFlags(h).Role);
  t->SetProperty("PUBLIC_HEADER", "h.h");

  plTarget copy(*t);
  EXPECT_STREQ("lib", copy.GetName());
  ASSERT_EQ(1u, copy.GetSourceFiles().size());
  ASSERT_NE(nullptr, copy.GetSourceDepends(h));
  EXPECT_TRUE(copy.GetBacktrace().empty());
  EXPECT_EQ(plTarget::SourceFileRole::PublicHeader, copy.GetTargetSourceFileFlags(h).Role);
  EXPECT_EQ(plTarget::SourceFileRole::Normal, t->GetTargetSourceFileFlags(h).Role);

  plTarget assigned;
  assigned = *t;
  // Assigning a target to itself must not lose its source entries, which the next line checks.
  assigned = assigned;
  ASSERT_NE(nullptr, assigned.GetSourceDepends(h));
  // The copy took over the source entries together with the list, so it recognizes h and does not
  // list it twice.
  copy.AddSourceFile(h);
  EXPECT_EQ(1u, copy.GetSourceFiles().size());
}

// ---- Computed locations -----------------------------------------------------------------------

TEST_F(TargetTest, LocationPropertiesOfBinaryTargets)
{
  std::string bin = this->Work + "/top/b";
  plTarget* app = this->Make(plTarget::EXECUTABLE, "app");
  struct Case
  {
    const char* Property;
    const char* Expected; // null: nothing computed, nothing stored
  };
  // Kept in a variable because the table stores a bare pointer to its text.
  std::string appPath = bin + "/app";
  // The configuration may follow LOCATION_ or come before _LOCATION. IMPORTED_LOCATION also has
  // the second form but is left out, since it is a stored property in its own right. X_LOCATION_Y
  // matches neither form. The path is the same for each configuration here because app has no
  // postfix.
  const Case cases[] = {
    { "LOCATION", appPath.c_str() },
    { "LOCATION_Debug", appPath.c_str() },
    { "Debug_LOCATION", appPath.c_str() },
    { "IMPORTED_LOCATION", nullptr },
    { "X_LOCATION_Y", nullptr },
    { "_LOCATION", nullptr }, // not longer than nine characters
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.Property);
    const char* value = app->GetProperty(c.Property);
    if (c.Expected) {
      ASSERT_NE(nullptr, value);
      EXPECT_STREQ(c.Expected, value);
    } else {
      EXPECT_EQ(nullptr, value);
    }
  }

  plTarget* lib = this->Make(plTarget::SHARED_LIBRARY, "foo");
  lib->SetProperty("DEBUG_POSTFIX", "_d");
  EXPECT_EQ(bin + "/libfoo.so", std::string(lib->GetProperty("LOCATION")));
  // Put together from prefix, name, postfix and suffix: "lib" + "foo" + "_d" + ".so". The
  // configuration is written Debug, yet it finds DEBUG_POSTFIX.
  EXPECT_EQ(bin + "/libfoo_d.so", std::string(lib->GetProperty("LOCATION_Debug")));
  // Each property keeps its own text.
  const char* plain = lib->GetProperty("LOCATION");
  // Both pointers are taken before either is compared. If the two properties shared one buffer,
  // this call would overwrite the text behind the first pointer.
  const char* debug = lib->GetProperty("LOCATION_DEBUG");
  EXPECT_EQ(bin + "/libfoo.so", std::string(plain));
  EXPECT_EQ(bin + "/libfoo_d.so", std::string(debug));
}

// Nothing is computed for a utility, so LOCATION behaves like an ordinary property: null until
// set, then the stored text.
TEST_F(TargetTest, LocationOfAUtilityIsWhatTheScriptStored)
{
  plTarget* u = this->Make(plTarget::UTILITY, "docs");
  EXPECT_EQ(nullptr, u->GetProperty("LOCATION"));
  u->SetProperty("LOCATION", "/somewhere");
  EXPECT_STREQ("/somewhere", u->GetProperty("LOCATION"));
}

TEST_F(TargetTest, LocationOfAnImportedTarget)
{
  plTarget* ext = this->Mf->AddImportedTarget("ext", plTarget::SHARED_LIBRARY);
  ASSERT_NE(nullptr, ext);
  // Without any imported location the answer is the name with -NOTFOUND added, not null.
  EXPECT_STREQ("ext-NOTFOUND", ext->GetProperty("LOCATION"));
  ext->SetProperty("IMPORTED_LOCATION", "/opt/lib/libext.so");
  // The read above has already worked out an import record. The new location shows here because
  // setting an IMPORTED property drops that record.
  EXPECT_STREQ("/opt/lib/libext.so", ext->GetProperty("LOCATION"));
  ext->SetProperty("IMPORTED_LOCATION_RELEASE", "/opt/rel/libext.so");
  EXPECT_STREQ("/opt/rel/libext.so", ext->GetProperty("LOCATION_Release"));
  // Reading the imported property by its own name returns the stored text, with no computing
  // involved.
  EXPECT_STREQ("/opt/rel/libext.so", ext->GetProperty("IMPORTED_LOCATION_RELEASE"));
}

} // namespace
