#include "plCursesBoolWidget.h"

plCursesBoolWidget::plCursesBoolWidget(int width, int height, int left, int top)
  : plCursesWidget(width, height, left, top)
{
  this->Type = plCacheManager::BOOL;
  set_field_fore(this->Field, A_NORMAL);
  set_field_back(this->Field, A_BOLD);
  field_opts_off(this->Field, O_STATIC);
  this->SetValueAsBool(false);
}

bool plCursesBoolWidget::HandleInput(int& key, plCursesMainForm*, WINDOW* window)
{
  if (key != 10 && key != KEY_ENTER) {
    return false;
  }
  this->SetValueAsBool(!this->GetValueAsBool());
  touchwin(window);
  wrefresh(window);
  return true;
}

void plCursesBoolWidget::SetValueAsBool(bool value)
{
  this->SetValue(value ? "ON" : "OFF");
}

bool plCursesBoolWidget::GetValueAsBool() const
{
  return this->Value == "ON";
}
