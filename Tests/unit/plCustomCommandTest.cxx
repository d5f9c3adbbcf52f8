// A custom command as declared: its defaults, comment and working directory, the call stack it
// keeps (and each copy keeps for itself), and the append operations.
#include "plCustomCommand.h"

#include "plRuleTestProject.h"
#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using plTesting::CommandLines;

using Strings = std::vector<std::string>;

// The scratch directory is needed only by the call stack test, which builds a project in it; the
// other tests pass a null makefile or none.
class CustomCommandTest : public plTesting::CoreScratchDirTest
{
protected:
  CustomCommandTest()
    : CoreScratchDirTest("customcommand")
  {
  }
};

TEST_F(CustomCommandTest, DefaultsOfAnEmptyRule)
{
  plCustomCommand cc;
  EXPECT_TRUE(cc.GetOutputs().empty());
  EXPECT_TRUE(cc.GetDepends().empty());
  EXPECT_TRUE(cc.GetCommandLines().empty());
  EXPECT_EQ(cc.GetComment(), nullptr);
  EXPECT_EQ(cc.GetWorkingDirectory(), nullptr);
  // Old-style escaping is on unless a caller turns it off, so code that wants shell style has to
  // say so.
  EXPECT_TRUE(cc.GetEscapeOldStyle());
  EXPECT_FALSE(cc.GetEscapeAllowMakeVars());
  EXPECT_TRUE(cc.GetBacktrace().empty());
  EXPECT_TRUE(cc.GetImplicitDepends().empty());

  // The full constructor without a directory has the same escapes and no call stack.
  plCustomCommand full(nullptr, { "out" }, { "in" }, CommandLines({ { "gen", "in" } }), "c", "/w");
  EXPECT_TRUE(full.GetEscapeOldStyle());
  EXPECT_FALSE(full.GetEscapeAllowMakeVars());
  EXPECT_TRUE(full.GetBacktrace().empty());
  EXPECT_EQ(full.GetOutputs(), Strings{ "out" });
  EXPECT_EQ(full.GetDepends(), Strings{ "in" });
  EXPECT_EQ(full.GetCommandLines(), CommandLines({ { "gen", "in" } }));
}

TEST_F(CustomCommandTest, CommentAndWorkingDirectoryTellNoneFromEmpty)
{
  // The two strings treat empty input differently: an empty comment is kept as an empty string,
  // distinct from no comment, while an empty working directory counts as none and reads back as
  // null.
  struct
  {
    const char* Comment;
    const char* WorkingDirectory;
    const char* ExpectedComment; // "<null>" for none
    const char* ExpectedDirectory;
  } const cases[] = {
    { nullptr, nullptr, "<null>", "<null>" },
    { "", "", "", "<null>" },
    { "Generating x", "/b/work", "Generating x", "/b/work" },
  };
  // Building a std::string from a null pointer is undefined, so null is mapped to a visible word
  // first. This also keeps it apart from the empty string in the comparisons.
  auto show = [](const char* s) { return std::string(s ? s : "<null>"); };
  for (auto const& c : cases) {
    plCustomCommand cc(nullptr, {}, {}, {}, c.Comment, c.WorkingDirectory);
    EXPECT_EQ(show(cc.GetComment()), c.ExpectedComment) << show(c.Comment);
    EXPECT_EQ(show(cc.GetWorkingDirectory()), c.ExpectedDirectory) << show(c.WorkingDirectory);
  }
}

