// plIfCommand: the script command `if` with its condition evaluator (IsTrue, also used by
// elseif and while), plConditionSite, what one call keeps of its condition between
// evaluations, and plIfFunctionBlocker, the recorder that keeps the block's calls until its
// endif and then runs the chosen branch.  The directory owns an installed recorder.
#ifndef plIfCommand_h
#define plIfCommand_h

#include "plCommandBase.h"
#include "plFunctionBlocker.h"
#include "plRecordedBody.h"
#include "plon.h"

#include <memory>
#include <string>
#include <vector>

struct plConditionProgram;
class plIfBlockPlan;

// The condition of one call (an if, an elseif, a while), kept between its evaluations: the
// program of the keyword shape it had last and, when no argument needs expansion, its words.
// So a condition evaluated again (each round of a loop) neither looks its program up by shape
// nor, for words that cannot change, expands its arguments.  Owned by whoever keeps the call.
class plConditionSite
{
public:
  // The words of the call: the site's own when they cannot change, else the arguments
  // expanded into `expanded`.
  const std::vector<std::string>& Expand(const std::vector<plListFileArgument>& args,
                                         plMakefile& mf,
                                         std::vector<std::string>& expanded);
  // What plIfCommand::IsTrue answers for the words.
  bool IsTrue(const std::vector<std::string>& words,
              std::string& errorString,
              plMakefile* mf,
              plon::MessageType& status);

private:
  std::vector<std::string> Words;
  bool Checked = false;
  bool Literal = false;
  std::string Shape;
  std::shared_ptr<const plConditionProgram> Program;
};

class plIfFunctionBlocker : public plFunctionBlocker
{
public:
  plIfFunctionBlocker() {}
  ~plIfFunctionBlocker() override {}
  bool IsFunctionBlocked(const plListFileFunction& lff,
                         plMakefile& mf,
                         plExecutionStatus& status) override;
  bool ShouldRemove(const plListFileFunction& lff, plMakefile& mf) override;

  // The if's arguments as written, for the closing check; a planned block has them in its
  // plan.
  std::vector<plListFileArgument> OpeningArguments;
  plRecordedBody Body;
  bool BranchTaken = false;
  unsigned int OpenIfs = 1;
  // The block as its stored calls lie, while the calls recorded are those that follow the
  // if there; null once another call came (or for an if not in stored calls).
  std::shared_ptr<plIfBlockPlan> Plan;
  const plListFileFunction* NextCall = nullptr;

private:
  // Goes on recording without the plan: counts the nesting of the calls recorded so far.
  void LeavePlan();
  bool Run(const plListFileFunction& endif, plMakefile& mf, plExecutionStatus& status);
};

class plIfCommand : public plCommandBase<plIfCommand>
{
public:
  static constexpr const char* ClassName = "plIfCommand";
  // Needs the arguments as written: the recorder keeps them for the closing check.
  bool InvokeInitialPass(const std::vector<plListFileArgument>& args,
                         plExecutionStatus& status) override;
  bool InitialPass(std::vector<std::string> const&, plExecutionStatus&) override { return false; }
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "if"; }
  const char* GetTerseDocumentation() override
  {
    return "Conditionally execute a group of commands.";
  }
  const char* GetFullDocumentation() override;

  // Evaluates expanded condition words.  Reports nothing itself: a problem leaves a text in
  // errorString and its kind in status (status is written only together with a text).
  static bool IsTrue(const std::vector<std::string>& args,
                     std::string& errorString,
                     plMakefile* mf,
                     plon::MessageType& status);
  // The same evaluation by the passes over the words themselves rather than a recorded
  // program, reading each variable as often as the passes name it: the reference that the
  // programs are held to.
  static bool IsTrueByPasses(const std::vector<std::string>& args,
                             std::string& errorString,
                             plMakefile* mf,
                             plon::MessageType& status);
};

// "given arguments:\n " and each argument quoted for the script language, for condition errors.
std::string plIfCommandError(plMakefile* mf, std::vector<std::string> const& args);

#endif
