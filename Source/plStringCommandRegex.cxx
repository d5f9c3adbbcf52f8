// string(REGEX ...) and the match variables PLON_MATCH_0..9.
#include "plStringCommand.h"

#include "hosys/RegularExpression.h"
#include "plMakefile.h"
#include "plRegexCache.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Every MATCHES and REGEX sets all ten, so the names are made once.
const std::string MatchVariableNames[10] = { "PLON_MATCH_0", "PLON_MATCH_1", "PLON_MATCH_2",
                                             "PLON_MATCH_3", "PLON_MATCH_4", "PLON_MATCH_5",
                                             "PLON_MATCH_6", "PLON_MATCH_7", "PLON_MATCH_8",
                                             "PLON_MATCH_9" };

std::string JoinInput(std::vector<std::string> const& args, std::size_t first)
{
  std::string input;
  for (std::size_t i = first; i < args.size(); ++i) {
    input += args[i];
  }
  return input;
}

// The checks below are worded alike in every mode but for the mode's name.

// The mode's argument count (the sub-command and the mode included) must reach `needed`.
bool HasArguments(plCommand* cmd, std::vector<std::string> const& args, std::size_t needed)
{
  if (args.size() < needed) {
    cmd->SetError("sub-command REGEX, mode " + args[1] + " needs at least " +
                  std::to_string(needed) + " arguments total to command.");
    return false;
  }
  return true;
}

// The match variables are cleared before the expression is compiled, so that a failed
// compile leaves none of an earlier match behind.
bool CompileRegex(plCommand* cmd,
                  plsys::RegularExpression& re,
                  std::string const& regex,
                  const char* mode)
{
  plStringCommand::ClearMatches(cmd->GetMakefile());
  if (!plRegexCache::Compile(regex, re)) {
    cmd->SetError(std::string("sub-command REGEX, mode ") + mode + " failed to compile regex \"" +
                  regex + "\".");
    return false;
  }
  return true;
}

// After a successful find: stores the match variables and gives the bounds of the whole
// match.  An empty match is an error in every mode: MATCHALL and REPLACE could never get past
// it.
bool TakeMatch(plCommand* cmd,
               plsys::RegularExpression const& re,
               std::string const& regex,
               const char* mode,
               std::string::size_type& l,
               std::string::size_type& r)
{
  plStringCommand::StoreMatches(cmd->GetMakefile(), re);
  l = re.group_start(0);
  r = re.group_end(0);
  if (l == r) {
    cmd->SetError(std::string("sub-command REGEX, mode ") + mode + " regex \"" + regex +
                  "\" matched an empty string.");
    return false;
  }
  return true;
}

// After a find that returned false: whether it gave up because the expression needed more
// work than one search may do; the command then fails rather than report no match.
bool TooMuchWork(plCommand* cmd,
                 plsys::RegularExpression const& re,
                 std::string const& regex,
                 const char* mode)
{
  if (!re.work_exhausted()) {
    return false;
  }
  cmd->SetError(std::string("sub-command REGEX, mode ") + mode + " regex \"" + regex +
                "\" needs too much work to match.");
  return true;
}

} // namespace

void plStringCommand::ClearMatches(plMakefile* mf)
{
  for (std::string const& name : MatchVariableNames) {
    mf->AddDefinition(name, "");
    mf->MarkVariableAsUsed(name);
  }
}

void plStringCommand::StoreMatches(plMakefile* mf, plsys::RegularExpression const& re)
{
  for (int i = 0; i < 10; ++i) {
    std::string const& name = MatchVariableNames[i];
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
    return HasArguments(this, args, 5) && this->RegexMatch(args);
  }
  if (mode == "MATCHALL") {
    return HasArguments(this, args, 5) && this->RegexMatchAll(args);
  }
  if (mode == "REPLACE") {
    return HasArguments(this, args, 6) && this->RegexReplace(args);
  }
  this->SetError("sub-command REGEX does not recognize mode " + mode);
  return false;
}

bool plStringCommand::RegexMatch(std::vector<std::string> const& args)
{
  const std::string& regex = args[2];
  const std::string& outvar = args[3];
  std::string const input = JoinInput(args, 4);

  plsys::RegularExpression re;
  if (!CompileRegex(this, re, regex, "MATCH")) {
    return false;
  }
  std::string output;
  if (re.find(input.c_str())) {
    std::string::size_type l;
    std::string::size_type r;
    if (!TakeMatch(this, re, regex, "MATCH", l, r)) {
      return false;
    }
    output = input.substr(l, r - l);
  } else if (TooMuchWork(this, re, regex, "MATCH")) {
    return false;
  }
  this->Makefile->AddDefinition(outvar, output.c_str());
  return true;
}

bool plStringCommand::RegexMatchAll(std::vector<std::string> const& args)
{
  const std::string& regex = args[2];
  const std::string& outvar = args[3];
  std::string const input = JoinInput(args, 4);

  plsys::RegularExpression re;
  if (!CompileRegex(this, re, regex, "MATCHALL")) {
    return false;
  }
  // Each search starts at the rest of the input, which the expression sees as a beginning.
  std::string output;
  const char* p = input.c_str();
  while (re.find(p)) {
    std::string::size_type l;
    std::string::size_type r;
    if (!TakeMatch(this, re, regex, "MATCHALL", l, r)) {
      return false;
    }
    if (!output.empty()) {
      output += ';';
    }
    output.append(p + l, r - l);
    p += r;
  }
  if (TooMuchWork(this, re, regex, "MATCHALL")) {
    return false;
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

  plsys::RegularExpression re;
  if (!CompileRegex(this, re, regex, "REPLACE")) {
    return false;
  }

  std::string output;
  std::string::size_type base = 0;
  while (re.find(input.c_str() + base)) {
    std::string::size_type l2;
    std::string::size_type r;
    if (!TakeMatch(this, re, regex, "REPLACE", l2, r)) {
      return false;
    }
    output.append(input, base, l2);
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
  if (TooMuchWork(this, re, regex, "REPLACE")) {
    return false;
  }
  output.append(input, base, std::string::npos);
  this->Makefile->AddDefinition(outvar, output.c_str());
  return true;
}
