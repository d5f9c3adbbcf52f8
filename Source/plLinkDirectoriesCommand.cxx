/*
 * Brings each given directory to forward slashes and hands it to the makefile. Full paths go
 * straight through, while a relative one is kept or anchored at the start directory as policy
 * PLP0015 decides.
 */
#include "plLinkDirectoriesCommand.h"

#include "hosys/SystemTools.h"
#include "plMakefile.h"
#include "plPolicies.h"

#include <cstring>

bool plLinkDirectoriesCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  for (const std::string& arg : args) {
    this->AddLinkDir(arg);
  }
  return true;
}

void plLinkDirectoriesCommand::AddLinkDir(const std::string& text)
{
  std::string dir = text;
  plsys::SystemTools::ConvertToUnixSlashes(dir);
  if (!plsys::SystemTools::FileIsFullPath(dir.c_str())) {
    std::string msg =
      "This command specifies the relative path\n  " + dir + "\nas a link directory.\n";
    plPolicies* policies = this->Makefile->GetPolicies();
    bool convert = false;
    // WARN and OLD leave convert false, so lib is passed on as lib; the other states turn it into
    // <start directory>/lib. The fatal case converts as well, since the code goes on to add the
    // directory after the message.
    switch (this->Makefile->GetPolicyStatus(plPolicies::PLP0015)) {
      case plPolicies::WARN:
        if (policies) {
          msg += policies->GetPolicyWarning(plPolicies::PLP0015);
        }
        this->Makefile->IssueMessage(plon::AUTHOR_WARNING, msg);
        break;
      case plPolicies::OLD:
        break;
      case plPolicies::REQUIRED_IF_USED:
      case plPolicies::REQUIRED_ALWAYS:
        if (policies) {
          msg += policies->GetRequiredPolicyError(plPolicies::PLP0015);
        }
        this->Makefile->IssueMessage(plon::FATAL_ERROR, msg);
        convert = true;
        break;
      case plPolicies::NEW:
        convert = true;
        break;
    }
    if (convert) {
      dir = std::string(this->Makefile->GetStartDirectory()) + "/" + dir;
    }
  }
  this->Makefile->AddLinkDirectory(dir.c_str());
}
