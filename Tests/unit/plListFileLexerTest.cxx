// Tests of the script scanner: tokens with their texts, lines and columns, file and string
// input, lexers used side by side, and the fatal failures of the matcher.
#include "plListFileLexer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// A token as the tests compare it. It owns its text, so it stays usable after the lexer has moved
// on and reused its own token record.
struct Tok
{
  plListFileLexerTokenType Type;
  std::string Text;
  int Line;
  int Column;

  // All four parts must agree, so a token with the right text at the wrong column still fails a
  // test.
  bool operator==(const Tok& other) const
  {
    return Type == other.Type && Text == other.Text && Line == other.Line && Column == other.Column;
  }
};

// GoogleTest finds this operator through the namespace of Tok and uses it to print failed
// comparisons. Line feeds, carriage returns and zero bytes are written as escapes, so a token over
// several lines prints on one, as in {quoted argument "a\nb" 1:1}. Other bytes go out unchanged.
std::ostream& operator<<(std::ostream& os, const Tok& t)
{
  os << '{' << plListFileLexer_GetTypeAsString(nullptr, t.Type) << " \"";
  for (char c : t.Text) {
    if (c == '\n') {
      os << "\\n";
    } else if (c == '\r') {
      os << "\\r";
    } else if (c == '\0') {
      os << "\\0";
    } else {
      os << c;
    }
  }
  return os << "\" " << t.Line << ':' << t.Column << '}';
}

// These short names keep the expected token streams narrow enough to read as tables.
const plListFileLexerTokenType NL = plListFileLexer_Token_Newline;
const plListFileLexerTokenType ID = plListFileLexer_Token_Identifier;
const plListFileLexerTokenType LP = plListFileLexer_Token_ParenLeft;
const plListFileLexerTokenType RP = plListFileLexer_Token_ParenRight;
const plListFileLexerTokenType UQ = plListFileLexer_Token_ArgumentUnquoted;
const plListFileLexerTokenType QA = plListFileLexer_Token_ArgumentQuoted;
const plListFileLexerTokenType BC = plListFileLexer_Token_BadCharacter;
const plListFileLexerTokenType BS = plListFileLexer_Token_BadString;

struct LexerDeleter
{
  // unique_ptr calls this only for a pointer that is not null, so a failed creation does not reach
  // the delete function.
  void operator()(plListFileLexer* lexer) const { plListFileLexer_Delete(lexer); }
};
using LexerPtr = std::unique_ptr<plListFileLexer, LexerDeleter>;

// The check is EXPECT_TRUE because the ASSERT macros return without a value and cannot stand in a
// function that returns one. After a failure the caller therefore still gets a pointer, which is
// null.
LexerPtr NewLexer()
{
  LexerPtr lexer(plListFileLexer_New());
  EXPECT_TRUE(lexer);
  return lexer;
}

// Builds the text from pointer and length, so zero bytes inside a token survive. Pass a token that
// Scan has just returned: once the input has ended, the same record holds a null text.
Tok Copy(const plListFileLexerToken* t)
{
  return { t->type, std::string(t->text, static_cast<std::size_t>(t->length)), t->line, t->column };
}

// Collects what is left of the current input, which may already be partly scanned. Each token is
// copied before the next Scan overwrites the record. The null that ends the loop also closes the
// input, so the lexer then needs a new one to give more tokens.
std::vector<Tok> ScanAll(plListFileLexer* lexer)
{
  std::vector<Tok> tokens;
  while (plListFileLexerToken* t = plListFileLexer_Scan(lexer)) {
    tokens.push_back(Copy(t));
  }
  return tokens;
}

std::vector<Tok> ScanString(const std::string& input)
{
  LexerPtr lexer = NewLexer();
  EXPECT_TRUE(plListFileLexer_SetString(lexer.get(), input.c_str()));
  return ScanAll(lexer.get());
}

// Binary mode keeps "\r\n" and other bytes as given on platforms that would translate them. The
// file lands in the working directory and replaces one of the same name. A failed ASSERT here
// leaves this helper but not the test that called it.
void WriteFile(const std::string& path, const std::string& content)
{
  std::ofstream out(path, std::ios::binary);
  out << content;
  ASSERT_TRUE(out.good());
}

