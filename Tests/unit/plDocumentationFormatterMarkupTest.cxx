/*
 * Feeds short texts and small sections to the HTML, Docbook and man page formatters and compares
 * what they write to a string stream. Whole results are compared where the output is short; long
 * output is searched for the tags and ids that matter. The Docbook tests write a header and then
 * one or more sections to the same stream through one formatter, because the numbering of repeated
 * ids depends on what that formatter has written before. The escaping tests for man pages work on
 * a string in place and need no stream.
 */
#include "plDocumentationFormatterDocbook.h"
#include "plDocumentationFormatterHTML.h"
#include "plDocumentationFormatterMan.h"
#include "plDocumentationSection.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

// Takes the base class, so the HTML and man tests share it. The stream is new for each call but
// the formatter is the caller's, so state kept in it carries over from one call to the next.
std::string PrintSection(plDocumentationFormatter& f,
                         const plDocumentationSection& section,
                         const char* name)
{
  std::ostringstream out;
  f.PrintSection(out, section, name);
  return out.str();
}

TEST(plDocumentationFormatterHTML, EscapesTextAndLinksAddresses)
{
  plDocumentationFormatterHTML f;
  std::ostringstream out;
  // The address runs up to the next blank, so the period after "c=2" becomes part of the link. An
  // upper-case scheme and a single slash after the colon make no link, and the line feed turns
  // into a break tag.
  f.PrintHTMLEscapes(out, "a<b>&\"c\" see http://x.org/a?b=1&c=2. and HTTP://no, ftp:/no\n");
  EXPECT_EQ(out.str(),
            "a&lt;b&gt;&amp;&quot;c&quot; see <a href=\"http://x.org/a?b=1&amp;c=2.\">"
            "http://x.org/a?b=1&amp;c=2.</a> and HTTP://no, ftp:/no<br />");
}

TEST(plDocumentationFormatterHTML, SectionAnchorsUseIdCharactersOnly)
{
  plDocumentationFormatterHTML f;
  plDocumentationSection s("Properties on Targets", "PROPERTIES ON TARGETS");
  // The brackets are dropped from the anchor, giving "AB", but are escaped in the visible name.
  // The "prop_tgt" in front is derived from the section name passed to PrintSection.
  s.Append("A<B>", "brief", "");
  std::string out = PrintSection(f, s, "Properties on Targets");
  EXPECT_NE(out.find("<h2><a name=\"section_PropertiesonTargets\"/>Properties on Targets</h2>"),
            std::string::npos)
    << out;
  EXPECT_NE(out.find("<a name=\"prop_tgt:AB\"><b><code>A&lt;B&gt;</code></b></a>: brief"),
            std::string::npos)
    << out;
  // A single item has neither heading nor entry index.
  out = PrintSection(f, s, "SingleItem");
  EXPECT_EQ(out.find("<h2>"), std::string::npos);
  EXPECT_EQ(out.find("href"), std::string::npos);
}

TEST(plDocumentationFormatterDocbook, IdsAreValidAndRepeatsNumbered)
{
  plDocumentationFormatterDocbook f;
  plDocumentationSection s("Commands", "COMMANDS");
  // The three special characters each become an underscore in the id, so "a<b>&c" gives "a_b__c";
  // the title keeps them as entities.
  s.Append("a<b>&c", "x", "");
  s.Append("plain", "y", "");
  std::ostringstream out;
  f.PrintHeader("doc", "app", out);
  f.PrintSection(out, s, "Commands");
  f.PrintSection(out, s, "Commands");
  std::string text = out.str();
  EXPECT_NE(text.find("<sect1 id=\"section_Commands\">"), std::string::npos) << text;
  EXPECT_NE(text.find("<para id=\"command_a_b__c\"><sect2><title>a&lt;b&gt;&amp;c</title>"),
            std::string::npos)
    << text;
  EXPECT_NE(text.find("<link linkend=\"command_a_b__c\">"), std::string::npos) << text;
  // The second copy: the section and both entries get running numbers.
  size_t second = text.find("<sect1 id=\"section_Commands", 1 + text.find("<sect1"));
  // Must stop the test here, since substr throws when given npos.
  ASSERT_NE(second, std::string::npos);
  std::string copy = text.substr(second);
  // These checks work in pairs: the id without its closing quote must occur, the same id with the
  // quote must not. Together they prove that something was appended without fixing its form.
  EXPECT_NE(copy.find("<para id=\"command_a_b__c"), std::string::npos);
  EXPECT_EQ(copy.find("<para id=\"command_a_b__c\""), std::string::npos) << copy;
  EXPECT_EQ(copy.find("<para id=\"command_plain\""), std::string::npos) << copy;
  EXPECT_NE(copy.find("<para id=\"command_plain"), std::string::npos);
  EXPECT_EQ(copy.find("<sect1 id=\"section_Commands\""), std::string::npos);
}

