/*
 * Marks targets for installation and writes no rule itself: each name after the directory is
 * looked up and given the install path and the current runtime path. A bad argument stops the
 * loop, and targets handled before it keep their marks.
 */
#include "plInstallTargetsCommand.h"

#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plTarget.h"

bool plInstallTargetsCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.size() < 2) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  plGlobalGenerator* gg = this->Makefile->GetLocalGenerator()->GetGlobalGenerator();
  gg->EnableInstallTarget();
  std::string runtimeDir = "/bin";
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "RUNTIME_DIRECTORY") {
      if (++i == args.size()) {
        this->SetError("called with RUNTIME_DIRECTORY but no actual directory");
        return false;
      }
      // Holds for the targets named after it: with (/lib a RUNTIME_DIRECTORY /dlls b), a gets /bin
      // and b gets /dlls.
      runtimeDir = args[i];
      continue;
    }
    plTarget* target = this->Makefile->FindTarget(args[i]);
    if (!target) {
      this->SetError(("Cannot find target: \"" + args[i] + "\" to install.").c_str());
      return false;
    }
    target->SetInstallPath(args[0].c_str());
    target->SetRuntimeInstallPath(runtimeDir.c_str());
    target->SetHaveInstallRule(true);
  }
  gg->AddInstallComponent("Unspecified");
  return true;
}
