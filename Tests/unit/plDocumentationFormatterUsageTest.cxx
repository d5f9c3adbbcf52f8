/*
 * Checks the exact text the usage formatter prints for a section: option rows, free paragraphs,
 * titles and the blank lines between them. The cases fill a plDocumentationSection, print it into
 * a string stream, and compare the whole string, so spacing counts as much as words. Print covers
 * the common path, while one case keeps its own formatter in order to look at the state a printed
 * section leaves behind.
 */
#include "plDocumentationFormatterUsage.h"

#include "plDocumentationSection.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string Blanks(size_t n)
{
  return std::string(n, ' ');
}

// Uses a new formatter for each call, because a formatter keeps the indentation of the last
// section it printed and would carry it into the next comparison.
std::string Print(const plDocumentationSection& section, const char* name)
{
  plDocumentationFormatterUsage f;
  std::ostringstream out;
  f.PrintSection(out, section, name);
  return out.str();
}

struct OptionCase
{
  std::string Name;
  std::string Brief;
  std::string Output;
};

TEST(plDocumentationFormatterUsage, OptionRowsAlignAtColumn30)
{
  std::string const name28(28, 'n');
  std::string const name29(29, 'n');
  // Two blanks plus the name must fit into 30 columns. A name of 27 characters leaves one blank
  // before the equals sign, 28 leaves none, and 29 pushes the brief to a line of its own after 30
  // blanks.
  const OptionCase cases[] = {
    { "-h",
      "Print usage information and exit.",
      "  -h" + Blanks(26) + "= Print usage information and exit.\n" },
    { "-C <initial-cache>",
      "Pre-load a script to populate the cache.",
      "  -C <initial-cache>" + Blanks(10) + "= Pre-load a script to populate the cache.\n" },
    { std::string(27, 'n'), "Brief.", "  " + std::string(27, 'n') + " = Brief.\n" },
    { name28, "Brief.", "  " + name28 + "= Brief.\n" },
    { name29, "Brief.", "  " + name29 + "\n" + Blanks(30) + "= Brief.\n" },
    // The brief column is 45 wide and continues under column 32.
    { "-w",
      "aaaaaaaaaa bbbbbbbbbb cccccccccc dddddddddd eeeeeeeeee.  ffff",
      "  -w" + Blanks(26) + "= aaaaaaaaaa bbbbbbbbbb cccccccccc dddddddddd\n" + Blanks(32) +
        "eeeeeeeeee.  ffff\n" },
    { "-n", "first\nsecond", "  -n" + Blanks(26) + "= first\n" + Blanks(32) + "second\n" },
    { "-e", "", "  -e" + Blanks(26) + "= \n" },
  };
  for (const OptionCase& c : cases) {
    plDocumentationSection section("Options", "OPTIONS");
    section.Append(c.Name.c_str(), c.Brief.c_str(), "The full text is not printed here.");
    // The added newline is the blank line that closes a section.
    EXPECT_EQ(Print(section, nullptr), c.Output + "\n") << c.Name;
  }
}

TEST(plDocumentationFormatterUsage, SectionWithTitleAndParagraphs)
{
  static const char* const table[][3] = {
    { nullptr, "plon [options] <path-to-source>", nullptr },
    { "--help", "Print usage information and exit.", "Long help." },
    { nullptr, "Run from a build tree.\n  plon .", nullptr },
    { nullptr, nullptr, nullptr },
  };
  plDocumentationSection section("Usage", "USAGE");
  section.Append(table);

  // The paragraph line that starts with blanks keeps its indentation and is set apart by blank
  // lines.
  std::string const body = "\n"
                           "plon [options] <path-to-source>\n"
                           "  --help                      = Print usage information and exit.\n"
                           "\n"
                           "Run from a build tree.\n"
                           "\n"
                           "  plon .\n"
                           "\n";
  EXPECT_EQ(Print(section, "Usage"), "Usage\n" + body);
  EXPECT_EQ(Print(section, nullptr), body);
}

TEST(plDocumentationFormatterUsage, FormAndIndentAfterSection)
{
  plDocumentationFormatterUsage f;
  EXPECT_EQ(f.GetForm(), plDocumentationEnums::FormUsage);

  plDocumentationSection section("Options", "OPTIONS");
  section.Append("-h", "Help.", nullptr);
  std::ostringstream out;
  f.PrintSection(out, section, nullptr);
  // Empties the stream so that the comparison sees the paragraph alone. The indent of 32 comes
  // from the option row printed before it.
  out.str("");
  f.PrintParagraph(out, "x");
  EXPECT_EQ(out.str(), Blanks(32) + "x\n");
}

TEST(plDocumentationFormatterUsage, EmptySectionPrintsTitleAndNewline)
{
  plDocumentationSection const section("Options", "OPTIONS");
  EXPECT_EQ(Print(section, "Options"), "Options\n\n");
}

TEST(plDocumentationFormatterUsage, SingleItemPrintsNoHeading)
{
  plDocumentationSection section("SingleItem", "");
  section.Append("set", "Set a variable.", nullptr);
  // The heading is left out although a title is passed. Two blanks, three letters and 25 blanks
  // make up the 30 columns.
  EXPECT_EQ(Print(section, "SingleItem"), "  set" + Blanks(25) + "= Set a variable.\n\n");
}

} // namespace
