// plMakefile: variable references in strings (parser-driven expansion, the @ONLY form that
// configured files use, bad-reference reports under PLP0010, and reference removal).
#include "plMakefile.h"

#include "hosys/RegularExpression.h"
#include "plCommandArgumentParserHelper.h"
#include "plSystemTools.h"

#include <sstream>

// Replaces or strips variable references in strings, changing the caller's string in place.
// Expansion leaves early when the text cannot need it, then goes either through a small regex loop
// for the @ONLY form or through the command argument parser. The parser's result is taken over
// only on complete success; otherwise the text stays as it was and a message is issued, with
// PLP0010 deciding how severe a syntax error is. Removal works by regular expressions alone and
// looks up no variable.
const char* plMakefile::ExpandVariablesInString(std::string& source)
{
  return this->ExpandVariablesInString(source, false, false);
}

// The returned pointer is the buffer of source, on failure too, so it holds only until source is
// next changed or destroyed.
const char* plMakefile::ExpandVariablesInString(std::string& source,
                                                bool escapeQuotes,
                                                bool noEscapes,
                                                bool atOnly,
                                                const char* filename,
                                                long long line,
                                                bool removeEmpty,
                                                bool replaceAt)
{
  // Most arguments hold no reference at all: keep the parser and the variable reads (with
  // their watch reports) away from them.
  if (!MayNeedExpansion(source)) {
    return source.c_str();
  }

  if (atOnly) {
    // The loop below handles no escapes and drops undefined names, so the flags have to say the
    // same. A mismatch is reported, but the expansion still runs.
    if (!noEscapes || !removeEmpty || !replaceAt) {
      this->IssueMessage(plon::INTERNAL_ERROR,
                         "ExpandVariablesInString @ONLY called on something with escapes.");
    }
    std::string input;
    // Moving the text out leaves source empty for rebuilding, while rest walks over a buffer that
    // does not change.
    input.swap(source);
    const char* rest = input.c_str();
    while (this->AtVariableRegex.find(rest)) {
      std::string::size_type start = this->AtVariableRegex.group_start(0);
      std::string::size_type end = this->AtVariableRegex.group_end(0);
      source.append(rest, start);
      // Offsets count from rest, and both @ signs are cut off: in x@AB@y start is 1 and end is 5,
      // which gives the 2 characters from offset 2. An appended value is not scanned again.
      std::string var(rest + start + 1, end - start - 2);
      if (const char* val = this->GetDefinition(var)) {
        if (escapeQuotes) {
          source += plSystemTools::EscapeQuotes(val);
        } else {
          source += val;
        }
      }
      rest += end;
    }
    source += rest;
    return source.c_str();
  }

  plCommandArgumentParserHelper parser;
  parser.SetMakefile(this);
  parser.SetLineFile(line, filename);
  parser.SetEscapeQuotes(escapeQuotes);
  parser.SetNoEscapeMode(noEscapes);
  parser.SetReplaceAtSyntax(replaceAt);
  parser.SetRemoveEmpty(removeEmpty);
  // ParseString runs only when ParseSimpleString returns false. Even a successful parse is
  // rejected below if it left an error text.
  int res = parser.ParseSimpleString(source) ? 1 : parser.ParseString(source.c_str(), 0);
  const char* emsg = parser.GetError();
  if (res && !*emsg) {
    parser.TakeResult(source);
    return source.c_str();
  }

  std::ostringstream error;
  error << "Syntax error in plon code ";
  if (filename && line > 0) {
    error << "at\n"
          << "  " << filename << ":" << line << "\n";
  }
  error << "when parsing string\n"
        << "  " << source << "\n";
  error << emsg;

  // A text that parsed but drew a complaint from the parser is always an error; a real
  // syntax error is judged by the policy on bad references.
  plon::MessageType mtype = plon::FATAL_ERROR;
  if (!res) {
    plPolicies* policies = this->GetPolicyTable();
    switch (this->GetPolicyStatus(plPolicies::PLP0010)) {
      case plPolicies::OLD:
        mtype = plon::AUTHOR_WARNING;
        break;
      case plPolicies::WARN:
        error << "\n" << policies->GetPolicyWarning(plPolicies::PLP0010);
        mtype = plon::AUTHOR_WARNING;
        break;
      case plPolicies::REQUIRED_IF_USED:
      case plPolicies::REQUIRED_ALWAYS:
        error << "\n" << policies->GetRequiredPolicyError(plPolicies::PLP0010);
        plSystemTools::SetFatalErrorOccured();
        break;
      case plPolicies::NEW:
      default:
        plSystemTools::SetFatalErrorOccured();
        break;
    }
  }
  this->IssueMessage(mtype, error.str());
  return source.c_str();
}

void plMakefile::RemoveVariablesInString(std::string& source, bool atOnly) const
{
  if (!atOnly) {
    plsys::RegularExpression var("(\\${[A-Za-z_0-9]*})");
    // Each search restarts at the beginning, so a reference formed by a removal goes too: ${A${B}}
    // becomes ${A} and then nothing.
    while (var.find(source)) {
      source.erase(var.group_start(0), var.group_end(0) - var.group_start(0));
    }
    plsys::RegularExpression varb("(\\$ENV{[A-Za-z_0-9]*})");
    while (varb.find(source)) {
      source.erase(varb.group_start(0), varb.group_end(0) - varb.group_start(0));
    }
  }
  plsys::RegularExpression var2("(@[A-Za-z_0-9]*@)");
  while (var2.find(source)) {
    source.erase(var2.group_start(0), var2.group_end(0) - var2.group_start(0));
  }
}
