// File operations of plsys::SystemTools: existence and type tests, copies, comparisons, times,
// links, permissions and directory trees, directly on the POSIX file interface.
#include "hosys/SystemTools.h"

#include "hosys/Directory.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plsys {

namespace {

const size_t CopyBlockSize = 4096;

// The destination's top, then the directories being copied, outermost first: a directory met
// again is a link cycle, and the destination is never read as a source.
using DirectoryStack = std::vector<std::pair<dev_t, ino_t>>;

// Keeps the errno of the failing call across the clean-up that follows it.
void CloseKeepingErrno(int fd)
{
  int saved = errno;
  close(fd);
  errno = saved;
}

// Adds what reached the file to *written, when given, whether or not all of it did.
bool WriteAll(int fd, const char* data, size_t size, size_t* written = nullptr)
{
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
    if (written) {
      *written += static_cast<size_t>(n);
    }
  }
  return true;
}

bool CopyContents(int in, int out)
{
  char buffer[CopyBlockSize];
  for (;;) {
    ssize_t n = read(in, buffer, sizeof(buffer));
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    if (n == 0) {
      return true;
    }
    if (!WriteAll(out, buffer, static_cast<size_t>(n))) {
      return false;
    }
  }
}

// The directory was found under its name as it stands, so the file is joined to that name.
std::string InsideDirectory(const char* dir, const char* file)
{
  return Directory::JoinEntry(dir, SystemTools::GetFilenameName(file).c_str());
}

// Makes every missing directory of dir, taken as it stands, from the "/" at or after start.
bool MakeDirectoryChain(const std::string& dir, std::string::size_type start)
{
  // Parents that exist already or cannot be made show up in the final mkdir.
  for (std::string::size_type pos = start; (pos = dir.find('/', pos)) != std::string::npos; ++pos) {
    mkdir(dir.substr(0, pos).c_str(), 0777);
  }
  if (mkdir(dir.c_str(), 0777) != 0) {
    if (errno != EEXIST) {
      return false;
    }
    if (!SystemTools::FileIsDirectoryAsNamed(dir.c_str())) {
      errno = ENOTDIR;
      return false;
    }
  }
  return true;
}

// A copy is written to a temporary beside its target, its target's name, ".copy." and ten random
// letters or digits, and renamed over it, so that the target holds the old file or the whole
// copy at every moment.  Nothing else removes such a name: only the copier that made it, when
// the copy fails.
const char CopyMark[] = ".copy.";
const size_t CopyRandomLength = 10;

std::string NewCopyTemporaryName(const char* target)
{
  static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::atomic<unsigned> counter{ 0 };
  std::uint64_t bits[2];
  // The randomness only keeps copiers from trying the same names in turn; O_EXCL keeps the
  // names apart.
  if (getrandom(bits, sizeof(bits), GRND_NONBLOCK) != static_cast<ssize_t>(sizeof(bits))) {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    bits[0] =
      (static_cast<std::uint64_t>(getpid()) << 32) ^ static_cast<std::uint64_t>(now.tv_nsec);
    bits[1] = static_cast<std::uint64_t>(now.tv_sec) * 1000003u + counter++;
  }
  std::string name = target;
  // The target's last component is cut where the suffix would take it past the longest name a
  // directory holds.
  std::string::size_type const slash = name.rfind('/');
  std::string::size_type const base = slash == std::string::npos ? 0 : slash + 1;
  std::string::size_type const room = NAME_MAX - (sizeof(CopyMark) - 1) - CopyRandomLength;
  if (name.size() - base > room) {
    name.resize(base + room);
  }
  name += CopyMark;
  for (size_t i = 0; i < CopyRandomLength; ++i) {
    std::uint64_t& word = bits[i % 2];
    name += alphabet[word % (sizeof(alphabet) - 1)];
    word /= sizeof(alphabet) - 1;
  }
  return name;
}

// Creates a fresh temporary beside target with create (a descriptor or 0, or -1 with errno set,
// failing on a name that exists): create's result, with the name it made.  A name another
// copier holds is left to it.
template<typename Create>
int CreateBeside(const char* target, std::string& name, Create create)
{
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = NewCopyTemporaryName(target);
    int const result = create(candidate.c_str());
    if (result >= 0) {
      name = std::move(candidate);
      return result;
    }
    if (errno != EEXIST) {
      return -1;
    }
  }
  return -1;
}

