// Running child processes (argument vectors, command strings, the shell) and the three
// command-line splitters.
#include "plSystemTools.h"

#include "hosys/Process.h"
#include "hosys/System.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Args = std::vector<plsys::String>;

// Gives an empty string when getcwd fails, for instance because the path does not fit in PATH_MAX
// bytes.
std::string CurrentDir()
{
  char buf[PATH_MAX];
  return getcwd(buf, sizeof(buf)) ? std::string(buf) : std::string();
}

// Resolves symbolic links, so the result can be compared with what `pwd -P` prints even when the
// tests run below a linked directory. A path that does not exist gives an empty string.
std::string RealPath(std::string const& path)
{
  char buf[PATH_MAX];
  return realpath(path.c_str(), buf) ? std::string(buf) : std::string();
}

// Returns the first line only, without its newline. A missing or empty file gives an empty string,
// so callers can't tell the two apart.
std::string ReadFile(std::string const& path)
{
  std::ifstream in(path);
  std::string text;
  std::getline(in, text);
  return text;
}

// True once the process is gone or only a zombie waiting for its reaper.
bool ProcessGone(std::string const& pidText)
{
  // No pid means the child never recorded one. Answering false makes the caller's expectation fail
  // instead of passing with nothing checked.
  if (pidText.empty()) {
    return false;
  }
  // A killed process may take a moment to disappear, so its state is polled up to 50 times, 100 ms
  // apart, which is about 5 seconds.
  for (int i = 0; i < 50; ++i) {
    std::ifstream stat("/proc/" + pidText + "/stat");
    std::string line;
    if (!stat || !std::getline(stat, line)) {
      return true;
    }
    // The stat line reads like "123 (sleep) Z 1 ...". The name in parentheses may itself hold
    // blanks or parentheses, so the search is for the last ')'. In this example it is at index 10,
    // and the state letter follows two places later at index 12.
    std::string::size_type const close = line.rfind(')');
    if (close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z') {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

// Collects everything written through plSystemTools::Stdout, one entry per call.
class RunTest : public ::testing::Test
{
protected:
  // The callback and both switches are static settings shared by the whole test program, so each
  // test sets them to known values instead of relying on what ran before.
  void SetUp() override
  {
    plSystemTools::SetStdoutCallback(&RunTest::Collect, &this->Echoed);
    plSystemTools::SetDisableRunCommandOutput(false);
    plSystemTools::SetRunCommandHideConsole(false);
  }
  // The callback holds the address of this fixture's Echoed, which dies with the fixture. It has
  // to be detached here, or later output would be written through a dangling pointer.
  void TearDown() override
  {
    plSystemTools::SetStdoutCallback(nullptr, nullptr);
    plSystemTools::SetDisableRunCommandOutput(false);
    plSystemTools::SetRunCommandHideConsole(false);
  }

  // Joins the pieces, for tests that care about the echoed text but not about where it was cut
  // into calls.
  std::string EchoedText() const
  {
    std::string all;
    for (std::string const& piece : this->Echoed) {
      all += piece;
    }
    return all;
  }

  std::vector<std::string> Echoed;

private:
  // Static, because the callback is a plain function with a data pointer; SetUp passes the address
  // of Echoed as that pointer. The string is built from the given length, so zero bytes in the
  // text survive.
  static void Collect(const char* text, int length, void* data)
  {
    static_cast<std::vector<std::string>*>(data)->emplace_back(text,
                                                               static_cast<std::size_t>(length));
  }
};

// ---- RunSingleCommand -------------------------------------------------------------------

TEST_F(RunTest, RunSingleCommandResultsAndOutput)
{
  struct Case
  {
    const char* Name;
    Args Command;
    bool WantExitValue;
    bool Result;
    int ExitValue;
    std::string Output;
  };
  // Asking for the exit value changes what the result means: with it, "exit 3" returns true and
  // reports 3; without it, the same command returns false. The sleeps keep the writes to the two
  // streams apart in time, so the merged order is predictable. In the zero byte row "a\0b\0"
  // followed by "\0c" becomes "a b  c", one blank for each zero byte.
  std::vector<Case> const cases = {
    { "exit 0, value asked", { "sh", "-c", "exit 0" }, true, true, 0, "" },
    { "exit 3, value asked", { "sh", "-c", "exit 3" }, true, true, 3, "" },
    { "exit 3, value not asked", { "sh", "-c", "exit 3" }, false, false, -1, "" },
    { "exit 0, value not asked", { "sh", "-c", "exit 0" }, false, true, -1, "" },
    { "stdout then stderr merged",
      { "sh", "-c", "echo out; sleep 0.2; echo err >&2; sleep 0.2; echo out2" },
      true,
      true,
      0,
      "out\nerr\nout2\n" },
    { "zero bytes become blanks",
      { "sh", "-c", "printf 'a\\000b\\000'; printf '\\000c' >&2" },
      true,
      true,
      0,
      "a b  c" },
    { "arguments pass unchanged",
      { "printf", "[%s]", "a b", "'q'", "$HOME", "" },
      true,
      true,
      0,
      "[a b]['q'][$HOME][]" },
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.Name);
    // Old content must not survive: this function replaces the output, whereas RunCommand appends
    // to it.
    std::string output = "left over";
    int exitValue = -1;
    bool const result = plSystemTools::RunSingleCommand(
      c.Command, &output, c.WantExitValue ? &exitValue : nullptr, nullptr, false, 0.0);
    EXPECT_EQ(c.Result, result);
    EXPECT_EQ(c.ExitValue, exitValue);
    EXPECT_EQ(c.Output, output);
  }
  // None of the rows ran verbosely, so nothing may have reached the callback.
  EXPECT_TRUE(this->Echoed.empty());
}

TEST_F(RunTest, RunSingleCommandWithoutOutputStillWaits)
{
  // The script writes its file only after a pause. Finding "x" in it right after the call shows
  // that the call waited although it had no output to collect.
  int exitValue = -1;
  EXPECT_TRUE(plSystemTools::RunSingleCommand(
    Args{ "sh", "-c", "sleep 0.2; echo x > done; exit 5" }, nullptr, &exitValue, nullptr, false));
  EXPECT_EQ(5, exitValue);
  EXPECT_EQ("x", ReadFile("done"));
}

TEST_F(RunTest, RunSingleCommandVerboseEchoesWhatItCaptures)
{
  // Zero bytes are turned into blanks for the echo as well as for the captured text.
  std::string output;
  EXPECT_TRUE(plSystemTools::RunSingleCommand(
    Args{ "sh", "-c", "printf 'one\\000two\\n'" }, &output, nullptr, nullptr, true));
  EXPECT_EQ("one two\n", output);
  EXPECT_EQ("one two\n", this->EchoedText());

  // Echo without capture.
  this->Echoed.clear();
  EXPECT_TRUE(plSystemTools::RunSingleCommand(
    Args{ "sh", "-c", "echo shown" }, nullptr, nullptr, nullptr, true));
  EXPECT_EQ("shown\n", this->EchoedText());
}

TEST_F(RunTest, RunSingleCommandWithoutCallbackWritesStandardOutput)
{
  // Undoes what SetUp installed, so the echo falls back to the real standard output, which is
  // captured around the call.
  plSystemTools::SetStdoutCallback(nullptr, nullptr);
  testing::internal::CaptureStdout();
  bool const result =
    plSystemTools::RunSingleCommand(Args{ "echo", "to stdout" }, nullptr, nullptr, nullptr, true);
  std::string const written = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(result);
  EXPECT_EQ("to stdout\n", written);
}

TEST_F(RunTest, RunSingleCommandTimeoutKillsTheChildren)
{
  std::string output;
  int exitValue = -1;
  auto const start = std::chrono::steady_clock::now();
  testing::internal::CaptureStderr();
  // The shell starts a background sleep, records its pid and waits for it. Killing only the shell
  // would leave that sleep running, which the ProcessGone check at the end would notice.
  bool const result = plSystemTools::RunSingleCommand(
    Args{ "sh", "-c", "echo started; sleep 30 & echo $! > pid; wait" },
    &output,
    &exitValue,
    nullptr,
    true,
    3.0);
  std::string const err = testing::internal::GetCapturedStderr();
  double const seconds =
    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  EXPECT_FALSE(result);
  EXPECT_EQ(-1, exitValue);
  EXPECT_EQ("started\nProcess terminated due to timeout\n", output);
  // A verbose run also reports the time-out on standard error, with one newline more than the text
  // stored in the output.
  EXPECT_EQ("Process terminated due to timeout\n\n", err);
  // The lower bound leaves a little slack for clock differences around the 3 second limit. The
  // upper bound is below the 30 second sleep, so a call that waited for the sleep to end would
  // fail.
  EXPECT_GE(seconds, 2.9);
  EXPECT_LT(seconds, 20.0);
  EXPECT_TRUE(ProcessGone(ReadFile("pid")));
}

// A question to a compiler ends when the compiler has exited, although a server it started
// keeps the output open, and keeps a bounded part of the output; a plain run keeps it all.
TEST_F(RunTest, RunSingleCommandEndingAtExit)
{
  std::string output;
  int exitValue = -1;
  auto const start = std::chrono::steady_clock::now();
  // The background sleep inherits the shell's output and holds it open for 30 seconds. The last
  // argument makes the call end with the shell instead, which the bound of 10 seconds below
  // verifies.
  EXPECT_TRUE(plSystemTools::RunSingleCommand(
    Args{ "sh", "-c", "echo early; sleep 30 & echo $! > pid; exit 2" },
    &output,
    &exitValue,
    nullptr,
    false,
    0.0,
    true));
  double const seconds =
    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::string const pid = ReadFile("pid");
  ASSERT_FALSE(pid.empty());
  // This mode leaves the background process alive, so the test has to end it. The assertion above
  // also keeps std::stol from throwing on an empty string.
  kill(static_cast<pid_t>(std::stol(pid)), SIGKILL);
  EXPECT_EQ(2, exitValue);
  EXPECT_EQ("early\n", output);
  EXPECT_LT(seconds, 10.0);

  std::size_t const limit = plSystemTools::RunOutputLimit;
  // Produces 5000000 bytes, which must be more than the limit for the cut to show. The zero bytes
  // are turned into 'x' first, so the replacement by blanks plays no part here.
  Args const flood{ "sh", "-c", "head -c 5000000 /dev/zero | tr '\\0' x" };
  EXPECT_TRUE(plSystemTools::RunSingleCommand(flood, &output, nullptr, nullptr, false, 0.0, true));
  std::string const note =
    "\n[the output after its first " + std::to_string(limit) + " bytes is left out]\n";
  EXPECT_EQ(std::string(limit, 'x') + note, output);
  // The same command without the last argument is the counterpart: no byte is dropped and no note
  // is added.
  EXPECT_TRUE(plSystemTools::RunSingleCommand(flood, &output, nullptr, nullptr, false));
  EXPECT_EQ(5000000u, output.size());
}

TEST_F(RunTest, RunSingleCommandMissingProgram)
{
  // Named below the working directory, which the runner makes afresh for each test.
  Args const missing{ "absent/program" };
  std::string output = "left over";
  int exitValue = -1;
  testing::internal::CaptureStderr();
  bool const result = plSystemTools::RunSingleCommand(missing, &output, &exitValue, nullptr, true);
  std::string const err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(result);
  EXPECT_EQ(-1, exitValue);
  // The expected wording comes from strerror, because the message text depends on the C library
  // and locale.
  EXPECT_NE(std::string::npos, output.find(std::strerror(ENOENT))) << output;
  // When verbose, the failure text goes to standard error with an extra newline and does not pass
  // through the stdout callback.
  EXPECT_EQ(output + "\n", err);
  EXPECT_EQ("", this->EchoedText());

  // Quiet: the text goes only into the output.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(plSystemTools::RunSingleCommand(missing, &output, nullptr, nullptr, false));
  EXPECT_EQ("", testing::internal::GetCapturedStderr());
  EXPECT_NE(std::string::npos, output.find(std::strerror(ENOENT)));
}

TEST_F(RunTest, RunSingleCommandSignalReportsTheException)
{
  std::string output;
  int exitValue = -1;
  // `$$` is the pid of the shell, so the shell itself dies from the signal after its echo. The
  // description that follows "before\n" is only checked for being there, not for its wording.
  EXPECT_FALSE(plSystemTools::RunSingleCommand(
    Args{ "sh", "-c", "echo before; kill -SEGV $$" }, &output, &exitValue, nullptr, false));
  EXPECT_EQ(-1, exitValue);
  ASSERT_EQ(0u, output.find("before\n"));
  EXPECT_GT(output.size(), std::strlen("before\n"));
}

TEST_F(RunTest, RunSingleCommandWorkingDirectory)
{
  mkdir("sub dir", 0755);
  std::string output;
  // The blank in the directory name would break a run that passed it through a shell unquoted.
  // `pwd -P` prints the physical path, hence the comparison with RealPath.
  EXPECT_TRUE(
    plSystemTools::RunSingleCommand(Args{ "pwd", "-P" }, &output, nullptr, "sub dir", false));
  EXPECT_EQ(RealPath("sub dir") + "\n", output);

  // Null runs where the parent is.
  EXPECT_TRUE(
    plSystemTools::RunSingleCommand(Args{ "pwd", "-P" }, &output, nullptr, nullptr, false));
  EXPECT_EQ(RealPath(".") + "\n", output);
}

TEST_F(RunTest, RunSingleCommandHideConsoleHasNoEffect)
{
  plSystemTools::SetRunCommandHideConsole(true);
  std::string output;
  EXPECT_TRUE(
    plSystemTools::RunSingleCommand(Args{ "echo", "hi" }, &output, nullptr, nullptr, false));
  EXPECT_EQ("hi\n", output);
}

TEST_F(RunTest, RunSingleCommandStringForm)
{
  struct Case
  {
    const char* Command;
    bool Result;
    int ExitValue;
    std::string Output;
  };
  // The string is split into arguments without a shell: the first row becomes sh, -c and "exit 4".
  // Empty or blank strings yield no arguments, and the call then fails before it touches the
  // output or the exit value.
  std::vector<Case> const cases = {
    { "sh -c \"exit 4\"", true, 4, "" },
    { "printf '[%s]' \"a b\" c\\ d", true, 0, "[a b][c d]" },
    { "", false, -1, "unchanged" },
    { " \t ", false, -1, "unchanged" },
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.Command);
    std::string output = "unchanged";
    int exitValue = -1;
    EXPECT_EQ(c.Result,
              plSystemTools::RunSingleCommand(c.Command, &output, &exitValue, nullptr, false));
    EXPECT_EQ(c.ExitValue, exitValue);
    EXPECT_EQ(c.Output, output);
  }
  // The cast names the const char* overload explicitly. A null command fails just as an empty one
  // does.
  EXPECT_FALSE(plSystemTools::RunSingleCommand(static_cast<const char*>(nullptr)));
}

TEST_F(RunTest, DisabledRunCommandOutputSilencesOnlyTheStringForms)
{
  // The switch overrides the verbose argument of the calls that take a command string, while
  // capturing goes on as usual. The argument vector form ignores the switch and still echoes, as
  // the last call shows.
  plSystemTools::SetDisableRunCommandOutput(true);
  std::string output;
  EXPECT_TRUE(plSystemTools::RunSingleCommand("echo quiet", &output, nullptr, nullptr, true));
  EXPECT_EQ("quiet\n", output);
  EXPECT_TRUE(this->Echoed.empty());

  // Needed because RunCommand appends; without it the result would be "quiet\n" twice.
  output.clear();
  EXPECT_TRUE(plSystemTools::RunCommand("echo quiet", output, nullptr, true));
  EXPECT_EQ("quiet\n", output);
  EXPECT_TRUE(this->Echoed.empty());

  EXPECT_TRUE(
    plSystemTools::RunSingleCommand(Args{ "echo", "loud" }, &output, nullptr, nullptr, true));
  EXPECT_EQ("loud\n", this->EchoedText());
}

// ---- RunCommand -------------------------------------------------------------------------

TEST_F(RunTest, RunCommandExitStatusAndOutput)
{
  struct Case
  {
    const char* Command;
    bool Result;
    int ExitValue;
    std::string Output; // after the "keep:" the output started with
  };
  // A command that exits by itself counts as success whatever its status, so "exit 7" returns true
  // with 7. Death by signal returns false, gives the signal number as exit value and appends a
  // message starting with a newline. Zero bytes stay as they are, unlike in RunSingleCommand, so
  // that row needs an explicit length of 4. The braces matter because " 2>&1" is added after the
  // command and would otherwise cover only its last part.
  std::vector<Case> const cases = {
    { "exit 7", true, 7, "" },
    { "echo a; echo b", true, 0, "a\nb\n" },
    { "{ echo out; echo err >&2; }", true, 0, "out\nerr\n" },
    { "printf 'first\\nlast'", true, 0, "first\nlast" },
    { "printf 'a\\000b\\n'", true, 0, std::string("a\0b\n", 4) },
    { "echo x; kill -SEGV $$", false, SIGSEGV, "x\n\nProcess terminated due to SIGSEGV" },
    { "kill -KILL $$", false, SIGKILL, "\nProcess terminated due to SIGKILL" },
    { "kill -FPE $$", false, SIGFPE, "\nProcess terminated due to SIGFPE" },
    { "kill -BUS $$", false, SIGBUS, "\nProcess terminated due to SIGBUS" },
    { "kill -TERM $$", false, SIGTERM, "\nProcess terminated due to signal 15" },
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.Command);
    std::string output = "keep:";
    int exitValue = -1;
    EXPECT_EQ(c.Result, plSystemTools::RunCommand(c.Command, output, exitValue, nullptr, false));
    EXPECT_EQ(c.ExitValue, exitValue);
    EXPECT_EQ("keep:" + c.Output, output);
  }
  EXPECT_TRUE(this->Echoed.empty());
}

