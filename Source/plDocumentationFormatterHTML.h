// plDocumentationFormatterHTML: prints documentation as one XHTML 1.0 Strict page with a master
// index, per-section entry indexes and links made from web and mail addresses in the text.
// Owned by the documentation object.
#ifndef plDocumentationFormatterHTML_h
#define plDocumentationFormatterHTML_h

#include "plDocumentationFormatter.h"

#include <iosfwd>

class plDocumentationFormatterHTML : public plDocumentationFormatter
{
public:
  plDocumentationFormatterHTML() = default;

  plDocumentationEnums::Form GetForm() const override { return plDocumentationEnums::FormHTML; }

  void PrintHeader(const char* docname, const char* appname, std::ostream& os) override;
  void PrintFooter(std::ostream& os) override;
  void PrintSection(std::ostream& os,
                    const plDocumentationSection& section,
                    const char* name) override;
  void PrintPreformatted(std::ostream& os, const char* text) override;
  void PrintParagraph(std::ostream& os, const char* text) override;
  void PrintIndex(std::ostream& os,
                  const std::vector<const plDocumentationSection*>& sections) override;

  // Writes the text escaped for XHTML, with addresses turned into links.
  void PrintHTMLEscapes(std::ostream& os, const char* text);
};

#endif
