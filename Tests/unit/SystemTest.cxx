/*
 * Checks how command arguments are quoted for Unix and Windows shells and how a Unix command line
 * is split back into arguments. Tables pair each input and its flags with the exact text expected,
 * and the helpers also check the size function against what the quoting function writes. Two
 * further tests send awkward arguments through a real shell and a real make, and compare what
 * printf receives with the original. The parser tests take ownership of the returned array and
 * free it while copying it out.
 */
#include "hosys/System.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using F = plsysShellFlags::Flag;

// Flags is a bitwise or of F values, or 0 for a plain shell; both quoting tables use this row.
struct QuoteCase
{
  const char* In;
  int Flags;
  const char* Out;
};

// The size is asked for first, with the same flags as the quoting call, and must include the
// terminator, hence the + 1. Eight spare bytes let a size that is slightly too small fail the
// check instead of overrunning the buffer, and the 'X' filler shows up a missing terminator that
// zeroed memory would hide.
std::string QuoteUnix(const char* in, int flags)
{
  int size = plsysSystem_Shell_GetArgumentSizeForUnix(in, flags);
  std::vector<char> buffer(static_cast<size_t>(size) + 8, 'X');
  char* end = plsysSystem_Shell_GetArgumentForUnix(in, buffer.data(), flags);
  EXPECT_EQ(*end, '\0');
  EXPECT_LE(end - buffer.data() + 1, size) << "size too small for " << in;
  return std::string(buffer.data(), end);
}

// The same two-step check as QuoteUnix, for the Windows functions.
std::string QuoteWindows(const char* in, int flags)
{
  int size = plsysSystem_Shell_GetArgumentSizeForWindows(in, flags);
  std::vector<char> buffer(static_cast<size_t>(size) + 8, 'X');
  char* end = plsysSystem_Shell_GetArgumentForWindows(in, buffer.data(), flags);
  EXPECT_EQ(*end, '\0');
  EXPECT_LE(end - buffer.data() + 1, size) << "size too small for " << in;
  return std::string(buffer.data(), end);
}

