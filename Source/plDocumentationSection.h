// plDocumentationSection: a titled, ordered list of documentation entries.
// The section owns copies of its entries; the tables it is filled from may be discarded.
#ifndef plDocumentationSection_h
#define plDocumentationSection_h

#include "plDocumentationEntry.h"
#include "plDocumentationEnums.h"

#include <string>
#include <vector>

class plDocumentationSection
{
public:
  // An entry table: rows of name, brief and full, ending at the first row whose brief is null.
  using Table = const char* const (*)[3];

  plDocumentationSection(const char* name, const char* manName);

  // The man-page heading for the man form, the title for every other form.
  const std::string& GetName(plDocumentationEnums::Form form) const;

  const std::vector<plDocumentationEntry>& GetEntries() const { return this->Entries; }

  void Append(Table table);
  void Append(const char* name, const char* brief, const char* full);
  void Append(const plDocumentationEntry& entry);
  void Append(const std::vector<plDocumentationEntry>& entries);

  // The prepended entries keep their own order in front of the existing ones.
  void Prepend(Table table);
  void Prepend(const std::vector<plDocumentationEntry>& entries);

private:
  std::string Name;
  std::string ManName;
  std::vector<plDocumentationEntry> Entries;
};

#endif
