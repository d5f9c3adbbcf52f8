// The closing calls of function and macro definitions: a recorder that the directory does not
// hand back (it lies below the current lexical barrier) stays the directory's, so it is
// neither deleted twice nor lost; once handed back it is the closer's to delete.
#include "plFunctionCommand.h"

#include "plExecutionStatus.h"
#include "plMacroCommand.h"
#include "plMakefile.h"

#include <gtest/gtest.h>

namespace {

plListFileFunction Call(const char* name)
{
  plListFileFunction lff;
  lff.Name = name;
  lff.FilePath = "test.plon";
  lff.Line = 1;
  return lff;
}

template<typename Blocker>
void CloseBelowAndAboveBarrier(const char* closer)
{
  plMakefile mf;
  Blocker* fb = new Blocker;
  fb->NameAndParameters.push_back("f");
  mf.AddFunctionBlocker(fb);

  // Below a barrier the directory keeps the recorder; the definition still ends.
  mf.PushFunctionBlockerBarrier();
  plExecutionStatus status;
  EXPECT_TRUE(mf.IsFunctionBlocked(Call(closer), status));
  mf.PopFunctionBlockerBarrier(false);

  // The same recorder is still installed and usable: it records, then closes for good.
  EXPECT_TRUE(mf.IsFunctionBlocked(Call("message"), status));
  EXPECT_EQ(fb->Body.size(), 1u);
  EXPECT_TRUE(mf.IsFunctionBlocked(Call(closer), status));
  // Nothing is left to claim calls.
  EXPECT_FALSE(mf.IsFunctionBlocked(Call("message"), status));
}

TEST(plFunctionCommand, ClosingBelowTheBarrierKeepsTheRecorderInstalled)
{
  CloseBelowAndAboveBarrier<plFunctionFunctionBlocker>("endfunction");
}

TEST(plMacroCommand, ClosingBelowTheBarrierKeepsTheRecorderInstalled)
{
  CloseBelowAndAboveBarrier<plMacroFunctionBlocker>("ENDMACRO");
}

} // namespace
