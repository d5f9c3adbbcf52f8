// Tests of the expansion of variable references: every reference form, nesting, escapes, the
// four modes, the error texts with their positions, and the uninitialized-variable warning.
#include "plCommandArgumentParserHelper.h"

#include "plCacheManager.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plTargetTestSupport.h"
#include "plTestSupport.h"
#include "plVariableWatch.h"
#include "plon.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using plTesting::ScopedEnv;
using plTesting::ScratchDirTest;

// Bits to be OR-ed together; Expand() decodes them into setter calls. KeepEmpty works in reverse:
// remove-empty is turned on unless the bit is set, so Plain runs with it on. ReplaceAt | KeepEmpty
// is 4 + 8 = 12, the number a failing row shows in its trace.
enum Mode : unsigned
{
  Plain = 0,
  EscapeQuotes = 1,
  NoEscapes = 2,
  ReplaceAt = 4,
  KeepEmpty = 8 // remove-empty off
};

// One row of a table for Check(). Error is compared even when Return is 1, because a refused key
// such as $FOO{A} leaves an error text while the parse still succeeds. Rows that expect 0 leave
// Result empty, and it is not compared.
struct Case
{
  const char* Input;
  unsigned Modes;
  int Return;
  std::string Result; // checked when the parse gave 1
  std::string Error;
};

// Holds copies of the helper's strings, since the helper is local to Expand() and is gone when
// that returns.
struct Outcome
{
  int Return;
  std::string Result;
  std::string Error;
};

// With `quick`, the expansion without the parser, which takes only plain ${NAME} texts: a
// text it refuses comes back with Return -1.
Outcome Expand(const plMakefile* mf,
               const char* input,
               unsigned modes = Plain,
               long long line = -1,
               const char* file = nullptr,
               bool quick = false)
{
  // A new helper for each call: the first error sticks to a helper, as OneExpanderManyTexts shows,
  // so a shared one would carry an error from one row into the next.
  plCommandArgumentParserHelper helper;
  helper.SetMakefile(mf);
  helper.SetLineFile(line, file);
  // Each option is set from its bit, whether on or off, so the helper's own defaults play no part
  // in the results.
  helper.SetEscapeQuotes((modes & EscapeQuotes) != 0);
  helper.SetNoEscapeMode((modes & NoEscapes) != 0);
  helper.SetReplaceAtSyntax((modes & ReplaceAt) != 0);
  helper.SetRemoveEmpty((modes & KeepEmpty) == 0);
  Outcome o;
  if (quick) {
    o.Return = helper.ParseSimpleString(input) ? 1 : -1;
    o.Result = helper.GetResult();
    o.Error = helper.GetError();
    return o;
  }
  // The 0 keeps the trace off; VerboseTrace passes 1 here to turn it on.
  o.Return = helper.ParseString(input, 0);
  o.Result = helper.GetResult();
  o.Error = helper.GetError();
  return o;
}

// Fixture with a makefile that has no driver behind it, which is enough for variables and
// environment values. Tests that need a cache, a watch or warnings use
// plCommandArgumentParserHelperDriverTest instead.
class plCommandArgumentParserHelperTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    this->Makefile.AddDefinition("A", "a");
    this->Makefile.AddDefinition("B", "1");
    // A1 and a1 differ only in case and have different values, so a result tells which name was
    // built: ${A${B}} joins "A" and "1" and reads "nested", while ${${A}${B}} joins "a" and "1"
    // and reads "lower".
    this->Makefile.AddDefinition("A1", "nested");
    this->Makefile.AddDefinition("a1", "lower");
    // The quotes make EscapeQuotes visible: with the bit set they come out as \" and without it
    // they are unchanged.
    this->Makefile.AddDefinition("Q", "say \"hi\"");
    this->Makefile.AddDefinition("EMPTY", "");
    this->Makefile.AddDefinition("LIST", "x;y");
    // Covers the punctuation a plain reference name may hold: slash, dash, underscore, dot and
    // plus.
    this->Makefile.AddDefinition("dots/and-more_1.2+3", "odd name");
  }

  // Runs the rows in [begin, end) twice each: once through the parser, whose outcome must match
  // the row, and once through the quick expansion, which is held to the same row if it accepts the
  // text.
  void Check(const Case* begin, const Case* end)
  {
    for (const Case* c = begin; c != end; ++c) {
      // The checks below sit in a loop and fail at the same place for every row; the trace tells
      // which input and modes were running.
      SCOPED_TRACE(std::string("input [") + c->Input + "] modes " + std::to_string(c->Modes));
      Outcome o = Expand(&this->Makefile, c->Input, c->Modes);
      EXPECT_EQ(c->Return, o.Return);
      EXPECT_EQ(c->Error, o.Error);
      if (o.Return == 1) {
        EXPECT_EQ(c->Result, o.Result);
      }
      // Where the expansion without the parser takes a text, it gives the same.
      Outcome q = Expand(&this->Makefile, c->Input, c->Modes, -1, nullptr, true);
      // A Return of -1 is no failure here, as the quick expansion may refuse a text. Once it takes
      // one, the row has to expect success and no error, so a row with a syntax error also proves
      // that the quick way left the text alone.
      if (q.Return == 1) {
        EXPECT_EQ(1, c->Return);
        EXPECT_EQ("", c->Error);
        EXPECT_EQ(c->Result, q.Result);
      }
    }
  }

  plMakefile Makefile;
  // googletest builds a new fixture object for each test, so these members are constructed before
  // SetUp() and destroyed after TearDown() of that test.
  ScopedEnv Env1{ "PLTEST_ENV", "env value" };
  ScopedEnv Env2{ "PLTEST SPACE", "spaced" };
  // Holds a quote, so that the rows with and without EscapeQuotes show that escaping covers
  // environment values as well as variables.
  ScopedEnv Env3{ "PLTEST_Q", "a\"b" };
  ScopedEnv Env4{ "PLTEST_NOPE", nullptr };
  ScopedEnv Env5{ "PLTEST_1", "from nested name" };
  // Reached through $ENV{PLTEST:${B}}, where B is 1. The colon makes the text before the nested
  // reference differ in kind from that of PLTEST_1.
  ScopedEnv Env6{ "PLTEST:1", "from mixed name" };
};

