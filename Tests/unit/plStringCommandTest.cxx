// string() and math() on a bare directory: a failing call leaves its output variable as it was,
// and a replace expression that does not parse leaves the match variables alone (a script run
// stops at the failure, so only here is the state after it visible).
#include "plStringCommand.h"

#include "plExecutionStatus.h"
#include "plMakefile.h"
#include "plMathCommand.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

std::string Value(plMakefile& mf, const char* name)
{
  const char* v = mf.GetDefinition(name);
  return v ? v : "<unset>";
}

bool RunCommand(plCommand& cmd, plMakefile& mf, Strings const& args)
{
  cmd.SetMakefile(&mf);
  plExecutionStatus status;
  return cmd.InitialPass(args, status);
}

TEST(plStringCommand, FailuresLeaveTheOutputVariable)
{
  const Strings cases[] = {
    { "REGEX", "MATCH", "x*", "out", "yy" },
    { "REGEX", "MATCHALL", "b*", "out", "abc" },
    { "REGEX", "REPLACE", "(x)|(y)", "\\2", "out", "x" },
    { "ASCII", "65", "0", "out" },
    { "CONFIGURE", "x", "out", "junk" },
    { "SUBSTRING", "hello", "2", "4", "out" },
    { "RANDOM", "LENGTH", "0", "out" },
  };
  for (Strings const& args : cases) {
    plMakefile mf;
    mf.AddDefinition("out", "before");
    plStringCommand cmd;
    EXPECT_FALSE(RunCommand(cmd, mf, args)) << args[0] << " " << args[1];
    EXPECT_EQ(Value(mf, "out"), "before") << cmd.GetError();
  }
}

TEST(plStringCommand, BadReplaceExpressionKeepsMatchVariables)
{
  plMakefile mf;
  plStringCommand match;
  ASSERT_TRUE(RunCommand(match, mf, { "REGEX", "MATCH", "(a)", "out", "a" }));
  for (const char* bad : { "x\\", "\\t" }) {
    plStringCommand cmd;
    EXPECT_FALSE(RunCommand(cmd, mf, { "REGEX", "REPLACE", "a", bad, "out", "a" }));
    EXPECT_EQ(Value(mf, "PLON_MATCH_0"), "a") << cmd.GetError();
    EXPECT_EQ(Value(mf, "PLON_MATCH_1"), "a") << cmd.GetError();
  }
  // A regular expression that does not compile has cleared them already.
  plStringCommand cmd;
  EXPECT_FALSE(RunCommand(cmd, mf, { "REGEX", "REPLACE", "(", "x", "out", "a" }));
  EXPECT_EQ(Value(mf, "PLON_MATCH_0"), "");
}

TEST(plStringCommand, MatchVariablesAreMarkedUsed)
{
  plMakefile mf;
  plStringCommand::ClearMatches(&mf);
  for (int i = 0; i < 10; ++i) {
    std::string const name = "PLON_MATCH_" + std::to_string(i);
    EXPECT_TRUE(mf.VariableUsed(name)) << name;
    EXPECT_EQ(Value(mf, name.c_str()), "");
  }
}

TEST(plMathCommand, FailuresLeaveTheOutputVariable)
{
  for (const char* expression : { "1 +", "1 / 0", "7 % 0", "(" }) {
    plMakefile mf;
    mf.AddDefinition("V", "before");
    plMathCommand cmd;
    EXPECT_FALSE(RunCommand(cmd, mf, { "EXPR", "V", expression })) << expression;
    EXPECT_EQ(Value(mf, "V"), "before") << expression;
  }
}

} // namespace
