// Tests of child directories (creation, what a child inherits and when), include and link
// directories, link libraries of the directory and of its targets, and definition flags.
#include "plMakefile.h"

#include "hosys/SystemTools.h"
#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plPolicies.h"
#include "plSourceGroup.h"
#include "plSystemTools.h"
#include "plTargetTestSupport.h"
#include "plTestSupport.h"
#include "plon.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using plTesting::Folded;

// The shared run with its top directory "<work>/top" (built in "<work>/top/b"), which has an
// empty script.
class Tree : public plTesting::TargetRun
{
public:
  // Can be used more than once in a test with different work directories. A second run under
  // "<work>/old" relies on MakeDirectory creating the missing parent as well.
  explicit Tree(const std::string& work)
    : TargetRun(work + "/top")
  {
    plsys::SystemTools::MakeDirectory((work + "/top").c_str());
    // The temporary stream creates the file, or empties an existing one, and closes it at the end
    // of the statement.
    std::ofstream(work + "/top/PlonLists.txt").flush();
  }

  // Gives the child source directory an empty script.
  static void MakeSource(plMakefile* parent, const std::string& name)
  {
    // Built from the parent's own source directory, so it works at any depth. Call it before a
    // child is configured, because configuring reads this script.
    std::string src = std::string(parent->GetStartDirectory()) + "/" + name;
    plsys::SystemTools::MakeDirectory(src.c_str());
    std::ofstream(src + "/PlonLists.txt").flush();
  }

  // Returns the child added last, or null when there is none, so take the result before adding
  // another child to the same parent.
  static plMakefile* LastChild(plMakefile* parent)
  {
    std::vector<plLocalGenerator*>& children = parent->GetLocalGenerator()->GetChildren();
    return children.empty() ? nullptr : children.back()->GetMakefile();
  }
};

class DirectoriesTest : public plTesting::CoreScratchDirTest
{
protected:
  DirectoriesTest()
    : CoreScratchDirTest("directories")
  {
  }
  // Messages pile up over a test. Tests that count them call Clear() between steps, or the counts
  // would include earlier reports.
  plTesting::MessageLog Log;
};

TEST_F(DirectoriesTest, IncludeDirectoriesKeepOrderAndMoveToTheFront)
{
  plMakefile mf;
  mf.AddIncludeDirectory("b");
  mf.AddIncludeDirectory("a");
  // The list was b, a. Asking for the front moves the existing entry instead of adding a second
  // one.
  mf.AddIncludeDirectory("a", true);
  EXPECT_EQ((std::vector<std::string>{ "a", "b" }), mf.GetIncludeDirectories());
  // A repeat without the front flag leaves the entry where it is.
  mf.AddIncludeDirectory("b");
  EXPECT_EQ((std::vector<std::string>{ "a", "b" }), mf.GetIncludeDirectories());
  mf.AddIncludeDirectory("c", true);
  mf.AddIncludeDirectory("d");
  mf.AddIncludeDirectory(nullptr);
  // From a, b: c goes to the front, d to the end, and the null entry is skipped.
  EXPECT_EQ((std::vector<std::string>{ "c", "a", "b", "d" }), mf.GetIncludeDirectories());

  mf.AddSystemIncludeDirectory("/sys");
  mf.AddSystemIncludeDirectory(nullptr);
  EXPECT_TRUE(mf.IsSystemIncludeDirectory("/sys"));
  EXPECT_FALSE(mf.IsSystemIncludeDirectory("c"));
  // Asking about null is allowed and answers false.
  EXPECT_FALSE(mf.IsSystemIncludeDirectory(nullptr));
  // The system set is independent of the include list.
  EXPECT_EQ(4u, mf.GetIncludeDirectories().size());
}