// Follows "Syntax $" and the refused key in the error text, so $FOO{A} reports "Syntax $FOO{} is
// not supported." and the rest. The name inside the braces is not repeated in the message.
const char* const Unsupported = "{} is not supported.  Only ${}, $ENV{}, and $CACHE{} are allowed.";

// In ${${${A}}} the innermost reference gives "a", ${a} is unset and gives nothing, and ${} gives
// nothing again. $FOO{} has an empty name and reports no error, unlike $FOO{A}; with two refused
// keys the first one's text stays. An unset at-sign reference expands to nothing with remove-empty
// on but stays as @UNSET@ with KeepEmpty, whereas @EMPTY@ is defined and vanishes in both. An
// unset ${UNSET} is empty in either mode.
TEST_F(plCommandArgumentParserHelperTest, ReferenceForms)
{
  std::string const foo = std::string("Syntax $FOO") + Unsupported;
  std::string const env = std::string("Syntax $env") + Unsupported;
  const Case cases[] = {
    { "", Plain, 1, "", "" },
    { "plain text; with (parens) and \"quotes\"",
      Plain,
      1,
      "plain text; with (parens) and \"quotes\"",
      "" },
    { "x${A}y", Plain, 1, "xay", "" },
    { "${A}${A}", Plain, 1, "aa", "" },
    { "pre ${LIST} post", Plain, 1, "pre x;y post", "" },
    { "${dots/and-more_1.2+3}", Plain, 1, "odd name", "" },
    // The nested reference is expanded first and becomes part of the name.
    { "${A${B}}", Plain, 1, "nested", "" },
    { "${${A}${B}}", Plain, 1, "lower", "" },
    { "${${${A}}}", Plain, 1, "", "" },
    { "${UNSET}|${EMPTY}|${}", Plain, 1, "||", "" },
    { "$ENV{PLTEST_ENV}", Plain, 1, "env value", "" },
    { "$ENV{PLTEST SPACE}", Plain, 1, "spaced", "" },
    { "$ENV{PLTEST_NOPE}|$ENV{}|$CACHE{}|$CACHE{A}", Plain, 1, "|||", "" },
    // A nested reference in an environment name counts, whatever text comes before it.
    { "$ENV{PLTEST_${B}}", Plain, 1, "from nested name", "" },
    { "$ENV{PLTEST:${B}}", Plain, 1, "from mixed name", "" },
    { "$ENV{PLTEST:${B}${UNSET}}", Plain, 1, "from mixed name", "" },
    // Any other key is refused, but the text still parses.
    { "<$FOO{A}>", Plain, 1, "<>", foo },
    { "$FOO{}", Plain, 1, "", "" },
    { "$env{PLTEST_ENV}", Plain, 1, "", env },
    { "$FOO{A}$env{B}", Plain, 1, "", foo },
    // Dollars, braces and at signs that start no reference stay.
    { "$ x { } @ $", Plain, 1, "$ x { } @ $", "" },
    { "${A}}", Plain, 1, "a}", "" },
    { "a@b c@ @@", Plain, 1, "a@b c@ @@", "" },
    { "@A@", Plain, 1, "@A@", "" },
    { "@A@-@UNSET@-@EMPTY@", ReplaceAt, 1, "a--", "" },
    { "@A@-@UNSET@-@EMPTY@", ReplaceAt | KeepEmpty, 1, "a-@UNSET@-", "" },
    { "@UNSET@", KeepEmpty, 1, "@UNSET@", "" },
    { "${UNSET}|@UNSET@", KeepEmpty, 1, "|@UNSET@", "" },
    // Quote escaping applies to values only.
    { "\"${Q}\"", Plain, 1, "\"say \"hi\"\"", "" },
    { "\"${Q}\"", EscapeQuotes, 1, "\"say \\\"hi\\\"\"", "" },
    { "$ENV{PLTEST_Q}", Plain, 1, "a\"b", "" },
    { "$ENV{PLTEST_Q}", EscapeQuotes, 1, "a\\\"b", "" },
    { "@Q@", EscapeQuotes | ReplaceAt, 1, "say \\\"hi\\\"", "" },
  };
  this->Check(std::begin(cases), std::end(cases));
}

