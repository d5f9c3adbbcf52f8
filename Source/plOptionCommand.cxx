#include "plOptionCommand.h"

#include "plCacheManager.h"
#include "plMakefile.h"
#include "plSystemTools.h"

bool plOptionCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  // Projects written before plon_minimum_required existed may pass extra words.
  bool argError = args.size() < 2;
  if (!argError && args.size() > 3 &&
      this->Makefile->GetDefinition("PLON_MINIMUM_REQUIRED_VERSION")) {
    argError = true;
  }
  if (argError) {
    std::string error = "called with incorrect number of arguments: ";
    for (std::string const& a : args) {
      error += a;
      error += " ";
    }
    this->SetError(error);
    return false;
  }

  std::string initialValue = "Off";
  if (plCacheManager* manager = this->Makefile->GetCacheManager()) {
    plCacheManager::CacheIterator it = manager->GetCacheIterator(args[0].c_str());
    if (!it.IsAtEnd()) {
      // A typed entry is the user's choice: only the description follows the script.
      if (it.GetType() != plCacheManager::UNINITIALIZED) {
        it.SetProperty("HELPSTRING", args[1].c_str());
        return true;
      }
      initialValue = it.GetValue();
    }
  }
  if (args.size() >= 3) {
    initialValue = args[2];
  }
  this->Makefile->AddCacheDefinition(args[0],
                                     plSystemTools::IsOn(initialValue.c_str()) ? "ON" : "OFF",
                                     args[1].c_str(),
                                     plCacheManager::BOOL);
  return true;
}