TEST_F(DirectoriesTest, LinkDirectoriesDropOneTrailingSlash)
{
  plMakefile mf;
  // The element type is written out because a bare braced list mixing string literals with nullptr
  // has no single type to deduce.
  for (const char* d : std::vector<const char*>{
         "/opt/lib/", "/opt/lib", "/opt/lib//", "/", "/usr/lib", nullptr }) {
    mf.AddLinkDirectory(d);
  }
  // The slash goes before the duplicate check, so "/opt/lib/" and "/opt/lib" become one entry.
  // "/opt/lib//" loses one slash and stays distinct, "/" becomes an empty string, and null is
  // skipped.
  EXPECT_EQ((std::vector<std::string>{ "/opt/lib", "/opt/lib/", "", "/usr/lib" }),
            mf.GetLinkDirectories());

  mf.AddLinkLibrary("m");
  mf.AddLinkLibrary("dbg", plTarget::DEBUG);
  mf.AddLinkLibrary("m");
  // Unlike directories, libraries may repeat: the order and repetition of libraries can matter to
  // a linker.
  ASSERT_EQ(3u, mf.GetLinkLibraries().size());
  EXPECT_EQ("dbg", mf.GetLinkLibraries()[1].first);
  EXPECT_EQ(plTarget::DEBUG, mf.GetLinkLibraries()[1].second);
  // GENERAL is the kind used when none is given.
  EXPECT_EQ(plTarget::GENERAL, mf.GetLinkLibraries()[2].second);

  mf.AddExtraDirectory("aux1");
  mf.AddExtraDirectory("aux1");
  // Extra directories are not checked for duplicates either.
  EXPECT_EQ(2u, mf.GetExtraDirectories().size());
}

TEST_F(DirectoriesTest, DefineFlagsBecomeCompileDefinitions)
{
  // Each flag either becomes a compile definition or stays a plain flag. That depends on its form
  // and, for a value with characters such as blanks, on PLP0005.
  struct Case
  {
    const char* Flag;
    plPolicies::PolicyStatus PLP0005;
    const char* Definitions; // COMPILE_DEFINITIONS afterwards, null for unset
    // The plain flags start out as one blank and each addition puts another blank before the flag.
    // That is why an unconverted flag shows two leading blanks and a converted one leaves " ".
    const char* DefineFlags;
  } const cases[] = {
    { "-DFOO", plPolicies::OLD, "FOO", " " },
    { "-DFOO=1", plPolicies::OLD, "FOO=1", " " },
    { "/DFOO=x.y_z", plPolicies::OLD, "FOO=x.y_z", " " },
    { "-DFOO=a b", plPolicies::OLD, nullptr, "  -DFOO=a b" },
    { "-DFOO=a b", plPolicies::NEW, "FOO=a b", " " },
    { "-D1X", plPolicies::NEW, nullptr, "  -D1X" },
    { "-Wall", plPolicies::NEW, nullptr, "  -Wall" },
    { "-DFOO BAR", plPolicies::NEW, nullptr, "  -DFOO BAR" },
  };
  for (Case const& c : cases) {
    // Flags accumulate in a directory, so every case needs its own.
    plMakefile mf;
    mf.SetPolicy(plPolicies::PLP0005, c.PLP0005);
    mf.AddDefineFlag(c.Flag);
    const char* defs = mf.GetProperty("COMPILE_DEFINITIONS");
    if (c.Definitions) {
      EXPECT_STREQ(c.Definitions, defs) << c.Flag;
    } else {
      EXPECT_EQ(nullptr, defs) << c.Flag;
    }
    EXPECT_STREQ(c.DefineFlags, mf.GetDefineFlags()) << c.Flag;
    // The complete list records the flag in either case. It starts empty, so there is just one
    // leading blank.
    EXPECT_EQ(std::string(" ") + c.Flag, mf.GetAllDefineFlags()) << c.Flag;
  }
  // OLD and NEW decide without a word; the reports come with WARN and the required statuses,
  // tested next.
  EXPECT_TRUE(this->Log.Messages.empty()) << this->Log.Lines();
}

