// Conditions are evaluated from a program recorded once per sequence of keywords; the same
// condition inside parentheses has another sequence and so another program, and both must
// give the same answer and the same message under every setting of the boolean-reading
// policy.  Chains of AND, OR, NOT and parentheses are held to fixed values and to the same
// chains grouped once more.  Every program is held to the passes that reduce the words
// themselves: the same answer, message and message type, the same reads in the same order as
// a variable watch sees them, and the same match variables.
#include "plIfCommand.h"

#include "plExecutionStatus.h"
#include "plListFileCache.h"
#include "plMakefile.h"
#include "plPolicies.h"
#include "plRecordedBody.h"
#include "plStringCommand.h"
#include "plSystemTools.h"
#include "plTargetTestSupport.h"
#include "plTestSupport.h"
#include "plVariableWatch.h"
#include "plon.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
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

void ExpectSameOutcome(Outcome const& a, Outcome const& b, std::string const& label)
{
  EXPECT_EQ(a.Value, b.Value) << label;
  EXPECT_EQ(a.Error, b.Error) << label;
  EXPECT_EQ(a.Type, b.Type) << label;
}

Outcome Evaluate(plMakefile& mf, Strings const& args)
{
  Outcome o{ false, "", plon::MESSAGE };
  o.Value = plIfCommand::IsTrue(args, o.Error, &mf, o.Type);
  Outcome passes{ false, "", plon::MESSAGE };
  passes.Value = plIfCommand::IsTrueByPasses(args, passes.Error, &mf, passes.Type);
  ExpectSameOutcome(o, passes, "against the passes");
  return o;
}

// The words inside one more pair of parentheses: another sequence of keywords, so another
// program, for the same condition.
Strings Grouped(Strings const& words)
{
  Strings grouped{ "(" };
  grouped.insert(grouped.end(), words.begin(), words.end());
  grouped.push_back(")");
  return grouped;
}

void Define(plMakefile& mf, std::initializer_list<std::pair<const char*, const char*>> values)
{
  for (auto const& v : values) {
    mf.AddDefinition(v.first, v.second);
  }
}

// Conditions of one word and of one comparison.
const Strings ShortConditions[] = {
  { "1" },
  { "0" },
  { "ON" },
  { "x" },
  { "n" },
  { "empty" },
  { "unset" },
  { "2.5" },
  { "-0" },
  { "NOTFOUND" },
  { "a-NOTFOUND" },
  { "yes" },
  { "1e3" },
  { "0x10" },
  { "n", "EQUAL", "3" },
  { "n", "LESS", "10" },
  { "3", "GREATER", "n" },
  { "f", "EQUAL", "2.50" },
  { "s", "STREQUAL", "abc" },
  { "s", "STRLESS", "b" },
  { "v", "VERSION_LESS", "1.10" },
  { "v", "VERSION_EQUAL", "1.2.0" },
  { "x", "EQUAL", "x" },
  { "unset", "EQUAL", "0" },
  { "big", "GREATER", "99999999999999999" },
  { "+7", "EQUAL", "7" },
  { " 7", "EQUAL", "7" },
  { "7x", "EQUAL", "7" },
  { "1e", "LESS", "2" },
  { "", "EQUAL", "" },
  { "-", "LESS", "1" },
  { "n", "equal", "3" },
  { "n", "MATCHES", "3" },
  { "NOT", "EQUAL", "1" },
  { "n", "EQUAL", "AND" },
};

TEST(plIfCommand, ShortConditionsAnswerAsTheGeneralPasses)
{
  for (plPolicies::PolicyStatus policy : { plPolicies::OLD, plPolicies::NEW, plPolicies::WARN }) {
    plMakefile mf;
    mf.SetPolicy(plPolicies::PLP0012, policy);
    Define(mf,
           { { "n", "3" },
             { "x", "x" },
             { "f", "2.5" },
             { "s", "abc" },
             { "v", "1.2" },
             { "empty", "" },
             { "big", "123456789012345678" },
             { "2.5", "OFF" } });
    for (Strings const& c : ShortConditions) {
      std::string const label =
        c[0] + (c.size() > 1 ? " " + c[1] + " " + c[2] : "") + " policy " + std::to_string(policy);
      Outcome const quick = Evaluate(mf, c);
      ExpectSameOutcome(quick, Evaluate(mf, Grouped(c)), label);
    }
  }
}

