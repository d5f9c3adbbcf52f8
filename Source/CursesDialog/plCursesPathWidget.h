// plCursesPathWidget: the value of a PATH cache entry: a text widget whose TAB completes the
// typed text to the directories that start with it, cycling through them on every further TAB.
#ifndef plCursesPathWidget_h
#define plCursesPathWidget_h

#include "plCursesStringWidget.h"

class plCursesPathWidget : public plCursesStringWidget
{
public:
  plCursesPathWidget(int width, int height, int left, int top);

  void OnTab(plCursesMainForm* form, WINDOW* window) override;
  void OnType(int& key, plCursesMainForm* form, WINDOW* window) override;

protected:
  // What completion offers: directories only, or files as well.
  virtual int GlobType() const;

private:
  std::string LastString;
  std::string LastGlob;
  bool Cycle = false;
  std::string::size_type CurrentIndex = 0;
};

#endif
