#include "plDocumentationFormatter.h"

#include <iostream>

plDocumentationFormatter::~plDocumentationFormatter() = default;

void plDocumentationFormatter::PrintHeader(const char*, const char*, std::ostream&) {}

void plDocumentationFormatter::PrintFooter(std::ostream&) {}

void plDocumentationFormatter::PrintIndex(std::ostream&,
                                          const std::vector<const plDocumentationSection*>&)
{
}

void plDocumentationFormatter::PrintFormatted(std::ostream& os, const char* text)
{
  if (!text) {
    return;
  }
  const char* ptr = text;
  while (*ptr) {
    std::string preformatted;
    while (*ptr == ' ') {
      const char* end = ptr;
      while (*end && *end != '\n') {
        ++end;
      }
      preformatted.append(ptr, end);
      ptr = end;
      if (*ptr == '\n') {
        preformatted += '\n';
        ++ptr;
      }
    }
    if (!preformatted.empty()) {
      this->PrintPreformatted(os, preformatted.c_str());
    }

    const char* end = ptr;
    while (*end && *end != '\n') {
      ++end;
    }
    std::string paragraph(ptr, end);
    ptr = end;
    if (*ptr == '\n') {
      paragraph += '\n';
      ++ptr;
    }
    if (!paragraph.empty()) {
      this->PrintParagraph(os, paragraph.c_str());
    }
  }
}

std::string plDocumentationFormatter::ComputeSectionLinkPrefix(const std::string& name) const
{
  auto has = [&name](const char* text) { return name.find(text) != std::string::npos; };

  if (has("Command")) {
    return "command";
  }
  if (has("Propert")) {
    if (has("Global")) {
      return "prop_global";
    }
    if (has("Direct")) {
      return "prop_dir";
    }
    if (has("Target")) {
      return "prop_tgt";
    }
    if (has("Test")) {
      return "prop_test";
    }
    if (has("Source")) {
      return "prop_sf";
    }
    return "property";
  }

  static const struct
  {
    const char* Text;
    const char* Prefix;
  } prefixes[] = {
    { "Variable", "variable" }, { "Polic", "policy" },      { "Module", "module" },
    { "Name", "name" },         { "Introduction", "name" }, { "Usage", "usage" },
    { "Description", "desc" },  { "Generators", "gen" },    { "Options", "opt" },
    { "Copyright", "copy" },    { "See Also", "see" },      { "SingleItem", "single_item" },
  };
  for (const auto& p : prefixes) {
    if (has(p.Text)) {
      return p.Prefix;
    }
  }

  std::cerr << "WARNING: ComputeSectionLinkPrefix failed for \"" << name << "\"\n";
  return "other";
}
