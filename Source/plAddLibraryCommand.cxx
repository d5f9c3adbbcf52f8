/*
 * Turns the arguments of one call into a library target. The type starts from BUILD_SHARED_LIBS, a
 * keyword may replace it, and the platform check may then lower it to STATIC; only after that do
 * imported and built libraries part ways. Each path checks the name before it creates the target,
 * so a refused call leaves no target behind.
 */
#include "plAddLibraryCommand.h"

#include "plMakefile.h"
#include "plSystemTools.h"
#include "plTarget.h"
#include "plon.h"

namespace {
// The keyword of a library type, as the warnings name it.
const char* TypeKeyword(plTarget::TargetType type)
{
  switch (type) {
    case plTarget::SHARED_LIBRARY:
      return "SHARED";
    case plTarget::MODULE_LIBRARY:
      return "MODULE";
    case plTarget::UNKNOWN_LIBRARY:
      return "UNKNOWN";
    // The only caller asks for types other than STATIC_LIBRARY, so this branch is just the
    // fallback.
    default:
      return "STATIC";
  }
}
}

bool plAddLibraryCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.empty()) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  std::vector<std::string>::const_iterator s = args.begin();
  const std::string& libName = *s++;

  plTarget::TargetType type =
    plSystemTools::IsOff(this->Makefile->GetDefinition("BUILD_SHARED_LIBS"))
    ? plTarget::STATIC_LIBRARY
    : plTarget::SHARED_LIBRARY;
  bool haveSpecifiedType = false;
  bool excludeFromAll = false;
  bool importTarget = false;
  // A later type keyword overrides an earlier one: SHARED STATIC a.c gives STATIC. The loop stops
  // at the first other word and leaves s there, so a.c and everything after it are sources, even a
  // word spelled like a keyword.
  for (; s != args.end(); ++s) {
    if (*s == "STATIC") {
      type = plTarget::STATIC_LIBRARY;
      haveSpecifiedType = true;
    } else if (*s == "SHARED") {
      type = plTarget::SHARED_LIBRARY;
      haveSpecifiedType = true;
    } else if (*s == "MODULE") {
      type = plTarget::MODULE_LIBRARY;
      haveSpecifiedType = true;
    } else if (*s == "UNKNOWN") {
      type = plTarget::UNKNOWN_LIBRARY;
      haveSpecifiedType = true;
    } else if (*s == "EXCLUDE_FROM_ALL") {
      excludeFromAll = true;
    } else if (*s == "IMPORTED") {
      importTarget = true;
    } else {
      break;
    }
  }

  // The platform scripts say whether the target platform can build anything but archives;
  // this holds for imported libraries too.
  plon* pl = this->Makefile->GetPlonInstance();
  // This must come before the checks below, which see the lowered type: UNKNOWN on such a platform
  // goes on as STATIC. A missing plon instance counts as no support.
  if (type != plTarget::STATIC_LIBRARY &&
      !(pl && pl->GetPropertyAsBool("TARGET_SUPPORTS_SHARED_LIBS"))) {
    std::string w = "ADD_LIBRARY for library " + libName + " is used with the " +
      TypeKeyword(type) +
      " option, but the target platform supports only STATIC libraries. Building it STATIC "
      "instead. This may lead to problems.";
    plSystemTools::Message(w.c_str(), "Warning");
    type = plTarget::STATIC_LIBRARY;
  }

  if (importTarget) {
    // The type variable holds a default even when no keyword was given, so only this flag can tell
    // that the caller chose one.
    if (!haveSpecifiedType) {
      this->SetError("called with IMPORTED argument but no library type.");
      return false;
    }
    if (this->Makefile->FindTargetToUse(libName)) {
      this->SetError("cannot create imported target \"" + libName +
                     "\" because another target with the same name already exists.");
      return false;
    }
    this->Makefile->AddImportedTarget(libName.c_str(), type);
    return true;
  }

  if (type == plTarget::UNKNOWN_LIBRARY) {
    // The error is reported through the makefile and not through SetError, so the call itself
    // returns true, but no target is made.
    this->Makefile->IssueMessage(plon::FATAL_ERROR,
                                 "The UNKNOWN library type may be used only for IMPORTED "
                                 "libraries.");
    return true;
  }

  std::string msg;
  if (!this->Makefile->EnforceUniqueName(libName, msg)) {
    this->SetError(msg);
    return false;
  }

  // Unlike add_executable, an empty source list only draws a warning; the target is still created.
  if (s == args.end()) {
    std::string w = "You have called ADD_LIBRARY for library " + libName +
      " without any source files. This typically indicates a problem with your PlonLists.txt "
      "file";
    plSystemTools::Message(w.c_str(), "Warning");
  }

  std::vector<std::string> srclists(s, args.end());
  this->Makefile->AddLibrary(libName.c_str(), type, srclists, excludeFromAll);
  return true;
}
