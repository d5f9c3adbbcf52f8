// The condition evaluator of if, elseif and while: the expanded words are reduced in five
// passes (parentheses, one-operand tests, comparisons, NOT, AND/OR) until one word is left.
// The words are not copied: the passes link and unlink places that point at them.
#include "plIfCommand.h"

#include "hosys/RegularExpression.h"
#include "plMakefile.h"
#include "plPolicies.h"
#include "plRegexCache.h"
#include "plStringCommand.h"
#include "plSystemTools.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A place holds a word of the condition or a result, the index of the place after it, and
// whether the word is a keyword (found once, so that the passes skip the other words quickly).
struct Place
{
  std::string const* Word;
  int Next;
  bool Keyword;
};
typedef std::vector<Place> plArgumentList;
// A place's index; End follows the last place of a list.
typedef int plArgumentIterator;
const plArgumentIterator End = -1;

const std::string TrueWord = "1";
const std::string FalseWord = "0";

std::string const& WordAt(plArgumentList const& places, plArgumentIterator at)
{
  return *places[at].Word;
}

// A directory without a driver has no policy table; the texts still come from one.
plPolicies* PoliciesOf(plMakefile* mf)
{
  if (plPolicies* p = mf->GetPolicies()) {
    return p;
  }
  static plPolicies fallback;
  return &fallback;
}

// Whether a target of that name can be used from this directory.  A directory that cannot
// search imported and global targets answers for its own targets only.
template<typename Makefile>
auto TargetExists(Makefile* mf, std::string const& name, int)
  -> decltype(mf->FindTargetToUse(name) != nullptr)
{
  return mf->FindTargetToUse(name) != nullptr;
}

template<typename Makefile>
bool TargetExists(Makefile* mf, std::string const& name, long)
{
  return mf->GetTargets().count(name) != 0;
}

void IncrementArguments(plArgumentList& newArgs,
                        plArgumentIterator& argP1,
                        plArgumentIterator& argP2)
{
  if (argP1 != End) {
    argP1 = newArgs[argP1].Next;
    argP2 = argP1;
    if (argP2 != End) {
      argP2 = newArgs[argP2].Next;
    }
  }
}

// The operator at arg and its operand at argP1 become one word.
void HandlePredicate(bool value,
                     bool& reducible,
                     plArgumentIterator arg,
                     plArgumentList& newArgs,
                     plArgumentIterator& argP1,
                     plArgumentIterator& argP2)
{
  newArgs[arg] = Place{ value ? &TrueWord : &FalseWord, newArgs[argP1].Next, false };
  argP1 = arg;
  IncrementArguments(newArgs, argP1, argP2);
  reducible = true;
}

// The left operand at arg, the operator and the right operand become one word.
void HandleBinaryOp(bool value,
                    bool& reducible,
                    plArgumentIterator arg,
                    plArgumentList& newArgs,
                    plArgumentIterator& argP1,
                    plArgumentIterator& argP2)
{
  newArgs[arg] = Place{ value ? &TrueWord : &FalseWord, newArgs[argP2].Next, false };
  argP1 = arg;
  IncrementArguments(newArgs, argP1, argP2);
  reducible = true;
}

enum Op
{
  OpLess,
  OpEqual,
  OpGreater
};

bool HandleVersionCompare(Op op, const char* lhsStr, const char* rhsStr)
{
  unsigned int lhs[4] = { 0, 0, 0, 0 };
  unsigned int rhs[4] = { 0, 0, 0, 0 };
  std::sscanf(lhsStr, "%u.%u.%u.%u", &lhs[0], &lhs[1], &lhs[2], &lhs[3]);
  std::sscanf(rhsStr, "%u.%u.%u.%u", &rhs[0], &rhs[1], &rhs[2], &rhs[3]);
  for (int i = 0; i < 4; ++i) {
    if (lhs[i] < rhs[i]) {
      return op == OpLess;
    }
    if (lhs[i] > rhs[i]) {
      return op == OpGreater;
    }
  }
  return op == OpEqual;
}

