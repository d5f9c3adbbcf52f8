// Tests of a directory's targets, source files and tests: creation and reuse, library kinds,
// imported targets, lookups across the run, the unique-name and unique-directory checks under
// their policies, and finding sources by any of their spellings.
#include "plMakefile.h"

#include "plGlobalGenerator.h"
#include "plPolicies.h"
#include "plRuleTestProject.h"
#include "plSourceFile.h"
#include "plSystemTools.h"
#include "plTest.h"
#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using plTesting::Folded;

// Each test builds a small project in a scratch directory and calls methods of its directory
// object MF. A second directory, Other, belongs to the same project, so a lookup made through both
// shows whether a result is local to one directory or visible to the whole run. Several tests walk
// a table of cases, setting a policy and clearing the log before each call. Expected messages are
// matched against Log, and an empty log is itself checked where a call should stay silent.
class MakefileTargetsTest : public plTesting::CoreScratchDirTest
{
protected:
  MakefileTargetsTest()
    : CoreScratchDirTest("mftargets")
  {
  }
  // The base class goes first, and the project is then built on its Work directory. MF and Other
  // are plain pointers obtained from that project, so they are set only once it exists.
  void SetUp() override
  {
    CoreScratchDirTest::SetUp();
    this->P.reset(new plTesting::RuleTestProject(this->Work));
    this->MF = this->P->MF;
    this->Other = this->P->AddDirectory(nullptr, this->P->Src + "/other", this->P->Bin + "/other");
  }
  void TearDown() override
  {
    // The project goes before the base class tears down, the reverse of SetUp. MF and Other came
    // from it and must not be used after this line.
    this->P.reset();
    CoreScratchDirTest::TearDown();
  }
  // Both the log and the wanted text are compared in folded form. This is a substring match, so
  // further messages in the log do not make it fail; a test that wants silence compares Log.All()
  // with an empty string instead.
  bool Logged(const std::string& text) const
  {
    return this->Log.Flat().find(Folded(text)) != std::string::npos;
  }

  std::unique_ptr<plTesting::RuleTestProject> P;
  plMakefile* MF = nullptr;
  plMakefile* Other = nullptr;
  plTesting::MessageLog Log;
};

TEST_F(MakefileTargetsTest, NewTargetsAreReusedAndKnownToTheRun)
{
  plTarget* app = this->MF->AddNewTarget(plTarget::EXECUTABLE, "app");
  ASSERT_NE(nullptr, app);
  EXPECT_EQ(this->MF, app->GetMakefile());
  EXPECT_EQ(app, this->MF->FindTarget("app"));
  EXPECT_EQ(app, this->P->GG->FindTarget(nullptr, "app"));
  // Another directory finds it among the run's targets, but not as its own.
  EXPECT_EQ(app, this->Other->FindTargetToUse("app"));
  EXPECT_EQ(nullptr, this->Other->FindTarget("app"));
  EXPECT_EQ(nullptr, this->MF->FindTargetToUse("none"));

  // The same name again keeps the entry and retypes it.
  plTarget* again = this->MF->AddNewTarget(plTarget::STATIC_LIBRARY, "app");
  EXPECT_EQ(app, again);
  EXPECT_EQ(plTarget::STATIC_LIBRARY, app->GetType());
  // Still one entry: the second call changed the type in place and did not add a target beside the
  // first.
  EXPECT_EQ(1u, this->MF->GetTargets().size());
  // Pointers stay valid while more targets come.
  for (int i = 0; i < 100; ++i) {
    // The lookup after the loop is compared with a pointer taken before these 100 additions, so
    // storage that moved its elements while growing would fail here.
    this->MF->AddNewTarget(plTarget::UTILITY, ("u" + std::to_string(i)).c_str());
  }
  EXPECT_EQ(app, this->MF->FindTarget("app"));
  EXPECT_STREQ("app", app->GetName());
  // A null name is refused with a null result rather than creating an unnamed target.
  EXPECT_EQ(nullptr, this->MF->AddNewTarget(plTarget::UTILITY, nullptr));
}

