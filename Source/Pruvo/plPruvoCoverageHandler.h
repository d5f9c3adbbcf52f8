// plPruvoCoverageHandler: the coverage step, run with the configuration key CoverageCommand.
// Owned by the plPruvo that registers it; the step itself is still to be written, so it
// reports success without doing anything.
#ifndef plPruvoCoverageHandler_h
#define plPruvoCoverageHandler_h

#include "Pruvo/plPruvoGenericHandler.h"

class plPruvoCoverageHandler : public plPruvoGenericHandler
{
public:
  plPruvoCoverageHandler();
  const char* GetNameOfClass() override { return "plPruvoCoverageHandler"; }
  bool IsA(const char* type) override;
  int ProcessHandler() override;
};

#endif
