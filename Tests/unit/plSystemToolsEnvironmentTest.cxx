/*
 * Checks plSystemTools against the live process: its environment snapshots and the calls that
 * change or restore them, then the executable directory lookup and the colour echo. The
 * environment tests compare the library's answers with environ and getenv, mostly inside a
 * SaveRestoreEnvironment scope that undoes their changes. The echo tests put a regular file or a
 * pseudo-terminal in place of descriptor 1, call MakefileColorEcho, and put the descriptor back
 * before they read what arrived. Environment, descriptor 1 and executable directory are shared by
 * the whole process, so these tests must not run side by side in one process.
 */
#include "plSystemTools.h"

#include "hosys/Terminal.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plTestSupport.h"

#include <gtest/gtest.h>

extern char** environ;

namespace {

using Strings = std::vector<std::string>;

// Gives an unset variable a visible text, because a std::string must not be built from null and an
// empty value has to stay distinct from no value.
std::string Env(const char* name)
{
  const char* v = std::getenv(name);
  return v ? v : "<unset>";
}

bool Holds(Strings const& env, std::string const& entry)
{
  return std::find(env.begin(), env.end(), entry) != env.end();
}

// Works on its own copy, for comparisons where a restored environment may hold the same entries in
// another order.
Strings Sorted(Strings v)
{
  std::sort(v.begin(), v.end());
  return v;
}

TEST(plSystemToolsEnvironment, SnapshotHoldsEveryEntryInOrder)
{
  // The value holds an equals sign itself, so the entry must come back whole as PLTEST_SNAP=a=b.
  ASSERT_EQ(0, setenv("PLTEST_SNAP", "a=b", 1));
  Strings env = plSystemTools::GetEnvironmentVariables();
  size_t n = 0;
  for (char** e = environ; *e; ++e, ++n) {
    // Stops the test before env[n] would read past the end of a snapshot that is too short.
    ASSERT_LT(n, env.size());
    EXPECT_EQ(*e, env[n]);
  }
  // n is now the number of entries in environ, so surplus entries at the end of the snapshot fail
  // here.
  EXPECT_EQ(n, env.size());
  EXPECT_TRUE(Holds(env, "PLTEST_SNAP=a=b"));
  unsetenv("PLTEST_SNAP");
}

TEST(plSystemToolsEnvironment, AppendEnvSetsEntriesAndReturnsEarlierSnapshot)
{
  plSystemTools::SaveRestoreEnvironment scope;
  ASSERT_EQ(0, setenv("PLTEST_A", "1", 1));
  Strings before = plSystemTools::GetEnvironmentVariables();

  // A null list and an empty one change nothing, yet the current snapshot is still returned.
  EXPECT_EQ(before, plSystemTools::AppendEnv(nullptr));
  Strings none;
  EXPECT_EQ(before, plSystemTools::AppendEnv(&none));
  EXPECT_EQ(before, plSystemTools::GetEnvironmentVariables());

  // Entries take effect in order, so PLTEST_C ends as y; "PLTEST_B=" sets an empty value and does
  // not unset the variable.
  Strings add = { "PLTEST_A=2", "PLTEST_B=", "PLTEST_C=x", "PLTEST_C=y" };
  Strings old = plSystemTools::AppendEnv(&add);
  EXPECT_EQ(before, old);
  EXPECT_EQ("2", Env("PLTEST_A"));
  EXPECT_EQ("", Env("PLTEST_B"));
  EXPECT_EQ("y", Env("PLTEST_C"));
}

TEST(plSystemToolsEnvironment, RestoreEnvBringsBackExactlyTheSavedEntries)
{
  plSystemTools::SaveRestoreEnvironment scope;
  ASSERT_EQ(0, setenv("PLTEST_A", "1", 1));
  unsetenv("PLTEST_B");
  Strings saved = plSystemTools::GetEnvironmentVariables();

  ASSERT_EQ(0, setenv("PLTEST_A", "2", 1));
  ASSERT_EQ(0, setenv("PLTEST_B", "3", 1));
  // With the two calls above this covers a changed, an added and, if HOME was set, a removed
  // entry.
  plSystemTools::UnsetEnv("HOME");
  plSystemTools::RestoreEnv(saved);

  EXPECT_EQ("1", Env("PLTEST_A"));
  EXPECT_EQ("<unset>", Env("PLTEST_B"));
  EXPECT_EQ(Sorted(saved), Sorted(plSystemTools::GetEnvironmentVariables()));
}

TEST(plSystemToolsEnvironment, RestoreCopesWithAnEntryWithoutEqualsSign)
{
  plSystemTools::SaveRestoreEnvironment scope;
  Strings saved = plSystemTools::GetEnvironmentVariables();

  // Such an entry can only come from a program that builds its own environment array.
  static char bare[] = "PLTEST_BARE";
  // Destroyed before scope, whose restore runs afterwards and needs a valid environ; hence the
  // clean-up at the end of the test.
  std::vector<char*> arr;
  for (char** e = environ; *e; ++e) {
    arr.push_back(*e);
  }
  arr.push_back(bare);
  arr.push_back(nullptr);
  char** original = environ;
  environ = arr.data();
  EXPECT_TRUE(Holds(plSystemTools::GetEnvironmentVariables(), "PLTEST_BARE"));
  // Adding a variable may make the C library move environ to an array of its own, so the test
  // later has to ask whether environ is still arr.
  ASSERT_EQ(0, setenv("PLTEST_ADDED", "1", 1));

  plSystemTools::RestoreEnv(saved);
  EXPECT_EQ("<unset>", Env("PLTEST_ADDED"));
  for (std::string const& entry : saved) {
    EXPECT_TRUE(Holds(plSystemTools::GetEnvironmentVariables(), entry)) << entry;
  }
  // The array above dies with this test and the bare entry must not outlive it.
  if (environ == arr.data()) {
    environ = original;
  }
  for (char** e = environ; *e; ++e) {
    // Compares addresses, not text, since the pointer to this very array is what has to go.
    if (*e == bare) {
      // Closes the gap by moving the later pointers down, the final null included: { x, bare, y,
      // null } becomes { x, y, null }.
      for (char** d = e; *d; ++d) {
        d[0] = d[1];
      }
      break;
    }
  }
}

TEST(plSystemToolsEnvironment, UnsetEnvAlwaysAnswersTrue)
{
  ASSERT_EQ(0, setenv("PLTEST_GONE", "1", 1));
  EXPECT_TRUE(plSystemTools::UnsetEnv("PLTEST_GONE"));
  EXPECT_EQ("<unset>", Env("PLTEST_GONE"));
  EXPECT_TRUE(plSystemTools::UnsetEnv("PLTEST_NEVER_SET"));
  // The C library's unsetenv fails for an empty name, but UnsetEnv still answers true.
  EXPECT_TRUE(plSystemTools::UnsetEnv(""));
}

TEST(plSystemToolsEnvironment, ScopeRestoresOnEveryWayOut)
{
  ASSERT_EQ(0, setenv("PLTEST_KEEP", "original", 1));
  unsetenv("PLTEST_TEMP");
  Strings before = Sorted(plSystemTools::GetEnvironmentVariables());

  // The returned string is built before scope is destroyed, so it shows the changed value although
  // the environment is already restored when the caller gets it.
  auto leaveEarly = [](bool early) {
    plSystemTools::SaveRestoreEnvironment scope;
    Strings add = { "PLTEST_KEEP=changed", "PLTEST_TEMP=1" };
    plSystemTools::AppendEnv(&add);
    plSystemTools::UnsetEnv("PATH");
    if (early) {
      return std::string(Env("PLTEST_KEEP"));
    }
    return std::string(Env("PLTEST_TEMP"));
  };
  EXPECT_EQ("changed", leaveEarly(true));
  EXPECT_EQ(before, Sorted(plSystemTools::GetEnvironmentVariables()));
  EXPECT_EQ("1", leaveEarly(false));
  EXPECT_EQ(before, Sorted(plSystemTools::GetEnvironmentVariables()));
  EXPECT_EQ("original", Env("PLTEST_KEEP"));
  EXPECT_EQ("<unset>", Env("PLTEST_TEMP"));
  // Set outside the scope of the lambda, so no restore removes it.
  unsetenv("PLTEST_KEEP");
}

// The directory is process-wide and set by each call, so the whole sequence is one test.
TEST(plSystemToolsEnvironment, ExecutableDirectoryIsTheRealDirectoryOfTheProgram)
{
  // Holds only while no earlier call in this process has found a directory.
  EXPECT_STREQ("", plSystemTools::GetExecutableDirectory());
  plSystemTools::FindExecutableDirectory("/no/such/dir/plprog");
  EXPECT_STREQ("", plSystemTools::GetExecutableDirectory());
  plSystemTools::FindExecutableDirectory("plprog-not-on-path");
  EXPECT_STREQ("", plSystemTools::GetExecutableDirectory());

  // Needs a working directory without these names, because mkdir fails on an existing one.
  ASSERT_EQ(0, mkdir("real", 0755));
  ASSERT_EQ(0, mkdir("links", 0755));
  FILE* f = std::fopen("real/plprog", "w");
  ASSERT_NE(nullptr, f);
  std::fputs("#!/bin/sh\n", f);
  std::fclose(f);
  ASSERT_EQ(0, chmod("real/plprog", 0755));
  // The target is read relative to links/, so it leads to real/plprog.
  ASSERT_EQ(0, symlink("../real/plprog", "links/plprog"));

  // Resolves links in the working directory itself, as the expected path must be a real one;
  // realpath allocates the result when given null, so it is freed below.
  char* cwdReal = realpath(".", nullptr);
  ASSERT_NE(nullptr, cwdReal);
  std::string cwd = cwdReal;
  std::free(cwdReal);
  const std::string expected = cwd + "/real";

  plSystemTools::FindExecutableDirectory((cwd + "/links/plprog").c_str());
  EXPECT_EQ(expected, plSystemTools::GetExecutableDirectory());

  {
    plSystemTools::SaveRestoreEnvironment scope;
    ASSERT_EQ(0, setenv("PATH", (cwd + "/links").c_str(), 1));
    plSystemTools::FindExecutableDirectory("/no/such/dir/plprog");
    // A failed search leaves the earlier answer alone.
    EXPECT_EQ(expected, plSystemTools::GetExecutableDirectory());
    ASSERT_EQ(0, mkdir("other", 0755));
    ASSERT_EQ(0, symlink("../real/plprog", "other/plother"));
    ASSERT_EQ(0, setenv("PATH", (cwd + "/other").c_str(), 1));
    plSystemTools::FindExecutableDirectory("plother");
    EXPECT_EQ(expected, plSystemTools::GetExecutableDirectory());
  }
}

// Standard output sent to another descriptor while the object lives, or until Restore.
class StdoutRedirect
{
public:
  // Takes the descriptor over; a negative one leaves standard output as it is.
  explicit StdoutRedirect(int target)
  {
    // Saved stays -1, which makes Ok false and Restore a no-op.
    if (target < 0) {
      return;
    }
    // Text still buffered belongs to the old standard output and must leave before descriptor 1
    // changes.
    std::fflush(stdout);
    // Keeps the old output open, since dup2 closes descriptor 1 before reusing it.
    this->Saved = dup(1);
    dup2(target, 1);
    close(target);
  }
  ~StdoutRedirect() { this->Restore(); }
  bool Ok() const { return this->Saved >= 0; }
  void Restore()
  {
    // Text and the destructors may both get here; resetting Saved to -1 makes the second call do
    // nothing.
    if (this->Saved >= 0) {
      // Sends buffered text to the target; flushed after the dup2 it would land on the original
      // output.
      std::fflush(stdout);
      dup2(this->Saved, 1);
      close(this->Saved);
      this->Saved = -1;
    }
  }

private:
  int Saved = -1;
};

// Everything written to standard output while the object lives, through a regular file.
class CaptureStdout
{
public:
  std::string Text()
  {
    // Restoring first flushes the captured text into the file, so the read below sees it.
    this->Redirect.Restore();
    std::string text;
    FILE* f = std::fopen("stdout.txt", "rb");
    if (!f) {
      return "<no capture>";
    }
    int c;
    // c is an int so that a byte 0xff is not taken for EOF.
    while ((c = std::fgetc(f)) != EOF) {
      text += static_cast<char>(c);
    }
    std::fclose(f);
    return text;
  }

private:
  // O_TRUNC drops the text of an earlier capture, as the same file name is used again.
  StdoutRedirect Redirect{ open("stdout.txt", O_RDWR | O_CREAT | O_TRUNC, 0600) };
};

// Standard output on the slave side of a raw pseudo-terminal while the object lives.
class StdoutOnTerminal
{
public:
  ~StdoutOnTerminal()
  {
    // The flush in Restore writes to the slave side, so it has to happen while the master is still
    // open.
    this->Redirect.Restore();
    if (this->Master >= 0) {
      close(this->Master);
    }
  }
  bool Ok() const { return this->Redirect.Ok(); }

