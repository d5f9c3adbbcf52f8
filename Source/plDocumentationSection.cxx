/*
 * Fills and reads an ordered list of documentation entries under two headings, one for man pages
 * and one for other forms. Rows from static tables, single entries and whole vectors all end up as
 * copies in the same Entries vector, whose order is the order a reader of GetEntries sees.
 */
#include "plDocumentationSection.h"

namespace {

std::vector<plDocumentationEntry> EntriesOfTable(plDocumentationSection::Table table)
{
  std::vector<plDocumentationEntry> entries;
  // The brief column ends the table, so a row may have a null name but not a null brief.
  for (; table[0][1]; ++table) {
    entries.emplace_back(table[0][0], table[0][1], table[0][2]);
  }
  return entries;
}

} // namespace

plDocumentationSection::plDocumentationSection(const char* name, const char* manName)
  : Name(name ? name : "")
  , ManName(manName ? manName : "")
{
}

const std::string& plDocumentationSection::GetName(plDocumentationEnums::Form form) const
{
  return form == plDocumentationEnums::FormMan ? this->ManName : this->Name;
}

void plDocumentationSection::Append(Table table)
{
  for (; table[0][1]; ++table) {
    this->Entries.emplace_back(table[0][0], table[0][1], table[0][2]);
  }
}

void plDocumentationSection::Append(const char* name, const char* brief, const char* full)
{
  this->Entries.emplace_back(name, brief, full);
}

void plDocumentationSection::Append(const plDocumentationEntry& entry)
{
  this->Entries.push_back(entry);
}

void plDocumentationSection::Append(const std::vector<plDocumentationEntry>& entries)
{
  this->Entries.insert(this->Entries.end(), entries.begin(), entries.end());
}

void plDocumentationSection::Prepend(Table table)
{
  // The rows are collected first and inserted as one block; putting them in front one by one would
  // reverse their order.
  this->Prepend(EntriesOfTable(table));
}

void plDocumentationSection::Prepend(const std::vector<plDocumentationEntry>& entries)
{
  this->Entries.insert(this->Entries.begin(), entries.begin(), entries.end());
}
