// Block recorders, lexical scopes and the macro list of plMakefile.
#include "plMakefile.h"

#include "plFunctionBlocker.h"
#include "plListFileCache.h"

#include <sstream>

// Answers true as soon as one recorder takes the call, so the recorders further out are not asked
// about it.
bool plMakefile::IsFunctionBlocked(const plListFileFunction& lff, plExecutionStatus& status)
{
  // Innermost first, so that a nested block takes its own closing call.  A recorder may add
  // or remove recorders while it answers, so the position is re-checked on every step.
  for (std::size_t i = this->FunctionBlockers.size(); i > 0; --i) {
    // With three recorders, if the innermost removes two and declines, i steps to 2 while the size
    // is 1. It is cut to 1 and the remaining recorder is asked. With none left the loop must end,
    // since i - 1 would wrap around.
    if (i > this->FunctionBlockers.size()) {
      i = this->FunctionBlockers.size();
      if (i == 0) {
        break;
      }
    }
    if (this->FunctionBlockers[i - 1]->IsFunctionBlocked(lff, *this, status)) {
      return true;
    }
  }
  return false;
}

// Takes ownership of fb and makes it the innermost recorder, the first to be asked about the next
// call.
void plMakefile::AddFunctionBlocker(plFunctionBlocker* fb)
{
  if (!this->CallStack.empty()) {
    // The opening call's position, for the messages about the block.
    fb->SetStartingContext(*this->CallStack.back().Context);
  }
  this->FunctionBlockers.emplace_back(fb);
}

// Hands ownership of fb back to the caller, who may still be running inside it. Mismatched
// arguments only give a warning, and the block closes all the same. Null means fb was not found
// above the innermost barrier, and the list is then unchanged.
plFunctionBlocker* plMakefile::RemoveFunctionBlocker(plFunctionBlocker* fb,
                                                     const plListFileFunction& lff)
{
  std::size_t const barrier =
    this->FunctionBlockerBarriers.empty() ? 0 : this->FunctionBlockerBarriers.back();
  // With a barrier of 2 and four recorders, only indexes 3 and 2 are looked at; the two below
  // belong to an enclosing scope.
  for (std::size_t i = this->FunctionBlockers.size(); i > barrier; --i) {
    if (this->FunctionBlockers[i - 1].get() != fb) {
      continue;
    }
    if (!fb->ShouldRemove(lff, *this)) {
      plListFileContext const& lfc = fb->GetStartingContext();
      std::ostringstream e;
      e << "A logical block opening on the line\n"
        << "  " << lfc << "\n"
        << "closes on the line\n"
        << "  " << static_cast<plListFileContext const&>(lff) << "\n"
        << "with mis-matching arguments.";
      this->IssueMessage(plon::AUTHOR_WARNING, e.str());
    }
    // Released before the erase, which would otherwise destroy the recorder about to be returned.
    plFunctionBlocker* released = this->FunctionBlockers[i - 1].release();
    this->FunctionBlockers.erase(this->FunctionBlockers.begin() +
                                 static_cast<std::ptrdiff_t>(i - 1));
    return released;
  }
  return nullptr;
}

void plMakefile::PushFunctionBlockerBarrier()
{
  // The barrier is the current count: recorders added from now on sit above it and belong to the
  // new scope.
  this->FunctionBlockerBarriers.push_back(this->FunctionBlockers.size());
}

// Destroys the recorders opened since the matching push, innermost first, then drops the barrier
// itself.
void plMakefile::PopFunctionBlockerBarrier(bool reportError)
{
  if (this->FunctionBlockerBarriers.empty()) {
    return;
  }
  std::size_t const barrier = this->FunctionBlockerBarriers.back();
  while (this->FunctionBlockers.size() > barrier) {
    std::unique_ptr<plFunctionBlocker> fb(std::move(this->FunctionBlockers.back()));
    this->FunctionBlockers.pop_back();
    if (reportError) {
      // Only the innermost unclosed block is reported; the outer ones follow from it.
      std::ostringstream e;
      e << "A logical block opening on the line\n"
        << "  " << fb->GetStartingContext() << "\n"
        << "is not closed.";
      this->IssueMessage(plon::FATAL_ERROR, e.str());
      reportError = false;
    }
  }
  this->FunctionBlockerBarriers.pop_back();
}

plMakefile::ReplayScope::ReplayScope(plMakefile* mf,
                                     std::shared_ptr<const plRecordedBody::Calls> calls)
  : Makefile(mf)
  , Outer(std::move(mf->ReplayedCalls))
{
  // Outer has already taken the previous calls in the initializer list, so nested scopes each
  // restore what they found, provided they end in reverse order.
  this->Makefile->ReplayedCalls = std::move(calls);
}

plMakefile::ReplayScope::~ReplayScope()
{
  this->Makefile->ReplayedCalls = std::move(this->Outer);
}

plMakefile::LexicalPushPop::LexicalPushPop(plMakefile* mf)
  : Makefile(mf)
{
  this->Makefile->PushFunctionBlockerBarrier();
}

plMakefile::LexicalPushPop::~LexicalPushPop()
{
  // ReportError decides whether a block left open in this scope is an error or is dropped
  // silently.
  this->Makefile->PopFunctionBlockerBarrier(this->ReportError);
}

void plMakefile::AddMacro(const char* name, const char* signature)
{
  if (!name || !signature) {
    return;
  }
  this->Macros[name] = signature;
}

void plMakefile::GetListOfMacros(std::string& macros) const
{
  macros.clear();
  const char* sep = "";
  for (auto const& m : this->Macros) {
    macros += sep;
    macros += m.first;
    sep = ";";
  }
}
