// Environment, time, line reading and system queries of plsys::SystemTools.
#include "hosys/SystemTools.h"

#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

using plsys::SystemTools;

namespace {

using plTesting::ScopedEnv;

// ---- Environment ------------------------------------------------------------------------

TEST(SystemToolsEnvironment, GetEnv)
{
  ScopedEnv unset("PLSYS_ENVTEST_UNSET", nullptr);
  EXPECT_EQ(SystemTools::GetEnv("PLSYS_ENVTEST_UNSET"), nullptr);
  std::string value = "kept";
  EXPECT_FALSE(SystemTools::GetEnv("PLSYS_ENVTEST_UNSET", value));
  EXPECT_EQ(value, "kept");

  ScopedEnv empty("PLSYS_ENVTEST_EMPTY", "");
  ASSERT_NE(SystemTools::GetEnv("PLSYS_ENVTEST_EMPTY"), nullptr);
  EXPECT_STREQ(SystemTools::GetEnv("PLSYS_ENVTEST_EMPTY"), "");
  EXPECT_TRUE(SystemTools::GetEnv("PLSYS_ENVTEST_EMPTY", value));
  EXPECT_EQ(value, "");

  ScopedEnv set("PLSYS_ENVTEST_SET", "a=b c");
  EXPECT_TRUE(SystemTools::GetEnv("PLSYS_ENVTEST_SET", value));
  EXPECT_EQ(value, "a=b c");
}

TEST(SystemToolsEnvironment, PutEnvKeepsItsOwnCopy)
{
  char entry[] = "PLSYS_ENVTEST_A=1";
  ASSERT_TRUE(SystemTools::PutEnv(entry));
  EXPECT_STREQ(SystemTools::GetEnv("PLSYS_ENVTEST_A"), "1");
  // The caller's text may change afterwards without effect.
  entry[std::strlen(entry) - 1] = '2';
  EXPECT_STREQ(SystemTools::GetEnv("PLSYS_ENVTEST_A"), "1");
  {
    std::string temporary = "PLSYS_ENVTEST_A=3";
    ASSERT_TRUE(SystemTools::PutEnv(temporary.c_str()));
  }
  EXPECT_STREQ(SystemTools::GetEnv("PLSYS_ENVTEST_A"), "3");

  ASSERT_TRUE(SystemTools::PutEnv("PLSYS_ENVTEST_CHILD=seen by sh"));
  FILE* p = popen("printf '%s' \"$PLSYS_ENVTEST_CHILD\"", "r");
  ASSERT_NE(p, nullptr);
  char buf[64] = {};
  size_t n = fread(buf, 1, sizeof(buf) - 1, p);
  EXPECT_EQ(pclose(p), 0);
  EXPECT_EQ(std::string(buf, n), "seen by sh");
  unsetenv("PLSYS_ENVTEST_A");
  unsetenv("PLSYS_ENVTEST_CHILD");
}

TEST(SystemToolsEnvironment, MakeCindentifier)
{
  struct Case
  {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
    { "3d-lib.so", "_3d_lib_so" },
    { "my lib", "my_lib" },
    { "", "" },
    { "ok_Name9", "ok_Name9" },
    { "9", "_9" },
    { "a\xc3\xa9", "a__" },
    { "_x$y", "_x_y" },
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SystemTools::MakeCindentifier(c.in), c.out) << c.in;
  }
}

TEST(SystemToolsEnvironment, FixedAnswersOfThisPlatform)
{
  EXPECT_STREQ(SystemTools::GetExecutableExtension(), "");
  EXPECT_EQ(SystemTools::GetOperatingSystemNameAndVersion(), "");
  std::string value = "untouched";
  EXPECT_FALSE(SystemTools::ReadRegistryValue("HKEY_LOCAL_MACHINE\\Software;v", value));
  EXPECT_EQ(value, "untouched");
  EXPECT_FALSE(
    SystemTools::WriteRegistryValue("HKEY_CURRENT_USER\\x;v", "1", SystemTools::KeyWOW64_64));
  EXPECT_FALSE(SystemTools::DeleteRegistryValue("HKEY_CURRENT_USER\\x;v"));
  SystemTools::EnableMSVCDebugHook();
}

// ---- Time -------------------------------------------------------------------------------

