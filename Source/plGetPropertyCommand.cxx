/*
 * Parses the request into members, then answers it in one of two ways. DEFINED and the
 * documentation options need only the property's definition and finish inside InitialPass. A value
 * or SET query goes through the handler picked from the scope word, which finds the object and
 * passes its property, or null, to StoreResult. That method alone turns the value into the
 * caller's variable, so the scopes treat unset properties alike.
 */
#include "plGetPropertyCommand.h"

#include "plCacheManager.h"
#include "plMakefile.h"
#include "plPropertyDefinition.h"
#include "plSetPropertyCommand.h"
#include "plSourceFile.h"
#include "plTarget.h"
#include "plTest.h"
#include "plon.h"

bool plGetPropertyCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.size() < 3) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }

  this->Variable = args[0];
  const std::string& scopeWord = args[1];
  plProperty::ScopeType scope;
  // The scope word selects two things: the scope used to look up a definition, and the handler
  // used to look up a value. A new scope needs both set.
  bool (plGetPropertyCommand::*handler)() = nullptr;
  if (scopeWord == "GLOBAL") {
    scope = plProperty::GLOBAL;
    handler = &plGetPropertyCommand::HandleGlobalMode;
  } else if (scopeWord == "DIRECTORY") {
    scope = plProperty::DIRECTORY;
    handler = &plGetPropertyCommand::HandleDirectoryMode;
  } else if (scopeWord == "TARGET") {
    scope = plProperty::TARGET;
    handler = &plGetPropertyCommand::HandleTargetMode;
  } else if (scopeWord == "SOURCE") {
    scope = plProperty::SOURCE_FILE;
    handler = &plGetPropertyCommand::HandleSourceMode;
  } else if (scopeWord == "TEST") {
    scope = plProperty::TEST;
    handler = &plGetPropertyCommand::HandleTestMode;
  } else if (scopeWord == "VARIABLE") {
    scope = plProperty::VARIABLE;
    handler = &plGetPropertyCommand::HandleVariableMode;
  } else if (scopeWord == "CACHE") {
    scope = plProperty::CACHE;
    handler = &plGetPropertyCommand::HandleCacheMode;
  } else {
    this->SetError("given invalid scope " + scopeWord +
                   ".  Valid scopes are GLOBAL, DIRECTORY, TARGET, SOURCE, TEST, VARIABLE, "
                   "CACHE.");
    return false;
  }

  // At most one name, and only before the first keyword.
  enum Doing
  {
    DoingNone,
    DoingName,
    DoingProperty
  };
  // Starts at DoingName so that a word right after the scope is the object's name. For "v TARGET
  // foo PROPERTY P SET", foo becomes Name, PROPERTY makes P the PropertyName, and SET changes
  // InfoType. Each accepted value returns the state to DoingNone, so a second stray word is
  // rejected.
  Doing doing = DoingName;
  for (std::size_t i = 2; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Keywords are tested before the state, so a word spelled like one is never taken as a name.
    // When several output options are given, the last one counts.
    if (arg == "PROPERTY") {
      doing = DoingProperty;
    } else if (arg == "BRIEF_DOCS") {
      doing = DoingNone;
      this->InfoType = OutBriefDoc;
    } else if (arg == "FULL_DOCS") {
      doing = DoingNone;
      this->InfoType = OutFullDoc;
    } else if (arg == "SET") {
      doing = DoingNone;
      this->InfoType = OutSet;
    } else if (arg == "DEFINED") {
      doing = DoingNone;
      this->InfoType = OutDefined;
    } else if (doing == DoingName) {
      doing = DoingNone;
      this->Name = arg;
    } else if (doing == DoingProperty) {
      doing = DoingNone;
      this->PropertyName = arg;
    } else {
      this->SetError("given invalid argument \"" + arg + "\".");
      return false;
    }
  }

  // Also catches PROPERTY as the last word, with no name after it.
  if (this->PropertyName.empty()) {
    this->SetError("not given a PROPERTY <name> argument.");
    return false;
  }

  // Returns before the handler runs, so neither the object nor the presence of a name is checked
  // for these options.
  if (this->InfoType == OutBriefDoc || this->InfoType == OutFullDoc ||
      this->InfoType == OutDefined) {
    plon* pl = this->Makefile->GetPlonInstance();
    // Without a Plon instance the property counts as not defined, which gives 0 or NOTFOUND.
    plPropertyDefinition* def =
      pl ? pl->GetPropertyDefinition(this->PropertyName.c_str(), scope) : nullptr;
    std::string output;
    if (this->InfoType == OutDefined) {
      output = def ? "1" : "0";
    } else if (!def) {
      output = "NOTFOUND";
    } else if (this->InfoType == OutBriefDoc) {
      output = def->GetShortDescription();
    } else {
      output = def->GetFullDescription();
    }
    this->Makefile->AddDefinition(this->Variable, output.c_str());
    return true;
  }
  return (this->*handler)();
}

