/*
 * Tests the plain text formatter from the inside out: wrapping words into a column, laying out
 * paragraphs and preformatted blocks, then printing whole sections. The expected strings are built
 * from words of known length, so that each limit is tested at the last column that fits and at the
 * first that does not. The indent is state of the formatter and outlives a call: PrintColumn puts
 * it after the line breaks it writes, the paragraph and block printers also put it in front, and
 * PrintSection changes it from entry to entry.
 */
#include "plDocumentationFormatterText.h"

#include "plDocumentationSection.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Seven blanks, which leave 70 of the 77 columns for text.
const char* const kEntryIndent = "       ";
const char* const kDiagIndent = "  ";

std::string Rep(char c, size_t n)
{
  return std::string(n, c);
}

// n words of ten letters, separated by one blank.
std::string Words10(int n)
{
  std::string text;
  for (int i = 0; i < n; ++i) {
    if (i) {
      text += ' ';
    }
    // Word i repeats the i-th letter, so the output shows which word was wrapped. n words take 11
    // * n - 1 columns: 65 for six, 76 for seven. Beyond 26 words the characters would no longer be
    // letters.
    text += Rep(static_cast<char>('a' + i), 10);
  }
  return text;
}

struct ColumnCase
{
  const char* What;
  const char* Indent;
  std::string Text;
  std::string Output;
};

// PrintColumn alone: the caller has written the first indent, so the output starts with text.
TEST(plDocumentationFormatterText, PrintColumnWrapsWordsAndKeepsIndent)
{
  // Wider than the line under any indent. Such a word gets a line break in front of it even at the
  // start of a line, which leaves an empty line there, and another break after it.
  std::string const long80 = Rep('L', 80);
  // The sentence cases in numbers: six words take 65 columns and " e." brings them to 68. Two
  // blanks and seven letters end at 77 and fit; with eight letters it would be 78, so the word
  // wraps. After " ex" one blank is enough, and the same eight letters end at 77.
  const ColumnCase cases[] = {
    { "empty", "", "", "" },
    { "one word", "", "word", "word" },
    { "blank runs shrink", "", "a    b  c", "a b c" },
    { "two blanks after a sentence", "", "One.   Two.    Three", "One.  Two.  Three" },
    { "abbreviation counts as sentence end", kEntryIndent, "e.g. this", "e.g.  this" },
    { "leading blanks are dropped", "", "   lead", "lead" },
    { "trailing blanks are dropped", "", "tail   ", "tail" },
    { "newline ends the line, indent follows", kDiagIndent, "one\ntwo", "one\n  two" },
    { "trailing newline", kDiagIndent, "one\n", "one\n" },
    { "empty line gets no indent", kDiagIndent, "a\n\nb\n", "a\n\n  b\n" },
    { "blanks before a newline", kDiagIndent, "a   \nb", "a\n  b" },
    { "tab is part of a word", "", "a\tb c", "a\tb c" },
    // Width 77 without indent: seven ten-letter words fill 76 columns, the eighth wraps.
    { "wrap at width 77", "", Words10(8), Words10(7) + "\n" + Rep('h', 10) },
    { "line may reach 77", "", Words10(6) + " " + Rep('z', 11), Words10(6) + " " + Rep('z', 11) },
    { "one more character wraps",
      "",
      Words10(6) + " " + Rep('z', 12),
      Words10(6) + "\n" + Rep('z', 12) },
    // After a sentence the two blanks cost one column more.
    { "sentence end still fits",
      "",
      Words10(6) + " e. " + Rep('y', 7),
      Words10(6) + " e.  " + Rep('y', 7) },
    { "sentence end wraps one earlier",
      "",
      Words10(6) + " e. " + Rep('y', 8),
      Words10(6) + " e.\n" + Rep('y', 8) },
    { "no sentence end, same word fits",
      "",
      Words10(6) + " ex " + Rep('y', 8),
      Words10(6) + " ex " + Rep('y', 8) },
    // The two-blank indent of diagnostics leaves 75 columns.
    { "diagnostic indent fits 75",
      kDiagIndent,
      Words10(6) + " " + Rep('z', 9),
      Words10(6) + " " + Rep('z', 9) },
    { "diagnostic indent wraps at 76",
      kDiagIndent,
      Words10(6) + " " + Rep('z', 10) + " w",
      Words10(6) + "\n  " + Rep('z', 10) + " w" },
    { "entry indent leaves 70", kEntryIndent, Words10(7), Words10(6) + "\n       " + Rep('g', 10) },
    { "long word first", kEntryIndent, long80 + " after", "\n       " + long80 + "\n       after" },
    { "long word after text", "", "short " + long80 + " x", "short\n" + long80 + "\nx" },
    // A word that does not fit is written without taking the newline after it, so the newline
    // then breaks an already broken line once more.
    { "long word before a newline",
      kDiagIndent,
      long80 + "\nnext",
      "\n  " + long80 + "\n\n  next" },
    { "word of the full width at a line start", "", "x\n" + Rep('w', 77), "x\n\n" + Rep('w', 77) },
  };
  for (const ColumnCase& c : cases) {
    // A new formatter for each case keeps the indent of one from reaching the next.
    plDocumentationFormatterText f;
    f.SetIndent(c.Indent);
    std::ostringstream out;
    f.PrintColumn(out, c.Text.c_str());
    EXPECT_EQ(out.str(), c.Output) << c.What;
  }
}