TEST_F(RunTest, RunCommandDirectoryIsQuotedForTheShell)
{
  // Each name would end the quoting early, expand, or run `touch injected` if it reached the shell
  // badly quoted.
  std::vector<std::string> const names = {
    "with blanks",
    "single ' quote",
    "double \" quote",
    "dollar $HOME and $(touch injected) and `touch injected`",
    "ends in backslash \\",
    "'; touch injected; '",
    "\"; touch injected; \"",
    "new\nline",
  };
  for (std::string const& name : names) {
    SCOPED_TRACE(name);
    ASSERT_EQ(0, mkdir(name.c_str(), 0755));
    std::string const full = CurrentDir() + "/" + name;
    std::string output;
    int exitValue = -1;
    EXPECT_TRUE(plSystemTools::RunCommand("pwd -P", output, exitValue, full.c_str(), false));
    EXPECT_EQ(0, exitValue);
    EXPECT_EQ(RealPath(full) + "\n", output);
    // A stray touch could run before or after the change of directory, so the file is looked for
    // in both places.
    EXPECT_NE(0, access("injected", F_OK));
    EXPECT_NE(0, access((full + "/injected").c_str(), F_OK));
  }
}

TEST_F(RunTest, RunCommandMissingDirectoryFailsInTheShell)
{
  std::string output;
  // Starts at 0 so that a value left unset would fail the check for a nonzero status.
  int exitValue = 0;
  testing::internal::CaptureStderr();
  bool const result =
    plSystemTools::RunCommand("echo ran > ran", output, exitValue, "no such dir", false);
  std::string const err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(result);
  EXPECT_NE(0, exitValue);
  EXPECT_NE(0, access("ran", F_OK));
  // The shell's own complaint is not part of the command's output.
  EXPECT_EQ("", output);
  EXPECT_NE(std::string::npos, err.find("no such dir"));
}

