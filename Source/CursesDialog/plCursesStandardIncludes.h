// The curses and form-library headers as every file of the cache editor includes them: the
// function forms only, so that names such as erase, move and refresh stay out of C++ code.
#ifndef plCursesStandardIncludes_h
#define plCursesStandardIncludes_h

#define NCURSES_NOMACROS
#include <curses.h>
#include <form.h>

// The key code of Ctrl and a letter.
inline int plCursesCtrl(char letter)
{
  return letter & 0x1f;
}

#endif
