// Messages, the process-wide error flags and callbacks, the true/false words and ;-list
// expansion of plSystemTools.
#include "plSystemTools.h"

#include "hosys/RegularExpression.h"
#include "hosys/WorkingDirectory.h"

#include <cerrno>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

bool plSystemTools::s_ErrorOccured = false;
bool plSystemTools::s_FatalErrorOccured = false;
bool plSystemTools::s_DisableMessages = false;
bool plSystemTools::s_DisableRunCommandOutput = false;
bool plSystemTools::s_RunCommandHideConsole = false;
bool plSystemTools::s_ForceUnixPaths = false;

plSystemTools::ErrorCallback plSystemTools::s_ErrorCallback = nullptr;
void* plSystemTools::s_ErrorCallbackClientData = nullptr;
plSystemTools::StdoutCallback plSystemTools::s_StdoutCallback = nullptr;
void* plSystemTools::s_StdoutCallbackClientData = nullptr;
unsigned long plSystemTools::s_MessageCount = 0;
std::string plSystemTools::s_Windows9xComspecSubstitute = "command.com";

// The flag is set before Message runs, so a callback already sees it, and it is set even when
// messages are silenced. Null parts are skipped: "a", null, "b" gives "Plon Error: ab".
void plSystemTools::Error(const char* m1, const char* m2, const char* m3, const char* m4)
{
  std::string message = "Plon Error: ";
  for (const char* part : { m1, m2, m3, m4 }) {
    if (part) {
      message += part;
    }
  }
  s_ErrorOccured = true;
  Message(message.c_str(), "Error");
}

namespace {

void ReportWorkingDirectoryRestoreFailure(const std::string& dir)
{
  // The reason is copied before anything else, since building the message could change errno and
  // strerror may reuse its buffer.
  std::string reason = std::strerror(errno);
  plSystemTools::Error(
    "Cannot change back to the working directory \"", dir.c_str(), "\": ", reason.c_str());
}

// Every program linking this library reports a working directory it could not go back to.
const bool s_RestoreFailureReported =
  (plsys::WorkingDirectory::SetRestoreFailureHandler(ReportWorkingDirectoryRestoreFailure), true);

} // namespace

