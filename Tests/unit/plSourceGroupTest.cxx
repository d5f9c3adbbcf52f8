#include "plSourceGroup.h"

#include "plLocalGenerator.h"
#include "plMakefile.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(plSourceGroupNames, FullNameJoinsParentWithBackslash)
{
  plSourceGroup top("Headers", nullptr);
  EXPECT_STREQ("Headers", top.GetName());
  EXPECT_STREQ("Headers", top.GetFullName());

  plSourceGroup child("Private", nullptr, top.GetFullName());
  EXPECT_STREQ("Private", child.GetName());
  EXPECT_STREQ("Headers\\Private", child.GetFullName());

  plSourceGroup grandChild("Impl", nullptr, child.GetFullName());
  EXPECT_STREQ("Headers\\Private\\Impl", grandChild.GetFullName());
}

TEST(plSourceGroupNames, LookupChildIsExactAndCaseSensitive)
{
  plSourceGroup top("A", nullptr);
  top.AddChild(plSourceGroup("B", nullptr, "A"));
  top.AddChild(plSourceGroup("C", nullptr, "A"));
  ASSERT_NE(nullptr, top.lookupChild("C"));
  EXPECT_STREQ("A\\C", top.lookupChild("C")->GetFullName());
  EXPECT_EQ(nullptr, top.lookupChild("b"));
  EXPECT_EQ(nullptr, top.lookupChild("BB"));
  EXPECT_EQ(nullptr, top.lookupChild(nullptr));
  ASSERT_EQ(2u, top.GetGroupChildren().size());
  EXPECT_STREQ("B", top.GetGroupChildren()[0].GetName());
}

TEST(plSourceGroupMatching, RegexIsASearchAndNullMatchesOnlyEmpty)
{
  plSourceGroup none("None", nullptr);
  EXPECT_FALSE(none.MatchesRegex("a.c"));
  EXPECT_TRUE(none.MatchesRegex(""));

  plSourceGroup src("Source Files", "\\.(c|cxx)$");
  EXPECT_TRUE(src.MatchesRegex("dir/x.cxx"));
  EXPECT_FALSE(src.MatchesRegex("x.cxx.bak"));

  // Unanchored patterns match anywhere in the name.
  plSourceGroup gen("Generated", "gen");
  EXPECT_TRUE(gen.MatchesRegex("/a/b/generated.c"));

  src.SetGroupRegex(nullptr);
  EXPECT_FALSE(src.MatchesRegex("x.cxx"));
}

TEST(plSourceGroupMatching, ExplicitFilesAreASetComparedExactly)
{
  plSourceGroup g("G", nullptr);
  g.AddGroupFile("/src/a.c");
  g.AddGroupFile("/src/a.c");
  EXPECT_TRUE(g.MatchesFiles("/src/a.c"));
  EXPECT_FALSE(g.MatchesFiles("/src/a.cc"));
  EXPECT_FALSE(g.MatchesFiles("a.c"));
  EXPECT_FALSE(g.MatchesFiles(nullptr));
}

TEST(plSourceGroupMatching, PreOrderSearchPrefersParentThenFirstChild)
{
  plSourceGroup top("Top", "\\.h$");
  plSourceGroup one("One", "\\.(h|c)$", "Top");
  one.AddGroupFile("x.txt");
  plSourceGroup two("Two", "\\.c$", "Top");
  two.AddGroupFile("x.txt");
  top.AddChild(one);
  top.AddChild(two);

  // Parent wins over children that also match.
  EXPECT_EQ(&top, top.MatchChildrenRegex("a.h"));
  // First child in creation order wins.
  EXPECT_STREQ("Top\\One", top.MatchChildrenRegex("a.c")->GetFullName());
  EXPECT_STREQ("Top\\One", top.MatchChildrenFiles("x.txt")->GetFullName());
  EXPECT_EQ(nullptr, top.MatchChildrenRegex("a.txt"));
  EXPECT_EQ(nullptr, top.MatchChildrenFiles("a.c"));

  // Depth first: a grandchild under the first child beats the second child.
  plSourceGroup deep("Top2", nullptr);
  plSourceGroup mid("Mid", nullptr, "Top2");
  mid.AddChild(plSourceGroup("Leaf", "z$", "Top2\\Mid"));
  deep.AddChild(mid);
  deep.AddChild(plSourceGroup("Late", "z$", "Top2"));
  EXPECT_STREQ("Top2\\Mid\\Leaf", deep.MatchChildrenRegex("xyz")->GetFullName());
}

