/*
 * Recognizes the opening and closing calls of a block and records the calls between them. Record
 * counts nested openers so that only a closer at depth zero ends the block; it answers false for
 * that call and true for those it has dealt with. The ClosesWith methods check whether a closer's
 * arguments fit the opening, and PassOnReturnOrBreak carries a return or break on to the enclosing
 * status.
 */
#include "plRecordingFunctionBlocker.h"

#include "hosys/SystemTools.h"
#include "plExecutionStatus.h"
#include "plMakefile.h"

bool plRecordingFunctionBlocker::IsNamed(const plListFileFunction& lff, const char* name)
{
  // The first letter settles most calls without the full comparison.
  char const first = lff.Name.empty() ? '\0' : lff.Name[0];
  // The name must begin with a lower-case letter: for 'i' the sum 105 - 97 + 65 gives 73, which is
  // 'I', so both spellings reach the comparison, which ignores case.
  return (first == name[0] || first == name[0] - 'a' + 'A') &&
    plsys::SystemTools::Strucmp(lff.Name.c_str(), name) == 0;
}

bool plRecordingFunctionBlocker::ClosesWithOpeningArguments(
  const plListFileFunction& lff,
  const char* closer,
  const std::vector<plListFileArgument>& opening)
{
  if (!IsNamed(lff, closer)) {
    return false;
  }
  // Arguments are compared as written, without expansion; a closer with none fits any opening.
  return lff.Arguments.empty() || lff.Arguments == opening;
}

bool plRecordingFunctionBlocker::ClosesWithName(const plListFileFunction& lff,
                                                plMakefile& mf,
                                                const char* closer,
                                                const std::string& name)
{
  if (!IsNamed(lff, closer)) {
    return false;
  }
  std::vector<std::string> expandedArguments;
  mf.ExpandArguments(lff.Arguments, expandedArguments);
  // Only the first expanded argument counts, so a variable reference that expands to the name fits
  // as well.
  return expandedArguments.empty() || expandedArguments[0] == name;
}

bool plRecordingFunctionBlocker::PassOnReturnOrBreak(plExecutionStatus& callStatus,
                                                     plExecutionStatus& enclosingStatus)
{
  // A return goes first: with both flags set, only the return is passed on.
  if (callStatus.GetReturnInvoked()) {
    enclosingStatus.SetReturnInvoked(true);
    return true;
  }
  if (callStatus.GetBreakInvoked()) {
    enclosingStatus.SetBreakInvoked(true);
    return true;
  }
  return false;
}

bool plRecordingFunctionBlocker::NestedTooDeep(std::size_t depth,
                                               const plListFileFunction& lff,
                                               plMakefile& mf)
{
  // A depth equal to MaxCallDepth is still accepted.
  if (depth <= plMakefile::MaxCallDepth) {
    return false;
  }
  plExecutionStatus status;
  plMakefile::CallScope scope(&mf, lff, status);
  mf.ReportNestingTooDeep(true);
  return true;
}

bool plRecordingFunctionBlocker::Record(const plListFileFunction& lff,
                                        plMakefile& mf,
                                        const char* opener,
                                        const char* closer)
{
  if (IsNamed(lff, opener)) {
    ++this->NestingDepth;
  } else if (IsNamed(lff, closer)) {
    // For opener, call, closer, closer the depth goes 1, 1, 0 and the first closer is recorded;
    // the second finds 0 and is left to the caller.
    if (this->NestingDepth == 0) {
      return false;
    }
    --this->NestingDepth;
  }
  // A call nested too deep counts as dealt with, though it is not added to the body.
  if (NestedTooDeep(static_cast<std::size_t>(this->NestingDepth), lff, mf)) {
    return true;
  }
  this->Body.Add(lff, mf.GetReplayedCalls());
  return true;
}
