#include "plSiteNameCommand.h"

#include "hosys/RegularExpression.h"
#include "plCacheManager.h"
#include "plMakefile.h"
#include "plSystemTools.h"

bool plSiteNameCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.size() != 1) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  if (this->Makefile->GetDefinition(args[0])) {
    return true;
  }

  std::string hostnameCommand;
  if (const char* temp = this->Makefile->GetDefinition("HOSTNAME")) {
    hostnameCommand = temp;
  } else {
    std::vector<std::string> paths = { "/usr/bsd", "/usr/sbin", "/usr/bin",
                                       "/bin",     "/sbin",     "/usr/local/bin" };
    hostnameCommand = plsys::SystemTools::FindProgram("hostname", paths);
  }

  std::string siteName = "unknown";
  if (!plSystemTools::IsOff(hostnameCommand.c_str())) {
    // Run as an argument vector, never through a shell, and never left hanging.
    std::vector<plsys::String> command = plSystemTools::ParseArguments(hostnameCommand.c_str());
    std::string host;
    int retVal = 0;
    if (!command.empty() &&
        plSystemTools::RunSingleCommand(command, &host, &retVal, nullptr, false, 60.0) &&
        !host.empty()) {
      plsys::RegularExpression hostRegex("[ \t\n\r]*([^\t\n\r ]*)[ \t\n\r]*");
      if (hostRegex.find(host)) {
        std::string hostName = hostRegex.group_text(1);
        if (!hostName.empty()) {
          siteName = hostName;
        }
      }
    }
  }
  this->Makefile->AddCacheDefinition(args[0],
                                     siteName.c_str(),
                                     "Name of the computer/site where compile is being run",
                                     plCacheManager::STRING);
  return true;
}
