// The if command and the recorder of its block (the branches, elseif and else); the condition
// evaluator lives in plIfCommandCondition.cxx.
#include "plIfCommand.h"

#include "plMakefile.h"
#include "plRecordingFunctionBlocker.h"
#include "plSystemTools.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace {

// The if recorder counts its nesting in OpenIfs, so it shares only the keyword tests.
bool IsNamed(const plListFileFunction& lff, const char* name)
{
  return plRecordingFunctionBlocker::IsNamed(lff, name);
}

enum BlockWord
{
  OtherCall,
  IfCall,
  ElseIfCall,
  ElseCall,
  EndIfCall
};

// What a call means to an if block.  The four names differ in length, so one comparison
// settles each call.
BlockWord BlockWordOf(const plListFileFunction& lff)
{
  static const char* const names[] = { "", "if", "elseif", "else", "endif" };
  BlockWord word = OtherCall;
  switch (lff.Name.size()) {
    case 2:
      word = IfCall;
      break;
    case 4:
      word = ElseCall;
      break;
    case 5:
      word = EndIfCall;
      break;
    case 6:
      word = ElseIfCall;
      break;
  }
  return word != OtherCall && IsNamed(lff, names[word]) ? word : OtherCall;
}

} // namespace

// The branches of one if block: where each elseif and else of the block itself lies in the
// calls after the if, with the kept condition of each elseif and of the if.  Made once per if
// of stored calls and shared by each run of the block; made anew for calls recorded otherwise.
class plIfBlockPlan
{
public:
  struct Branch
  {
    std::size_t Position;
    bool IsElse;
    plConditionSite Condition;
  };

  // Looks through the calls from first (the one after the if) up to last or to the block's
  // endif, whichever comes first.
  plIfBlockPlan(const plListFileFunction* first, const plListFileFunction* last)
    : First(first)
  {
    this->Scan(last);
  }

  // The plan of the stored calls after the if call; the if's arguments are kept for the
  // closing check, whose answer for the block's endif is known at once.
  plIfBlockPlan(const plListFileFunction& ifCall, const plListFileFunction* last)
    : First(&ifCall + 1)
    , Opening(ifCall.Arguments)
  {
    this->Scan(last);
    this->EndIfCloses = this->Closed &&
      plRecordingFunctionBlocker::ClosesWithOpeningArguments(
                          this->First[this->EndIf], "endif", this->Opening);
  }

  const plListFileFunction* First;
  std::vector<plListFileArgument> Opening;
  plConditionSite Condition;
  std::vector<Branch> Branches;
  // Whether the block's endif lies among the calls looked through, where, and whether its
  // arguments close the block without a warning.
  bool Closed = false;
  std::size_t EndIf = 0;
  bool EndIfCloses = false;

private:
  void Scan(const plListFileFunction* last)
  {
    const plListFileFunction* const first = this->First;
    std::size_t nested = 0;
    for (const plListFileFunction* call = first; call != last; ++call) {
      BlockWord const word = BlockWordOf(*call);
      if (word == IfCall) {
        // As deep as the recorder refuses to keep: it must see each call itself.
        if (++nested > plMakefile::MaxCallDepth) {
          return;
        }
      } else if (word == EndIfCall) {
        if (nested == 0) {
          this->EndIf = static_cast<std::size_t>(call - first);
          this->Closed = true;
          return;
        }
        --nested;
      } else if (nested == 0 && (word == ElseIfCall || word == ElseCall)) {
        this->Branches.push_back(
          Branch{ static_cast<std::size_t>(call - first), word == ElseCall, plConditionSite() });
      }
    }
  }
};