// The expansion without the parser takes plain text with ${NAME} references and lone dollars,
// and leaves every other form to the parser; what it takes expands as the parser expands it.
TEST_F(plCommandArgumentParserHelperTest, QuickExpansionTakesOnlyPlainReferences)
{
  // Taken says whether ParseSimpleString() accepts the text. Refusal does not mean the text is
  // wrong: ${A${B}} and $ENV{PLTEST_ENV} parse well, while ${A b} and ${A are left to the parser
  // so that it can report the syntax error.
  struct QuickCase
  {
    const char* Input;
    bool Taken;
  } const cases[] = {
    { "x${A}y${LIST}", true },
    { "a$b $ $", true },
    { "(${B} + 1) % 3", true },
    { "${UNSET}${EMPTY}", true },
    { "${dots/and-more_1.2+3}", true },
    { "${}", false },
    { "${A${B}}", false },
    { "$ENV{PLTEST_ENV}", false },
    { "a$b{c}", false },
    { "${A}}", false },
    { "{", false },
    { "@A@", false },
    { "a\\;b", false },
    { "${A b}", false },
    { "${A", false },
  };
  for (QuickCase const& c : cases) {
    // Taken is expected to be the same under both sets of modes, so acceptance rests on the text
    // and not on these options. The casts give the braced list one element type; a bare Plain
    // would be a Mode next to an unsigned and the loop would not compile.
    for (unsigned modes : { unsigned(Plain), unsigned(EscapeQuotes | KeepEmpty) }) {
      SCOPED_TRACE(std::string("input [") + c.Input + "] modes " + std::to_string(modes));
      Outcome q = Expand(&this->Makefile, c.Input, modes, -1, nullptr, true);
      EXPECT_EQ(c.Taken ? 1 : -1, q.Return);
      if (q.Return == 1) {
        // The parser's result is the reference value, so the table needs no result column.
        Outcome o = Expand(&this->Makefile, c.Input, modes);
        EXPECT_EQ(1, o.Return);
        EXPECT_EQ(o.Result, q.Result);
      }
    }
  }
}

// A is defined as a variable in SetUp(), so the empty brackets also show that $CACHE{A} does not
// fall back to the variable of that name.
TEST_F(plCommandArgumentParserHelperTest, CacheReferencesNeedADriverCache)
{
  // A bare directory state has no cache: every cache reference is empty.
  Outcome o = Expand(&this->Makefile, "[$CACHE{A}]");
  EXPECT_EQ(1, o.Return);
  EXPECT_EQ("[]", o.Result);
  EXPECT_EQ("", o.Error);
}

// The C++ literals double each backslash, so "a\\;b" is the text a\;b. That pair is kept as it is,
// backslash included, while \n, \t and \r turn into control characters and \0 into nothing. A lone
// backslash at the end stays as text, an unknown letter after one fails the parse, and a backslash
// before a line feed is a syntax error unless NoEscapes is set.
TEST_F(plCommandArgumentParserHelperTest, Escapes)
{
  const Case cases[] = {
    { "a\\;b", Plain, 1, "a\\;b", "" },
    { "a\\nb\\tc\\rd", Plain, 1, "a\nb\tc\rd", "" },
    { "a\\0b", Plain, 1, "ab", "" },
    { "\\ \\\"\\#\\$\\(\\)\\@\\\\\\^", Plain, 1, " \"#$()@\\^", "" },
    // An escaped dollar starts no reference.
    { "\\${A}", Plain, 1, "${A}", "" },
    { "abc\\", Plain, 1, "abc\\", "" },
    { "${A}\\", Plain, 1, "a\\", "" },
    { "a\\q", Plain, 0, "", "Invalid escape sequence \\q" },
    { "${A}\\x${B}", Plain, 0, "", "Invalid escape sequence \\x" },
    { "a\\\nb", Plain, 0, "", "syntax error, unexpected cal_SYMBOL, expecting $end (4)" },
    // Without escapes a backslash is text, and references after it still expand.
    { "a\\q${A}\\n\\", NoEscapes, 1, "a\\qa\\n\\", "" },
    { "\\${A}", NoEscapes, 1, "\\a", "" },
    { "a\\\nb", NoEscapes, 1, "a\\\nb", "" },
  };
  this->Check(std::begin(cases), std::end(cases));
}

