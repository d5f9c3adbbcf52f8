/*
 * Wraps POSIX and standard library calls for the tests and supplies the fixtures and the message
 * log that they build on. ScratchDirTest moves the process into a fresh directory and back out,
 * and CoreScratchDirTest puts resets of the plSystemTools error flags around that. MessageLog
 * registers itself as the error callback, and its text queries are all computed from the messages
 * stored there. Working directory, environment and error callback belong to the whole process, so
 * what one test changes has to be undone before the next one runs.
 */
#include "plTestSupport.h"

#include "plSystemTools.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <ftw.h>
#include <grp.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace plTesting {

bool WriteFile(const std::string& path, const std::string& content)
{
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  // Closing flushes the buffer, so a write error that shows only then still reaches the check
  // below.
  out.close();
  return !out.fail();
}

std::string ReadFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Exists(const std::string& path)
{
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

struct stat StatOf(const std::string& path)
{
  struct stat st = {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st;
}

void SetTimes(const std::string& path, time_t asec, long ansec, time_t msec, long mnsec)
{
  struct timespec ts[2];
  ts[0].tv_sec = asec;
  ts[0].tv_nsec = ansec;
  ts[1].tv_sec = msec;
  ts[1].tv_nsec = mnsec;
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), ts, 0), 0) << path;
}

std::string Cwd()
{
  // With a null buffer getcwd allocates the result itself, hence the free below, which also
  // accepts null.
  char* c = getcwd(nullptr, 0);
  std::string s = c ? c : "";
  std::free(c);
  return s;
}

std::string Capture(const std::string& command)
{
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) {
    return out;
  }
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof(buf), p)) > 0) {
    out.append(buf, n);
  }
  pclose(p);
  return out;
}

int OpenRawPty(int& master)
{
  master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    return -1;
  }
  int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  if (slave < 0) {
    return -1;
  }
  struct termios tio;
  tcgetattr(slave, &tio);
  cfmakeraw(&tio);
  tcsetattr(slave, TCSANOW, &tio);
  return slave;
}

std::string ReadPtyUntilMarker(int master)
{
  std::string out;
  struct pollfd pfd = { master, POLLIN, 0 };
  char buf[256];
  while (out.empty() || out.back() != '\001') {
    // The five seconds bound each wait, not the whole read; a failing poll is reported as a
    // time-out too.
    if (poll(&pfd, 1, 5000) <= 0) {
      return out + "<timeout>";
    }
    ssize_t n = read(master, buf, sizeof(buf));
    // Linux reports a closed slave side as a read error, not as zero bytes, so both count as the
    // end.
    if (n <= 0) {
      return out + "<eof>";
    }
    out.append(buf, static_cast<size_t>(n));
  }
  // Only the last byte received is compared with the marker, and it is dropped from the answer.
  out.pop_back();
  return out;
}

bool BecomeNobody()
{
  // The user id goes last, because without root's rights the two group calls would fail.
  return setgroups(0, nullptr) == 0 && setgid(NobodyId) == 0 && setuid(NobodyId) == 0;
}

ScopedEnv::ScopedEnv(const char* name, const char* value)
  : Name(name)
{
  const char* old = getenv(name);
  // Kept apart from the text, so that a variable set to "" is restored as empty and not unset.
  HadValue = old != nullptr;
  if (old) {
    OldValue = old;
  }
  if (value) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
}

ScopedEnv::~ScopedEnv()
{
  if (HadValue) {
    setenv(Name.c_str(), OldValue.c_str(), 1);
  } else {
    unsetenv(Name.c_str());
  }
}

namespace {
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
  // The result is ignored and 0 returned, because any other value would stop the walk at the first
  // entry that stays.
  remove(path);
  return 0;
}
}

void RemoveTree(const std::string& path)
{
  // FTW_DEPTH visits the contents before their directory, which must be empty to be removed.
  nftw(path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

std::string Folded(const std::string& text)
{
  std::string out;
  bool space = false;
  for (char c : text) {
    // A separator is only remembered here and written before the next word, so " a \n b " becomes
    // "a b".
    if (c == ' ' || c == '\n' || c == '\t') {
      space = true;
      continue;
    }
    if (space && !out.empty()) {
      out += ' ';
    }
    space = false;
    out += c;
  }
  return out;
}

MessageLog::MessageLog()
{
  plSystemTools::SetErrorCallback(&MessageLog::Receive, this);
}

MessageLog::~MessageLog()
{
  plSystemTools::SetErrorCallback(nullptr, nullptr);
}

std::string MessageLog::All() const
{
  std::string all;
  for (std::string const& m : this->Messages) {
    all += m;
  }
  return all;
}

std::string MessageLog::Lines() const
{
  std::string all;
  for (std::string const& m : this->Messages) {
    all += m;
    all += '\n';
  }
  return all;
}

std::string MessageLog::Flat() const
{
  return Folded(this->All());
}

std::size_t MessageLog::Count(const std::string& what) const
{
  std::string const all = this->All();
  std::size_t n = 0;
  // Moving on by one byte finds "aa" twice in "aaa".
  for (std::size_t p = all.find(what); p != std::string::npos; p = all.find(what, p + 1)) {
    ++n;
  }
  return n;
}

void MessageLog::Clear()
{
  this->Messages.clear();
  this->Titles.clear();
}

void MessageLog::Receive(const char* message, const char* title, bool&, void* self)
{
  MessageLog* log = static_cast<MessageLog*>(self);
  // Null texts are stored as "", so both vectors grow together and share their indexes.
  log->Messages.push_back(message ? message : "");
  log->Titles.push_back(title ? title : "");
}

ScratchDirTest::ScratchDirTest(const char* prefix)
  : Prefix(prefix)
{
}

void ScratchDirTest::SetUp()
{
  char buffer[4096];
  ASSERT_NE(nullptr, getcwd(buffer, sizeof(buffer)));
  this->Start = buffer;
  std::string name = this->Prefix + ".XXXXXX";
  ASSERT_NE(nullptr, mkdtemp(&name[0]));
  // mkdtemp creates the directory for its owner alone.
  ASSERT_EQ(0, chmod(name.c_str(), 0755));
  ASSERT_EQ(0, chdir(name.c_str()));
  // Set last, so that after a failed step Work is still empty and TearDown removes nothing.
  this->Work = this->Start + "/" + name;
}

void ScratchDirTest::TearDown()
{
  ASSERT_EQ(0, chdir(this->Start.c_str()));
  if (!this->Work.empty()) {
    RemoveTree(this->Work);
  }
}

CoreScratchDirTest::CoreScratchDirTest(const char* prefix)
  : ScratchDirTest(prefix)
{
}

void CoreScratchDirTest::SetUp()
{
  ASSERT_NO_FATAL_FAILURE(ScratchDirTest::SetUp());
  plSystemTools::ResetErrorOccuredFlag();
}

void CoreScratchDirTest::TearDown()
{
  plSystemTools::ResetErrorOccuredFlag();
  ScratchDirTest::TearDown();
}

} // namespace plTesting