SystemTools::CopyTemporaryWatch TemporaryWatch = nullptr;
SystemTools::CopyTemporaryRelease TemporaryRelease = nullptr;

// Holds SIGINT, SIGTERM and SIGHUP back while it lives, so that a watcher's handler never misses
// a temporary made but not yet watched, nor removes one already renamed into place.
class StopsHeld
{
public:
  StopsHeld()
  {
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGINT);
    sigaddset(&held, SIGTERM);
    sigaddset(&held, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &held, &this->Previous);
  }
  ~StopsHeld() { pthread_sigmask(SIG_SETMASK, &this->Previous, nullptr); }
  StopsHeld(const StopsHeld&) = delete;
  StopsHeld& operator=(const StopsHeld&) = delete;

private:
  sigset_t Previous;
};

// Removes the copier's own temporary, keeping the failure's errno.
void RemoveTemporary(const std::string& name)
{
  int saved = errno;
  unlink(name.c_str());
  errno = saved;
}

// Creates the temporary as CreateBeside does and has it watched; its slot in *slot.
template<typename Create>
int CreateWatched(const char* target, std::string& name, int* slot, Create create)
{
  StopsHeld held;
  int const result = CreateBeside(target, name, create);
  if (result >= 0 && TemporaryWatch) {
    int const saved = errno;
    *slot = TemporaryWatch(name);
    errno = saved;
  }
  return result;
}

// Ends the watch of a temporary that is renamed or removed, keeping errno.
void Unwatch(int slot)
{
  if (TemporaryRelease && slot >= 0) {
    int const saved = errno;
    TemporaryRelease(slot);
    errno = saved;
  }
}

// Creates a temporary beside target holding the contents of source, made with createMode (less
// the umask): its name, or false with errno set and nothing left.
bool CopyBeside(const char* source,
                const char* target,
                mode_t createMode,
                std::string& temporary,
                int* slot)
{
  int in = open(source, O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    return false;
  }
  // Never through a link, never onto a file another name already holds.
  int out = CreateWatched(target, temporary, slot, [createMode](const char* name) {
    return open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, createMode);
  });
  if (out < 0) {
    CloseKeepingErrno(in);
    return false;
  }
  bool const copied = CopyContents(in, out);
  CloseKeepingErrno(in);
  int saved = errno;
  // A full disk may show only at the close.
  bool const closed = close(out) == 0;
  if (!copied || !closed) {
    if (!copied) {
      errno = saved;
    }
    StopsHeld held;
    RemoveTemporary(temporary);
    Unwatch(*slot);
    return false;
  }
  return true;
}

// Puts a copy of source, with its mode, in place of the file named target, whatever stands
// there: a link or one name of a file of several is replaced, not written through; a directory
// there is a failure.  False with errno set, and the target as it was.
bool CopyOnto(const char* source, const char* target)
{
  mode_t perm = 0;
  bool perms = SystemTools::GetPermissions(source, perm);
  // The copy is readable by its owner alone until it has the source's mode.
  mode_t const createMode = perms ? 0600 : 0666;
  std::string temporary;
  int slot = -1;
  if (SystemTools::FileIsFIFO(source)) {
    // A named pipe is copied as what it is: reading it would wait for a writer forever.
    if (CreateWatched(target, temporary, &slot, [createMode](const char* name) {
          return mkfifo(name, createMode);
        }) < 0) {
      return false;
    }
  } else if (!CopyBeside(source, target, createMode, temporary, &slot)) {
    return false;
  }
  StopsHeld held;
  bool const placed =
    (!perms || chmod(temporary.c_str(), perm) == 0) && rename(temporary.c_str(), target) == 0;
  if (!placed) {
    RemoveTemporary(temporary);
  }
  Unwatch(slot);
  return placed;
}

