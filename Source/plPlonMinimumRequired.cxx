/*
 * Reads the version a project needs, compares it with the running release and passes it on as the
 * policy version. InitialPass first sorts the arguments, collecting strays in UnknownArguments,
 * which EnforceUnknownArguments turns into an error later. Without a version, only that check is
 * made.
 */
#include "plPlonMinimumRequired.h"

#include "plMakefile.h"
#include "plSystemTools.h"
#include "plVersion.h"

#include <cstdio>

bool plPlonMinimumRequired::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  std::string versionString;
  bool doingVersion = false;
  for (std::string const& arg : args) {
    if (arg == "VERSION") {
      doingVersion = true;
    } else if (arg == "FATAL_ERROR") {
      // A keyword directly after VERSION would otherwise be skipped while the value is still
      // awaited.
      if (doingVersion) {
        this->SetError("called with no value for VERSION.");
        return false;
      }
    } else if (doingVersion) {
      doingVersion = false;
      versionString = arg;
    } else {
      this->UnknownArguments.push_back(arg);
    }
  }
  if (doingVersion) {
    this->SetError("called with no value for VERSION.");
    return false;
  }
  if (versionString.empty()) {
    return this->EnforceUnknownArguments();
  }

  this->Makefile->AddDefinition("PLON_MINIMUM_REQUIRED_VERSION", versionString.c_str());

  unsigned int requiredMajor = 0;
  unsigned int requiredMinor = 0;
  unsigned int requiredPatch = 0;
  unsigned int requiredTweak = 0;
  // At least major.minor must be read: "2" fails, while "2.8" leaves patch and tweak at 0.
  if (std::sscanf(versionString.c_str(),
                  "%u.%u.%u.%u",
                  &requiredMajor,
                  &requiredMinor,
                  &requiredPatch,
                  &requiredTweak) < 2) {
    this->SetError("could not parse VERSION \"" + versionString + "\".");
    return false;
  }

  const unsigned int required[4] = { requiredMajor, requiredMinor, requiredPatch, requiredTweak };
  const unsigned int running[4] = { plVersion::GetMajorVersion(),
                                    plVersion::GetMinorVersion(),
                                    plVersion::GetPatchVersion(),
                                    plVersion::GetTweakVersion() };
  // The first differing part decides: 2.8.3 required against 2.8.1 running stops at the patch
  // number.
  for (int i = 0; i < 4; ++i) {
    if (required[i] < running[i]) {
      break;
    }
    if (required[i] > running[i]) {
      std::string e = "Plon " + versionString +
        " or higher is required.  You are running version " + plVersion::GetPlonVersion();
      this->Makefile->IssueMessage(plon::FATAL_ERROR, e);
      plSystemTools::SetFatalErrorOccured();
      return true;
    }
  }

  // Comes after the version check, so a project that is too new hears about its version rather
  // than about an argument only newer releases know.
  if (!this->EnforceUnknownArguments()) {
    return false;
  }

  // The policy table refuses anything below 2.4, so a request such as 2.2 is raised to 2.4.
  if (requiredMajor < 2 || (requiredMajor == 2 && requiredMinor < 4)) {
    this->Makefile->SetPolicyVersion("2.4");
  } else {
    this->Makefile->SetPolicyVersion(versionString.c_str());
  }
  return true;
}

bool plPlonMinimumRequired::EnforceUnknownArguments()
{
  if (!this->UnknownArguments.empty()) {
    this->SetError("called with unknown argument \"" + this->UnknownArguments[0] + "\".");
    return false;
  }
  return true;
}