TEST_F(MakefileTargetsTest, LibraryKinds)
{
  // The first three kinds are kept as requested. The last three are not library kinds, and
  // AddLibrary creates a static library for them instead.
  struct Case
  {
    plTarget::TargetType Requested;
    plTarget::TargetType Created;
  } const cases[] = {
    { plTarget::STATIC_LIBRARY, plTarget::STATIC_LIBRARY },
    { plTarget::SHARED_LIBRARY, plTarget::SHARED_LIBRARY },
    { plTarget::MODULE_LIBRARY, plTarget::MODULE_LIBRARY },
    { plTarget::EXECUTABLE, plTarget::STATIC_LIBRARY },
    { plTarget::UTILITY, plTarget::STATIC_LIBRARY },
    { plTarget::GLOBAL_TARGET, plTarget::STATIC_LIBRARY },
  };
  int n = 0;
  for (Case const& c : cases) {
    // Names run from lib0 to lib5. A fresh name for each case matters because adding a known name
    // would reuse the earlier target.
    std::string name = "lib" + std::to_string(n++);
    plTarget* t = this->MF->AddLibrary(name.c_str(), c.Requested, {});
    ASSERT_NE(nullptr, t) << name;
    EXPECT_EQ(c.Created, t->GetType()) << name;
    EXPECT_EQ(t, this->MF->FindTarget(name)) << name;
  }
  // The fall-back to a static library is silent, so a caller gets no message about the changed
  // kind.
  EXPECT_EQ("", this->Log.All());
}

TEST_F(MakefileTargetsTest, UnknownLibraryIsOnlyForImportedTargets)
{
  // The refusal must leave nothing behind: the checks below find neither a target "what" nor a
  // source "a.c", so the type is rejected before the source list has any effect.
  EXPECT_EQ(nullptr, this->MF->AddLibrary("what", plTarget::UNKNOWN_LIBRARY, { "a.c" }));
  EXPECT_TRUE(this->Logged("Library target \"what\" cannot be of type UNKNOWN: only an "
                           "IMPORTED library may have an unknown type, since Plon does not know "
                           "how to build it."))
    << this->Log.All();
  EXPECT_TRUE(plSystemTools::GetErrorOccuredFlag());
  EXPECT_EQ(nullptr, this->MF->FindTargetToUse("what"));
  EXPECT_EQ(nullptr, this->MF->GetSource("a.c"));

  // The same name and type are accepted through the import call, which shows that the type alone
  // was not the reason for the refusal.
  plTarget* imp = this->MF->AddImportedTarget("what", plTarget::UNKNOWN_LIBRARY);
  ASSERT_NE(nullptr, imp);
  EXPECT_EQ(plTarget::UNKNOWN_LIBRARY, imp->GetType());
  EXPECT_TRUE(imp->IsImportedTarget());
}

TEST_F(MakefileTargetsTest, ExecutablesAndLibrariesTakeTheDirectorysLinkSettings)
{
  // The link settings are made before any target, because the targets created below are expected
  // to pick them up from the directory.
  this->MF->AddLinkDirectory("/opt/lib");
  this->MF->AddLinkLibrary("m");
  // The last argument asks for exclusion from the default build and shows up as the property text
  // "TRUE". The library below omits it and has the property unset, which reads as null and not as
  // "FALSE".
  plTarget* app = this->MF->AddExecutable("app", { "main.c", "util.c" }, true);
  ASSERT_NE(nullptr, app);
  EXPECT_EQ(plTarget::EXECUTABLE, app->GetType());
  EXPECT_STREQ("TRUE", app->GetProperty("EXCLUDE_FROM_ALL"));
  ASSERT_EQ(2u, app->GetSourceFiles().size());
  // The target lists the directory's own source object, so a lookup by name gives the same
  // pointer.
  EXPECT_EQ(this->MF->GetSource("main.c"), app->GetSourceFiles()[0]);
  EXPECT_EQ((std::vector<std::string>{ "/opt/lib" }), app->GetLinkDirectories());
  ASSERT_EQ(1u, app->GetOriginalLinkLibraries().size());
  EXPECT_EQ("m", app->GetOriginalLinkLibraries()[0].first);

  plTarget* lib = this->MF->AddLibrary("lib", plTarget::SHARED_LIBRARY, { "l.c" });
  EXPECT_EQ(nullptr, lib->GetProperty("EXCLUDE_FROM_ALL"));
  EXPECT_EQ((std::vector<std::string>{ "/opt/lib" }), lib->GetLinkDirectories());

  // A second library call of the same name (allowed by PLP0002 OLD) adds its sources.
  this->MF->SetPolicy(plPolicies::PLP0002, plPolicies::OLD);
  // "l.c" is already in the target and is not listed twice: one source plus the two given here
  // makes two, with "m.c" at the end.
  EXPECT_EQ(lib, this->MF->AddLibrary("lib", plTarget::SHARED_LIBRARY, { "l.c", "m.c" }));
  ASSERT_EQ(2u, lib->GetSourceFiles().size());
  EXPECT_EQ(this->MF->GetSource("m.c"), lib->GetSourceFiles()[1]);

  plTarget* util = this->MF->AddNewTarget(plTarget::UTILITY, "util");
  // Even when asked for directly, the directory's link settings are not applied to a utility
  // target.
  this->MF->AddGlobalLinkInformation("util", *util);
  EXPECT_TRUE(util->GetLinkDirectories().empty());
  EXPECT_TRUE(util->GetOriginalLinkLibraries().empty());
}

