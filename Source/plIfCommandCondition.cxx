// The condition evaluator of if, elseif and while: the expanded words are reduced in five
// passes (parentheses, one-operand tests, comparisons, NOT, AND/OR) until one word is left.
// The passes choose what to reduce from which words are keywords alone and hand each
// reduction on as a step over numbered word slots.  So the steps of a condition are recorded
// once per sequence of keywords and replayed on the words of every condition of that shape:
// the same reads in the same order, the same messages, the same stops at an error.
#include "plIfCommand.h"

#include "hosys/RegularExpression.h"
#include "plMakefile.h"
#include "plPolicies.h"
#include "plRegexCache.h"
#include "plStringCommand.h"
#include "plSystemTools.h"
#include "plVariableWatch.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// What a word means to the passes.  The comparisons are in rows of three (less, equal,
// greater) per family, in the order the passes try the families.
enum Keyword : unsigned char
{
  Operand,
  KwOpen,
  KwClose,
  KwExists,
  KwIsDirectory,
  KwIsSymlink,
  KwIsAbsolute,
  KwCommand,
  KwPolicy,
  KwTarget,
  KwDefined,
  KwMatches,
  KwLess,
  KwEqual,
  KwGreater,
  KwStrLess,
  KwStrEqual,
  KwStrGreater,
  KwVersionLess,
  KwVersionEqual,
  KwVersionGreater,
  KwIsNewerThan,
  KwNot,
  KwAnd,
  KwOr,
  KeywordCount
};

constexpr const char* KeywordTexts[KeywordCount] = {
  "",
  "(",
  ")",
  "EXISTS",
  "IS_DIRECTORY",
  "IS_SYMLINK",
  "IS_ABSOLUTE",
  "COMMAND",
  "POLICY",
  "TARGET",
  "DEFINED",
  "MATCHES",
  "LESS",
  "EQUAL",
  "GREATER",
  "STRLESS",
  "STREQUAL",
  "STRGREATER",
  "VERSION_LESS",
  "VERSION_EQUAL",
  "VERSION_GREATER",
  "IS_NEWER_THAN",
  "NOT",
  "AND",
  "OR",
};

constexpr std::size_t TextLength(const char* text)
{
  return *text ? 1 + TextLength(text + 1) : 0;
}

// The keywords grouped by length, so that a word is compared with two or three of them.
// Built by the compiler: a condition can be evaluated before any static object is set up.
class KeywordTable
{
public:
  constexpr KeywordTable()
  {
    for (int k = Operand + 1; k < KeywordCount; ++k) {
      std::size_t const length = TextLength(KeywordTexts[k]);
      this->ByLength[length][this->Counts[length]++] = static_cast<Keyword>(k);
    }
  }

  Keyword Find(std::string const& word) const
  {
    // Every keyword starts with a parenthesis or a capital: most operands end here.
    char const first = word.empty() ? '\0' : word[0];
    if ((first != '(' && first != ')' && (first < 'A' || first > 'Z')) || word.size() >= Longest) {
      return Operand;
    }
    for (std::size_t i = 0; i < this->Counts[word.size()]; ++i) {
      Keyword const k = this->ByLength[word.size()][i];
      if (KeywordTexts[k][0] == first &&
          std::memcmp(word.data(), KeywordTexts[k], word.size()) == 0) {
        return k;
      }
    }
    return Operand;
  }

private:
  static constexpr std::size_t Longest = 16;
  // Five keywords have seven letters, no other length has as many.
  static constexpr std::size_t MostOfOneLength = 5;
  Keyword ByLength[Longest][MostOfOneLength] = {};
  std::size_t Counts[Longest] = {};
};

constexpr KeywordTable Keywords;

// What a step does with the words in its slots.
enum StepKind : unsigned char
{
  TestStep,     // Op (a one-operand test or NOT) on the word in Lhs gives the word in Result
  RelationStep, // Op between the words in Lhs and Rhs gives the word in Result
  FalseStep,    // the word in Result is false: a MATCHES that took no left operand
  PolicyStep,   // reads the boolean-reading policy for the steps after it
  ValueStep,    // the word in Lhs, the one left, is the value of the reduction
  GroupStep,    // the value of the reduction becomes the word in Result, the group's place
  ClearStep,    // a group starts with no message
  FailStep      // ends the reduction with an error
};

