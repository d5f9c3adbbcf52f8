// list() on a bare directory: a failing sub-command leaves the list and the output variable as
// they were (a script run stops at the failure, so only here is the state after it visible),
// and appending grows the value of the innermost scope only.
#include "plListCommand.h"

#include "plExecutionStatus.h"
#include "plMakefile.h"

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

bool RunCommand(plMakefile& mf, Strings const& args, std::string* error = nullptr)
{
  plListCommand cmd;
  cmd.SetMakefile(&mf);
  plExecutionStatus status;
  bool const ok = cmd.InitialPass(args, status);
  if (error) {
    *error = ok ? "" : cmd.GetError();
  }
  return ok;
}

TEST(plListCommand, FailuresChangeNothing)
{
  struct Case
  {
    Strings Args;
    const char* Error;
  };
  const Case cases[] = {
    { { "GET", "L", "0", "9", "out" }, "list index: 9 out of range (-3, 2)" },
    { { "REMOVE_AT", "L", "0", "1", "7" }, "list index: 7 out of range (-3, 2)" },
    { { "INSERT", "L", "4", "p" }, "list index: 4 out of range (-3, 2)" },
    { { "INSERT", "U", "1", "p" }, "list index: 1 out of range (0, 0)" },
    { { "FIND", "L", "x" }, "list sub-command FIND requires three arguments." },
    { { "SORT", "U" }, "list sub-command SORT requires list to be present." },
  };
  for (Case const& c : cases) {
    plMakefile mf;
    mf.AddDefinition("L", "x;y;z");
    mf.AddDefinition("out", "before");
    std::string error;
    EXPECT_FALSE(RunCommand(mf, c.Args, &error)) << c.Args[0];
    EXPECT_EQ(error, c.Error);
    EXPECT_EQ(Value(mf, "L"), "x;y;z") << c.Error;
    EXPECT_EQ(Value(mf, "out"), "before") << c.Error;
    EXPECT_EQ(Value(mf, "U"), "<unset>") << c.Error;
  }
}

TEST(plListCommand, AppendChangesTheInnermostScopeOnly)
{
  plMakefile mf;
  mf.AddDefinition("L", "a");
  mf.PushScope();
  EXPECT_TRUE(RunCommand(mf, { "APPEND", "L", "b", "c" }));
  EXPECT_TRUE(RunCommand(mf, { "APPEND", "L", "d" }));
  EXPECT_EQ(Value(mf, "L"), "a;b;c;d");
  mf.PopScope();
  EXPECT_EQ(Value(mf, "L"), "a");

  // A variable removed in an inner scope starts again from the empty string there.
  mf.PushScope();
  mf.RemoveDefinition("L");
  EXPECT_TRUE(RunCommand(mf, { "APPEND", "L", "", "x" }));
  EXPECT_EQ(Value(mf, "L"), "x");
  mf.PopScope();
  EXPECT_EQ(Value(mf, "L"), "a");
}

TEST(plListCommand, AppendInPlaceNeedsABinding)
{
  plMakefile mf;
  EXPECT_FALSE(mf.AppendToDefinition("L", ";x"));
  EXPECT_EQ(Value(mf, "L"), "<unset>");
  mf.AddDefinition("L", "");
  EXPECT_TRUE(mf.AppendToDefinition("L", "x"));
  EXPECT_TRUE(mf.AppendToDefinition("L", ";y"));
  EXPECT_EQ(Value(mf, "L"), "x;y");
}

} // namespace
