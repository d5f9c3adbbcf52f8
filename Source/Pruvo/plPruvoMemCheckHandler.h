// plPruvoMemCheckHandler: the memory-check step: the selected tests under a memory checker.
// Owned by the plPruvo that registers it; it runs the tests as the test step does.
#ifndef plPruvoMemCheckHandler_h
#define plPruvoMemCheckHandler_h

#include "Pruvo/plPruvoTestHandler.h"

class plPruvoMemCheckHandler : public plPruvoTestHandler
{
public:
  plPruvoMemCheckHandler();
  const char* GetNameOfClass() override { return "plPruvoMemCheckHandler"; }
  bool IsA(const char* type) override;
};

#endif
