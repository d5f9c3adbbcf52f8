// plPruvoSubmitHandler: the submission step: sends the registered result files to the dashboard
// server. Owned by the plPruvo that registers it; the step itself is still to be written, so it
// reports success without doing anything.
#ifndef plPruvoSubmitHandler_h
#define plPruvoSubmitHandler_h

#include "Pruvo/plPruvoGenericHandler.h"

class plPruvoSubmitHandler : public plPruvoGenericHandler
{
public:
  plPruvoSubmitHandler();
  const char* GetNameOfClass() override { return "plPruvoSubmitHandler"; }
  bool IsA(const char* type) override;
  int ProcessHandler() override;
};

#endif
