// plPruvoConfigureHandler: the configure step, run with the configuration key ConfigureCommand.
// Owned by the plPruvo that registers it; the step itself is still to be written, so it
// reports success without doing anything.
#ifndef plPruvoConfigureHandler_h
#define plPruvoConfigureHandler_h

#include "Pruvo/plPruvoGenericHandler.h"

class plPruvoConfigureHandler : public plPruvoGenericHandler
{
public:
  plPruvoConfigureHandler();
  const char* GetNameOfClass() override { return "plPruvoConfigureHandler"; }
  bool IsA(const char* type) override;
  int ProcessHandler() override;
};

#endif
