// plCursesStringWidget: the editable text value of a STRING cache entry.  Enter starts and ends
// edit mode, Esc restores the text from before the edit, navigation keys end the edit keeping
// the text.  The text may be longer than the field; it scrolls.
#ifndef plCursesStringWidget_h
#define plCursesStringWidget_h

#include "plCursesWidget.h"

class plCursesStringWidget : public plCursesWidget
{
public:
  plCursesStringWidget(int width, int height, int left, int top);

  bool HandleInput(int& key, plCursesMainForm* form, WINDOW* window) override;
  // The field's text, blank-padded to the field width.
  std::string GetValue() override;
  bool PrintKeys() override;

  virtual void OnTab(plCursesMainForm* form, WINDOW* window);
  virtual void OnReturn(plCursesMainForm* form, WINDOW* window);
  virtual void OnType(int& key, plCursesMainForm* form, WINDOW* window);

  void SetString(const std::string& value) { this->SetValue(value); }
  std::string GetString() { return this->GetValue(); }
  bool GetInEdit() const { return this->InEdit; }
  // Leaves edit mode without touching the text, for a new layout of the form.
  void SetInEdit(bool inEdit);

protected:
  // Makes the form library store what was typed into the field buffer.
  static void CommitField(FORM* form);

private:
  // Ends the edit for a navigation key, keeping the text.
  void LeaveEdit(plCursesMainForm* form);
  // Handles one key while editing; false when the key must go back to the main form.
  bool EditKey(int& key, plCursesMainForm* form, WINDOW* window);

  bool InEdit = false;
  bool HasSavedText = false;
  std::string SavedText;
  bool Done = false;
};

#endif