TEST(plSourceGroupCopy, CopyIsDeepAndIndependent)
{
  plSourceGroup original("O", "\\.c$");
  original.AddGroupFile("f1");
  original.AddChild(plSourceGroup("K", nullptr, "O"));
  int token = 0;
  original.AssignSource(reinterpret_cast<const plSourceFile*>(&token));

  plSourceGroup copy(original);
  copy.SetGroupRegex("\\.h$");
  copy.AddGroupFile("f2");
  copy.lookupChild("K")->AddGroupFile("kf");
  copy.AddChild(plSourceGroup("K2", nullptr, "O"));

  EXPECT_TRUE(original.MatchesRegex("a.c"));
  EXPECT_FALSE(original.MatchesRegex("a.h"));
  EXPECT_FALSE(original.MatchesFiles("f2"));
  EXPECT_FALSE(original.lookupChild("K")->MatchesFiles("kf"));
  EXPECT_EQ(1u, original.GetGroupChildren().size());
  EXPECT_EQ(1u, copy.GetSourceFiles().size());

  plSourceGroup assigned("X", nullptr);
  assigned = copy;
  EXPECT_STREQ("O", assigned.GetName());
  EXPECT_TRUE(assigned.MatchesRegex("a.h"));
  EXPECT_TRUE(assigned.lookupChild("K")->MatchesFiles("kf"));
  EXPECT_EQ(2u, assigned.GetGroupChildren().size());
  // Changing the assigned group leaves its source alone.
  assigned.lookupChild("K")->AddGroupFile("only-here");
  EXPECT_FALSE(copy.lookupChild("K")->MatchesFiles("only-here"));
}

TEST(plSourceGroupCopy, AssignFromOwnDescendant)
{
  // The child being read lives inside the children that the assignment replaces.
  plSourceGroup top("T", nullptr);
  plSourceGroup child("C", "\\.c$", "T");
  child.AddChild(plSourceGroup("G1", "\\.g1$", "T\\C"));
  child.AddChild(plSourceGroup("G2", "\\.g2$", "T\\C"));
  child.AddGroupFile("listed");
  top.AddChild(child);
  top.AddChild(plSourceGroup("D", nullptr, "T"));

  top = *top.lookupChild("C");
  EXPECT_STREQ("C", top.GetName());
  EXPECT_STREQ("T\\C", top.GetFullName());
  EXPECT_TRUE(top.MatchesRegex("x.c"));
  EXPECT_TRUE(top.MatchesFiles("listed"));
  ASSERT_EQ(2u, top.GetGroupChildren().size());
  EXPECT_STREQ("T\\C\\G2", top.lookupChild("G2")->GetFullName());
  EXPECT_STREQ("T\\C\\G1", top.MatchChildrenRegex("a.g1")->GetFullName());
  EXPECT_EQ(nullptr, top.lookupChild("D"));
}

// A directory with the default groups its generator gives it.
class DirectoryGroupsTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    this->LG.SetGlobalGenerator(nullptr);
    this->Mf = this->LG.GetMakefile();
  }
  const char* GroupOf(const char* file)
  {
    plSourceGroup* sg = this->Mf->FindSourceGroup(file, this->Mf->GetSourceGroups());
    return sg ? sg->GetFullName() : "<none>";
  }
  plLocalGenerator LG;
  plMakefile* Mf = nullptr;
};

TEST_F(DirectoryGroupsTest, DefaultGroupsAndMatching)
{
  std::vector<plSourceGroup> const& groups = this->Mf->GetSourceGroups();
  ASSERT_EQ(5u, groups.size());
  const char* names[] = { "", "Source Files", "Header Files", "Plon Rules", "Resources" };
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_STREQ(names[i], groups[i].GetName());
  }
  struct Case
  {
    const char* File;
    const char* Group;
  } const cases[] = {
    { "/src/x.cxx", "Source Files" },
    { "a.c++", "Source Files" },
    { "x.inl", "Header Files" },
    { "x.in", "Header Files" },
    { "gen.rule", "Plon Rules" },
    { "Info.plist", "Resources" },
    { "README", "" },
    { "x.cxx.bak", "" },
  };
  for (Case const& c : cases) {
    EXPECT_STREQ(c.Group, this->GroupOf(c.File)) << c.File;
  }
  std::vector<plSourceGroup> none;
  EXPECT_EQ(nullptr, this->Mf->FindSourceGroup("x.c", none));
}