bool GetBooleanValue(std::string const& arg, plMakefile* mf)
{
  if (arg == "0") {
    return false;
  }
  if (arg == "1") {
    return true;
  }
  if (plSystemTools::IsOn(arg.c_str())) {
    return true;
  }
  if (plSystemTools::IsOff(arg.c_str())) {
    return false;
  }
  const char* begin = arg.c_str();
  char* end = nullptr;
  double d = std::strtod(begin, &end);
  if (end != begin && *end == '\0') {
    return d != 0.0;
  }
  return !plSystemTools::IsOff(mf->GetDefinition(arg));
}

bool GetBooleanValueOld(std::string const& arg, plMakefile* mf, bool oneArg)
{
  if (oneArg) {
    if (arg == "0") {
      return false;
    }
    if (arg == "1") {
      return true;
    }
    return !plSystemTools::IsOff(mf->GetDefinition(arg));
  }
  const char* def = mf->GetDefinition(arg);
  // The leading integer, read without wrapping: 4294967296 is not 0.
  if (!def && std::strtoll(arg.c_str(), nullptr, 10) != 0) {
    def = arg.c_str();
  }
  return !plSystemTools::IsOff(def);
}

bool GetBooleanValueWithAutoDereference(std::string const& newArg,
                                        plMakefile* mf,
                                        std::string& errorString,
                                        plPolicies::PolicyStatus policy,
                                        plon::MessageType& status,
                                        bool oneArg = false)
{
  switch (policy) {
    case plPolicies::NEW:
      return GetBooleanValue(newArg, mf);
    case plPolicies::OLD:
      return GetBooleanValueOld(newArg, mf, oneArg);
    case plPolicies::WARN:
    case plPolicies::REQUIRED_IF_USED:
    case plPolicies::REQUIRED_ALWAYS:
      break;
  }
  bool newResult = GetBooleanValue(newArg, mf);
  bool oldResult = GetBooleanValueOld(newArg, mf, oneArg);
  if (newResult == oldResult) {
    return newResult;
  }
  errorString = "An argument named \"";
  errorString += newArg;
  errorString += "\" appears in a conditional statement.  ";
  if (policy == plPolicies::WARN) {
    errorString += PoliciesOf(mf)->GetPolicyWarning(plPolicies::PLP0012);
    status = plon::AUTHOR_WARNING;
    return oldResult;
  }
  errorString += PoliciesOf(mf)->GetRequiredPolicyError(plPolicies::PLP0012);
  status = plon::FATAL_ERROR;
  return newResult;
}

// Every word is compared with every keyword of a pass, and few match: the first byte
// settles most comparisons.
bool IsWord(std::string const& word, const char* keyword)
{
  return !word.empty() && word[0] == keyword[0] && word == keyword;
}

// Whether the word means something to one of the passes.
bool IsKeyword(std::string const& word)
{
  // Every keyword starts with a parenthesis or a capital: most operands end here.
  char const first = word.empty() ? '\0' : word[0];
  if (first != '(' && first != ')' && (first < 'A' || first > 'Z')) {
    return false;
  }
  static const char* const keywords[] = {
    "(", ")", "EXISTS", "IS_DIRECTORY", "IS_SYMLINK", "IS_ABSOLUTE", "COMMAND", "POLICY",
    "TARGET", "DEFINED", "MATCHES", "LESS", "EQUAL", "GREATER", "STRLESS", "STREQUAL",
    "STRGREATER", "VERSION_LESS", "VERSION_EQUAL", "VERSION_GREATER", "IS_NEWER_THAN", "NOT",
    "AND", "OR",
  };
  for (const char* k : keywords) {
    if (IsWord(word, k)) {
      return true;
    }
  }
  return false;
}

inline bool IsWordAt(plArgumentList const& places, plArgumentIterator at, const char* keyword)
{
  return places[at].Keyword && IsWord(*places[at].Word, keyword);
}