TEST_F(RunTest, RunCommandVerboseEchoesLinePieces)
{
  mkdir("d", 0755);
  std::string const longLine(10000, 'x');
  std::string const command = "printf '%s\\nend' " + longLine;
  std::string output;
  int exitValue = -1;
  EXPECT_TRUE(plSystemTools::RunCommand(command.c_str(), output, exitValue, "d", true));
  EXPECT_EQ(longLine + "\nend", output);

  // The first entry is the complete shell command in one call, however long. Output is then echoed
  // in pieces of at most 4095 characters that also end at each newline: 10000 splits into 4095,
  // 4095 and 1810, the last with its newline. The final "end" has no newline and is still
  // delivered. The captured output above shows no trace of these cuts.
  std::vector<std::string> const expected = {
    "running cd 'd' && " + command + " 2>&1\n",
    std::string(4095, 'x'),
    std::string(4095, 'x'),
    std::string(10000 - 2 * 4095, 'x') + "\n",
    "end",
  };
  EXPECT_EQ(expected, this->Echoed);
}

TEST_F(RunTest, RunCommandTimeoutKillsTheShellAndItsChildren)
{
  std::string output;
  int exitValue = 0;
  auto const start = std::chrono::steady_clock::now();
  bool const result = plSystemTools::RunCommand(
    "echo started; sleep 30 & echo $! > pid; wait", output, exitValue, nullptr, false, 3);
  double const seconds =
    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_FALSE(result);
  EXPECT_EQ(-1, exitValue);
  // The first newline is the command's own, the second begins the appended time-out message.
  EXPECT_EQ("started\n\nProcess terminated due to timeout", output);
  EXPECT_GE(seconds, 2.9);
  EXPECT_LT(seconds, 20.0);
  EXPECT_TRUE(ProcessGone(ReadFile("pid")));

  // No time-out: the command runs to its end.
  output.clear();
  EXPECT_TRUE(plSystemTools::RunCommand("sleep 1; echo done", output, exitValue, nullptr, false));
  EXPECT_EQ("done\n", output);
}