TEST(SystemToolsTime, GetTimeIsWholeSecondsNow)
{
  double before = static_cast<double>(std::time(nullptr));
  double now = SystemTools::GetTime();
  double after = static_cast<double>(std::time(nullptr));
  EXPECT_GE(now, before);
  EXPECT_LE(now, after);
  EXPECT_EQ(now, static_cast<double>(static_cast<long long>(now)));
}

TEST(SystemToolsTime, GetCurrentDateTime)
{
  auto format = [](const char* f) {
    char buf[64];
    std::time_t t = std::time(nullptr);
    struct tm local;
    localtime_r(&t, &local);
    std::strftime(buf, sizeof(buf), f, &local);
    return std::string(buf);
  };
  std::string before = format("%Y-%m-%d %H");
  std::string got = SystemTools::GetCurrentDateTime("%Y-%m-%d %H");
  std::string after = format("%Y-%m-%d %H");
  EXPECT_TRUE(got == before || got == after) << got;
  EXPECT_EQ(SystemTools::GetCurrentDateTime("literal %% text"), "literal % text");
  EXPECT_EQ(SystemTools::GetCurrentDateTime(std::string(1023, 'x').c_str()),
            std::string(1023, 'x'));
  // Too long for the buffer: nothing, rather than whatever the buffer held.
  EXPECT_EQ(SystemTools::GetCurrentDateTime(std::string(1024, 'x').c_str()), "");
}

TEST(SystemToolsTime, Delay)
{
  using Clock = std::chrono::steady_clock;
  struct Case
  {
    unsigned int msec;
    double atLeast;
    double below;
  };
  const Case cases[] = {
    // Below a second where the delay must not be rounded up to one, on a loaded machine too.
    { 0, 0.0, 0.9 },
    { 30, 0.03, 0.9 },
    { 1500, 1.5, 6 },
  };
  for (const Case& c : cases) {
    Clock::time_point start = Clock::now();
    SystemTools::Delay(c.msec);
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_GE(elapsed, c.atLeast) << c.msec;
    EXPECT_LT(elapsed, c.below) << c.msec;
  }
}

// ---- Line reading -----------------------------------------------------------------------

struct LineResult
{
  bool read;
  std::string line;
  bool newline;
};

bool operator==(const LineResult& a, const LineResult& b)
{
  return a.read == b.read && a.line == b.line && a.newline == b.newline;
}

std::ostream& operator<<(std::ostream& os, const LineResult& r)
{
  return os << "{" << r.read << ", " << r.line.size() << " chars \"" << r.line.substr(0, 40)
            << "\", " << r.newline << "}";
}

// Every call until the reader answers false, and that last answer.
std::vector<LineResult> ReadAll(const std::string& text, long limit = -1)
{
  std::istringstream is(text);
  std::vector<LineResult> results;
  for (int i = 0; i < 100; ++i) {
    LineResult r;
    r.newline = true;
    r.line = "stale";
    r.read = SystemTools::GetLineFromStream(is, r.line, &r.newline, limit);
    results.push_back(r);
    if (!r.read) {
      break;
    }
  }
  return results;
}

TEST(SystemToolsLines, GetLineFromStream)
{
  const std::string longLine(3000, 'x');
  const std::string piece(1023, 'p');
  const std::string withCrInside = std::string(1022, 'a') + "\r" + "bbb";
  struct Case
  {
    const char* label;
    std::string text;
    std::vector<LineResult> results;
  };
  const Case cases[] = {
    { "crlf then unterminated",
      "one\r\ntwo",
      { { true, "one", true }, { true, "two", false }, { false, "", false } } },
    { "empty input", "", { { false, "", false } } },
    { "empty lines", "\n\r\n", { { true, "", true }, { true, "", true }, { false, "", false } } },
    { "long line",
      longLine + "\nz\n",
      { { true, longLine, true }, { true, "z", true }, { false, "", false } } },
    { "exactly one buffer",
      piece + "\nq",
      { { true, piece, true }, { true, "q", false }, { false, "", false } } },
    { "one buffer, unterminated", piece, { { true, piece, false }, { false, "", false } } },
    { "carriage return at a buffer boundary stays",
      withCrInside + "\n",
      { { true, withCrInside, true }, { false, "", false } } },
    { "long crlf line", longLine + "\r\n", { { true, longLine, true }, { false, "", false } } },
    { "carriage return before end of input",
      "abc\r",
      { { true, "abc", false }, { false, "", false } } },
    { "zero byte inside",
      std::string("a\0b\nc", 5),
      { { true, std::string("a\0b", 3), true }, { true, "c", false }, { false, "", false } } },
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadAll(c.text), c.results) << c.label;
  }
}