TEST(plDocumentationFormatterText, IndentWiderThanTheLineStillEnds)
{
  // Runs in a child process, so that an endless loop is ended by the alarm and fails this test
  // instead of hanging the whole run. The text is compared inside the child, because the parent
  // sees just the exit code. With 80 blanks of indent even "a" is too wide, so it is treated like
  // an overlong word, with a break before and after it.
  EXPECT_EXIT(
    {
      alarm(10);
      plDocumentationFormatterText f;
      std::string const indent = Rep(' ', 80);
      f.SetIndent(indent.c_str());
      std::ostringstream out;
      f.PrintColumn(out, "a\n\nb\n");
      std::string const i = indent;
      _exit(out.str() == "\n" + i + "a\n\n\n\n" + i + "b\n\n" ? 0 : 1);
    },
    ::testing::ExitedWithCode(0),
    "");
}

struct FormattedCase
{
  const char* What;
  const char* Indent;
  // Unlike the column cases, Output includes the indent of the first line, since PrintFormatted
  // writes it.
  std::string Text;
  std::string Output;
};

// PrintFormatted through the text printers: paragraphs get the indent and an empty line after,
// preformatted lines are copied with the indent in front.
TEST(plDocumentationFormatterText, PrintFormattedLaysOutParagraphsAndBlocks)
{
  // A paragraph adds one line feed to those in its text, so "Some text." ends with one and "Some
  // text.\n" with two. For the wrapped diagnostic, substr(66) skips six words with their blanks, 6
  // * 11 characters, and leaves the last two; the seventh would end at column 76 of 75.
  const FormattedCase cases[] = {
    { "empty", kDiagIndent, "", "" },
    { "single paragraph", kDiagIndent, "Some text.", "  Some text.\n" },
    { "paragraph with newline", kDiagIndent, "Some text.\n", "  Some text.\n\n" },
    { "two sentences",
      kEntryIndent,
      "Short one.  Another one.",
      "       Short one.  Another one.\n" },
    { "empty line is a paragraph", kDiagIndent, "a\n\nb", "  a\n\n  \n\n  b\n" },
    { "preformatted block",
      kDiagIndent,
      "Text:\n  x = 1\n   y\nEnd",
      "  Text:\n\n    x = 1\n     y\n\n  End\n" },
    { "empty line inside a block ends it", "", "  a\n\n  b\n", "  a\n\n\n\n  b\n\n" },
    { "block at the end without newline", "--", "p\n  q", "--p\n\n--  q\n" },
    { "diagnostic",
      kDiagIndent,
      "Cannot find source file:\n\n  foo.c\n\nTried extensions .c .C .c++",
      "  Cannot find source file:\n\n  \n\n    foo.c\n\n  \n\n"
      "  Tried extensions .c .C .c++\n" },
    { "wrapped diagnostic",
      kDiagIndent,
      Words10(8) + "\n",
      "  " + Words10(6) + "\n  " + Words10(8).substr(66) + "\n\n" },
    { "long word in a paragraph",
      kEntryIndent,
      Rep('L', 75) + "\n",
      "       \n       " + Rep('L', 75) + "\n\n\n" },
  };
  for (const FormattedCase& c : cases) {
    plDocumentationFormatterText f;
    f.SetIndent(c.Indent);
    std::ostringstream out;
    f.PrintFormatted(out, c.Text.c_str());
    EXPECT_EQ(out.str(), c.Output) << c.What;
  }
}

