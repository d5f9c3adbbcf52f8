#include "plCursesCacheEntryComposite.h"

#include "plCursesBoolWidget.h"
#include "plCursesFilePathWidget.h"
#include "plCursesLabelWidget.h"
#include "plCursesPathWidget.h"
#include "plCursesStringWidget.h"
#include "plSystemTools.h"

plCursesCacheEntryComposite::plCursesCacheEntryComposite(const std::string& key,
                                                         int labelWidth,
                                                         int entryWidth)
  : Key(key)
  , Label(new plCursesLabelWidget(labelWidth, 1, 1, 1, key))
  , IsNewLabel(new plCursesLabelWidget(1, 1, 1, 1, " "))
  , Entry(new plCursesStringWidget(entryWidth, 1, 1, 1))
{
}

plCursesCacheEntryComposite::plCursesCacheEntryComposite(const std::string& key,
                                                         const plCacheManager::CacheIterator& it,
                                                         bool isNew,
                                                         int labelWidth,
                                                         int entryWidth)
  : Key(key)
  , Label(new plCursesLabelWidget(labelWidth, 1, 1, 1, key))
  , IsNewLabel(new plCursesLabelWidget(1, 1, 1, 1, isNew ? "*" : " "))
{
  switch (it.GetType()) {
    case plCacheManager::BOOL: {
      std::unique_ptr<plCursesBoolWidget> widget(new plCursesBoolWidget(entryWidth, 1, 1, 1));
      widget->SetValueAsBool(plSystemTools::IsOn(it.GetValue()));
      this->Entry = std::move(widget);
      break;
    }
    case plCacheManager::PATH:
      this->Entry.reset(new plCursesPathWidget(entryWidth, 1, 1, 1));
      this->Entry->SetValue(it.GetValue());
      break;
    case plCacheManager::FILEPATH:
      this->Entry.reset(new plCursesFilePathWidget(entryWidth, 1, 1, 1));
      this->Entry->SetValue(it.GetValue());
      break;
    case plCacheManager::STRING:
      this->Entry.reset(new plCursesStringWidget(entryWidth, 1, 1, 1));
      this->Entry->SetValue(it.GetValue());
      break;
    default:
      break;
  }
}

plCursesCacheEntryComposite::~plCursesCacheEntryComposite() = default;

void plCursesCacheEntryComposite::SetEntry(std::unique_ptr<plCursesWidget> entry)
{
  this->Entry = std::move(entry);
}
