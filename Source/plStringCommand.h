// plStringCommand: the script command `string`; computes strings (regular expressions,
// replacing, comparing, configuring, case, length, substrings, random text) into variables,
// and owns the match variables PLON_MATCH_0..9.  Prototype owned by the command table; each
// call runs on a fresh clone.
#ifndef plStringCommand_h
#define plStringCommand_h

#include "plCommandBase.h"

#include <string>
#include <vector>

class plMakefile;

namespace plsys {
class RegularExpression;
}

class plStringCommand : public plCommandBase<plStringCommand>
{
public:
  static constexpr const char* ClassName = "plStringCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "string"; }
  const char* GetTerseDocumentation() override { return "String operations."; }
  const char* GetFullDocumentation() override;

  // Sets PLON_MATCH_0..9 of the innermost scope to the empty string.
  static void ClearMatches(plMakefile* mf);
  // Sets PLON_MATCH_0..9 from the last successful find of `re`.
  static void StoreMatches(plMakefile* mf, plsys::RegularExpression const& re);

  // One piece of a parsed replace expression: literal text, or a reference to a group.
  struct RegexReplacement
  {
    RegexReplacement(const std::string& s)
      : group(-1)
      , text(s)
    {
    }
    RegexReplacement(int n)
      : group(n)
    {
    }
    int group;        // 0..9 for a group of the match, -1 for literal text
    std::string text; // the literal text; empty for a group
  };

protected:
  bool HandleRegexCommand(std::vector<std::string> const& args);
  bool RegexMatch(std::vector<std::string> const& args);
  bool RegexMatchAll(std::vector<std::string> const& args);
  bool RegexReplace(std::vector<std::string> const& args);
  bool HandleReplaceCommand(std::vector<std::string> const& args);
  bool HandleToUpperLowerCommand(std::vector<std::string> const& args, bool toUpper);
  bool HandleCompareCommand(std::vector<std::string> const& args);
  bool HandleAsciiCommand(std::vector<std::string> const& args);
  bool HandleConfigureCommand(std::vector<std::string> const& args);
  bool HandleLengthCommand(std::vector<std::string> const& args);
  bool HandleSubstringCommand(std::vector<std::string> const& args);
  bool HandleStripCommand(std::vector<std::string> const& args);
  bool HandleRandomCommand(std::vector<std::string> const& args);
};

#endif