// Null means unset and is the only case that removes the variable. An empty string is a value: it
// gives 1 for SET and otherwise defines the variable as empty.
bool plGetPropertyCommand::StoreResult(const char* value)
{
  if (this->InfoType == OutSet) {
    this->Makefile->AddDefinition(this->Variable, value ? "1" : "0");
  } else if (value) {
    // The value may live in the store that the assignment changes.
    std::string copy = value;
    this->Makefile->AddDefinition(this->Variable, copy.c_str());
  } else {
    this->Makefile->RemoveDefinition(this->Variable);
  }
  return true;
}

// There is one global object, so a name is an error. A missing Plon instance reads as an unset
// property.
bool plGetPropertyCommand::HandleGlobalMode()
{
  if (!this->Name.empty()) {
    this->SetError("given name for GLOBAL scope.");
    return false;
  }
  plon* pl = this->Makefile->GetPlonInstance();
  return this->StoreResult(pl ? pl->GetProperty(this->PropertyName.c_str()) : nullptr);
}

// Without a name the calling directory is read. A named one must be found by FindDirectory, and
// the result still goes to the calling directory.
bool plGetPropertyCommand::HandleDirectoryMode()
{
  plMakefile* mf = this->Makefile;
  if (!this->Name.empty()) {
    mf = plSetPropertyCommand::FindDirectory(this->Makefile, this->Name);
    if (!mf) {
      this->SetError(plSetPropertyCommand::DirectoryNotFound);
      return false;
    }
  }
  return this->StoreResult(mf->GetProperty(this->PropertyName.c_str()));
}

// An unknown target is an error even for SET, which reports on the property and not on the object.
bool plGetPropertyCommand::HandleTargetMode()
{
  if (this->Name.empty()) {
    this->SetError("not given name for TARGET scope.");
    return false;
  }
  plTarget* target = this->Makefile->FindTargetToUse(this->Name);
  if (!target) {
    this->SetError("could not find TARGET " + this->Name +
                   ".  Perhaps it has not yet been created.");
    return false;
  }
  return this->StoreResult(target->GetProperty(this->PropertyName.c_str()));
}

// The lookup may create an entry for a file this directory has not mentioned, so asking about such
// a file can add to its sources.
bool plGetPropertyCommand::HandleSourceMode()
{
  if (this->Name.empty()) {
    this->SetError("not given name for SOURCE scope.");
    return false;
  }
  plSourceFile* sf = this->Makefile->GetOrCreateSource(this->Name.c_str(), false);
  if (!sf) {
    this->SetError("given SOURCE name that could not be found or created: " + this->Name);
    return false;
  }
  return this->StoreResult(sf->GetPropertyForUser(this->PropertyName.c_str()));
}

// Tests are only looked up, so the test must exist before the query.
bool plGetPropertyCommand::HandleTestMode()
{
  if (this->Name.empty()) {
    this->SetError("not given name for TEST scope.");
    return false;
  }
  plTest* test = this->Makefile->GetTest(this->Name.c_str());
  if (!test) {
    this->SetError("given TEST name that does not exist: " + this->Name);
    return false;
  }
  return this->StoreResult(test->GetProperty(this->PropertyName.c_str()));
}

// The variable's name arrives as PropertyName, which is why a separate object name is refused.
bool plGetPropertyCommand::HandleVariableMode()
{
  if (!this->Name.empty()) {
    this->SetError("given name for VARIABLE scope.");
    return false;
  }
  return this->StoreResult(this->Makefile->GetDefinition(this->PropertyName));
}

// The name is the cache entry and the property is one of that entry's. A missing entry or cache
// manager is no error here, unlike a missing target or test: value stays null and is stored as
// unset.
bool plGetPropertyCommand::HandleCacheMode()
{
  if (this->Name.empty()) {
    this->SetError("not given name for CACHE scope.");
    return false;
  }
  const char* value = nullptr;
  if (plCacheManager* manager = this->Makefile->GetCacheManager()) {
    plCacheManager::CacheIterator it = manager->GetCacheIterator(this->Name.c_str());
    if (!it.IsAtEnd()) {
      value = it.GetProperty(this->PropertyName);
    }
  }
  return this->StoreResult(value);
}
