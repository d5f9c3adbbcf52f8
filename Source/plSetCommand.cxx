#include "plSetCommand.h"

#include "plCacheManager.h"
#include "plGlobalGenerator.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plon.h"

bool plSetCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.empty()) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  const std::string& variable = args[0];
  const std::size_t n = args.size();

  // ENV{name}: the last character is dropped whatever it is.
  if (variable.compare(0, 4, "ENV{") == 0 && variable.size() > 5) {
    std::string varName = variable.substr(4, variable.size() - 5);
    const char* current = plsys::SystemTools::GetEnv(varName.c_str());
    std::string putEnvArg = varName + "=";
    if (n > 1 && !args[1].empty()) {
      if (!current || args[1] != current) {
        putEnvArg += args[1];
        plsys::SystemTools::PutEnv(putEnvArg.c_str());
      }
    } else if (current) {
      // Stays defined, with an empty value.
      plsys::SystemTools::PutEnv(putEnvArg.c_str());
    }
    return true;
  }

  if (n == 1) {
    this->Makefile->RemoveDefinition(variable);
    return true;
  }

  bool parentScope = false;
  bool cache = false;
  bool force = false;
  std::size_t ignoreLastArgs = 0;
  if (args[n - 1] == "PARENT_SCOPE") {
    parentScope = true;
    ignoreLastArgs = 1;
  } else {
    if (n > 4 && args[n - 1] == "FORCE") {
      force = true;
      ignoreLastArgs = 1;
    }
    if (n > 3 && args[n - 3 - (force ? 1 : 0)] == "CACHE") {
      cache = true;
      ignoreLastArgs += 3;
    }
  }

  std::string value;
  for (std::size_t i = 1; i < n - ignoreLastArgs; ++i) {
    if (i > 1) {
      value += ";";
    }
    value += args[i];
  }

  if (parentScope) {
    this->Makefile->RaiseScope(variable, value.empty() ? nullptr : value.c_str());
    return true;
  }

  if (args[n - 1] == "CACHE" || (n > 1 && args[n - 2] == "CACHE") || (force && !cache)) {
    this->SetError("given invalid arguments for CACHE mode.");
    return false;
  }

  if (cache) {
    std::size_t cacheStart = n - 3 - (force ? 1 : 0);
    plCacheManager::CacheEntryType type =
      plCacheManager::StringToType(args[cacheStart + 1].c_str());
    const char* docstring = args[cacheStart + 2].c_str();
    if (plCacheManager* manager = this->Makefile->GetCacheManager()) {
      plCacheManager::CacheIterator it = manager->GetCacheIterator(variable.c_str());
      // A typed entry wins over the script, so a user's setting survives the declaration.
      if (!it.IsAtEnd() && it.GetType() != plCacheManager::UNINITIALIZED &&
          type != plCacheManager::INTERNAL && !force) {
        return true;
      }
      // What a script works out and keeps as an INTERNAL entry may rest on a check: a
      // configure whose compiler failed must not keep it.  An unchanged value is kept, such as
      // a user's option that a script hides.
      if (type == plCacheManager::INTERNAL && (it.IsAtEnd() || value != it.GetValue())) {
        if (plGlobalGenerator* gg = this->Makefile->GetPlonInstance()->GetGlobalGenerator()) {
          gg->AddCheckAnswer(variable);
        }
      }
    }
    this->Makefile->AddCacheDefinition(variable, value.c_str(), docstring, type, force);
    return true;
  }

  this->Makefile->AddDefinition(variable, value.c_str());
  return true;
}
