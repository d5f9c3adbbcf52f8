// Tests of directory properties: plain values, names bound to directory fields, values
// computed when read (and how long their texts stay valid), chaining to the parent directory
// and the global properties, and per-configuration features.
#include "plMakefile.h"

#include "hosys/SystemTools.h"
#include "plCacheManager.h"
#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plSystemTools.h"
#include "plTargetTestSupport.h"
#include "plTestSupport.h"
#include "plon.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The shared run with its top directory "<work>/top" (built in "<work>/top/b"); children are
// made with AddSubDirectory.
class Tree : public plTesting::TargetRun
{
public:
  explicit Tree(const std::string& work)
    : TargetRun(work + "/top")
  {
    // Registers the directory property definitions with this run. They carry the chained flag of
    // the RULE_LAUNCH_ names, which the chaining test depends on.
    plMakefile::DefineProperties(this->Pl.get());
  }

  // A child of parent whose script is empty, configured at once.
  plMakefile* AddChild(plMakefile* parent, const std::string& name)
  {
    std::string src = std::string(parent->GetStartDirectory()) + "/" + name;
    // AddSubDirectory configures the child at once, so its directory and its script have to exist
    // on disk before the call.
    plsys::SystemTools::MakeDirectory(src.c_str());
    // Opening the stream creates the empty script. The temporary dies at the end of the statement,
    // so the file is closed before it is read.
    std::ofstream(src + "/PlonLists.txt").flush();
    // The count taken before the call tells a new child from an older sibling: if no child was
    // added, the result is null instead of the last one already there.
    std::size_t before = parent->GetLocalGenerator()->GetChildren().size();
    parent->AddSubDirectory(src.c_str(),
                            (std::string(parent->GetStartOutputDirectory()) + "/" + name).c_str(),
                            false,
                            false,
                            true);
    // A new child is expected at the end of the parent's list. The list holds local generators, so
    // the directory is fetched from the generator.
    std::vector<plLocalGenerator*>& children = parent->GetLocalGenerator()->GetChildren();
    return children.size() > before ? children.back()->GetMakefile() : nullptr;
  }
};

class PropertiesTest : public plTesting::CoreScratchDirTest
{
protected:
  PropertiesTest()
    : CoreScratchDirTest("properties")
  {
  }
  void SetUp() override
  {
    // A fatal failure in the base set-up ends this function here, so the step below does not run
    // on a half-made scratch directory.
    ASSERT_NO_FATAL_FAILURE(CoreScratchDirTest::SetUp());
    // Tree takes this directory as the top of its source tree.
    plsys::SystemTools::MakeDirectory((this->Work + "/top").c_str());
  }
};

TEST_F(PropertiesTest, PlainValuesSetAppendRemove)
{
  plMakefile mf;
  // An unset plain property reads as null, unlike the bound and computed names in the tests below,
  // which read as an empty text.
  EXPECT_EQ(nullptr, mf.GetProperty("SOMETHING"));
  EXPECT_EQ(nullptr, mf.GetProperty(nullptr));
  // A null name is accepted by setting and appending and has no effect; the two calls pass if they
  // return normally.
  mf.SetProperty(nullptr, "x");
  mf.AppendProperty(nullptr, "x");

  mf.SetProperty("SOMETHING", "a");
  mf.AppendProperty("SOMETHING", "b");
  // Appending an empty text adds neither an element nor a separator: "a", then "b", then "" gives
  // "a;b" and not "a;b;".
  mf.AppendProperty("SOMETHING", "");
  EXPECT_STREQ("a;b", mf.GetProperty("SOMETHING"));
  // With the third argument true the text is joined on without a separator, so "a;b" plus "c"
  // becomes "a;bc" and the last element grows.
  mf.AppendProperty("SOMETHING", "c", true);
  EXPECT_STREQ("a;bc", mf.GetProperty("SOMETHING"));
  // The first append to an unset name stores the text alone, with no separator in front.
  mf.AppendProperty("FRESH", "x");
  EXPECT_STREQ("x", mf.GetProperty("FRESH"));
  // Names are compared exactly.
  EXPECT_EQ(nullptr, mf.GetProperty("something"));
  // Setting null removes the value: the next read gives null, not an empty text.
  mf.SetProperty("SOMETHING", nullptr);
  EXPECT_EQ(nullptr, mf.GetProperty("SOMETHING"));

  mf.SetProperty("FLAG", "yes");
  EXPECT_TRUE(mf.GetPropertyAsBool("FLAG"));
  EXPECT_FALSE(mf.GetPropertyAsBool("UNSET_FLAG"));

  mf.AddDefinition("ONLY_VAR", "var");
  mf.SetProperty("BOTH", "prop");
  mf.AddDefinition("BOTH", "var");
  EXPECT_STREQ("var", mf.GetPropertyOrDefinition("ONLY_VAR"));
  // The property wins where both exist; the variable is the fallback, and null means that neither
  // was found.
  EXPECT_STREQ("prop", mf.GetPropertyOrDefinition("BOTH"));
  EXPECT_EQ(nullptr, mf.GetPropertyOrDefinition("NEITHER"));
}

