// plPruvoBuildHandler: the build step, run with the configuration key MakeCommand.
// Owned by the plPruvo that registers it; the step itself is still to be written, so it
// reports success without doing anything.
#ifndef plPruvoBuildHandler_h
#define plPruvoBuildHandler_h

#include "Pruvo/plPruvoGenericHandler.h"

class plPruvoBuildHandler : public plPruvoGenericHandler
{
public:
  plPruvoBuildHandler();
  const char* GetNameOfClass() override { return "plPruvoBuildHandler"; }
  bool IsA(const char* type) override;
  int ProcessHandler() override;
};

#endif
