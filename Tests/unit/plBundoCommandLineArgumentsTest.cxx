// The packager's option parser: every variable kind it stores into, how names match, where a
// parse stops, and the help text it lays out.
#include "Bundo/CommandLineArguments.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Args = plsys::CommandLineArguments;

// Queues words one at a time, with no program name in front. Options are registered before this
// call and Parse runs after it.
void Feed(Args& args, std::vector<std::string> const& words)
{
  args.Initialize();
  for (std::string const& w : words) {
    args.ProcessArgument(w.c_str());
  }
}

TEST(plBundoCommandLineArgumentsTest, StoresEveryVariableKind)
{
  // Each start value differs from the expected one, so an option that stores nothing fails its
  // check. That is why notTrue begins as true: "Y" must turn it to false.
  int i = 0;
  bool b = false;
  bool notTrue = true;
  double d = 0;
  char* c = nullptr;
  std::string s;
  std::vector<int> vi;
  std::vector<bool> vb;
  std::vector<double> vd;
  std::vector<char*> vc;
  std::vector<std::string> vs;
  Args args;
  args.AddArgument("-i", Args::SEPARATE_VALUE, &i, "");
  args.AddArgument("-b", Args::SEPARATE_VALUE, &b, "");
  args.AddArgument("-n", Args::SEPARATE_VALUE, &notTrue, "");
  // The three styles differ in where the value sits: after the sign in "-d=2.5", glued to the name
  // in "-csecond", and in the next word for "-i 42x".
  args.AddArgument("-d", Args::EQUALS_VALUE, &d, "");
  args.AddArgument("-c", Args::JOINED_VALUE, &c, "");
  args.AddArgument("-s", Args::SEPARATE_VALUE, &s, "");
  args.AddArgument("--vi", Args::MULTIPLE_VALUES, &vi, "");
  args.AddArgument("--vb", Args::MULTIPLE_VALUES, &vb, "");
  args.AddArgument("--vd", Args::MULTIPLE_VALUES, &vd, "");
  args.AddArgument("--vc", Args::MULTIPLE_VALUES, &vc, "");
  args.AddArgument("--vs", Args::MULTIPLE_VALUES, &vs, "");
  // -c twice: the parser releases its first copy and keeps the second.
  Feed(args, { "-i",  "42x",  "-b",   "yes", "-n",   "Y",    "-d=2.5", "-cfirst", "-csecond",
               "-s",  "text", "--vi", "1",   "2z",   "--vb", "On",     "no",      "--vd",
               "0.5", "--vc", "p",    "q",   "--vs", "x",    "y" });
  ASSERT_EQ(1, args.Parse());
  // Conversion keeps the leading digits and drops the rest, so "42x" gives 42 and, in the list
  // below, "2z" gives 2.
  EXPECT_EQ(42, i);
  EXPECT_TRUE(b);
  EXPECT_FALSE(notTrue);
  EXPECT_DOUBLE_EQ(2.5, d);
  ASSERT_NE(nullptr, c);
  EXPECT_STREQ("second", c);
  EXPECT_EQ("text", s);
  EXPECT_EQ((std::vector<int>{ 1, 2 }), vi);
  EXPECT_EQ((std::vector<bool>{ true, false }), vb);
  EXPECT_EQ((std::vector<double>{ 0.5 }), vd);
  // Must stop the test on a wrong size, because the next lines index the vector.
  ASSERT_EQ(2u, vc.size());
  EXPECT_STREQ("p", vc[0]);
  EXPECT_STREQ("q", vc[1]);
  EXPECT_EQ((std::vector<std::string>{ "x", "y" }), vs);
  // Strings stored through char* belong to the caller and are released with free, including each
  // one in the vector.
  free(c);
  for (char* p : vc) {
    free(p);
  }
}

TEST(plBundoCommandLineArgumentsTest, BooleanOptionsStoreOne)
{
  bool b = false;
  int i = 0;
  double d = 0;
  char* c = nullptr;
  std::string s;
  Args args;
  // Boolean options take no value word; their presence stores a one converted to the variable's
  // type, which is the text "1" for both string kinds.
  args.AddBooleanArgument("-b", &b, "");
  args.AddBooleanArgument("-i", &i, "");
  args.AddBooleanArgument("-d", &d, "");
  args.AddBooleanArgument("-c", &c, "");
  args.AddBooleanArgument("-s", &s, "");
  Feed(args, { "-b", "-i", "-d", "-c", "-s" });
  ASSERT_EQ(1, args.Parse());
  EXPECT_TRUE(b);
  EXPECT_EQ(1, i);
  EXPECT_DOUBLE_EQ(1.0, d);
  EXPECT_STREQ("1", c);
  EXPECT_EQ("1", s);
  free(c);
}

struct ParseCase
{
  const char* what;
  std::vector<std::string> words;
  int result;
  std::string value;      // what "--sep"/"-J"/"-JL" stored, joined by "|"
  unsigned int remaining; // entries GetRemainingArguments hands back, program name included
};

class plBundoCommandLineArgumentsParse : public ::testing::TestWithParam<ParseCase>
{
};

// Returning 1 makes Parse succeed at an unknown word instead of failing, but the parse still ends
// there.
int AcceptUnknown(const char*, void*)
{
  return 1;
}

