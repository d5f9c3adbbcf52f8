// plCursesBoolWidget: the ON/OFF value of a BOOL cache entry; Enter toggles it.
#ifndef plCursesBoolWidget_h
#define plCursesBoolWidget_h

#include "plCursesWidget.h"

class plCursesBoolWidget : public plCursesWidget
{
public:
  plCursesBoolWidget(int width, int height, int left, int top);

  bool HandleInput(int& key, plCursesMainForm* form, WINDOW* window) override;
  void SetValueAsBool(bool value);
  bool GetValueAsBool() const;
};

#endif