// Long streams are compared token by token so that a failure shows where they part.
void ExpectSameTokens(const std::vector<Tok>& actual, const std::vector<Tok>& expected)
{
  // Equal sizes are required before the loop, since it indexes both vectors with the same i.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    if (!(actual[i] == expected[i])) {
      // Prints lengths instead of texts, as a token may be tens of thousands of bytes long. The
      // function stops at the first difference, because one misplaced token usually shifts all
      // that follow.
      ADD_FAILURE() << "token " << i << ": " << actual[i].Type << " at " << actual[i].Line << ':'
                    << actual[i].Column << " length " << actual[i].Text.size() << ", expected "
                    << expected[i].Type << " at " << expected[i].Line << ':' << expected[i].Column
                    << " length " << expected[i].Text.size();
      return;
    }
  }
}

struct ScanCase
{
  // Also the source of the generated test name, so it must stay distinct from the others after
  // punctuation and blanks are replaced.
  const char* Name;
  std::string Input;
  std::vector<Tok> Expected;
};

// Inputs with the exact token stream each must give. Columns count bytes from 1.
const std::vector<ScanCase> ScanCases = {
  { "command call",
    "add_executable(foo a.c b.c)\n",
    { { ID, "add_executable", 1, 1 },
      { LP, "(", 1, 15 },
      { ID, "foo", 1, 16 },
      { UQ, "a.c", 1, 20 },
      { UQ, "b.c", 1, 24 },
      { RP, ")", 1, 27 },
      { NL, "\n", 1, 28 } } },
  { "empty input", "", {} },
  { "blanks comments and newlines",
    " \t\r# one\n\n  #two",
    { { NL, "\n", 1, 9 }, { NL, "\n", 2, 1 } } },
  { "comment at the end without line feed", "foo # comment", { { ID, "foo", 1, 1 } } },
  { "comment ends an unquoted argument",
    "a=b#c\nd",
    { { UQ, "a=b", 1, 1 }, { NL, "\n", 1, 6 }, { UQ, "d", 2, 1 } } },
  { "quoted argument positions",
    "abc \"xy\"d",
    { { ID, "abc", 1, 1 }, { QA, "xy", 1, 5 }, { UQ, "d", 1, 9 } } },
  { "empty quoted argument", "\"\" x", { { QA, "", 1, 1 }, { UQ, "x", 1, 4 } } },
  { "quoted escapes stay as written",
    "\"a\\\"b\\\\\" x",
    { { QA, "a\\\"b\\\\", 1, 1 }, { UQ, "x", 1, 10 } } },
  { "quoted argument over two lines",
    "\"a\nb\" c\nd",
    { { QA, "a\nb", 1, 1 }, { UQ, "c", 2, 4 }, { NL, "\n", 2, 5 }, { UQ, "d", 3, 1 } } },
  { "quoted line continuation", "\"a\\\nb\" c", { { QA, "a\\\nb", 1, 1 }, { UQ, "c", 2, 4 } } },
  { "quoted argument keeps other bytes",
    "\"(#) $(x) ;\t\r\n\" y",
    { { QA, "(#) $(x) ;\t\r\n", 1, 1 }, { UQ, "y", 2, 3 } } },
  { "unterminated quoted argument",
    "g \"unterminated",
    { { UQ, "g", 1, 1 }, { BS, "unterminated", 1, 3 } } },
  { "unterminated over lines",
    "x\n  \"a\nb",
    { { UQ, "x", 1, 1 }, { NL, "\n", 1, 2 }, { BS, "a\nb", 2, 3 } } },
  { "backslash ends an unterminated argument", "\"ab\\", { { BS, "ab\\", 1, 1 } } },
  { "single letters are unquoted arguments",
    "x(y)",
    { { UQ, "x", 1, 1 }, { LP, "(", 1, 2 }, { UQ, "y", 1, 3 }, { RP, ")", 1, 4 } } },
  { "identifier needs two name bytes",
    "__ _ 1abc a1 Z9_",
    { { ID, "__", 1, 1 },
      { UQ, "_", 1, 4 },
      { UQ, "1abc", 1, 6 },
      { ID, "a1", 1, 11 },
      { ID, "Z9_", 1, 14 } } },
  { "name with further argument bytes",
    "foo.c a1-b ab\"c\"",
    { { UQ, "foo.c", 1, 1 }, { UQ, "a1-b", 1, 7 }, { UQ, "ab\"c\"", 1, 12 } } },
  { "variable references are single arguments",
    "$(A) ${A}b $ENV{X}",
    { { UQ, "$(A)", 1, 1 }, { UQ, "${A}b", 1, 6 }, { UQ, "$ENV{X}", 1, 12 } } },
  { "make reference must close",
    "x$(a b)",
    { { UQ, "x$", 1, 1 },
      { LP, "(", 1, 3 },
      { UQ, "a", 1, 4 },
      { UQ, "b", 1, 6 },
      { RP, ")", 1, 7 } } },
  { "make reference holds name bytes only",
    "$(a.b)",
    { { UQ, "$", 1, 1 }, { LP, "(", 1, 2 }, { UQ, "a.b", 1, 3 }, { RP, ")", 1, 6 } } },
  { "embedded quoted section", "a\"b c\"d", { { UQ, "a\"b c\"d", 1, 1 } } },
  { "embedded section with escapes and references",
    "a\"x\\\"y$(V)\tz\" q",
    { { UQ, "a\"x\\\"y$(V)\tz\"", 1, 1 }, { UQ, "q", 1, 15 } } },
  { "parenthesis may not stand in an embedded section",
    "a\"b(c\"",
    { { UQ, "a", 1, 1 }, { QA, "b(c", 1, 2 } } },
  { "hash may not stand in an embedded section",
    "a\"b#c\"",
    { { UQ, "a", 1, 1 }, { QA, "b#c", 1, 2 } } },
  { "carriage return may not stand in an embedded section",
    "a\"b\rc\"",
    { { UQ, "a", 1, 1 }, { QA, "b\rc", 1, 2 } } },
  { "embedded section may not span lines",
    "a\"b\nc\"",
    { { UQ, "a", 1, 1 }, { QA, "b\nc", 1, 2 } } },
  { "unquoted escape pairs",
    "a\\ b \\(x\\) \\#",
    { { UQ, "a\\ b", 1, 1 }, { UQ, "\\(x\\)", 1, 6 }, { UQ, "\\#", 1, 12 } } },
  { "backslash before line feed",
    "a\\\n",
    { { UQ, "a", 1, 1 }, { BC, "\\", 1, 2 }, { NL, "\n", 1, 3 } } },
  { "backslash at the end of the input", "a \\", { { UQ, "a", 1, 1 }, { BC, "\\", 1, 3 } } },
  { "carriage return outside arguments",
    "foo(a)\r\nb\r",
    { { ID, "foo", 1, 1 },
      { LP, "(", 1, 4 },
      { UQ, "a", 1, 5 },
      { RP, ")", 1, 6 },
      { NL, "\n", 1, 8 },
      { UQ, "b", 2, 1 } } },
  { "parentheses and punctuation",
    "((a;b {c}=.))",
    { { LP, "(", 1, 1 },
      { LP, "(", 1, 2 },
      { UQ, "a;b", 1, 3 },
      { UQ, "{c}=.", 1, 7 },
      { RP, ")", 1, 12 },
      { RP, ")", 1, 13 } } },
  { "tabs are blanks of one column", "\tfoo\t(", { { ID, "foo", 1, 2 }, { LP, "(", 1, 6 } } },
  { "bytes above 0x7f count one column each",
    "\xc3\xa9t\xc3\xa9 x",
    { { UQ, "\xc3\xa9t\xc3\xa9", 1, 1 }, { UQ, "x", 1, 7 } } },
  { "byte order mark is an ordinary byte",
    "\xef\xbb\xbfproject(x)",
    { { UQ, "\xef\xbb\xbfproject", 1, 1 },
      { LP, "(", 1, 11 },
      { UQ, "x", 1, 12 },
      { RP, ")", 1, 13 } } },
  { "control bytes are ordinary bytes",
    "a\x01\x7f\x0b b",
    { { UQ, "a\x01\x7f\x0b", 1, 1 }, { UQ, "b", 1, 6 } } },
};