namespace {

// The stored call whose arguments are args, when it lies in calls.
const plListFileFunction* CallHolding(const plRecordedBody::Calls* calls,
                                      const std::vector<plListFileArgument>& args)
{
  if (!calls || calls->empty()) {
    return nullptr;
  }
  std::uintptr_t const at = reinterpret_cast<std::uintptr_t>(&args);
  std::uintptr_t const first = reinterpret_cast<std::uintptr_t>(&calls->front().Arguments);
  if (at < first) {
    return nullptr;
  }
  std::size_t const index = (at - first) / sizeof(plListFileFunction);
  if (index >= calls->size() || &(*calls)[index].Arguments != &args) {
    return nullptr;
  }
  return &(*calls)[index];
}

// A script has some thousands of if calls; past this many the plans are made anew.  A plan
// in use lives on with its blocks.
const std::size_t MaxPlans = 1 << 14;

// The plan of the if whose arguments are args, kept per call while its stored calls live;
// null when the if is not one of the stored calls being replayed.
std::shared_ptr<plIfBlockPlan> PlanOf(const std::vector<plListFileArgument>& args, plMakefile& mf)
{
  struct Kept
  {
    // Tells a plan of the same address in other calls, stored since the first ones died.
    std::weak_ptr<const plRecordedBody::Calls> Storage;
    std::shared_ptr<plIfBlockPlan> Plan;
  };
  static std::unordered_map<const plListFileFunction*, Kept> plans;

  std::shared_ptr<const plRecordedBody::Calls> const& storage = mf.GetReplayedCalls();
  const plListFileFunction* const call = CallHolding(storage.get(), args);
  if (!call) {
    return nullptr;
  }
  auto known = plans.find(call);
  if (known != plans.end()) {
    std::weak_ptr<const plRecordedBody::Calls> const& kept = known->second.Storage;
    if (!kept.owner_before(storage) && !storage.owner_before(kept)) {
      return known->second.Plan;
    }
    plans.erase(known);
  }
  if (plans.size() >= MaxPlans) {
    plans.clear();
  }
  auto plan = std::make_shared<plIfBlockPlan>(*call, storage->data() + storage->size());
  plans.emplace(call, Kept{ storage, plan });
  return plan;
}

// Reports a problem of a condition as the if and elseif calls do; false after a fatal one.
bool ReportCondition(plMakefile& mf,
                     const std::vector<std::string>& words,
                     const std::string& errorString,
                     plon::MessageType messageType)
{
  std::string err = plIfCommandError(&mf, words);
  err += errorString;
  mf.IssueMessage(messageType, err);
  if (messageType == plon::FATAL_ERROR) {
    plSystemTools::SetFatalErrorOccured();
    return false;
  }
  return true;
}

// Evaluates the condition of an elseif call of a block being run, with the call on the call
// stack for its messages; fatal after a fatal problem.
bool ElseIfHolds(const plListFileFunction& call,
                 plConditionSite& condition,
                 plMakefile& mf,
                 plExecutionStatus& status,
                 bool& fatal)
{
  plMakefile::CallScope scope(&mf, call, status);
  std::vector<std::string> expanded;
  const std::vector<std::string>& words = condition.Expand(call.Arguments, mf, expanded);
  std::string errorString;
  plon::MessageType messageType = plon::MESSAGE;
  bool const isTrue = condition.IsTrue(words, errorString, &mf, messageType);
  fatal = !errorString.empty() && !ReportCondition(mf, words, errorString, messageType);
  return isTrue;
}

} // namespace

bool plIfFunctionBlocker::IsFunctionBlocked(const plListFileFunction& lff,
                                            plMakefile& mf,
                                            plExecutionStatus& inStatus)
{
  if (this->Plan && &lff != this->NextCall) {
    this->LeavePlan();
  }
  if (this->Plan) {
    // The plan knows the block's calls: the nesting needs no names.
    if (this->Body.size() == this->Plan->EndIf) {
      this->OpenIfs = 0;
      return this->Run(lff, mf, inStatus);
    }
    ++this->NextCall;
    this->Body.Add(lff, mf.GetReplayedCalls());
    return true;
  }
  BlockWord const word = BlockWordOf(lff);
  if (word == IfCall) {
    ++this->OpenIfs;
  } else if (word == EndIfCall) {
    --this->OpenIfs;
    if (this->OpenIfs == 0) {
      return this->Run(lff, mf, inStatus);
    }
  }
  // OpenIfs counts this block too.
  if (plRecordingFunctionBlocker::NestedTooDeep(this->OpenIfs - 1, lff, mf)) {
    return true;
  }
  this->Body.Add(lff, mf.GetReplayedCalls());
  return true;
}

