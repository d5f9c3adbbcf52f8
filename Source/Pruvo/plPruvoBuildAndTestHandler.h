// plPruvoBuildAndTestHandler: the build-and-test mode (--build-and-test <src> <bin> ...).
// Owned by the plPruvo that registers it; it reads its options from the command line, and
// its run is still to be written, so it reports success without doing anything.
#ifndef plPruvoBuildAndTestHandler_h
#define plPruvoBuildAndTestHandler_h

#include "Pruvo/plPruvoGenericHandler.h"

#include <string>

class plPruvoBuildAndTestHandler : public plPruvoGenericHandler
{
public:
  plPruvoBuildAndTestHandler();
  const char* GetNameOfClass() override { return "plPruvoBuildAndTestHandler"; }
  bool IsA(const char* type) override;
  int ProcessHandler() override;
  int ProcessCommandLineArguments(const std::string& currentArg,
                                  size_t& idx,
                                  const std::vector<std::string>& allArgs) override;
  // The output collected by the last run.
  std::string GetOutput() const { return this->Output; }

private:
  std::string Output;
  std::string SourceDir;
  std::string BinaryDir;
};

#endif
