// The question mode: configure, ask for what configure added or changed, save, repeat until
// a pass asks nothing, then generate.
#include "plonwizard.h"

#include "plSystemTools.h"
#include "plon.h"

#include <cstdio>
#include <iostream>
#include <map>
#include <memory>

namespace {

// One answer line, at most 4095 characters; end of input gives an empty line.
std::string ReadAnswer()
{
  char buffer[4096];
  buffer[0] = 0;
  if (!fgets(buffer, sizeof(buffer), stdin)) {
    return std::string();
  }
  return buffer;
}

} // namespace

// Only the first character counts: "yes" and "Y" agree, while an empty line, a leading blank or
// the end of input means no.
bool plonwizard::AskAdvanced()
{
  printf("Would you like to see advanced options? [No]:");
  // The prompt has no line feed, so buffered output could stay unseen while the program waits for
  // the answer.
  fflush(stdout);
  std::string answer = ReadAnswer();
  return !answer.empty() && (answer[0] == 'y' || answer[0] == 'Y');
}

// Writes the answer straight into the cache entry behind iter; RunWizard() saves it to disk after
// its loop over the entries.
void plonwizard::AskUser(const char* key, plCacheManager::CacheIterator& iter)
{
  printf("Variable Name: %s\n", key);
  const char* helpstring = iter.GetProperty("HELPSTRING");
  printf("Description: %s\n", helpstring ? helpstring : "(none)");
  printf("Current Value: %s\n", iter.GetValue());
  printf("New Value (Enter to keep current value): ");
  fflush(stdout);

  std::string answer = ReadAnswer();
  std::string::size_type end = answer.find_last_not_of(" \n\r\t");
  // Cuts blanks and the line feed at the end only. An answer of nothing but blanks becomes empty
  // and keeps the current value, so a value cannot be emptied here.
  answer.erase(end == std::string::npos ? 0 : end + 1);
  if (!answer.empty()) {
    plCacheManager::CacheEntryType t = iter.GetType();
    if (t == plCacheManager::PATH || t == plCacheManager::FILEPATH) {
      plsys::SystemTools::ConvertToUnixSlashes(answer);
    }
    // An answer that does not count as on, a mistyped one included, is stored as OFF.
    if (t == plCacheManager::BOOL && !plSystemTools::IsOn(answer.c_str())) {
      answer = "OFF";
    }
    iter.SetValue(answer.c_str());
  }
  printf("\n");
}

void plonwizard::ShowMessage(const char* m)
{
  printf("%s\n", m);
}

int plonwizard::RunWizard(std::vector<std::string> const& args)
{
  this->ShowAdvanced = this->AskAdvanced();
  plSystemTools::SetDisableRunCommandOutput(true);

  std::unique_ptr<plon> pl(new plon);
  pl->SetArgs(args);
  pl->SetProgramPath(args.empty() ? std::string() : args[0]);
  // Held for the whole conversation: the answers are saved into the cache that it read.
  if (!pl->LockBuildTree()) {
    return 1;
  }
  pl->LoadCache();
  pl->SetCacheArgs(args);

  // The value of each entry when it was last passed. An entry is asked about when it is missing
  // here or when configure has changed it since.
  std::map<std::string, std::string> askedCache;
  bool asked;
  do {
    asked = false;
    this->ShowMessage("Please wait while plon processes PlonLists.txt files....");
    pl->Configure();
    this->ShowMessage("");

    plCacheManager* cm = pl->GetCacheManager();
    cm->LoadCache(pl->GetHomeOutputDirectory());
    plCacheManager::CacheIterator i = cm->GetCacheIterator();
    for (i.Begin(); !i.IsAtEnd(); i.Next()) {
      std::string key = i.GetName();
      plCacheManager::CacheEntryType t = i.GetType();
      if (t == plCacheManager::INTERNAL || t == plCacheManager::STATIC ||
          t == plCacheManager::UNINITIALIZED) {
        continue;
      }
      bool hidden = i.GetPropertyAsBool("ADVANCED") && !this->ShowAdvanced;
      auto seen = askedCache.find(key);
      bool changed = seen == askedCache.end() || seen->second != i.GetValue();
      if (changed && !hidden) {
        this->AskUser(key.c_str(), i);
        asked = true;
      }
      // Stored after the question, so the user's own change from OFF to ON is not taken for a new
      // one in the next pass. Hidden entries are stored too but do not keep the loop going.
      askedCache[key] = i.GetValue();
    }
    cm->SaveCache(pl->GetHomeOutputDirectory());
  } while (asked);

  if (pl->Generate() == 0) {
    this->ShowMessage("Plon complete, run make to build project.");
    return 0;
  }
  return 1;
}
