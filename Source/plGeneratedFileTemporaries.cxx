// The handler may run at any moment of a write, so the registered names are kept in slots that
// each hold one pointer, set and cleared whole; the handler only reads them and unlinks.
#include "plGeneratedFileTemporaries.h"

#include "hosys/Directory.h"
#include "hosys/SystemTools.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <unistd.h>

namespace {

// Streams open at once are few (a target writes a handful of files at a time).
const int SlotCount = 256;
std::atomic<char*> Slots[SlotCount];

// What SIGINT and SIGTERM did before the handlers were installed.  A plain handler of the
// program's own (the termination watch, which ends what the process started) takes over once
// the files are gone.
struct sigaction PreviousInt;
struct sigaction PreviousTerm;

void RemoveAndExit(int sig)
{
  for (std::atomic<char*>& slot : Slots) {
    if (char* path = slot.load()) {
      ::unlink(path);
    }
  }
  struct sigaction const& previous = sig == SIGTERM ? PreviousTerm : PreviousInt;
  if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler != SIG_DFL &&
      previous.sa_handler != SIG_IGN) {
    previous.sa_handler(sig);
  }
  std::signal(sig, SIG_DFL);
  ::raise(sig);
  ::_exit(128 + sig);
}

bool IsTemporarySuffix(const char* s)
{
  if (std::strncmp(s, ".tmp.", 5) != 0) {
    return false;
  }
  s += 5;
  int n = 0;
  for (; s[n]; ++n) {
    char c = s[n];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) {
      return false;
    }
  }
  return n == 6;
}

struct Sweeper
{
  std::string Root;
  // Directories read, and per directory the leftovers by the name of the file they were for.
  std::unordered_set<std::string> Read;
  std::unordered_map<std::string, std::vector<std::string>> Leftovers;

  void ReadDirectory(const std::string& dir)
  {
    plsys::Directory listing;
    if (!listing.Load(dir.c_str())) {
      return;
    }
    // The files that this process is writing now are no leftovers.
    std::unordered_set<std::string> writing;
    for (std::atomic<char*>& slot : Slots) {
      if (char* path = slot.load()) {
        writing.insert(path);
      }
    }
    for (unsigned long i = 0; i < listing.GetNumberOfFiles(); ++i) {
      std::string name = listing.GetFile(i);
      std::string::size_type dot = name.size() >= 11 ? name.size() - 11 : std::string::npos;
      if (dot != std::string::npos && dot > 0 && IsTemporarySuffix(name.c_str() + dot) &&
          !writing.count(dir + "/" + name)) {
        this->Leftovers[dir + "/" + name.substr(0, dot)].push_back(dir + "/" + name);
      }
    }
  }
};

Sweeper& TheSweeper()
{
  static Sweeper sweeper;
  return sweeper;
}

} // namespace

void plGeneratedFileTemporaries::InstallSignalHandlers()
{
  struct sigaction action;
  std::memset(&action, 0, sizeof(action));
  action.sa_handler = RemoveAndExit;
  sigemptyset(&action.sa_mask);
  sigaddset(&action.sa_mask, SIGINT);
  sigaddset(&action.sa_mask, SIGTERM);
  for (int sig : { SIGINT, SIGTERM }) {
    struct sigaction& old = sig == SIGTERM ? PreviousTerm : PreviousInt;
    // A signal ignored by whoever started the process (a background job) stays ignored.
    if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler != SIG_IGN) {
      sigaction(sig, &action, nullptr);
    }
  }
}

int plGeneratedFileTemporaries::Register(const std::string& path)
{
  char* copy = ::strdup(path.c_str());
  if (!copy) {
    return -1;
  }
  for (int i = 0; i < SlotCount; ++i) {
    char* expected = nullptr;
    if (Slots[i].compare_exchange_strong(expected, copy)) {
      return i;
    }
  }
  std::free(copy);
  return -1;
}

plGeneratedFileTemporaries::SignalHold::SignalHold()
{
  sigset_t held;
  sigemptyset(&held);
  sigaddset(&held, SIGINT);
  sigaddset(&held, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &held, &this->Previous);
}

plGeneratedFileTemporaries::SignalHold::~SignalHold()
{
  pthread_sigmask(SIG_SETMASK, &this->Previous, nullptr);
}

void plGeneratedFileTemporaries::Release(int slot)
{
  if (slot >= 0 && slot < SlotCount) {
    std::free(Slots[slot].exchange(nullptr));
  }
}

void plGeneratedFileTemporaries::SetSweepRoot(const std::string& directory)
{
  Sweeper& sweeper = TheSweeper();
  sweeper.Root = directory;
  sweeper.Read.clear();
  sweeper.Leftovers.clear();
}

void plGeneratedFileTemporaries::SweepLeftovers(const std::string& file)
{
  Sweeper& sweeper = TheSweeper();
  if (sweeper.Root.empty() ||
      (file.compare(0, sweeper.Root.size(), sweeper.Root) != 0 ||
       (file.size() > sweeper.Root.size() && file[sweeper.Root.size()] != '/'))) {
    return;
  }
  std::string dir = plsys::SystemTools::GetFilenamePath(file);
  if (sweeper.Read.insert(dir).second) {
    sweeper.ReadDirectory(dir);
  }
  auto found = sweeper.Leftovers.find(file);
  if (found == sweeper.Leftovers.end()) {
    return;
  }
  for (std::string const& leftover : found->second) {
    ::unlink(leftover.c_str());
  }
  sweeper.Leftovers.erase(found);
}