// Passes 2 to 5 walk the words, each with the two that follow it, and apply their step at each
// place; a pass walks again while its step reduced something, since a reduction can bring an
// operator next to its operands.  A step gets the place, the two places after it (which a
// reduction moves) and the flag to set when it reduced something; it answers false to end the
// evaluation with an error.
template<typename Step>
bool ReduceWords(plArgumentList& newArgs, plArgumentIterator head, Step step)
{
  bool reducible;
  do {
    reducible = false;
    plArgumentIterator arg = head;
    plArgumentIterator argP1;
    plArgumentIterator argP2;
    while (arg != End) {
      argP1 = arg;
      IncrementArguments(newArgs, argP1, argP2);
      if (!step(arg, argP1, argP2, reducible)) {
        return false;
      }
      arg = newArgs[arg].Next;
    }
  } while (reducible);
  return true;
}

// The tests of a file name, in the order they are tried at one place.
struct FileTest
{
  const char* Name;
  bool (*Test)(const char* path);
};

const FileTest FileTests[] = {
  { "EXISTS", [](const char* path) { return plsys::SystemTools::FileExists(path); } },
  { "IS_DIRECTORY", &plsys::SystemTools::FileIsDirectory },
  { "IS_SYMLINK", &plsys::SystemTools::FileIsSymlink },
  { "IS_ABSOLUTE", &plsys::SystemTools::FileIsFullPath },
};

// Pass 2: tests with one operand, taken as written.
bool HandleLevel1(plArgumentList& newArgs,
                  plArgumentIterator head,
                  plMakefile* mf,
                  std::string&,
                  plon::MessageType&)
{
  return ReduceWords(newArgs, head, [&](auto arg, auto& argP1, auto& argP2, bool& reducible) {
    for (FileTest const& test : FileTests) {
      if (argP1 != End && IsWordAt(newArgs, arg, test.Name)) {
        HandlePredicate(
          test.Test(WordAt(newArgs, argP1).c_str()), reducible, arg, newArgs, argP1, argP2);
      }
    }
    if (argP1 != End && IsWordAt(newArgs, arg, "COMMAND")) {
      HandlePredicate(
        mf->CommandExists(WordAt(newArgs, argP1).c_str()), reducible, arg, newArgs, argP1, argP2);
    }
    if (argP1 != End && IsWordAt(newArgs, arg, "POLICY")) {
      plPolicies::PolicyID pid;
      HandlePredicate(PoliciesOf(mf)->GetPolicyID(WordAt(newArgs, argP1).c_str(), pid),
                      reducible,
                      arg,
                      newArgs,
                      argP1,
                      argP2);
    }
    if (argP1 != End && IsWordAt(newArgs, arg, "TARGET")) {
      HandlePredicate(
        TargetExists(mf, WordAt(newArgs, argP1), 0), reducible, arg, newArgs, argP1, argP2);
    }
    if (argP1 != End && IsWordAt(newArgs, arg, "DEFINED")) {
      std::string const& var = WordAt(newArgs, argP1);
      bool bdef;
      if (var.size() >= 5 && var.compare(0, 4, "ENV{") == 0 && var.back() == '}') {
        std::string env = var.substr(4, var.size() - 5);
        bdef = plsys::SystemTools::GetEnv(env.c_str()) != nullptr;
      } else {
        bdef = mf->IsDefinitionSet(var);
      }
      HandlePredicate(bdef, reducible, arg, newArgs, argP1, argP2);
    }
    return true;
  });
}

// The comparison families in the order they are tried at one place; each row names its
// operators in the order of Op.
enum ComparisonFamily
{
  NumericComparison,
  StringComparison,
  VersionComparison
};

const char* const ComparisonNames[][3] = {
  { "LESS", "EQUAL", "GREATER" },
  { "STRLESS", "STREQUAL", "STRGREATER" },
  { "VERSION_LESS", "VERSION_EQUAL", "VERSION_GREATER" },
};

bool FindComparison(std::string const& word, ComparisonFamily family, Op& op)
{
  for (Op o : { OpLess, OpEqual, OpGreater }) {
    if (IsWord(word, ComparisonNames[family][o])) {
      op = o;
      return true;
    }
  }
  return false;
}