TEST(SystemShellUnix, QuotesAndEscapes)
{
  // A make reference stays unescaped only if it is complete and its name is accepted: $(INC_DIR)
  // passes, while $(CFLAGS2) and the unclosed $(CFLAGS get a backslash. Command substitution
  // strips trailing line breaks, so the printf that carries a break also takes the next character:
  // "a\n'b" puts the quote inside as \047 and leaves b outside. A break at the very end is
  // expected to be dropped.
  const QuoteCase cases[] = {
    { "", 0, R"x("")x" },
    { "abc", 0, "abc" },
    { "-DX=1", 0, "-DX=1" },
    { "/usr/lib/x.so", 0, "/usr/lib/x.so" },
    { "a,b:c+d@e%f_g.h-i", 0, "a,b:c+d@e%f_g.h-i" },
    { "a b", 0, R"x("a b")x" },
    { "a\tb", 0, "\"a\tb\"" },
    { R"x(a"b)x", 0, R"x("a\"b")x" },
    { "$HOME", 0, R"x("\$HOME")x" },
    { "a`b", 0, R"x("a\`b")x" },
    { R"x(a\b)x", 0, R"x("a\\b")x" },
    { "a'b", 0, R"x("a'b")x" },
    // Globbing, brace and history characters are quoted as well.
    { "a?b", 0, R"x("a?b")x" },
    { "[x]", 0, R"x("[x]")x" },
    { "{a,b}", 0, R"x("{a,b}")x" },
    { "!x", 0, R"x("!x")x" },
    { "a*b", 0, R"x("a*b")x" },
    { "~", 0, R"x("~")x" },
    { "a;b", 0, R"x("a;b")x" },
    { "a&b|c", 0, R"x("a&b|c")x" },
    { "caf\xc3\xa9", 0, "\"caf\xc3\xa9\"" },
    { "a b", F::WindowsEcho, R"x("a b")x" },
    // Make-tool escapes come after the shell escape.
    { "$HOME", F::Makefile, R"x("\$$HOME")x" },
    { "100%", F::Makefile, "100%" },
    { "100%", F::Makefile | F::MinGWMake, "100%%" },
    { "100%", F::Makefile | F::NMake, "100%%" },
    { "100%", F::IDEProject, "100%%" },
    { "#x", F::Makefile, R"x("#x")x" },
    { "#x", F::Makefile | F::WatcomMake, R"x("$#x")x" },
    { "a;b", F::IDEProject, R"x("a";"b")x" },
    { "$x", F::IDEProject, R"x("\"$"x")x" },
    // Make variables.
    { "$(CFLAGS)", F::AllowMakeVars, "$(CFLAGS)" },
    { "-I$(INC_DIR)/x", F::AllowMakeVars, "-I$(INC_DIR)/x" },
    { "$(A)$(B)", F::AllowMakeVars | F::Makefile, "$(A)$(B)" },
    { "$(CFLAGS) -g", F::AllowMakeVars, R"x("$(CFLAGS) -g")x" },
    { "$(CFLAGS2)", F::AllowMakeVars, R"x("\$(CFLAGS2)")x" },
    { "$(CFLAGS", F::AllowMakeVars, R"x("\$(CFLAGS")x" },
    { "$(CFLAGS)", 0, R"x("\$(CFLAGS)")x" },
    // Line breaks never appear raw.
    { "a\nb", 0, R"x("a$(printf '\012b')")x" },
    { "a\nb", F::Makefile, R"x("a$$(printf '\012b')")x" },
    { "a\r\nb", 0, R"x("a$(printf '\015\012b')")x" },
    { "\n\nz", 0, R"x("$(printf '\012\012z')")x" },
    { "x\n%", 0, R"x("x$(printf '\012\045')")x" },
    { "a\n'b", 0, R"x("a$(printf '\012\047')b")x" },
    { "a\n", 0, R"x("a")x" },
  };
  for (const QuoteCase& c : cases) {
    EXPECT_EQ(QuoteUnix(c.In, c.Flags), c.Out) << "input [" << c.In << "] flags " << c.Flags;
  }
}

TEST(SystemShellWindows, QuotesAndEscapes)
{
  const QuoteCase cases[] = {
    { "", 0, R"x("")x" },
    { "abc", 0, "abc" },
    { "?", 0, R"x("?")x" },
    { "a?", 0, "a?" },
    { "a b", 0, R"x("a b")x" },
    { "a&b", 0, R"x("a&b")x" },
    { "a^b", 0, R"x("a^b")x" },
    { R"x(a"b)x", 0, R"x(a\"b)x" },
    { R"x(a\b)x", 0, R"x(a\b)x" },
    { R"x(\\server\share)x", 0, R"x(\\server\share)x" },
    { R"x(a\"b)x", 0, R"x(a\\\"b)x" },
    { R"x(x"y" z)x", 0, R"x("x\"y\" z")x" },
    { R"x(a b\)x", 0, R"x("a b\\")x" },
    { R"x(a\ b\\)x", 0, R"x("a\ b\\\\")x" },
    { "a b", F::WindowsEcho, "a b" },
    { R"x(a"b)x", F::WindowsEcho, R"x(a"b)x" },
    { "&", F::WindowsEcho, R"x("&")x" },
    { "$x", F::Makefile, "$$x" },
    { "$x", 0, "$x" },
    { "#x", F::Makefile | F::WatcomMake, R"x("$#x")x" },
    { "%x%", F::Makefile | F::NMake, "%%x%%" },
    { "%x%", F::Makefile, "%x%" },
    { "a;b", F::IDEProject, R"x(a";"b)x" },
    { "$(CFLAGS)", F::AllowMakeVars, "$(CFLAGS)" },
    { "$(CFLAGS) x", F::AllowMakeVars, R"x("$(CFLAGS) x")x" },
  };
  for (const QuoteCase& c : cases) {
    EXPECT_EQ(QuoteWindows(c.In, c.Flags), c.Out) << "input [" << c.In << "] flags " << c.Flags;
  }
}

// Reads until end of file, since one fread may return less than the whole output. The caller keeps
// the stream and must close it.
std::string ReadAll(FILE* f)
{
  std::string out;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0) {
    out.append(buffer, n);
  }
  return out;
}

// Arguments that a shell would otherwise split, expand, glob or cut at a line break.
const char* const hostileArguments[] = {
  "plain",        "",
  "a b",          "it's",
  "say \"hi\"",   "$HOME",
  "${HOME}",      "`id`",
  "$(id)",        "back\\slash\\",
  "a?b*[c]",      "{x,y}",
  "!bang",        "semi;colon&amp|pipe",
  "~tilde",       "<in >out",
  "#hash",        "tab\there",
  "line1\nline2", "cr\rlf\n!",
  "a\n\n'b",      "%d%s",
  "caf\xc3\xa9",  "-n",
};

TEST(SystemShellUnix, ShellPassesArgumentUnchanged)
{
  for (const char* arg : hostileArguments) {
    // The brackets make an empty argument visible as "[]" and show blanks lost at either end. None
    // of the arguments ends in a line break, which the quoting would drop.
    std::string command = "printf '[%s]' " + QuoteUnix(arg, 0);
    FILE* sh = popen(command.c_str(), "r");
    ASSERT_NE(sh, nullptr);
    // The output is read to its end before pclose, so the shell is not cut off while still
    // writing; pclose then gives its exit status.
    std::string out = ReadAll(sh);
    EXPECT_EQ(pclose(sh), 0) << command;
    EXPECT_EQ(out, std::string("[") + arg + "]") << command;
  }
}

TEST(SystemShellUnix, MakefileRulePassesArgumentUnchanged)
{
  {
    // The inner block closes the stream, so the rule is completely on disk before make reads it.
    std::ofstream makefile("Makefile");
    makefile << "all:\n";
    for (const char* arg : hostileArguments) {
      // Make turns $$ back into $ before the shell sees the line, so this covers both layers of
      // escaping. A recipe line must begin with a tab.
      makefile << "\t@printf '[%s]' " << QuoteUnix(arg, F::Makefile) << "\n";
    }
  }
  // The variables of an outer make are removed so that its options and nesting level cannot add
  // messages to the output; -s keeps this make quiet as well.
  FILE* make = popen("env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -s -f Makefile", "r");
  ASSERT_NE(make, nullptr);
  std::string out = ReadAll(make);
  EXPECT_EQ(pclose(make), 0);
  std::string expected;
  for (const char* arg : hostileArguments) {
    expected += std::string("[") + arg + "]";
  }
  EXPECT_EQ(out, expected);
}

struct ParseCase
{
  const char* In;
  std::vector<std::string> Out;
};

// Copies the strings, then frees each one and the array, so argv must not be used afterwards. It
// must be non-null and end with a null pointer.
std::vector<std::string> TakeVector(char** argv)
{
  std::vector<std::string> out;
  for (char** a = argv; *a; ++a) {
    out.emplace_back(*a);
    std::free(*a);
  }
  std::free(argv);
  return out;
}

TEST(SystemParseUnix, SplitsLikeAShell)
{
  // Quotes join with adjoining text and can yield an empty argument, an open quote runs to the
  // end, and nothing is expanded. A backslash escapes inside single quotes too, so 'a\'b' gives
  // a'b.
  const ParseCase cases[] = {
    { "one 'two three' \"four five\"", { "one", "two three", "four five" } },
    { "''", { "" } },
    { "\"\"", { "" } },
    { "a '' b", { "a", "", "b" } },
    { "   ", {} },
    { "", {} },
    { "a\\", { "a" } },
    { "\\", {} },
    { "a\\ b", { "a b" } },
    { "\\'x", { "'x" } },
    { "'a\\'b'", { "a'b" } },
    { "\"it's\"", { "it's" } },
    { "'say \"hi\"'", { "say \"hi\"" } },
    { " a\tb\nc\vd\fe\rf ", { "a", "b", "c", "d", "e", "f" } },
    { "x\"y z\"w", { "xy zw" } },
    { "'a\nb'", { "a\nb" } },
    { "'unterminated x", { "unterminated x" } },
    { "$HOME *", { "$HOME", "*" } },
  };
  for (const ParseCase& c : cases) {
    char** argv = plsysSystem_Parse_CommandForUnix(c.In, 0);
    ASSERT_NE(argv, nullptr) << c.In;
    EXPECT_EQ(TakeVector(argv), c.Out) << "input [" << c.In << "]";
  }
}

TEST(SystemParseUnix, RefusesFlagsAndNull)
{
  // Refusal is a null pointer, unlike an empty command, which gives an array with no arguments.
  EXPECT_EQ(plsysSystem_Parse_CommandForUnix("a b", 1), nullptr);
  EXPECT_EQ(plsysSystem_Parse_CommandForUnix(nullptr, 0), nullptr);
}

TEST(SystemParseUnix, ManyAndLongArguments)
{
  // One argument of 5000 characters and 100 short ones test that neither length nor number is cut
  // off.
  std::string longArg(5000, 'x');
  std::string command = "'" + longArg + "'";
  std::vector<std::string> expected = { longArg };
  for (int i = 0; i < 100; ++i) {
    command += " a" + std::to_string(i);
    expected.push_back("a" + std::to_string(i));
  }
  char** argv = plsysSystem_Parse_CommandForUnix(command.c_str(), 0);
  ASSERT_NE(argv, nullptr);
  EXPECT_EQ(TakeVector(argv), expected);
}

} // namespace