enum Failure : unsigned char
{
  NoFailure,
  UnknownArguments,
  MismatchedParenthesis,
  NestedTooDeep
};

// Deepest nesting of parentheses in one condition, the same bound as for nested calls.
const int MaxParenthesisDepth = 1000;

std::string FailureText(Failure failure)
{
  switch (failure) {
    case UnknownArguments:
      return "Unknown arguments specified";
    case MismatchedParenthesis:
      return "mismatched parenthesis in condition";
    case NestedTooDeep:
    case NoFailure:
      break;
  }
  return "Maximum nesting depth of " + std::to_string(MaxParenthesisDepth) +
    " parentheses exceeded in condition";
}

// One reduction: what it does, the keyword it applies and the slots it reads and writes
// (End for none); Error only for a FailStep.
struct Step
{
  StepKind Kind;
  Keyword Op;
  Failure Error;
  int Result;
  int Lhs;
  int Rhs;
};

const std::string TrueWord = "1";
const std::string FalseWord = "0";

// The words of one evaluation, results included, and what its steps found so far.
struct Evaluation
{
  std::string const** Words;
  plMakefile* Mf;
  // The driver's watches, looked up once: null when there is no driver.
  plVariableWatch const* Watch;
  std::string& ErrorString;
  plon::MessageType& Status;
  // A reduction without a policy read only reads results, which mean the same under any.
  plPolicies::PolicyStatus Policy;
  // False from the start of each reduction until its last word is read.
  bool Value;
  // Whether no watch can have been told of anything since the evaluation began: then no
  // variable can have changed, and the values of "0" and "1", the words the reductions
  // leave and read again and again, are read once.
  bool Calm = true;
  const char* Kept[2] = { nullptr, nullptr };
  bool KeptRead[2] = { false, false };

  std::string const& Word(int slot) const { return *this->Words[slot]; }
  void Set(int slot, bool value) { this->Words[slot] = value ? &TrueWord : &FalseWord; }
  bool MayBeWatched(std::string const& name) const
  {
    return this->Watch && this->Watch->MayBeWatched(name);
  }
  // An access a watch may see, after which a callback may have changed any variable.
  void Disturb(std::string const& name) { this->Calm = this->Calm && !this->MayBeWatched(name); }

  // The definition of the variable named name.
  const char* Read(std::string const& name)
  {
    int const kept = name.size() == 1 && (name[0] == '0' || name[0] == '1') ? name[0] - '0' : -1;
    if (kept >= 0 && this->Calm && this->KeptRead[kept]) {
      return this->Kept[kept];
    }
    this->Disturb(name);
    const char* value = this->Mf->GetDefinition(name);
    if (kept >= 0 && this->Calm) {
      this->Kept[kept] = value;
      this->KeptRead[kept] = true;
    }
    return value;
  }

  // The value of the variable named str when it is defined, else str itself.
  const char* VariableOrString(std::string const& str)
  {
    const char* def = this->Read(str);
    return def ? def : str.c_str();
  }
};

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

// The definition of a word, read by the first reading that needs it.  The second reading
// of a word reads it again only where a watch can see the reads, since each is reported.
class Definition
{
public:
  Definition(std::string const& name, Evaluation& e, bool readOnce)
    : Name(name)
    , E(e)
    , ReadOnce(readOnce)
  {
  }

  const char* Get()
  {
    if (!this->Read || !this->ReadOnce) {
      this->Value = this->E.Read(this->Name);
      this->Read = true;
    }
    return this->Value;
  }

private:
  std::string const& Name;
  Evaluation& E;
  bool ReadOnce;
  bool Read = false;
  const char* Value = nullptr;
};

// Whether the word is the one character c: "1" and "0" are the words the passes leave.
bool IsChar(std::string const& word, char c)
{
  return word.size() == 1 && word[0] == c;
}

