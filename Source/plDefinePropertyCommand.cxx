/*
 * Parses the arguments of a property definition and passes the result to the running instance. The
 * first argument selects the scope; the others go through a small state machine in which keywords
 * switch the state and other words are stored according to it. Nothing is recorded unless the name
 * and both documentation texts are non-empty.
 */
#include "plDefinePropertyCommand.h"

#include "plMakefile.h"
#include "plProperty.h"
#include "plon.h"

bool plDefinePropertyCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.empty()) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }

  const std::string& scopeWord = args[0];
  plProperty::ScopeType scope;
  if (scopeWord == "GLOBAL") {
    scope = plProperty::GLOBAL;
  } else if (scopeWord == "DIRECTORY") {
    scope = plProperty::DIRECTORY;
  } else if (scopeWord == "TARGET") {
    scope = plProperty::TARGET;
  } else if (scopeWord == "SOURCE") {
    scope = plProperty::SOURCE_FILE;
  } else if (scopeWord == "TEST") {
    scope = plProperty::TEST;
  } else if (scopeWord == "VARIABLE") {
    scope = plProperty::VARIABLE;
  } else if (scopeWord == "CACHED_VARIABLE") {
    scope = plProperty::CACHED_VARIABLE;
  } else {
    this->SetError("given invalid scope " + scopeWord +
                   ".  Valid scopes are GLOBAL, DIRECTORY, TARGET, SOURCE, TEST, VARIABLE, "
                   "CACHED_VARIABLE.");
    return false;
  }

  // The documentation states last until the next keyword, so their words run together.
  enum Doing
  {
    DoingNone,
    DoingName,
    DoingBrief,
    DoingFull
  };
  Doing doing = DoingNone;
  bool inherited = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Keywords are tested before the state, so a separate documentation word equal to one, such as
    // INHERITED, acts as the keyword.
    if (arg == "PROPERTY") {
      doing = DoingName;
    } else if (arg == "BRIEF_DOCS") {
      doing = DoingBrief;
    } else if (arg == "FULL_DOCS") {
      doing = DoingFull;
    } else if (arg == "INHERITED") {
      // Ends any documentation text: a plain word directly after INHERITED is rejected as invalid.
      doing = DoingNone;
      inherited = true;
    } else if (doing == DoingName) {
      // The name takes one word only, so PROPERTY A B fails at B.
      doing = DoingNone;
      this->PropertyName = arg;
    } else if (doing == DoingBrief) {
      // The words "one" and "two" give "onetwo". Appending to a member relies on it starting
      // empty, as it does on a fresh clone.
      this->BriefDocs += arg;
    } else if (doing == DoingFull) {
      this->FullDocs += arg;
    } else {
      this->SetError("given invalid argument \"" + arg + "\".");
      return false;
    }
  }

  // Also catches PROPERTY followed directly by another keyword, since that keyword changes the
  // state before a name is stored.
  if (this->PropertyName.empty()) {
    this->SetError("not given a PROPERTY <name> argument.");
    return false;
  }
  if (this->BriefDocs.empty()) {
    this->SetError("not given a BRIEF_DOCS <brief-doc> argument.");
    return false;
  }
  if (this->FullDocs.empty()) {
    this->SetError("not given a FULL_DOCS <full-doc> argument.");
    return false;
  }

  if (plon* pl = this->Makefile->GetPlonInstance()) {
    pl->DefineProperty(this->PropertyName.c_str(),
                       scope,
                       this->BriefDocs.c_str(),
                       this->FullDocs.c_str(),
                       inherited,
                       nullptr);
  }
  return true;
}