// The number in parentheses is a count of bytes read. In ${A B} the 6 takes in the closing brace;
// in $ENV{X${A B}} the 12 reaches the inner closing brace and leaves out the outer one. When the
// text ends too early, the count is its length: 4 for x${A.
TEST_F(plCommandArgumentParserHelperTest, SyntaxErrorsNameTokensAndPosition)
{
  const Case cases[] = {
    { "${A B}", Plain, 0, "", "syntax error, unexpected cal_SYMBOL, expecting } (6)" },
    { "x${A", Plain, 0, "", "syntax error, unexpected $end, expecting } (4)" },
    { "${", Plain, 0, "", "syntax error, unexpected $end, expecting } (2)" },
    { "${$}", Plain, 0, "", "syntax error, unexpected $, expecting } (4)" },
    { "${{}", Plain, 0, "", "syntax error, unexpected {, expecting } (3)" },
    // The at sign could start an at-sign reference: the scanner looks one further.
    { "${@}", Plain, 0, "", "syntax error, unexpected @, expecting } (4)" },
    { "$CACHE{a b}", Plain, 0, "", "syntax error, unexpected cal_SYMBOL, expecting } (11)" },
    { "$ENV{X${A B}}", Plain, 0, "", "syntax error, unexpected cal_SYMBOL, expecting } (12)" },
    { "${A}\\\n", Plain, 0, "", "syntax error, unexpected cal_SYMBOL, expecting $end (6)" },
    // A refused key does not hide a later syntax error's failure, only its text.
    { "$FOO{A}${", Plain, 0, "", std::string("Syntax $FOO") + Unsupported },
  };
  this->Check(std::begin(cases), std::end(cases));
}

// The position counts the bytes read so far, including those the scanner looked at past the
// failing token to see where it ends: after "$" and "@" a longer reference was tried over all
// the name characters that follow; a backslash looked at the line feed after it.
TEST_F(plCommandArgumentParserHelperTest, ErrorPositionsCountTheBytesLookedAt)
{
  const std::string dollar = "syntax error, unexpected $, expecting } ";
  const std::string at = "syntax error, unexpected @, expecting } ";
  const std::string symbol = "syntax error, unexpected cal_SYMBOL, expecting } ";
  const Case cases[] = {
    { "${a$bc d}", Plain, 0, "", dollar + "(7)" },
    { "${ab$}", Plain, 0, "", dollar + "(6)" },
    { "${$+-./_ }", Plain, 0, "", dollar + "(9)" },
    { "${$ENV", Plain, 0, "", dollar + "(6)" }, // never past the end
    { "${x@ab c}", Plain, 0, "", at + "(7)" },
    { "${x@ab", NoEscapes, 0, "", at + "(6)" },
    { "${a@@}", Plain, 0, "", at + "(5)" },
    { "${a\\\n}", Plain, 0, "", "syntax error, unexpected \\, expecting } (5)" },
    { "${a\\", Plain, 0, "", "syntax error, unexpected \\, expecting } (4)" },
    { "${a\\\n}", NoEscapes, 0, "", symbol + "(4)" },
    { "${a\\b}", NoEscapes, 0, "", symbol + "(4)" },
    { "${A}${a b", Plain, 0, "", symbol + "(9)" },
  };
  this->Check(std::begin(cases), std::end(cases));
}

// An expander may be used for one text after another: nothing of the last one stays.
TEST_F(plCommandArgumentParserHelperTest, OneExpanderManyTexts)
{
  // Reused on purpose through the whole test, where Expand() would make a new one for each text.
  plCommandArgumentParserHelper helper;
  helper.SetMakefile(&this->Makefile);
  EXPECT_EQ(1, helper.ParseString("x${A}y", 0));
  EXPECT_STREQ("xay", helper.GetResult());
  EXPECT_EQ(0, helper.ParseString("${A B}", 0));
  // A failed parse leaves an empty result, not the "xay" of the parse before it.
  EXPECT_STREQ("", helper.GetResult());
  EXPECT_STREQ("syntax error, unexpected cal_SYMBOL, expecting } (6)", helper.GetError());
  EXPECT_EQ(1, helper.ParseString("${A${B}}", 0));
  EXPECT_STREQ("nested", helper.GetResult());
  std::string taken;
  // Hands the result over and leaves the helper with an empty one, so a second read after this
  // call gives nothing.
  helper.TakeResult(taken);
  EXPECT_EQ("nested", taken);
  EXPECT_STREQ("", helper.GetResult());
  // Only the first error is kept.
  EXPECT_EQ(0, helper.ParseString("x${", 0));
  // This text is three bytes long, so a position of 6 can only come from the earlier failure of
  // ${A B}. The successful parse in between did not clear the error either; callers have to judge
  // by the return value.
  EXPECT_STREQ("syntax error, unexpected cal_SYMBOL, expecting } (6)", helper.GetError());
}

