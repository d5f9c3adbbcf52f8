#include "plTargetLinkLibrariesCommand.h"

#include "plGlobalGenerator.h"
#include "plMakefile.h"
#include "plPolicies.h"
#include "plSystemTools.h"
#include "plon.h"

#include <cstring>
#include <sstream>

const char* const plTargetLinkLibrariesCommand::LinkLibraryTypeNames[3] = { "general",
                                                                            "debug",
                                                                            "optimized" };

bool plTargetLinkLibrariesCommand::InitialPass(std::vector<std::string> const& args,
                                               plExecutionStatus&)
{
  if (args.empty()) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  this->DoingInterface = false;

  // Imported targets are not searched: nothing links them.
  plon* pl = this->Makefile->GetPlonInstance();
  plGlobalGenerator* gg = pl ? pl->GetGlobalGenerator() : nullptr;
  this->Target = gg ? gg->FindTarget(nullptr, args[0]) : nullptr;
  if (!this->Target) {
    plon::MessageType t = plon::FATAL_ERROR;
    std::ostringstream e;
    e << "Cannot specify link libraries for target \"" << args[0] << "\" "
      << "which is not built by this project.";
    // A call with no items used to be accepted silently.
    if (args.size() == 1) {
      plPolicies* policies = this->Makefile->GetPolicies();
      switch (this->Makefile->GetPolicyStatus(plPolicies::PLP0016)) {
        case plPolicies::WARN:
          t = plon::AUTHOR_WARNING;
          e << "\n"
            << "Plon does not support this but it used to work accidentally "
            << "and is being allowed for compatibility."
            << "\n"
            << policies->GetPolicyWarning(plPolicies::PLP0016);
          break;
        case plPolicies::OLD:
          return true;
        case plPolicies::REQUIRED_IF_USED:
        case plPolicies::REQUIRED_ALWAYS:
          e << "\n" << policies->GetRequiredPolicyError(plPolicies::PLP0016);
          break;
        case plPolicies::NEW:
          break;
      }
    }
    this->Makefile->IssueMessage(t, e.str());
    if (t == plon::FATAL_ERROR) {
      plSystemTools::SetFatalErrorOccured();
    }
    return true;
  }

  if (args.size() < 2) {
    return true;
  }

  // A kind keyword applies to the next item only; without one an old-style variable
  // <item>_LINK_TYPE may give the kind.
  bool haveLLT = false;
  plTarget::LinkLibraryType llt = plTarget::GENERAL;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "LINK_INTERFACE_LIBRARIES") {
      this->DoingInterface = true;
      if (i != 1) {
        this->Makefile->IssueMessage(plon::FATAL_ERROR,
                                     "The LINK_INTERFACE_LIBRARIES option must appear as the "
                                     "second argument, just after the target name.");
        return true;
      }
    } else if (args[i] == "debug" || args[i] == "optimized" || args[i] == "general") {
      plTarget::LinkLibraryType kind = args[i] == "debug" ? plTarget::DEBUG
        : args[i] == "optimized"                          ? plTarget::OPTIMIZED
                                                          : plTarget::GENERAL;
      if (haveLLT) {
        this->LinkLibraryTypeSpecifierWarning(llt, kind);
      }
      llt = kind;
      haveLLT = true;
    } else if (haveLLT) {
      haveLLT = false;
      this->HandleLibrary(args[i].c_str(), llt);
    } else {
      llt = plTarget::GENERAL;
      if (const char* linkTypeString = this->Makefile->GetDefinition(args[i] + "_LINK_TYPE")) {
        if (std::strcmp(linkTypeString, "debug") == 0) {
          llt = plTarget::DEBUG;
        } else if (std::strcmp(linkTypeString, "optimized") == 0) {
          llt = plTarget::OPTIMIZED;
        }
      }
      this->HandleLibrary(args[i].c_str(), llt);
    }
  }

  if (haveLLT) {
    std::ostringstream e;
    e << "The \"" << LinkLibraryTypeNames[llt] << "\" argument must be followed by a library.";
    this->Makefile->IssueMessage(plon::FATAL_ERROR, e.str());
    plSystemTools::SetFatalErrorOccured();
  }

  // The interface mode gives the target an explicit interface, even an empty one.
  if (this->DoingInterface && !this->Target->GetProperty("LINK_INTERFACE_LIBRARIES")) {
    this->Target->SetProperty("LINK_INTERFACE_LIBRARIES", "");
  }
  return true;
}

void plTargetLinkLibrariesCommand::LinkLibraryTypeSpecifierWarning(plTarget::LinkLibraryType left,
                                                                   plTarget::LinkLibraryType right)
{
  std::ostringstream w;
  w << "Link library type specifier \"" << LinkLibraryTypeNames[left]
    << "\" is followed by specifier \"" << LinkLibraryTypeNames[right]
    << "\" instead of a library name.  The first specifier will be ignored.";
  this->Makefile->IssueMessage(plon::AUTHOR_WARNING, w.str());
}

void plTargetLinkLibrariesCommand::HandleLibrary(const char* lib, plTarget::LinkLibraryType llt)
{
  if (!this->DoingInterface) {
    this->Makefile->AddLinkLibraryForTarget(this->Target->GetName(), lib, llt);
    return;
  }

  // The interface properties of a target of another directory may be written too.
  plon* pl = this->Makefile->GetPlonInstance();
  std::vector<std::string> const& debugConfigs = pl->GetDebugConfigs();
  std::string prop;
  if (llt == plTarget::DEBUG || llt == plTarget::GENERAL) {
    for (const std::string& config : debugConfigs) {
      prop = "LINK_INTERFACE_LIBRARIES_" + config;
      this->Target->AppendProperty(prop.c_str(), lib);
    }
  }
  if (llt == plTarget::OPTIMIZED || llt == plTarget::GENERAL) {
    this->Target->AppendProperty("LINK_INTERFACE_LIBRARIES", lib);
    // Debug configurations must not fall back to the optimized list.
    for (const std::string& config : debugConfigs) {
      prop = "LINK_INTERFACE_LIBRARIES_" + config;
      if (!this->Target->GetProperty(prop.c_str())) {
        this->Target->SetProperty(prop.c_str(), "");
      }
    }
  }
}
