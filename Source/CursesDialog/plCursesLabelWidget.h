// plCursesLabelWidget: a fixed text of a main-form row (the entry name and the new-entry
// marker); navigation skips it and it takes no key.
#ifndef plCursesLabelWidget_h
#define plCursesLabelWidget_h

#include "plCursesWidget.h"

class plCursesLabelWidget : public plCursesWidget
{
public:
  plCursesLabelWidget(int width, int height, int left, int top, const std::string& name);

  bool HandleInput(int& key, plCursesMainForm* form, WINDOW* window) override;
};

#endif
