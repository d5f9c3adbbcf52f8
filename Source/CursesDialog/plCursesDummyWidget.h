// plCursesDummyWidget: the value place of the "EMPTY CACHE" row; it takes no key.
#ifndef plCursesDummyWidget_h
#define plCursesDummyWidget_h

#include "plCursesWidget.h"

class plCursesDummyWidget : public plCursesWidget
{
public:
  plCursesDummyWidget(int width, int height, int left, int top);

  bool HandleInput(int& key, plCursesMainForm* form, WINDOW* window) override;
};

#endif