TEST_F(RunTest, RunCommandWithoutExitValue)
{
  std::string output;
  // Leaving out the exit value does not turn a nonzero status into a failure here, in contrast to
  // RunSingleCommand. Only the signal below does.
  EXPECT_TRUE(plSystemTools::RunCommand("echo a; exit 3", output));
  EXPECT_EQ("a\n", output);
  EXPECT_FALSE(plSystemTools::RunCommand("kill -SEGV $$", output, nullptr, false));
}

// ---- WaitForLine ------------------------------------------------------------------------

std::vector<std::pair<int, std::string>> ReadLines(const char* script)
{
  const char* argv[] = { "sh", "-c", script, nullptr };
  plsysProcess* cp = plsysProcess_New();
  plsysProcess_SetCommand(cp, argv);
  plsysProcess_Execute(cp);
  // These buffers carry bytes already read but not yet returned as a line, so the same two must be
  // passed to every WaitForLine call for this process.
  std::vector<char> out;
  std::vector<char> err;
  std::vector<std::pair<int, std::string>> lines;
  // The bound keeps a faulty WaitForLine from looping forever. Normally the loop ends at the None
  // or Timeout entry, which is recorded too.
  for (int i = 0; i < 100; ++i) {
    // A call that returns no line must clear this text; otherwise "stale" would show up in the
    // last entry.
    std::string line = "stale";
    int const pipe = plSystemTools::WaitForLine(cp, line, 10.0, out, err);
    lines.emplace_back(pipe, line);
    if (pipe == plsysProcessPipe::None || pipe == plsysProcessPipe::Timeout) {
      break;
    }
  }
  plsysProcess_WaitForExit(cp, nullptr);
  plsysProcess_Delete(cp);
  return lines;
}