class ScanTable : public testing::TestWithParam<ScanCase>
{
};

// Each case runs twice, from memory and from a file, against the same expected stream. The first
// comparison is an EXPECT, so the file run still happens when the string run fails.
TEST_P(ScanTable, TokensFromStringAndFile)
{
  const ScanCase& c = GetParam();
  EXPECT_EQ(ScanString(c.Input), c.Expected) << c.Name;

  WriteFile("script.txt", c.Input);
  // A new lexer is needed for the positions to match: setting another input on a used one carries
  // its line and column on.
  LexerPtr lexer = NewLexer();
  ASSERT_TRUE(plListFileLexer_SetFileName(lexer.get(), "script.txt"));
  EXPECT_EQ(ScanAll(lexer.get()), c.Expected) << c.Name << " (file)";
}

INSTANTIATE_TEST_SUITE_P(plListFileLexerTest,
                         ScanTable,
                         testing::ValuesIn(ScanCases),
                         [](const testing::TestParamInfo<ScanCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores here, so
                           // "command call" becomes "command_call".
                           std::string name;
                           for (const char* p = info.param.Name; *p; ++p) {
                             // The cast matters because isalnum is undefined for negative values,
                             // which a plain char above 0x7f can have.
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           }
                           return name;
                         });

TEST(plListFileLexerTest, TypeTexts)
{
  // The texts are tied to raw numbers and not to the enumerators, so the numeric values are
  // checked too. The values 9 and -1 lie outside the known types and must give the fallback text.
  const std::vector<std::pair<int, const char*>> cases = {
    { 0, "nothing" },         { 1, "newline" },        { 2, "identifier" },
    { 3, "left paren" },      { 4, "right paren" },    { 5, "unquoted argument" },
    { 6, "quoted argument" }, { 7, "bad character" },  { 8, "unterminated string" },
    { 9, "unknown token" },   { -1, "unknown token" },
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(
      plListFileLexer_GetTypeAsString(nullptr, static_cast<plListFileLexerTokenType>(c.first)),
      c.second)
      << c.first;
  }
}