TEST_F(DirectoriesTest, EscapedDefinitionValueFollowsPLP0005)
{
  // Used only as a source of the expected policy texts; it does not affect the directories below.
  plPolicies table;
  {
    plMakefile mf; // WARN by default
    mf.AddDefineFlag("-DFOO=\"q\"");
    ASSERT_EQ(1u, this->Log.Messages.size());
    // A position of 0 means that the message begins with this heading.
    EXPECT_EQ(0u, this->Log.Messages[0].find("Plon Warning (dev)"));
    EXPECT_NE(
      std::string::npos,
      Folded(this->Log.Messages[0]).find(Folded(table.GetPolicyWarning(plPolicies::PLP0005))));
    // After the warning the flag is treated as under OLD and stays a plain flag.
    EXPECT_STREQ("  -DFOO=\"q\"", mf.GetDefineFlags());
  }
  this->Log.Clear();
  {
    plMakefile mf;
    plMakefile::PolicyMap pm;
    pm[plPolicies::PLP0005] = plPolicies::REQUIRED_ALWAYS;
    // The status is brought in through a pushed scope holding a ready-made map, and the pop below
    // balances it.
    mf.PushPolicy(false, std::make_shared<const plMakefile::PolicyMap>(pm));
    mf.AddDefineFlag("-DFOO=a b");
    mf.PopPolicy();
    ASSERT_EQ(1u, this->Log.Messages.size());
    EXPECT_EQ(0u, this->Log.Messages[0].find("Plon Error"));
    EXPECT_NE(std::string::npos,
              Folded(this->Log.Messages[0])
                .find(Folded(table.GetRequiredPolicyError(plPolicies::PLP0005))));
    // The error does not convert the flag either; it is kept as written.
    EXPECT_STREQ("  -DFOO=a b", mf.GetDefineFlags());
  }
}

TEST_F(DirectoriesTest, RemovingDefineFlags)
{
  plMakefile mf;
  mf.SetPolicy(plPolicies::PLP0005, plPolicies::NEW);
  for (const char* f : { "-DFOO", "-DFOO=1", "-DFOOBAR", "-DFOO", "-Wall", "-Wallx" }) {
    mf.AddDefineFlag(f);
  }
  // Definitions are appended without a duplicate check, so FOO appears twice.
  EXPECT_STREQ("FOO;FOO=1;FOOBAR;FOO", mf.GetProperty("COMPILE_DEFINITIONS"));
  // Takes out both FOO entries but compares whole definitions, so FOO=1 and FOOBAR stay.
  mf.RemoveDefineFlag("-DFOO");
  EXPECT_STREQ("FOO=1;FOOBAR", mf.GetProperty("COMPILE_DEFINITIONS"));
  // Only occurrences standing alone go; the blanks around them stay.
  EXPECT_STREQ("  -DFOO=1 -DFOOBAR  -Wall -Wallx", mf.GetAllDefineFlags());
  mf.RemoveDefineFlag("-Wall");
  // -Wall is no definition, so it is cut from the plain flags. "  -Wall -Wallx" loses the five
  // characters and keeps the blanks on both sides, three in all.
  EXPECT_STREQ("   -Wallx", mf.GetDefineFlags());
  EXPECT_STREQ("  -DFOO=1 -DFOOBAR   -Wallx", mf.GetAllDefineFlags());
  // Neither call has anything to remove, and both have to return normally. An empty string would
  // otherwise be found at every position.
  mf.RemoveDefineFlag("");
  mf.RemoveDefineFlag(nullptr);
  // Removing a definition when none is set leaves the property unset.
  plMakefile fresh;
  fresh.RemoveDefineFlag("-DNONE");
  EXPECT_EQ(nullptr, fresh.GetProperty("COMPILE_DEFINITIONS"));
}

TEST_F(DirectoriesTest, LineBreaksInFlagsBecomeBlanks)
{
  plMakefile mf;
  mf.AddDefineFlag("-Wa\nb\rc");
  // Each line break turns into one blank, in the plain and in the complete list alike.
  EXPECT_STREQ("  -Wa b c", mf.GetDefineFlags());
  EXPECT_STREQ(" -Wa b c", mf.GetAllDefineFlags());
}