TEST(plDocumentationFormatterText, PrintPreformattedIndentsNonEmptyLines)
{
  plDocumentationFormatterText f;
  f.SetIndent(">");
  std::ostringstream out;
  // Called directly, since PrintFormatted would split this text at its empty lines. Empty lines
  // are copied without the indent, and one line feed is added after the block.
  f.PrintPreformatted(out, "\n a\n\n b\n");
  EXPECT_EQ(out.str(), "\n> a\n\n> b\n\n");
}

TEST(plDocumentationFormatterText, FormIsText)
{
  plDocumentationFormatterText const f;
  EXPECT_EQ(f.GetForm(), plDocumentationEnums::FormText);
}

// Holds one section and one formatter for the tests below. Each test gets its own pair, but calls
// within a test share the formatter and thus the indent left by the call before.
class TextSection : public ::testing::Test
{
protected:
  TextSection()
    : Section("Options", "OPTIONS")
  {
    // Each row holds a name, a brief and a full text. The rows cover an entry with both texts, a
    // paragraph without a name, whose full text is left out, and an entry without a full text. The
    // closing row of nulls adds nothing to the output.
    static const char* const table[][3] = {
      { "-h", "Print help.", "Print the usage screen\nand exit." },
      { nullptr, "A free paragraph.", "Full text of a free paragraph is not printed." },
      { "--version", "Show version.", nullptr },
      { nullptr, nullptr, nullptr },
    };
    this->Section.Append(table);
  }

  std::string Print(const char* name)
  {
    std::ostringstream out;
    this->Formatter.PrintSection(out, this->Section, name);
    return out.str();
  }

  plDocumentationSection Section;
  plDocumentationFormatterText Formatter;
};

// What the table prints below any heading: names are indented by two blanks, their texts by seven,
// and the nameless paragraph not at all. The two lines of the full text are separate paragraphs,
// hence the empty line between them.
const std::string kSectionBody = "  -h\n"
                                 "       Print help.\n"
                                 "\n"
                                 "       Print the usage screen\n"
                                 "\n"
                                 "       and exit.\n"
                                 "\n"
                                 "A free paragraph.\n"
                                 "\n"
                                 "  --version\n"
                                 "       Show version.\n"
                                 "\n";

TEST_F(TextSection, NamedSectionHasRuleAndTitle)
{
  EXPECT_EQ(this->Print("Options"), Rep('-', 78) + "\nOptions\n\n" + kSectionBody);
}

TEST_F(TextSection, SingleItemAndNullNamePrintNoHeading)
{
  EXPECT_EQ(this->Print("SingleItem"), kSectionBody);
  // The same formatter prints again, so this also shows that the indent left by the first call
  // does not shift the second.
  EXPECT_EQ(this->Print(nullptr), kSectionBody);
}

TEST_F(TextSection, LastEntryIndentStaysInEffect)
{
  // Called for its effect on the formatter alone: the last entry has a name, so the seven-blank
  // indent remains set.
  this->Print(nullptr);
  std::ostringstream out;
  this->Formatter.PrintParagraph(out, "after");
  EXPECT_EQ(out.str(), "       after\n");

  // A last entry without a name leaves an empty indent instead.
  plDocumentationSection unnamedLast("S", "S");
  unnamedLast.Append(nullptr, "p", nullptr);
  this->Formatter.PrintSection(out, unnamedLast, nullptr);
  // Drops the output so far, so that the comparison sees just the paragraph that follows.
  out.str("");
  this->Formatter.PrintParagraph(out, "after");
  EXPECT_EQ(out.str(), "after\n");
}

TEST_F(TextSection, EmptySection)
{
  plDocumentationSection const empty("Empty", "EMPTY");
  std::ostringstream out;
  this->Formatter.PrintSection(out, empty, "Empty");
  // The rule and the title do not depend on there being entries.
  EXPECT_EQ(out.str(), Rep('-', 78) + "\nEmpty\n\n");
}

} // namespace