// Follows one lexer from no input, through two lines, to the closed state. The token record t is
// read again after the end, which works because it belongs to the lexer and the lexer is still
// alive.
TEST(plListFileLexerTest, EndOfInputClosesTheInput)
{
  LexerPtr lexer = NewLexer();
  // Without an open input the reported line is 0; an open input counts from 1.
  EXPECT_EQ(plListFileLexer_GetCurrentLine(lexer.get()), 0);
  EXPECT_EQ(plListFileLexer_Scan(lexer.get()), nullptr) << "no input yet";

  ASSERT_TRUE(plListFileLexer_SetString(lexer.get(), "ab\n  cd"));
  EXPECT_EQ(plListFileLexer_GetCurrentLine(lexer.get()), 1);
  EXPECT_EQ(plListFileLexer_GetCurrentColumn(lexer.get()), 1);
  plListFileLexerToken* t = plListFileLexer_Scan(lexer.get());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(plListFileLexer_GetCurrentColumn(lexer.get()), 3);
  // Scan hands out the same address each time, so whoever wants to keep a token must copy it
  // before the next call.
  ASSERT_EQ(plListFileLexer_Scan(lexer.get()), t) << "the record is reused";
  EXPECT_EQ(plListFileLexer_GetCurrentLine(lexer.get()), 2);
  EXPECT_EQ(plListFileLexer_GetCurrentColumn(lexer.get()), 1);
  ASSERT_EQ(plListFileLexer_Scan(lexer.get()), t);
  EXPECT_EQ(Copy(t), (Tok{ ID, "cd", 2, 3 }));
  // The two blanks put "cd" at column 3, and its two bytes move the position to 5.
  EXPECT_EQ(plListFileLexer_GetCurrentColumn(lexer.get()), 5);

  EXPECT_EQ(plListFileLexer_Scan(lexer.get()), nullptr);
  // Scan returns null at the end but still fills the record: no type, no text, and the place where
  // the input stopped, 2:5. The lexer's own position reads 0:0 by then, so the record is where the
  // end can still be found.
  EXPECT_EQ(t->type, plListFileLexer_Token_None);
  EXPECT_EQ(t->text, nullptr);
  EXPECT_EQ(t->line, 2);
  EXPECT_EQ(t->column, 5);
  EXPECT_EQ(plListFileLexer_GetCurrentLine(lexer.get()), 0);
  EXPECT_EQ(plListFileLexer_GetCurrentColumn(lexer.get()), 0);
  EXPECT_EQ(plListFileLexer_Scan(lexer.get()), nullptr) << "stays closed";
}

