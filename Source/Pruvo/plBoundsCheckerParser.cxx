/*
 * Turns the elements of a bounds checker report into a list of defect numbers and a text log.
 * StartElement receives each opening tag, records leaks directly and sends errors to ParseError,
 * which looks their category up in a table. The log takes in every element, whether or not it
 * named a defect.
 */
#include "Pruvo/plBoundsCheckerParser.h"

#include "Pruvo/plPruvo.h"
#include "plXMLSafe.h"

#include <cstring>

namespace {

// Defect types of plPruvoMemCheckHandler's tables.
enum
{
  ABR = 0,
  ABW = 1,
  FMM = 7,
  FMR = 8,
  FMW = 9,
  MLK = 14
};

struct BoundsCheckerCategory
{
  const char* Category;
  int Type;
};

// Categories are matched by exact text, so "Read Overrun" yields 0 (ABR). The null entry ends the
// search loop and must stay last.
const BoundsCheckerCategory plPruvoMemCheckBoundsChecker[] = { { "Write Overrun", ABW },
                                                               { "Read Overrun", ABR },
                                                               { "Memory Overrun", ABW },
                                                               { "Allocation Conflict", FMM },
                                                               { "Bad Pointer Use", FMW },
                                                               { "Dangling Pointer", FMR },
                                                               { nullptr, 0 } };

} // namespace

void plBoundsCheckerParser::StartElement(const char* name, const char** atts)
{
  if (std::strcmp(name, "MemoryLeak") == 0 || std::strcmp(name, "ResourceLeak") == 0) {
    this->Errors.push_back(MLK);
  } else if (std::strcmp(name, "Error") == 0 || std::strcmp(name, "Dangling Pointer") == 0) {
    this->ParseError(atts);
  }
  this->Log += name;
  this->Log += ":\n";
  // The attributes come as alternating names and values, closed by a null pointer.
  for (int i = 0; atts[i] && atts[i + 1]; i += 2) {
    this->Log += "   " + plXMLSafe(atts[i]).str() + " - " + plXMLSafe(atts[i + 1]).str() + "\n";
  }
  this->Log += "\n";
}

void plBoundsCheckerParser::ParseError(const char** atts)
{
  const char* category = GetAttribute("ErrorCategory", atts);
  if (!category) {
    // An error without a category still counts, as ABW, so the number of defects matches the
    // number of errors reported.
    this->Errors.push_back(ABW);
    plPruvoLog(this->Driver, ERROR_MESSAGE, "No Category found in Bounds checker XML\n");
    return;
  }
  for (const BoundsCheckerCategory* c = plPruvoMemCheckBoundsChecker; c->Category; ++c) {
    if (std::strcmp(category, c->Category) == 0) {
      this->Errors.push_back(c->Type);
      return;
    }
  }
  // A category outside the table is counted the same way, and its name goes to the driver's log.
  this->Errors.push_back(ABW);
  plPruvoLog(
    this->Driver, ERROR_MESSAGE, "Found unknown Bounds Checker error " << category << std::endl);
}

// The result points into atts and is not a copy.
const char* plBoundsCheckerParser::GetAttribute(const char* name, const char** atts)
{
  for (int i = 0; atts[i] && atts[i + 1]; i += 2) {
    if (std::strcmp(atts[i], name) == 0) {
      return atts[i + 1];
    }
  }
  return nullptr;
}
