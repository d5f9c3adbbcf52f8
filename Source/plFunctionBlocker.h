// plFunctionBlocker: base of the recorders that block commands (if, foreach, while, function,
// macro) install in a directory; it sees each later call first. The directory owns it.
#ifndef plFunctionBlocker_h
#define plFunctionBlocker_h

#include "plListFileCache.h"

class plExecutionStatus;
class plMakefile;

class plFunctionBlocker
{
public:
  virtual ~plFunctionBlocker() {}

  // True when the recorder took the call over and the interpreter must not run it.
  virtual bool IsFunctionBlocked(const plListFileFunction& lff,
                                 plMakefile& mf,
                                 plExecutionStatus& status) = 0;

  // True when the closing call's arguments match the block.
  virtual bool ShouldRemove(const plListFileFunction&, plMakefile&) { return false; }

  void SetStartingContext(plListFileContext const& lfc);
  plListFileContext const& GetStartingContext();

private:
  plListFileContext StartingContext;
};

#endif