TEST(WaitForLine, SplitsLines)
{
  using Lines = std::vector<std::pair<int, std::string>>;
  struct Case
  {
    const char* Script;
    Lines Expected;
  };
  // The number is the pipe: 2 for standard output, 3 for standard error, 0 for the end. A zero
  // byte ends a line just as a newline does. A carriage return is dropped before a newline or at
  // the end of the output but kept inside a line, and a line of only "\r\n" comes back as "\r".
  // Unfinished text is held until its pipe ends, so "err" with its newline arrives before the
  // earlier "out".
  std::vector<Case> const cases = {
    { "printf 'a\\r\\nb'", { { 2, "a" }, { 2, "b" }, { 0, "" } } },
    { "printf '\\r\\n'", { { 2, "\r" }, { 0, "" } } },
    { "printf 'x\\000y\\n'", { { 2, "x" }, { 2, "y" }, { 0, "" } } },
    { "printf 'l1\\nl2\\n\\n'", { { 2, "l1" }, { 2, "l2" }, { 2, "" }, { 0, "" } } },
    { "printf 'e1\\ne2' >&2", { { 3, "e1" }, { 3, "e2" }, { 0, "" } } },
    // A carriage return at the end of a chunk waits for what follows it.
    { "printf 'a\\r'; sleep 0.3; printf '\\nb\\n'", { { 2, "a" }, { 2, "b" }, { 0, "" } } },
    { "printf 'a\\r'", { { 2, "a" }, { 0, "" } } },
    { "printf 'a\\rb\\n'", { { 2, "a\rb" }, { 0, "" } } },
    { "printf 'out'; sleep 0.2; printf 'err\\n' >&2", { { 3, "err" }, { 2, "out" }, { 0, "" } } },
    { "true", { { 0, "" } } },
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.Script);
    EXPECT_EQ(c.Expected, ReadLines(c.Script));
  }
}