bool GetBooleanValue(std::string const& arg, Definition& def)
{
  if (IsChar(arg, '0')) {
    return false;
  }
  if (IsChar(arg, '1')) {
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
  return !plSystemTools::IsOff(def.Get());
}

bool GetBooleanValueOld(std::string const& arg, Definition& definition, bool oneArg)
{
  if (oneArg) {
    if (IsChar(arg, '0')) {
      return false;
    }
    if (IsChar(arg, '1')) {
      return true;
    }
    return !plSystemTools::IsOff(definition.Get());
  }
  const char* def = definition.Get();
  // The leading integer, read without wrapping: 4294967296 is not 0.  The results of the
  // passes are told first.
  if (!def &&
      (IsChar(arg, '1') || (!IsChar(arg, '0') && std::strtoll(arg.c_str(), nullptr, 10) != 0))) {
    def = arg.c_str();
  }
  return !plSystemTools::IsOff(def);
}

// A word read as a boolean under the policy; oneArg when it is the whole condition's last.
bool BooleanOf(Evaluation& e, std::string const& word, bool oneArg)
{
  switch (e.Policy) {
    case plPolicies::NEW: {
      Definition def(word, e, true);
      return GetBooleanValue(word, def);
    }
    case plPolicies::OLD: {
      Definition def(word, e, true);
      return GetBooleanValueOld(word, def, oneArg);
    }
    case plPolicies::WARN:
    case plPolicies::REQUIRED_IF_USED:
    case plPolicies::REQUIRED_ALWAYS:
      break;
  }
  Definition def(word, e, !e.MayBeWatched(word));
  bool newResult = GetBooleanValue(word, def);
  bool oldResult = GetBooleanValueOld(word, def, oneArg);
  if (newResult == oldResult) {
    return newResult;
  }
  e.ErrorString = "An argument named \"";
  e.ErrorString += word;
  e.ErrorString += "\" appears in a conditional statement.  ";
  if (e.Policy == plPolicies::WARN) {
    e.ErrorString += PoliciesOf(e.Mf)->GetPolicyWarning(plPolicies::PLP0012);
    e.Status = plon::AUTHOR_WARNING;
    return oldResult;
  }
  e.ErrorString += PoliciesOf(e.Mf)->GetRequiredPolicyError(plPolicies::PLP0012);
  e.Status = plon::FATAL_ERROR;
  return newResult;
}

// The comparison families in the order they are tried at one place.
enum ComparisonFamily
{
  NumericComparison,
  StringComparison,
  VersionComparison
};

bool IsComparison(Keyword k, ComparisonFamily family)
{
  return k >= KwLess && k <= KwVersionGreater && (k - KwLess) / 3 == family;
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

// A number as sscanf's "%lg" reads it: a plain decimal integer of up to 15 digits (the usual
// operand, exact in a double) directly, anything else through sscanf itself.
bool ReadNumber(const char* text, double& value)
{
  const char* p = text;
  bool const negative = *p == '-';
  if (*p == '-' || *p == '+') {
    ++p;
  }
  const char* const digits = p;
  std::int64_t n = 0;
  while (*p >= '0' && *p <= '9' && p - digits < 15) {
    n = n * 10 + (*p - '0');
    ++p;
  }
  if (*p == '\0' && p > digits) {
    value = negative ? -static_cast<double>(n) : static_cast<double>(n);
    return true;
  }
  return std::sscanf(text, "%lg", &value) == 1;
}

bool Compare(Keyword comparison, const char* lhsText, const char* rhsText)
{
  Op const op = static_cast<Op>((comparison - KwLess) % 3);
  switch (static_cast<ComparisonFamily>((comparison - KwLess) / 3)) {
    case NumericComparison: {
      // Between texts that are not numbers no relation holds.
      double lhs;
      double rhs;
      return ReadNumber(lhsText, lhs) && ReadNumber(rhsText, rhs) && Relation(op, lhs, rhs);
    }
    case StringComparison:
      return Relation(op, std::strcmp(lhsText, rhsText), 0);
    case VersionComparison:
      break;
  }
  return HandleVersionCompare(op, lhsText, rhsText);
}

// Both operands are read before the comparison.  The first one's text is kept as it is
// unless a watch sees the second read: its callback may change the first variable.
bool CompareValues(Evaluation& e,
                   Keyword comparison,
                   std::string const& lhs,
                   std::string const& rhs)
{
  const char* lhsText = e.VariableOrString(lhs);
  std::string kept;
  if (e.MayBeWatched(rhs)) {
    kept = lhsText;
    lhsText = kept.c_str();
  }
  return Compare(comparison, lhsText, e.VariableOrString(rhs));
}

// Answers false when the expression cannot be used; the error is in the evaluation.
bool Match(Evaluation& e, std::string const& lhs, std::string const& rex, bool& found)
{
  // Copied: clearing the match variables may change the value it came from.
  std::string const def = e.VariableOrString(lhs);
  // The match variables are set, which a watch may see.
  e.Calm = false;
  plStringCommand::ClearMatches(e.Mf);
  plsys::RegularExpression regEntry;
  if (!plRegexCache::Compile(rex, regEntry)) {
    e.ErrorString = "Regular expression \"" + rex + "\" cannot compile";
    e.Status = plon::FATAL_ERROR;
    return false;
  }
  found = regEntry.find(def);
  // Giving up is no answer, so the condition cannot be evaluated.
  if (!found && regEntry.work_exhausted()) {
    e.ErrorString = "Regular expression \"" + rex + "\" needs too much work to match";
    e.Status = plon::FATAL_ERROR;
    return false;
  }
  if (found) {
    plStringCommand::StoreMatches(e.Mf, regEntry);
  }
  return true;
}

bool Test(Evaluation& e, Keyword test, std::string const& word)
{
  switch (test) {
    case KwExists:
      return plsys::SystemTools::FileExists(word.c_str());
    case KwIsDirectory:
      return plsys::SystemTools::FileIsDirectory(word.c_str());
    case KwIsSymlink:
      return plsys::SystemTools::FileIsSymlink(word.c_str());
    case KwIsAbsolute:
      return plsys::SystemTools::FileIsFullPath(word.c_str());
    case KwCommand:
      return e.Mf->CommandExists(word.c_str());
    case KwPolicy: {
      plPolicies::PolicyID pid;
      return PoliciesOf(e.Mf)->GetPolicyID(word.c_str(), pid);
    }
    case KwTarget:
      return TargetExists(e.Mf, word, 0);
    case KwDefined:
      if (word.size() >= 5 && word.compare(0, 4, "ENV{") == 0 && word.back() == '}') {
        std::string env = word.substr(4, word.size() - 5);
        return plsys::SystemTools::GetEnv(env.c_str()) != nullptr;
      }
      e.Disturb(word);
      return e.Mf->IsDefinitionSet(word);
    case KwNot:
      return !BooleanOf(e, word, false);
    default:
      break;
  }
  return false;
}

// Answers false when the relation cannot be evaluated.
bool Relate(Evaluation& e,
            Keyword relation,
            std::string const& lhs,
            std::string const& rhs,
            bool& value)
{
  switch (relation) {
    case KwMatches:
      return Match(e, lhs, rhs, value);
    case KwIsNewerThan: {
      int fileIsNewer = 0;
      bool success = plsys::SystemTools::FileTimeCompare(lhs.c_str(), rhs.c_str(), &fileIsNewer);
      value = !success || fileIsNewer == 1 || fileIsNewer == 0;
      return true;
    }
    case KwAnd:
    case KwOr: {
      // Both operands are always read.
      bool const l = BooleanOf(e, lhs, false);
      bool const r = BooleanOf(e, rhs, false);
      value = relation == KwAnd ? l && r : l || r;
      return true;
    }
    default:
      // The comparisons.
      break;
  }
  value = CompareValues(e, relation, lhs, rhs);
  return true;
}

// Answers false when the step ends its reduction with an error.
bool RunStep(Evaluation& e, Step const& step)
{
  switch (step.Kind) {
    case TestStep:
      e.Set(step.Result, Test(e, step.Op, e.Word(step.Lhs)));
      return true;
    case RelationStep: {
      bool value = false;
      if (!Relate(e, step.Op, e.Word(step.Lhs), e.Word(step.Rhs), value)) {
        return false;
      }
      e.Set(step.Result, value);
      return true;
    }
    case FalseStep:
      e.Set(step.Result, false);
      return true;
    case PolicyStep:
      e.Policy = e.Mf->GetPolicyStatus(plPolicies::PLP0012);
      return true;
    case ValueStep:
      e.Value = BooleanOf(e, e.Word(step.Lhs), true);
      return true;
    case GroupStep:
      e.Set(step.Result, e.Value);
      e.Value = false;
      return true;
    case ClearStep:
      e.ErrorString.clear();
      return true;
    case FailStep:
      break;
  }
  e.ErrorString = FailureText(step.Error);
  e.Status = plon::FATAL_ERROR;
  return false;
}

// Where the passes hand their steps: run at once, or recorded to be replayed.
class StepSink
{
public:
  virtual ~StepSink() = default;
  // False when the step failed, which ends its reduction.
  virtual bool Take(Step const& step) = 0;
};

class RunningSink : public StepSink
{
public:
  explicit RunningSink(Evaluation& e)
    : E(e)
  {
  }
  bool Take(Step const& step) override { return RunStep(this->E, step); }

private:
  Evaluation& E;
};

class RecordingSink : public StepSink
{
public:
  bool Take(Step const& step) override
  {
    this->Steps.push_back(step);
    return true;
  }

  std::vector<Step> Steps;
};

// A place holds a word of the condition or a result: the index of the place after it, and
// which keyword the word is (a result is none).
struct Place
{
  int Next;
  Keyword Word;
};
typedef std::vector<Place> plArgumentList;
// A place's index, which is also the slot of its word; End follows the last place of a list.
typedef int plArgumentIterator;
const plArgumentIterator End = -1;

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

// Where a pass's walk stands: the place, the two places after it (which a reduction moves)
// and whether the walk reduced something.
struct Walk
{
  plArgumentList& Places;
  StepSink& Sink;
  plArgumentIterator Arg;
  plArgumentIterator P1;
  plArgumentIterator P2;
  bool Reduced;

  Keyword At(plArgumentIterator at) const { return this->Places[at].Word; }

  // The operator at Arg and its operand at P1 become one word.
  bool Operator(StepKind kind)
  {
    return this->Through(Step{ kind, this->At(this->Arg), NoFailure, this->Arg, this->P1, End },
                         this->P1);
  }

  // The left operand at Arg, the operator at P1 and the right operand at P2 become one word.
  bool Relation()
  {
    return this->Through(
      Step{ RelationStep, this->At(this->P1), NoFailure, this->Arg, this->Arg, this->P2 },
      this->P2);
  }

private:
  // The words from Arg to last become the step's result; false when the step failed.
  bool Through(Step const& step, plArgumentIterator last)
  {
    if (!this->Sink.Take(step)) {
      return false;
    }
    this->Places[this->Arg] = Place{ this->Places[last].Next, Operand };
    this->P1 = this->Arg;
    IncrementArguments(this->Places, this->P1, this->P2);
    this->Reduced = true;
    return true;
  }
};

// Passes 2 to 5 walk the words, each with the two that follow it, and visit each place; a
// pass walks again while it reduced something, since a reduction can bring an operator next
// to its operands.  A visit answers false to end the reduction with an error.
template<typename Visit>
bool ReduceWords(plArgumentList& newArgs, plArgumentIterator head, StepSink& sink, Visit visit)
{
  Walk w{ newArgs, sink, head, End, End, false };
  do {
    w.Reduced = false;
    w.Arg = head;
    while (w.Arg != End) {
      w.P1 = w.Arg;
      IncrementArguments(newArgs, w.P1, w.P2);
      if (!visit(w)) {
        return false;
      }
      w.Arg = newArgs[w.Arg].Next;
    }
  } while (w.Reduced);
  return true;
}

// Pass 2: tests with one operand, taken as written.
bool HandleLevel1(plArgumentList& newArgs, plArgumentIterator head, StepSink& sink)
{
  return ReduceWords(newArgs, head, sink, [](Walk& w) {
    Keyword const k = w.At(w.Arg);
    return w.P1 == End || k < KwExists || k > KwDefined || w.Operator(TestStep);
  });
}

// Pass 3: comparisons of a left and a right operand.  Each test sees the places that the
// reductions before it at the same place left.
bool HandleLevel2(plArgumentList& newArgs, plArgumentIterator head, StepSink& sink)
{
  return ReduceWords(newArgs, head, sink, [](Walk& w) {
    auto relationAtP1 = [&w](bool (*is)(Keyword)) {
      return w.P1 != End && w.P2 != End && is(w.At(w.P1));
    };
    if (relationAtP1([](Keyword k) { return k == KwMatches; }) && !w.Relation()) {
      return false;
    }
    // A MATCHES still standing here took no left operand: it and the word after it are false.
    if (w.P1 != End && w.At(w.Arg) == KwMatches) {
      w.Operator(FalseStep);
    }
    if (relationAtP1([](Keyword k) { return IsComparison(k, NumericComparison); })) {
      w.Relation();
    }
    if (relationAtP1([](Keyword k) { return IsComparison(k, StringComparison); })) {
      w.Relation();
    }
    if (relationAtP1([](Keyword k) { return IsComparison(k, VersionComparison); })) {
      w.Relation();
    }
    if (relationAtP1([](Keyword k) { return k == KwIsNewerThan; })) {
      w.Relation();
    }
    return true;
  });
}

// Pass 4: NOT takes the next word as its operand, whatever it is.
bool HandleLevel3(plArgumentList& newArgs, plArgumentIterator head, StepSink& sink)
{
  return ReduceWords(newArgs, head, sink, [](Walk& w) {
    if (w.P1 != End && w.At(w.Arg) == KwNot) {
      w.Operator(TestStep);
    }
    return true;
  });
}

// Pass 5: AND and OR with equal precedence, folded from left to right; AND is tried before
// OR at each place.
bool HandleLevel4(plArgumentList& newArgs, plArgumentIterator head, StepSink& sink)
{
  return ReduceWords(newArgs, head, sink, [](Walk& w) {
    for (Keyword k : { KwAnd, KwOr }) {
      if (w.P1 != End && w.At(w.P1) == k && w.P2 != End) {
        w.Relation();
      }
    }
    return true;
  });
}

// Passes 2 to 5 and the reading of the one word left, on words without parentheses.
bool ReduceToValue(plArgumentList& newArgs, plArgumentIterator head, StepSink& sink)
{
  if (!HandleLevel1(newArgs, head, sink) || !HandleLevel2(newArgs, head, sink)) {
    return false;
  }
  sink.Take(Step{ PolicyStep, Operand, NoFailure, End, End, End });
  if (!HandleLevel3(newArgs, head, sink) || !HandleLevel4(newArgs, head, sink)) {
    return false;
  }
  if (newArgs[head].Next != End) {
    sink.Take(Step{ FailStep, Operand, UnknownArguments, End, End, End });
    return false;
  }
  return sink.Take(Step{ ValueStep, Operand, NoFailure, End, head, End });
}

// Pass 1: each parenthesised group is evaluated on its own, as a condition of its own, and
// replaced by its result.  Groups are reduced innermost first, each when its ")" is reached,
// so a group holds only words and the results of its inner groups: nothing is copied per level
// and nothing recurses, whatever the nesting.  An error in a group ends only its reduction:
// the group is false and the walk goes on.
bool HandleLevel0(plArgumentList& newArgs, plArgumentIterator head, StepSink& sink)
{
  // A "(" that is never closed stops the pass when the walk reaches it, so only the groups
  // before it are evaluated.  A nesting too deep stops the evaluation before any group.
  plArgumentIterator unclosed = End;
  int depth = 0;
  for (plArgumentIterator arg = head; arg != End; arg = newArgs[arg].Next) {
    if (newArgs[arg].Word == KwOpen) {
      if (depth == 0) {
        unclosed = arg;
      }
      if (++depth > MaxParenthesisDepth) {
        sink.Take(Step{ FailStep, Operand, NestedTooDeep, End, End, End });
        return false;
      }
    } else if (newArgs[arg].Word == KwClose && depth > 0) {
      --depth;
    }
  }
  plArgumentIterator const stop = depth > 0 ? unclosed : End;

  std::vector<plArgumentIterator> open;
  plArgumentIterator before = End;
  plArgumentIterator arg = head;
  while (arg != stop) {
    if (newArgs[arg].Word == KwOpen) {
      // A group is a condition of its own: it starts with no message, and the messages of its
      // inner groups stay unless its own reduction writes one.
      sink.Take(Step{ ClearStep, Operand, NoFailure, End, End, End });
      open.push_back(arg);
    } else if (newArgs[arg].Word == KwClose && !open.empty()) {
      plArgumentIterator const group = open.back();
      open.pop_back();
      // The words of the group end before its ")" and become a list of their own.
      plArgumentIterator const words = newArgs[group].Next;
      if (words != arg) {
        newArgs[before].Next = End;
        ReduceToValue(newArgs, words, sink);
      }
      sink.Take(Step{ GroupStep, Operand, NoFailure, group, End, End });
      newArgs[group] = Place{ newArgs[arg].Next, Operand };
      arg = group;
    }
    before = arg;
    arg = newArgs[arg].Next;
  }
  if (depth > 0) {
    sink.Take(Step{ FailStep, Operand, MismatchedParenthesis, End, End, End });
    return false;
  }
  return true;
}

// The keywords of the words, one byte each: what the passes decide by.
std::string ShapeOf(std::vector<std::string> const& args)
{
  std::string shape(args.size(), Operand);
  for (std::size_t i = 0; i < args.size(); ++i) {
    shape[i] = static_cast<char>(Keywords.Find(args[i]));
  }
  return shape;
}

bool Reduce(std::string const& shape, StepSink& sink)
{
  plArgumentList places;
  places.reserve(shape.size());
  for (char k : shape) {
    places.push_back(Place{ static_cast<int>(places.size() + 1), static_cast<Keyword>(k) });
  }
  places.back().Next = End;
  return HandleLevel0(places, 0, sink) && ReduceToValue(places, 0, sink);
}

// The policy matters to NOT, AND, OR and to the last word unless that is a result: a
// reduction without such a step does without the read.
bool NeedsPolicy(Step const& step, std::vector<bool> const& isResult)
{
  return (step.Kind == TestStep && step.Op == KwNot) ||
    (step.Kind == RelationStep && (step.Op == KwAnd || step.Op == KwOr)) ||
    (step.Kind == ValueStep && !isResult[step.Lhs]);
}

void DropUnusedPolicyReads(std::vector<Step>& steps, std::size_t words)
{
  std::vector<bool> isResult(words, false);
  std::vector<bool> drop(steps.size(), false);
  std::size_t unused = steps.size();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    Step const& step = steps[i];
    if (step.Kind == PolicyStep) {
      if (unused != steps.size()) {
        drop[unused] = true;
      }
      unused = i;
    } else if (NeedsPolicy(step, isResult)) {
      unused = steps.size();
    }
    if (step.Result != End) {
      isResult[step.Result] = true;
    }
  }
  if (unused != steps.size()) {
    drop[unused] = true;
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (!drop[i]) {
      steps[kept++] = steps[i];
    }
  }
  steps.resize(kept);
}

} // namespace