TEST_F(MakefileTargetsTest, ImportedTargetsAreLocalToTheDirectory)
{
  plTarget* first = this->MF->AddImportedTarget("ext", plTarget::SHARED_LIBRARY);
  ASSERT_NE(nullptr, first);
  EXPECT_TRUE(first->IsImportedTarget());
  EXPECT_EQ(this->MF, first->GetMakefile());
  EXPECT_EQ(first, this->MF->FindTargetToUse("ext"));
  // FindTarget covers only what the directory builds itself, so it misses the import that
  // FindTargetToUse has just returned.
  EXPECT_EQ(nullptr, this->MF->FindTarget("ext"));
  EXPECT_EQ(nullptr, this->Other->FindTargetToUse("ext"));
  EXPECT_EQ(nullptr, this->P->GG->FindTarget(nullptr, "ext"));

  // An imported target hides a built one of the same name elsewhere in the run.
  plTarget* built = this->Other->AddNewTarget(plTarget::STATIC_LIBRARY, "both");
  plTarget* imported = this->MF->AddImportedTarget("both", plTarget::STATIC_LIBRARY);
  EXPECT_EQ(imported, this->MF->FindTargetToUse("both"));
  EXPECT_EQ(built, this->Other->FindTargetToUse("both"));

  // A newer import of the name replaces the older in lookups; the older stays valid.
  plTarget* second = this->MF->AddImportedTarget("ext", plTarget::STATIC_LIBRARY);
  // Unlike AddNewTarget, importing a known name does not retype the existing object. The first
  // target keeps its shared type, so pointers taken earlier still describe what they did before.
  EXPECT_EQ(second, this->MF->FindTargetToUse("ext"));
  EXPECT_EQ(plTarget::SHARED_LIBRARY, first->GetType());
}

