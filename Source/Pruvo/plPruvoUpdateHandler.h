// plPruvoUpdateHandler: the version-control update step of the source tree.
// Owned by the plPruvo that registers it; the step itself is still to be written, so it
// reports success without doing anything.
#ifndef plPruvoUpdateHandler_h
#define plPruvoUpdateHandler_h

#include "Pruvo/plPruvoGenericHandler.h"

class plPruvoUpdateHandler : public plPruvoGenericHandler
{
public:
  plPruvoUpdateHandler();
  const char* GetNameOfClass() override { return "plPruvoUpdateHandler"; }
  bool IsA(const char* type) override;
  int ProcessHandler() override;
};

#endif