// The steps recorded for one sequence of keywords.
struct plConditionProgram
{
  std::vector<Step> Steps;
};

namespace {

// Conditions up to this many words are replayed from a program; longer ones, rare and each
// of its own shape, run the passes.
const std::size_t MaxProgramWords = 64;
// A script has a few hundred shapes of condition; past this many the programs are recorded
// anew.  A program still in use (by a site, by a replay) lives on with its users.
const std::size_t MaxPrograms = 4096;

std::shared_ptr<const plConditionProgram> ProgramOf(std::string const& shape)
{
  static std::unordered_map<std::string, std::shared_ptr<const plConditionProgram>> programs;
  auto known = programs.find(shape);
  if (known != programs.end()) {
    return known->second;
  }
  if (programs.size() >= MaxPrograms) {
    programs.clear();
  }
  RecordingSink recorder;
  Reduce(shape, recorder);
  DropUnusedPolicyReads(recorder.Steps, shape.size());
  auto program = std::make_shared<plConditionProgram>();
  program->Steps = std::move(recorder.Steps);
  return programs.emplace(shape, std::move(program)).first->second;
}

bool Replay(std::vector<Step> const& steps, Evaluation& e)
{
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (RunStep(e, steps[i])) {
      continue;
    }
    // An error ends the reduction it is in: a group's then reads as false and the walk goes
    // on at the group's step; an error anywhere else ends the evaluation.
    while (++i < steps.size() && steps[i].Kind != GroupStep) {
    }
    if (i == steps.size()) {
      return false;
    }
    --i;
  }
  return e.Value;
}

