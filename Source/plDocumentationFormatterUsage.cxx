#include "plDocumentationFormatterUsage.h"

#include "plDocumentationSection.h"

#include <cstring>
#include <ostream>
#include <string>

void plDocumentationFormatterUsage::PrintSection(std::ostream& os,
                                                 const plDocumentationSection& section,
                                                 const char* name)
{
  // A single item is printed without the internal heading, as in every other form.
  if (name && strcmp(name, "SingleItem") != 0) {
    os << name << "\n";
  }
  for (const plDocumentationEntry& entry : section.GetEntries()) {
    if (entry.Name.empty()) {
      os << "\n";
      this->Indent = "";
      this->PrintFormatted(os, entry.Brief.c_str());
    } else {
      // Names are padded to 28 so that "= " starts at column 30 and the brief at 32.
      os << "  " << entry.Name;
      this->Indent = "                                ";
      if (entry.Name.size() < 28) {
        os << std::string(28 - entry.Name.size(), ' ');
      } else if (entry.Name.size() > 28) {
        os << "\n" << std::string(30, ' ');
      }
      os << "= ";
      this->PrintColumn(os, entry.Brief.c_str());
      os << "\n";
    }
  }
  os << "\n";
}