TEST_F(DirectoriesTest, ChildIsCreatedBelowItsParent)
{
  Tree tree(this->Work);
  Tree::MakeSource(tree.Top, "sub");
  // The two flags are exclusion from the default build and pre-order, both read back from the
  // child below.
  tree.Top->AddSubDirectory("sub", true, true);
  plMakefile* child = Tree::LastChild(tree.Top);
  ASSERT_NE(nullptr, child);
  // A relative name is resolved twice, against the parent's source directory and against its build
  // directory "<work>/top/b".
  EXPECT_EQ(this->Work + "/top/sub", std::string(child->GetStartDirectory()));
  EXPECT_EQ(this->Work + "/top/b/sub", std::string(child->GetStartOutputDirectory()));
  // The build directory is created on disk by the call, before the child is configured.
  EXPECT_TRUE(plsys::SystemTools::FileIsDirectory((this->Work + "/top/b/sub").c_str()));
  EXPECT_STREQ("TRUE", child->GetProperty("EXCLUDE_FROM_ALL"));
  EXPECT_TRUE(child->GetPreOrder());
  EXPECT_FALSE(child->IsRootMakefile());
  EXPECT_TRUE(tree.Top->IsRootMakefile());
  EXPECT_EQ(tree.Top->GetLocalGenerator(), child->GetLocalGenerator()->GetParent());
  // The top directory and this child.
  EXPECT_EQ(2u, tree.GG->GetLocalGenerators().size());
  // Added with the three-argument form: not configured yet.
  EXPECT_FALSE(child->GetLocalGenerator()->GetConfigured());

  std::string absSrc = this->Work + "/elsewhere";
  // No script is written here, because this child is never configured in the test.
  plsys::SystemTools::MakeDirectory(absSrc.c_str());
  tree.Top->AddSubDirectory(absSrc.c_str());
  plMakefile* abs = Tree::LastChild(tree.Top);
  EXPECT_EQ(absSrc, std::string(abs->GetStartDirectory()));
  // With an absolute path and no build directory given, the output goes into the source directory
  // itself.
  EXPECT_EQ(absSrc, std::string(abs->GetStartOutputDirectory()));
  EXPECT_EQ(nullptr, abs->GetProperty("EXCLUDE_FROM_ALL"));
}

