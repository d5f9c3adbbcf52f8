// plRecordingFunctionBlocker: what the block recorders share: the recorded Body, the count of
// nested blocks of their own kind, and the tests for their closing calls.  Only its subclasses
// are made; the directory owns an installed recorder until its closing call takes it back.
#ifndef plRecordingFunctionBlocker_h
#define plRecordingFunctionBlocker_h

#include "plFunctionBlocker.h"
#include "plRecordedBody.h"

#include <cstddef>
#include <string>
#include <vector>

class plRecordingFunctionBlocker : public plFunctionBlocker
{
public:
  // The tests below are also used by the if recorder, which counts its nesting its own way.

  // Block keywords match without regard to case; `name` is given in lower case.
  static bool IsNamed(const plListFileFunction& lff, const char* name);

  // The closer of if and while may repeat the opening arguments exactly as written.
  static bool ClosesWithOpeningArguments(const plListFileFunction& lff,
                                         const char* closer,
                                         const std::vector<plListFileArgument>& opening);

  // The closer of foreach, function and macro may repeat the block's name (after expansion).
  static bool ClosesWithName(const plListFileFunction& lff,
                             plMakefile& mf,
                             const char* closer,
                             const std::string& name);

  // A return or break in a replayed body (an if branch, a macro) ends the replay and belongs
  // to the enclosing call; true when the call's status holds one.
  static bool PassOnReturnOrBreak(plExecutionStatus& callStatus,
                                  plExecutionStatus& enclosingStatus);

  // Blocks nested deeper than calls may nest are refused while they are recorded, and their
  // calls no longer kept: running them could only end at the call-depth limit, after each
  // level had recorded the body inside it.  True, after the error, when `depth` is too deep;
  // the error names the call that went too deep.
  static bool NestedTooDeep(std::size_t depth, const plListFileFunction& lff, plMakefile& mf);

  plRecordedBody Body;
  int NestingDepth = 0;

protected:
  plRecordingFunctionBlocker() {}

  // Keeps the call in Body and answers true, except for the call that closes this block
  // (closer at depth 0): that one is not kept, and the answer is false.
  bool Record(const plListFileFunction& lff,
              plMakefile& mf,
              const char* opener,
              const char* closer);
};

#endif