TEST_F(MakefileTargetsTest, UniqueNamesUnderPLP0002)
{
  std::string src = this->P->Src;
  plPolicies* policies = this->P->Pl->GetPolicies();
  // These three lines set up the kinds of clash used in the table: an imported name, a name built
  // in this directory and a name built in another one.
  this->MF->AddImportedTarget("imp", plTarget::STATIC_LIBRARY);
  this->MF->AddNewTarget(plTarget::SHARED_LIBRARY, "mine");
  this->Other->AddNewTarget(plTarget::EXECUTABLE, "theirs");

  struct Case
  {
    plPolicies::PolicyStatus Status;
    const char* Name;
    bool Allowed;
    // "@S" stands for the source directory, whose path is known only at run time; the loop below
    // puts it in.
    const char* Message;
    // Null means that nothing may be logged. "WARN" selects the policy's warning text, and any
    // other value selects its required-policy error.
    const char* Logged;
  } const cases[] = {
    { plPolicies::NEW, "fresh", true, "", nullptr },
    { plPolicies::OLD, "fresh", true, "", nullptr },
    // An imported name is refused whatever the policy says.
    { plPolicies::OLD,
      "imp",
      false,
      "cannot create target \"imp\" because an imported target with the same name already "
      "exists.",
      nullptr },
    { plPolicies::OLD, "mine", true, "", nullptr },
    { plPolicies::WARN, "mine", true, "", "WARN" },
    { plPolicies::REQUIRED_IF_USED, "theirs", true, "", "REQUIRED" },
    { plPolicies::NEW,
      "mine",
      false,
      "cannot create target \"mine\" because another target with the same name already "
      "exists.  The existing target is a shared library created in source directory \"@S\".  "
      "See documentation for policy PLP0002 for more details.",
      nullptr },
    { plPolicies::NEW,
      "theirs",
      false,
      "cannot create target \"theirs\" because another target with the same name already "
      "exists.  The existing target is an executable created in source directory "
      "\"@S/other\".  See documentation for policy PLP0002 for more details.",
      nullptr },
  };
  for (Case const& c : cases) {
    this->Log.Clear();
    ASSERT_TRUE(this->MF->SetPolicy(plPolicies::PLP0002, c.Status));
    // A new string for each case, so the text of an earlier refusal cannot pass for the result of
    // this one.
    std::string msg;
    std::string what = std::string(c.Name) + " " + plPolicies::PolicyStatusNames[c.Status];
    EXPECT_EQ(c.Allowed, this->MF->EnforceUniqueName(c.Name, msg)) << what;
    std::string expected = c.Message;
    // Replaces each "@S" in turn, so "@S/other" becomes the source path followed by "/other". The
    // search restarts at the beginning, so the loop ends only if the source path does not itself
    // contain "@S".
    for (std::string::size_type pos; (pos = expected.find("@S")) != std::string::npos;) {
      expected.replace(pos, 2, src);
    }
    EXPECT_EQ(expected, msg) << what;
    std::string logged;
    if (c.Logged && std::string(c.Logged) == "WARN") {
      logged = policies->GetPolicyWarning(plPolicies::PLP0002);
    } else if (c.Logged) {
      // For this policy the required-policy error is only logged: the name is still allowed and
      // the message stays empty. The binary directory check further down refuses in the same
      // state.
      logged = policies->GetRequiredPolicyError(plPolicies::PLP0002);
    }
    if (logged.empty()) {
      EXPECT_EQ("", this->Log.All()) << what;
    } else {
      EXPECT_TRUE(this->Logged(logged)) << what << "\n" << this->Log.All();
      // The policy text alone: no target name.
      EXPECT_EQ(std::string::npos, this->Log.All().find(std::string("\"") + c.Name + "\"")) << what;
    }
  }
}

TEST_F(MakefileTargetsTest, KindsNamedInTheDuplicateMessage)
{
  struct Case
  {
    plTarget::TargetType Type;
    // Each kind carries its own trailing space. For a global target the empty text therefore gives
    // "The existing target is created in source directory", without a doubled space.
    const char* Kind;
  } const cases[] = {
    { plTarget::EXECUTABLE, "an executable " },
    { plTarget::STATIC_LIBRARY, "a static library " },
    { plTarget::SHARED_LIBRARY, "a shared library " },
    { plTarget::MODULE_LIBRARY, "a module library " },
    { plTarget::UTILITY, "a custom target " },
    { plTarget::GLOBAL_TARGET, "" },
  };
  this->MF->SetPolicy(plPolicies::PLP0002, plPolicies::NEW);
  int n = 0;
  for (Case const& c : cases) {
    std::string name = "t" + std::to_string(n++);
    // The target is added first, so the check on the same name right after it clashes with a
    // target of exactly this kind.
    this->MF->AddNewTarget(c.Type, name.c_str());
    std::string msg;
    EXPECT_FALSE(this->MF->EnforceUniqueName(name, msg));
    EXPECT_NE(
      std::string::npos,
      msg.find(std::string("The existing target is ") + c.Kind + "created in source directory"))
      << msg;
  }
}

TEST_F(MakefileTargetsTest, DuplicateCustomTargetsNeedTheGlobalPermission)
{
  // With the policy at NEW a clash is refused, so the one success below can come only from the
  // global property.
  this->MF->SetPolicy(plPolicies::PLP0002, plPolicies::NEW);
  this->Other->AddNewTarget(plTarget::UTILITY, "docs");
  this->MF->AddNewTarget(plTarget::UTILITY, "here");
  std::string msg;
  // The third argument says that the new target would be a custom one. That is not enough by
  // itself while the property is unset.
  EXPECT_FALSE(this->MF->EnforceUniqueName("docs", msg, true));
  this->P->Pl->SetProperty("ALLOW_DUPLICATE_CUSTOM_TARGETS", "ON");
  // The refusal above left its text here. It is emptied so that the check below shows that the
  // successful call adds nothing.
  msg.clear();
  EXPECT_TRUE(this->MF->EnforceUniqueName("docs", msg, true));
  EXPECT_EQ("", msg);
  // Not for non-custom targets, and never within one directory.
  EXPECT_FALSE(this->MF->EnforceUniqueName("docs", msg, false));
  // "here" is built in MF itself, so it is refused although the property is on and the new target
  // would be custom.
  EXPECT_FALSE(this->MF->EnforceUniqueName("here", msg, true));
  EXPECT_NE(std::string::npos, msg.find("a custom target created in source directory"));
}