TEST_F(DirectoriesTest, ImmediateChildInheritsTheStateAtTheCall)
{
  Tree tree(this->Work);
  plMakefile* top = tree.Top;
  // The build type decides which per-configuration definitions a child receives: with Debug,
  // COMPILE_DEFINITIONS_DEBUG is copied and the RELEASE one is not.
  top->AddDefinition("PLON_BUILD_TYPE", "Debug");
  top->AddDefinition("EARLY", "early");
  top->AddIncludeDirectory("/inc");
  top->AddSystemIncludeDirectory("/sysinc");
  top->AddLinkDirectory("/lib");
  top->AddLinkLibrary("m");
  // One flag that becomes a definition and one that stays a plain flag, so that both ways of
  // inheriting are covered.
  top->AddDefineFlag("-DTOPDEF");
  top->AddDefineFlag("-Wextra");
  top->SetProperty("IMPLICIT_DEPENDS_INCLUDE_TRANSFORM", "M(%)=<%>");
  top->SetProperty("COMPILE_DEFINITIONS_DEBUG", "DBG");
  top->SetProperty("COMPILE_DEFINITIONS_RELEASE", "REL");
  top->SetProperty("OTHER_PROP", "x");
  top->SetIncludeRegularExpression("^inc$");
  top->SetComplainRegularExpression("^bad$");
  top->AddMacro("top_macro", "top_macro()");
  top->AddExtraDirectory("aux");
  top->AddSourceGroup("Top Group", "\\.top$");
  // The child is added while this scope is open, so it must also see variables that vanish from
  // the parent at PopScope().
  top->PushScope();
  top->AddDefinition("IN_FUNCTION", "seen");

  // Has to come before the call, since an immediate child reads its script right away.
  Tree::MakeSource(top, "now");
  // The last argument asks for immediate configuring, so the child takes its copy of the parent's
  // state inside this call.
  top->AddSubDirectory(
    (this->Work + "/top/now").c_str(), (this->Work + "/top/b/now").c_str(), false, false, true);
  top->PopScope();
  // Set after the child was configured, so neither this nor the include directory below may show
  // up in it.
  top->AddDefinition("LATE", "late");
  top->AddIncludeDirectory("/late-inc");

  plMakefile* child = Tree::LastChild(top);
  ASSERT_NE(nullptr, child);
  EXPECT_TRUE(child->GetLocalGenerator()->GetConfigured());
  EXPECT_STREQ("early", child->GetDefinition("EARLY"));
  EXPECT_STREQ("seen", child->GetDefinition("IN_FUNCTION"));
  EXPECT_EQ(nullptr, child->GetDefinition("LATE"));
  // These two are set anew for the child; inherited values would name the parent's directories.
  EXPECT_EQ(this->Work + "/top/now", std::string(child->GetDefinition("PLON_CURRENT_SOURCE_DIR")));
  EXPECT_EQ(this->Work + "/top/b/now",
            std::string(child->GetDefinition("PLON_CURRENT_BINARY_DIR")));
  EXPECT_EQ((std::vector<std::string>{ "/inc" }), child->GetIncludeDirectories());
  EXPECT_TRUE(child->IsSystemIncludeDirectory("/sysinc"));
  EXPECT_EQ((std::vector<std::string>{ "/lib" }), child->GetLinkDirectories());
  ASSERT_EQ(1u, child->GetLinkLibraries().size());
  EXPECT_STREQ(top->GetDefineFlags(), child->GetDefineFlags());
  // DEFINITIONS gives all the flags as written, including the one that also became a compile
  // definition.
  EXPECT_STREQ(" -DTOPDEF -Wextra", child->GetProperty("DEFINITIONS"));
  EXPECT_STREQ("TOPDEF", child->GetProperty("COMPILE_DEFINITIONS"));
  EXPECT_STREQ("M(%)=<%>", child->GetProperty("IMPLICIT_DEPENDS_INCLUDE_TRANSFORM"));
  EXPECT_STREQ("DBG", child->GetProperty("COMPILE_DEFINITIONS_DEBUG"));
  EXPECT_EQ(nullptr, child->GetProperty("COMPILE_DEFINITIONS_RELEASE"));
  EXPECT_STREQ("^inc$", child->GetIncludeRegularExpression());
  EXPECT_STREQ("^bad$", child->GetComplainRegularExpression());

  // Nothing else comes along.
  EXPECT_EQ(nullptr, child->GetProperty("OTHER_PROP"));
  // Reads as an empty string, not null, even though the child has no macros.
  EXPECT_STREQ("", child->GetProperty("MACROS"));
  EXPECT_TRUE(child->GetExtraDirectories().empty());
  std::vector<std::string> topGroup{ "Top Group" };
  // Groups are looked up by their path of names; this one has a single level.
  EXPECT_EQ(nullptr, child->GetSourceGroup(topGroup));
}