// Replays the program of the words' shape; the caller holds the program, which a watch
// callback evaluating other conditions meanwhile cannot then drop.
bool RunProgram(std::shared_ptr<const plConditionProgram> const& program,
                std::vector<std::string> const& args,
                std::string& errorString,
                plMakefile* mf,
                plon::MessageType& status)
{
  std::string const* words[MaxProgramWords];
  for (std::size_t i = 0; i < args.size(); ++i) {
    words[i] = &args[i];
  }
  Evaluation e{ words, mf, mf->GetVariableWatch(), errorString, status, plPolicies::NEW, false };
  return Replay(program->Steps, e);
}

// Runs the passes on the words; keepReads lets the values of "0" and "1" be read once.
bool ReduceInPlace(std::vector<std::string> const& args,
                   std::string const& shape,
                   std::string& errorString,
                   plMakefile* mf,
                   plon::MessageType& status,
                   bool keepReads)
{
  std::vector<std::string const*> words;
  words.reserve(args.size());
  for (std::string const& a : args) {
    words.push_back(&a);
  }
  Evaluation e{ words.data(),    mf,   mf->GetVariableWatch(), errorString, status,
                plPolicies::NEW, false };
  e.Calm = keepReads;
  RunningSink running(e);
  return Reduce(shape, running) && e.Value;
}

