// plDocumentationFormatter: the abstract printer of documentation sections in one output form,
// with the text splitting and anchor naming all forms share.  The documentation object owns one
// formatter of each form.
#ifndef plDocumentationFormatter_h
#define plDocumentationFormatter_h

#include "plDocumentationEnums.h"

#include <iosfwd>
#include <string>
#include <vector>

class plDocumentationSection;

class plDocumentationFormatter
{
public:
  plDocumentationFormatter() = default;
  virtual ~plDocumentationFormatter();

  virtual plDocumentationEnums::Form GetForm() const = 0;

  // Opens and closes a whole document; most forms need neither.
  virtual void PrintHeader(const char* docname, const char* appname, std::ostream& os);
  virtual void PrintFooter(std::ostream& os);

  // A null name prints the section without a heading.
  virtual void PrintSection(std::ostream& os,
                            const plDocumentationSection& section,
                            const char* name) = 0;
  virtual void PrintPreformatted(std::ostream& os, const char* text) = 0;
  virtual void PrintParagraph(std::ostream& os, const char* text) = 0;
  virtual void PrintIndex(std::ostream& os,
                          const std::vector<const plDocumentationSection*>& sections);

  // Splits a help text into preformatted blocks (runs of lines that begin with a blank) and
  // paragraphs (every other line) and prints each through the form's own printers.
  void PrintFormatted(std::ostream& os, const char* text);

  // The prefix of the anchor names of a section's entries, chosen from the section's name.
  std::string ComputeSectionLinkPrefix(const std::string& name) const;

  using TextPrinter = void (*)(std::ostream& os, const std::string& text);
  // Prints `text` through `plain`, except that each web or mail address in it goes through
  // `link`: the markup forms make such addresses links.
  static void PrintWithLinks(std::ostream& os,
                             const char* text,
                             TextPrinter plain,
                             TextPrinter link);
};

#endif
