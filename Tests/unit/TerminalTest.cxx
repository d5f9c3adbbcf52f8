/*
 * Checks the exact bytes that plsysTerminal_cfprintf writes for a given colour value, stream and
 * environment. Colour cases print to a pseudo-terminal and read the bytes back from its other end;
 * redirected cases use a pipe and a plain file. The TERM and EMACS variables decide whether a
 * terminal gets colour, so the fixture sets both to a known state before each test, and the tests
 * then change them between prints.
 */
#include "hosys/Terminal.h"

#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A pseudo-terminal whose slave side is a standard I/O stream; what is printed to it is read
// back, byte for byte, from the master side.
class Pty
{
public:
  // If no terminal can be opened, Stream stays null and the fixture's SetUp fails the test before
  // anything is printed.
  Pty()
  {
    int slave = plTesting::OpenRawPty(this->Master);
    if (slave < 0) {
      return;
    }
    this->Stream = fdopen(slave, "w");
  }
  // fclose also closes the slave descriptor that fdopen took over, so only the master is closed by
  // number.
  ~Pty()
  {
    if (this->Stream) {
      fclose(this->Stream);
    }
    if (this->Master >= 0) {
      close(this->Master);
    }
  }

  FILE* Stream = nullptr;

  // Everything printed since the last read.  A marker byte ends each read so that no read has
  // to wait for a time-out.
  std::string Read()
  {
    // The marker must come after the printed text, and the flush must follow it: until then the
    // bytes may sit in the stream's buffer and the read would wait for them. Printed text must not
    // contain the byte 1 itself.
    fputc('\001', this->Stream);
    fflush(this->Stream);
    return plTesting::ReadPtyUntilMarker(this->Master);
  }

private:
  int Master = -1;
};

class TerminalTest : public ::testing::Test
{
protected:
  // The environment belongs to the whole process, so values left by an earlier test are
  // overwritten here. A failed assertion in SetUp keeps the test body from running with a null
  // stream.
  void SetUp() override
  {
    setenv("TERM", "xterm", 1);
    unsetenv("EMACS");
    ASSERT_NE(nullptr, this->Tty.Stream);
  }

  std::string PrintOnTty(int color)
  {
    plsysTerminal_cfprintf(color, this->Tty.Stream, "%s-%d", "hi", 7);
    return this->Tty.Read();
  }

  Pty Tty;
};

#define ESC "\033"

TEST_F(TerminalTest, SequencesOnAColourTerminal)
{
  struct Case
  {
    int color;
    const char* out;
  };
  // The low hex digit picks the foreground (1 to 8 give 30 to 37), the next the background (1 to 8
  // give 40 to 47), and 0x100 adds bold. Foreground 0 writes "[0m". 0x185 is thus 34, 47 and bold,
  // written in that order, and a reset ends every case.
  const Case cases[] = {
    { 0x000, ESC "[0mhi-7" ESC "[0m" },
    { 0x001, ESC "[30mhi-7" ESC "[0m" },
    { 0x102, ESC "[31m" ESC "[1mhi-7" ESC "[0m" },
    { 0x008, ESC "[37mhi-7" ESC "[0m" },
    { 0x100, ESC "[0m" ESC "[1mhi-7" ESC "[0m" },
    { 0x023, ESC "[32m" ESC "[41mhi-7" ESC "[0m" },
    { 0x010, ESC "[0m" ESC "[40mhi-7" ESC "[0m" },
    { 0x185, ESC "[34m" ESC "[47m" ESC "[1mhi-7" ESC "[0m" },
    // Foreground 9 to 15 and background 0x90 to 0xF0 select nothing.
    { 0x009, "hi-7" ESC "[0m" },
    { 0x0F0, ESC "[0mhi-7" ESC "[0m" },
    { 0x09F, "hi-7" ESC "[0m" },
    // The assume bits write nothing themselves.
    { 0xC02, ESC "[31mhi-7" ESC "[0m" },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.color);
    EXPECT_EQ(c.out, this->PrintOnTty(c.color));
  }
}

TEST_F(TerminalTest, RedirectedOutputIsNeverColoured)
{
  int fds[2];
  ASSERT_EQ(0, pipe(fds));
  FILE* out = fdopen(fds[1], "w");
  plsysTerminal_cfprintf(0xC02, out, "%s", "plain");
  // Closing flushes the text into the pipe; without it the read below would block.
  fclose(out);
  char buf[64];
  ssize_t n = read(fds[0], buf, sizeof buf);
  close(fds[0]);
  EXPECT_EQ("plain", std::string(buf, n > 0 ? static_cast<std::size_t>(n) : 0));

  // Opened with "w+" so the same stream can be read back; the rewind is required between writing
  // and reading.
  FILE* file = fopen("out.txt", "w+");
  ASSERT_NE(nullptr, file);
  plsysTerminal_cfprintf(0x502, file, "%s", "plain");
  rewind(file);
  n = static_cast<ssize_t>(fread(buf, 1, sizeof buf, file));
  fclose(file);
  EXPECT_EQ("plain", std::string(buf, static_cast<std::size_t>(n)));
}

TEST_F(TerminalTest, TermMustNameAKnownTerminalUnlessVT100IsAssumed)
{
  const char* const known[] = { "Eterm",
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
                                "xterm-debian" };
  // Guards the list against a name being dropped or added unnoticed.
  EXPECT_EQ(46u, sizeof known / sizeof known[0]);
  for (const char* term : known) {
    SCOPED_TRACE(term);
    // TERM changes between prints on one open stream, so the answer must follow the current value
    // and not one remembered from the first print.
    setenv("TERM", term, 1);
    EXPECT_EQ(ESC "[31mhi-7" ESC "[0m", this->PrintOnTty(0x2));
  }

  // Exact, case-sensitive names only.
  for (const char* term : { "dumb", "", "XTERM", "xterm-", "xter", "vt1000", "eterm" }) {
    // "xter" and "vt1000" would slip through a comparison of prefixes. Adding 0x800 to the colour
    // gives the sequences for any of these names.
    SCOPED_TRACE(term);
    setenv("TERM", term, 1);
    EXPECT_EQ("hi-7", this->PrintOnTty(0x2));
    EXPECT_EQ(ESC "[31mhi-7" ESC "[0m", this->PrintOnTty(0x802));
  }

  unsetenv("TERM");
  EXPECT_EQ("hi-7", this->PrintOnTty(0x2));
  EXPECT_EQ(ESC "[31mhi-7" ESC "[0m", this->PrintOnTty(0x802));
}

TEST_F(TerminalTest, EmacsValueBeginningWithTSuppressesColour)
{
  // Only the first character counts, and it must be a lower-case "t". Unlike an unknown TERM, this
  // is not overridden by 0x800.
  for (const char* value : { "t", "true", "tt" }) {
    SCOPED_TRACE(value);
    setenv("EMACS", value, 1);
    EXPECT_EQ("hi-7", this->PrintOnTty(0x2));
    EXPECT_EQ("hi-7", this->PrintOnTty(0x802));
  }
  for (const char* value : { "", "nil", "T", "yes" }) {
    SCOPED_TRACE(value);
    setenv("EMACS", value, 1);
    EXPECT_EQ(ESC "[31mhi-7" ESC "[0m", this->PrintOnTty(0x2));
  }
}

} // namespace