TEST(plListFileLexerTest, UnterminatedStringThenEnd)
{
  LexerPtr lexer = NewLexer();
  ASSERT_TRUE(plListFileLexer_SetString(lexer.get(), "\"abc"));
  plListFileLexerToken* t = plListFileLexer_Scan(lexer.get());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(Copy(t), (Tok{ BS, "abc", 1, 1 }));
  // The opening quote is missing from the text but counts as a column: 1 for the start, plus the
  // quote and three letters, gives 5.
  EXPECT_EQ(plListFileLexer_GetCurrentColumn(lexer.get()), 5);
  // The bad string is delivered as a token first; the end of the input follows as a separate
  // result and then repeats.
  EXPECT_EQ(plListFileLexer_Scan(lexer.get()), nullptr);
  EXPECT_EQ(plListFileLexer_Scan(lexer.get()), nullptr);
}

TEST(plListFileLexerTest, ChangingTheInput)
{
  WriteFile("a.txt", "from_file\n");
  LexerPtr lexer = NewLexer();
  // A file that cannot be opened leaves the lexer without input, so scanning gives null and the
  // line reads 0, as for a new lexer.
  EXPECT_FALSE(plListFileLexer_SetFileName(lexer.get(), "missing.txt"));
  EXPECT_EQ(plListFileLexer_Scan(lexer.get()), nullptr);
  EXPECT_EQ(plListFileLexer_GetCurrentLine(lexer.get()), 0);

  // Setting a new input does not restart the line count.
  ASSERT_TRUE(plListFileLexer_SetString(lexer.get(), "one\n\"tw\"o"));
  // Scanning "one" moves the position to 1:4 and leaves the rest of the string unread. The file
  // then replaces that rest, and its first token is reported at 1:4; nine bytes later its line
  // feed stands at 1:13.
  ASSERT_NE(plListFileLexer_Scan(lexer.get()), nullptr);
  ASSERT_TRUE(plListFileLexer_SetFileName(lexer.get(), "a.txt"));
  EXPECT_EQ(ScanAll(lexer.get()),
            (std::vector<Tok>{ { ID, "from_file", 1, 4 }, { NL, "\n", 1, 13 } }));

  ASSERT_TRUE(plListFileLexer_SetString(lexer.get(), "x y"));
  // A null input is a valid request to close the current one: both setters return true and the
  // next Scan finds nothing, although "x y" was not read.
  EXPECT_TRUE(plListFileLexer_SetString(lexer.get(), nullptr));
  EXPECT_EQ(plListFileLexer_Scan(lexer.get()), nullptr);
  ASSERT_TRUE(plListFileLexer_SetString(lexer.get(), "x y"));
  EXPECT_TRUE(plListFileLexer_SetFileName(lexer.get(), nullptr));
  EXPECT_EQ(plListFileLexer_Scan(lexer.get()), nullptr);

  ASSERT_TRUE(plListFileLexer_SetString(lexer.get(), ""));
  // An empty string still counts as an open input, so the line is visible again. It is 2 because
  // of the line feed in a.txt; the count outlasted the closed states in between.
  EXPECT_EQ(plListFileLexer_GetCurrentLine(lexer.get()), 2);
  EXPECT_EQ(plListFileLexer_Scan(lexer.get()), nullptr);
}

// Covers a lexer that had no input, one stopped in the middle of a file, and one that reached the
// end. Raw pointers make the deletion explicit. There is nothing to assert afterwards, so a
// mistake shows as a crash or a memory checker report.
TEST(plListFileLexerTest, DeleteInAnyState)
{
  WriteFile("a.txt", "a \"long\nquoted\" b\n");
  plListFileLexer* idle = plListFileLexer_New();
  ASSERT_NE(idle, nullptr);
  plListFileLexer_Delete(idle);

  plListFileLexer* open = plListFileLexer_New();
  ASSERT_TRUE(plListFileLexer_SetFileName(open, "a.txt"));
  ASSERT_NE(plListFileLexer_Scan(open), nullptr);
  plListFileLexer_Delete(open);

  plListFileLexer* ended = plListFileLexer_New();
  ASSERT_TRUE(plListFileLexer_SetString(ended, "x"));
  ScanAll(ended);
  plListFileLexer_Delete(ended);
}

