/*
 * Sets up a form field that shows its text but can be neither edited nor visited, and reports each
 * key as not consumed so the caller can handle it.
 */
#include "plCursesLabelWidget.h"

plCursesLabelWidget::plCursesLabelWidget(int width,
                                         int height,
                                         int left,
                                         int top,
                                         const std::string& name)
  : plCursesWidget(width, height, left, top)
{
  field_opts_off(this->Field, O_EDIT);
  field_opts_off(this->Field, O_ACTIVE);
  field_opts_off(this->Field, O_STATIC);
  this->SetValue(name);
}

bool plCursesLabelWidget::HandleInput(int&, plCursesMainForm*, WINDOW*)
{
  return false;
}