// Whether the words have the keywords of the shape, without writing the shape out.
bool HasShape(std::vector<std::string> const& words, std::string const& shape)
{
  if (words.size() != shape.size()) {
    return false;
  }
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (Keywords.Find(words[i]) != static_cast<Keyword>(shape[i])) {
      return false;
    }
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
  std::string const shape = ShapeOf(args);
  if (args.size() > MaxProgramWords) {
    return ReduceInPlace(args, shape, errorString, mf, status, true);
  }
  return RunProgram(ProgramOf(shape), args, errorString, mf, status);
}

const std::vector<std::string>& plConditionSite::Expand(const std::vector<plListFileArgument>& args,
                                                        plMakefile& mf,
                                                        std::vector<std::string>& expanded)
{
  if (this->Literal) {
    return this->Words;
  }
  mf.ExpandArguments(args, expanded);
  if (!this->Checked) {
    // Arguments without a reference or an escape expand to the same words every time, and
    // their expansion reads nothing.
    this->Checked = true;
    this->Literal = true;
    for (plListFileArgument const& arg : args) {
      this->Literal = this->Literal && (arg.Form == plListFileArgument::Expansion::Word ||
                                        arg.Form == plListFileArgument::Expansion::Literal);
    }
    if (this->Literal) {
      this->Words = expanded;
    }
  }
  return expanded;
}

bool plConditionSite::IsTrue(const std::vector<std::string>& words,
                             std::string& errorString,
                             plMakefile* mf,
                             plon::MessageType& status)
{
  if (words.empty() || words.size() > MaxProgramWords) {
    return plIfCommand::IsTrue(words, errorString, mf, status);
  }
  errorString = "";
  // The site's own words keep the shape they had.
  bool const known = this->Program && (&words == &this->Words || HasShape(words, this->Shape));
  if (!known) {
    this->Shape = ShapeOf(words);
    this->Program = ProgramOf(this->Shape);
  }
  std::shared_ptr<const plConditionProgram> const program = this->Program;
  return RunProgram(program, words, errorString, mf, status);
}

bool plIfCommand::IsTrueByPasses(const std::vector<std::string>& args,
                                 std::string& errorString,
                                 plMakefile* mf,
                                 plon::MessageType& status)
{
  errorString = "";
  return !args.empty() && ReduceInPlace(args, ShapeOf(args), errorString, mf, status, false);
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
