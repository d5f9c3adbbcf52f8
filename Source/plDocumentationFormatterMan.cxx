#include "plDocumentationFormatterMan.h"

#include "plDocumentationSection.h"
#include "plSystemTools.h"
#include "plVersion.h"

#include <ostream>

namespace {

// A line that would start with a control character ("." or "'") gets a leading "\&", so that
// troff prints it instead of taking it as a request.
void ProtectLineStarts(std::string& text)
{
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

} // namespace

void plDocumentationFormatterMan::EscapeText(std::string& text)
{
  plsys::SystemTools::ReplaceString(text, "\\", "\\\\");
  plsys::SystemTools::ReplaceString(text, "-", "\\-");
  ProtectLineStarts(text);
}

void plDocumentationFormatterMan::EscapeName(std::string& text)
{
  // A macro's argument is read twice, so a doubled backslash would still escape: "\e" prints one.
  plsys::SystemTools::ReplaceString(text, "\\", "\\e");
  ProtectLineStarts(text);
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
    std::string heading = name;
    EscapeName(heading);
    os << ".SH " << heading << "\n";
  }
  for (const plDocumentationEntry& entry : section.GetEntries()) {
    if (!entry.Name.empty()) {
      std::string entryName = entry.Name;
      EscapeName(entryName);
      os << ".TP\n.B " << entryName << "\n";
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
