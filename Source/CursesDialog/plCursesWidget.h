// plCursesWidget: one form-library field of the cache editor's main form with the keys meant
// for it.  The widget owns its field; the field's user pointer leads back to the widget.
#ifndef plCursesWidget_h
#define plCursesWidget_h

#include "plCacheManager.h"
#include "plCursesStandardIncludes.h"

#include <string>

class plCursesMainForm;

class plCursesWidget
{
public:
  // A field of height lines and width columns at line top, column left.
  plCursesWidget(int width, int height, int left, int top);
  virtual ~plCursesWidget();
  plCursesWidget(const plCursesWidget&) = delete;
  plCursesWidget& operator=(const plCursesWidget&) = delete;

  // True when the widget took the key.  A widget may replace the key by the next one it read,
  // which the main form then handles.
  virtual bool HandleInput(int& key, plCursesMainForm* form, WINDOW* window) = 0;
  // Moves the field to column x, line y; a new page starts at it when isNewPage.
  virtual void Move(int x, int y, bool isNewPage);
  virtual void SetValue(const std::string& value);
  virtual std::string GetValue();
  // Prints the widget's own key help; false when it printed none.
  virtual bool PrintKeys();

  plCacheManager::CacheEntryType GetType() const { return this->Type; }
  FIELD* GetField() { return this->Field; }
  int GetPage() const { return this->Page; }
  void SetPage(int page) { this->Page = page; }

protected:
  plCacheManager::CacheEntryType Type = plCacheManager::UNINITIALIZED;
  std::string Value;
  FIELD* Field = nullptr;
  int Page = 0;
};

#endif
