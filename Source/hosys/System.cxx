#include "hosys/System.h"

#include <cstdlib>
#include <cstring>

namespace {

// Receives the quoted argument; without a buffer it only counts, so that the size and the
// written text always come from the same code.
struct hosysSystem_Shell__Output
{
  char* Buffer;
  int Length;

  void Put(char c)
  {
    if (this->Buffer) {
      this->Buffer[this->Length] = c;
    }
    ++this->Length;
  }
  void Put(const char* text)
  {
    while (*text) {
      this->Put(*text++);
    }
  }
};

bool hosysSystem_Shell__CharIsWhitespace(char c)
{
  return c == ' ' || c == '\t';
}

bool hosysSystem_Shell__CharIsLineBreak(char c)
{
  return c == '\n' || c == '\r';
}

// Bytes that every shell passes through unquoted.
bool hosysSystem_Shell__CharIsSafeOnUnix(char c)
{
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
    return true;
  }
  return c != '\0' && std::strchr("_./,:+=@%-", c) != nullptr;
}

bool hosysSystem_Shell__CharNeedsQuotesOnUnix(char c)
{
  return !hosysSystem_Shell__CharIsSafeOnUnix(c);
}

bool hosysSystem_Shell__CharNeedsQuotesOnWindows(char c)
{
  return c == '#' || c == '&' || c == '\'' || c == '<' || c == '>' || c == '^' || c == '|';
}

bool hosysSystem_Shell__CharNeedsQuotes(char c, bool isUnix, int flags)
{
  if (!isUnix && (flags & plsysShellFlags::WindowsEcho)) {
    return false;
  }
  if (hosysSystem_Shell__CharIsWhitespace(c)) {
    return true;
  }
  return isUnix ? hosysSystem_Shell__CharNeedsQuotesOnUnix(c)
                : hosysSystem_Shell__CharNeedsQuotesOnWindows(c);
}

