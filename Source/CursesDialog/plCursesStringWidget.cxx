/*
 * Edits one text field in a key loop of its own, nested in the main form's loop. HandleInput
 * starts on Enter, reads the further keys itself and passes them to EditKey, until Done ends the
 * edit or a key goes back to the main form through the reference parameter. InEdit decides whether
 * Enter opens or closes the edit, and SavedText holds what Esc restores.
 */
#include "plCursesStringWidget.h"

#include "plCursesForm.h"
#include "plCursesMainForm.h"

namespace {

// The control keys are compared by their codes, such as 14 for Ctrl and "n" (0x6e & 0x1f).
bool IsNavigationKey(int key)
{
  return key == KEY_DOWN || key == plCursesCtrl('n') || key == KEY_UP || key == plCursesCtrl('p') ||
    key == KEY_NPAGE || key == plCursesCtrl('d') || key == KEY_PPAGE || key == plCursesCtrl('u');
}

bool IsEnter(int key)
{
  return key == 10 || key == KEY_ENTER;
}

} // namespace

plCursesStringWidget::plCursesStringWidget(int width, int height, int left, int top)
  : plCursesWidget(width, height, left, top)
{
  this->Type = plCacheManager::STRING;
  set_field_fore(this->Field, A_NORMAL);
  set_field_back(this->Field, A_BOLD);
  // Without O_STATIC the field's buffer can grow, so text longer than the visible width scrolls.
  field_opts_off(this->Field, O_STATIC);
}

// The form library stores typed text when the cursor leaves a field, so stepping to the next field
// and back forces that and ends on the same field.
void plCursesStringWidget::CommitField(FORM* form)
{
  form_driver(form, REQ_NEXT_FIELD);
  form_driver(form, REQ_PREV_FIELD);
}

void plCursesStringWidget::SetInEdit(bool inEdit)
{
  this->InEdit = inEdit;
  if (!inEdit) {
    this->HasSavedText = false;
    this->SavedText.clear();
  }
}

void plCursesStringWidget::OnTab(plCursesMainForm*, WINDOW*) {}

void plCursesStringWidget::OnReturn(plCursesMainForm* form, WINDOW*)
{
  if (this->InEdit) {
    plCursesForm::LogMessage("String widget leaving edit.");
    this->SetInEdit(false);
    form->PrintKeys();
    CommitField(form->GetForm());
    this->Done = true;
  } else {
    plCursesForm::LogMessage("String widget entering edit.");
    this->InEdit = true;
    form->PrintKeys();
    this->SavedText = field_buffer(this->Field, 0);
    this->HasSavedText = true;
  }
}

void plCursesStringWidget::OnType(int& key, plCursesMainForm* form, WINDOW*)
{
  form_driver(form->GetForm(), key);
}

void plCursesStringWidget::LeaveEdit(plCursesMainForm* form)
{
  this->SetInEdit(false);
  CommitField(form->GetForm());
}

bool plCursesStringWidget::HandleInput(int& key, plCursesMainForm* form, WINDOW* window)
{
  if (!this->InEdit && !IsEnter(key)) {
    return false;
  }
  // Text saved by an earlier edit is dropped first; OnReturn saves the current text once the
  // opening Enter reaches it through EditKey.
  this->HasSavedText = false;
  this->SavedText.clear();
  this->Done = false;
  while (!this->Done) {
    if (key == ERR) {
      // The input has ended: the main form's loop ends on the key handed back.
      return false;
    }
    plCursesForm::LogKey("String widget handling input, key: %d", key);
    form->PrintKeys();
    if (key == KEY_RESIZE) {
      // The new layout takes the widget out of edit mode; the next key decides what follows.
      plCursesForm::HandleResize();
      key = plCursesForm::ReadKey();
      continue;
    }
    int x;
    int y;
    getmaxyx(stdscr, y, x);
    // On a screen below 65 columns or 6 lines, keys are read and dropped until it grows; only "q"
    // goes back to the main form.
    if (x < 65 || y < 6 || !form->GetForm()) {
      if (key == 'q') {
        return false;
      }
      key = plCursesForm::ReadKey();
      continue;
    }
    if (!this->InEdit && !IsEnter(key)) {
      return false;
    }
    if (!this->EditKey(key, form, window)) {
      return false;
    }
    if (!this->Done) {
      touchwin(window);
      wrefresh(window);
      key = plCursesForm::ReadKey();
    }
  }
  return true;
}

bool plCursesStringWidget::EditKey(int& key, plCursesMainForm* form, WINDOW* window)
{
  FORM* fm = form->GetForm();
  if (IsEnter(key)) {
    this->OnReturn(form, window);
  } else if (IsNavigationKey(key)) {
    // Done stays false here: the false result ends HandleInput, and the unchanged key lets the
    // main form do the navigation.
    this->LeaveEdit(form);
    return false;
  } else if (key == 27) {
    if (this->InEdit) {
      // InEdit is cleared directly because SetInEdit(false) would also empty SavedText before it
      // is put back.
      this->InEdit = false;
      form->PrintKeys();
      this->SetString(this->SavedText);
      this->HasSavedText = false;
      this->SavedText.clear();
      touchwin(window);
      wrefresh(window);
      this->Done = true;
    }
  } else if (key == 9) {
    this->OnTab(form, window);
  } else if (key == KEY_LEFT || key == plCursesCtrl('b')) {
    form_driver(fm, REQ_PREV_CHAR);
  } else if (key == KEY_RIGHT || key == plCursesCtrl('f')) {
    form_driver(fm, REQ_NEXT_CHAR);
  } else if (key == plCursesCtrl('k')) {
    form_driver(fm, REQ_CLR_EOL);
  } else if (key == plCursesCtrl('a') || key == KEY_HOME) {
    form_driver(fm, REQ_BEG_FIELD);
  } else if (key == plCursesCtrl('e') || key == KEY_END) {
    form_driver(fm, REQ_END_FIELD);
  } else if (key == 127 || key == KEY_BACKSPACE) {
    // At column 0 no character precedes the cursor, so no request is sent.
    if (fm->curcol > 0) {
      form_driver(fm, REQ_DEL_PREV);
    }
  } else if (key == KEY_DC) {
    if (fm->curcol > 0) {
      form_driver(fm, REQ_DEL_CHAR);
    }
  } else {
    this->OnType(key, form, window);
  }
  return true;
}

// Reads the field itself, not the base class's Value, which typing does not update.
std::string plCursesStringWidget::GetValue()
{
  return field_buffer(this->Field, 0);
}

bool plCursesStringWidget::PrintKeys()
{
  int x;
  int y;
  getmaxyx(stdscr, y, x);
  if (x < 65 || y < 6 || !this->InEdit) {
    return false;
  }
  // Clears the last four lines; on a 24-line screen these are 20 to 23, with the help on 21.
  for (int line = y - 4; line < y; ++line) {
    move(line, 0);
    clrtoeol();
  }
  mvaddstr(y - 3, 0, "Editing option, press [enter] to leave edit.");
  return true;
}
