#include "plAddExecutableCommand.h"

#include "plMakefile.h"
#include "plTarget.h"

#include <cstring>

bool plAddExecutableCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.size() < 2) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  std::vector<std::string>::const_iterator s = args.begin();
  const std::string& exename = *s++;

  bool use_win32 = false;
  bool use_macbundle = false;
  bool excludeFromAll = false;
  bool importTarget = false;
  // The keywords stand before the sources; the first other word is a source, and so is
  // every later one, keyword or not.
  for (; s != args.end(); ++s) {
    if (*s == "WIN32") {
      use_win32 = true;
    } else if (*s == "MACOSX_BUNDLE") {
      use_macbundle = true;
    } else if (*s == "EXCLUDE_FROM_ALL") {
      excludeFromAll = true;
    } else if (*s == "IMPORTED") {
      importTarget = true;
    } else {
      break;
    }
  }

  if (importTarget) {
    // An imported target has no build rules, so build options cannot apply to it.
    const char* refused = use_win32 ? "WIN32"
      : use_macbundle               ? "MACOSX_BUNDLE"
      : excludeFromAll              ? "EXCLUDE_FROM_ALL"
                                    : nullptr;
    if (refused) {
      this->SetError(std::string("may not be given ") + refused + " for an IMPORTED target.");
      return false;
    }
    if (this->Makefile->FindTargetToUse(exename)) {
      this->SetError("cannot create imported target \"" + exename +
                     "\" because another target with the same name already exists.");
      return false;
    }
    this->Makefile->AddImportedTarget(exename.c_str(), plTarget::EXECUTABLE);
    return true;
  }

  // The name is checked before the sources, so a clash is reported even without sources.
  std::string msg;
  if (!this->Makefile->EnforceUniqueName(exename, msg)) {
    this->SetError(msg);
    return false;
  }

  if (s == args.end()) {
    this->SetError("called with incorrect number of arguments, no sources provided");
    return false;
  }

  std::vector<std::string> srclists(s, args.end());
  plTarget* tgt = this->Makefile->AddExecutable(exename.c_str(), srclists, excludeFromAll);
  if (use_win32) {
    tgt->SetProperty("WIN32_EXECUTABLE", "ON");
  }
  if (use_macbundle) {
    tgt->SetProperty("MACOSX_BUNDLE", "ON");
  }
  return true;
}
