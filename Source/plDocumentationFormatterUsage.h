// plDocumentationFormatterUsage: prints the compact usage screen, one option per line with its
// brief text in a column after "= ".  Owned by the documentation object.
#ifndef plDocumentationFormatterUsage_h
#define plDocumentationFormatterUsage_h

#include "plDocumentationFormatterText.h"

#include <iosfwd>

class plDocumentationFormatterUsage : public plDocumentationFormatterText
{
public:
  plDocumentationFormatterUsage() = default;

  plDocumentationEnums::Form GetForm() const override { return plDocumentationEnums::FormUsage; }

  void PrintSection(std::ostream& os,
                    const plDocumentationSection& section,
                    const char* name) override;
};

#endif
