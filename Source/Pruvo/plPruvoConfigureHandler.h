// plPruvoConfigureHandler: the configure step.  It runs the ConfigureCommand of the build tree
// in the build directory and writes the command, its output and its exit code into
// Configure.xml.  Owned by the plPruvo that registers it; it keeps nothing between runs.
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
