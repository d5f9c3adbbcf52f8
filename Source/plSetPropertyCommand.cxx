#include "plSetPropertyCommand.h"

#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSourceFile.h"
#include "plSystemTools.h"
#include "plTarget.h"
#include "plTest.h"
#include "plon.h"

const char* const plSetPropertyCommand::DirectoryNotFound =
  "DIRECTORY scope provided but requested directory was not found. This could be because the "
  "directory argument was invalid or, it is valid but has not been processed yet.";

plMakefile* plSetPropertyCommand::FindDirectory(plMakefile* caller, const std::string& name)
{
  std::string dir = name;
  if (!plsys::SystemTools::FileIsFullPath(dir.c_str())) {
    dir = caller->GetStartDirectory();
    dir += "/";
    dir += name;
  }
  dir = plsys::SystemTools::CollapseFullPath(dir.c_str());
  plLocalGenerator* lg = caller->GetLocalGenerator();
  plGlobalGenerator* gg = lg ? lg->GetGlobalGenerator() : nullptr;
  plLocalGenerator* found = gg ? gg->FindLocalGenerator(dir.c_str()) : nullptr;
  return found ? found->GetMakefile() : nullptr;
}

bool plSetPropertyCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.size() < 2) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }

  const std::string& scope = args[0];
  bool (plSetPropertyCommand::*handler)() = nullptr;
  if (scope == "GLOBAL") {
    handler = &plSetPropertyCommand::HandleGlobalMode;
  } else if (scope == "DIRECTORY") {
    handler = &plSetPropertyCommand::HandleDirectoryMode;
  } else if (scope == "TARGET") {
    handler = &plSetPropertyCommand::HandleTargetMode;
  } else if (scope == "SOURCE") {
    handler = &plSetPropertyCommand::HandleSourceMode;
  } else if (scope == "TEST") {
    handler = &plSetPropertyCommand::HandleTestMode;
  } else if (scope == "CACHE") {
    handler = &plSetPropertyCommand::HandleCacheMode;
  } else {
    this->SetError("given invalid scope " + scope +
                   ".  Valid scopes are GLOBAL, DIRECTORY, TARGET, SOURCE, TEST, CACHE.");
    return false;
  }

  // Both keywords are recognised in every state, so neither can be a name or a value.
  enum Doing
  {
    DoingNone,
    DoingNames,
    DoingProperty,
    DoingValues
  };
  Doing doing = DoingNames;
  const char* sep = "";
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "PROPERTY") {
      doing = DoingProperty;
    } else if (arg == "APPEND") {
      doing = DoingNone;
      this->AppendMode = true;
    } else if (doing == DoingNames) {
      this->Names.insert(arg);
    } else if (doing == DoingProperty) {
      this->PropertyName = arg;
      doing = DoingValues;
    } else if (doing == DoingValues) {
      this->PropertyValue += sep;
      sep = ";";
      this->PropertyValue += arg;
      this->Remove = false;
    } else {
      this->SetError("given invalid argument \"" + arg + "\".");
      return false;
    }
  }

  if (this->PropertyName.empty()) {
    this->SetError("not given a PROPERTY <name> argument.");
    return false;
  }
  return (this->*handler)();
}

bool plSetPropertyCommand::HandleGlobalMode()
{
  if (!this->Names.empty()) {
    this->SetError("given names for GLOBAL scope.");
    return false;
  }
  plon* pl = this->Makefile->GetPlonInstance();
  if (!pl) {
    return true;
  }
  if (this->AppendMode) {
    pl->AppendProperty(this->PropertyName.c_str(), this->Value());
  } else {
    pl->SetProperty(this->PropertyName.c_str(), this->Value());
  }
  return true;
}

bool plSetPropertyCommand::HandleDirectoryMode()
{
  if (this->Names.size() > 1) {
    this->SetError("allows at most one name for DIRECTORY scope.");
    return false;
  }
  plMakefile* mf = this->Makefile;
  if (!this->Names.empty()) {
    mf = FindDirectory(this->Makefile, *this->Names.begin());
    if (!mf) {
      this->SetError(DirectoryNotFound);
      return false;
    }
  }
  if (this->AppendMode) {
    mf->AppendProperty(this->PropertyName.c_str(), this->Value());
  } else {
    mf->SetProperty(this->PropertyName.c_str(), this->Value());
  }
  return true;
}