TEST_F(MakefileTargetsTest, UniqueBinaryDirectoriesUnderPLP0013)
{
  std::string top = this->P->Bin;
  std::string sub = this->P->Src + "/sub";
  // Marks the top binary directory as used by hand, so that every case below meets a clash.
  this->P->GG->BinaryDirectories.insert(top);
  std::string used =
    "The binary directory\n  " + top + "\nis already used to build a source directory.  ";
  std::string refused = used + "It cannot be used to build source directory\n  " + sub +
    "\nSpecify a unique binary directory name.";
  plPolicies* policies = this->P->Pl->GetPolicies();
  struct Case
  {
    // OLD and WARN let the clash through, the first silently. NEW and REQUIRED_IF_USED refuse it,
    // and the latter puts the policy's own error before the same refusal text.
    plPolicies::PolicyStatus Status;
    bool Result;
    std::string Logged;
  } const cases[] = {
    { plPolicies::OLD, true, "" },
    { plPolicies::WARN,
      true,
      policies->GetPolicyWarning(plPolicies::PLP0013) + "\n" + used +
        "This command uses it to build source directory\n  " + sub +
        "\nwhich can generate conflicting build files.  Plon does not support this use case "
        "but it used to work accidentally and is being allowed for compatibility." },
    { plPolicies::NEW, false, refused },
    { plPolicies::REQUIRED_IF_USED,
      false,
      policies->GetRequiredPolicyError(plPolicies::PLP0013) + "\n" + refused },
  };
  for (Case const& c : cases) {
    this->Log.Clear();
    ASSERT_TRUE(this->MF->SetPolicy(plPolicies::PLP0013, c.Status));
    EXPECT_EQ(c.Result, this->MF->EnforceUniqueDir(sub.c_str(), top.c_str()));
    if (c.Logged.empty()) {
      EXPECT_EQ("", this->Log.All());
    } else {
      EXPECT_TRUE(this->Logged(c.Logged)) << this->Log.All();
    }
  }
  // A directory not used yet is fine, once.
  this->Log.Clear();
  std::string fresh = top + "/sub";
  EXPECT_TRUE(this->MF->EnforceUniqueDir(sub.c_str(), fresh.c_str()));
  // The successful call above recorded the directory, so asking again counts as a clash, even for
  // the same source directory. The policy is still REQUIRED_IF_USED from the last case, which
  // makes the clash a refusal.
  EXPECT_FALSE(this->MF->EnforceUniqueDir(sub.c_str(), fresh.c_str()));
  // Paths compare as written.
  EXPECT_TRUE(this->MF->EnforceUniqueDir(sub.c_str(), (fresh + "/").c_str()));
}

