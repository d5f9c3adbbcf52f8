/*
 * Tests what the formatter base class does by itself: splitting a text into paragraphs and
 * preformatted blocks, the default header, index and footer, and the link prefix derived from a
 * section title. A small derived class writes the blocks it receives in brackets, so one string
 * shows their kind, order and exact limits. The prefix tests redirect std::cerr for a while,
 * because an unknown title is reported there.
 */
#include "plDocumentationFormatter.h"

#include "plDocumentationSection.h"

#include <iostream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

// Records the blocks the splitter hands out, so the split itself can be compared.
class RecordingFormatter : public plDocumentationFormatter
{
public:
  plDocumentationEnums::Form GetForm() const override { return plDocumentationEnums::FormText; }
  void PrintSection(std::ostream&, const plDocumentationSection&, const char*) override {}
  void PrintPreformatted(std::ostream& os, const char* text) override
  {
    // The text is written unchanged, so a line feed before the closing bracket shows which block
    // it was given to.
    os << "[pre:" << text << "]";
  }
  void PrintParagraph(std::ostream& os, const char* text) override { os << "[par:" << text << "]"; }
};

struct SplitCase
{
  const char* Text;
  const char* Calls;
};

TEST(plDocumentationFormatter, PrintFormattedSplitsParagraphsAndPreformattedBlocks)
{
  static const SplitCase cases[] = {
    { "", "" },
    { "one", "[par:one]" },
    { "one\n", "[par:one\n]" },
    { "first\n\nlast", "[par:first\n][par:\n][par:last]" },
    { "plain\n  two\n  blanks\nplain again",
      "[par:plain\n][pre:  two\n  blanks\n][par:plain again]" },
    { " lone", "[pre: lone]" },
    { "  a\n\n  b\n", "[pre:  a\n][par:\n][pre:  b\n]" },
    { "\tnot pre\n", "[par:\tnot pre\n]" },
    { "a\n\n\n", "[par:a\n][par:\n][par:\n]" },
    { "p\n \n q", "[par:p\n][pre: \n q]" },
    { "x\n  ", "[par:x\n][pre:  ]" },
  };
  // A line that starts with a blank is preformatted and joins the blank-led lines after it, even
  // one holding just a blank. Any other line is a paragraph of its own, including an empty one, so
  // "  a\n\n  b\n" gives two blocks with a paragraph between them. A tab does not count as a
  // blank.
  for (const SplitCase& c : cases) {
    RecordingFormatter f;
    std::ostringstream out;
    f.PrintFormatted(out, c.Text);
    EXPECT_EQ(out.str(), c.Calls) << "text: \"" << c.Text << "\"";
  }

  RecordingFormatter f;
  std::ostringstream out;
  // A null text is accepted and writes nothing.
  f.PrintFormatted(out, nullptr);
  EXPECT_EQ(out.str(), "");
}

TEST(plDocumentationFormatter, BaseHeaderFooterAndIndexWriteNothing)
{
  RecordingFormatter f;
  std::ostringstream out;
  plDocumentationSection const section("Options", "OPTIONS");
  f.PrintHeader("doc", "app", out);
  f.PrintIndex(out, { &section });
  f.PrintFooter(out);
  EXPECT_EQ(out.str(), "");
}

struct PrefixCase
{
  const char* Name;
  const char* Prefix;
};

TEST(plDocumentationFormatter, ComputeSectionLinkPrefix)
{
  // Several titles hold more than one known word and so fix the order of the search: "Command
  // Properties" gives "command" and not "property", "Module Variables" gives "variable" and not
  // "module".
  static const PrefixCase cases[] = {
    { "Commands", "command" },
    { "Compatibility Commands", "command" },
    { "Command Properties", "command" },
    { "Properties on Targets", "prop_tgt" },
    { "Properties of Global Scope", "prop_global" },
    { "Properties on Directories", "prop_dir" },
    { "Properties on Tests", "prop_test" },
    { "Properties on Source Files", "prop_sf" },
    { "Global Target Properties", "prop_global" },
    { "Properties Description", "property" },
    { "Properties on Cache Entries", "property" },
    { "Variables That Change Behavior", "variable" },
    { "Policies", "policy" },
    { "Standard Plon Modules", "module" },
    { "Module Variables", "variable" },
    { "Name", "name" },
    { "Introduction", "name" },
    { "Usage", "usage" },
    { "Description", "desc" },
    { "Generators", "gen" },
    { "Options", "opt" },
    { "Copyright", "copy" },
    { "See Also", "see" },
    { "Standard See Also", "see" },
    { "SingleItem", "single_item" },
  };
  RecordingFormatter f;
  std::ostringstream err;
  std::streambuf* old = std::cerr.rdbuf(err.rdbuf());
  for (const PrefixCase& c : cases) {
    EXPECT_EQ(f.ComputeSectionLinkPrefix(c.Name), c.Prefix) << c.Name;
  }
  // std::cerr must get its own buffer back before err is destroyed. The loop uses EXPECT_EQ, which
  // does not leave the function on failure; an ASSERT there would skip this line.
  std::cerr.rdbuf(old);
  EXPECT_EQ(err.str(), "");
}

TEST(plDocumentationFormatter, UnknownSectionWarnsAndGivesOther)
{
  static const PrefixCase cases[] = {
    { "Author", "other" },
    { "commands", "other" }, // the search is case-sensitive
    { "", "other" },
  };
  RecordingFormatter f;
  for (const PrefixCase& c : cases) {
    // A new stream for each case, so the comparison below also shows that exactly one warning was
    // written.
    std::ostringstream err;
    std::streambuf* old = std::cerr.rdbuf(err.rdbuf());
    std::string const prefix = f.ComputeSectionLinkPrefix(c.Name);
    std::cerr.rdbuf(old);
    EXPECT_EQ(prefix, c.Prefix) << c.Name;
    EXPECT_EQ(err.str(),
              std::string("WARNING: ComputeSectionLinkPrefix failed for \"") + c.Name + "\"\n");
  }
}

} // namespace
