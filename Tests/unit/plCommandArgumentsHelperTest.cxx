// Tests of the keyword-argument parser: which section each word lands in, follow rules and
// groups, re-activation, the kinds' defaults and what a new Parse resets.
#include "plCommandArgumentsHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

typedef std::vector<std::string> Words;

// The argument set of an install-like command: a target list, a group of options that may
// come in any order after it, and a flag.
struct InstallLike
{
  plCommandArgumentsHelper Parser;
  plCommandArgumentGroup Options;
  plCAStringVector Targets{ &this->Parser, "TARGETS" };
  plCAString Destination{ &this->Parser, "DESTINATION", &this->Options };
  plCAString Component{ &this->Parser, "COMPONENT", &this->Options };
  plCAStringVector Configurations{ &this->Parser, "CONFIGURATIONS", &this->Options };
  plCAEnabler Optional{ &this->Parser, "OPTIONAL", &this->Options };
  plCADisabler NoSkip{ &this->Parser, "NAMELINK_SKIP", &this->Options };

  InstallLike()
  {
    this->Targets.Follows(nullptr);
    this->Options.Follows(&this->Targets);
  }

  Words Parse(const Words& args)
  {
    Words unparsed;
    this->Parser.Parse(&args, &unparsed);
    return unparsed;
  }
};

TEST(CommandArgumentsHelperTest, WordsGoToTheirSections)
{
  struct Case
  {
    Words Args;
    Words Targets;
    std::string Destination;
    std::string Component;
    Words Configurations;
    bool Optional;
    bool NoSkip;
    Words Unparsed;
  };
  const Case cases[] = {
    // A list ends at the next keyword that may follow; the keyword word is never a value.
    { { "TARGETS", "a", "b", "DESTINATION", "bin" }, { "a", "b" }, "bin", "", {}, false, true, {} },
    // Group members in any order once one of them may start.
    { { "TARGETS", "a", "OPTIONAL", "COMPONENT", "c", "DESTINATION", "d", "NAMELINK_SKIP" },
      { "a" },
      "d",
      "c",
      {},
      true,
      false,
      {} },
    // Words before any keyword are unparsed, in order.
    { { "x", "y", "TARGETS", "a" }, { "a" }, "", "", {}, false, true, { "x", "y" } },
    // A string completes after one value; a flag completes at once.
    { { "TARGETS", "a", "DESTINATION", "d", "extra", "OPTIONAL", "more" },
      { "a" },
      "d",
      "",
      {},
      true,
      true,
      { "extra", "more" } },
    // A keyword whose argument may not follow the previous one is an ordinary word there.
    { { "DESTINATION", "d" }, {}, "", "", {}, false, true, { "DESTINATION", "d" } },
    { { "TARGETS", "a", "TARGETS", "b" }, { "a", "TARGETS", "b" }, "", "", {}, false, true, {} },
    // A group member may not follow itself: its keyword right after its own section is a
    // value of nothing (the string is complete, so the word is unparsed).
    { { "TARGETS", "a", "DESTINATION", "d", "DESTINATION", "e" },
      { "a" },
      "d",
      "",
      {},
      false,
      true,
      { "DESTINATION", "e" } },
    // ...but it may come again after another member, and the later value wins.
    { { "TARGETS", "a", "DESTINATION", "d", "OPTIONAL", "DESTINATION", "e" },
      { "a" },
      "e",
      "",
      {},
      true,
      true,
      {} },
    // A list re-activated keeps its earlier words.
    { { "TARGETS", "a", "CONFIGURATIONS", "Debug", "OPTIONAL", "CONFIGURATIONS", "Release" },
      { "a" },
      "",
      "",
      { "Debug", "Release" },
      true,
      true,
      {} },
    // Keywords are case-sensitive.
    { { "targets", "a" }, {}, "", "", {}, false, true, { "targets", "a" } },
    // A string keyword as the last word leaves the value empty.
    { { "TARGETS", "a", "COMPONENT" }, { "a" }, "", "", {}, false, true, {} },
  };
  for (const Case& c : cases) {
    InstallLike p;
    Words unparsed = p.Parse(c.Args);
    std::string label = ::testing::PrintToString(c.Args);
    EXPECT_EQ(c.Targets, p.Targets.GetValues()) << label;
    EXPECT_EQ(c.Destination, p.Destination.GetValue()) << label;
    EXPECT_EQ(c.Component, p.Component.GetValue()) << label;
    EXPECT_EQ(c.Configurations, p.Configurations.GetValues()) << label;
    EXPECT_EQ(c.Optional, p.Optional.GetFlag()) << label;
    EXPECT_EQ(c.NoSkip, p.NoSkip.GetFlag()) << label;
    EXPECT_EQ(c.Unparsed, unparsed) << label;
  }
}

