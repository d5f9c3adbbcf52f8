// Formatted printing to a standard I/O stream, wrapped in VT100 colour and bold sequences when
// the stream is a colour terminal.  Plain functions; the caller owns the stream.
#ifndef plsys_Terminal_h
#define plsys_Terminal_h

#include <cstdio>

// Bit fields of a colour value: foreground in bits 0-3, background in bits 4-7, then flags.
enum plsysTerminalColor
{
  plsysTerminal_Color_Normal = 0,
  plsysTerminal_Color_ForegroundBlack = 0x1,
  plsysTerminal_Color_ForegroundRed = 0x2,
  plsysTerminal_Color_ForegroundGreen = 0x3,
  plsysTerminal_Color_ForegroundYellow = 0x4,
  plsysTerminal_Color_ForegroundBlue = 0x5,
  plsysTerminal_Color_ForegroundMagenta = 0x6,
  plsysTerminal_Color_ForegroundCyan = 0x7,
  plsysTerminal_Color_ForegroundWhite = 0x8,
  plsysTerminal_Color_ForegroundMask = 0xF,
  plsysTerminal_Color_BackgroundBlack = 0x10,
  plsysTerminal_Color_BackgroundRed = 0x20,
  plsysTerminal_Color_BackgroundGreen = 0x30,
  plsysTerminal_Color_BackgroundYellow = 0x40,
  plsysTerminal_Color_BackgroundBlue = 0x50,
  plsysTerminal_Color_BackgroundMagenta = 0x60,
  plsysTerminal_Color_BackgroundCyan = 0x70,
  plsysTerminal_Color_BackgroundWhite = 0x80,
  plsysTerminal_Color_BackgroundMask = 0xF0,
  plsysTerminal_Color_ForegroundBold = 0x100,
  plsysTerminal_Color_AssumeTTY = 0x400,
  plsysTerminal_Color_AssumeVT100 = 0x800
};

// Prints like fprintf; colour sequences surround the text only when the stream is a terminal
// that takes them (see EMACS and TERM), otherwise the text is printed plainly.
void plsysTerminal_cfprintf(int color, FILE* stream, const char* format, ...)
  __attribute__((format(printf, 3, 4)));

#endif
