// Conditions of one word and of one comparison are read without the general passes; the same
// condition inside parentheses takes the passes, and both must give the same answer and the
// same message under every setting of the boolean-reading policy.  Chains of AND, OR, NOT and
// parentheses take the passes, which link and unlink the words in place: their answers are
// held to fixed values and to the same chains grouped once more.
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

// Each chain with its answer under the NEW reading.  AND and OR fold where the walk meets
// them: "a AND b OR c AND d OR e" reads as ((a AND b) OR c) AND (d OR e).
TEST(plIfCommand, ChainsAnswerAsTheGeneralPasses)
{
  struct Chain
  {
    Strings Words;
    bool Value;
  };
  const Chain chains[] = {
    { { "m", "EQUAL", "1", "AND", "NOT", "i", "LESS", "50" }, true },
    { { "m", "EQUAL", "2", "AND", "NOT", "i", "LESS", "50" }, false },
    { { "s", "STREQUAL", "y", "OR", "(", "m", "EQUAL", "1", "AND", "i", "GREATER", "10", ")" },
      true },
    { { "(", "(", "1", ")", "AND", "(", "0", "OR", "(", "ON", ")", ")", ")" }, true },
    { { "NOT", "(", "m", "LESS", "0", ")" }, true },
    { { "1", "AND", "0", "OR", "1", "AND", "0", "OR", "1" }, true },
    { { "0", "AND", "1", "OR", "1", "AND", "0", "OR", "0" }, false },
    { { "1", "OR", "0", "AND", "0" }, false },
    { { "NOT", "NOT", "1" }, false },
    { { "n", "AND", "empty" }, false },
    { { "i", "OR", "empty", "AND", "m" }, true },
    { { "NOT", "unset", "AND", "DEFINED", "n", "AND", "NOT", "DEFINED", "unset" }, true },
    { { "2.5", "AND", "1" }, true },
    { { "(", ")" }, false },
    { { "(", "1", ")", "(", "1", ")" }, false },
    { { "1", "AND" }, false },
    { { "(", "1", "AND", "(", "0", ")" }, false },
    { { "1", ")", "AND", "1" }, false },
  };
  for (plPolicies::PolicyStatus policy : { plPolicies::OLD, plPolicies::NEW, plPolicies::WARN }) {
    plMakefile mf;
    mf.SetPolicy(plPolicies::PLP0012, policy);
    mf.AddDefinition("m", "1");
    mf.AddDefinition("i", "77");
    mf.AddDefinition("s", "x");
    mf.AddDefinition("n", "3");
    mf.AddDefinition("x", "x");
    mf.AddDefinition("empty", "");
    mf.AddDefinition("2.5", "OFF");
    for (Chain const& c : chains) {
      Strings grouped{ "(" };
      grouped.insert(grouped.end(), c.Words.begin(), c.Words.end());
      grouped.push_back(")");
      std::string label;
      for (std::string const& w : c.Words) {
        label += w + " ";
      }
      label += "policy " + std::to_string(policy);
      Outcome const plain = Evaluate(mf, c.Words);
      if (policy == plPolicies::NEW) {
        EXPECT_EQ(plain.Value, c.Value) << label;
      }
      // A chain that leaves more than one word, or a parenthesis unclosed, is an error in
      // either form; any other chain answers the same when grouped.
      if (plain.Type == plon::FATAL_ERROR) {
        EXPECT_FALSE(plain.Error.empty()) << label;
        continue;
      }
      Outcome const general = Evaluate(mf, grouped);
      EXPECT_EQ(plain.Value, general.Value) << label;
      EXPECT_EQ(plain.Error, general.Error) << label;
      EXPECT_EQ(plain.Type, general.Type) << label;
    }
  }
}

} // namespace