TEST_F(DirectoryGroupsTest, NamePathsCreateNestedGroups)
{
  std::vector<std::string> ab{ "A", "B" };
  this->Mf->AddSourceGroup(ab, "\\.ab$");
  plSourceGroup* a = this->Mf->GetSourceGroup(std::vector<std::string>{ "A" });
  ASSERT_NE(nullptr, a);
  EXPECT_TRUE(a->MatchesRegex("x.ab"));
  plSourceGroup* b = this->Mf->GetSourceGroup(ab);
  ASSERT_NE(nullptr, b);
  EXPECT_STREQ("A\\B", b->GetFullName());
  EXPECT_TRUE(b->MatchesRegex("x.ab"));
  // The parent wins over its child when both match.
  EXPECT_STREQ("A", this->GroupOf("x.ab"));

  b->AddGroupFile("listed.txt");
  this->Mf->AddSourceGroup(ab, "\\.b$");
  b = this->Mf->GetSourceGroup(ab);
  EXPECT_TRUE(b->MatchesRegex("x.b"));
  EXPECT_FALSE(b->MatchesRegex("x.ab"));
  EXPECT_TRUE(b->MatchesFiles("listed.txt"));
  a = this->Mf->GetSourceGroup(std::vector<std::string>{ "A" });
  EXPECT_TRUE(a->MatchesRegex("x.ab"));
  EXPECT_FALSE(a->MatchesRegex("x.b"));
  EXPECT_STREQ("A\\B", this->GroupOf("listed.txt"));

  // Deeper paths below an existing group get no expression of their own but the last one.
  std::vector<std::string> abcd{ "A", "B", "C", "D" };
  this->Mf->AddSourceGroup(abcd, "\\.d$");
  plSourceGroup* c = this->Mf->GetSourceGroup(std::vector<std::string>{ "A", "B", "C" });
  ASSERT_NE(nullptr, c);
  EXPECT_FALSE(c->MatchesRegex("x.d"));
  EXPECT_STREQ("A\\B\\C\\D", this->GroupOf("x.d"));
  EXPECT_TRUE(this->Mf->GetSourceGroup(ab)->MatchesRegex("x.b"));

  EXPECT_EQ(nullptr, this->Mf->GetSourceGroup(std::vector<std::string>{ "A", "D" }));
  EXPECT_EQ(nullptr, this->Mf->GetSourceGroup(std::vector<std::string>{ "a" }));
  EXPECT_EQ(nullptr, this->Mf->GetSourceGroup(std::vector<std::string>{}));
}

TEST_F(DirectoryGroupsTest, ExistingGroupWithoutExpressionIsUnchanged)
{
  this->Mf->AddSourceGroup("Source Files", nullptr);
  this->Mf->AddSourceGroup(nullptr, "\\.x$");
  EXPECT_EQ(5u, this->Mf->GetSourceGroups().size());
  EXPECT_STREQ("Source Files", this->GroupOf("x.cxx"));
  this->Mf->AddSourceGroup("Source Files", "\\.zz$");
  EXPECT_STREQ("", this->GroupOf("x.cxx"));
  EXPECT_STREQ("Source Files", this->GroupOf("x.zz"));
}

TEST_F(DirectoryGroupsTest, ExplicitFilesAndLaterGroupsWin)
{
  // A group made later at top level wins a tie between expressions.
  this->Mf->AddSourceGroup("Mine", "\\.cxx$");
  EXPECT_STREQ("Mine", this->GroupOf("x.cxx"));
  // An explicit listing beats every expression, also of groups made later.
  this->Mf->GetSourceGroup(std::vector<std::string>{ "Header Files" })->AddGroupFile("x.cxx");
  EXPECT_STREQ("Header Files", this->GroupOf("x.cxx"));
  EXPECT_STREQ("Mine", this->GroupOf("y.cxx"));
}

} // namespace