// A file of a tree onto its place in the copy, both named as they stand.
bool CopyTreeFile(const std::string& entry, const std::string& target, bool always)
{
  bool const current = always ? SystemTools::SameFile(entry.c_str(), target.c_str())
                              : !SystemTools::FilesDiffer(entry.c_str(), target.c_str());
  return current || CopyOnto(entry.c_str(), target.c_str());
}

bool CopyTree(const char* source, const char* destination, bool always, DirectoryStack& active)
{
  struct stat st;
  if (stat(source, &st) != 0) {
    return false;
  }
  for (const auto& dir : active) {
    if (dir.first == st.st_dev && dir.second == st.st_ino) {
      errno = ELOOP;
      return false;
    }
  }
  Directory dir;
  if (!dir.Load(source)) {
    return false;
  }
  if (!SystemTools::MakeDirectoryAsNamed(destination)) {
    return false;
  }
  struct stat top;
  if (active.empty() && stat(destination, &top) == 0) {
    active.emplace_back(top.st_dev, top.st_ino);
  }
  active.emplace_back(st.st_dev, st.st_ino);
  for (unsigned long i = 0; i < dir.GetNumberOfFiles(); ++i) {
    const char* name = dir.GetFile(i);
    if (Directory::IsDotOrDotDot(name)) {
      continue;
    }
    std::string entry = Directory::JoinEntry(source, name);
    std::string target = Directory::JoinEntry(destination, name);
    bool ok;
    if (SystemTools::FileIsDirectoryAsNamed(entry.c_str())) {
      ok = CopyTree(entry.c_str(), target.c_str(), always, active);
    } else {
      ok = CopyTreeFile(entry, target, always);
    }
    if (!ok) {
      return false;
    }
  }
  active.pop_back();
  return true;
}

// The numeric fields of the date texts read like atoi, without its overflow.
int ReadNumber(const char* text)
{
  long value = strtol(text, nullptr, 10);
  if (value > INT_MAX) {
    return INT_MAX;
  }
  if (value < INT_MIN) {
    return INT_MIN;
  }
  return static_cast<int>(value);
}

bool MonthFromLetters(const char* letters, int& month)
{
  static const char months[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
  const char* found = strstr(months, letters);
  if (!found) {
    return false;
  }
  month = static_cast<int>((found - months) / 3);
  return true;
}

bool MakeLocalTime(int year, int month, int day, int hour, int minute, int second, time_t* tmt)
{
  struct tm tmt2;
  memset(&tmt2, 0, sizeof(tmt2));
  tmt2.tm_sec = second;
  tmt2.tm_min = minute;
  tmt2.tm_hour = hour;
  tmt2.tm_mday = day;
  tmt2.tm_mon = month;
  tmt2.tm_year = year - 1900;
  tmt2.tm_wday = 0;
  tmt2.tm_yday = 0;
  tmt2.tm_isdst = -1;
  *tmt = mktime(&tmt2);
  return true;
}

} // namespace

bool SystemTools::MakeDirectory(const char* path)
{
  if (!path) {
    return false;
  }
  if (SystemTools::FileExists(path)) {
    if (SystemTools::FileIsDirectory(path)) {
      return true;
    }
    errno = ENOTDIR;
    return false;
  }
  std::string dir = path;
  if (dir.empty()) {
    return false;
  }
  SystemTools::ConvertToUnixSlashes(dir);
  std::string::size_type colon = dir.find(':');
  return MakeDirectoryChain(dir, colon == std::string::npos ? 0 : colon);
}

bool SystemTools::MakeDirectoryAsNamed(const char* path)
{
  if (!path || !*path) {
    return false;
  }
  return SystemTools::FileIsDirectoryAsNamed(path) || MakeDirectoryChain(path, 0);
}

bool SystemTools::SameFile(const char* file1, const char* file2)
{
  if (!file1 || !file2) {
    return false;
  }
  struct stat st1;
  struct stat st2;
  if (stat(file1, &st1) != 0 || stat(file2, &st2) != 0) {
    return false;
  }
  return st1.st_dev == st2.st_dev && st1.st_ino == st2.st_ino && st1.st_size == st2.st_size;
}

bool SystemTools::FileExists(const char* filename)
{
  if (!filename || !*filename) {
    return false;
  }
  return access(filename, R_OK) == 0;
}