template<typename T>
bool Relation(Op op, T lhs, T rhs)
{
  switch (op) {
    case OpLess:
      return lhs < rhs;
    case OpGreater:
      return lhs > rhs;
    case OpEqual:
      break;
  }
  return lhs == rhs;
}

// A number as sscanf's "%lg" reads it: a plain decimal integer (the usual operand) directly,
// anything else through sscanf itself.
bool ReadNumber(std::string const& text, double& value)
{
  std::size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
  std::size_t const digits = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - digits < 15) {
    ++i;
  }
  if (i == text.size() && i > digits) {
    value = std::strtod(text.c_str(), nullptr);
    return true;
  }
  return std::sscanf(text.c_str(), "%lg", &value) == 1;
}

bool Compare(ComparisonFamily family, Op op, std::string const& lhsText, std::string const& rhsText)
{
  switch (family) {
    case NumericComparison: {
      // Between texts that are not numbers no relation holds.
      double lhs;
      double rhs;
      return ReadNumber(lhsText, lhs) && ReadNumber(rhsText, rhs) && Relation(op, lhs, rhs);
    }
    case StringComparison:
      return Relation(op, std::strcmp(lhsText.c_str(), rhsText.c_str()), 0);
    case VersionComparison:
      break;
  }
  return HandleVersionCompare(op, lhsText.c_str(), rhsText.c_str());
}

// Pass 3: comparisons of a left and a right operand.
bool HandleLevel2(plArgumentList& newArgs,
                  plArgumentIterator head,
                  plMakefile* mf,
                  std::string& errorString,
                  plon::MessageType& status)
{
  return ReduceWords(newArgs, head, [&](auto arg, auto& argP1, auto& argP2, bool& reducible) {
    if (argP1 != End && argP2 != End && IsWordAt(newArgs, argP1, "MATCHES")) {
      // Copied: clearing the match variables may change the value it came from.
      std::string def = plIfCommand::GetVariableOrString(WordAt(newArgs, arg).c_str(), mf);
      std::string rex = WordAt(newArgs, argP2);
      plStringCommand::ClearMatches(mf);
      plsys::RegularExpression regEntry;
      if (!plRegexCache::Compile(rex, regEntry)) {
        errorString = "Regular expression \"" + rex + "\" cannot compile";
        status = plon::FATAL_ERROR;
        return false;
      }
      bool found = regEntry.find(def);
      // Giving up is no answer, so the condition cannot be evaluated.
      if (!found && regEntry.work_exhausted()) {
        errorString = "Regular expression \"" + rex + "\" needs too much work to match";
        status = plon::FATAL_ERROR;
        return false;
      }
      if (found) {
        plStringCommand::StoreMatches(mf, regEntry);
      }
      HandleBinaryOp(found, reducible, arg, newArgs, argP1, argP2);
    }
    // A MATCHES still standing here took no left operand: it and the word after it are false.
    if (argP1 != End && IsWordAt(newArgs, arg, "MATCHES")) {
      HandlePredicate(false, reducible, arg, newArgs, argP1, argP2);
    }
    for (ComparisonFamily family : { NumericComparison, StringComparison, VersionComparison }) {
      Op op;
      if (argP1 != End && argP2 != End && newArgs[argP1].Keyword &&
          FindComparison(WordAt(newArgs, argP1), family, op)) {
        std::string def = plIfCommand::GetVariableOrString(WordAt(newArgs, arg).c_str(), mf);
        std::string def2 = plIfCommand::GetVariableOrString(WordAt(newArgs, argP2).c_str(), mf);
        HandleBinaryOp(Compare(family, op, def, def2), reducible, arg, newArgs, argP1, argP2);
      }
    }
    if (argP1 != End && argP2 != End && IsWordAt(newArgs, argP1, "IS_NEWER_THAN")) {
      int fileIsNewer = 0;
      bool success = plsys::SystemTools::FileTimeCompare(
        WordAt(newArgs, arg).c_str(), WordAt(newArgs, argP2).c_str(), &fileIsNewer);
      HandleBinaryOp(
        !success || fileIsNewer == 1 || fileIsNewer == 0, reducible, arg, newArgs, argP1, argP2);
    }
    return true;
  });
}