TEST(WaitForLine, TimeoutReturnsWithoutALine)
{
  const char* argv[] = { "sh", "-c", "printf partial; sleep 30", nullptr };
  plsysProcess* cp = plsysProcess_New();
  plsysProcess_SetCommand(cp, argv);
  plsysProcess_Execute(cp);
  std::vector<char> out;
  std::vector<char> err;
  std::string line = "stale";
  auto const start = std::chrono::steady_clock::now();
  EXPECT_EQ(plsysProcessPipe::Timeout, plSystemTools::WaitForLine(cp, line, 2.0, out, err));
  double const seconds =
    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ("", line);
  // The unfinished text stays in the buffer rather than in the line, so a later call could still
  // complete it.
  EXPECT_EQ(std::vector<char>({ 'p', 'a', 'r', 't', 'i', 'a', 'l' }), out);
  EXPECT_GE(seconds, 1.9);
  EXPECT_LT(seconds, 20.0);
  // The shell would otherwise sleep on for 30 seconds, and the wait below would last as long.
  plsysProcess_Kill(cp);
  plsysProcess_WaitForExit(cp, nullptr);
  plsysProcess_Delete(cp);
}

// ---- Splitting command lines --------------------------------------------------------------

TEST(ParseArguments, Table)
{
  struct Case
  {
    const char* Command;
    std::vector<std::string> Expected;
  };
  std::vector<Case> const cases = {
    { "", {} },
    { " \t  ", {} },
    { "a b\tc", { "a", "b", "c" } },
    { "  lead and trail  ", { "lead", "and", "trail" } },
    { "\"a b\" 'c d'", { "a b", "c d" } },
    { "\"\" ''", { "", "" } },
    { "\"no \\\"escape\"", { "no \\", "escape\"" } },
    { "'it\"s'", { "it\"s" } },
    { "\"unterminated quote", { "unterminated quote" } },
    { "\"a b\"c", { "a b", "c" } },
    { "a\"b c\"", { "a\"b", "c\"" } },
    { "a\\ b c", { "a b", "c" } },
    { "a\\\\b \\\"q", { "a\\b", "\"q" } },
    { "end\\", { "end" } },
    // Windows paths keep their backslashes.
    { "C:\\dir\\prog.exe a\\ b", { "C:\\dir\\prog.exe", "a\\", "b" } },
    { "\"C:\\Program Files\\x\" y\\z", { "C:\\Program Files\\x", "y\\z" } },
    { "'D:\\a' b", { "D:\\a", "b" } },
    { "\\\\server\\share x", { "\\\\server\\share", "x" } },
    { "/C:\\x", { "/C:x" } },
    { "\"/:\\x\" a\\b", { "/:\\x", "ab" } },
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.Command);
    std::vector<plsys::String> const args = plSystemTools::ParseArguments(c.Command);
    EXPECT_EQ(c.Expected, std::vector<std::string>(args.begin(), args.end()));
  }
  EXPECT_TRUE(plSystemTools::ParseArguments(nullptr).empty());
}