// A zero byte can come only from a file; it is an ordinary byte of an argument.
TEST(plListFileLexerTest, ZeroByteFromFile)
{
  // The explicit length 10 is needed because the constructor would otherwise stop at the first
  // zero byte.
  WriteFile("zero.txt", std::string("a\0b \"c\0d\"\n", 10));
  LexerPtr lexer = NewLexer();
  ASSERT_TRUE(plListFileLexer_SetFileName(lexer.get(), "zero.txt"));
  plListFileLexerToken* t = plListFileLexer_Scan(lexer.get());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(Copy(t), (Tok{ UQ, std::string("a\0b", 3), 1, 1 }));
  // The file has a blank after "b", so the zero read here is the terminator placed behind the
  // token and not a byte of the input.
  EXPECT_EQ(t->text[3], '\0');
  EXPECT_EQ(ScanAll(lexer.get()),
            (std::vector<Tok>{ { QA, std::string("c\0d", 3), 1, 5 }, { NL, "\n", 1, 10 } }));
}

// Tokens that cross the boundaries of the read blocks and tokens longer than the initial
// input buffer come out the same from a file as from a string.
TEST(plListFileLexerTest, LongTokensAndBlockBoundaries)
{
  // Repeats a nine-byte unit holding an escape pair and a variable reference until it reaches
  // 40005 bytes, so a block boundary may fall inside either construct.
  std::string longUnquoted;
  while (longUnquoted.size() < 40000) {
    longUnquoted += "ab\\;c$(V)";
  }
  std::string longQuoted;
  // Each round adds exactly one line feed; the line arithmetic below depends on these 5000.
  for (int i = 0; i < 5000; ++i) {
    longQuoted += "line \\\" ";
    longQuoted += std::to_string(i);
    longQuoted += '\n';
  }
  std::string input;
  std::vector<Tok> expected;
  int line = 1;
  for (; line <= 3000; ++line) {
    std::string name = "cmd" + std::to_string(line);
    input += name + "(\n";
    // The parenthesis follows the name directly: "cmd7" has four bytes, so "(" is at column 5 and
    // the line feed at 6.
    int column = static_cast<int>(name.size()) + 1;
    expected.push_back({ ID, name, line, 1 });
    expected.push_back({ LP, "(", line, column });
    expected.push_back({ NL, "\n", line, column + 1 });
  }
  input += longUnquoted + " \"" + longQuoted + "\" z\n";
  expected.push_back({ UQ, longUnquoted, line, 1 });
  // One blank separates the two long tokens. The first ends at column size(), the blank is at
  // size() + 1 and the opening quote at size() + 2.
  expected.push_back({ QA, longQuoted, line, static_cast<int>(longUnquoted.size()) + 2 });
  line += 5000;
  expected.push_back({ UQ, "z", line, 3 });
  expected.push_back({ NL, "\n", line, 4 });

  ExpectSameTokens(ScanString(input), expected);
  WriteFile("long.txt", input);
  LexerPtr lexer = NewLexer();
  ASSERT_TRUE(plListFileLexer_SetFileName(lexer.get(), "long.txt"));
  ExpectSameTokens(ScanAll(lexer.get()), expected);
}