// Pass 4: NOT takes the next word as its operand, whatever it is.
bool HandleLevel3(plArgumentList& newArgs,
                  plArgumentIterator head,
                  plMakefile* mf,
                  std::string& errorString,
                  plPolicies::PolicyStatus policy,
                  plon::MessageType& status)
{
  return ReduceWords(newArgs, head, [&](auto arg, auto& argP1, auto& argP2, bool& reducible) {
    if (argP1 != End && IsWordAt(newArgs, arg, "NOT")) {
      bool rhs =
        GetBooleanValueWithAutoDereference(WordAt(newArgs, argP1), mf, errorString, policy, status);
      HandlePredicate(!rhs, reducible, arg, newArgs, argP1, argP2);
    }
    return true;
  });
}

// Pass 5: AND and OR with equal precedence, folded from left to right.
bool HandleLevel4(plArgumentList& newArgs,
                  plArgumentIterator head,
                  plMakefile* mf,
                  std::string& errorString,
                  plPolicies::PolicyStatus policy,
                  plon::MessageType& status)
{
  return ReduceWords(newArgs, head, [&](auto arg, auto& argP1, auto& argP2, bool& reducible) {
    // AND is tried before OR at each place; both operands are always evaluated.
    for (bool isAnd : { true, false }) {
      if (argP1 != End && IsWordAt(newArgs, argP1, isAnd ? "AND" : "OR") && argP2 != End) {
        bool lhs =
          GetBooleanValueWithAutoDereference(WordAt(newArgs, arg), mf, errorString, policy, status);
        bool rhs = GetBooleanValueWithAutoDereference(
          WordAt(newArgs, argP2), mf, errorString, policy, status);
        HandleBinaryOp(isAnd ? lhs && rhs : lhs || rhs, reducible, arg, newArgs, argP1, argP2);
      }
    }
    return true;
  });
}

// Passes 2 to 5 and the reading of the one word left, on words without parentheses.
bool ReduceToValue(plArgumentList& newArgs,
                   plArgumentIterator head,
                   plMakefile* mf,
                   std::string& errorString,
                   plon::MessageType& status)
{
  if (!HandleLevel1(newArgs, head, mf, errorString, status) ||
      !HandleLevel2(newArgs, head, mf, errorString, status)) {
    return false;
  }
  plPolicies::PolicyStatus policy = mf->GetPolicyStatus(plPolicies::PLP0012);
  if (!HandleLevel3(newArgs, head, mf, errorString, policy, status) ||
      !HandleLevel4(newArgs, head, mf, errorString, policy, status)) {
    return false;
  }
  if (newArgs[head].Next != End) {
    errorString = "Unknown arguments specified";
    status = plon::FATAL_ERROR;
    return false;
  }
  return GetBooleanValueWithAutoDereference(
    WordAt(newArgs, head), mf, errorString, policy, status, true);
}

// Deepest nesting of parentheses in one condition, the same bound as for nested calls.
const int MaxParenthesisDepth = 1000;

