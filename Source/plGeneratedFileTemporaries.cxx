// The handler may run at any moment of a write, so the registered names are kept in slots that
// each hold one pointer, set and cleared whole; the handler only reads them and unlinks.
#include "plGeneratedFileTemporaries.h"

#include "hosys/Directory.h"
#include "hosys/SystemTools.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <random>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Streams open at once are few (a target writes a handful of files at a time).
const int SlotCount = 256;
std::atomic<char*> Slots[SlotCount];

const int Handled[] = { SIGINT, SIGTERM, SIGHUP };

// What the signals did before the handlers were installed, in the order of Handled.  A plain
// handler of the program's own (the termination watch, which ends what the process started)
// takes over once the files are gone.
struct sigaction Previous[std::size(Handled)];

// The process and thread that installed the handlers: the ones that write the files.
pid_t WritingProcess = 0;
pthread_t WritingThread;

struct sigaction const& PreviousOf(int sig)
{
  int i = 0;
  while (Handled[i] != sig) {
    ++i;
  }
  return Previous[i];
}

void RemoveAndExit(int sig)
{
  // A forked child that has not yet run its program: the files are its parent's.
  if (::getpid() != WritingProcess) {
    std::signal(sig, SIG_DFL);
    ::raise(sig);
    return;
  }
  // The writing thread may be between creating a file and registering it, or between renaming
  // one and releasing it; it takes the signal once it is past (SignalHold).
  if (!pthread_equal(pthread_self(), WritingThread)) {
    pthread_kill(WritingThread, sig);
    return;
  }
  for (std::atomic<char*>& slot : Slots) {
    if (char* path = slot.load()) {
      ::unlink(path);
    }
  }
  struct sigaction const& previous = PreviousOf(sig);
  if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler != SIG_DFL &&
      previous.sa_handler != SIG_IGN) {
    previous.sa_handler(sig);
  }
  std::signal(sig, SIG_DFL);
  ::raise(sig);
  ::_exit(128 + sig);
}

// Six letters and digits for a temporary name.  O_EXCL keeps the names apart; the randomness
// only keeps writers from trying the same names in turn.
std::string RandomSuffix()
{
  static const char chars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937_64 engine([] {
    std::uint64_t seed = 0;
    if (getrandom(&seed, sizeof(seed), GRND_NONBLOCK) != static_cast<ssize_t>(sizeof(seed))) {
      struct timespec now;
      clock_gettime(CLOCK_REALTIME, &now);
      seed = (static_cast<std::uint64_t>(getpid()) << 32) ^ static_cast<std::uint64_t>(now.tv_sec) ^
        static_cast<std::uint64_t>(now.tv_nsec);
    }
    return seed;
  }());
  std::string suffix;
  for (int i = 0; i < 6; ++i) {
    suffix += chars[engine() % (sizeof(chars) - 1)];
  }
  return suffix;
}

// ".tmp." and the six letters or digits.
const std::string::size_type SuffixLength = 11;

// What a temporary of the target is named from: the target's name, its last component cut where
// the suffix would take it past the longest name a directory holds (the target's own may be up
// to that long).
std::string TemporaryStem(const std::string& target)
{
  std::string::size_type const slash = target.rfind('/');
  std::string::size_type const base = slash == std::string::npos ? 0 : slash + 1;
  std::string::size_type const room = NAME_MAX - SuffixLength;
  return target.size() - base <= room ? target : target.substr(0, base + room);
}

// A limit on the size of files (ulimit -f) fails the write that passes it instead of ending the
// process, so that the writer removes its temporary and reports.
void FailTheWrite(int) {}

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

// The directory of a path, the text before its last "/" (a backslash is an ordinary character).
std::string DirectoryOf(const std::string& path)
{
  std::string::size_type const slash = path.rfind('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Removes a leftover: a file that no writer holds locked, kept locked while it is removed so
// that a writer coming to lock it in the meantime finds it taken (see CreateBeside), or a link
// (which exists only for the moment before its rename).  No other kind of file is one of ours,
// and none is opened: a device may act on an open.  A file made since `begun` is another run's,
// whatever its lock says: a link holds none.
void RemoveLeftover(const std::string& path, timespec const& begun)
{
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || st.st_ctim.tv_sec > begun.tv_sec ||
      (st.st_ctim.tv_sec == begun.tv_sec && st.st_ctim.tv_nsec >= begun.tv_nsec)) {
    return;
  }
  if (S_ISLNK(st.st_mode)) {
    ::unlink(path.c_str());
    return;
  }
  if (!S_ISREG(st.st_mode)) {
    return;
  }
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    ::unlink(path.c_str());
    return;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) {
    ::unlink(path.c_str());
  }
  ::close(fd);
}

struct Sweeper
{
  Sweeper()
  {
    // The clock that file times are taken from: a file made after this moment is not older,
    // whereas the finer clock runs up to a tick ahead of them.
    clock_gettime(CLOCK_REALTIME_COARSE, &this->Begun);
  }