TEST(plDocumentationFormatterDocbook, NamesThatMangleAlikeGetDistinctIds)
{
  plDocumentationFormatterDocbook f;
  plDocumentationSection s("Commands", "COMMANDS");
  s.Append("a<b", "x", "");
  s.Append("a>b", "y", "");
  std::ostringstream out;
  f.PrintHeader("doc", "app", out);
  f.PrintSection(out, s, "Commands");
  std::string text = out.str();
  size_t first = text.find("<para id=\"command_a_b\">");
  ASSERT_NE(first, std::string::npos) << text;
  // The pattern leaves out the closing quote so that it also finds an id with a suffix.
  size_t second = text.find("<para id=\"command_a_b", first + 1);
  ASSERT_NE(second, std::string::npos) << text;
  // 23 is the length of the compared tag, so a difference means that the second id is not a plain
  // repeat of the first.
  EXPECT_NE(text.compare(second, 23, "<para id=\"command_a_b\">"), 0) << text;
}

TEST(plDocumentationFormatterDocbook, LinksBecomeEmptyUlinks)
{
  plDocumentationFormatterDocbook f;
  std::ostringstream out;
  f.PrintParagraph(out, "write to mailto:a@b.org now\n");
  EXPECT_EQ(out.str(), "<para>write to <ulink url=\"mailto:a@b.org\" /> now\n</para>");
}

TEST(plDocumentationFormatterMan, EscapesBackslashesHyphensAndControlLines)
{
  plDocumentationFormatterMan f;
  const struct
  {
    const char* In;
    const char* Out;
  } cases[] = {
    { "use -D here", "use \\-D here" },
    { "a\\-b", "a\\\\\\-b" },
    { ".start", "\\&.start" },
    { "x\n'quote\n.dot", "x\n\\&'quote\n\\&.dot" },
    { "mid . and ' stay", "mid . and ' stay" },
  };
  // A backslash is doubled and a hyphen gets one of its own, so a\-b becomes a\\\-b. A period or
  // apostrophe is guarded only at the start of a line, where troff would read a request.
  for (const auto& c : cases) {
    std::string text = c.In;
    f.EscapeText(text);
    EXPECT_EQ(text, c.Out) << c.In;
  }
}

TEST(plDocumentationFormatterMan, NamesKeepHyphensButNoTroffEscapeOrRequest)
{
  const struct
  {
    const char* In;
    const char* Out;
  } cases[] = {
    { "-C <initial-cache>", "-C <initial-cache>" },
    { "a\\fIb", "a\\efIb" },
    { "two\n.sp 5\n'x", "two\n\\&.sp 5\n\\&'x" },
    { ".dot", "\\&.dot" },
  };
  // A backslash becomes \e here, which troff prints as a backslash, so \fI in a name cannot switch
  // the font.
  for (const auto& c : cases) {
    std::string text = c.In;
    plDocumentationFormatterMan::EscapeName(text);
    EXPECT_EQ(text, c.Out) << c.In;
  }
}

TEST(plDocumentationFormatterMan, SectionEntriesAndBlocks)
{
  plDocumentationFormatterMan f;
  plDocumentationSection s("Options", "OPTIONS");
  s.Append("--opt-x", "Brief text.", "  pre line\n");
  // Without a name the entry becomes a .PP paragraph, while the full text of the entry above
  // starts with blanks and so goes between .nf and .fi.
  s.Append(nullptr, ".para", nullptr);
  // The heading and the entry name go out as they are; the texts are escaped.
  EXPECT_EQ(PrintSection(f, s, "RUN-TIME OPTIONS"),
            ".SH RUN-TIME OPTIONS\n.TP\n.B --opt-x\nBrief text.\n\n.nf\n  pre line\n.fi\n\n"
            ".PP\n\\&.para\n\n");
  // An empty heading still writes the macro; a null one writes none.
  EXPECT_EQ(PrintSection(f, s, "").compare(0, 5, ".SH \n"), 0);
  EXPECT_EQ(PrintSection(f, s, nullptr).compare(0, 4, ".TP\n"), 0);
}

} // namespace
