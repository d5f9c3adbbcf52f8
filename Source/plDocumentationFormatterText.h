// plDocumentationFormatterText: prints documentation as plain text wrapped to 77 columns; also
// lays out the text of diagnostics.  Owned by the documentation object or by its direct user.
#ifndef plDocumentationFormatterText_h
#define plDocumentationFormatterText_h

#include "plDocumentationFormatter.h"

#include <iosfwd>

class plDocumentationFormatterText : public plDocumentationFormatter
{
public:
  plDocumentationFormatterText();

  plDocumentationEnums::Form GetForm() const override { return plDocumentationEnums::FormText; }

  void PrintSection(std::ostream& os,
                    const plDocumentationSection& section,
                    const char* name) override;
  void PrintPreformatted(std::ostream& os, const char* text) override;
  void PrintParagraph(std::ostream& os, const char* text) override;

  // The indent is borrowed, not copied: the caller keeps it alive while it is in use.
  void SetIndent(const char* indent) { this->Indent = indent; }

  // Word-wraps the text below the current indent.  The caller has already written the indent
  // (or whatever stands in its place) before the first line.
  void PrintColumn(std::ostream& os, const char* text);

protected:
  int Width;
  const char* Indent;
};

#endif
