// plonwizard: the question mode (-i) of the generator program: configures a build tree by
// asking for each new or changed cache entry on the terminal.  One object per run of the mode.
#ifndef plonwizard_h
#define plonwizard_h

#include "plCacheManager.h"

#include <string>
#include <vector>

class plonwizard
{
public:
  plonwizard() = default;
  virtual ~plonwizard() = default;

  // Whether entries marked ADVANCED are asked too.
  virtual bool AskAdvanced();
  // Shows one entry and stores a new value typed for it.
  virtual void AskUser(const char* key, plCacheManager::CacheIterator& iter);
  virtual void ShowMessage(const char* m);

  // The program's arguments without -i; 0 when generation succeeded, 1 otherwise.
  int RunWizard(std::vector<std::string> const& args);

protected:
  bool ShowAdvanced = false;
};

#endif