TEST_F(MakefileTargetsTest, SourcesAreFoundByAnySpelling)
{
  plSourceFile* foo = this->MF->GetOrCreateSource("foo");
  ASSERT_NE(nullptr, foo);
  EXPECT_EQ(nullptr, foo->GetProperty("GENERATED"));
  // The spelling with extension finds and refines it; afterwards both spellings find it.
  EXPECT_EQ(foo, this->MF->GetOrCreateSource("foo.cxx", true));
  EXPECT_EQ("foo.cxx", foo->GetLocation().GetName());
  // The true argument marks only a source that the call creates, as with "gen/out.c" below. This
  // call found the existing one, so it stays unmarked.
  EXPECT_EQ(nullptr, foo->GetProperty("GENERATED"));
  EXPECT_EQ(foo, this->MF->GetSource("foo"));
  EXPECT_EQ(foo, this->MF->GetSource((this->P->Src + "/foo.cxx").c_str()));
  // The extension has been settled as ".cxx", so another extension no longer fits. A mere prefix
  // such as "fo" does not fit either.
  EXPECT_EQ(nullptr, this->MF->GetSource("foo.c"));
  EXPECT_EQ(nullptr, this->MF->GetSource("fo"));
  EXPECT_EQ(nullptr, this->MF->GetSource(nullptr));
  EXPECT_EQ(nullptr, this->MF->GetOrCreateSource(nullptr));

  // Of two sources that fit a name, the first created wins.
  plSourceFile* xh = this->MF->GetOrCreateSource("x.h");
  plSourceFile* xc = this->MF->GetOrCreateSource("x.c");
  EXPECT_NE(xh, xc);
  EXPECT_EQ(xh, this->MF->GetSource("x"));

  plSourceFile* gen = this->MF->GetOrCreateSource("gen/out.c", true);
  EXPECT_STREQ("1", gen->GetProperty("GENERATED"));
  EXPECT_EQ(gen, this->MF->GetSource((this->P->Bin + "/gen/out.c").c_str()));
  // The directory part counts: "out.c" does not find "gen/out.c".
  EXPECT_EQ(nullptr, this->MF->GetSource("out.c"));
  // The four are foo, x.h, x.c and gen/out.c. Neither the other spellings nor the failed lookups
  // added an entry.
  EXPECT_EQ(4u, this->MF->GetSourceFiles().size());

  // A copy of the directory shares the sources and finds them too.
  plMakefile copy(*this->MF);
  // The copy returns the same pointers as the original, so its lookup works on the shared source
  // objects and not on duplicates.
  EXPECT_EQ(xc, copy.GetSource((this->P->Src + "/x.c").c_str()));
  EXPECT_EQ(foo, copy.GetSource((this->P->Src + "/foo").c_str()));
  EXPECT_EQ("", this->Log.All());
}

TEST_F(MakefileTargetsTest, TargetSourcesFollowRefinedLocations)
{
  // Each name leaves something open: "main" lacks an extension, and "util.cxx" does not say which
  // tree it is in.
  plTarget* app = this->MF->AddExecutable("app", { "main", "util.cxx" });
  ASSERT_NE(nullptr, app);
  EXPECT_STREQ("main;util.cxx", app->GetProperty("SOURCES"));
  // Later spellings settle what the first one left open, and the target lists that.
  this->MF->GetOrCreateSource("main.cxx");
  // The full path settles the directory of "util.cxx" as the binary one. The call for "main.cxx"
  // supplied only an extension, so that entry still shows no directory in the list below.
  this->MF->GetOrCreateSource((this->P->Bin + "/util.cxx").c_str());
  EXPECT_STREQ(("main.cxx;" + this->P->Bin + "/util.cxx").c_str(), app->GetProperty("SOURCES"));
  // Both later calls refined existing sources; a count above two would mean that one of them had
  // created a duplicate.
  EXPECT_EQ(2u, this->MF->GetSourceFiles().size());
}

TEST_F(MakefileTargetsTest, ManySourcesWithSharedStems)
{
  // Names that share their part before the first dot land in one lookup bucket; each is still
  // told apart by the full rules.
  std::vector<plSourceFile*> made;
  const char* const dirs[] = { "", "a/", "b/" };
  for (const char* d : dirs) {
    for (const char* n : { "s.c", "s.h", "s.b.c", "s.in" }) {
      // Sources are stored directory by directory, so the index is four times the directory's
      // position plus the name's position. For example, "a/s.c" is at 4 and "s.b.c" is at 2.
      made.push_back(this->MF->GetOrCreateSource((std::string(d) + n).c_str()));
    }
  }
  // The second pass starts after all twelve exist, so each lookup has to choose among the similar
  // names. Its loops must keep the order of the first pass for the index to match.
  std::size_t i = 0;
  for (const char* d : dirs) {
    for (const char* n : { "s.c", "s.h", "s.b.c", "s.in" }) {
      std::string name = std::string(d) + n;
      EXPECT_EQ(made[i], this->MF->GetSource(name.c_str())) << name;
      std::string full = this->P->Src + "/" + name;
      EXPECT_EQ(made[i], this->MF->GetSource(full.c_str())) << full;
      ++i;
    }
  }
  EXPECT_EQ(12u, this->MF->GetSourceFiles().size());
  // Several sources in "a/" fit the stem "s", and the first one created, "a/s.c", wins.
  EXPECT_EQ(made[4], this->MF->GetSource("a/s"));
  // Only the last extension may be left out, so "s.b" leads to "s.b.c" and not to "s.c", which was
  // created earlier.
  EXPECT_EQ(made[2], this->MF->GetSource("s.b"));
}

