// Writes one argument of a command line so that a Unix shell or the Windows command shell hands it
// to the program unchanged (optionally as stored in a makefile or IDE project file), and splits a
// command string into arguments like a Unix shell.  Plain functions; the caller owns all buffers.
#ifndef plsys_System_h
#define plsys_System_h

// Bits of the flags argument of the quoting functions; any combination.
namespace plsysShellFlags {
enum Flag
{
  Makefile = 0x01,      // the command line is written into a makefile
  IDEProject = 0x02,    // the command line is written into an IDE project file
  WindowsEcho = 0x04,   // the argument goes to the Windows shell's built-in echo
  WatcomMake = 0x08,    // the makefile is read by Watcom make
  MinGWMake = 0x10,     // the makefile is read by MinGW make
  AllowMakeVars = 0x20, // $(NAME) references stay for the make tool to replace
  NMake = 0x40          // the makefile is read by NMake
};
}

// Write the quoted argument and a terminating null into out, which must hold at least the size
// the matching size function gives.  Return the address of the terminating null.
//
// For a Unix shell every argument holding a byte other than a letter, a digit or one of
// _ . / , : + = @ % - is enclosed in double quotes.  Line feeds and carriage returns are never
// written raw: they are produced by a printf command substitution, and since a command
// substitution drops trailing line breaks, line breaks at the very end of an argument are lost.
char* plsysSystem_Shell_GetArgumentForUnix(const char* in, char* out, int flags);
char* plsysSystem_Shell_GetArgumentForWindows(const char* in, char* out, int flags);

// A buffer size that holds the written argument and its terminating null.
int plsysSystem_Shell_GetArgumentSizeForUnix(const char* in, int flags);
int plsysSystem_Shell_GetArgumentSizeForWindows(const char* in, int flags);

// Splits a command string into words the way a Unix shell does (blanks separate words, single
// and double quotes group, a backslash takes the next character literally, also inside quotes).
// Returns a null-terminated array of strings, the array and every string allocated with malloc;
// the caller frees each string and then the array with free().  Null when flags is not 0, when
// command is null, or when memory runs out.
char** plsysSystem_Parse_CommandForUnix(const char* command, int flags);

#endif