TEST(CommandArgumentsHelperTest, GivenTellsAMissingKeywordFromAnEmptyOne)
{
  InstallLike p;
  p.Parse({ "TARGETS", "COMPONENT" });
  EXPECT_TRUE(p.Targets.WasGiven());
  EXPECT_TRUE(p.Targets.GetValues().empty());
  EXPECT_TRUE(p.Component.WasGiven());
  EXPECT_FALSE(p.Destination.WasGiven());
  EXPECT_FALSE(p.Optional.WasGiven());
}

TEST(CommandArgumentsHelperTest, ParseResetsAndANullListKeepsEverything)
{
  InstallLike p;
  p.Parse({ "TARGETS", "a", "DESTINATION", "d", "OPTIONAL", "NAMELINK_SKIP" });

  // Null: no reset, nothing appended.
  Words unparsed{ "kept" };
  p.Parser.Parse(nullptr, &unparsed);
  EXPECT_EQ(Words{ "kept" }, unparsed);
  EXPECT_TRUE(p.Destination.WasGiven());
  EXPECT_EQ("d", p.Destination.GetValue());

  // Empty: every argument back to its initial value; the unparsed list is not emptied.
  Words none;
  p.Parser.Parse(&none, &unparsed);
  EXPECT_EQ(Words{ "kept" }, unparsed);
  EXPECT_FALSE(p.Targets.WasGiven());
  EXPECT_FALSE(p.Destination.WasGiven());
  EXPECT_TRUE(p.Targets.GetValues().empty());
  EXPECT_EQ("", p.Destination.GetValue());
  EXPECT_FALSE(p.Optional.GetFlag());
  EXPECT_TRUE(p.NoSkip.GetFlag());

  // Without an unparsed list the stray words are dropped.
  Words args{ "stray", "TARGETS", "t" };
  p.Parser.Parse(&args, nullptr);
  EXPECT_EQ(Words{ "t" }, p.Targets.GetValues());
}

TEST(CommandArgumentsHelperTest, KeylessArgumentsAndRegistrationOrder)
{
  // The file(READ) set: a keyword, two keyless strings in a row, then options.
  plCommandArgumentsHelper parser;
  plCAString read(&parser, "READ");
  plCAString file(&parser, nullptr);
  plCAString variable(&parser, "");
  plCAString offset(&parser, "OFFSET");
  plCAEnabler hex(&parser, "HEX");
  read.Follows(nullptr);
  file.Follows(&read);
  variable.Follows(&file);
  offset.Follows(&variable);
  hex.Follows(&variable);
  hex.Follows(&offset);

  Words unparsed;
  Words args{ "READ", "in.txt", "out", "OFFSET", "3", "HEX", "junk" };
  parser.Parse(&args, &unparsed);
  EXPECT_EQ("", read.GetValue());
  EXPECT_TRUE(read.WasGiven());
  // A keyless string takes its very first word.
  EXPECT_EQ("in.txt", file.GetValue());
  EXPECT_EQ("out", variable.GetValue());
  EXPECT_EQ("3", offset.GetValue());
  EXPECT_TRUE(hex.GetFlag());
  EXPECT_EQ(Words{ "junk" }, unparsed);

  // Follows(null) only: the argument can start only before an argument has taken a word;
  // unparsed words do not count.
  unparsed.clear();
  args = { "x", "READ", "f" };
  parser.Parse(&args, &unparsed);
  EXPECT_TRUE(read.WasGiven());
  EXPECT_EQ("f", file.GetValue());
  EXPECT_EQ(Words{ "x" }, unparsed);
  unparsed.clear();
  args = { "READ", "f", "v", "READ" };
  parser.Parse(&args, &unparsed);
  EXPECT_EQ("v", variable.GetValue());
  EXPECT_EQ(Words{ "READ" }, unparsed);

  // An unrestricted keyless argument registered first takes even a keyword word.
  plCommandArgumentsHelper greedy;
  plCAStringVector rest(&greedy, nullptr);
  plCAEnabler flag(&greedy, "FLAG");
  args = { "a", "FLAG", "b" };
  unparsed.clear();
  greedy.Parse(&args, &unparsed);
  EXPECT_EQ((Words{ "a", "FLAG", "b" }), rest.GetValues());
  EXPECT_FALSE(flag.WasGiven());
  EXPECT_TRUE(unparsed.empty());
}

TEST(CommandArgumentsHelperTest, GroupsFollowGroups)
{
  plCommandArgumentsHelper parser;
  plCommandArgumentGroup first;
  plCommandArgumentGroup second;
  plCAEnabler a(&parser, "A", &first);
  plCAEnabler b(&parser, "B", &first);
  plCAEnabler c(&parser, "C", &second);
  first.Follows(nullptr);
  second.FollowsGroup(&first);
  // A null group leaves C's rules as they are.
  c.FollowsGroup(nullptr);

  Words unparsed;
  Words args{ "C", "B", "A", "C" };
  parser.Parse(&args, &unparsed);
  EXPECT_TRUE(a.GetFlag());
  EXPECT_TRUE(b.GetFlag());
  EXPECT_TRUE(c.GetFlag());
  EXPECT_EQ(Words{ "C" }, unparsed);
  EXPECT_EQ(3u, parser.GetArguments().size());
}

} // namespace