TEST_P(plBundoCommandLineArgumentsParse, MatchesAndStops)
{
  ParseCase const& c = GetParam();
  std::string sep;
  std::string joined;
  std::string joinedLong;
  std::vector<std::string> many;
  Args args;
  args.AddArgument("--sep", Args::SEPARATE_VALUE, &sep, "");
  args.AddArgument("-J", Args::JOINED_VALUE, &joined, "");
  args.AddArgument("-JL", Args::JOINED_VALUE, &joinedLong, "");
  args.AddArgument("--many", Args::MULTIPLE_VALUES, &many, "");
  // The callback is chosen by the case's exact text, so rewording that label below also means
  // changing it here.
  if (std::string(c.what) == "unknown accepted by callback") {
    args.SetUnknownArgumentCallback(AcceptUnknown);
  }
  // These pointers refer to strings inside the test parameter, which outlives the parser.
  std::vector<const char*> argv{ "bundo" };
  for (std::string const& w : c.words) {
    argv.push_back(w.c_str());
  }
  args.Initialize(static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(c.result, args.Parse()) << c.what;
  // The fourth field is the number of "--many" entries, not their text: "a b" followed by "-Jz"
  // gives "|z||2".
  std::string stored = sep + "|" + joined + "|" + joinedLong + "|" + std::to_string(many.size());
  EXPECT_EQ(c.value, stored) << c.what;
  int argc = 0;
  char** rest = nullptr;
  args.GetRemainingArguments(&argc, &rest);
  EXPECT_EQ(c.remaining, static_cast<unsigned int>(argc)) << c.what;
  EXPECT_STREQ("bundo", rest[0]);
  // The array is handed back with the same count it was returned with.
  args.DeleteRemainingArguments(argc, &rest);
}

// "-JLvalue" also begins with "-J", yet must store "value" under "-JL" rather than "Lvalue" under
// "-J". A failed parse keeps what it already stored, as "-Ja" shows before the incomplete "--sep".
// In the callback case "-Jb" is never read, so the joined value stays "a".
INSTANTIATE_TEST_SUITE_P(
  Cases,
  plBundoCommandLineArgumentsParse,
  ::testing::Values(
    ParseCase{ "separate value takes an option-like word", { "--sep", "-JLx" }, 1, "-JLx|||0", 2 },
    ParseCase{ "separate name matches only whole words", { "--sepx" }, 0, "|||0", 2 },
    ParseCase{ "separate value missing at the end", { "-Ja", "--sep" }, 0, "|a||0", 2 },
    ParseCase{ "longest joined name wins", { "-JLvalue" }, 1, "||value|0", 1 },
    ParseCase{ "multiple values with none", { "--many" }, 1, "|||0", 1 },
    ParseCase{ "multiple values end at an option", { "--many", "a", "b", "-Jz" }, 1, "|z||2", 1 },
    ParseCase{ "unknown accepted by callback", { "-Ja", "what", "-Jb" }, 1, "|a||0", 2 }));

TEST(plBundoCommandLineArgumentsTest, HelpListsAliasesAndWraps)
{
  std::string out;
  std::vector<std::string> files;
  Args args;
  args.AddArgument("-G", Args::SEPARATE_VALUE, &out, "Generators to use");
  // Help text that equals another option's name makes this an alias: it is listed directly above
  // its target with an empty description, and asking for its help returns the target's text.
  args.AddArgument("--generators", Args::SEPARATE_VALUE, &out, "-G");
  args.AddArgument("-D", Args::JOINED_VALUE, &out, "Set a variable of the configuration");
  args.AddArgument("--files", Args::MULTIPLE_VALUES, &files, "Files");
  // Name column: 2 blanks, "--files opt opt ..." (19), 2 blanks.
  EXPECT_STREQ("\n  --files opt opt ...  Files"
               "\n  -Dopt                Set a variable of the configuration"
               "\n  --generators opt     "
               "\n  -G opt               Generators to use",
               args.GetHelp());
  EXPECT_STREQ("Generators to use", args.GetHelp("--generators"));
  EXPECT_EQ(nullptr, args.GetHelp("--nothing"));

  args.SetLineLength(8); // refused: the text stays as it was
  args.SetLineLength(1001);
  EXPECT_NE(nullptr, strstr(args.GetHelp(), "Set a variable of the configuration"));
  // The text column starts after 2 + 19 + 2 = 23 characters, leaving 17 of 40. "Set a variable of"
  // fills exactly 17, so the next word moves to a new line indented by 23 blanks.
  args.SetLineLength(40);
  EXPECT_NE(nullptr,
            strstr(args.GetHelp(),
                   "\n  -Dopt                Set a variable of"
                   "\n                       the configuration"))
    << args.GetHelp();
  args.SetLineLength(9); // no room beside the column: unwrapped
  EXPECT_NE(nullptr, strstr(args.GetHelp(), "Set a variable of the configuration"));
}

TEST(plBundoCommandLineArgumentsTest, AliasCycleEnds)
{
  bool b = false;
  Args args;
  args.AddBooleanArgument("-a", &b, "-b");
  args.AddBooleanArgument("-b", &b, "-a");
  // The lookup goes from "-a" to "-b", whose help names "-a" again, and ends there with that text
  // instead of looping.
  EXPECT_STREQ("-a", args.GetHelp("-a"));
  // An option naming itself is the shortest cycle; it must still be listed, with its own name as
  // the description.
  args.AddBooleanArgument("-c", &b, "-c");
  EXPECT_NE(nullptr, strstr(args.GetHelp(), "  -c  -c"));
}

} // namespace