TEST_F(PropertiesTest, BoundNamesReadAndWriteTheDirectoryFields)
{
  plMakefile mf;
  // A bound name with an empty list reads as an empty text, not as null.
  EXPECT_STREQ("", mf.GetProperty("INCLUDE_DIRECTORIES"));
  EXPECT_STREQ("", mf.GetProperty("LINK_DIRECTORIES"));
  EXPECT_STREQ("^.*$", mf.GetProperty("INCLUDE_REGULAR_EXPRESSION"));

  mf.AddIncludeDirectory("a");
  mf.AddIncludeDirectory("b");
  EXPECT_STREQ("a;b", mf.GetProperty("INCLUDE_DIRECTORIES"));
  // Appending goes through AddIncludeDirectory: no duplicates, order kept.
  mf.AppendProperty("INCLUDE_DIRECTORIES", "b;;c");
  // "b;;c" is split into "b", an empty element and "c". The list already holds "b" and the empty
  // element is dropped, so just "c" is added.
  EXPECT_STREQ("a;b;c", mf.GetProperty("INCLUDE_DIRECTORIES"));
  // Setting replaces the list.
  mf.SetProperty("INCLUDE_DIRECTORIES", "x;;y");
  EXPECT_EQ((std::vector<std::string>{ "x", "y" }), mf.GetIncludeDirectories());
  // Null empties the bound list when set, but changes nothing when appended.
  mf.SetProperty("INCLUDE_DIRECTORIES", nullptr);
  EXPECT_TRUE(mf.GetIncludeDirectories().empty());
  mf.AppendProperty("INCLUDE_DIRECTORIES", nullptr);
  EXPECT_TRUE(mf.GetIncludeDirectories().empty());

  mf.SetProperty("LINK_DIRECTORIES", "/l1;/l2/");
  // Setting keeps the link directories as written, including the slash at the end of "/l2/".
  EXPECT_EQ((std::vector<std::string>{ "/l1", "/l2/" }), mf.GetLinkDirectories());
  mf.AppendProperty("LINK_DIRECTORIES", "/l1/;/l3/");
  // Appending strips the trailing slash first: "/l1/" becomes "/l1", which is already listed, and
  // "/l3/" becomes "/l3". The earlier "/l2/" keeps its slash.
  EXPECT_STREQ("/l1;/l2/;/l3", mf.GetProperty("LINK_DIRECTORIES"));

  mf.SetProperty("INCLUDE_REGULAR_EXPRESSION", "^[^.]*$");
  EXPECT_STREQ("^[^.]*$", mf.GetProperty("INCLUDE_REGULAR_EXPRESSION"));
  EXPECT_STREQ("^[^.]*$", mf.GetIncludeRegularExpression());
  // Null brings back the default expression instead of leaving the field empty.
  mf.SetProperty("INCLUDE_REGULAR_EXPRESSION", nullptr);
  EXPECT_STREQ("^.*$", mf.GetProperty("INCLUDE_REGULAR_EXPRESSION"));
}