bool hosysSystem_Shell__CharIsMakeVariableName(char c)
{
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// Moves past consecutive complete $(NAME) references; an unterminated one is not skipped.
const char* hosysSystem_Shell__SkipMakeVariables(const char* c)
{
  while (c[0] == '$' && c[1] == '(') {
    const char* skip = c + 2;
    while (hosysSystem_Shell__CharIsMakeVariableName(*skip)) {
      ++skip;
    }
    if (*skip != ')') {
      break;
    }
    c = skip + 1;
  }
  return c;
}

bool hosysSystem_Shell__ArgumentNeedsQuotes(const char* in, bool isUnix, int flags)
{
  if (!*in) {
    return true;
  }
  for (const char* c = in; *c; ++c) {
    if (flags & plsysShellFlags::AllowMakeVars) {
      c = hosysSystem_Shell__SkipMakeVariables(c);
      if (!*c) {
        break;
      }
    }
    if (hosysSystem_Shell__CharNeedsQuotes(*c, isUnix, flags)) {
      return true;
    }
  }
  if (!isUnix && in[1] == '\0' && std::strchr("?&^|#", in[0])) {
    return true;
  }
  return false;
}

// A dollar sign as the make tool or IDE must see it to pass one dollar sign on.
void hosysSystem_Shell__PutDollar(hosysSystem_Shell__Output& out, int flags)
{
  if (flags & plsysShellFlags::Makefile) {
    out.Put("$$");
  } else if (flags & plsysShellFlags::IDEProject) {
    out.Put("\"$\"");
  } else {
    out.Put('$');
  }
}

// Line breaks inside a makefile rule or a generated command line would end the command there,
// so a run of them, together with the byte after it (which keeps the command substitution from
// dropping them), is produced by printf.  Returns the position after what was consumed.
const char* hosysSystem_Shell__PutLineBreaksForUnix(hosysSystem_Shell__Output& out,
                                                    const char* c,
                                                    int flags)
{
  const char* end = c;
  while (hosysSystem_Shell__CharIsLineBreak(*end)) {
    ++end;
  }
  if (!*end) {
    return end;
  }
  ++end;
  hosysSystem_Shell__PutDollar(out, flags);
  out.Put("(printf '");
  for (; c != end; ++c) {
    if (hosysSystem_Shell__CharIsSafeOnUnix(*c) && *c != '%') {
      out.Put(*c);
    } else {
      unsigned char byte = static_cast<unsigned char>(*c);
      out.Put('\\');
      out.Put(static_cast<char>('0' + ((byte >> 6) & 7)));
      out.Put(static_cast<char>('0' + ((byte >> 3) & 7)));
      out.Put(static_cast<char>('0' + (byte & 7)));
    }
  }
  out.Put("')");
  return end;
}

void hosysSystem_Shell__PutArgument(hosysSystem_Shell__Output& out,
                                    const char* in,
                                    bool isUnix,
                                    int flags)
{
  bool needQuotes = hosysSystem_Shell__ArgumentNeedsQuotes(in, isUnix, flags);
  if (needQuotes) {
    out.Put('"');
  }

  // Windows doubles a run of backslashes that precedes a double quote.
  int windowsBackslashes = 0;
  const char* c = in;
  while (*c) {
    if (flags & plsysShellFlags::AllowMakeVars) {
      const char* skip = hosysSystem_Shell__SkipMakeVariables(c);
      if (skip != c) {
        for (; c != skip; ++c) {
          out.Put(*c);
        }
        windowsBackslashes = 0;
      }
      if (!*c) {
        break;
      }
    }

    if (isUnix) {
      if (hosysSystem_Shell__CharIsLineBreak(*c)) {
        c = hosysSystem_Shell__PutLineBreaksForUnix(out, c, flags);
        continue;
      }
      if (*c == '\\' || *c == '"' || *c == '`' || *c == '$') {
        out.Put('\\');
      }
    } else if (!(flags & plsysShellFlags::WindowsEcho)) {
      if (*c == '\\') {
        ++windowsBackslashes;
      } else if (*c == '"') {
        for (; windowsBackslashes >= 0; --windowsBackslashes) {
          out.Put('\\');
        }
        windowsBackslashes = 0;
      } else {
        windowsBackslashes = 0;
      }
    }

    if (*c == '$') {
      hosysSystem_Shell__PutDollar(out, flags);
    } else if (*c == '#') {
      if ((flags & plsysShellFlags::Makefile) && (flags & plsysShellFlags::WatcomMake)) {
        out.Put("$#");
      } else {
        out.Put('#');
      }
    } else if (*c == '%') {
      if ((flags & plsysShellFlags::IDEProject) ||
          ((flags & plsysShellFlags::Makefile) &&
           (flags & (plsysShellFlags::MinGWMake | plsysShellFlags::NMake)))) {
        out.Put("%%");
      } else {
        out.Put('%');
      }
    } else if (*c == ';') {
      if (flags & plsysShellFlags::IDEProject) {
        out.Put("\";\"");
      } else {
        out.Put(';');
      }
    } else {
      out.Put(*c);
    }
    ++c;
  }

  if (needQuotes) {
    for (; windowsBackslashes > 0; --windowsBackslashes) {
      out.Put('\\');
    }
    out.Put('"');
  }
}

int hosysSystem_Shell__GetArgumentSize(const char* in, bool isUnix, int flags)
{
  hosysSystem_Shell__Output out = { nullptr, 0 };
  hosysSystem_Shell__PutArgument(out, in, isUnix, flags);
  return out.Length + 1;
}

char* hosysSystem_Shell__GetArgument(const char* in, char* buffer, bool isUnix, int flags)
{
  hosysSystem_Shell__Output out = { buffer, 0 };
  hosysSystem_Shell__PutArgument(out, in, isUnix, flags);
  buffer[out.Length] = '\0';
  return buffer + out.Length;
}

// Growing collections of the splitter; they start in local storage and move to the heap when
// full.
struct hosysSystem__Collection
{
  char LocalText[1024];
  char* Text = LocalText;
  size_t TextSize = sizeof(LocalText);
  size_t TextLength = 0;

  char* LocalArgs[32];
  char** Args = LocalArgs;
  size_t ArgsSize = sizeof(LocalArgs) / sizeof(LocalArgs[0]);
  size_t ArgsCount = 0;

  ~hosysSystem__Collection()
  {
    for (size_t i = 0; i < this->ArgsCount; ++i) {
      std::free(this->Args[i]);
    }
    if (this->Args != this->LocalArgs) {
      std::free(this->Args);
    }
    if (this->Text != this->LocalText) {
      std::free(this->Text);
    }
  }
};

bool hosysSystem__AppendByte(hosysSystem__Collection& col, char c)
{
  if (col.TextLength == col.TextSize) {
    size_t newSize = col.TextSize * 2;
    char* newText = static_cast<char*>(std::malloc(newSize));
    if (!newText) {
      return false;
    }
    std::memcpy(newText, col.Text, col.TextLength);
    if (col.Text != col.LocalText) {
      std::free(col.Text);
    }
    col.Text = newText;
    col.TextSize = newSize;
  }
  col.Text[col.TextLength++] = c;
  return true;
}

// Moves the current text into a new argument.
bool hosysSystem__AppendArgument(hosysSystem__Collection& col)
{
  if (col.ArgsCount == col.ArgsSize) {
    size_t newSize = col.ArgsSize * 2;
    char** newArgs = static_cast<char**>(std::malloc(newSize * sizeof(char*)));
    if (!newArgs) {
      return false;
    }
    std::memcpy(newArgs, col.Args, col.ArgsCount * sizeof(char*));
    if (col.Args != col.LocalArgs) {
      std::free(col.Args);
    }
    col.Args = newArgs;
    col.ArgsSize = newSize;
  }
  char* arg = static_cast<char*>(std::malloc(col.TextLength + 1));
  if (!arg) {
    return false;
  }
  std::memcpy(arg, col.Text, col.TextLength);
  arg[col.TextLength] = '\0';
  col.Args[col.ArgsCount++] = arg;
  col.TextLength = 0;
  return true;
}

bool hosysSystem__CharIsSplitWhitespace(char c)
{
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

char** hosysSystem__ParseUnixCommand(const char* command)
{
  hosysSystem__Collection col;
  bool inArgument = false;
  bool inEscape = false;
  bool inSingle = false;
  bool inDouble = false;
  for (const char* c = command; *c; ++c) {
    bool ok = true;
    if (inEscape) {
      inArgument = true;
      inEscape = false;
      ok = hosysSystem__AppendByte(col, *c);
    } else if (*c == '\\') {
      inEscape = true;
    } else if (*c == '\'' && !inDouble) {
      inSingle = !inSingle;
      inArgument = true;
    } else if (*c == '"' && !inSingle) {
      inDouble = !inDouble;
      inArgument = true;
    } else if (hosysSystem__CharIsSplitWhitespace(*c)) {
      if (inSingle || inDouble) {
        ok = hosysSystem__AppendByte(col, *c);
      } else if (inArgument) {
        inArgument = false;
        ok = hosysSystem__AppendArgument(col);
      }
    } else {
      inArgument = true;
      ok = hosysSystem__AppendByte(col, *c);
    }
    if (!ok) {
      return nullptr;
    }
  }
  if (inArgument && !hosysSystem__AppendArgument(col)) {
    return nullptr;
  }

  char** argv = static_cast<char**>(std::malloc((col.ArgsCount + 1) * sizeof(char*)));
  if (!argv) {
    return nullptr;
  }
  std::memcpy(argv, col.Args, col.ArgsCount * sizeof(char*));
  argv[col.ArgsCount] = nullptr;
  // The strings now belong to the result.
  col.ArgsCount = 0;
  return argv;
}

} // namespace

char* plsysSystem_Shell_GetArgumentForUnix(const char* in, char* out, int flags)
{
  return hosysSystem_Shell__GetArgument(in, out, true, flags);
}

char* plsysSystem_Shell_GetArgumentForWindows(const char* in, char* out, int flags)
{
  return hosysSystem_Shell__GetArgument(in, out, false, flags);
}

int plsysSystem_Shell_GetArgumentSizeForUnix(const char* in, int flags)
{
  return hosysSystem_Shell__GetArgumentSize(in, true, flags);
}

int plsysSystem_Shell_GetArgumentSizeForWindows(const char* in, int flags)
{
  return hosysSystem_Shell__GetArgumentSize(in, false, flags);
}

char** plsysSystem_Parse_CommandForUnix(const char* command, int flags)
{
  if (flags != 0 || !command) {
    return nullptr;
  }
  return hosysSystem__ParseUnixCommand(command);
}
