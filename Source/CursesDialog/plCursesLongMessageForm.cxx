/*
 * Joins the given messages into one text and types it into a single form field, which keys then
 * scroll. Render must come before HandleInput, which returns at once when there is no form. Each
 * Render drops the form and the field and fills new ones from the stored text, so the view starts
 * at the top again. Title, version and key line are redrawn after each key that does not close the
 * screen.
 */
#include "plCursesLongMessageForm.h"

#include "plVersion.h"

#include <algorithm>
#include <cstdio>

namespace {

// The form library wants at least one line and one column of text.
const int MinimumWidth = 3;
const int MinimumHeight = 7;
// More text than this is not shown.
const size_t MaximumText = 60000;
const int MaximumLineWidth = 512;

} // namespace

plCursesLongMessageForm::plCursesLongMessageForm(const std::vector<std::string>& messages,
                                                 const char* title)
  : Title(title ? title : "")
{
  // A blank line follows each message: "a" and "b" become "a\n\nb\n\n".
  for (std::string const& message : messages) {
    this->Messages += message;
    this->Messages += "\n\n";
  }
}

plCursesLongMessageForm::~plCursesLongMessageForm()
{
  // The form must go first, because free_field refuses a field that is still connected to a form.
  this->ReleaseForm();
  this->ReleaseField();
}

void plCursesLongMessageForm::ReleaseField()
{
  if (this->Fields[0]) {
    free_field(this->Fields[0]);
    this->Fields[0] = nullptr;
  }
}

void plCursesLongMessageForm::UpdateStatusBar()
{
  int x;
  int y;
  getmaxyx(stdscr, y, x);
  if (x < MinimumWidth || y < MinimumHeight) {
    return;
  }
  size_t width = static_cast<size_t>(std::min(x, MaximumLineWidth));

  std::string bar = this->Title.substr(0, MaximumLineWidth - 1);
  bar.resize(width, ' ');

  std::string version = "Plon Version ";
  version += plVersion::GetPlonVersion();
  // Pads on the left so that the text ends at the right edge: 20 characters in a width of 80 get
  // 60 blanks.
  if (version.size() < width) {
    version.insert(0, width - version.size(), ' ');
  }
  version.resize(width);

  attron(A_BOLD);
  mvaddnstr(y - 4, 0, bar.c_str(), static_cast<int>(width));
  attroff(A_BOLD);
  mvaddnstr(y - 3, 0, version.c_str(), static_cast<int>(width));
  if (this->Form) {
    pos_form_cursor(this->Form);
  }
}

void plCursesLongMessageForm::PrintKeys()
{
  int x;
  int y;
  getmaxyx(stdscr, y, x);
  if (x < 65 || y < 6) {
    return;
  }
  mvaddstr(y - 2, 0, "Press [e] to exit help");
  if (this->Form) {
    pos_form_cursor(this->Form);
  }
}

void plCursesLongMessageForm::Render(int, int, int, int)
{
  int x;
  int y;
  getmaxyx(stdscr, y, x);
  this->ReleaseForm();
  erase();
  clearok(stdscr, TRUE);
  this->ReleaseField();
  if (x < MinimumWidth || y < MinimumHeight) {
    mvaddstr(0, 0, "Window is too small.");
    touchwin(stdscr);
    refresh();
    return;
  }

  // Leaves room below for title, version and keys: 80x24 gives 18 lines of 78 columns, and the
  // minimum of 3x7 gives one line of one column.
  this->Fields[0] = new_field(y - 6, x - 2, 1, 1, 0, 0);
  // With O_STATIC off the field grows as text is typed in, so a text longer than the screen fits
  // and can be scrolled.
  field_opts_off(this->Fields[0], O_STATIC);
  this->Form = new_form(this->Fields);
  post_form(this->Form);

  form_driver(this->Form, REQ_BEG_FIELD);
  size_t length = std::min(this->Messages.size(), MaximumText);
  for (size_t i = 0; i < length; ++i) {
    char c = this->Messages[i];
    // The final newline is not sent as a line request, so it opens no further empty line.
    if (c == '\n' && i + 1 < length) {
      form_driver(this->Form, REQ_NEW_LINE);
    } else {
      form_driver(this->Form, static_cast<unsigned char>(c));
    }
  }
  form_driver(this->Form, REQ_BEG_FIELD);

  this->UpdateStatusBar();
  this->PrintKeys();
  touchwin(stdscr);
  refresh();
}

void plCursesLongMessageForm::HandleInput()
{
  if (!this->Form) {
    return;
  }
  for (;;) {
    int key = plCursesForm::ReadKey();
    if (key == ERR) {
      return;
    }
    plCursesForm::LogKey("Message widget handling input, key: %d", key);
    if (key == 'e' || key == 'o') {
      return;
    }
    if (key == KEY_RESIZE) {
      plCursesForm::HandleResize();
    } else if (this->Form) {
      if (key == KEY_DOWN || key == plCursesCtrl('n')) {
        form_driver(this->Form, REQ_SCR_FLINE);
      } else if (key == KEY_UP || key == plCursesCtrl('p')) {
        form_driver(this->Form, REQ_SCR_BLINE);
      } else if (key == KEY_NPAGE || key == plCursesCtrl('d')) {
        form_driver(this->Form, REQ_SCR_FPAGE);
      } else if (key == KEY_PPAGE || key == plCursesCtrl('u')) {
        form_driver(this->Form, REQ_SCR_BPAGE);
      }
    }
    this->UpdateStatusBar();
    this->PrintKeys();
    touchwin(stdscr);
    refresh();
  }
}