TEST_F(PropertiesTest, ComputedNamesIgnoreStoredValues)
{
  plMakefile mf;
  // ZZZ_VAR is defined before AAA_VAR, so the order check further down can pass only if the names
  // are listed by name and not in order of definition.
  mf.AddDefinition("ZZZ_VAR", "1");
  mf.AddDefinition("AAA_VAR", "1");
  mf.AddDefineFlag("-Wall");
  mf.AddDefineFlag("-DX");
  mf.AddMacro("my_macro", "my_macro(a)");

  for (const char* name : { "VARIABLES",
                            "DEFINITIONS",
                            "MACROS",
                            "LISTFILE_STACK",
                            "CACHE_VARIABLES",
                            "PARENT_DIRECTORY" }) {
    // Neither setting nor appending may change what these names return; the exact computed values
    // are compared after the loop.
    mf.SetProperty(name, "stored");
    mf.AppendProperty(name, "more");
    EXPECT_STRNE("stored", mf.GetProperty(name)) << name;
  }
  std::string vars = mf.GetProperty("VARIABLES");
  std::string::size_type a = vars.find("AAA_VAR");
  std::string::size_type z = vars.find("ZZZ_VAR");
  ASSERT_NE(std::string::npos, a);
  ASSERT_NE(std::string::npos, z);
  EXPECT_LT(a, z);
  // Separators are put around the whole list so that ";NAME;" matches a complete entry, even the
  // first or the last, and not a part of a longer name.
  EXPECT_NE(std::string::npos, (";" + vars + ";").find(";PLON_VERSION;"));
  // Each flag is added with a space in front, which is why the text starts with one.
  EXPECT_STREQ(" -Wall -DX", mf.GetProperty("DEFINITIONS"));
  EXPECT_STREQ("my_macro", mf.GetProperty("MACROS"));
  EXPECT_STREQ("", mf.GetProperty("LISTFILE_STACK"));
  EXPECT_STREQ("", mf.GetProperty("CACHE_VARIABLES"));
  // The top directory has no parent: the empty text, not null.
  EXPECT_STREQ("", mf.GetProperty("PARENT_DIRECTORY"));
}

TEST_F(PropertiesTest, ComputedTextsStayValidAcrossOtherReads)
{
  plMakefile mf;
  mf.AddIncludeDirectory("/inc/one");
  mf.AddIncludeDirectory("/inc/two");
  mf.AddLinkDirectory("/lib/one");
  mf.AddMacro("m1", "m1()");

  // The four pointers are kept without copying their texts. If the computed names shared one
  // buffer, a later read would overwrite what an earlier pointer shows.
  const char* inc = mf.GetProperty("INCLUDE_DIRECTORIES");
  const char* lnk = mf.GetProperty("LINK_DIRECTORIES");
  const char* vars = mf.GetProperty("VARIABLES");
  const char* macros = mf.GetProperty("MACROS");
  // A second directory's reads do not touch the first one's texts either.
  plMakefile other;
  // This text is much longer than the first directory's, so storage shared between directories
  // would be overwritten or moved by the read.
  other.AddIncludeDirectory("/somewhere/else/entirely/and/much/longer/than/before");
  const char* otherInc = other.GetProperty("INCLUDE_DIRECTORIES");
  // The result is compared with the first pointer by address, which is stricter than comparing
  // texts.
  const char* incAgain = mf.GetProperty("INCLUDE_DIRECTORIES");

  EXPECT_STREQ("/inc/one;/inc/two", inc);
  EXPECT_STREQ("/lib/one", lnk);
  EXPECT_NE(nullptr, std::strstr(vars, "PLON_VERSION"));
  EXPECT_STREQ("m1", macros);
  EXPECT_STREQ("/somewhere/else/entirely/and/much/longer/than/before", otherInc);
  // Reading an unchanged value again hands out the same text.
  EXPECT_EQ(inc, incAgain);
}

