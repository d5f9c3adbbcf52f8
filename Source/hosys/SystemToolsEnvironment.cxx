// The environment part of plsys::SystemTools: environment variables, time, line reading,
// terminal width, command-line and URL splitting, and the answers for facilities absent here.
#include "hosys/RegularExpression.h"
#include "hosys/SystemTools.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <istream>

#include <sys/ioctl.h>
#include <unistd.h>

extern char** environ;

namespace plsys {

namespace {

// Owns the texts handed to putenv, which keeps pointers to them instead of copies.
class hosysDeletingCharVector : public std::vector<char*>
{
public:
  hosysDeletingCharVector() = default;
  hosysDeletingCharVector(const hosysDeletingCharVector&) = delete;
  hosysDeletingCharVector& operator=(const hosysDeletingCharVector&) = delete;
  ~hosysDeletingCharVector()
  {
    for (char* entry : *this) {
      // An entry still in the environment is taken out first, so that a getenv after this
      // point does not read freed memory.
      for (char** e = environ; e && *e; ++e) {
        if (*e == entry) {
          const char* eq = std::strchr(entry, '=');
          if (eq) {
            unsetenv(std::string(entry, static_cast<size_t>(eq - entry)).c_str());
          }
          break;
        }
      }
      delete[] entry;
    }
  }
};

bool IsCommandLineSpace(char c)
{
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Calls f(begin, end) for every argument of a command line split in the Windows manner.
template<typename F>
void ForEachCommandLineArgument(const char* line, F f)
{
  const char* p = line;
  while (*p) {
    while (*p && IsCommandLineSpace(*p)) {
      ++p;
    }
    if (!*p) {
      break;
    }
    const char* begin;
    const char* end;
    if (*p == '"') {
      begin = ++p;
      while (*p && *p != '"') {
        ++p;
      }
    } else {
      begin = p;
      while (*p && !IsCommandLineSpace(*p)) {
        ++p;
      }
    }
    end = p;
    f(begin, end);
    if (*p) {
      ++p;
    }
  }
}

} // namespace

double SystemTools::GetTime()
{
  return static_cast<double>(std::time(nullptr));
}

const char* SystemTools::GetEnv(const char* key)
{
  return getenv(key);
}

bool SystemTools::GetEnv(const char* key, std::string& value)
{
  const char* v = getenv(key);
  if (!v) {
    return false;
  }
  value = v;
  return true;
}

bool SystemTools::PutEnv(const char* env)
{
  static hosysDeletingCharVector localEnvironment;
  size_t len = std::strlen(env);
  char* copy = new char[len + 1];
  std::memcpy(copy, env, len + 1);
  localEnvironment.push_back(copy);
  return putenv(copy) == 0;
}

const char* SystemTools::GetExecutableExtension()
{
  return "";
}

bool SystemTools::ReadRegistryValue(const char*, std::string&, KeyWOW64)
{
  return false;
}

bool SystemTools::WriteRegistryValue(const char*, const char*, KeyWOW64)
{
  return false;
}

bool SystemTools::DeleteRegistryValue(const char*, KeyWOW64)
{
  return false;
}

std::string SystemTools::GetCurrentDateTime(const char* format)
{
  char buf[1024];
  std::time_t t = std::time(nullptr);
  struct tm local;
  // strftime leaves the buffer undefined when the text does not fit.
  if (!localtime_r(&t, &local) || std::strftime(buf, sizeof(buf), format, &local) == 0) {
    buf[0] = '\0';
  }
  return buf;
}

std::string SystemTools::MakeCindentifier(const char* s)
{
  std::string str = s ? s : "";
  if (!str.empty() && str[0] >= '0' && str[0] <= '9') {
    str = "_" + str;
  }
  static const char permitted[] = "_abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  size_t pos = 0;
  while ((pos = str.find_first_not_of(permitted, pos)) != std::string::npos) {
    str[pos++] = '_';
  }
  return str;
}

bool SystemTools::GetLineFromStream(std::istream& is,
                                    std::string& line,
                                    bool* has_newline,
                                    long sizeLimit)
{
  const int bufferSize = 1024;
  char buffer[bufferSize];
  bool haveData = false;
  bool haveNewline = false;

  line.clear();
  if (is.fail()) {
    if (has_newline) {
      *has_newline = false;
    }
    return false;
  }

  long remaining = sizeLimit;
  while (!haveNewline && remaining != 0) {
    // A full buffer sets the fail state; the end-of-file state must survive for the next read.
    is.clear(is.rdstate() & ~std::ios::failbit);
    is.getline(buffer, bufferSize);
    std::streamsize consumed = is.gcount();
    if (consumed <= 0) {
      break;
    }
    haveData = true;
    // Neither a full buffer (fail) nor the end of the input: the line feed was read.
    bool endOfInput = is.eof();
    haveNewline = !is.fail() && !endOfInput;
    size_t stored = static_cast<size_t>(consumed) - (haveNewline ? 1 : 0);

    // Only a carriage return that ends the line goes; one that merely ends a full buffer is
    // part of the text.
    if ((haveNewline || endOfInput) && stored > 0 && buffer[stored - 1] == '\r') {
      --stored;
    }
    if (remaining > 0) {
      if (static_cast<long>(stored) > remaining) {
        // One short, so that the caller's line feed after a cut line fills the limit exactly.
        stored = static_cast<size_t>(remaining - 1);
        remaining = 0;
      } else {
        remaining -= static_cast<long>(stored);
      }
    }
    line.append(buffer, stored);
  }

  if (has_newline) {
    *has_newline = haveNewline;
  }
  return haveData;
}

int SystemTools::GetTerminalWidth()
{
  int width = -1;
  struct winsize ws;
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != -1 && ws.ws_col > 0 && ws.ws_row > 0) {
    width = ws.ws_col;
  }
  if (!isatty(STDOUT_FILENO)) {
    width = -1;
  }
  const char* columns = getenv("COLUMNS");
  if (columns && *columns) {
    char* end = nullptr;
    long t = std::strtol(columns, &end, 0);
    if (end && !*end && t > 0 && t < 1000) {
      width = static_cast<int>(t);
    }
  }
  if (width < 9) {
    width = -1;
  }
  return width;
}

void SystemTools::Delay(unsigned int msec)
{
  if (msec < 1000) {
    usleep(msec * 1000);
  } else {
    sleep(msec / 1000);
    usleep((msec % 1000) * 1000);
  }
}

void SystemTools::ConvertWindowsCommandLineToUnixArguments(const char* cmd_line,
                                                           int* argc,
                                                           char*** argv)
{
  if (!cmd_line || !argc || !argv) {
    return;
  }
  int count = 1;
  ForEachCommandLineArgument(cmd_line, [&count](const char*, const char*) { ++count; });

  const size_t len = std::strlen(cmd_line);
  char** args = new char*[count + 1];
  args[count] = nullptr;
  // The program name is not known here.
  args[0] = new char[1024];
  args[0][0] = '\0';
  for (int i = 1; i < count; ++i) {
    args[i] = new char[len + 10];
  }
  int i = 1;
  ForEachCommandLineArgument(cmd_line, [&i, args](const char* begin, const char* end) {
    size_t n = static_cast<size_t>(end - begin);
    std::memcpy(args[i], begin, n);
    args[i][n] = '\0';
    ++i;
  });

  *argc = count;
  *argv = args;
}

std::string SystemTools::GetOperatingSystemNameAndVersion()
{
  return std::string();
}

bool SystemTools::ParseURLProtocol(const std::string& URL, std::string& protocol, std::string& rest)
{
  plsys::RegularExpression urlRe("([a-zA-Z0-9]*)://(.*)");
  if (!urlRe.find(URL)) {
    return false;
  }
  protocol = urlRe.group_text(1);
  rest = urlRe.group_text(2);
  return true;
}

bool SystemTools::ParseURL(const std::string& URL,
                           std::string& protocol,
                           std::string& username,
                           std::string& password,
                           std::string& hostname,
                           std::string& dataport,
                           std::string& datapath)
{
  plsys::RegularExpression urlRe(
    "([a-zA-Z0-9]*)://(([A-Za-z0-9]+)(:([^:@]+))?@)?([^:@/]+)(:([0-9]+))?/(.+)?");
  if (!urlRe.find(URL)) {
    return false;
  }
  protocol = urlRe.group_text(1);
  username = urlRe.group_text(3);
  password = urlRe.group_text(5);
  hostname = urlRe.group_text(6);
  dataport = urlRe.group_text(8);
  datapath = urlRe.group_text(9);
  return true;
}

void SystemTools::EnableMSVCDebugHook() {}

} // namespace plsys
