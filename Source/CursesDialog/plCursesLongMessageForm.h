// plCursesLongMessageForm: the read-only, scrolling screen that shows the messages of the last
// configure or generate and the help text.  The main form creates one per use; the screen owns
// its one text field and its form.
#ifndef plCursesLongMessageForm_h
#define plCursesLongMessageForm_h

#include "plCursesForm.h"

#include <string>
#include <vector>

class plCursesLongMessageForm : public plCursesForm
{
public:
  plCursesLongMessageForm(const std::vector<std::string>& messages, const char* title);
  ~plCursesLongMessageForm() override;

  // Runs until "e" or "o".
  void HandleInput() override;
  // Always covers the whole terminal; the arguments are not used.
  void Render(int left, int top, int width, int height) override;
  void UpdateStatusBar() override;
  void PrintKeys();

private:
  void ReleaseField();

  std::string Messages;
  std::string Title;
  // The text field and the terminating null that the form library wants.
  FIELD* Fields[2] = { nullptr, nullptr };
};

#endif