// Scanning must stay linear in the size of the input: a 10 MB script of ordinary calls, a
// quoted argument of a million lines (grown by many appends), and single tokens of 10 MB on one
// line (seen whole by the matcher) each take a fraction of a second; quadratic work on any of
// them takes minutes.
TEST(plListFileLexerTest, BigInputsScanInLinearTime)
{
  const std::size_t big = 10u * 1024 * 1024;
  std::string script;
  long lines = 0;
  while (script.size() < big) {
    // Each line gives eight tokens: set, the left parenthesis, the variable name, "value", ${X},
    // a;b, the right parenthesis and the line feed. The comment gives none.
    script += "set(VAR_" + std::to_string(script.size()) + " \"value\" ${X} a;b) # note\n";
    ++lines;
  }
  std::string manyLines = "\"";
  for (int i = 0; i < 1000000; ++i) {
    manyLines += "ab\n";
  }
  manyLines += '"';
  const std::string oneLineQuoted = "\"" + std::string(big, 'q') + "\"";
  // The final dot makes this an unquoted argument; the letters alone would form an identifier.
  const std::string oneLineUnquoted = std::string(big, 'u') + ".";
  // The look-ahead for an embedded quoted section runs to the end before it falls back.
  const std::string lookAhead = "a\"" + std::string(big, 'v');
  WriteFile("big.txt", script);

  // The clock starts once the inputs are built and the file is written, so it covers lexer work
  // and not the preparation.
  auto start = std::chrono::steady_clock::now();
  LexerPtr lexer = NewLexer();
  ASSERT_TRUE(plListFileLexer_SetFileName(lexer.get(), "big.txt"));
  long count = 0;
  int lastLine = 0;
  while (plListFileLexerToken* t = plListFileLexer_Scan(lexer.get())) {
    ++count;
    lastLine = t->line;
  }
  EXPECT_EQ(count, lines * 8);
  // The last token is the line feed of the last line, so its line number equals the number of
  // lines written.
  EXPECT_EQ(lastLine, lines);

  struct Single
  {
    // A reference avoids copying strings of several megabytes; they must outlive the table, as the
    // locals above do.
    const std::string& Input;
    std::vector<int> Types;
    // Sum of the token lengths without delimiting quotes. A million lines of "ab\n" give 3000000;
    // the look-ahead case gives one byte for "a" plus the unterminated rest.
    std::size_t TextBytes;
  };
  const std::vector<Single> singles = {
    { manyLines, { QA }, 3000000 },
    { oneLineQuoted, { QA }, big },
    { oneLineUnquoted, { UQ }, big + 1 },
    { lookAhead, { UQ, BS }, big + 1 },
  };
  for (const Single& single : singles) {
    // The lexer is reused and its position runs on from the previous input, so only types and
    // lengths are compared here.
    ASSERT_TRUE(plListFileLexer_SetString(lexer.get(), single.Input.c_str()));
    std::vector<int> types;
    std::size_t bytes = 0;
    while (plListFileLexerToken* t = plListFileLexer_Scan(lexer.get())) {
      types.push_back(t->type);
      bytes += static_cast<std::size_t>(t->length);
    }
    EXPECT_EQ(types, single.Types);
    EXPECT_EQ(bytes, single.TextBytes);
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Ten times as long on a loaded machine; quadratic work takes far longer still.
  EXPECT_LT(seconds, 120.0);
}

// Lexers keep separate input buffers and positions; scans of several may interleave.
TEST(plListFileLexerTest, SeveralLexersAtOnce)
{
  const std::vector<std::string> inputs = {
    "foo(a \"b\nc\" d)\n# comment\nbar(x)\n",
    "\"one\"\n\"two\n",
    "set(X ${Y} $(Z) w\\;v)\n",
  };
  // The reference streams come from scanning each input alone, before any of the interleaved
  // lexers exists.
  std::vector<std::vector<Tok>> alone;
  for (const std::string& input : inputs) {
    alone.push_back(ScanString(input));
  }

  WriteFile("f0.txt", inputs[0]);
  std::vector<LexerPtr> lexers;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    lexers.push_back(NewLexer());
  }
  ASSERT_TRUE(plListFileLexer_SetFileName(lexers[0].get(), "f0.txt"));
  ASSERT_TRUE(plListFileLexer_SetString(lexers[1].get(), inputs[1].c_str()));
  ASSERT_TRUE(plListFileLexer_SetString(lexers[2].get(), inputs[2].c_str()));

  std::vector<std::vector<Tok>> together(inputs.size());
  bool any = true;
  // Takes one token from each lexer in turn and stops after a round in which none had any. Lexers
  // that finish early are scanned again in later rounds and must go on returning null.
  while (any) {
    any = false;
    for (std::size_t i = 0; i < lexers.size(); ++i) {
      if (plListFileLexerToken* t = plListFileLexer_Scan(lexers[i].get())) {
        together[i].push_back(Copy(t));
        any = true;
      }
    }
  }
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    EXPECT_EQ(together[i], alone[i]) << "lexer " << i;
    // Two empty streams would compare equal, so this makes sure that there was something to
    // compare.
    EXPECT_FALSE(alone[i].empty());
  }
}

