/*
 * Prints formatted text to a stream and, where the stream is judged to take VT100 sequences, puts
 * colour codes before the text and a reset after it. plsysTerminal_cfprintf splits the assume
 * flags from the colour value, asks hosysTerminalStreamIsVT100 once, and lets that one answer
 * govern both the codes and the reset. The judgement reads EMACS, and TERM where it is needed,
 * anew at each call, so a change of the environment takes effect at the next print.
 */
#include "hosys/Terminal.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace {

// Searched from the front by exact, case-sensitive comparison up to the null, which must therefore
// stay last; the order of the names has no effect.
const char* const hosysTerminalVT100Names[] = { "Eterm",
                                                "ansi",
                                                "color-xterm",
                                                "con132x25",
                                                "con132x30",
                                                "con132x43",
                                                "con132x60",
                                                "con80x25",
                                                "con80x28",
                                                "con80x30",
                                                "con80x43",
                                                "con80x50",
                                                "con80x60",
                                                "cons25",
                                                "console",
                                                "cygwin",
                                                "dtterm",
                                                "eterm-color",
                                                "gnome",
                                                "gnome-256color",
                                                "konsole",
                                                "konsole-256color",
                                                "kterm",
                                                "linux",
                                                "msys",
                                                "linux-c",
                                                "mach-color",
                                                "mlterm",
                                                "putty",
                                                "rxvt",
                                                "rxvt-256color",
                                                "rxvt-cygwin",
                                                "rxvt-cygwin-native",
                                                "rxvt-unicode",
                                                "screen",
                                                "screen-256color",
                                                "screen-bce",
                                                "screen-w",
                                                "screen.linux",
                                                "vt100",
                                                "xterm",
                                                "xterm-16color",
                                                "xterm-256color",
                                                "xterm-88color",
                                                "xterm-color",
                                                "xterm-debian",
                                                nullptr };

// The assume-terminal bit is accepted but cannot override the descriptor test here.
bool hosysTerminalStreamIsVT100(FILE* stream, bool default_vt100, bool /*default_tty*/)
{
  // A shell inside the editor shows the sequences as text.
  const char* emacs = std::getenv("EMACS");
  // Only the first letter counts, so "t" and "true" both match while a path such as
  // "/usr/bin/emacs" does not. The test comes first, so the assume-VT100 bit cannot bring colour
  // back here.
  if (emacs && emacs[0] == 't') {
    return false;
  }

  // The assume-VT100 bit skips this lookup, which lets a terminal whose TERM is unset or not in
  // the table still get colour.
  if (!default_vt100) {
    const char* term = std::getenv("TERM");
    if (!term) {
      return false;
    }
    const char* const* t = hosysTerminalVT100Names;
    while (*t && std::strcmp(term, *t) != 0) {
      ++t;
    }
    // The search stopped at the null, so no name matched; an empty TERM ends here too.
    if (!*t) {
      return false;
    }
  }

  // The descriptor test is always made: redirected output is never coloured.
  return isatty(fileno(stream)) != 0;
}

// Writes foreground, background and bold in that order. For 0x124 the foreground is 4 (yellow,
// code 33), the background 2 (red, code 41), and the bold bit adds code 1.
void hosysTerminalSetVT100Color(FILE* stream, int color)
{
  if (color == plsysTerminal_Color_Normal) {
    std::fputs("\033[0m", stream);
    return;
  }

  static const char* const foreground[] = { "\033[0m",  "\033[30m", "\033[31m",
                                            "\033[32m", "\033[33m", "\033[34m",
                                            "\033[35m", "\033[36m", "\033[37m" };
  int fg = color & plsysTerminal_Color_ForegroundMask;
  // Entry 0 is a full reset, written when no foreground is given, so it must come before
  // background and bold, which it would clear. The mask lets through values up to 15; 9 to 15
  // write nothing instead of reading past the nine entries.
  if (fg <= 8) {
    std::fputs(foreground[fg], stream);
  }

  static const char* const background[] = { "\033[40m", "\033[41m", "\033[42m", "\033[43m",
                                            "\033[44m", "\033[45m", "\033[46m", "\033[47m" };
  int bg = (color & plsysTerminal_Color_BackgroundMask) >> 4;
  // Background 0 means none was chosen. The table starts at black, hence the index less one: 0x80
  // gives 8 and takes entry 7, white.
  if (bg >= 1 && bg <= 8) {
    std::fputs(background[bg - 1], stream);
  }

  if (color & plsysTerminal_Color_ForegroundBold) {
    std::fputs("\033[1m", stream);
  }
}

} // namespace

void plsysTerminal_cfprintf(int color, FILE* stream, const char* format, ...)
{
  bool default_vt100 = (color & plsysTerminal_Color_AssumeVT100) != 0;
  bool default_tty = (color & plsysTerminal_Color_AssumeTTY) != 0;
  bool pipeIsVT100 = hosysTerminalStreamIsVT100(stream, default_vt100, default_tty);

  if (pipeIsVT100) {
    hosysTerminalSetVT100Color(stream, color);
  }

  va_list var_args;
  va_start(var_args, format);
  std::vfprintf(stream, format, var_args);
  va_end(var_args);

  // The reset goes back to the terminal's defaults, not to a colour set before the call, and it
  // follows the whole text, including a newline that ends the format.
  if (pipeIsVT100) {
    hosysTerminalSetVT100Color(stream, plsysTerminal_Color_Normal);
  }
}
