#include "plForEachCommand.h"

#include "plMakefile.h"
#include "plSystemTools.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// The leading decimal integer of the text, as atoi reads it (blanks, a sign, digits; 0 without
// digits).  Range values are 32-bit: false for a number beyond that range.
bool ParseRangeNumber(const std::string& text, long long& value)
{
  value = std::strtoll(text.c_str(), nullptr, 10);
  return value >= INT32_MIN && value <= INT32_MAX;
}

enum IterationResult
{
  IterationContinue,
  IterationEndRestore, // return or break: the loop variable gets its old value back
  IterationEndFatal    // fatal error: the variable keeps the running iteration's value
};

} // namespace

void plForEachFunctionBlocker::SetRange(long long start, long long stop, long long step)
{
  this->IsRange = true;
  this->RangeStart = start;
  this->RangeStop = stop;
  this->RangeStep = step;
}

bool plForEachFunctionBlocker::IsFunctionBlocked(const plListFileFunction& lff,
                                                 plMakefile& mf,
                                                 plExecutionStatus& inStatus)
{
  if (this->Record(lff, mf, "foreach", "endforeach")) {
    return true;
  }
  // From here on this recorder belongs to the replay; it dies when the replay ends.
  std::unique_ptr<plFunctionBlocker> self(mf.RemoveFunctionBlocker(this, lff));
  if (!self) {
    return false;
  }
  this->Replay(mf, inStatus);
  return true;
}

void plForEachFunctionBlocker::Replay(plMakefile& mf, plExecutionStatus& inStatus)
{
  const std::string name = this->VariableAndValues[0];
  std::string oldDef;
  if (const char* d = mf.GetDefinition(name)) {
    oldDef = d;
  }

  plMakefile::ReplayScope replay(&mf, this->Body.GetStorage());
  auto runBody = [&]() -> IterationResult {
    for (plListFileFunction const& call : this->Body) {
      plExecutionStatus status;
      mf.ExecuteCommand(call, status);
      if (status.GetReturnInvoked()) {
        inStatus.SetReturnInvoked(true);
        return IterationEndRestore;
      }
      if (status.GetBreakInvoked()) {
        return IterationEndRestore;
      }
      if (plSystemTools::GetFatalErrorOccured()) {
        return IterationEndFatal;
      }
    }
    return IterationContinue;
  };

  IterationResult result = IterationContinue;
  if (this->IsRange) {
    // The counter is 64-bit and the bounds 32-bit, so adding the step never overflows.
    for (long long counter = this->RangeStart; result == IterationContinue;
         counter += this->RangeStep) {
      if ((this->RangeStep > 0 && counter > this->RangeStop) ||
          (this->RangeStep < 0 && counter < this->RangeStop)) {
        break;
      }
      mf.AddDefinition(name, std::to_string(counter).c_str());
      result = runBody();
      if (counter == this->RangeStop) {
        break;
      }
    }
  } else {
    for (std::size_t i = 1; i < this->VariableAndValues.size() && result == IterationContinue;
         ++i) {
      mf.AddDefinition(name, this->VariableAndValues[i].c_str());
      result = runBody();
    }
  }
  if (result != IterationEndFatal) {
    mf.AddDefinition(name, oldDef.c_str());
  }
}

bool plForEachFunctionBlocker::ShouldRemove(const plListFileFunction& lff, plMakefile& mf)
{
  return ClosesWithName(lff, mf, "endforeach", this->VariableAndValues[0]);
}

bool plForEachCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.empty()) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  if (args.size() > 1 && args[1] == "IN") {
    return this->HandleInMode(args);
  }

  std::unique_ptr<plForEachFunctionBlocker> fb(new plForEachFunctionBlocker);
  if (args.size() > 1 && args[1] == "RANGE") {
    // RANGE stop, RANGE start stop and RANGE start stop step; any other count leaves all three
    // 0.
    long long bounds[3] = { 0, 0, 0 };
    std::size_t const given = args.size() - 2;
    if (given >= 1 && given <= 3) {
      std::size_t const first = given == 1 ? 1 : 0;
      for (std::size_t i = 0; i < given; ++i) {
        if (!ParseRangeNumber(args[2 + i], bounds[first + i])) {
          this->SetError("called with a RANGE bound that does not fit: " + args[2 + i] +
                         " is out of the range -2147483648 to 2147483647");
          return false;
        }
      }
    }
    long long const start = bounds[0];
    long long const stop = bounds[1];
    long long step = bounds[2];
    if (step == 0) {
      step = start > stop ? -1 : 1;
    }
    if ((start > stop && step > 0) || (start < stop && step < 0)) {
      this->SetError("called with incorrect range specification: start " + std::to_string(start) +
                     ", stop " + std::to_string(stop) + ", step " + std::to_string(step));
      return false;
    }
    fb->VariableAndValues.push_back(args[0]);
    fb->SetRange(start, stop, step);
  } else {
    fb->VariableAndValues = args;
  }
  this->Makefile->AddFunctionBlocker(fb.release());
  return true;
}

bool plForEachCommand::HandleInMode(std::vector<std::string> const& args)
{
  std::unique_ptr<plForEachFunctionBlocker> fb(new plForEachFunctionBlocker);
  fb->VariableAndValues.push_back(args[0]);

  enum
  {
    DoingNone,
    DoingLists,
    DoingItems
  } doing = DoingNone;
  for (std::size_t i = 2; i < args.size(); ++i) {
    if (doing == DoingItems) {
      fb->VariableAndValues.push_back(args[i]);
    } else if (args[i] == "LISTS") {
      doing = DoingLists;
    } else if (args[i] == "ITEMS") {
      doing = DoingItems;
    } else if (doing == DoingLists) {
      if (auto items = this->Makefile->GetDefinitionItems(args[i])) {
        std::vector<std::string> const& values = items->Items();
        fb->VariableAndValues.insert(fb->VariableAndValues.end(), values.begin(), values.end());
      }
    } else {
      this->Makefile->IssueMessage(plon::FATAL_ERROR, "Unknown argument:\n  " + args[i] + "\n");
      return true;
    }
  }
  this->Makefile->AddFunctionBlocker(fb.release());
  return true;
}
