// plDocumentationFormatterMan: prints documentation as a troff man page (man macros), one .SH
// per section and one tagged paragraph per named entry.  Owned by the documentation object.
#ifndef plDocumentationFormatterMan_h
#define plDocumentationFormatterMan_h

#include "plDocumentationFormatter.h"

#include <iosfwd>
#include <string>

class plDocumentationFormatterMan : public plDocumentationFormatter
{
public:
  plDocumentationFormatterMan() = default;

  plDocumentationEnums::Form GetForm() const override { return plDocumentationEnums::FormMan; }

  void PrintHeader(const char* docname, const char* appname, std::ostream& os) override;
  void PrintSection(std::ostream& os,
                    const plDocumentationSection& section,
                    const char* name) override;
  void PrintPreformatted(std::ostream& os, const char* text) override;
  void PrintParagraph(std::ostream& os, const char* text) override;

  // Makes the text safe as troff input: backslashes and hyphens escaped, and a line that would
  // start with a control character ("." or "'") protected by a leading "\&".
  void EscapeText(std::string& text);
  // What an entry name or a heading (a macro's argument) needs to reach the page as it is,
  // hyphens and all: only backslashes escaped and line starts protected (a module's file name
  // may hold either).
  static void EscapeName(std::string& text);
};

#endif