  timespec Begun;
  std::string Root;
  // Directories read, and per directory the leftovers by the name they were made from
  // (TemporaryStem of their file).
  std::unordered_set<std::string> Read;
  std::unordered_map<std::string, std::vector<std::string>> Leftovers;
  // The files of this process named like leftovers (Keep).
  std::unordered_set<std::string> Kept;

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
    std::string const prefix = dir == "/" ? dir : dir + "/";
    for (unsigned long i = 0; i < listing.GetNumberOfFiles(); ++i) {
      std::string name = listing.GetFile(i);
      std::string::size_type dot =
        name.size() >= SuffixLength ? name.size() - SuffixLength : std::string::npos;
      if (dot != std::string::npos && dot > 0 && IsTemporarySuffix(name.c_str() + dot) &&
          !writing.count(prefix + name)) {
        this->Leftovers[prefix + name.substr(0, dot)].push_back(prefix + name);
      }
    }
  }

  void Remove(const std::string& file)
  {
    std::string const dir = DirectoryOf(file);
    if (this->Read.insert(dir).second) {
      this->ReadDirectory(dir);
    }
    auto found = this->Leftovers.find(TemporaryStem(file));
    if (found == this->Leftovers.end()) {
      return;
    }
    for (std::string const& leftover : found->second) {
      if (!this->Kept.count(leftover)) {
        RemoveLeftover(leftover, this->Begun);
      }
    }
    this->Leftovers.erase(found);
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
  WritingProcess = ::getpid();
  WritingThread = pthread_self();
  struct sigaction action;
  std::memset(&action, 0, sizeof(action));
  action.sa_handler = RemoveAndExit;
  sigemptyset(&action.sa_mask);
  for (int sig : Handled) {
    sigaddset(&action.sa_mask, sig);
  }
  for (std::size_t i = 0; i < std::size(Handled); ++i) {
    struct sigaction old;
    // A signal ignored by whoever started the process (a background job) stays ignored.
    if (sigaction(Handled[i], nullptr, &old) == 0 && old.sa_handler != SIG_IGN &&
        old.sa_handler != RemoveAndExit) {
      Previous[i] = old;
      sigaction(Handled[i], &action, nullptr);
    }
  }
  struct sigaction old;
  if (sigaction(SIGXFSZ, nullptr, &old) == 0 && old.sa_handler == SIG_DFL) {
    action.sa_handler = FailTheWrite;
    sigemptyset(&action.sa_mask);
    sigaction(SIGXFSZ, &action, nullptr);
  }
}

namespace {

// Tries fresh temporary names of target with create (0 or -1 with errno, as the system calls):
// a name taken by another writer is left to it and the next one is tried.  Gives create's
// result for the name it kept.
template<typename Create>
int CreateUnder(const std::string& target, std::string& name, Create create)
{
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = TemporaryStem(target) + ".tmp." + RandomSuffix();
    int const result = create(candidate.c_str());
    if (result >= 0) {
      name = candidate;
      return result;
    }
    if (errno != EEXIST) {
      return -1;
    }
  }
  return -1;
}

} // namespace

int plGeneratedFileTemporaries::CreateFresh(const char* name)
{
  // O_EXCL and O_NOFOLLOW refuse whatever was planted at the name (a link would redirect the
  // write, a hard link truncate another file).
  // No one else may read what is written until it has its mode.
  return ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

namespace {

// A descriptor of the new file that fd writes, named name, holding its lock: one that only reads
// where it can, since no program is started from a file that a descriptor may write ("Text file
// busy"), and the lock lasts past the rename.  Another run's sweep may have taken the file for a
// leftover in the moment between its creation and its lock: the sweep then holds it, or has
// removed it, and the name is the sweep's; -1 with errno EEXIST then.
int LockOf(int fd, const std::string& name)
{
  int lock = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  struct stat opened;
  struct stat created;
  if (lock >= 0 &&
      (::fstat(lock, &opened) != 0 || ::fstat(fd, &created) != 0 ||
       opened.st_dev != created.st_dev || opened.st_ino != created.st_ino)) {
    ::close(lock);
    lock = -1;
  }
  if (lock < 0) {
    lock = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  }
  if (lock < 0) {
    return -1;
  }
  struct stat st;
  if ((::flock(lock, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) ||
      (::fstat(lock, &st) == 0 && st.st_nlink == 0)) {
    ::close(lock);
    errno = EEXIST;
    return -1;
  }
  return lock;
}

} // namespace

int plGeneratedFileTemporaries::CreateBeside(const std::string& target,
                                             std::string& name,
                                             int& lock)
{
  lock = -1;
  return CreateUnder(target, name, [&lock](const char* candidate) {
    int const fd = CreateFresh(candidate);
    if (fd >= 0) {
      lock = LockOf(fd, candidate);
      if (lock < 0 && errno == EEXIST) {
        ::close(fd);
        errno = EEXIST;
        return -1;
      }
    }
    return fd;
  });
}

mode_t plGeneratedFileTemporaries::NewFileMode()
{
  // The umask is read where the system shows it, since reading it by umask() would set it for a
  // moment in which another thread's new file gets another mode.
  mode_t mask = 0;
  FILE* status = std::fopen("/proc/self/status", "re");
  bool found = false;
  if (status) {
    char line[256];
    unsigned int value = 0;
    while (!found && std::fgets(line, sizeof(line), status)) {
      found = std::sscanf(line, "Umask: %o", &value) == 1;
    }
    std::fclose(status);
    mask = static_cast<mode_t>(value);
  }
  if (!found) {
    mask = ::umask(077);
    ::umask(mask);
  }
  return 0666 & ~mask;
}

bool plGeneratedFileTemporaries::CreateLinkBeside(const std::string& target,
                                                  const std::string& linkTarget,
                                                  std::string& name)
{
  return CreateUnder(target, name, [&linkTarget](const char* candidate) {
           return ::symlink(linkTarget.c_str(), candidate);
         }) == 0;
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
  for (int sig : Handled) {
    sigaddset(&held, sig);
  }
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
  sweeper.Remove(file);
}

void plGeneratedFileTemporaries::RemoveLeftovers(const std::string& file)
{
  TheSweeper().Remove(file);
}

void plGeneratedFileTemporaries::Keep(const std::string& file)
{
  if (file.size() > SuffixLength && IsTemporarySuffix(file.c_str() + file.size() - SuffixLength)) {
    TheSweeper().Kept.insert(file);
  }
}
