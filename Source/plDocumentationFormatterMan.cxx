#include "plDocumentationFormatterMan.h"

#include "plDocumentationSection.h"
#include "plSystemTools.h"
#include "plVersion.h"

#include <ostream>

void plDocumentationFormatterMan::EscapeText(std::string& text)
{
  plsys::SystemTools::ReplaceString(text, "\\", "\\\\");
  plsys::SystemTools::ReplaceString(text, "-", "\\-");
  std::string out;
  out.reserve(text.size());
  bool lineStart = true;
  for (char c : text) {
    if (lineStart && (c == '.' || c == '\'')) {
      out += "\\&";
    }
    out += c;
    lineStart = c == '\n';
  }
  text.swap(out);
}

void plDocumentationFormatterMan::PrintHeader(const char* docname,
                                              const char* appname,
                                              std::ostream& os)
{
  std::string doc = docname ? docname : "";
  std::string app = appname ? appname : "";
  this->EscapeText(doc);
  this->EscapeText(app);
  os << ".TH " << doc << " 1 \"" << plsys::SystemTools::GetCurrentDateTime("%B %d, %Y") << "\" \""
     << app << " " << plVersion::GetPlonVersion() << "\"\n";
}

void plDocumentationFormatterMan::PrintSection(std::ostream& os,
                                               const plDocumentationSection& section,
                                               const char* name)
{
  if (name) {
    os << ".SH " << name << "\n";
  }
  for (const plDocumentationEntry& entry : section.GetEntries()) {
    if (!entry.Name.empty()) {
      os << ".TP\n.B " << entry.Name << "\n";
      this->PrintFormatted(os, entry.Brief.c_str());
      this->PrintFormatted(os, entry.Full.c_str());
    } else {
      os << ".PP\n";
      this->PrintFormatted(os, entry.Brief.c_str());
    }
  }
}

void plDocumentationFormatterMan::PrintParagraph(std::ostream& os, const char* text)
{
  std::string man = text;
  this->EscapeText(man);
  os << man << "\n\n";
}

void plDocumentationFormatterMan::PrintPreformatted(std::ostream& os, const char* text)
{
  std::string man = text;
  this->EscapeText(man);
  os << ".nf\n" << man;
  if (!man.empty() && man.back() != '\n') {
    os << "\n";
  }
  os << ".fi\n\n";
}
