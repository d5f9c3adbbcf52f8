#include "plIncludeExternalMSProjectCommand.h"

#include <cstring>

bool plIncludeExternalMSProjectCommand::IsA(const char* type)
{
  if (type && std::strcmp(type, "plIncludeExternalMSProjectCommand") == 0) {
    return true;
  }
  return this->plCommand::IsA(type);
}

bool plIncludeExternalMSProjectCommand::InitialPass(std::vector<std::string> const& args,
                                                    plExecutionStatus&)
{
  if (args.size() < 2) {
    this->SetError("INCLUDE_EXTERNAL_MSPROJECT called with incorrect number of arguments");
    return false;
  }
  // Workspaces of Microsoft tools are not generated on this platform.
  return true;
}
