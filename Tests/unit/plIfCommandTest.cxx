// Conditions of one word and of one comparison are read without the general passes; the same
// condition inside parentheses takes the passes, and both must give the same answer and the
// same message under every setting of the boolean-reading policy.
#include "plIfCommand.h"

#include "plMakefile.h"
#include "plPolicies.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

struct Outcome
{
  bool Value;
  std::string Error;
  plon::MessageType Type;
};

Outcome Evaluate(plMakefile& mf, Strings const& args)
{
  Outcome o{ false, "", plon::MESSAGE };
  o.Value = plIfCommand::IsTrue(args, o.Error, &mf, o.Type);
  return o;
}

TEST(plIfCommand, ShortConditionsAnswerAsTheGeneralPasses)
{
  const Strings conditions[] = {
    { "1" },        { "0" },           { "ON" },          { "x" },           { "n" },
    { "empty" },    { "unset" },       { "2.5" },         { "-0" },
    { "NOTFOUND" }, { "a-NOTFOUND" },  { "yes" },         { "1e3" },         { "0x10" },
    { "n", "EQUAL", "3" },             { "n", "LESS", "10" },                { "3", "GREATER", "n" },
    { "f", "EQUAL", "2.50" },          { "s", "STREQUAL", "abc" },           { "s", "STRLESS", "b" },
    { "v", "VERSION_LESS", "1.10" },   { "v", "VERSION_EQUAL", "1.2.0" },    { "x", "EQUAL", "x" },
    { "unset", "EQUAL", "0" },         { "big", "GREATER", "99999999999999999" },
    { "+7", "EQUAL", "7" },            { " 7", "EQUAL", "7" },               { "7x", "EQUAL", "7" },
    { "1e", "LESS", "2" },             { "", "EQUAL", "" },                  { "-", "LESS", "1" },
    { "n", "equal", "3" },             { "n", "MATCHES", "3" },              { "NOT", "EQUAL", "1" },
    { "n", "EQUAL", "AND" },
  };
  for (plPolicies::PolicyStatus policy : { plPolicies::OLD, plPolicies::NEW, plPolicies::WARN }) {
    plMakefile mf;
    mf.SetPolicy(plPolicies::PLP0012, policy);
    mf.AddDefinition("n", "3");
    mf.AddDefinition("x", "x");
    mf.AddDefinition("f", "2.5");
    mf.AddDefinition("s", "abc");
    mf.AddDefinition("v", "1.2");
    mf.AddDefinition("empty", "");
    mf.AddDefinition("big", "123456789012345678");
    mf.AddDefinition("2.5", "OFF");
    for (Strings const& c : conditions) {
      Strings grouped{ "(" };
      grouped.insert(grouped.end(), c.begin(), c.end());
      grouped.push_back(")");
      Outcome const quick = Evaluate(mf, c);
      Outcome const general = Evaluate(mf, grouped);
      std::string const label = c[0] + (c.size() > 1 ? " " + c[1] + " " + c[2] : "") +
        " policy " + std::to_string(policy);
      EXPECT_EQ(quick.Value, general.Value) << label;
      EXPECT_EQ(quick.Error, general.Error) << label;
      EXPECT_EQ(quick.Type, general.Type) << label;
    }
  }
}

} // namespace
