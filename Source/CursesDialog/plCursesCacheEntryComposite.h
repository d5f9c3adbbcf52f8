// plCursesCacheEntryComposite: one row of the main form: the entry name, the "*" marker of an
// entry new since the last configure, and the value widget chosen by the entry's type.  The
// row owns its three widgets.
#ifndef plCursesCacheEntryComposite_h
#define plCursesCacheEntryComposite_h

#include "plCacheManager.h"

#include <memory>
#include <string>

class plCursesLabelWidget;
class plCursesWidget;

class plCursesCacheEntryComposite
{
public:
  // A row with a string value widget; the main form uses it for "EMPTY CACHE".
  plCursesCacheEntryComposite(const std::string& key, int labelWidth, int entryWidth);
  // A row for the cache entry at it.  Types without a widget leave the value widget null.
  plCursesCacheEntryComposite(const std::string& key,
                              const plCacheManager::CacheIterator& it,
                              bool isNew,
                              int labelWidth,
                              int entryWidth);
  ~plCursesCacheEntryComposite();
  plCursesCacheEntryComposite(const plCursesCacheEntryComposite&) = delete;
  plCursesCacheEntryComposite& operator=(const plCursesCacheEntryComposite&) = delete;

  // The entry name.
  const std::string& GetValue() const { return this->Key; }
  plCursesLabelWidget* GetLabel() { return this->Label.get(); }
  plCursesLabelWidget* GetIsNewLabel() { return this->IsNewLabel.get(); }
  plCursesWidget* GetEntry() { return this->Entry.get(); }
  void SetEntry(std::unique_ptr<plCursesWidget> entry);

private:
  std::string Key;
  std::unique_ptr<plCursesLabelWidget> Label;
  std::unique_ptr<plCursesLabelWidget> IsNewLabel;
  std::unique_ptr<plCursesWidget> Entry;
};

#endif
