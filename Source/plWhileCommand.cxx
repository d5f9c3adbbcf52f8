#include "plWhileCommand.h"

#include "plIfCommand.h"
#include "plMakefile.h"
#include "plSystemTools.h"

#include <memory>

bool plWhileFunctionBlocker::IsFunctionBlocked(const plListFileFunction& lff,
                                               plMakefile& mf,
                                               plExecutionStatus& inStatus)
{
  if (this->Record(lff, mf, "while", "endwhile")) {
    return true;
  }
  // From here on this recorder belongs to the loop; it dies when the loop ends.
  std::unique_ptr<plFunctionBlocker> self(mf.RemoveFunctionBlocker(this, lff));
  if (!self) {
    return false;
  }
  this->Loop(mf, inStatus);
  return true;
}

void plWhileFunctionBlocker::Loop(plMakefile& mf, plExecutionStatus& inStatus)
{
  plMakefile::ReplayScope replay(&mf, this->Body.GetStorage());
  std::vector<std::string> expanded;
  for (;;) {
    expanded.clear();
    const std::vector<std::string>& words =
      this->Condition.Expand(this->OpeningArguments, mf, expanded);
    std::string errorString;
    plon::MessageType messageType = plon::MESSAGE;
    bool isTrue = this->Condition.IsTrue(words, errorString, &mf, messageType);
    if (!errorString.empty()) {
      std::string err = "had incorrect arguments: ";
      for (plListFileArgument const& a : this->OpeningArguments) {
        err += a.Quoted ? "\"" : "";
        err += a.Value;
        err += a.Quoted ? "\"" : "";
        err += " ";
      }
      err += "(";
      err += errorString;
      err += ").";
      mf.IssueMessage(messageType, err);
      if (messageType == plon::FATAL_ERROR) {
        plSystemTools::SetFatalErrorOccured();
        return;
      }
    }
    if (!isTrue) {
      return;
    }
    for (plListFileFunction const& call : this->Body) {
      plExecutionStatus status;
      mf.ExecuteCommand(call, status);
      if (status.GetReturnInvoked()) {
        inStatus.SetReturnInvoked(true);
        return;
      }
      if (status.GetBreakInvoked()) {
        return;
      }
      if (plSystemTools::GetFatalErrorOccured()) {
        return;
      }
    }
  }
}

bool plWhileFunctionBlocker::ShouldRemove(const plListFileFunction& lff, plMakefile&)
{
  return ClosesWithOpeningArguments(lff, "endwhile", this->OpeningArguments);
}

bool plWhileCommand::InvokeInitialPass(const std::vector<plListFileArgument>& args,
                                       plExecutionStatus&)
{
  if (args.empty()) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  plWhileFunctionBlocker* fb = new plWhileFunctionBlocker;
  fb->OpeningArguments = args;
  this->Makefile->AddFunctionBlocker(fb);
  return true;
}
