/*
 * Completes a typed path by globbing the text plus "*" and stepping through the matches on
 * repeated TABs. LastString, LastGlob, Cycle and CurrentIndex carry that cycle from one OnTab call
 * to the next. A character that reaches OnType ends it.
 */
#include "plCursesPathWidget.h"

#include "plCursesMainForm.h"
#include "plSystemTools.h"

#include <vector>

plCursesPathWidget::plCursesPathWidget(int width, int height, int left, int top)
  : plCursesStringWidget(width, height, left, top)
{
  this->Type = plCacheManager::PATH;
}

int plCursesPathWidget::GlobType() const
{
  return -1;
}

void plCursesPathWidget::OnType(int& key, plCursesMainForm* form, WINDOW* window)
{
  this->Cycle = false;
  this->CurrentIndex = 0;
  this->LastGlob.clear();
  this->plCursesStringWidget::OnType(key, form, window);
}

void plCursesPathWidget::OnTab(plCursesMainForm* form, WINDOW* window)
{
  CommitField(form->GetForm());
  std::string text = this->GetString();
  std::string::size_type end = text.find_last_not_of(" \t\n\r");
  if (end == std::string::npos) {
    return; // nothing typed to complete
  }
  text.erase(end + 1);

  // Backspace and similar keys do not pass through OnType, so text that differs from the last
  // completion restarts the cycle too.
  if (text != this->LastString) {
    this->Cycle = false;
    this->CurrentIndex = 0;
    this->LastGlob.clear();
  }
  std::string glob = this->Cycle ? this->LastGlob : text + "*";
  std::vector<plsys::String> matches;
  plSystemTools::SimpleGlob(glob, matches, this->GlobType());
  if (this->CurrentIndex < matches.size()) {
    text = matches[this->CurrentIndex];
  }
  if (!text.empty() && text.back() == '*') {
    text.pop_back();
  }
  if (plsys::SystemTools::FileIsDirectory(text.c_str())) {
    text += "/";
  }

  this->SetString(text);
  touchwin(window);
  wrefresh(window);
  form_driver(form->GetForm(), REQ_END_FIELD);
  this->LastGlob = glob;
  this->LastString = text;
  this->Cycle = true;
  this->CurrentIndex++;
  if (this->CurrentIndex >= matches.size()) {
    this->CurrentIndex = 0;
  }
}