// Values and names longer than the expander's first blocks of storage come through whole.
TEST_F(plCommandArgumentParserHelperTest, LongValuesAndNames)
{
  // 3 << 20 is 3,145,728 bytes, and the name below has 2,097,152. BIG is read twice, so the
  // expected result has 6,291,465 bytes with "found" and the separators.
  std::string const big(3u << 20, 'v');
  std::string const name(2u << 20, 'N');
  this->Makefile.AddDefinition("BIG", big.c_str());
  this->Makefile.AddDefinition(name, "found");
  // The joined text is a temporary that lives until the end of this statement, which covers the
  // whole call; Outcome keeps copies and no pointers into it.
  Outcome o = Expand(&this->Makefile, ("<${BIG}|${" + name + "}|${BIG}>").c_str());
  EXPECT_EQ(1, o.Return);
  EXPECT_EQ("<" + big + "|found|" + big + ">", o.Result);
}

// Failure shows in the return value alone here, so an empty error text does not prove that a parse
// went well.
TEST_F(plCommandArgumentParserHelperTest, NullTextFailsWithoutError)
{
  plCommandArgumentParserHelper helper;
  helper.SetMakefile(&this->Makefile);
  EXPECT_EQ(0, helper.ParseString(nullptr, 0));
  EXPECT_STREQ("", helper.GetError());
  EXPECT_STREQ("", helper.GetResult());
}

// A line of 0 counts as a line and expands to "0"; -1, the default of Expand(), means that there
// is none.
TEST_F(plCommandArgumentParserHelperTest, CurrentListLine)
{
  EXPECT_EQ("at 42", Expand(&this->Makefile, "at ${PLON_CURRENT_LIST_LINE}", Plain, 42).Result);
  EXPECT_EQ("0", Expand(&this->Makefile, "${PLON_CURRENT_LIST_LINE}", Plain, 0).Result);
  // Without a line it is an ordinary variable.
  EXPECT_EQ("", Expand(&this->Makefile, "${PLON_CURRENT_LIST_LINE}", Plain, -1).Result);
  // With no line the defined value 7 is used, but a given line wins over the definition, hence 9
  // below.
  this->Makefile.AddDefinition("PLON_CURRENT_LIST_LINE", "7");
  EXPECT_EQ("7", Expand(&this->Makefile, "${PLON_CURRENT_LIST_LINE}", Plain, -1).Result);
  EXPECT_EQ("9", Expand(&this->Makefile, "${PLON_CURRENT_LIST_LINE}", Plain, 9).Result);
}

TEST_F(plCommandArgumentParserHelperTest, VerboseTrace)
{
  plCommandArgumentParserHelper helper;
  helper.SetMakefile(&this->Makefile);
  // Capture has to start before the parse, and reading the captured text ends it. That order lets
  // the second capture below begin, since googletest allows one at a time for stderr.
  testing::internal::CaptureStderr();
  EXPECT_EQ(1, helper.ParseString("x${A}", 1));
  EXPECT_EQ("Expanding [x${A}] produced: [xa]\n", testing::internal::GetCapturedStderr());
  plCommandArgumentParserHelper quiet;
  quiet.SetMakefile(&this->Makefile);
  testing::internal::CaptureStderr();
  // A failed parse writes no trace even with the flag set; its error is available through
  // GetError().
  EXPECT_EQ(0, quiet.ParseString("${", 1));
  EXPECT_EQ("", testing::internal::GetCapturedStderr());
}

TEST_F(plCommandArgumentParserHelperTest, LongTextsAndDeepNesting)
{
  // Many references in one text: the parser stack does not grow with them.
  std::string text;
  // Five bytes go in for each round and two, "a;", come out, which gives the 200,000 checked
  // below.
  for (int i = 0; i < 100000; ++i) {
    text += "${A};";
  }
  Outcome o = Expand(&this->Makefile, text.c_str());
  EXPECT_EQ(1, o.Return);
  EXPECT_EQ("", o.Error);
  EXPECT_EQ(200000u, o.Result.size());

  std::string nested;
  // 3000 levels still fit. The innermost reference gives "a", the next one reads the unset
  // variable a, and the remaining levels expand an empty name, so the result is empty without
  // being an error.
  for (int i = 0; i < 3000; ++i) {
    nested += "${";
  }
  nested += "A";
  nested += std::string(3000, '}');
  o = Expand(&this->Makefile, nested.c_str());
  EXPECT_EQ(1, o.Return);
  EXPECT_EQ("", o.Result);

  // Nesting beyond the parser's room fails cleanly.
  std::string deep;
  // The braces are never closed, so a parser with enough room would report a missing brace at the
  // end of the text. Getting "memory exhausted" instead shows that the limit was met first. The
  // position is left unchecked, as it depends on where that happens.
  for (int i = 0; i < 20000; ++i) {
    deep += "${";
  }
  o = Expand(&this->Makefile, deep.c_str());
  EXPECT_EQ(0, o.Return);
  EXPECT_EQ(0u, o.Error.find("memory exhausted ("));
}