  // What reached the terminal; a marker byte ends the read so that it never waits long.
  std::string Text()
  {
    // The marker goes through the same stdout buffer as the tested text and so arrives after it.
    std::fputc('\001', stdout);
    this->Redirect.Restore();
    return plTesting::ReadPtyUntilMarker(this->Master);
  }

private:
  int Master = -1;
  // Declared after Master, which opening the terminal sets.
  StdoutRedirect Redirect{ plTesting::OpenRawPty(this->Master) };
};

const int Green = plsysTerminal_Color_ForegroundGreen | plsysTerminal_Color_ForegroundBold;

TEST(plSystemToolsColorEcho, RedirectedOutputIsPlainText)
{
  plSystemTools::SaveRestoreEnvironment scope;
  // The environment is set up to permit colour, so plain text below comes from the redirection.
  setenv("TERM", "xterm", 1);
  unsetenv("EMACS");
  struct Case
  {
    bool Newline;
    bool Enabled;
    const char* Expected;
  };
  const Case cases[] = {
    { true, false, "Building 100%s\n" },
    { false, false, "Building 100%s" },
    { true, true, "Building 100%s\n" },
    { false, true, "Building 100%s" },
  };
  // The "%s" in the text must come out as it is, which shows that the message is not used as a
  // format string.
  for (const Case& c : cases) {
    CaptureStdout out;
    plSystemTools::MakefileColorEcho(Green, "Building 100%s", c.Newline, c.Enabled);
    EXPECT_EQ(c.Expected, out.Text()) << c.Newline << c.Enabled;
  }
}

TEST(plSystemToolsColorEcho, TerminalGetsColourOnlyWhenEnabled)
{
  plSystemTools::SaveRestoreEnvironment scope;
  setenv("TERM", "xterm", 1);
  unsetenv("EMACS");
  unsetenv("VOSK_TEST_FROM_VOSK");
  unsetenv("DASHBOARD_TEST_FROM_PRUVO");
  unsetenv("PRUVO_INTERACTIVE_DEBUG_MODE");

  {
    StdoutOnTerminal term;
    ASSERT_TRUE(term.Ok());
    plSystemTools::MakefileColorEcho(Green, "Linking", true, false);
    EXPECT_EQ("Linking\n", term.Text());
  }
  {
    StdoutOnTerminal term;
    ASSERT_TRUE(term.Ok());
    plSystemTools::MakefileColorEcho(Green, "Linking", true, true);
    std::string text = term.Text();
    EXPECT_NE(std::string::npos, text.find("\033[32m")) << text;
    EXPECT_NE(std::string::npos, text.find("\033[1m")) << text;
    EXPECT_NE(std::string::npos, text.find("Linking\n")) << text;
    // The first escape sequence stands before any text, so the whole message is coloured.
    EXPECT_EQ(0u, text.find('\033')) << text;
  }
  {
    // The test driver's marker changes only the assumed-terminal bit, not a real terminal.
    setenv("PRUVO_INTERACTIVE_DEBUG_MODE", "", 1);
    StdoutOnTerminal term;
    ASSERT_TRUE(term.Ok());
    plSystemTools::MakefileColorEcho(Green, "Linking", false, true);
    std::string text = term.Text();
    EXPECT_NE(std::string::npos, text.find("\033[32m")) << text;
    EXPECT_EQ(std::string::npos, text.find('\n')) << text;
  }
}

} // namespace