TEST(ParseUnixCommandLine, AppendsShellWords)
{
  struct Case
  {
    const char* Command;
    std::vector<std::string> Expected;
  };
  // Unlike in ParseArguments, quotes may open and close inside a word, so x"y z"w is the single
  // argument "xy zw". An empty pair of quotes still makes an argument, blanks alone make none.
  std::vector<Case> const cases = {
    { "one 'two three' \"four five\"", { "one", "two three", "four five" } },
    { "''", { "" } },
    { "   ", {} },
    { "a\\ b c\\", { "a b", "c" } },
    { "x\"y z\"w", { "xy zw" } },
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.Command);
    // The function appends, so an argument already in the vector must stay in front.
    std::vector<std::string> args = { "kept" };
    plSystemTools::ParseUnixCommandLine(c.Command, args);
    std::vector<std::string> expected = { "kept" };
    expected.insert(expected.end(), c.Expected.begin(), c.Expected.end());
    EXPECT_EQ(expected, args);
  }
  std::vector<std::string> args = { "kept" };
  plSystemTools::ParseUnixCommandLine(nullptr, args);
  EXPECT_EQ(std::vector<std::string>{ "kept" }, args);
}

TEST(ParseWindowsCommandLine, Table)
{
  struct Case
  {
    const char* Command;
    std::vector<std::string> Expected;
  };
  // Backslashes are special only directly before a quote, so a\\b keeps both of them and a
  // trailing one stays. Single quotes have no row here; double quotes toggle inside a word, and an
  // unclosed one runs to the end.
  std::vector<Case> const cases = {
    { "a b", { "a", "b" } },
    { " \t\n\v\f\r", {} },
    { "\"a b\" c", { "a b", "c" } },
    { "\"\"", { "" } },
    { "\"a\tb\"", { "a\tb" } },
    { "a\\b", { "a\\b" } },
    { "a\\\\b", { "a\\\\b" } },
    { "tail\\", { "tail\\" } },
    { "\\", { "\\" } },
    // Two backslashes and a quote: one backslash, then the quote toggles.
    { "a\\\\\"b c\"", { "a\\b c" } },
    // Three backslashes and a quote: one backslash and a literal quote.
    { "a\\\\\\\"b c", { "a\\\"b", "c" } },
    { "\\\"", { "\"" } },
    { "x\"y z\"w", { "xy zw" } },
    { "\"open quote", { "open quote" } },
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.Command);
    std::vector<std::string> args = { "kept" };
    plSystemTools::ParseWindowsCommandLine(c.Command, args);
    std::vector<std::string> expected = { "kept" };
    expected.insert(expected.end(), c.Expected.begin(), c.Expected.end());
    EXPECT_EQ(expected, args);
  }
}