// With a driver: the cache, and the uninitialized-variable warning.
class plCommandArgumentParserHelperDriverTest : public ScratchDirTest
{
protected:
  plCommandArgumentParserHelperDriverTest()
    : ScratchDirTest("expand")
  {
  }

  void SetUp() override
  {
    // A fatal failure in the base SetUp() returns from that function only; the macro makes this
    // one return as well, before a run is built on a directory that may not be usable.
    ASSERT_NO_FATAL_FAILURE(ScratchDirTest::SetUp());
    this->Run.reset(new plTesting::TargetRun(this->Work + "/src"));
    // Plon is borrowed from the smart pointer in Run, and Makefile is taken from Run too. Neither
    // is to be deleted here or used after Run is reset.
    this->Plon = this->Run->Pl.get();
    this->Makefile = this->Run->Top;
  }

  void TearDown() override
  {
    // The run goes first, while the scratch directory it was built on is still in place. The error
    // flag belongs to no object of this fixture, so it is reset by hand to keep an error provoked
    // in one test from showing in the next.
    this->Run.reset();
    plSystemTools::ResetErrorOccuredFlag();
    ScratchDirTest::TearDown();
  }

  plTesting::MessageLog Log;
  std::unique_ptr<plTesting::TargetRun> Run;
  plon* Plon = nullptr;
  plMakefile* Makefile = nullptr;
};

TEST_F(plCommandArgumentParserHelperDriverTest, CacheValues)
{
  ASSERT_NE(nullptr, this->Makefile->GetCacheManager());
  this->Makefile->GetCacheManager()->AddCacheEntry(
    "C_ONE", "cached \"v\"", "doc", plCacheManager::STRING);
  // The variable has the same name as the cache entry but another value, so the output shows that
  // $CACHE{C_ONE} reads the entry and ${C_ONE} the variable.
  this->Makefile->AddDefinition("C_ONE", "scoped");
  EXPECT_EQ("cached \"v\"|scoped|",
            Expand(this->Makefile, "$CACHE{C_ONE}|${C_ONE}|$CACHE{NONE}").Result);
  EXPECT_EQ("cached \\\"v\\\"", Expand(this->Makefile, "$CACHE{C_ONE}", EscapeQuotes).Result);
}

// A watched read runs code that may expand texts of its own while the first text is still
// being expanded: each expansion keeps its own scanner and values.
struct NestedExpansion
{
  plMakefile* Makefile = nullptr;
  // One string per inner expansion: the return value as a digit, then the result, then the error.
  // As one of the last two is empty, entries look like "1[in]" or "0syntax error...".
  std::vector<std::string> Seen;
};

void ExpandOnRead(const std::string&, int access, void* data, const char*, const plMakefile*)
{
  // Accesses other than plain reads are ignored, so the number of entries in Seen depends on reads
  // of the watched variable alone.
  if (access != plVariableWatch::VARIABLE_READ_ACCESS) {
    return;
  }
  // The pointer given to AddWatch() comes back here untyped; the cast is right only for watches
  // registered with a NestedExpansion.
  NestedExpansion* nested = static_cast<NestedExpansion*>(data);
  // One text succeeds and one fails, to show that neither an inner result nor an inner error leaks
  // into the outer expansion.
  for (const char* text : { "[${INNER}]", "${INNER" }) {
    plCommandArgumentParserHelper helper;
    helper.SetMakefile(nested->Makefile);
    int const ok = helper.ParseString(text, 0);
    nested->Seen.push_back(std::to_string(ok) + helper.GetResult() + helper.GetError());
  }
}

TEST_F(plCommandArgumentParserHelperDriverTest, ExpansionWithinAWatchedRead)
{
  ASSERT_NE(nullptr, this->Makefile->GetVariableWatch());
  NestedExpansion nested;
  nested.Makefile = this->Makefile;
  this->Makefile->AddDefinition("OUTER", "out");
  this->Makefile->AddDefinition("INNER", "in");
  // INNER is left unwatched, so reading it inside the callback does not call the callback again.
  this->Makefile->GetVariableWatch()->AddWatch("OUTER", ExpandOnRead, &nested);

  Outcome o = Expand(this->Makefile, "a ${OUTER} b ${OUTER} c");
  EXPECT_EQ(1, o.Return);
  EXPECT_EQ("a out b out c", o.Result);
  EXPECT_EQ("", o.Error);
  // The watched variable is read before the parser meets the unclosed reference, so the callback
  // still runs. The outer position is 8 + 1 + 2 = 11, untouched by the inner failures that report
  // 7.
  o = Expand(this->Makefile, "${OUTER} ${");
  EXPECT_EQ(0, o.Return);
  EXPECT_EQ("syntax error, unexpected $end, expecting } (11)", o.Error);

  std::string const good = "1[in]";
  std::string const bad = "0syntax error, unexpected $end, expecting } (7)";
  // Two reads in the first text and one in the second make three callback runs, each adding a good
  // and a bad entry in that order.
  EXPECT_EQ((std::vector<std::string>{ good, bad, good, bad, good, bad }), nested.Seen);
  // The watch holds the address of the local variable nested, so it has to go before the function
  // returns.
  this->Makefile->GetVariableWatch()->RemoveWatch("OUTER", ExpandOnRead);
}

