// file(STRINGS): the printable strings of a text, binary or hex file.
#include "plFileCommand.h"

#include "plHexFileConverter.h"
#include "plMakefile.h"

#include "hosys/RegularExpression.h"
#include "hosys/SystemTools.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// What one STRINGS call keeps and how it limits the scan.
struct StringsScan
{
  // Zero lets empty lines through as empty strings.
  unsigned int minLength = 0;
  unsigned int maxLength = 0;
  // Negative means no limit, so a LIMIT_INPUT of 0 is a real limit that reads nothing.
  int limitInput = -1;
  int limitOutput = -1;
  // Zero means no limit, so LIMIT_COUNT 0 acts as if it were not given.
  unsigned int limitCount = 0;
  plsys::RegularExpression regex;
  bool haveRegex = false;
  bool newlineConsume = false;

  std::vector<std::string> strings;
  int outputSize = 0;

  bool CountReached() const { return this->limitCount && this->strings.size() >= this->limitCount; }

  // Stores s when it passes the filters; false when the output limit is reached.
  bool Offer(std::string const& s)
  {
    // A filtered string returns true as well: it adds nothing to the output size and the scan goes
    // on.
    if (s.length() < this->minLength || (this->haveRegex && !this->regex.find(s.c_str()))) {
      return true;
    }
    // The extra one stands for the separator in the final list. With limitOutput 10, "abcd" brings
    // the sum to 5 and is kept; "efgh" brings it to 10 and is refused, so the sum for the kept
    // strings stays below the limit.
    this->outputSize += static_cast<int>(s.size()) + 1;
    if (this->limitOutput >= 0 && this->outputSize >= this->limitOutput) {
      return false;
    }
    this->strings.push_back(s);
    return true;
  }

  // Collects characters in s and offers it where a string ends: at a newline, a byte that is not
  // printable, the maximum length or the end of input. A false Offer stops the scan, and s is
  // emptied first so that the step after the loop does not offer the refused string again.
  void Scan(std::istream& fin)
  {
    std::string s;
    // Counted, not asked of the stream: a device has no position.
    for (int read = 0; !this->CountReached() && (this->limitInput < 0 || read < this->limitInput);
         ++read) {
      char cc;
      if (!fin.get(cc)) {
        break;
      }
      int const c = static_cast<unsigned char>(cc);
      if (c == '\n' && !this->newlineConsume) {
        if (!this->Offer(s)) {
          s.clear();
          break;
        }
        s.clear();
      } else if (c == '\r') {
        // Carriage returns neither join nor end strings.
      } else if ((c >= 0x20 && c < 0x7F) || c == '\t' || (c == '\n' && this->newlineConsume)) {
        s += static_cast<char>(c);
      } else {
        // Unlike a newline, such a byte offers nothing when s is empty, so a run of binary bytes
        // yields no empty strings. Bytes from 0x80 up land here too, which splits text at
        // non-ASCII letters.
        if (!s.empty() && !this->Offer(s)) {
          s.clear();
          break;
        }
        s.clear();
      }
      // With maxLength 4, "abcdefghij" is offered as "abcd", "efgh" and, at the end of input,
      // "ij".
      if (this->maxLength > 0 && s.size() == this->maxLength) {
        if (!this->Offer(s)) {
          s.clear();
          break;
        }
        s.clear();
      }
    }
    // Text cut off by the input limit or the end of the file still counts: limitInput 3 on
    // "abcdef" offers "abc".
    if (!this->CountReached() && !s.empty()) {
      this->Offer(s);
    }
  }
};

enum class StringsArg
{
  None,
  LimitInput,
  LimitOutput,
  LimitCount,
  LengthMinimum,
  LengthMaximum,
  Regex
};

// Indexed by StringsArg for error texts, so the order must match the enumerators.
const char* const StringsArgNames[] = {
  "", "LIMIT_INPUT", "LIMIT_OUTPUT", "LIMIT_COUNT", "LENGTH_MINIMUM", "LENGTH_MAXIMUM", "REGEX"
};

} // namespace