bool plSetPropertyCommand::HandleTargetMode()
{
  for (std::string const& name : this->Names) {
    plTarget* target = this->Makefile->FindTargetToUse(name);
    if (!target) {
      this->SetError("could not find TARGET " + name + ".  Perhaps it has not yet been created.");
      return false;
    }
    if (!this->HandleTarget(target)) {
      return false;
    }
  }
  return true;
}

bool plSetPropertyCommand::HandleTarget(plTarget* target)
{
  if (this->AppendMode) {
    target->AppendProperty(this->PropertyName.c_str(), this->Value());
  } else {
    target->SetProperty(this->PropertyName.c_str(), this->Value());
  }
  target->CheckProperty(this->PropertyName.c_str(), this->Makefile);
  return true;
}

bool plSetPropertyCommand::HandleSourceMode()
{
  for (std::string const& name : this->Names) {
    plSourceFile* sf = this->Makefile->GetOrCreateSource(name.c_str(), false);
    if (!sf) {
      this->SetError("given SOURCE name that could not be found or created: " + name);
      return false;
    }
    if (!this->HandleSource(sf)) {
      return false;
    }
  }
  return true;
}

bool plSetPropertyCommand::HandleSource(plSourceFile* sf)
{
  if (this->AppendMode) {
    sf->AppendProperty(this->PropertyName.c_str(), this->Value());
  } else {
    sf->SetProperty(this->PropertyName.c_str(), this->Value());
  }
  return true;
}

bool plSetPropertyCommand::HandleTestMode()
{
  // Every existing test is changed; the missing ones are reported together at the end.
  for (auto name = this->Names.begin(); name != this->Names.end();) {
    if (plTest* test = this->Makefile->GetTest(name->c_str())) {
      this->HandleTest(test);
      name = this->Names.erase(name);
    } else {
      ++name;
    }
  }
  if (!this->Names.empty()) {
    std::string msg = "given TEST names that do not exist:\n";
    for (std::string const& name : this->Names) {
      msg += "  " + name + "\n";
    }
    this->SetError(msg);
    return false;
  }
  return true;
}

bool plSetPropertyCommand::HandleTest(plTest* test)
{
  if (this->AppendMode) {
    test->AppendProperty(this->PropertyName.c_str(), this->Value());
  } else {
    test->SetProperty(this->PropertyName.c_str(), this->Value());
  }
  return true;
}

bool plSetPropertyCommand::HandleCacheMode()
{
  if (this->PropertyName == "ADVANCED") {
    if (!this->Remove && !plSystemTools::IsOn(this->PropertyValue.c_str()) &&
        !plSystemTools::IsOff(this->PropertyValue.c_str())) {
      this->SetError("given non-boolean value \"" + this->PropertyValue +
                     "\" for CACHE property \"ADVANCED\".  ");
      return false;
    }
  } else if (this->PropertyName == "TYPE") {
    if (!plCacheManager::IsType(this->PropertyValue.c_str())) {
      this->SetError("given invalid CACHE entry TYPE \"" + this->PropertyValue + "\"");
      return false;
    }
  } else if (this->PropertyName != "HELPSTRING" && this->PropertyName != "STRINGS" &&
             this->PropertyName != "VALUE" &&
             // Marks plon's own default for its modules; the message does not offer it.
             this->PropertyName != "DEFAULT") {
    this->SetError("given invalid CACHE property " + this->PropertyName +
                   ".  Settable CACHE properties are: ADVANCED, HELPSTRING, STRINGS, TYPE, "
                   "and VALUE.");
    return false;
  }

  plCacheManager* manager = this->Makefile->GetCacheManager();
  for (std::string const& name : this->Names) {
    if (manager) {
      plCacheManager::CacheIterator it = manager->GetCacheIterator(name.c_str());
      if (!it.IsAtEnd()) {
        this->HandleCacheEntry(it);
        continue;
      }
    }
    this->SetError("could not find CACHE variable " + name +
                   ".  Perhaps it has not yet been created.");
    return false;
  }
  return true;
}

bool plSetPropertyCommand::HandleCacheEntry(plCacheManager::CacheIterator& it)
{
  if (this->AppendMode) {
    it.AppendProperty(this->PropertyName, this->Value());
  } else {
    it.SetProperty(this->PropertyName, this->Value());
  }
  return true;
}