TEST_F(MakefileTargetsTest, SourcesFoundOnDiskAndThroughDotDot)
{
  // "notes.txt" has no known extension but exists in the source directory, so its reference
  // settles there at once: the binary directory's spelling must not find it.
  ASSERT_TRUE(plTesting::WriteFile(this->P->Src + "/notes.txt", "n\n"));
  // The file has to be on disk before this call, since its presence is what settles the directory.
  plSourceFile* notes = this->MF->GetOrCreateSource("notes.txt");
  ASSERT_NE(nullptr, notes);
  EXPECT_FALSE(notes->GetLocation().DirectoryIsAmbiguous());
  EXPECT_EQ(nullptr, this->MF->GetSource((this->P->Bin + "/notes.txt").c_str()));
  EXPECT_EQ(notes, this->MF->GetSource((this->P->Src + "/notes.txt").c_str()));
  // The ".." is collapsed, so this names the same file although the test never creates a directory
  // "d".
  EXPECT_EQ(notes, this->MF->GetSource("d/../notes.txt"));

  // A relative directory with ".." means the collapsed directory in either tree; another
  // unresolved relative spelling is compared as written.
  plSourceFile* up = this->MF->GetOrCreateSource("d/../u.c");
  EXPECT_EQ(up, this->MF->GetSource("d/../u.c"));
  EXPECT_EQ(nullptr, this->MF->GetSource("u.c"));
  EXPECT_EQ(nullptr, this->MF->GetSource((this->P->Src + "/d/u.c").c_str()));
  // This lookup also changes the source: the full path fits the collapsed directory in the binary
  // tree, and that tree is then settled as its directory, as the next line checks. The two failing
  // lookups come before it, while the location is still open.
  EXPECT_EQ(up, this->MF->GetSource((this->P->Bin + "/u.c").c_str()));
  EXPECT_EQ((this->P->Bin), up->GetLocation().GetDirectory());
  EXPECT_EQ(2u, this->MF->GetSourceFiles().size());
  EXPECT_EQ("", this->Log.All());
}

TEST_F(MakefileTargetsTest, TestsByName)
{
  EXPECT_EQ(nullptr, this->MF->CreateTest(nullptr));
  EXPECT_EQ(nullptr, this->MF->GetTest(nullptr));
  EXPECT_EQ(nullptr, this->MF->GetTest("t1"));
  plTest* t1 = this->MF->CreateTest("t1");
  ASSERT_NE(nullptr, t1);
  EXPECT_STREQ("t1", t1->GetName());
  EXPECT_EQ(this->MF, t1->GetMakefile());
  t1->SetCommand({ "prog" });
  // Creating a known test returns the existing one untouched, so the command set above survives.
  EXPECT_EQ(t1, this->MF->CreateTest("t1"));
  EXPECT_EQ((std::vector<std::string>{ "prog" }), t1->GetCommand());
  EXPECT_EQ(t1, this->MF->GetTest("t1"));
  // Names are case-sensitive, and a test is known only to the directory that created it.
  EXPECT_EQ(nullptr, this->MF->GetTest("T1"));
  EXPECT_EQ(nullptr, this->Other->GetTest("t1"));
  this->MF->CreateTest("t0");
  ASSERT_EQ(2u, this->MF->GetTests().size());
  // "t0" was created last but comes first, because the tests are ordered by name and not by
  // creation.
  EXPECT_EQ("t0", this->MF->GetTests().begin()->first);
}

TEST_F(MakefileTargetsTest, SourceListArgumentsPassThrough)
{
  // The earlier content shows that the call appends to the output and does not replace it.
  std::vector<std::string> out{ "keep" };
  // The empty argument is kept, and "b;c" stays one element instead of being split at the
  // semicolon.
  this->MF->ExpandSourceListArguments({ "a.c", "", "b;c" }, out, 2);
  EXPECT_EQ((std::vector<std::string>{ "keep", "a.c", "", "b;c" }), out);
}

} // namespace
