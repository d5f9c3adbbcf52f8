#include "plDocumentationFormatterText.h"

#include "plDocumentationSection.h"

#include <cstring>
#include <ostream>
#include <string>

plDocumentationFormatterText::plDocumentationFormatterText()
  : Width(77)
  , Indent("")
{
}

void plDocumentationFormatterText::PrintSection(std::ostream& os,
                                                const plDocumentationSection& section,
                                                const char* name)
{
  if (name && strcmp(name, "SingleItem") != 0) {
    os << std::string(78, '-') << "\n" << name << "\n\n";
  }
  for (const plDocumentationEntry& entry : section.GetEntries()) {
    if (!entry.Name.empty()) {
      os << "  " << entry.Name << "\n";
      this->Indent = "       ";
      this->PrintFormatted(os, entry.Brief.c_str());
      if (!entry.Full.empty()) {
        os << "\n";
        this->PrintFormatted(os, entry.Full.c_str());
      }
    } else {
      this->Indent = "";
      this->PrintFormatted(os, entry.Brief.c_str());
    }
    os << "\n";
  }
}

void plDocumentationFormatterText::PrintPreformatted(std::ostream& os, const char* text)
{
  bool lineStart = true;
  for (const char* ptr = text; *ptr; ++ptr) {
    if (lineStart && *ptr != '\n') {
      os << this->Indent;
      lineStart = false;
    }
    os << *ptr;
    if (*ptr == '\n') {
      lineStart = true;
    }
  }
  os << "\n";
}

void plDocumentationFormatterText::PrintParagraph(std::ostream& os, const char* text)
{
  os << this->Indent;
  this->PrintColumn(os, text);
  os << "\n";
}

void plDocumentationFormatterText::PrintColumn(std::ostream& os, const char* text)
{
  long const width = static_cast<long>(this->Width) - static_cast<long>(strlen(this->Indent));
  long column = 0;
  bool newSentence = false;
  bool firstLine = true;

  const char* l = text;
  while (*l) {
    const char* r = l;
    while (*r && *r != ' ' && *r != '\n') {
      ++r;
    }
    long const len = r - l;

    // An empty word at the start of a line always fits; otherwise an indent as wide as the
    // line would break lines before the same newline forever.
    if (len < width - column - (newSentence ? 1 : 0) || (len == 0 && column == 0)) {
      if (len > 0) {
        if (column > 0) {
          if (newSentence) {
            os << "  ";
            column += 2;
          } else {
            os << ' ';
            column += 1;
          }
        } else if (!firstLine) {
          os << this->Indent;
        }
        os.write(l, len);
        newSentence = r[-1] == '.';
      }
      if (*r == '\n') {
        os << '\n';
        ++r;
        column = 0;
        firstLine = false;
      } else {
        column += len;
      }
    } else {
      os << '\n';
      firstLine = false;
      if (len > 0) {
        os << this->Indent;
        os.write(l, len);
        column = len;
        newSentence = r[-1] == '.';
      } else {
        column = 0;
      }
    }

    l = r;
    while (*l == ' ') {
      ++l;
    }
  }
}
