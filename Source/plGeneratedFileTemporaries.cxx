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
#include <sys/sysmacros.h>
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

// A temporary's name is its stem, ".tmp." and sixteen letters or digits: ten random ones and
// six that are a check value of them and of the stem's last component.  A name picked by hand
// ("notes.tmp.backup") practically never carries the check, so only the suite's own temporaries
// are ever taken for leftovers.
const char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
const std::string::size_type AlphabetSize = sizeof(Alphabet) - 1;
const std::string::size_type RandomLength = 10;
const std::string::size_type CheckLength = 6;
const char Mark[] = ".tmp.";
const std::string::size_type MarkLength = sizeof(Mark) - 1;
const std::string::size_type SuffixLength = MarkLength + RandomLength + CheckLength;

bool IsAlphabetChar(char c)
{
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The check characters of a temporary of the stem's last component (base) with the given random
// part: FNV-1a over a text of the suite's own, base and random, spread by a 64-bit finalizer so
// that every character moves every check character.
std::string CheckOf(const char* base, std::string::size_type baseLength, const char* random)
{
  std::uint64_t h = 14695981039346656037ull;
  auto mix = [&h](char c) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  };
  for (const char* c = "plon leftover check"; *c; ++c) {
    mix(*c);
  }
  mix('\0');
  for (std::string::size_type i = 0; i < baseLength; ++i) {
    mix(base[i]);
  }
  mix('\0');
  for (std::string::size_type i = 0; i < RandomLength; ++i) {
    mix(random[i]);
  }
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 33;
  std::string check;
  for (std::string::size_type i = 0; i < CheckLength; ++i) {
    check += Alphabet[h % AlphabetSize];
    h /= AlphabetSize;
  }
  return check;
}

// The suffix of a new temporary of stem.  O_EXCL keeps the names apart; the randomness only
// keeps writers from trying the same names in turn.
std::string NewSuffix(const std::string& stem)
{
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
  std::string random;
  for (std::string::size_type i = 0; i < RandomLength; ++i) {
    random += Alphabet[engine() % AlphabetSize];
  }
  std::string::size_type const slash = stem.rfind('/');
  std::string::size_type const base = slash == std::string::npos ? 0 : slash + 1;
  return Mark + random + CheckOf(stem.c_str() + base, stem.size() - base, random.c_str());
}

// Whether a name of a directory's entry is that of one of the suite's temporaries: a stem,
// the mark, and a random part whose check holds for that stem.
bool IsTemporaryName(const std::string& name)
{
  if (name.size() <= SuffixLength) {
    return false;
  }
  std::string::size_type const stem = name.size() - SuffixLength;
  if (name.compare(stem, MarkLength, Mark) != 0) {
    return false;
  }
  const char* random = name.c_str() + stem + MarkLength;
  for (std::string::size_type i = 0; i < RandomLength + CheckLength; ++i) {
    if (!IsAlphabetChar(random[i])) {
      return false;
    }
  }
  return CheckOf(name.c_str(), stem, random)
           .compare(0, CheckLength, random + RandomLength, CheckLength) == 0;
}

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

