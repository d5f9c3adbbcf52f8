// source_group on a directory with its default groups: the groups a call creates or changes
// are what the project writers read, and no script can see them, so they are checked here
// through the directory's group lookup.
#include "plSourceGroupCommand.h"

#include "plExecutionStatus.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSourceGroup.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

class SourceGroupCommandTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    this->LG.SetGlobalGenerator(nullptr);
    this->Mf = this->LG.GetMakefile();
    this->Mf->SetStartDirectory("/src/dir");
  }

  bool Run(Strings const& args, std::string* error = nullptr)
  {
    plSourceGroupCommand cmd;
    cmd.SetMakefile(this->Mf);
    plExecutionStatus status;
    bool const ok = cmd.InitialPass(args, status);
    if (error) {
      *error = ok ? "" : cmd.GetError();
    }
    return ok;
  }

  // The full name of the group the file is placed in.
  std::string GroupOf(const char* file)
  {
    plSourceGroup* sg = this->Mf->FindSourceGroup(file, this->Mf->GetSourceGroups());
    return sg ? sg->GetFullName() : "<none>";
  }

  std::size_t TopGroups() const { return this->LG.GetMakefile()->GetSourceGroups().size(); }

  plLocalGenerator LG;
  plMakefile* Mf = nullptr;
};

TEST_F(SourceGroupCommandTest, ExpressionAndFilesOfOneGroup)
{
  EXPECT_TRUE(this->Run({ "Generated", "REGULAR_EXPRESSION", ".*\\.gen\\.c$" }));
  EXPECT_TRUE(this->Run({ "Generated", "FILES", "a.c", "/abs/b.c", "sub/../c.c" }));
  EXPECT_EQ(this->GroupOf("/x/y.gen.c"), "Generated");
  EXPECT_EQ(this->GroupOf("/src/dir/a.c"), "Generated");
  EXPECT_EQ(this->GroupOf("/abs/b.c"), "Generated");
  EXPECT_EQ(this->GroupOf("/src/dir/c.c"), "Generated");
  EXPECT_EQ(this->GroupOf("/other/a.c"), "Source Files");
  EXPECT_EQ(this->TopGroups(), 6u);

  // The older two-argument form sets the expression; FILES alone only creates the group.
  EXPECT_TRUE(this->Run({ "Docs", "\\.txt$" }));
  EXPECT_TRUE(this->Run({ "Empty", "FILES" }));
  EXPECT_EQ(this->GroupOf("/x/readme.txt"), "Docs");
  ASSERT_NE(this->Mf->GetSourceGroup({ "Empty" }), nullptr);
  EXPECT_EQ(this->GroupOf(""), "Empty");
}

TEST_F(SourceGroupCommandTest, NestedNamesAndDelimiters)
{
  struct Case
  {
    const char* Delimiter; // null: unset
    const char* Name;
    Strings Path;
  };
  const Case cases[] = {
    { nullptr, "Outer\\Inner", { "Outer", "Inner" } },
    { nullptr, "\\Outer\\\\Inner\\", { "Outer", "Inner" } },
    { "/", "Outer/Inner", { "Outer", "Inner" } },
    { "::", "A:B::C", { "A", "B", "C" } },
    { "", "One\\Level", { "One\\Level" } },
    { nullptr, "\\\\", { "" } },
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.Name);
    plLocalGenerator lg;
    lg.SetGlobalGenerator(nullptr);
    plMakefile* mf = lg.GetMakefile();
    mf->SetStartDirectory("/src/dir");
    if (c.Delimiter) {
      mf->AddDefinition("SOURCE_GROUP_DELIMITER", c.Delimiter);
    }
    plSourceGroupCommand cmd;
    cmd.SetMakefile(mf);
    plExecutionStatus status;
    ASSERT_TRUE(cmd.InitialPass({ c.Name, "FILES", "x.c" }, status));
    plSourceGroup* sg = mf->GetSourceGroup(c.Path);
    ASSERT_NE(sg, nullptr);
    EXPECT_TRUE(sg->MatchesFiles("/src/dir/x.c"));
    plSourceGroup* found = mf->FindSourceGroup("/src/dir/x.c", mf->GetSourceGroups());
    EXPECT_EQ(found, sg);
  }
}

TEST_F(SourceGroupCommandTest, DefaultGroupIsChanged)
{
  EXPECT_EQ(this->GroupOf("/x/k.cu"), "");
  EXPECT_TRUE(this->Run({ "Source Files", "REGULAR_EXPRESSION", "\\.cu$" }));
  EXPECT_EQ(this->GroupOf("/x/k.cu"), "Source Files");
  EXPECT_EQ(this->GroupOf("/x/k.c"), "");
  EXPECT_EQ(this->TopGroups(), 5u);
}

TEST_F(SourceGroupCommandTest, ErrorsKeepWhatCameBefore)
{
  std::string error;
  EXPECT_FALSE(this->Run({}, &error));
  EXPECT_EQ(error, "source_group called with incorrect number of arguments");

  EXPECT_FALSE(this->Run({ "G", "a.c", "b.c" }, &error));
  EXPECT_EQ(error,
            "source_group Unknown argument \"a.c\".  Perhaps the FILES keyword is missing.\n");
  EXPECT_NE(this->Mf->GetSourceGroup({ "G" }), nullptr);

  EXPECT_FALSE(this->Run({ "H", "FILES", "a.c", "REGULAR_EXPRESSION", "\\.h$", "b.c" }, &error));
  EXPECT_EQ(error,
            "source_group Unknown argument \"b.c\".  Perhaps the FILES keyword is missing.\n");
  EXPECT_EQ(this->GroupOf("/src/dir/a.c"), "H");
  EXPECT_EQ(this->GroupOf("/x/y.h"), "H");

  EXPECT_FALSE(this->Run({ "I", "REGULAR_EXPRESSION" }, &error));
  EXPECT_EQ(error, "source_group REGULAR_EXPRESSION argument given without a regex.");
}

} // namespace
