// plDocumentationFormatterDocbook: prints documentation as a DocBook 4.2 article, one sect1 per
// section and one titled paragraph per named entry, with ids made unique within a document.
// Owned by the documentation object.
#ifndef plDocumentationFormatterDocbook_h
#define plDocumentationFormatterDocbook_h

#include "plDocumentationFormatter.h"

#include <iosfwd>
#include <set>
#include <string>

class plDocumentationFormatterDocbook : public plDocumentationFormatter
{
public:
  plDocumentationFormatterDocbook() = default;

  plDocumentationEnums::Form GetForm() const override { return plDocumentationEnums::FormDocbook; }

  void PrintHeader(const char* docname, const char* appname, std::ostream& os) override;
  void PrintFooter(std::ostream& os) override;
  void PrintSection(std::ostream& os,
                    const plDocumentationSection& section,
                    const char* name) override;
  void PrintPreformatted(std::ostream& os, const char* text) override;
  void PrintParagraph(std::ostream& os, const char* text) override;

private:
  // Records the id and returns it with a running number when it was written before.
  std::string MakeUniqueId(const std::string& id, unsigned int& counter);

  std::set<std::string> UsedIds;
};

#endif
