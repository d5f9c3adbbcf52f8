#include "plIncludeExternalMSProjectCommand.h"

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