TEST_F(PropertiesTest, ParentDirectoryAndChaining)
{
  Tree tree(this->Work);
  // Three levels are needed to tell the nearest directory's value from the top's and from the
  // global one.
  plMakefile* child = tree.AddChild(tree.Top, "child");
  ASSERT_NE(nullptr, child);
  plMakefile* grandChild = tree.AddChild(child, "grand");
  ASSERT_NE(nullptr, grandChild);

  EXPECT_STREQ("", tree.Top->GetProperty("PARENT_DIRECTORY"));
  EXPECT_EQ(this->Work + "/top", std::string(child->GetProperty("PARENT_DIRECTORY")));
  EXPECT_EQ(this->Work + "/top/child", std::string(grandChild->GetProperty("PARENT_DIRECTORY")));

  // A chained property: the global value at the top, the nearest directory's value below.
  EXPECT_EQ(nullptr, grandChild->GetProperty("RULE_LAUNCH_COMPILE"));
  tree.Pl->SetProperty("RULE_LAUNCH_COMPILE", "global-launcher");
  // No directory on the way up has the value, so the search passes the grandchild, the child and
  // the top and ends at the global properties.
  EXPECT_STREQ("global-launcher", grandChild->GetProperty("RULE_LAUNCH_COMPILE"));
  child->SetProperty("RULE_LAUNCH_COMPILE", "child-launcher");
  EXPECT_STREQ("child-launcher", grandChild->GetProperty("RULE_LAUNCH_COMPILE"));
  // The lookup goes upwards, so the child's value stays invisible to its parent.
  EXPECT_STREQ("global-launcher", tree.Top->GetProperty("RULE_LAUNCH_COMPILE"));
  grandChild->SetProperty("RULE_LAUNCH_COMPILE", "own");
  EXPECT_STREQ("own", grandChild->GetProperty("RULE_LAUNCH_COMPILE"));

  // Properties that are not chained never look upwards.
  tree.Top->SetProperty("UNDOCUMENTED_PROP", "top");
  // CLEAN_NO_CUSTOM is a defined property without the chained flag, while UNDOCUMENTED_PROP has no
  // definition at all. Neither may be found from the child.
  tree.Top->SetProperty("CLEAN_NO_CUSTOM", "1");
  tree.Pl->SetProperty("UNDOCUMENTED_PROP", "global");
  EXPECT_EQ(nullptr, child->GetProperty("UNDOCUMENTED_PROP"));
  EXPECT_EQ(nullptr, child->GetProperty("CLEAN_NO_CUSTOM"));

  // A chained property defined by the project takes the same way up, in the scope asked.
  tree.Pl->DefineProperty("MY_INHERITED", plProperty::DIRECTORY, "brief", "full", true);
  tree.Top->SetProperty("MY_INHERITED", "from top");
  EXPECT_STREQ("from top", grandChild->GetProperty("MY_INHERITED"));
  // The name was defined as chained for directories only. Asked in the target scope it is not
  // chained, so the value at the top is not reached.
  EXPECT_EQ(nullptr, grandChild->GetProperty("MY_INHERITED", plProperty::TARGET));
  tree.Pl->DefineProperty("MY_TGT_INHERITED", plProperty::TARGET, "brief", "full", true);
  tree.Top->SetProperty("MY_TGT_INHERITED", "for targets");
  // The value is still stored on a directory; the scope passed in decides which definition is
  // consulted for the chained flag.
  EXPECT_STREQ("for targets", grandChild->GetProperty("MY_TGT_INHERITED", plProperty::TARGET));
}

TEST_F(PropertiesTest, CacheVariablesListsOnlyCacheEntries)
{
  Tree tree(this->Work);
  tree.Top->AddCacheDefinition("CACHED_ONE", "1", "doc", plCacheManager::STRING);
  tree.Top->AddCacheDefinition("CACHED_TWO", "2", "doc", plCacheManager::STRING);
  // An ordinary variable with the name of a cache entry must neither remove that entry from
  // CACHE_VARIABLES nor list the name twice in VARIABLES.
  tree.Top->AddDefinition("CACHED_TWO", "hides the entry");
  tree.Top->AddDefinition("PLAIN_ONE", "x");
  EXPECT_STREQ("CACHED_ONE;CACHED_TWO", tree.Top->GetProperty("CACHE_VARIABLES"));
  std::string vars = std::string(";") + tree.Top->GetProperty("VARIABLES") + ";";
  EXPECT_NE(std::string::npos, vars.find(";CACHED_ONE;"));
  EXPECT_NE(std::string::npos, vars.find(";PLAIN_ONE;"));
  // A name that is both a variable and a cache entry is listed once.
  EXPECT_EQ(vars.find(";CACHED_TWO;"), vars.rfind(";CACHED_TWO;"));
}