// Writes each access as "NAME:access" into the vector passed as data, in the order they occur, so
// two runs can be compared for both kind and order.
void RecordAccess(const std::string& var, int access, void* data, const char*, const plMakefile*)
{
  static_cast<std::vector<std::string>*>(data)->push_back(
    var + ":" + plVariableWatch::GetAccessAsString(access));
}

// A call argument keeps how it expands from its text; each way expands as the general one does,
// with the same values, warnings and watched reads.
TEST_F(plCommandArgumentParserHelperDriverTest, ArgumentFormsExpandAsTheGeneralWay)
{
  using Form = plListFileArgument::Expansion;
  this->Plon->SetWarnUninitialized(true);
  std::vector<std::string> reads;
  for (const char* name : { "A", "LIST", "NEVER_SET" }) {
    // The watches come before the definitions below, so whatever those record is dropped by the
    // clear() ahead of each expansion.
    this->Makefile->GetVariableWatch()->AddWatch(name, RecordAccess, &reads);
  }
  this->Makefile->AddDefinition("A", "a \"q\"");
  // The empty element in the middle shows whether both ways treat empty list items alike when an
  // unquoted argument is split.
  this->Makefile->AddDefinition("LIST", "x;;y");
  this->Makefile->AddDefinition("B", "1");
  ScopedEnv env("PLTEST_ARG", "from env");
  // Lies in the run's source directory, so the warning for NEVER_SET is not ruled out for being
  // outside the project.
  std::string const file = plListFile::InternPath(this->Work + "/src/PlonLists.txt");
  // Texts without references differ by quoting: quoted they are a Word, since no splitting is
  // needed, while unquoted ones that are empty or hold a semicolon are Literal. Texts with
  // references have the same form in both columns.
  const struct
  {
    const char* Text;
    Form Unquoted;
    Form Quoted;
  } cases[] = {
    { "word", Form::Word, Form::Word },
    { "a;b", Form::Literal, Form::Word },
    { "", Form::Literal, Form::Word },
    { ";", Form::Literal, Form::Word },
    { "a {b} [c;d]", Form::Literal, Form::Word },
    { "${A}", Form::References, Form::References },
    { "${LIST}", Form::References, Form::References },
    { "<${A}|${LIST}>;${B}", Form::References, Form::References },
    { "${NEVER_SET}", Form::References, Form::References },
    { "${PLON_CURRENT_LIST_LINE}", Form::References, Form::References },
    { "a$b $", Form::References, Form::References },
    { "$ENV{PLTEST_ARG}", Form::General, Form::General },
    { "@B@${A}", Form::General, Form::General },
    { "a\\;b", Form::General, Form::General },
    { "${A${B}}", Form::General, Form::General },
    { "${A}}", Form::General, Form::General },
  };
  for (auto const& c : cases) {
    for (bool quoted : { false, true }) {
      SCOPED_TRACE(std::string("[") + c.Text + (quoted ? "] quoted" : "] unquoted"));
      // This constructor derives Form from the text. The argument called general is filled field
      // by field instead, so its Form keeps the default.
      plListFileArgument const marked(c.Text, quoted, file.c_str(), 17);
      EXPECT_EQ(marked.Form, quoted ? c.Quoted : c.Unquoted);
      plListFileArgument general;
      general.Value = c.Text;
      general.Quoted = quoted;
      // Path and line must match those of marked, because both can show in the output: the line
      // through ${PLON_CURRENT_LIST_LINE}, and both in a warning.
      general.FilePath = marked.FilePath;
      general.Line = 17;
      // If the default were another form, the comparison below could pit one special way against
      // itself and prove nothing, so the test stops here.
      ASSERT_EQ(general.Form, Form::General);

      std::vector<std::string> byForm;
      std::vector<std::string> byGeneral;
      this->Log.Clear();
      reads.clear();
      // The argument is passed twice, so the second expansion also shows that nothing is carried
      // over from the first.
      EXPECT_TRUE(this->Makefile->ExpandArguments({ marked, marked }, byForm));
      // Log and reads are copied before they are cleared for the second run, which then fills the
      // same two objects.
      std::string const formLog = this->Log.All();
      std::vector<std::string> const formReads = reads;
      this->Log.Clear();
      reads.clear();
      EXPECT_TRUE(this->Makefile->ExpandArguments({ general, general }, byGeneral));
      EXPECT_EQ(byForm, byGeneral);
      EXPECT_EQ(formLog, this->Log.All());
      EXPECT_EQ(formReads, reads);
    }
  }
  // The watches point at the local vector reads and must be removed before it is destroyed.
  for (const char* name : { "A", "LIST", "NEVER_SET" }) {
    this->Makefile->GetVariableWatch()->RemoveWatch(name, RecordAccess);
  }
}