void plIfFunctionBlocker::LeavePlan()
{
  this->OpeningArguments = this->Plan->Opening;
  this->Plan.reset();
  for (plListFileFunction const& call : this->Body) {
    BlockWord const word = BlockWordOf(call);
    if (word == IfCall) {
      ++this->OpenIfs;
    } else if (word == EndIfCall) {
      --this->OpenIfs;
    }
  }
}

bool plIfFunctionBlocker::Run(const plListFileFunction& endif,
                              plMakefile& mf,
                              plExecutionStatus& inStatus)
{
  // From here on this recorder belongs to this run; it dies when the run ends.
  std::unique_ptr<plFunctionBlocker> self(mf.RemoveFunctionBlocker(this, endif));
  if (!self) {
    // Still recording (the endif belongs to an inner lexical scope): keep the count sound.
    ++this->OpenIfs;
    if (this->Plan) {
      this->LeavePlan();
    }
    return false;
  }

  std::shared_ptr<plIfBlockPlan> plan = this->Plan;
  if (!plan) {
    plan = std::make_shared<plIfBlockPlan>(this->Body.begin(), this->Body.end());
  }
  std::vector<plIfBlockPlan::Branch>& branches = plan->Branches;
  plMakefile::ReplayScope replay(&mf, this->Body.GetStorage());
  plExecutionStatus status;
  // The branch that runs: the if's when its condition held, else that of the first elseif
  // whose condition holds, or the else.  Its calls end where the next branch starts.
  bool found = this->BranchTaken;
  std::size_t begin = 0;
  std::size_t next = 0;
  while (!found && next < branches.size()) {
    plIfBlockPlan::Branch& branch = branches[next++];
    begin = branch.Position + 1;
    bool fatal = false;
    found = branch.IsElse ||
      ElseIfHolds(this->Body.begin()[branch.Position], branch.Condition, mf, status, fatal);
    if (fatal) {
      return true;
    }
  }
  if (!found) {
    return true;
  }
  std::size_t const end = next < branches.size() ? branches[next].Position : this->Body.size();
  for (std::size_t i = begin; i < end; ++i) {
    status.Clear();
    mf.ExecuteCommand(this->Body.begin()[i], status);
    if (plRecordingFunctionBlocker::PassOnReturnOrBreak(status, inStatus)) {
      return true;
    }
  }
  return true;
}

bool plIfFunctionBlocker::ShouldRemove(const plListFileFunction& lff, plMakefile&)
{
  if (this->Plan && &lff == this->Plan->First + this->Plan->EndIf) {
    return this->Plan->EndIfCloses;
  }
  return plRecordingFunctionBlocker::ClosesWithOpeningArguments(
    lff, "endif", this->OpeningArguments);
}

bool plIfCommand::InvokeInitialPass(const std::vector<plListFileArgument>& args, plExecutionStatus&)
{
  plMakefile& mf = *this->Makefile;
  std::shared_ptr<plIfBlockPlan> plan = PlanOf(args, mf);
  plConditionSite own;
  plConditionSite& condition = plan ? plan->Condition : own;
  std::vector<std::string> expanded;
  const std::vector<std::string>& words = condition.Expand(args, mf, expanded);
  std::string errorString;
  plon::MessageType status = plon::MESSAGE;
  bool isTrue = condition.IsTrue(words, errorString, &mf, status);

  if (!errorString.empty()) {
    if (status == plon::FATAL_ERROR) {
      this->SetError(plIfCommandError(&mf, words) + errorString);
      plSystemTools::SetFatalErrorOccured();
      return false;
    }
    ReportCondition(mf, words, errorString, status);
  }

  plIfFunctionBlocker* fb = new plIfFunctionBlocker;
  fb->BranchTaken = isTrue;
  if (plan && plan->Closed) {
    fb->Plan = std::move(plan);
    fb->NextCall = fb->Plan->First;
  } else {
    fb->OpeningArguments = args;
  }
  mf.AddFunctionBlocker(fb);
  return true;
}