TEST_F(PropertiesTest, FeaturesPreferTheConfigurationThenTheParents)
{
  Tree tree(this->Work);
  plMakefile* child = tree.AddChild(tree.Top, "child");
  ASSERT_NE(nullptr, child);
  const char* ipo = "INTERPROCEDURAL_OPTIMIZATION";

  EXPECT_EQ(nullptr, child->GetFeature(ipo, "debug"));
  tree.Top->SetProperty(ipo, "top-plain");
  EXPECT_STREQ("top-plain", child->GetFeature(ipo, "debug"));
  tree.Top->SetProperty("INTERPROCEDURAL_OPTIMIZATION_DEBUG", "top-debug");
  // The configuration name is put in upper case to form the suffix, so "debug" looks for
  // INTERPROCEDURAL_OPTIMIZATION_DEBUG before the plain name.
  EXPECT_STREQ("top-debug", child->GetFeature(ipo, "debug"));
  // There is no property for this configuration, so the plain one answers. An empty or null
  // configuration goes to the plain name as well.
  EXPECT_STREQ("top-plain", child->GetFeature(ipo, "Release"));
  EXPECT_STREQ("top-plain", child->GetFeature(ipo, ""));
  EXPECT_STREQ("top-plain", child->GetFeature(ipo, nullptr));
  // The child's plain property beats the parent's per-configuration one.
  child->SetProperty(ipo, "child-plain");
  EXPECT_STREQ("child-plain", child->GetFeature(ipo, "debug"));
  child->SetProperty("INTERPROCEDURAL_OPTIMIZATION_DEBUG", "child-debug");
  // "Debug" and "debug" lead to the same suffix, and the child's own value for the configuration
  // comes before its plain one.
  EXPECT_STREQ("child-debug", child->GetFeature(ipo, "Debug"));
}

TEST_F(PropertiesTest, DocumentationRegistersTheDirectoryProperties)
{
  plon pl;
  plMakefile::DefineProperties(&pl);
  for (const char* name : { "ADDITIONAL_MAKE_CLEAN_FILES",
                            "CLEAN_NO_CUSTOM",
                            "LISTFILE_STACK",
                            "TEST_INCLUDE_FILE",
                            "COMPILE_DEFINITIONS",
                            "COMPILE_DEFINITIONS_<CONFIG>",
                            "IMPLICIT_DEPENDS_INCLUDE_TRANSFORM",
                            "EXCLUDE_FROM_ALL",
                            "PARENT_DIRECTORY",
                            "INCLUDE_REGULAR_EXPRESSION",
                            "INTERPROCEDURAL_OPTIMIZATION",
                            "INTERPROCEDURAL_OPTIMIZATION_<CONFIG>",
                            "VARIABLES",
                            "CACHE_VARIABLES",
                            "MACROS",
                            "DEFINITIONS",
                            "INCLUDE_DIRECTORIES",
                            "LINK_DIRECTORIES",
                            "RULE_LAUNCH_COMPILE",
                            "RULE_LAUNCH_LINK",
                            "RULE_LAUNCH_CUSTOM" }) {
    EXPECT_TRUE(pl.IsPropertyDefined(name, plProperty::DIRECTORY)) << name;
    // Of the names in this list, those that start with RULE_LAUNCH_ must be chained and the others
    // must not; a position of 0 means the prefix matches.
    bool chained = std::string(name).find("RULE_LAUNCH_") == 0;
    EXPECT_EQ(chained, pl.IsPropertyChained(name, plProperty::DIRECTORY)) << name;
  }
  // The definitions belong to the directory scope, so the same name stays undefined for targets.
  EXPECT_FALSE(pl.IsPropertyDefined("PARENT_DIRECTORY", plProperty::TARGET));
}

} // namespace
