// plCursesForm: the base of every screen of the cache editor.  A screen owns the form-library
// form it posts; the class also knows the screen on the terminal now (which a resize redraws)
// and keeps the optional key log "cplonlog.txt".
#ifndef plCursesForm_h
#define plCursesForm_h

#include "plCursesStandardIncludes.h"

#include <fstream>
#include <string>

class plCursesForm
{
public:
  plCursesForm() = default;
  virtual ~plCursesForm();
  plCursesForm(const plCursesForm&) = delete;
  plCursesForm& operator=(const plCursesForm&) = delete;

  // Runs the screen's key loop until the user leaves it.
  virtual void HandleInput() = 0;
  // Builds and posts the form for the given area.
  virtual void Render(int left, int top, int width, int height) = 0;
  // Redraws the screen's status lines.
  virtual void UpdateStatusBar() = 0;
  // A message of the core library; screens that collect none ignore it.
  virtual void AddError(const char* message, const char* title);

  FORM* GetForm() { return this->Form; }

  // The key log.  DebugStart replaces "cplonlog.txt" in the current directory.
  static void DebugStart();
  static void DebugEnd();
  static void LogMessage(const char* message);
  // A line of the key log for one key: the format holds one "%d".
  static void LogKey(const char* format, int key);

  // What every key loop does with KEY_RESIZE: curses has taken the new size already, so the
  // current screen is laid out again for it.  Signal handlers never draw.
  static void HandleResize();

  // The next key, waiting for it.  ERR once the input has ended (end of file, a closed pipe,
  // a hung-up terminal): every key loop ends on it, as no key will ever come again.
  static int ReadKey();
  // Whether a key loop met the end of the input.
  static bool InputEnded() { return plCursesForm::EndOfInput; }

  // The screen on the terminal now, or null; not owned.
  static plCursesForm* CurrentForm;

protected:
  // Unposts and frees the posted form, if any.
  void ReleaseForm();

  FORM* Form = nullptr;

private:
  static bool Debug;
  static bool EndOfInput;
  static std::ofstream DebugFile;
};

#endif