void plSystemTools::Message(const char* m, const char* title)
{
  ++s_MessageCount;
  if (s_DisableMessages) {
    return;
  }
  if (s_ErrorCallback) {
    // The flag itself is passed, not a copy: once the receiver sets it, the next Message is
    // counted but stops at the test above.
    s_ErrorCallback(m, title, s_DisableMessages, s_ErrorCallbackClientData);
    return;
  }
  // fputs must not be given null, so a null text prints an empty line.
  std::fputs(m ? m : "", stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

void plSystemTools::Stdout(const char* s)
{
  if (!s) {
    return;
  }
  Stdout(s, static_cast<int>(std::strlen(s)));
}

void plSystemTools::Stdout(const char* s, int length)
{
  // A negative length has to stop here, because the cast to size_t below would make it a huge
  // count. Length 0 still reaches the callback.
  if (!s || length < 0) {
    return;
  }
  if (s_StdoutCallback) {
    s_StdoutCallback(s, length, s_StdoutCallbackClientData);
    return;
  }
  std::fwrite(s, 1, static_cast<size_t>(length), stdout);
  std::fflush(stdout);
}

// Function and data are replaced together, so a callback is not handed its predecessor's data. The
// data pointer is only stored; the caller keeps what it points to alive.
void plSystemTools::SetErrorCallback(ErrorCallback f, void* clientData)
{
  s_ErrorCallback = f;
  s_ErrorCallbackClientData = clientData;
}

void plSystemTools::SetStdoutCallback(StdoutCallback f, void* clientData)
{
  s_StdoutCallback = f;
  s_StdoutCallbackClientData = clientData;
}

void plSystemTools::ReportLastSystemError(const char* m)
{
  // Ask for the reason first: building the text could disturb errno.
  std::string reason = plsys::SystemTools::GetLastSystemError();
  std::string message = m ? m : "";
  message += ": System Error: ";
  message += reason;
  Error(message.c_str());
}

void plSystemTools::ExpandRegistryValues(std::string& source, KeyWOW64)
{
  plsys::RegularExpression regEntry("\\[(HKEY[^]]*)\\]");
  // Each replacement removes a closing bracket and adds none, so the loop ends. "[HKEY_X;a]/lib"
  // becomes "/registry/lib".
  while (regEntry.find(source)) {
    std::string key = "[" + regEntry.group_text(1) + "]";
    plsys::SystemTools::ReplaceString(source, key.c_str(), "/registry");
  }
}

std::string plSystemTools::EscapeQuotes(const char* str)
{
  std::string result;
  if (!str) {
    return result;
  }
  for (const char* ch = str; *ch; ++ch) {
    if (*ch == '"') {
      result += '\\';
    }
    result += *ch;
  }
  return result;
}

// Null keeps the previous value.
void plSystemTools::SetWindows9xComspecSubstitute(const char* str)
{
  if (str) {
    s_Windows9xComspecSubstitute = str;
  }
}

// The pointer is good until the next SetWindows9xComspecSubstitute, which may reallocate the
// string.
const char* plSystemTools::GetWindows9xComspecSubstitute()
{
  return s_Windows9xComspecSubstitute.c_str();
}

namespace {

// Only a to z change: the words are ASCII and the locale must not matter.
char UpperASCII(char c)
{
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Whether the `len` characters at `val` spell `word` (upper case) without regard to ASCII
// case.  The truth tests run on every condition word, so they compare in place.
bool IsWordIgnoringCase(const char* val, std::size_t len, const char* word)
{
  std::size_t i = 0;
  for (; i < len; ++i) {
    // Testing for the end of the word first rejects "ONE" against "ON" without reading beyond the
    // word.
    if (word[i] == '\0' || UpperASCII(val[i]) != word[i]) {
      return false;
    }
  }
  // A mere beginning does not match: "TRU" ends while "E" is still left in "TRUE".
  return word[i] == '\0';
}

bool IsAnyWordIgnoringCase(const char* val, std::initializer_list<const char*> words)
{
  std::size_t const len = std::strlen(val);
  for (const char* word : words) {
    if (IsWordIgnoringCase(val, len, word)) {
      return true;
    }
  }
  return false;
}

// "NOTFOUND" or a text ending in "-NOTFOUND", without regard to ASCII case.
bool IsNOTFOUNDIgnoringCase(const char* val)
{
  static const char notfound[] = "-NOTFOUND";
  std::size_t const suffixLen = sizeof(notfound) - 1;
  std::size_t const len = std::strlen(val);
  if (len == suffixLen - 1) {
    // At 8 characters only the bare word can match, so the comparison skips the hyphen.
    return IsWordIgnoringCase(val, len, notfound + 1);
  }
  // The length test comes first, as a shorter text would put the start of the suffix before val.
  return len >= suffixLen && IsWordIgnoringCase(val + len - suffixLen, suffixLen, notfound);
}

} // namespace

// Conditions test the one-character words "1" and "0" most: they are settled first.
bool plSystemTools::IsOn(const char* val)
{
  // A one-character value is decided here for good, which is why the list below holds only longer
  // words.
  if (val && *val && !val[1]) {
    return *val == '1' || UpperASCII(*val) == 'Y';
  }
  return val && IsAnyWordIgnoringCase(val, { "ON", "YES", "TRUE" });
}

bool plSystemTools::IsOff(const char* val)
{
  // This must precede the val[1] test, which would read past the end of an empty text.
  if (!val || !*val) {
    return true;
  }
  if (!val[1]) {
    return *val == '0' || UpperASCII(*val) == 'N';
  }
  // Case is ignored for the suffix too, so "x-notfound" is off although IsNOTFOUND denies it.
  return IsAnyWordIgnoringCase(val, { "OFF", "NO", "FALSE", "IGNORE" }) ||
    IsNOTFOUNDIgnoringCase(val);
}

bool plSystemTools::IsNOTFOUND(const char* val)
{
  size_t len = std::strlen(val);
  const char notfound[] = "-NOTFOUND";
  const size_t suffixLen = sizeof(notfound) - 1;
  // Handling lengths below 8 and exactly 8 first keeps the pointer in the last comparison inside
  // val.
  if (len < suffixLen - 1) {
    return false;
  }
  if (len == suffixLen - 1) {
    return std::strcmp(val, notfound + 1) == 0;
  }
  return std::strcmp(val + len - suffixLen, notfound) == 0;
}

bool plSystemTools::IsInternallyOn(const char* val)
{
  if (!val || !*val) {
    return false;
  }
  return IsAnyWordIgnoringCase(val, { "I_ON" });
}

// Scans once, collecting the current item in newArg. "a;b\;c;[d;e];;" gives "a", "b;c" and
// "[d;e]"; with emptyArgs two empty items follow.
void plSystemTools::ExpandListArgument(const std::string& arg,
                                       std::vector<std::string>& newargs,
                                       bool emptyArgs)
{
  if (arg.empty() && !emptyArgs) {
    return;
  }
  // Without a ";" the scan would give back the same text, since only "\;" is rewritten, so the
  // argument is appended whole.
  if (arg.find(';') == std::string::npos) {
    newargs.push_back(arg);
    return;
  }
  std::string newArg;
  newArg.reserve(arg.size());
  int squareNesting = 0;
  const size_t n = arg.size();
  for (size_t i = 0; i < n; ++i) {
    char c = arg[i];
    switch (c) {
      case '\\':
        if (i + 1 < n) {
          char next = arg[i + 1];
          if (next != ';') {
            newArg += '\\';
          }
          newArg += next;
          // The character after a backslash is consumed with it, so "\[" does not change the
          // nesting, and in "\\;" the second backslash is used up and the ";" separates.
          ++i;
        } else {
          newArg += '\\';
        }
        break;
      case '[':
        ++squareNesting;
        newArg += c;
        break;
      case ']':
        --squareNesting;
        newArg += c;
        break;
      case ';':
        // Only a depth of exactly zero separates: "a[;b" stays one item because its bracket is
        // never closed.
        if (squareNesting == 0) {
          if (!newArg.empty() || emptyArgs) {
            newargs.push_back(newArg);
            newArg.clear();
          }
        } else {
          newArg += c;
        }
        break;
      default:
        newArg += c;
        break;
    }
  }
  // The last item has no ";" after it and is added here. For "a;" that is an empty one, kept only
  // with emptyArgs.
  if (!newArg.empty() || emptyArgs) {
    newargs.push_back(newArg);
  }
}

// Empty items are dropped, as emptyArgs keeps its default. The two vectors must be different
// objects, because appending to the one being iterated could invalidate the loop.
void plSystemTools::ExpandList(std::vector<std::string> const& arguments,
                               std::vector<std::string>& newargs)
{
  for (std::string const& arg : arguments) {
    ExpandListArgument(arg, newargs);
  }
}