// Each chain with its answer under the NEW reading.  AND and OR fold where the walk meets
// them: "a AND b OR c AND d OR e" reads as ((a AND b) OR c) AND (d OR e).
struct Chain
{
  Strings Words;
  bool Value;
};
const Chain Chains[] = {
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

TEST(plIfCommand, ChainsAnswerAsTheGeneralPasses)
{
  for (plPolicies::PolicyStatus policy : { plPolicies::OLD, plPolicies::NEW, plPolicies::WARN }) {
    plMakefile mf;
    mf.SetPolicy(plPolicies::PLP0012, policy);
    Define(mf,
           { { "m", "1" },
             { "i", "77" },
             { "s", "x" },
             { "n", "3" },
             { "x", "x" },
             { "empty", "" },
             { "2.5", "OFF" } });
    for (Chain const& c : Chains) {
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
      ExpectSameOutcome(plain, Evaluate(mf, Grouped(c.Words)), label);
    }
  }
}

// A driver's directory whose variable watch logs every access to the watched names, and
// whose watch of "w" gives "v" a new value and whose watch of "s" defines "0", as a script
// answering a watch may.
class plIfCommandWatched : public plTesting::CoreScratchDirTest
{
protected:
  plIfCommandWatched()
    : CoreScratchDirTest("ifcommand")
  {
  }

  void SetUp() override
  {
    CoreScratchDirTest::SetUp();
    this->Run.reset(new plTesting::TargetRun(this->Work));
    this->MF = this->Run->Top;
    for (const char* name : { "x", "unset", "1", "s", "m", "w", "PLON_MATCH_1" }) {
      this->Run->Pl->GetVariableWatch()->AddWatch(name, &plIfCommandWatched::Record, this);
    }
  }

  static void Record(const std::string& name,
                     int access,
                     void* self,
                     const char* value,
                     const plMakefile* mf)
  {
    plIfCommandWatched* t = static_cast<plIfCommandWatched*>(self);
    t->Log.push_back(name + " " + plVariableWatch::GetAccessAsString(access) + " " +
                     (value ? value : "-"));
    if (name == "w" && access == plVariableWatch::VARIABLE_READ_ACCESS) {
      const_cast<plMakefile*>(mf)->AddDefinition("v", "a value longer than the one it replaces");
    }
    if (name == "s" && access == plVariableWatch::VARIABLE_READ_ACCESS) {
      const_cast<plMakefile*>(mf)->AddDefinition("0", "ON");
    }
  }

  // The variables every evaluation starts from; "1" is a variable only when oneIsSet.
  void Reset(plPolicies::PolicyStatus policy, bool oneIsSet)
  {
    this->MF->SetPolicy(plPolicies::PLP0012, policy);
    plTesting::TargetRun::Define(this->MF,
                                 { { "n", "3" },
                                   { "x", "x" },
                                   { "s", "abc" },
                                   { "v", "1.2" },
                                   { "w", "1.2" },
                                   { "m", "1" },
                                   { "i", "77" },
                                   { "empty", "" },
                                   { "2.5", "OFF" },
                                   { "unset", nullptr },
                                   { "0", nullptr },
                                   { "1", oneIsSet ? "OFF" : nullptr } });
    plStringCommand::ClearMatches(this->MF);
    this->Log.clear();
  }

  struct Seen
  {
    Outcome Result;
    std::vector<std::string> Log;
    std::string Match0;
    std::string Match1;
  };

  Seen See(Strings const& words, bool byPasses)
  {
    Seen seen{ { false, "", plon::MESSAGE }, {}, "", "" };
    Outcome& o = seen.Result;
    o.Value = byPasses ? plIfCommand::IsTrueByPasses(words, o.Error, this->MF, o.Type)
                       : plIfCommand::IsTrue(words, o.Error, this->MF, o.Type);
    seen.Log = this->Log;
    seen.Match0 = this->MF->GetSafeDefinition("PLON_MATCH_0");
    seen.Match1 = this->MF->GetSafeDefinition("PLON_MATCH_1");
    return seen;
  }

  // The program's first run (just recorded), its second (from the cache) and the passes.
  void ExpectSameAsPasses(Strings const& words, std::string const& label)
  {
    for (plPolicies::PolicyStatus policy : { plPolicies::OLD, plPolicies::NEW, plPolicies::WARN }) {
      for (bool oneIsSet : { false, true }) {
        std::string const where =
          label + " policy " + std::to_string(policy) + (oneIsSet ? " with 1 set" : "");
        this->Reset(policy, oneIsSet);
        Seen const reference = this->See(words, true);
        for (int run = 0; run < 2; ++run) {
          this->Reset(policy, oneIsSet);
          Seen const replayed = this->See(words, false);
          ExpectSameOutcome(replayed.Result, reference.Result, where);
          EXPECT_EQ(replayed.Log, reference.Log) << where;
          EXPECT_EQ(replayed.Match0, reference.Match0) << where;
          EXPECT_EQ(replayed.Match1, reference.Match1) << where;
        }
      }
    }
  }

  std::unique_ptr<plTesting::TargetRun> Run;
  plMakefile* MF = nullptr;
  std::vector<std::string> Log;
};

std::string Label(Strings const& words)
{
  std::string label;
  for (std::string const& w : words) {
    label += "[" + w + "]";
  }
  return label;
}

TEST_F(plIfCommandWatched, ProgramsDoWhatThePassesDo)
{
  std::string const file = this->Work + "/file";
  ASSERT_TRUE(plTesting::WriteFile(file, "x"));
  // Beyond the short conditions and the chains above:
  const Strings conditions[] = {
    { "" },
    // Numbers as sscanf reads them, and the watched "w" changing "v".
    { "-5", "LESS", "+7" },
    { "1e3", "EQUAL", "1000" },
    { "99999999999999999", "GREATER", "9999999999999999" },
    { "-0", "EQUAL", "0" },
    { "s", "STRGREATER", "abc" },
    { "v", "VERSION_GREATER", "1.1" },
    { "v", "STREQUAL", "w" },
    { "w", "STREQUAL", "v" },
    // Regular expressions: groups stored, one that does not compile, a missing operand.
    { "s", "MATCHES", "^(a)(b)" },
    { "s", "MATCHES", "[" },
    { "s", "MATCHES", "z" },
    { "MATCHES", "x" },
    { "s", "MATCHES" },
    { "(", "s", "MATCHES", "[", ")", "OR", "1" },
    { "s", "MATCHES", "(b)", "AND", "PLON_MATCH_1", "STREQUAL", "b" },
    // Tests of one operand.
    { "DEFINED", "ENV{HOME}" },
    { "DEFINED", "ENV{PL_NO_SUCH_VARIABLE}" },
    { "EXISTS", file },
    { "IS_DIRECTORY", this->Work },
    { "IS_SYMLINK", file },
    { "IS_ABSOLUTE", file },
    { "IS_ABSOLUTE", "file" },
    { "COMMAND", "pl_no_such_command" },
    { "POLICY", "PLP0012" },
    { "POLICY", "PLP9999" },
    { "TARGET", "none" },
    { file, "IS_NEWER_THAN", file },
    { "EXISTS" },
    { "DEFINED", "AND" },
    // NOT, AND and OR on words that are variables or not.
    { "NOT", "x" },
    { "NOT", "1", "AND", "0" },
    { "x", "AND", "n" },
    { "unset", "OR", "empty", "AND", "m" },
    // Parentheses: groups with errors (which end only the group), the messages of inner
    // groups, and those never closed.
    { "(", "x", ")", "AND", "(", "1", ")" },
    { "(", "1", ")", "AND", "(", "x", ")" },
    { "(", "(", "2.5", ")", ")" },
    { "(", "1", "2", ")", "OR", "1" },
    { "(" },
    { ")" },
    { "(", "(", ")" },
    // Words left over.
    { "NOT" },
    { "AND" },
    { "x", "y" },
    { "NOT", "AND", "OR" },
  };
  for (Strings const& c : ShortConditions) {
    this->ExpectSameAsPasses(c, Label(c));
  }
  for (Chain const& c : Chains) {
    this->ExpectSameAsPasses(c.Words, Label(c.Words));
  }
  for (Strings const& c : conditions) {
    this->ExpectSameAsPasses(c, Label(c));
  }
  Strings tooDeep(1001, "(");
  tooDeep.push_back("1");
  tooDeep.insert(tooDeep.end(), 1001, ")");
  this->ExpectSameAsPasses(tooDeep, "1001 parentheses");
  // Longer than a program: reduced directly, the same way.
  Strings longChain{ "x" };
  for (int i = 0; i < 40; ++i) {
    longChain.insert(longChain.end(), { i % 2 ? "AND" : "OR", i % 3 ? "1" : "unset" });
  }
  this->ExpectSameAsPasses(longChain, "long chain");
}

// The watch of "w" changes "v" while the comparison reads its right operand: the left one
// was read before, and that value is compared.
TEST_F(plIfCommandWatched, AWatchChangingTheLeftOperandComesAfterItsRead)
{
  this->Reset(plPolicies::NEW, false);
  EXPECT_TRUE(this->See({ "v", "STREQUAL", "w" }, false).Result.Value);
  EXPECT_STREQ(this->MF->GetDefinition("v"), "a value longer than the one it replaces");
  this->Reset(plPolicies::NEW, false);
  EXPECT_FALSE(this->See({ "w", "STREQUAL", "v" }, false).Result.Value);
}

// Under WARN a word is read by the old and the new reading; a watch sees both reads.
TEST_F(plIfCommandWatched, BothReadingsOfAWatchedWordAreReported)
{
  this->Reset(plPolicies::WARN, false);
  Seen const seen = this->See({ "NOT", "x" }, false);
  EXPECT_EQ(seen.Log, (std::vector<std::string>{ "x READ_ACCESS x", "x READ_ACCESS x" }));
  this->Reset(plPolicies::NEW, false);
  EXPECT_EQ(this->See({ "NOT", "x" }, false).Log, (std::vector<std::string>{ "x READ_ACCESS x" }));
}

// "2.5" reads differently under the two readings (a number, a variable set to OFF), which
// WARN reports.  A group starts with no message: a later group's "(" clears the report.
TEST_F(plIfCommandWatched, EachGroupStartsWithoutTheMessagesBeforeIt)
{
  this->Reset(plPolicies::WARN, false);
  Seen const cleared = this->See({ "(", "2.5", ")", "AND", "(", "1", ")" }, false);
  EXPECT_EQ(cleared.Result.Error, "");
  EXPECT_EQ(cleared.Result.Type, plon::AUTHOR_WARNING);
  Seen const kept = this->See({ "(", "1", ")", "AND", "(", "2.5", ")" }, false);
  EXPECT_EQ(kept.Result.Error.rfind("An argument named \"2.5\" appears", 0), 0u)
    << kept.Result.Error;
}

// Past the number of programs kept, the programs are recorded anew and still answer as the
// passes do.
TEST_F(plIfCommandWatched, MoreShapesThanProgramsKept)
{
  this->Reset(plPolicies::NEW, false);
  for (int shape = 0; shape < 4200; ++shape) {
    // "1 OR 0 AND 1 ...": AND and OR as the bits of the shape.
    Strings words{ "1" };
    for (int bit = 0; bit < 13; ++bit) {
      words.insert(words.end(), { (shape >> bit) & 1 ? "AND" : "OR", bit % 2 ? "0" : "1" });
    }
    Outcome const o = Evaluate(*this->MF, words);
    EXPECT_EQ(o.Error, "") << shape;
  }
}

// Arguments as a call holds them: "${" makes a reference, a leading '"' a quoted argument.
std::vector<plListFileArgument> Arguments(Strings const& written)
{
  std::vector<plListFileArgument> args;
  for (std::string const& w : written) {
    bool const quoted = !w.empty() && w[0] == '"';
    args.emplace_back(quoted ? w.substr(1) : w, quoted, "site.plon", 1);
  }
  return args;
}

// A condition kept at its call is evaluated round after round while the variable in its words
// changes: its words change their keywords or their number, or they cannot change at all.
// Each round answers, reports and reads as the passes on the words expanded afresh.
TEST_F(plIfCommandWatched, AConditionKeptAtItsCallAnswersAsThePassesEveryRound)
{
  struct Case
  {
    Strings Written;
    Strings Rounds; // the values of "m", one a round
  };
  const Case cases[] = {
    { { "m", "EQUAL", "1" }, { "1", "2", "AND", "", "1" } },
    { { "${m}", "STREQUAL", "x" }, { "x", "AND", "x", "", "a;OR;b", "(", "x" } },
    { { "NOT", "${m}" }, { "1", "AND", "0", "(;1;)", ")", "0" } },
    { { "\"${m}\"", "AND", "1" }, { "AND", "x", "1;AND", "", "1" } },
    { { "1;AND;0", "OR", "\"1;0\"" }, { "1", "2" } },
    { { "(", "${m}", ")", "OR", "0" }, { "(", "1", "NOT;1", "1" } },
    { { "${m}" }, { "1;AND;1;OR;0", "x", "", "2.5", "NOT;NOT;x", "1" } },
    { { "s", "MATCHES", "${m}" }, { "(b)", "[", "(a)(b)", "(b)" } },
  };
  for (plPolicies::PolicyStatus policy : { plPolicies::OLD, plPolicies::NEW, plPolicies::WARN }) {
    for (Case const& c : cases) {
      std::vector<plListFileArgument> const args = Arguments(c.Written);
      plConditionSite site;
      for (std::string const& value : c.Rounds) {
        std::string const where =
          Label(c.Written) + " m=" + value + " policy " + std::to_string(policy);
        this->Reset(policy, false);
        this->MF->AddDefinition("m", value.c_str());
        this->Log.clear();
        Strings expanded;
        this->MF->ExpandArguments(args, expanded);
        Seen const reference = this->See(expanded, true);

        this->Reset(policy, false);
        this->MF->AddDefinition("m", value.c_str());
        this->Log.clear();
        Strings scratch;
        Strings const& words = site.Expand(args, *this->MF, scratch);
        Outcome kept{ false, "", plon::MESSAGE };
        kept.Value = site.IsTrue(words, kept.Error, this->MF, kept.Type);
        EXPECT_EQ(words, expanded) << where;
        ExpectSameOutcome(kept, reference.Result, where);
        EXPECT_EQ(this->Log, reference.Log) << where;
        EXPECT_EQ(this->MF->GetSafeDefinition("PLON_MATCH_1"), reference.Match1) << where;
      }
    }
  }
}

// The calls of a script, parsed.
std::shared_ptr<const plRecordedBody::Calls> Parse(const char* text, plMakefile* mf)
{
  plListFile file;
  EXPECT_TRUE(file.ParseString(text, "blocks.plon", mf));
  return std::make_shared<const plRecordedBody::Calls>(file.Functions);
}

// An if block of stored calls runs by the plan made when it first ran, while its calls come
// in order from the storage; a call from elsewhere (another if, endif, else or a plain call)
// or a call left out sends it back to telling the calls by their names.  Each feed of calls,
// run again with the block planned, ends as the same calls copied, which no plan knows.
TEST_F(plIfCommandWatched, ABlockOfStoredCallsRunsAsTheSameCallsCopied)
{
  auto const stored = Parse("if(m EQUAL 1)\n"
                            "  list(APPEND out then)\n"
                            "  if(0)\n"
                            "    list(APPEND out inner)\n"
                            "  else()\n"
                            "    list(APPEND out inner-else)\n"
                            "  endif()\n"
                            "elseif(m EQUAL 2)\n"
                            "  list(APPEND out elseif)\n"
                            "else()\n"
                            "  list(APPEND out else)\n"
                            "endif()\n",
                            this->MF);
  auto const foreign = Parse("list(APPEND out foreign)\nif(1)\nendif()\nelse()\n", this->MF);
  ASSERT_EQ(stored->size(), 12u);
  // Indexes into the stored calls (-1 - k is the foreign call k) and the list made for m set
  // to 1, 2 and 3.
  struct Feed
  {
    std::vector<int> Calls;
    const char* Want[3];
  };
  const Feed feeds[] = {
    { { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }, { "then;inner-else", "elseif", "else" } },
    { { 0, 1, -1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 },
      { "then;foreign;inner-else", "elseif", "else" } },
    // Inside the inner block, whose endif must not close the outer one.
    { { 0, 1, 2, 3, -1, 4, 5, 6, 7, 8, 9, 10, 11 }, { "then;inner-else", "elseif", "else" } },
    { { 0, 1, 2, 3, 4, 5, 6, 7, 8, -1, 9, 10, 11 },
      { "then;inner-else", "elseif;foreign", "else" } },
    // The foreign if takes the stored endif, the foreign endif closes the block.
    { { 0, 1, -2, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -3 }, { "then;inner-else", "", "" } },
    { { 0, 1, 2, 3, 4, 5, 6, -4, 7, 8, 9, 10, 11 }, { "then;inner-else", "", "" } },
    // Without the inner if, the block ends at the inner endif; the rest runs outside it.
    { { 0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, -3 },
      { "then;inner;elseif;else", "inner-else;elseif;else", "inner-else;elseif;else" } },
    { { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -3 }, { "then;inner-else", "elseif", "else" } },
  };
  auto runFeed = [this](std::vector<const plListFileFunction*> const& calls,
                        std::shared_ptr<const plRecordedBody::Calls> const& replayed) {
    plMakefile::LexicalPushPop scope(this->MF);
    scope.Quiet();
    plMakefile::ReplayScope replay(this->MF, replayed);
    plSystemTools::ResetErrorOccuredFlag();
    this->MF->RemoveDefinition("out");
    for (const plListFileFunction* call : calls) {
      plExecutionStatus status;
      this->MF->ExecuteCommand(*call, status);
    }
    return std::string(this->MF->GetSafeDefinition("out"));
  };
  for (Feed const& feed : feeds) {
    std::vector<const plListFileFunction*> calls;
    std::string label;
    for (int i : feed.Calls) {
      calls.push_back(i < 0 ? &(*foreign)[static_cast<std::size_t>(-1 - i)]
                            : &(*stored)[static_cast<std::size_t>(i)]);
      label += std::to_string(i) + " ";
    }
    plRecordedBody::Calls copies;
    for (const plListFileFunction* call : calls) {
      copies.push_back(*call);
    }
    std::vector<const plListFileFunction*> copied;
    for (plListFileFunction const& call : copies) {
      copied.push_back(&call);
    }
    for (int m = 1; m <= 3; ++m) {
      this->Reset(plPolicies::NEW, false);
      this->MF->AddDefinition("m", std::to_string(m).c_str());
      std::string const where = label + "m=" + std::to_string(m);
      EXPECT_EQ(runFeed(copied, nullptr), feed.Want[m - 1]) << where << " copied";
      // The first run makes the plan, the second runs by it.
      for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(runFeed(calls, stored), feed.Want[m - 1]) << where << " run " << run;
      }
    }
  }
}

} // namespace