TEST_F(CustomCommandTest, CallStackIsTakenAtCreationAndEachCopyOwnsOne)
{
  plTesting::RuleTestProject p(this->Work);
  plTesting::MessageLog log;
  std::unique_ptr<plCustomCommand> original;
  // The call is active only while the callback runs, so the command must be created here to have a
  // frame to record.
  p.InCall([&original](plMakefile* mf) {
    original.reset(new plCustomCommand(mf, { "o" }, {}, {}, nullptr, nullptr));
  });
  ASSERT_TRUE(original);
  // The size is asserted before the first frame is indexed; an empty stack would make the next
  // lines read out of bounds.
  ASSERT_EQ(original->GetBacktrace().size(), 1u) << log.All();
  EXPECT_EQ(original->GetBacktrace()[0].Name, "tcall");
  EXPECT_EQ(original->GetBacktrace()[0].Line, 2);

  // Outside any call the directory has no stack to give.
  plCustomCommand outside(p.MF, { "o" }, {}, {}, nullptr, nullptr);
  EXPECT_TRUE(outside.GetBacktrace().empty());

  plCustomCommand copy(*original);
  // Assignment is tested on a command that starts with no stack, so the frame found later can only
  // have come from the original.
  plCustomCommand assigned;
  assigned = *original;
  // The original is first changed and then destroyed. The empty dependency lists below show that
  // the copies do not share its lists, and their readable frames show that they do not rely on its
  // call stack, which would dangle if it were only pointed to.
  original->AppendDepends({ "later" });
  original.reset();
  for (plCustomCommand const* cc : { &copy, &assigned }) {
    ASSERT_EQ(cc->GetBacktrace().size(), 1u);
    EXPECT_EQ(cc->GetBacktrace()[0].Name, "tcall");
    EXPECT_EQ(cc->GetBacktrace()[0].Line, 2);
    EXPECT_EQ(cc->GetOutputs(), Strings{ "o" });
    EXPECT_TRUE(cc->GetDepends().empty());
  }
  EXPECT_EQ(log.All(), "");
}

TEST_F(CustomCommandTest, AppendsKeepOrderAndDuplicates)
{
  plCustomCommand cc(nullptr, { "o" }, { "a" }, CommandLines({ { "one" } }), nullptr, nullptr);
  // "a" is already a dependency and is still added, at the end: the list becomes a, b, a.
  cc.AppendDepends({ "b", "a" });
  cc.AppendCommands(CommandLines({ { "two", "x" }, { "three" } }));
  EXPECT_EQ(cc.GetDepends(), (Strings{ "a", "b", "a" }));
  EXPECT_EQ(cc.GetCommandLines(), CommandLines({ { "one" }, { "two", "x" }, { "three" } }));

  // A rule's own lists appended to themselves double, as two separate appends would.
  cc.AppendDepends(cc.GetDepends());
  // Both lists grow from three entries to six. Index 3 is where the second copy starts, so finding
  // "one" there shows that the order was kept as well as the count.
  cc.AppendCommands(cc.GetCommandLines());
  EXPECT_EQ(cc.GetDepends(), (Strings{ "a", "b", "a", "a", "b", "a" }));
  EXPECT_EQ(cc.GetCommandLines().size(), 6u);
  EXPECT_EQ(cc.GetCommandLines()[3], plCustomCommandLine{ "one" });

  plCustomCommand::ImplicitDependsList first{ { "C", "/s/a.c" }, { "CXX", "/s/b.cxx" } };
  plCustomCommand::ImplicitDependsList second{ { "C", "/s/c.c" } };
  // Two appends give 2 + 1 = 3 entries, the later list after the earlier one, and a language may
  // occur more than once.
  cc.AppendImplicitDepends(first);
  cc.AppendImplicitDepends(second);
  ASSERT_EQ(cc.GetImplicitDepends().size(), 3u);
  EXPECT_EQ(cc.GetImplicitDepends()[0].second, "/s/a.c");
  EXPECT_EQ(cc.GetImplicitDepends()[2].second, "/s/c.c");
  // Unlike the appends, setting replaces the whole list, so the three entries shrink to the one
  // given.
  cc.SetImplicitDepends(second);
  ASSERT_EQ(cc.GetImplicitDepends().size(), 1u);
  EXPECT_EQ(cc.GetImplicitDepends()[0].first, "C");

  // Each flag is set to the opposite of its default, so a setter that did nothing would be
  // noticed.
  cc.SetEscapeOldStyle(false);
  cc.SetEscapeAllowMakeVars(true);
  EXPECT_FALSE(cc.GetEscapeOldStyle());
  EXPECT_TRUE(cc.GetEscapeAllowMakeVars());
}

} // namespace