const char* plIfCommand::GetFullDocumentation()
{
  return "  if(expression)\n"
         "    # then section.\n"
         "    COMMAND1(ARGS ...)\n"
         "    COMMAND2(ARGS ...)\n"
         "    ...\n"
         "  elseif(expression2)\n"
         "    # elseif section.\n"
         "    COMMAND1(ARGS ...)\n"
         "    COMMAND2(ARGS ...)\n"
         "    ...\n"
         "  else(expression)\n"
         "    # else section.\n"
         "    COMMAND1(ARGS ...)\n"
         "    COMMAND2(ARGS ...)\n"
         "    ...\n"
         "  endif(expression)\n"
         "Evaluates the given expression.  If the result is true, the commands in the "
         "then section are invoked.  Otherwise the elseif conditions are evaluated in "
         "order, and the commands of the first true one are invoked; when none is true, "
         "the commands in the optional else section are invoked.  Possible expressions "
         "are:\n"
         "  if(<constant>)\n"
         "True if the constant is 1, ON, YES, TRUE, Y, or a non-zero number.  False if "
         "the constant is 0, OFF, NO, FALSE, N, IGNORE, \"\", or ends in the suffix "
         "'-NOTFOUND'.  Named boolean constants are case-insensitive.  Any other word is "
         "taken as the name of a variable.\n"
         "  if(<variable>)\n"
         "True if the variable is defined to a value that is not a false constant.\n"
         "  if(NOT <expression>)\n"
         "True if the expression is not true.\n"
         "  if(<expr1> AND <expr2>)\n"
         "True if both expressions would be considered true individually.\n"
         "  if(<expr1> OR <expr2>)\n"
         "True if either expression would be considered true individually.  AND and OR "
         "have the same precedence and are evaluated from left to right.\n"
         "  if(COMMAND command-name)\n"
         "True if the given name is a command, macro or function that can be invoked.\n"
         "  if(POLICY policy-id)\n"
         "True if the given name is an existing policy (of the form PLP<NNNN>).\n"
         "  if(TARGET target-name)\n"
         "True if the given name is an existing target, built or imported.\n"
         "  if(EXISTS file-name)\n"
         "  if(EXISTS directory-name)\n"
         "True if the named file or directory exists.\n"
         "  if(file1 IS_NEWER_THAN file2)\n"
         "True if file1 is newer than file2, if both have the same time, or if one of "
         "the two files does not exist.\n"
         "  if(IS_DIRECTORY directory-name)\n"
         "True if the given name is a directory.\n"
         "  if(IS_SYMLINK file-name)\n"
         "True if the given name is a symbolic link.\n"
         "  if(IS_ABSOLUTE path)\n"
         "True if the given path is an absolute path.\n"
         "  if(<variable|string> MATCHES regex)\n"
         "True if the given string or variable's value matches the given regular "
         "expression; the match is stored in PLON_MATCH_0 to PLON_MATCH_9.\n"
         "  if(<variable|string> LESS <variable|string>)\n"
         "  if(<variable|string> GREATER <variable|string>)\n"
         "  if(<variable|string> EQUAL <variable|string>)\n"
         "True if the given string or variable's value is a valid number and the "
         "relation holds.\n"
         "  if(<variable|string> STRLESS <variable|string>)\n"
         "  if(<variable|string> STRGREATER <variable|string>)\n"
         "  if(<variable|string> STREQUAL <variable|string>)\n"
         "True if the given string or variable's value compares lexicographically as "
         "asked.\n"
         "  if(<variable|string> VERSION_LESS <variable|string>)\n"
         "  if(<variable|string> VERSION_EQUAL <variable|string>)\n"
         "  if(<variable|string> VERSION_GREATER <variable|string>)\n"
         "Component-wise integer version number comparison (major[.minor[.patch"
         "[.tweak]]]).\n"
         "  if(DEFINED <variable>)\n"
         "True if the given variable is defined; DEFINED ENV{name} tests an environment "
         "variable.\n"
         "  if((expression) AND (expression OR (expression)))\n"
         "The expressions inside parentheses are evaluated first.\n"
         "Parentheses are evaluated first, then the tests with one operand (EXISTS, "
         "COMMAND, DEFINED and the like), then the comparisons (EQUAL, LESS, MATCHES and "
         "the like), then NOT, and last AND and OR.";
}