bool SystemTools::FileExists(const char* filename, bool isFile)
{
  if (!SystemTools::FileExists(filename)) {
    return false;
  }
  return !isFile || !SystemTools::FileIsDirectory(filename);
}

bool SystemTools::FileIsRegular(const char* name)
{
  struct stat st;
  return name && stat(name, &st) == 0 && S_ISREG(st.st_mode);
}

bool SystemTools::FileIsFIFO(const char* name)
{
  struct stat st;
  return name && stat(name, &st) == 0 && S_ISFIFO(st.st_mode);
}

bool SystemTools::FileIsDirectory(const char* name)
{
  if (!name || !*name) {
    return false;
  }
  std::string path = name;
  if (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) {
    path.pop_back();
  }
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool SystemTools::FileIsDirectoryAsNamed(const char* name)
{
  struct stat st;
  return name && stat(name, &st) == 0 && S_ISDIR(st.st_mode);
}

bool SystemTools::FileIsSymlink(const char* name)
{
  if (!name) {
    return false;
  }
  struct stat st;
  return lstat(name, &st) == 0 && S_ISLNK(st.st_mode);
}

bool SystemTools::CreateSymlink(const char* origName, const char* newName)
{
  if (!origName || !newName) {
    return false;
  }
  return symlink(origName, newName) == 0;
}

bool SystemTools::ReadSymlink(const char* newName, std::string& origName)
{
  if (!newName) {
    return false;
  }
  // readlink does not say whether it cut the target, so grow until it fits with room left.
  std::vector<char> buffer(1024);
  for (;;) {
    ssize_t n = readlink(newName, buffer.data(), buffer.size());
    if (n < 0) {
      return false;
    }
    if (static_cast<size_t>(n) < buffer.size()) {
      origName.assign(buffer.data(), static_cast<size_t>(n));
      return true;
    }
    buffer.resize(buffer.size() * 2);
  }
}

bool SystemTools::Touch(const char* filename, bool create)
{
  if (!filename) {
    return false;
  }
  if (create && !SystemTools::FileExists(filename)) {
    FILE* file = fopen(filename, "a+b");
    if (!file) {
      return false;
    }
    fclose(file);
    return true;
  }
  struct stat st;
  if (stat(filename, &st) != 0) {
    return false;
  }
  // Leaving the access time out keeps it to the nanosecond; the kernel's now has full precision.
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = 0;
  times[1].tv_nsec = UTIME_NOW;
  return utimensat(AT_FDCWD, filename, times, 0) == 0;
}

bool SystemTools::FileTimeCompare(const char* file1, const char* file2, int* result)
{
  if (result) {
    *result = 0;
  }
  if (!file1 || !file2 || !result) {
    return false;
  }
  struct stat st1;
  struct stat st2;
  if (stat(file1, &st1) != 0 || stat(file2, &st2) != 0) {
    return false;
  }
  if (st1.st_mtim.tv_sec != st2.st_mtim.tv_sec) {
    *result = st1.st_mtim.tv_sec < st2.st_mtim.tv_sec ? -1 : 1;
  } else if (st1.st_mtim.tv_nsec != st2.st_mtim.tv_nsec) {
    *result = st1.st_mtim.tv_nsec < st2.st_mtim.tv_nsec ? -1 : 1;
  }
  return true;
}

bool SystemTools::CopyFileIfDifferent(const char* source, const char* destination)
{
  if (!source || !destination) {
    return false;
  }
  if (SystemTools::FileIsDirectoryAsNamed(destination)) {
    std::string inside = InsideDirectory(destination, source);
    if (SystemTools::FilesDiffer(source, inside.c_str())) {
      return SystemTools::CopyFileAlways(source, destination);
    }
    return true;
  }
  if (SystemTools::FilesDiffer(source, destination)) {
    return SystemTools::CopyFileAlways(source, destination);
  }
  return true;
}

bool SystemTools::FilesDiffer(const char* source, const char* destination)
{
  if (!source || !destination) {
    return true;
  }
  struct stat st1;
  struct stat st2;
  if (stat(source, &st1) != 0 || stat(destination, &st2) != 0) {
    return true;
  }
  if (st1.st_size != st2.st_size || (st1.st_mode & S_IFMT) != (st2.st_mode & S_IFMT)) {
    return true;
  }
  if (st1.st_size == 0) {
    return false;
  }
  FILE* f1 = fopen(source, "rb");
  if (!f1) {
    return true;
  }
  FILE* f2 = fopen(destination, "rb");
  if (!f2) {
    fclose(f1);
    return true;
  }
  bool differ = false;
  char buffer1[CopyBlockSize];
  char buffer2[CopyBlockSize];
  // A short read, whatever its cause, means the files cannot be shown equal.
  for (off_t left = st1.st_size; left > 0 && !differ;) {
    size_t want =
      left < static_cast<off_t>(CopyBlockSize) ? static_cast<size_t>(left) : CopyBlockSize;
    if (fread(buffer1, 1, want, f1) != want || fread(buffer2, 1, want, f2) != want ||
        memcmp(buffer1, buffer2, want) != 0) {
      differ = true;
    }
    left -= static_cast<off_t>(want);
  }
  fclose(f1);
  fclose(f2);
  return differ;
}

void SystemTools::WatchCopyTemporaries(CopyTemporaryWatch watch, CopyTemporaryRelease release)
{
  TemporaryWatch = watch;
  TemporaryRelease = release;
}

bool SystemTools::CopyFileAlways(const char* source, const char* destination)
{
  if (!source || !destination) {
    return false;
  }
  if (SystemTools::SameFile(source, destination)) {
    return true;
  }
  std::string realDestination = destination;
  if (SystemTools::FileExists(destination) && SystemTools::FileIsDirectoryAsNamed(destination)) {
    realDestination = InsideDirectory(destination, source);
    // Copying a file into the directory that holds it: nothing to do.
    if (SystemTools::SameFile(source, realDestination.c_str())) {
      return true;
    }
  }
  // The copy is opened at the name as it stands, where a backslash is an ordinary character, so
  // its directory is the text before the last "/", made as it stands too.
  std::string::size_type const slash = realDestination.rfind('/');
  if (slash != std::string::npos) {
    SystemTools::MakeDirectoryAsNamed(slash == 0 ? "/" : realDestination.substr(0, slash).c_str());
  }
  return CopyOnto(source, realDestination.c_str());
}

bool SystemTools::CopyAFile(const char* source, const char* destination, bool always)
{
  if (always) {
    return SystemTools::CopyFileAlways(source, destination);
  }
  return SystemTools::CopyFileIfDifferent(source, destination);
}

bool SystemTools::CopyFileContents(const char* source, int destination)
{
  int in = source ? open(source, O_RDONLY | O_CLOEXEC) : -1;
  if (in < 0) {
    return false;
  }
  bool ok = CopyContents(in, destination);
  CloseKeepingErrno(in);
  return ok;
}

bool SystemTools::WriteContents(const std::string& text, int destination, size_t* written)
{
  return WriteAll(destination, text.data(), text.size(), written);
}

bool SystemTools::CopyADirectory(const char* source, const char* destination, bool always)
{
  if (!source || !destination) {
    return false;
  }
  // The destination is a path a user writes; the names below it are read from disk.
  std::string top = destination;
  SystemTools::ConvertToUnixSlashes(top);
  // A tree copied onto itself is already in place.
  struct stat from;
  struct stat to;
  if (stat(source, &from) == 0 && S_ISDIR(from.st_mode) && stat(top.c_str(), &to) == 0 &&
      from.st_dev == to.st_dev && from.st_ino == to.st_ino) {
    return true;
  }
  DirectoryStack active;
  return CopyTree(source, top.c_str(), always, active);
}

unsigned long SystemTools::FileLength(const char* filename)
{
  struct stat st;
  if (!filename || stat(filename, &st) != 0) {
    return 0;
  }
  return static_cast<unsigned long>(st.st_size);
}

int SystemTools::Strucmp(const char* s1, const char* s2)
{
  // Only ASCII letters change, as tolower does in the default locale, without its undefined
  // behaviour for negative bytes.
  auto lower = [](char c) {
    int v = static_cast<signed char>(c);
    return (v >= 'A' && v <= 'Z') ? v - 'A' + 'a' : v;
  };
  while (*s1 && lower(*s1) == lower(*s2)) {
    ++s1;
    ++s2;
  }
  return lower(*s1) - lower(*s2);
}

long SystemTools::ModifiedTime(const char* filename)
{
  struct stat st;
  if (!filename || stat(filename, &st) != 0) {
    return 0;
  }
  return static_cast<long>(st.st_mtime);
}

long SystemTools::CreationTime(const char* filename)
{
  struct stat st;
  if (!filename || stat(filename, &st) != 0) {
    return 0;
  }
  return st.st_ctime >= 0 ? static_cast<long>(st.st_ctime) : 0;
}

bool SystemTools::ConvertDateMacroString(const char* str, time_t* tmt)
{
  // Layout "Mmm dd yyyy"; a text too short to hold every field is refused.
  if (!str || !tmt || strlen(str) != 11) {
    return false;
  }
  char buffer[12];
  strcpy(buffer, str);
  buffer[3] = 0;
  int month;
  if (!MonthFromLetters(buffer, month)) {
    return false;
  }
  int day = ReadNumber(buffer + 4);
  int year = ReadNumber(buffer + 7);
  return MakeLocalTime(year, month, day, 0, 0, 0, tmt);
}

bool SystemTools::ConvertTimeStampMacroString(const char* str, time_t* tmt)
{
  // Layout "Www Mmm dd hh:mm:ss yyyy"; a text too short to hold every field is refused.
  if (!str || !tmt || strlen(str) > 26 || strlen(str) < 24) {
    return false;
  }
  char buffer[27];
  strcpy(buffer, str);
  buffer[7] = 0;
  int month;
  if (!MonthFromLetters(buffer + 4, month)) {
    return false;
  }
  int day = ReadNumber(buffer + 8);
  int hour = ReadNumber(buffer + 11);
  int minute = ReadNumber(buffer + 14);
  int second = ReadNumber(buffer + 17);
  int year = ReadNumber(buffer + 20);
  return MakeLocalTime(year, month, day, hour, minute, second, tmt);
}

std::string SystemTools::GetLastSystemError()
{
  return strerror(errno);
}

bool SystemTools::RemoveFile(const char* source)
{
  return source && unlink(source) == 0;
}

bool SystemTools::RemoveADirectory(const char* source)
{
  if (!source) {
    return false;
  }
  // A link to a directory is removed as a link: its target's contents are not ours to delete.
  if (SystemTools::FileIsSymlink(source)) {
    return unlink(source) == 0;
  }
  mode_t mode;
  if (SystemTools::GetPermissions(source, mode)) {
    SystemTools::SetPermissions(source, mode | S_IWUSR);
  }
  Directory dir;
  dir.Load(source);
  for (unsigned long i = 0; i < dir.GetNumberOfFiles(); ++i) {
    const char* name = dir.GetFile(i);
    if (Directory::IsDotOrDotDot(name)) {
      continue;
    }
    std::string entry = Directory::JoinEntry(source, name);
    // Most entries are files: unlinking first spares them a status query. Links go as links,
    // so the walk never leaves the tree nor loops; only a real directory refuses the unlink.
    if (unlink(entry.c_str()) == 0) {
      continue;
    }
    bool const isDirectory = (errno == EISDIR || errno == EPERM) &&
      !SystemTools::FileIsSymlink(entry.c_str()) &&
      SystemTools::FileIsDirectoryAsNamed(entry.c_str());
    if (!isDirectory || !SystemTools::RemoveADirectory(entry.c_str())) {
      return false;
    }
  }
  return rmdir(source) == 0;
}

size_t SystemTools::GetMaximumFilePathLength()
{
  return 1024;
}

bool SystemTools::GetPermissions(const char* file, mode_t& mode)
{
  struct stat st;
  if (!file || stat(file, &st) != 0) {
    return false;
  }
  mode = st.st_mode;
  return true;
}

bool SystemTools::SetPermissions(const char* file, mode_t mode)
{
  if (!file || !SystemTools::FileExists(file)) {
    return false;
  }
  return chmod(file, mode) == 0;
}

} // namespace plsys
