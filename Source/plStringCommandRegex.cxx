// string(REGEX ...) and the match variables PLON_MATCH_0..9.
#include "plStringCommand.h"

#include "hosys/RegularExpression.h"
#include "plMakefile.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string MatchVariableName(int i)
{
  char name[32];
  std::snprintf(name, sizeof(name), "PLON_MATCH_%d", i);
  return name;
}

std::string JoinInput(std::vector<std::string> const& args, std::size_t first)
{
  std::string input;
  for (std::size_t i = first; i < args.size(); ++i) {
    input += args[i];
  }
  return input;
}

} // namespace

void plStringCommand::ClearMatches(plMakefile* mf)
{
  for (int i = 0; i < 10; ++i) {
    std::string const name = MatchVariableName(i);
    mf->AddDefinition(name, "");
    mf->MarkVariableAsUsed(name);
  }
}

void plStringCommand::StoreMatches(plMakefile* mf, plsys::RegularExpression const& re)
{
  for (int i = 0; i < 10; ++i) {
    std::string const name = MatchVariableName(i);
    mf->AddDefinition(name, re.group_text(i).c_str());
    mf->MarkVariableAsUsed(name);
  }
}

bool plStringCommand::HandleRegexCommand(std::vector<std::string> const& args)
{
  if (args.size() < 2) {
    this->SetError("sub-command REGEX requires a mode to be specified.");
    return false;
  }
  const std::string& mode = args[1];
  if (mode == "MATCH") {
    if (args.size() < 5) {
      this->SetError("sub-command REGEX, mode MATCH needs at least 5 arguments total to "
                     "command.");
      return false;
    }
    return this->RegexMatch(args);
  }
  if (mode == "MATCHALL") {
    if (args.size() < 5) {
      this->SetError("sub-command REGEX, mode MATCHALL needs at least 5 arguments total to "
                     "command.");
      return false;
    }
    return this->RegexMatchAll(args);
  }
  if (mode == "REPLACE") {
    if (args.size() < 6) {
      this->SetError("sub-command REGEX, mode REPLACE needs at least 6 arguments total to "
                     "command.");
      return false;
    }
    return this->RegexReplace(args);
  }
  this->SetError("sub-command REGEX does not recognize mode " + mode);
  return false;
}

bool plStringCommand::RegexMatch(std::vector<std::string> const& args)
{
  const std::string& regex = args[2];
  const std::string& outvar = args[3];
  std::string const input = JoinInput(args, 4);

  ClearMatches(this->Makefile);
  plsys::RegularExpression re;
  if (!re.compile(regex.c_str())) {
    this->SetError("sub-command REGEX, mode MATCH failed to compile regex \"" + regex + "\".");
    return false;
  }
  std::string output;
  if (re.find(input.c_str())) {
    StoreMatches(this->Makefile, re);
    std::string::size_type const l = re.group_start(0);
    std::string::size_type const r = re.group_end(0);
    if (l == r) {
      this->SetError("sub-command REGEX, mode MATCH regex \"" + regex +
                     "\" matched an empty string.");
      return false;
    }
    output = input.substr(l, r - l);
  }
  this->Makefile->AddDefinition(outvar, output.c_str());
  return true;
}

bool plStringCommand::RegexMatchAll(std::vector<std::string> const& args)
{
  const std::string& regex = args[2];
  const std::string& outvar = args[3];
  std::string const input = JoinInput(args, 4);

  ClearMatches(this->Makefile);
  plsys::RegularExpression re;
  if (!re.compile(regex.c_str())) {
    this->SetError("sub-command REGEX, mode MATCHALL failed to compile regex \"" + regex + "\".");
    return false;
  }
  // Each search starts at the rest of the input, which the expression sees as a beginning.
  std::string output;
  const char* p = input.c_str();
  while (re.find(p)) {
    StoreMatches(this->Makefile, re);
    std::string::size_type const l = re.group_start(0);
    std::string::size_type const r = re.group_end(0);
    if (l == r) {
      this->SetError("sub-command REGEX, mode MATCHALL regex \"" + regex +
                     "\" matched an empty string.");
      return false;
    }
    if (!output.empty()) {
      output += ';';
    }
    output.append(p + l, r - l);
    p += r;
  }
  this->Makefile->AddDefinition(outvar, output.c_str());
  return true;
}

bool plStringCommand::RegexReplace(std::vector<std::string> const& args)
{
  const std::string& regex = args[2];
  const std::string& replace = args[3];
  const std::string& outvar = args[4];

  // The replace expression is checked before anything else changes.
  std::vector<RegexReplacement> replacement;
  std::string::size_type l = 0;
  while (l < replace.length()) {
    std::string::size_type const r = replace.find('\\', l);
    if (r == std::string::npos) {
      replacement.emplace_back(replace.substr(l));
      break;
    }
    if (r > l) {
      replacement.emplace_back(replace.substr(l, r - l));
    }
    if (r == replace.length() - 1) {
      this->SetError("sub-command REGEX, mode REPLACE: replace-expression ends in a "
                     "backslash.");
      return false;
    }
    char const c = replace[r + 1];
    if (c >= '0' && c <= '9') {
      replacement.emplace_back(static_cast<int>(c - '0'));
    } else if (c == 'n') {
      replacement.emplace_back(std::string("\n"));
    } else if (c == '\\') {
      replacement.emplace_back(std::string("\\"));
    } else {
      std::string e = "sub-command REGEX, mode REPLACE: Unknown escape \"";
      e += replace.substr(r, 2);
      e += "\" in replace-expression.";
      this->SetError(e);
      return false;
    }
    l = r + 2;
  }

  std::string const input = JoinInput(args, 5);

  ClearMatches(this->Makefile);
  plsys::RegularExpression re;
  if (!re.compile(regex.c_str())) {
    this->SetError("sub-command REGEX, mode REPLACE failed to compile regex \"" + regex + "\".");
    return false;
  }

  std::string output;
  std::string::size_type base = 0;
  while (re.find(input.c_str() + base)) {
    StoreMatches(this->Makefile, re);
    std::string::size_type const l2 = re.group_start(0);
    std::string::size_type const r = re.group_end(0);
    output.append(input, base, l2);
    if (l2 == r) {
      this->SetError("sub-command REGEX, mode REPLACE regex \"" + regex +
                     "\" matched an empty string.");
      return false;
    }
    for (RegexReplacement const& piece : replacement) {
      if (piece.group < 0) {
        output += piece.text;
        continue;
      }
      std::string::size_type const start = re.group_start(piece.group);
      std::string::size_type const end = re.group_end(piece.group);
      if (start == std::string::npos || end == std::string::npos) {
        this->SetError("sub-command REGEX, mode REPLACE: replace expression \"" + replace +
                       "\" contains an out-of-range escape for regex \"" + regex + "\".");
        return false;
      }
      output.append(input, base + start, end - start);
    }
    base += r;
  }
  output.append(input, base, std::string::npos);
  this->Makefile->AddDefinition(outvar, output.c_str());
  return true;
}