TEST(SystemToolsLines, GetLineFromStreamWithLimit)
{
  struct Case
  {
    std::string text;
    long limit;
    LineResult first;
  };
  const Case cases[] = {
    { "abcdefgh\nnext", 5, { true, "abcd", true } },
    { "abcdefgh\nnext", 8, { true, "abcdefgh", true } },
    { "abcdefgh\nnext", 9, { true, "abcdefgh", true } },
    { "abcdefgh\nnext", 0, { false, "", false } },
    // The cut falls in the second piece, which also holds the line feed.
    { std::string(2000, 'y') + "\n", 1500, { true, std::string(1499, 'y'), true } },
    { std::string(2000, 'y') + "\n", 600, { true, std::string(599, 'y'), false } },
    { std::string(2000, 'y') + "\n", 3000, { true, std::string(2000, 'y'), true } },
  };
  for (const Case& c : cases) {
    std::istringstream is(c.text);
    LineResult r;
    r.line = "stale";
    r.read = SystemTools::GetLineFromStream(is, r.line, &r.newline, c.limit);
    EXPECT_EQ(r, c.first) << "limit " << c.limit;
  }
}

TEST(SystemToolsLines, FailedStreamAndNoFlag)
{
  std::istringstream is("data\n");
  is.setstate(std::ios::failbit);
  std::string line = "stale";
  bool newline = true;
  EXPECT_FALSE(SystemTools::GetLineFromStream(is, line, &newline));
  EXPECT_EQ(line, "");
  EXPECT_FALSE(newline);

  std::istringstream ok("data\nmore");
  EXPECT_TRUE(SystemTools::GetLineFromStream(ok, line));
  EXPECT_EQ(line, "data");
  EXPECT_TRUE(SystemTools::GetLineFromStream(ok, line, nullptr));
  EXPECT_EQ(line, "more");
  EXPECT_FALSE(SystemTools::GetLineFromStream(ok, line));
}

// ---- Terminal width ---------------------------------------------------------------------

// GetTerminalWidth with standard output on fd; nothing may print meanwhile.
int WidthWithStdoutOn(int fd)
{
  std::fflush(stdout);
  int saved = dup(STDOUT_FILENO);
  dup2(fd, STDOUT_FILENO);
  int width = SystemTools::GetTerminalWidth();
  dup2(saved, STDOUT_FILENO);
  close(saved);
  return width;
}

TEST(SystemToolsTerminal, WidthFromColumnsWhenNotATerminal)
{
  int file = open("width.out", O_CREAT | O_WRONLY | O_TRUNC, 0644);
  ASSERT_GE(file, 0);
  struct Case
  {
    const char* columns; // null: unset
    int width;
  };
  const Case cases[] = {
    { "0x50", 80 }, { "80", 80 },   { "012", 10 },   { "010", -1 }, { "8", -1 },
    { "9", 9 },     { "999", 999 }, { "1000", -1 },  { "0", -1 },   { "-80", -1 },
    { "80x", -1 },  { "", -1 },     { nullptr, -1 },
  };
  for (const Case& c : cases) {
    ScopedEnv columns("COLUMNS", c.columns);
    EXPECT_EQ(WidthWithStdoutOn(file), c.width) << (c.columns ? c.columns : "(unset)");
  }
  close(file);
}

TEST(SystemToolsTerminal, WidthOfATerminal)
{
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(slave, 0);

  struct Case
  {
    unsigned short cols;
    unsigned short rows;
    const char* columns;
    int width;
  };
  const Case cases[] = {
    { 120, 40, nullptr, 120 }, { 9, 40, nullptr, 9 }, { 5, 40, nullptr, -1 },
    { 120, 0, nullptr, -1 },   { 120, 40, "70", 70 }, { 120, 40, "1000", 120 },
    { 120, 40, "4", -1 },
  };
  for (const Case& c : cases) {
    struct winsize ws = {};
    ws.ws_col = c.cols;
    ws.ws_row = c.rows;
    ASSERT_EQ(ioctl(slave, TIOCSWINSZ, &ws), 0);
    ScopedEnv columns("COLUMNS", c.columns);
    EXPECT_EQ(WidthWithStdoutOn(slave), c.width)
      << c.cols << "x" << c.rows << " COLUMNS " << (c.columns ? c.columns : "(unset)");
  }
  close(slave);
  close(master);
}

