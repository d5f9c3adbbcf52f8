#include "plCursesForm.h"

#include <cerrno>
#include <cstdio>

plCursesForm* plCursesForm::CurrentForm = nullptr;
bool plCursesForm::Debug = false;
bool plCursesForm::EndOfInput = false;
std::ofstream plCursesForm::DebugFile;

plCursesForm::~plCursesForm()
{
  this->ReleaseForm();
}

void plCursesForm::AddError(const char*, const char*) {}

void plCursesForm::ReleaseForm()
{
  if (this->Form) {
    unpost_form(this->Form);
    free_form(this->Form);
    this->Form = nullptr;
  }
}

void plCursesForm::DebugStart()
{
  plCursesForm::Debug = true;
  plCursesForm::DebugFile.open("cplonlog.txt", std::ios::out | std::ios::trunc);
}

void plCursesForm::DebugEnd()
{
  if (plCursesForm::Debug) {
    plCursesForm::Debug = false;
    plCursesForm::DebugFile.close();
  }
}

void plCursesForm::LogMessage(const char* message)
{
  if (plCursesForm::Debug) {
    plCursesForm::DebugFile << message << std::endl;
  }
}

void plCursesForm::LogKey(const char* format, int key)
{
  if (plCursesForm::Debug) {
    char line[128];
    snprintf(line, sizeof(line), format, key);
    plCursesForm::LogMessage(line);
  }
}

void plCursesForm::HandleResize()
{
  if (!plCursesForm::CurrentForm) {
    return;
  }
  int x;
  int y;
  getmaxyx(stdscr, y, x);
  // Render draws the status lines too (or the size message of a too small window).
  plCursesForm::CurrentForm->Render(1, 1, x, y);
}

int plCursesForm::ReadKey()
{
  for (;;) {
    errno = 0;
    int key = getch();
    // A signal that cut the wait short brought no key; any other ERR means no more input.
    if (key != ERR || errno != EINTR) {
      if (key == ERR) {
        plCursesForm::EndOfInput = true;
      }
      return key;
    }
  }
}
