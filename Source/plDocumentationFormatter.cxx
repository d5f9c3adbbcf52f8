/*
 * Holds what the output forms share: splitting help text into blocks, finding addresses in it and
 * naming link anchors. PrintFormatted cuts a text into preformatted blocks and paragraphs and
 * hands each to PrintPreformatted or PrintParagraph, so the form decides how they look.
 * PrintWithLinks does the same for addresses through two printers passed by the caller. The
 * header, footer and index do nothing here, so a form without them need not define them.
 */
#include "plDocumentationFormatter.h"

#include <cstring>
#include <iostream>

namespace {

const char* const plDocumentationLinkPrefixes[] = { "http://", "ftp://", "mailto:" };

bool plDocumentationIsHyperlinkChar(char c)
{
  // The test for the null character is needed because strchr also finds the terminator of its own
  // string; without it the scan in PrintWithLinks would run past the end of the text.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
    (c != '\0' && std::strchr("&-./:=?@_~", c) != nullptr);
}

// Whether a web or mail address starts at `p`.
bool plDocumentationIsLinkStart(const char* p)
{
  for (const char* prefix : plDocumentationLinkPrefixes) {
    if (std::strncmp(p, prefix, std::strlen(prefix)) == 0) {
      return true;
    }
  }
  return false;
}

} // namespace

plDocumentationFormatter::~plDocumentationFormatter() = default;

void plDocumentationFormatter::PrintHeader(const char*, const char*, std::ostream&) {}

void plDocumentationFormatter::PrintFooter(std::ostream&) {}

void plDocumentationFormatter::PrintIndex(std::ostream&,
                                          const std::vector<const plDocumentationSection*>&)
{
}

// "A\n  b\n  c\nD" gives the paragraph "A\n", one preformatted block "  b\n  c\n" and the
// paragraph "D". Line breaks stay in the pieces.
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
    // Empty when the text ended with the preformatted block.
    if (!paragraph.empty()) {
      this->PrintParagraph(os, paragraph.c_str());
    }
  }
}

std::string plDocumentationFormatter::ComputeSectionLinkPrefix(const std::string& name) const
{
  auto has = [&name](const char* text) { return name.find(text) != std::string::npos; };

  // The order of the tests decides: "Properties Description" gives "property" and never reaches
  // "Description" in the table below.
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

void plDocumentationFormatter::PrintWithLinks(std::ostream& os,
                                              const char* text,
                                              TextPrinter plain,
                                              TextPrinter link)
{
  const char* run = text;
  const char* p = text;
  while (*p) {
    if (!plDocumentationIsLinkStart(p)) {
      ++p;
      continue;
    }
    // May pass an empty string, for instance when the text begins with an address.
    plain(os, std::string(run, p));
    run = p;
    // Moves at least one character, since every prefix starts with a letter, so the outer loop
    // cannot stall.
    while (plDocumentationIsHyperlinkChar(*p)) {
      ++p;
    }
    link(os, std::string(run, p));
    run = p;
  }
  plain(os, std::string(run, p));
}