bool plFileCommand::HandleStringsCommand(std::vector<std::string> const& args)
{
  if (args.size() < 3) {
    this->SetError("STRINGS requires a file name and output variable");
    return false;
  }
  std::string fileName = this->SourcePath(args[1]);
  std::string const& outVar = args[2];

  StringsScan scan;
  bool hexConversion = true;
  StringsArg expect = StringsArg::None;
  for (std::size_t i = 3; i < args.size(); ++i) {
    std::string const& arg = args[i];
    // Option words are tested before values, so an option cannot take one of them as its value.
    if (arg == "LIMIT_INPUT") {
      expect = StringsArg::LimitInput;
    } else if (arg == "LIMIT_OUTPUT") {
      expect = StringsArg::LimitOutput;
    } else if (arg == "LIMIT_COUNT") {
      expect = StringsArg::LimitCount;
    } else if (arg == "LENGTH_MINIMUM") {
      expect = StringsArg::LengthMinimum;
    } else if (arg == "LENGTH_MAXIMUM") {
      expect = StringsArg::LengthMaximum;
    } else if (arg == "REGEX") {
      expect = StringsArg::Regex;
    } else if (arg == "NEWLINE_CONSUME") {
      scan.newlineConsume = true;
      expect = StringsArg::None;
    } else if (arg == "NO_HEX_CONVERSION") {
      hexConversion = false;
      expect = StringsArg::None;
    } else if (expect == StringsArg::Regex) {
      if (!scan.regex.compile(arg.c_str())) {
        this->SetError("STRINGS option REGEX value \"" + arg + "\" could not be compiled.");
        return false;
      }
      scan.haveRegex = true;
      expect = StringsArg::None;
    } else if (expect != StringsArg::None) {
      int value = 0;
      if (std::sscanf(arg.c_str(), "%d", &value) != 1 || value < 0) {
        this->SetError(std::string("STRINGS option ") + StringsArgNames[int(expect)] + " value \"" +
                       arg + "\" is not an unsigned integer.");
        return false;
      }
      switch (expect) {
        case StringsArg::LimitInput:
          scan.limitInput = value;
          break;
        case StringsArg::LimitOutput:
          scan.limitOutput = value;
          break;
        case StringsArg::LimitCount:
          scan.limitCount = static_cast<unsigned int>(value);
          break;
        case StringsArg::LengthMinimum:
          scan.minLength = static_cast<unsigned int>(value);
          break;
        default:
          // Only LengthMaximum gets here: None and Regex are handled by other branches.
          scan.maxLength = static_cast<unsigned int>(value);
          break;
      }
      expect = StringsArg::None;
    } else {
      // A value resets expect, so in LIMIT_COUNT 3 4 the 4 ends up here.
      this->SetError("STRINGS given unknown argument \"" + arg + "\"");
      return false;
    }
  }

  // As for READ: a pipe never, a device only with a LIMIT_INPUT.
  if (plsys::SystemTools::FileExists(fileName.c_str()) &&
      !plsys::SystemTools::FileIsRegular(fileName.c_str()) &&
      !plsys::SystemTools::FileIsDirectory(fileName.c_str()) &&
      (scan.limitInput < 0 || plsys::SystemTools::FileIsFIFO(fileName.c_str()))) {
    this->SetError("STRINGS of " + fileName + ": not a regular file.");
    return false;
  }
  if (hexConversion) {
    std::string const binaryFileName = std::string(this->Makefile->GetStartOutputDirectory()) +
      "/PlonFiles/FileCommandStringsBinaryFile";
    if (plHexFileConverter::TryConvert(fileName.c_str(), binaryFileName.c_str())) {
      // Only a successful conversion redirects the read; otherwise the named file is scanned as it
      // stands.
      fileName = binaryFileName;
    }
  }

  std::ifstream fin(fileName.c_str(), std::ios::in | std::ios::binary);
  if (!fin) {
    this->SetError("STRINGS file \"" + fileName + "\" cannot be read.");
    return false;
  }
  scan.Scan(fin);

  std::string output;
  const char* sep = "";
  for (std::string const& s : scan.strings) {
    output += sep;
    sep = ";";
    for (char c : s) {
      // A semicolon inside a string is escaped, so "a;b" goes out as "a\;b" and stays one list
      // element.
      if (c == ';') {
        output += '\\';
      }
      output += c;
    }
  }
  this->Makefile->AddDefinition(outVar, output.c_str());
  return true;
}