TEST_F(plCommandArgumentParserHelperDriverTest, WarnsAboutUninitializedVariables)
{
  this->Plon->SetWarnUninitialized(true);
  std::string const inside = this->Work + "/src/PlonLists.txt";
  std::string const outside = "/elsewhere/x.plon";
  this->Makefile->AddDefinition("SET_HERE", "1");
  // The name was not defined before; removing it still marks it as initialized in this scope,
  // which is why its row expects no warning.
  this->Makefile->RemoveDefinition("UNSET_HERE");

  struct WarnCase
  {
    const char* Input;
    unsigned Modes;
    std::string File;
    const char* Result;
    bool Warns;
  };
  // A warning needs three things together: KeepEmpty, a file of the project, and a variable
  // neither set nor unset in this scope. The first row meets them, the next four each miss one,
  // and the last shows that $ENV and $CACHE references are not checked.
  const WarnCase cases[] = {
    { "${NEVER_SET}", KeepEmpty, inside, "", true },
    { "${NEVER_SET}", Plain, inside, "", false },      // remove-empty skips the check
    { "${NEVER_SET}", KeepEmpty, outside, "", false }, // not a project file
    { "${UNSET_HERE}", KeepEmpty, inside, "", false }, // initialized in this scope
    { "${SET_HERE}", KeepEmpty, inside, "1", false },
    { "$ENV{PLTEST_NEVER}$CACHE{NEVER}", KeepEmpty, inside, "", false },
  };
  for (const WarnCase& c : cases) {
    SCOPED_TRACE(std::string(c.Input) + " in " + c.File);
    this->Log.Clear();
    plCommandArgumentParserHelper helper;
    helper.SetMakefile(this->Makefile);
    helper.SetLineFile(17, c.File.c_str());
    helper.SetRemoveEmpty((c.Modes & KeepEmpty) == 0);
    EXPECT_EQ(1, helper.ParseString(c.Input, 0));
    EXPECT_STREQ(c.Result, helper.GetResult());
    if (c.Warns) {
      // ASSERT rather than EXPECT, because the lines below index the first message.
      ASSERT_EQ(1u, this->Log.Messages.size());
      EXPECT_NE(std::string::npos,
                this->Log.Messages[0].find("uninitialized variable 'NEVER_SET'"));
      EXPECT_NE(std::string::npos, this->Log.Messages[0].find(c.File + ":17"));
      EXPECT_NE(std::string::npos, this->Log.Messages[0].find("Plon Warning (dev)"));
    } else {
      // googletest evaluates the streamed part only when the check fails, so Messages[0] is not
      // touched while the list is empty.
      EXPECT_TRUE(this->Log.Messages.empty()) << this->Log.Messages[0];
    }
  }
}

TEST_F(plCommandArgumentParserHelperDriverTest, CheckSystemVarsWarnsEverywhere)
{
  testing::internal::CaptureStdout(); // the option announces itself
  // The second option widens the check to files outside the project. The same /elsewhere/x.plon
  // gives no warning in the test above, where it is not set.
  this->Plon->SetArgs({ "plon", "--warn-uninitialized", "--check-system-vars" }, true);
  testing::internal::GetCapturedStdout();
  for (const char* file : { "/elsewhere/x.plon", "/usr/share/y.plon" }) {
    SCOPED_TRACE(file);
    this->Log.Clear();
    plCommandArgumentParserHelper helper;
    helper.SetMakefile(this->Makefile);
    helper.SetLineFile(3, file);
    // Needed for a warning at all: with remove-empty on, the check is skipped whatever the options
    // say.
    helper.SetRemoveEmpty(false);
    EXPECT_EQ(1, helper.ParseString("<${NEVER_SET}>", 0));
    EXPECT_STREQ("<>", helper.GetResult());
    ASSERT_EQ(1u, this->Log.Messages.size());
    EXPECT_NE(std::string::npos, this->Log.Messages[0].find("uninitialized variable 'NEVER_SET'"));
    EXPECT_NE(std::string::npos, this->Log.Messages[0].find(std::string(file) + ":3"));
  }
  // A text that names no file has no position to warn at.
  this->Log.Clear();
  // A new helper on which SetLineFile() is not called. Options and variable are those that warned
  // in the loop, so the lack of a file is what keeps the log empty.
  plCommandArgumentParserHelper helper;
  helper.SetMakefile(this->Makefile);
  helper.SetRemoveEmpty(false);
  EXPECT_EQ(1, helper.ParseString("${NEVER_SET}", 0));
  EXPECT_TRUE(this->Log.Messages.empty());
}

} // namespace
