// Small helpers shared by the unit tests: files, times, environment, commands, terminals and
// reported messages.  Everything is free functions or value objects; nothing here owns state
// beyond its own scope.
#ifndef plTestSupport_h
#define plTestSupport_h

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>

namespace plTesting {

// Replaces the file with exactly these bytes; false when they could not all be written.
bool WriteFile(const std::string& path, const std::string& content);

// The whole file as bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);

// True when anything, even a dangling link, has this name.
bool Exists(const std::string& path);

// The stat of the path, following links; a failing stat is a test failure.
struct stat StatOf(const std::string& path);

// Sets access and modification times to the nanosecond; a failure is a test failure.
void SetTimes(const std::string& path, time_t asec, long ansec, time_t msec, long mnsec);

// The current working directory, or "" when it cannot be found.
std::string Cwd();

// The standard output of a shell command.
std::string Capture(const std::string& command);

// Opens a pseudo-terminal whose slave side is in raw mode, so bytes pass unchanged.  master
// receives the master side (or -1); answers the slave descriptor, or -1.
int OpenRawPty(int& master);

// What the master side of a pseudo-terminal gives up to the marker byte '\001', which the
// writer sends last so that no read waits for the time-out; "<timeout>" or "<eof>" is appended
// when the marker does not come.
std::string ReadPtyUntilMarker(int master);

// User and group id of nobody, whom permission cases run as since CI runs as root.
constexpr uid_t NobodyId = 65534;

// For a forked child: drops the supplementary groups, then group and user to nobody; false
// when any step fails.
bool BecomeNobody();

// Sets or unsets one environment variable for the life of the object.
class ScopedEnv
{
public:
  ScopedEnv(const char* name, const char* value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
  std::string Name;
  bool HadValue;
  std::string OldValue;
};

// Removes the tree below path and path itself, not following links; what cannot be removed
// stays.
void RemoveTree(const std::string& path);

// Every run of blanks, tabs and line feeds as one blank, none at either end: messages are laid
// out as wrapped paragraphs, and folded texts compare as the words they hold.
std::string Folded(const std::string& text);

// Collects every message plSystemTools reports while the object lives: it is the error
// callback from construction to destruction (and leaves none behind).
class MessageLog
{
public:
  MessageLog();
  ~MessageLog();
  MessageLog(const MessageLog&) = delete;
  MessageLog& operator=(const MessageLog&) = delete;

  // The messages one after another.
  std::string All() const;
  // Each message followed by a line feed.
  std::string Lines() const;
  // All(), folded.
  std::string Flat() const;
  // How often the text occurs in All(), overlapping occurrences counted.
  std::size_t Count(const std::string& what) const;
  void Clear();

  // Texts and titles of the messages in the order they came.
  std::vector<std::string> Messages;
  std::vector<std::string> Titles;

private:
  static void Receive(const char* message, const char* title, bool& cancel, void* self);
};

// Fixture base: each test works in a fresh directory "<prefix>.XXXXXX" below the starting
// one, opened to everybody so that a child running as nobody reaches it.  Start is the starting
// directory, Work the fresh one, also the working directory; TearDown goes back to Start and
// removes Work.
class ScratchDirTest : public ::testing::Test
{
protected:
  explicit ScratchDirTest(const char* prefix);
  void SetUp() override;
  void TearDown() override;

  std::string Start;
  std::string Work;

private:
  std::string Prefix;
};

// A scratch directory for tests of the core library: plSystemTools' error flags are cleared
// before and after each test, so that no test starts with the errors of the one before.
class CoreScratchDirTest : public ScratchDirTest
{
protected:
  explicit CoreScratchDirTest(const char* prefix);
  void SetUp() override;
  void TearDown() override;
};

} // namespace plTesting

#endif