// Pass 1: each parenthesised group is evaluated on its own, as a condition of its own, and
// replaced by its result.  Groups are reduced innermost first, each when its ")" is reached,
// so a group holds only words and the results of its inner groups: nothing is copied per level
// and nothing recurses, whatever the nesting.
bool HandleLevel0(plArgumentList& newArgs,
                  plArgumentIterator head,
                  plMakefile* mf,
                  std::string& errorString,
                  plon::MessageType& status)
{
  // A "(" that is never closed stops the pass when the walk reaches it, so only the groups
  // before it are evaluated.  A nesting too deep stops the evaluation before any group.
  plArgumentIterator unclosed = End;
  int depth = 0;
  for (plArgumentIterator arg = head; arg != End; arg = newArgs[arg].Next) {
    if (IsWordAt(newArgs, arg, "(")) {
      if (depth == 0) {
        unclosed = arg;
      }
      if (++depth > MaxParenthesisDepth) {
        errorString = "Maximum nesting depth of " + std::to_string(MaxParenthesisDepth) +
          " parentheses exceeded in condition";
        status = plon::FATAL_ERROR;
        return false;
      }
    } else if (IsWordAt(newArgs, arg, ")") && depth > 0) {
      --depth;
    }
  }
  plArgumentIterator const stop = depth > 0 ? unclosed : End;

  std::vector<plArgumentIterator> open;
  plArgumentIterator before = End;
  plArgumentIterator arg = head;
  while (arg != stop) {
    if (IsWordAt(newArgs, arg, "(")) {
      // A group is a condition of its own: it starts with no message, and the messages of its
      // inner groups stay unless its own reduction writes one.
      errorString.clear();
      open.push_back(arg);
    } else if (IsWordAt(newArgs, arg, ")") && !open.empty()) {
      plArgumentIterator const group = open.back();
      open.pop_back();
      // The words of the group end before its ")" and become a list of their own.
      plArgumentIterator const words = newArgs[group].Next;
      bool value = false;
      if (words != arg) {
        newArgs[before].Next = End;
        value = ReduceToValue(newArgs, words, mf, errorString, status);
      }
      newArgs[group] = Place{ value ? &TrueWord : &FalseWord, newArgs[arg].Next, false };
      arg = group;
    }
    before = arg;
    arg = newArgs[arg].Next;
  }
  if (depth > 0) {
    errorString = "mismatched parenthesis in condition";
    status = plon::FATAL_ERROR;
    return false;
  }
  return true;
}

} // namespace

bool plIfCommand::IsTrue(const std::vector<std::string>& args,
                         std::string& errorString,
                         plMakefile* mf,
                         plon::MessageType& status)
{
  errorString = "";
  if (args.empty()) {
    return false;
  }
  // One word, and one comparison of two operands that are no keywords, are read directly:
  // the passes below would read the same variables in the same order and give the same
  // answer (the word the comparison leaves, "1" or "0", reads the same under every policy).
  if (args.size() == 1 && args[0] != "(") {
    plPolicies::PolicyStatus const policy = mf->GetPolicyStatus(plPolicies::PLP0012);
    return GetBooleanValueWithAutoDereference(args[0], mf, errorString, policy, status, true);
  }
  if (args.size() == 3 && !IsKeyword(args[0]) && !IsKeyword(args[2])) {
    for (ComparisonFamily family : { NumericComparison, StringComparison, VersionComparison }) {
      Op op;
      if (FindComparison(args[1], family, op)) {
        std::string const def = plIfCommand::GetVariableOrString(args[0].c_str(), mf);
        std::string const def2 = plIfCommand::GetVariableOrString(args[2].c_str(), mf);
        return Compare(family, op, def, def2);
      }
    }
  }
  plArgumentList newArgs;
  newArgs.reserve(args.size());
  for (std::string const& a : args) {
    newArgs.push_back(
      Place{ &a, static_cast<plArgumentIterator>(newArgs.size() + 1), IsKeyword(a) });
  }
  newArgs.back().Next = End;
  return HandleLevel0(newArgs, 0, mf, errorString, status) &&
    ReduceToValue(newArgs, 0, mf, errorString, status);
}

const char* plIfCommand::GetVariableOrString(const char* str, const plMakefile* mf)
{
  const char* def = mf->GetDefinition(str);
  return def ? def : str;
}

std::string plIfCommandError(plMakefile*, std::vector<std::string> const& args)
{
  std::string err = "given arguments:\n ";
  for (std::string const& a : args) {
    // Quoted as the script language reads a quoted argument.
    err += " \"";
    for (char c : a) {
      if (c == '"' || c == '$' || c == '\\') {
        err += '\\';
      }
      err += c;
    }
    err += "\"";
  }
  err += "\n";
  return err;
}