TEST_F(DirectoriesTest, DeferredChildInheritsTheStateAtTheEndOfTheParent)
{
  Tree tree(this->Work);
  plMakefile* top = tree.Top;
  Tree::MakeSource(top, "later");
  // The short form only registers the child. Its copy is taken later, so the changes on the next
  // lines still count.
  top->AddSubDirectory("later");
  top->AddDefinition("LATE", "late");
  top->AddIncludeDirectory("/late-inc");
  top->SetProperty("COMPILE_DEFINITIONS", "LATE_DEF");
  // Reading the parent's (empty) script configures the children it deferred.
  tree.Top->GetLocalGenerator()->Configure();
  plMakefile* child = Tree::LastChild(top);
  ASSERT_NE(nullptr, child);
  EXPECT_TRUE(child->GetLocalGenerator()->GetConfigured());
  EXPECT_STREQ("late", child->GetDefinition("LATE"));
  EXPECT_EQ((std::vector<std::string>{ "/late-inc" }), child->GetIncludeDirectories());
  // Set on the parent after the child was added, which shows that properties are copied at
  // configure time too.
  EXPECT_STREQ("LATE_DEF", child->GetProperty("COMPILE_DEFINITIONS"));
  // Without a build type no per-configuration definitions are copied.
  std::vector<std::string> configs;
  // Null because no build type is defined, and the vector is left as it was.
  EXPECT_EQ(nullptr, child->GetConfigurations(configs));
  EXPECT_TRUE(configs.empty());
  // Later changes of the parent do not reach a configured child, nor the other way round.
  top->AddDefinition("AFTER", "x");
  // Each directory has its own set of variables once the copy is made.
  child->AddDefinition("CHILD_ONLY", "y");
  EXPECT_EQ(nullptr, child->GetDefinition("AFTER"));
  EXPECT_EQ(nullptr, top->GetDefinition("CHILD_ONLY"));
}

TEST_F(DirectoriesTest, ConfigurationsOfTheMakefileGenerator)
{
  plMakefile mf;
  std::vector<std::string> configs;
  // The result is the build type's definition, null when undefined. The second argument says
  // whether that single type is also put in the vector.
  EXPECT_EQ(nullptr, mf.GetConfigurations(configs, true));
  mf.AddDefinition("PLON_BUILD_TYPE", "");
  // A defined but empty build type is returned as it is, and no empty name enters the vector.
  EXPECT_STREQ("", mf.GetConfigurations(configs, true));
  EXPECT_TRUE(configs.empty());
  mf.AddDefinition("PLON_BUILD_TYPE", "RelWithDebInfo");
  EXPECT_STREQ("RelWithDebInfo", mf.GetConfigurations(configs, false));
  // With false the type is returned but not listed.
  EXPECT_TRUE(configs.empty());
  configs.push_back("kept");
  EXPECT_STREQ("RelWithDebInfo", mf.GetConfigurations(configs, true));
  // The type is appended and the vector is not cleared, so a caller reusing one has to empty it
  // first.
  EXPECT_EQ((std::vector<std::string>{ "kept", "RelWithDebInfo" }), configs);
}

