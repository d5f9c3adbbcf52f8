#include "plDocumentationFormatterHTML.h"

#include "plDocumentationSection.h"
#include "plVersion.h"
#include "plXMLSafe.h"

#include <cstring>
#include <ostream>
#include <string>

namespace {

// Every text and attribute goes through here, so a quote cannot end an attribute early; a
// line end becomes a line break.
void plDocumentationPrintHTMLText(std::ostream& os, const std::string& text)
{
  std::string::size_type start = 0;
  for (std::string::size_type nl = text.find('\n'); nl != std::string::npos;
       nl = text.find('\n', start)) {
    os << plXMLSafe(text.substr(start, nl - start)).MarkupOnly() << "<br />";
    start = nl + 1;
  }
  os << plXMLSafe(text.substr(start)).MarkupOnly();
}

bool plDocumentationHTMLIsIdChar(char c)
{
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
    c == '.' || c == ':' || c == '_';
}

void plDocumentationPrintHTMLId(std::ostream& os, const char* text)
{
  for (const char* p = text; *p; ++p) {
    if (plDocumentationHTMLIsIdChar(*p)) {
      os << *p;
    }
  }
}

void plDocumentationPrintHTMLLink(std::ostream& os, const std::string& link)
{
  os << "<a href=\"";
  plDocumentationPrintHTMLText(os, link);
  os << "\">";
  plDocumentationPrintHTMLText(os, link);
  os << "</a>";
}

} // namespace

void plDocumentationFormatterHTML::PrintHTMLEscapes(std::ostream& os, const char* text)
{
  PrintWithLinks(os, text, plDocumentationPrintHTMLText, plDocumentationPrintHTMLLink);
}

void plDocumentationFormatterHTML::PrintHeader(const char* docname,
                                               const char* appname,
                                               std::ostream& os)
{
  os << "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\""
     << " \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n"
     << "<html xmlns=\"http://www.w3.org/1999/xhtml\""
     << " xml:lang=\"en\" lang=\"en\">\n"
     << "<head><meta http-equiv=\"Content-Type\" "
     << "content=\"text/html;charset=utf-8\" /><title>";
  plDocumentationPrintHTMLText(os, docname ? docname : "");
  os << " - ";
  plDocumentationPrintHTMLText(os, appname ? appname : "");
  os << "</title></head><body>\n";
}

void plDocumentationFormatterHTML::PrintFooter(std::ostream& os)
{
  os << "</body></html>\n";
}

void plDocumentationFormatterHTML::PrintParagraph(std::ostream& os, const char* text)
{
  os << "<p>";
  this->PrintHTMLEscapes(os, text);
  os << "</p>\n";
}

void plDocumentationFormatterHTML::PrintPreformatted(std::ostream& os, const char* text)
{
  os << "<pre>";
  this->PrintHTMLEscapes(os, text);
  os << "</pre>\n    ";
}

void plDocumentationFormatterHTML::PrintIndex(
  std::ostream& os,
  const std::vector<const plDocumentationSection*>& sections)
{
  if (sections.size() == 1 && sections[0]->GetName(this->GetForm()) == "SingleItem") {
    return;
  }
  os << "<h2><a name=\"section_Index\">Master Index "
     << "Plon " << plVersion::GetPlonVersion() << "</a></h2>\n";
  if (sections.empty()) {
    return;
  }
  os << "<ul>\n";
  for (const plDocumentationSection* section : sections) {
    const std::string& name = section->GetName(this->GetForm());
    os << "  <li><a href=\"#section_";
    plDocumentationPrintHTMLId(os, name.c_str());
    os << "\"><b>";
    plDocumentationPrintHTMLText(os, name.c_str());
    os << "</b></a></li>\n";
  }
  os << "</ul>\n";
}

void plDocumentationFormatterHTML::PrintSection(std::ostream& os,
                                                const plDocumentationSection& section,
                                                const char* name)
{
  std::string prefix = this->ComputeSectionLinkPrefix(name ? name : "");
  const std::vector<plDocumentationEntry>& entries = section.GetEntries();

  if (!name || strcmp(name, "SingleItem") != 0) {
    if (name) {
      os << "<h2><a name=\"section_";
      plDocumentationPrintHTMLId(os, name);
      os << "\"/>";
      plDocumentationPrintHTMLText(os, name);
      os << "</h2>\n";
    }
    // The index covers the first run of named entries only.
    auto op = entries.begin();
    while (op != entries.end() && op->Name.empty()) {
      ++op;
    }
    if (op != entries.end()) {
      os << "<ul>\n";
      for (; op != entries.end() && !op->Name.empty(); ++op) {
        os << "    <li><a href=\"#" << prefix << ":";
        plDocumentationPrintHTMLId(os, op->Name.c_str());
        os << "\"><b><code>";
        this->PrintHTMLEscapes(os, op->Name.c_str());
        os << "</code></b></a></li>";
      }
      os << "</ul>\n";
    }
  }

  for (auto op = entries.begin(); op != entries.end();) {
    if (op->Name.empty()) {
      this->PrintFormatted(os, op->Brief.c_str());
      os << "\n";
      ++op;
      continue;
    }
    os << "<ul>\n";
    for (; op != entries.end() && !op->Name.empty(); ++op) {
      os << "  <li>\n"
         << "    <a name=\"" << prefix << ":";
      plDocumentationPrintHTMLId(os, op->Name.c_str());
      os << "\"><b><code>";
      this->PrintHTMLEscapes(os, op->Name.c_str());
      os << "</code></b></a>: ";
      this->PrintHTMLEscapes(os, op->Brief.c_str());
      if (!op->Full.empty()) {
        os << "<br />\n    ";
        this->PrintFormatted(os, op->Full.c_str());
      }
      os << "\n"
         << "  </li>\n";
    }
    os << "</ul>\n";
  }
}