// The matcher's own failures print one line and end the process with status 2. Address
// space limits cannot be combined with AddressSanitizer, which reserves its shadow up front.
#if defined(__SANITIZE_ADDRESS__)
#define PL_LEXER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The __has_feature test is nested in its own #if because a preprocessor without that feature
// could not parse the call on the #elif line.
#define PL_LEXER_ASAN 1
#endif
#endif

#ifndef PL_LEXER_ASAN
// The first field of statm is the total virtual size of the process in pages. If it cannot be read
// the result is 0, and the limit derived from it is then just the extra amount.
long AddressSpaceInUse()
{
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  long pages = 0;
  if (f) {
    if (std::fscanf(f, "%ld", &pages) != 1) {
      pages = 0;
    }
    std::fclose(f);
  }
  return pages * sysconf(_SC_PAGESIZE);
}

// Allows extra bytes beyond what is mapped at the moment of the call, so memory to be given back
// must be released before it. The hard limit drops too and an ordinary process cannot raise it
// again; the callers therefore run this inside EXPECT_EXIT, in a child process.
void LimitAddressSpace(long extra)
{
  struct rlimit limit;
  limit.rlim_cur = static_cast<rlim_t>(AddressSpaceInUse() + extra);
  limit.rlim_max = limit.rlim_cur;
  setrlimit(RLIMIT_AS, &limit);
}
#endif

TEST(plListFileLexerDeathTest, InputBufferThatCannotGrow)
{
#ifdef PL_LEXER_ASAN
  GTEST_SKIP() << "address space limits do not work under AddressSanitizer";
#else
  // The matcher must hold this 64 MiB token whole, but gets only 8 MiB of new address space. The
  // child releases the string before the limit is measured, so that its memory does not count as
  // room to grow. The scan after that relies on the lexer having its own copy.
  std::string token(64 * 1024 * 1024, 'x');
  EXPECT_EXIT(
    {
      LexerPtr lexer = NewLexer();
      plListFileLexer_SetString(lexer.get(), token.c_str());
      std::string().swap(token);
      LimitAddressSpace(8 * 1024 * 1024);
      plListFileLexer_Scan(lexer.get());
    },
    testing::ExitedWithCode(2),
    "^fatal error - scanner input buffer overflow\n$");
#endif
}

TEST(plListFileLexerDeathTest, ScannerBufferThatCannotBeCreated)
{
#ifdef PL_LEXER_ASAN
  GTEST_SKIP() << "address space limits do not work under AddressSanitizer";
#else
  EXPECT_EXIT(
    {
      LexerPtr lexer = NewLexer();
      plListFileLexer_SetString(lexer.get(), "abc");
      // Blocks freed after the heap is used up serve the small bookkeeping allocations of
      // the first scan; the input buffer then finds no room. The pointers are volatile so
      // that the compiler keeps allocations whose blocks are never used.
      void* volatile reserved[16];
      for (int i = 0; i < 16; ++i) {
        // Eight blocks of 8 bytes and eight of 64 are set aside while memory is still available,
        // before the limit is applied.
        reserved[i] = std::malloc(i < 8 ? 8 : 64);
      }
      LimitAddressSpace(0);
      for (std::size_t size = std::size_t(1) << 20; size >= 8; size /= 2) {
        // For each size from 1 MiB down to 8 bytes, allocates until malloc fails. Going from large
        // to small uses up the gaps that the larger requests could not fill. The blocks are not
        // freed, since the child process is about to end.
        void* volatile block;
        while ((block = std::malloc(size))) {
        }
      }
      for (int i = 0; i < 16; ++i) {
        // Must come after the heap is exhausted; freed earlier, these blocks would be taken by the
        // loop above and the scan would fail at an earlier allocation with another message.
        std::free(reserved[i]);
      }
      plListFileLexer_Scan(lexer.get());
    },
    testing::ExitedWithCode(2),
    "^out of dynamic memory in plListFileLexer_yy_create_buffer\\(\\)\n$");
#endif
}

}