// The directory of a path, the text before its last "/" (a backslash is an ordinary character).
std::string DirectoryOf(const std::string& path)
{
  std::string::size_type const slash = path.rfind('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? "/" : path.substr(0, slash);
}

// What the names of a directory's entries are put after to make their paths.
std::string PrefixOf(const std::string& dir)
{
  return dir == "/" ? dir : dir + "/";
}

// The path as the listing of its directory names it: "x" is "./x", so that a file named with
// or without its directory finds the same leftovers.
std::string AsListed(const std::string& path)
{
  std::string::size_type const slash = path.rfind('/');
  return PrefixOf(DirectoryOf(path)) + path.substr(slash == std::string::npos ? 0 : slash + 1);
}

plGeneratedFileTemporaries::Reporter TheReporter = nullptr;
void* TheReporterData = nullptr;

// Tells that a leftover was removed, as the installed files are told of.
void ReportRemoved(const std::string& path)
{
  std::string const message = "Removing leftover: " + path;
  if (TheReporter) {
    TheReporter(message.c_str(), TheReporterData);
  } else {
    std::printf("-- %s\n", message.c_str());
    std::fflush(stdout);
  }
}

void RemoveAndReport(const std::string& path)
{
  if (::unlink(path.c_str()) == 0) {
    ReportRemoved(path);
  }
}

// Whether the system lists a lock on the file (its device and inode as /proc/locks shows them,
// "<major>:<minor>:<inode>" in hexadecimal, hexadecimal and decimal), for a file that cannot be
// opened to try its lock: another user's temporary being written, or one of a writer that gave
// it a mode without reading.  A list that cannot be read tells nothing: the file may be held.
bool ListedAsLocked(struct stat const& st)
{
  FILE* locks = std::fopen("/proc/locks", "re");
  if (!locks) {
    return true;
  }
  bool held = false;
  char line[512];
  while (!held && std::fgets(line, sizeof(line), locks)) {
    char* rest = nullptr;
    for (char* token = strtok_r(line, " \t\n", &rest); token && !held;
         token = strtok_r(nullptr, " \t\n", &rest)) {
      unsigned int maj = 0;
      unsigned int min = 0;
      unsigned long ino = 0;
      int used = 0;
      held = std::sscanf(token, "%x:%x:%lu%n", &maj, &min, &ino, &used) == 3 &&
        token[used] == '\0' && maj == major(st.st_dev) && min == minor(st.st_dev) &&
        ino == static_cast<unsigned long>(st.st_ino);
    }
  }
  std::fclose(locks);
  return held;
}

// Removes a leftover: a file that no writer holds locked, kept locked while it is removed so
// that a writer coming to lock it in the meantime finds it taken (see CreateBeside), or a link
// (which exists only for the moment before its rename).  No other kind of file is one of ours,
// and none is opened: a device may act on an open.  A file made since `begun` is another run's,
// whatever its lock says: a link holds none.  However long a file lies unchanged (its writer
// stopped), its lock tells that it is held.
void RemoveLeftover(const std::string& path, timespec const& begun)
{
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || st.st_ctim.tv_sec > begun.tv_sec ||
      (st.st_ctim.tv_sec == begun.tv_sec && st.st_ctim.tv_nsec >= begun.tv_nsec)) {
    return;
  }
  if (S_ISLNK(st.st_mode)) {
    RemoveAndReport(path);
    return;
  }
  if (!S_ISREG(st.st_mode)) {
    return;
  }
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (!ListedAsLocked(st)) {
      RemoveAndReport(path);
    }
    return;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) {
    RemoveAndReport(path);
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
        writing.insert(AsListed(path));
      }
    }
    std::string const prefix = PrefixOf(dir);
    for (unsigned long i = 0; i < listing.GetNumberOfFiles(); ++i) {
      std::string name = listing.GetFile(i);
      if (IsTemporaryName(name) && !writing.count(prefix + name)) {
        this->Leftovers[prefix + name.substr(0, name.size() - SuffixLength)].push_back(prefix +
                                                                                       name);
      }
    }
  }

  void Remove(const std::string& file)
  {
    std::string const dir = DirectoryOf(file);
    if (this->Read.insert(dir).second) {
      this->ReadDirectory(dir);
    }
    auto found = this->Leftovers.find(AsListed(TemporaryStem(file)));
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
  // The copies the system library writes beside their targets are removed at a stop as well.
  plsys::SystemTools::WatchCopyTemporaries(&plGeneratedFileTemporaries::Register,
                                           &plGeneratedFileTemporaries::Release);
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
    std::string const stem = TemporaryStem(target);
    std::string candidate = stem + NewSuffix(stem);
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
  std::string::size_type const slash = file.rfind('/');
  if (IsTemporaryName(slash == std::string::npos ? file : file.substr(slash + 1))) {
    TheSweeper().Kept.insert(AsListed(file));
  }
}

void plGeneratedFileTemporaries::SetReporter(Reporter report, void* data)
{
  TheReporter = report;
  TheReporterData = data;
}

void plGeneratedFileTemporaries::ClearReporter(void* data)
{
  if (TheReporterData == data) {
    TheReporter = nullptr;
    TheReporterData = nullptr;
  }
}
