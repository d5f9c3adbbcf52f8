#include "plDocumentationFormatterDocbook.h"

#include "plDocumentationSection.h"
#include "plXMLSafe.h"

#include <ostream>
#include <string>

namespace {

// Repeated ids are numbered by counters shared by every document of the run.
unsigned int plDocumentationDocbookSectionCounter = 0;
unsigned int plDocumentationDocbookEntryCounter = 0;

void plDocumentationPrintDocbookText(std::ostream& os, const std::string& text)
{
  os << plXMLSafe(text).MarkupOnly();
}

void plDocumentationPrintDocbookLink(std::ostream& os, const std::string& link)
{
  os << "<ulink url=\"";
  plDocumentationPrintDocbookText(os, link);
  os << "\" />";
}

void plDocumentationPrintDocbookEscapes(std::ostream& os, const char* text)
{
  plDocumentationFormatter::PrintWithLinks(
    os, text, plDocumentationPrintDocbookText, plDocumentationPrintDocbookLink);
}

// Names become XML ids: every character outside the id alphabet turns into "_".
std::string plDocumentationDocbookId(const std::string& prefix, const std::string& name)
{
  std::string id = prefix;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
      c == '-' || c == '.' || c == '_';
    id += ok ? c : '_';
  }
  return id;
}

} // namespace

std::string plDocumentationFormatterDocbook::MakeUniqueId(const std::string& id,
                                                          unsigned int& counter)
{
  if (this->UsedIds.insert(id).second) {
    return id;
  }
  return id + std::to_string(++counter);
}

void plDocumentationFormatterDocbook::PrintHeader(const char* docname,
                                                  const char* appname,
                                                  std::ostream& os)
{
  this->UsedIds.clear();
  os << "<?xml version=\"1.0\" ?>\n"
        "<!DOCTYPE article PUBLIC \"-//OASIS//DTD DocBook V4.2//EN\" "
        "\"http://www.oasis-open.org/docbook/xml/4.2/docbookx.dtd\" [\n"
        "<!ENTITY % addindex \"IGNORE\">\n"
        "<!ENTITY % English \"INCLUDE\"> ]>\n<article>\n<articleinfo>\n<title>";
  plDocumentationPrintDocbookText(os, docname ? docname : "");
  os << " - ";
  plDocumentationPrintDocbookText(os, appname ? appname : "");
  os << "</title>\n</articleinfo>\n";
}

void plDocumentationFormatterDocbook::PrintFooter(std::ostream& os)
{
  os << "</article>\n";
}

void plDocumentationFormatterDocbook::PrintParagraph(std::ostream& os, const char* text)
{
  os << "<para>";
  plDocumentationPrintDocbookEscapes(os, text);
  os << "</para>";
}

void plDocumentationFormatterDocbook::PrintPreformatted(std::ostream& os, const char* text)
{
  os << "<literallayout>";
  plDocumentationPrintDocbookEscapes(os, text);
  os << "</literallayout>\n    ";
}

void plDocumentationFormatterDocbook::PrintSection(std::ostream& os,
                                                   const plDocumentationSection& section,
                                                   const char* name)
{
  std::string prefix = this->ComputeSectionLinkPrefix(name ? name : "") + "_";
  const std::vector<plDocumentationEntry>& entries = section.GetEntries();

  if (name) {
    std::string id = this->MakeUniqueId(plDocumentationDocbookId("section_", name),
                                        plDocumentationDocbookSectionCounter);
    os << "<sect1 id=\"" << id << "\">\n<title>\n";
    plDocumentationPrintDocbookText(os, name);
    os << "</title>\n";
  }

  bool hasNamed = false;
  for (const plDocumentationEntry& entry : entries) {
    hasNamed = hasNamed || !entry.Name.empty();
  }
  if (hasNamed) {
    os << "<itemizedlist>\n";
    for (const plDocumentationEntry& entry : entries) {
      if (entry.Name.empty()) {
        continue;
      }
      // The link leads to the first, unnumbered occurrence of the id.
      os << "    <listitem><link linkend=\"" << plDocumentationDocbookId(prefix, entry.Name)
         << "\"><emphasis><literal>";
      plDocumentationPrintDocbookEscapes(os, entry.Name.c_str());
      os << "</literal></emphasis></link></listitem>\n";
    }
    os << "</itemizedlist>\n";
  }

  for (const plDocumentationEntry& entry : entries) {
    if (entry.Name.empty()) {
      this->PrintFormatted(os, entry.Brief.c_str());
      os << "\n";
      continue;
    }
    std::string id = this->MakeUniqueId(plDocumentationDocbookId(prefix, entry.Name),
                                        plDocumentationDocbookEntryCounter);
    os << "    <para id=\"" << id << "\"><sect2><title>";
    plDocumentationPrintDocbookEscapes(os, entry.Name.c_str());
    os << "</title></sect2> ";
    plDocumentationPrintDocbookEscapes(os, entry.Brief.c_str());
    os << "</para>\n";
    if (!entry.Full.empty()) {
      os << "\n    ";
      this->PrintFormatted(os, entry.Full.c_str());
    }
    os << "\n";
  }

  if (name) {
    os << "</sect1>\n";
  }
}
