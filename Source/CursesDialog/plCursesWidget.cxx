/*
 * Ties one form-library field to a widget object for its whole life, from new_field to free_field.
 */
#include "plCursesWidget.h"

plCursesWidget::plCursesWidget(int width, int height, int left, int top)
{
  this->Field = new_field(height, width, top, left, 0, 0);
  set_field_userptr(this->Field, this);
  // With O_AUTOSKIP on, filling the field would move the cursor to the next one.
  field_opts_off(this->Field, O_AUTOSKIP);
}

plCursesWidget::~plCursesWidget()
{
  if (this->Field) {
    free_field(this->Field);
  }
}

void plCursesWidget::Move(int x, int y, bool isNewPage)
{
  if (!this->Field) {
    return;
  }
  // The library accepts both calls only while the field is not connected to a form.
  move_field(this->Field, y, x);
  set_new_page(this->Field, isNewPage);
}

void plCursesWidget::SetValue(const std::string& value)
{
  this->Value = value;
  set_field_buffer(this->Field, 0, value.c_str());
}

std::string plCursesWidget::GetValue()
{
  return this->Value;
}

bool plCursesWidget::PrintKeys()
{
  return false;
}