TEST(EscapeWindowsShellArgument, Table)
{
  struct Case
  {
    std::string Arg;
    int Flags;
    std::string Expected;
  };
  std::string const longArg(3000, 'a');
  // An empty argument needs quotes or it would vanish from the command line. An inner quote gets a
  // backslash but does not by itself cause surrounding quotes. In "a b\" the final backslash is
  // doubled, because it would otherwise escape the closing quote. The last row has 6001 characters
  // and must come back whole, with just the two quotes added.
  std::vector<Case> const cases = {
    { "abc", 0, "abc" },
    { "", 0, "\"\"" },
    { "a b", 0, "\"a b\"" },
    { "a\"b", 0, "a\\\"b" },
    { "a b\\", 0, "\"a b\\\\\"" },
    { "50%", plsysShellFlags::Makefile | plsysShellFlags::NMake, "50%%" },
    { longArg + " " + longArg, 0, "\"" + longArg + " " + longArg + "\"" },
  };
  for (Case const& c : cases) {
    // Shortened so that the 6001 character argument does not flood a failure message.
    SCOPED_TRACE(c.Arg.substr(0, 20));
    EXPECT_EQ(c.Expected, plSystemTools::EscapeWindowsShellArgument(c.Arg.c_str(), c.Flags));
  }
}

} // namespace
