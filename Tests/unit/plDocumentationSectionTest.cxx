/*
 * Pins down how documentation entries and sections hold their texts: null handling, the choice
 * between two headings, where a table ends and the order that results from appending and
 * prepending. Sections are filled through the Append and Prepend overloads and read back with
 * GetEntries. Where order is the point, Briefs reduces a section to its brief texts so that one
 * comparison covers the whole sequence.
 */
#include "plDocumentationSection.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<std::string> Briefs(const plDocumentationSection& section)
{
  std::vector<std::string> briefs;
  for (const plDocumentationEntry& e : section.GetEntries()) {
    briefs.push_back(e.Brief);
  }
  return briefs;
}

using Strings = std::vector<std::string>;

// Null and empty texts must give equal entries, so a reader of an entry can test for empty text
// without caring how it was made.
TEST(plDocumentationEntry, NullAndEmptyTextsAreTheSame)
{
  plDocumentationEntry const fromEmpty("", "Paragraph.", "");
  plDocumentationEntry const fromNull(nullptr, "Paragraph.", nullptr);
  EXPECT_EQ(fromEmpty.Name, fromNull.Name);
  EXPECT_EQ(fromEmpty.Brief, fromNull.Brief);
  EXPECT_EQ(fromEmpty.Full, fromNull.Full);
  EXPECT_TRUE(fromNull.Name.empty());
  EXPECT_TRUE(fromNull.Full.empty());

  plDocumentationEntry const allNull(nullptr, nullptr, nullptr);
  EXPECT_EQ(allNull.Brief, "");
}

TEST(plDocumentationSection, GetNameChoosesManHeadingOnlyForManForm)
{
  plDocumentationSection const section("Options", "OPTIONS");
  EXPECT_EQ(section.GetName(plDocumentationEnums::FormMan), "OPTIONS");
  for (auto form : { plDocumentationEnums::FormText,
                     plDocumentationEnums::FormHTML,
                     plDocumentationEnums::FormUsage,
                     plDocumentationEnums::FormDocbook }) {
    EXPECT_EQ(section.GetName(form), "Options") << form;
  }
  EXPECT_TRUE(section.GetEntries().empty());
}

TEST(plDocumentationSection, AppendTableStopsAtFirstNullBrief)
{
  // The fourth row has a name and a full text but a null brief. The brief alone decides the end,
  // so this row is dropped and the row behind it is not read.
  static const char* const table[][3] = {
    { "-a", "Option a.", "Full a." }, { nullptr, "Free paragraph.", nullptr },
    { "-b", "Option b.", nullptr },   { "ignored", nullptr, "ignored" },
    { "-c", "Never read.", nullptr },
  };
  plDocumentationSection section("Options", "OPTIONS");
  section.Append(table);

  const auto& entries = section.GetEntries();
  // Stops the case on a wrong size, since the lines below index three entries.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].Name, "-a");
  EXPECT_EQ(entries[0].Full, "Full a.");
  EXPECT_EQ(entries[1].Name, "");
  EXPECT_EQ(entries[1].Brief, "Free paragraph.");
  EXPECT_EQ(entries[2].Name, "-b");
  EXPECT_EQ(entries[2].Full, "");
}

TEST(plDocumentationSection, TablesEndingAtOnceAddNothing)
{
  static const char* const endOnly[][3] = { { nullptr, nullptr, nullptr } };
  // A row with a name still ends the table when its brief is null, even as the first row.
  static const char* const namedEnd[][3] = { { "name", nullptr, "full" },
                                             { "-x", "Not reached.", nullptr } };
  plDocumentationSection section("S", "S");
  section.Append(endOnly);
  section.Append(namedEnd);
  section.Prepend(endOnly);
  section.Prepend(namedEnd);
  EXPECT_TRUE(section.GetEntries().empty());
}

TEST(plDocumentationSection, PrependKeepsTableOrderInFront)
{
  static const char* const pq[][3] = { { "p", "P", nullptr },
                                       { "q", "Q", nullptr },
                                       { nullptr, nullptr, nullptr } };
  static const char* const s[][3] = { { "s", "S", nullptr }, { nullptr, nullptr, nullptr } };

  plDocumentationSection section("S", "S");
  section.Append("r", "R", nullptr);
  // The table goes in front as one block. Inserting its rows one by one at the front would give Q,
  // P, R instead.
  section.Prepend(pq);
  EXPECT_EQ(Briefs(section), (Strings{ "P", "Q", "R" }));
  section.Prepend(s);
  EXPECT_EQ(Briefs(section), (Strings{ "S", "P", "Q", "R" }));

  section.Prepend(std::vector<plDocumentationEntry>{ { "t", "T", nullptr }, { "u", "U", "" } });
  EXPECT_EQ(Briefs(section), (Strings{ "T", "U", "S", "P", "Q", "R" }));
}

TEST(plDocumentationSection, AppendKeepsOrderAndOwnsCopies)
{
  plDocumentationSection section("S", "S");
  {
    std::vector<plDocumentationEntry> list{ { "b", "B", nullptr }, { "c", "C", nullptr } };
    std::string name = "a";
    section.Append(plDocumentationEntry(name.c_str(), "A", "Full A"));
    section.Append(list);
    char text[] = "D";
    section.Append(nullptr, text, nullptr);
    // From here the sources are changed, and the end of the block destroys them. The checks below
    // hold only if the section made its own copies of the pointed-to text as well as of the
    // entries.
    text[0] = 'X';
    list[0].Brief = "changed";
    name = "changed";
  }
  EXPECT_EQ(Briefs(section), (Strings{ "A", "B", "C", "D" }));
  EXPECT_EQ(section.GetEntries()[0].Name, "a");
  EXPECT_EQ(section.GetEntries()[0].Full, "Full A");
  EXPECT_EQ(section.GetEntries()[3].Name, "");
}

} // namespace