TEST_F(DirectoriesTest, LinkingTargetsOfTheDirectory)
{
  Tree tree(this->Work);
  plMakefile* top = tree.Top;
  top->AddNewTarget(plTarget::EXECUTABLE, "app");
  top->AddNewTarget(plTarget::STATIC_LIBRARY, "lib");
  top->AddNewTarget(plTarget::MODULE_LIBRARY, "mod");
  top->AddNewTarget(plTarget::UTILITY, "util");

  // The target that receives the library must belong to this directory; an unknown one is
  // reported.
  top->AddLinkLibraryForTarget("nosuch", "lib", plTarget::GENERAL);
  ASSERT_EQ(1u, this->Log.Messages.size());
  EXPECT_NE(std::string::npos,
            Folded(this->Log.Messages[0])
              .find("Attempt to add link library \"lib\" to target \"nosuch\" which is not "
                    "built in this directory."))
    << this->Log.Messages[0];

  this->Log.Clear();
  top->AddLinkLibraryForTarget("app", "lib", plTarget::GENERAL);
  // A path that names no target has no type to check and is accepted.
  top->AddLinkLibraryForTarget("app", "/usr/lib/libz.so", plTarget::GENERAL);
  EXPECT_TRUE(this->Log.Messages.empty()) << this->Log.Lines();

  // util is a known target, so its type is checked. A utility produces nothing to link.
  top->AddLinkLibraryForTarget("app", "util", plTarget::GENERAL);
  ASSERT_EQ(1u, this->Log.Messages.size());
  EXPECT_EQ(0u, this->Log.Messages[0].find("Plon Error"));
  EXPECT_NE(std::string::npos,
            Folded(this->Log.Messages[0])
              .find("Target \"util\" of type UTILITY may not be linked into another target. "
                    "One may link only to STATIC or SHARED libraries, or to executables with "
                    "the ENABLE_EXPORTS property set."))
    << this->Log.Messages[0];
  // The advice about reorganising the project belongs to modules alone.
  EXPECT_EQ(std::string::npos, this->Log.Messages[0].find("re-organize"));

  this->Log.Clear();
  top->AddLinkLibraryForTarget("app", "mod", plTarget::GENERAL);
  ASSERT_EQ(1u, this->Log.Messages.size());
  EXPECT_NE(std::string::npos,
            Folded(this->Log.Messages[0])
              .find("Target \"mod\" of type MODULE_LIBRARY may not be linked into another "
                    "target."));
  EXPECT_NE(std::string::npos,
            Folded(this->Log.Messages[0])
              .find("If you are developing a new project, re-organize it to avoid linking to "
                    "modules. If you are just trying to build an existing project, set "
                    "PLON_BACKWARDS_COMPATIBILITY to 2.2 or lower to allow linking to "
                    "modules."))
    << this->Log.Messages[0];

  // Compatibility with 2.2 accepts modules silently, but nothing else.
  this->Log.Clear();
  // A second run with its own top directory, so that the compatibility setting does not reach the
  // targets of the first.
  Tree old(this->Work + "/old");
  old.Top->AddDefinition("PLON_BACKWARDS_COMPATIBILITY", "2.2");
  old.Top->AddNewTarget(plTarget::EXECUTABLE, "app");
  old.Top->AddNewTarget(plTarget::MODULE_LIBRARY, "mod");
  old.Top->AddLinkLibraryForTarget("app", "mod", plTarget::GENERAL);
  EXPECT_TRUE(this->Log.Messages.empty()) << this->Log.Lines();
  // app is an executable without ENABLE_EXPORTS, so it is refused even though modules are accepted
  // here.
  old.Top->AddLinkLibraryForTarget("app", "app", plTarget::GENERAL);
  EXPECT_EQ(1u, this->Log.Messages.size());

  // An executable that exports symbols may be linked like a library.
  this->Log.Clear();
  top->AddNewTarget(plTarget::EXECUTABLE, "plugin_host");
  // Has to be set before the link call, because the check reads the property at that moment.
  top->FindTarget("plugin_host")->SetProperty("ENABLE_EXPORTS", "ON");
  top->AddLinkLibraryForTarget("app", "plugin_host", plTarget::GENERAL);
  EXPECT_TRUE(this->Log.Messages.empty()) << this->Log.Lines();

  // The same check for a library target of another directory of the run.
  this->Log.Clear();
  Tree::MakeSource(top, "other");
  top->AddSubDirectory("other");
  plMakefile* other = Tree::LastChild(top);
  // The target is added directly to the child, which has not been configured. The lookup has to go
  // through the whole run to learn that it is a module.
  other->AddNewTarget(plTarget::MODULE_LIBRARY, "othermod");
  top->AddLinkLibraryForTarget("app", "othermod", plTarget::GENERAL);
  EXPECT_EQ(1u, this->Log.Messages.size());
}

TEST_F(DirectoriesTest, LinkDirectoryForAMissingTarget)
{
  plMakefile mf;
  // Indexing the map creates a blank target, and SetType then gives it its type and name. This
  // does without the generator that the other tests set up.
  mf.GetTargets()["there"].SetType(plTarget::EXECUTABLE, "there");
  mf.AddLinkDirectoryForTarget("there", "/lib");
  EXPECT_TRUE(this->Log.Messages.empty());
  mf.AddLinkDirectoryForTarget("missing", "/lib");
  EXPECT_NE(std::string::npos,
            this->Log.Lines().find("Plon Error: Attempt to add link directories to non-existant "
                                   "target: missing for directory /lib"))
    << this->Log.Lines();
  // The report also sets the global error flag, so it counts as an error and not just as a
  // message.
  EXPECT_TRUE(plSystemTools::GetErrorOccuredFlag());
}

} // namespace
