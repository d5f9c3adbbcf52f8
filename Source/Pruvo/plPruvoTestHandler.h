// plPruvoTestHandler: the test step: runs the tests of the build tree's test manifests.
// Owned by the plPruvo that registers it; the step itself is still to be written, so it
// reports success without doing anything.
#ifndef plPruvoTestHandler_h
#define plPruvoTestHandler_h

#include "Pruvo/plPruvoGenericHandler.h"

class plPruvoTestHandler : public plPruvoGenericHandler
{
public:
  plPruvoTestHandler();
  const char* GetNameOfClass() override { return "plPruvoTestHandler"; }
  bool IsA(const char* type) override;
  int ProcessHandler() override;
};

#endif