// ---- Command lines and URLs -------------------------------------------------------------

TEST(SystemToolsCommandLine, ConvertWindowsCommandLineToUnixArguments)
{
  struct Case
  {
    const char* line;
    std::vector<std::string> args;
  };
  const Case cases[] = {
    { "a \"b c\" d", { "", "a", "b c", "d" } },
    { "   ", { "" } },
    { "", { "" } },
    { "\"x\"y", { "", "x", "y" } },
    { "a\"b c", { "", "a\"b", "c" } },
    { "\"open to the end", { "", "open to the end" } },
    { "\t a\n\vb\f\r", { "", "a", "b" } },
    { "C:\\dir\\x.exe /o", { "", "C:\\dir\\x.exe", "/o" } },
    { "\"\" z", { "", "", "z" } },
  };
  for (const Case& c : cases) {
    int argc = -1;
    char** argv = nullptr;
    SystemTools::ConvertWindowsCommandLineToUnixArguments(c.line, &argc, &argv);
    ASSERT_NE(argv, nullptr) << c.line;
    std::vector<std::string> got;
    for (int i = 0; i < argc; ++i) {
      got.emplace_back(argv[i]);
    }
    EXPECT_EQ(argc, static_cast<int>(c.args.size())) << c.line;
    EXPECT_EQ(got, c.args) << c.line;
    EXPECT_EQ(argv[argc], nullptr) << c.line;
    for (int i = 0; i < argc; ++i) {
      delete[] argv[i];
    }
    delete[] argv;
  }

  int argc = 7;
  char** argv = nullptr;
  SystemTools::ConvertWindowsCommandLineToUnixArguments(nullptr, &argc, &argv);
  SystemTools::ConvertWindowsCommandLineToUnixArguments("a", nullptr, &argv);
  SystemTools::ConvertWindowsCommandLineToUnixArguments("a", &argc, nullptr);
  EXPECT_EQ(argc, 7);
  EXPECT_EQ(argv, nullptr);
}

TEST(SystemToolsURL, ParseURL)
{
  struct Case
  {
    const char* url;
    bool matched;
    std::vector<std::string> parts; // protocol, user, password, host, port, path
  };
  const Case cases[] = {
    { "http://user:secret@host.example:8080/path/to/file",
      true,
      { "http", "user", "secret", "host.example", "8080", "path/to/file" } },
    { "ftp://host/", true, { "ftp", "", "", "host", "", "" } },
    { "https://host:443/", true, { "https", "", "", "host", "443", "" } },
    { "scp://u@h/p", true, { "scp", "u", "", "h", "", "p" } },
    { "ftp://host", false, {} },
    { "http://us.er@host/x", false, {} },
    { "no protocol here", false, {} },
  };
  const std::vector<std::string> untouched(6, "old");
  for (const Case& c : cases) {
    std::vector<std::string> p = untouched;
    bool matched = SystemTools::ParseURL(c.url, p[0], p[1], p[2], p[3], p[4], p[5]);
    EXPECT_EQ(matched, c.matched) << c.url;
    EXPECT_EQ(p, c.matched ? c.parts : untouched) << c.url;
  }
}

TEST(SystemToolsURL, ParseURLProtocol)
{
  struct Case
  {
    const char* url;
    bool matched;
    const char* protocol;
    const char* rest;
  };
  const Case cases[] = {
    { "http://host/x", true, "http", "host/x" }, { "svn+ssh://host", true, "ssh", "host" },
    { "http://a://b", true, "http", "a://b" },   { "://x", true, "", "x" },
    { "plain text", false, "old", "old" },
  };
  for (const Case& c : cases) {
    std::string protocol = "old";
    std::string rest = "old";
    EXPECT_EQ(SystemTools::ParseURLProtocol(c.url, protocol, rest), c.matched) << c.url;
    EXPECT_EQ(protocol, c.protocol) << c.url;
    EXPECT_EQ(rest, c.rest) << c.url;
  }
}

} // namespace
