#include "Pruvo/plPruvoBuildAndTestHandler.h"

#include <cstring>

plPruvoBuildAndTestHandler::plPruvoBuildAndTestHandler() = default;

bool plPruvoBuildAndTestHandler::IsA(const char* type)
{
  return std::strcmp(type, "plPruvoBuildAndTestHandler") == 0 || std::strcmp(type, "plObject") == 0;
}

int plPruvoBuildAndTestHandler::ProcessHandler()
{
  this->Output.clear();
  return 0;
}

int plPruvoBuildAndTestHandler::ProcessCommandLineArguments(const std::string& currentArg,
                                                            size_t& idx,
                                                            const std::vector<std::string>& allArgs)
{
  if (currentArg != "--build-and-test") {
    return 1;
  }
  if (idx + 2 >= allArgs.size()) {
    plPruvoLog(this->TestDriver,
               ERROR_MESSAGE,
               "--build-and-test must have source and binary dir" << std::endl);
    return 0;
  }
  this->SourceDir = allArgs[++idx];
  this->BinaryDir = allArgs[++idx];
  return 1;
}
