#include "Pruvo/plPruvoTestMark.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <unordered_set>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Process handles through the system calls: the C library's header for them lacks C linkage
// for C++ in some versions and is missing in older ones.
int OpenHandle(pid_t pid)
{
  return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

void Signal(int handle, int sig)
{
  syscall(SYS_pidfd_send_signal, handle, sig, nullptr, 0);
}

// Its value lists the marks of the tests a process descends from, separated by colons.
const char* const MarkVariable = "PRUVO_TEST_MARKS";

// The environment a process was started with; empty when it cannot be read.
std::string ReadEnvironment(int proc, const char* pid)
{
  std::string path = std::string(pid) + "/environ";
  int fd = openat(proc, path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return std::string();
  }
  std::string environment;
  char buffer[4096];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof(buffer));
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      break;
    }
    environment.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return environment;
}

// Whether an environment (entries ended by NUL bytes) lists the mark in the variable.
bool Carries(const std::string& environment, const std::string& token)
{
  const std::string name = std::string(MarkVariable) + "=";
  for (size_t at = 0; at < environment.size();) {
    size_t end = environment.find('\0', at);
    if (end == std::string::npos) {
      end = environment.size();
    }
    if (environment.compare(at, name.size(), name) == 0) {
      size_t value = at + name.size();
      std::string marks = ":" + environment.substr(value, end - value) + ":";
      return marks.find(":" + token + ":") != std::string::npos;
    }
    at = end + 1;
  }
  return false;
}

bool IsProcessId(const char* name)
{
  if (!*name) {
    return false;
  }
  for (; *name; ++name) {
    if (*name < '0' || *name > '9') {
      return false;
    }
  }
  return true;
}

// Opens a handle on each process of this user but pruvo that carries the mark and is not in
// `seen`, and adds it there.  The handle is opened before the environment is read, so that it
// names the process that was read, also when its id is reused meanwhile.
std::vector<int> OpenCarriers(const std::string& token, std::unordered_set<pid_t>& seen)
{
  std::vector<int> handles;
  DIR* dir = opendir("/proc");
  if (!dir) {
    return handles;
  }
  int proc = dirfd(dir);
  uid_t user = geteuid();
  pid_t self = getpid();
  while (struct dirent* entry = readdir(dir)) {
    if (!IsProcessId(entry->d_name)) {
      continue;
    }
    pid_t pid = static_cast<pid_t>(std::strtol(entry->d_name, nullptr, 10));
    struct stat st;
    if (pid == self || seen.count(pid) || fstatat(proc, entry->d_name, &st, 0) != 0 ||
        st.st_uid != user) {
      continue;
    }
    int handle = OpenHandle(pid);
    if (handle < 0) {
      continue;
    }
    if (Carries(ReadEnvironment(proc, entry->d_name), token)) {
      seen.insert(pid);
      handles.push_back(handle);
    } else {
      close(handle);
    }
  }
  closedir(dir);
  return handles;
}

} // namespace

plPruvoTestMark::plPruvoTestMark()
{
  // The process id tells apart the runs alive at once, the clock a later run that got the
  // same id, the count the tests of one run.
  static unsigned long count = 0;
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  this->Token = std::to_string(getpid()) + "." + std::to_string(now.tv_sec) + "." +
    std::to_string(now.tv_nsec) + "." + std::to_string(++count);
}

plPruvoTestMark::Carried::Carried(const plPruvoTestMark& mark)
{
  const char* inherited = std::getenv(MarkVariable);
  this->HadInherited = inherited != nullptr;
  this->Inherited = inherited ? inherited : "";
  std::string marks = this->Inherited.empty() ? mark.Token : this->Inherited + ":" + mark.Token;
  setenv(MarkVariable, marks.c_str(), 1);
}

plPruvoTestMark::Carried::~Carried()
{
  if (this->HadInherited) {
    setenv(MarkVariable, this->Inherited.c_str(), 1);
  } else {
    unsetenv(MarkVariable);
  }
}

void plPruvoTestMark::KillCarriers() const
{
  // A carrier found by a later search may have been started by one not yet stopped; once a
  // search finds no new one, every carrier is stopped and none can start more.
  std::unordered_set<pid_t> seen;
  std::vector<int> stopped;
  for (std::vector<int> found = OpenCarriers(this->Token, seen); !found.empty();
       found = OpenCarriers(this->Token, seen)) {
    for (int handle : found) {
      Signal(handle, SIGSTOP);
      stopped.push_back(handle);
    }
  }
  for (int handle : stopped) {
    Signal(handle, SIGKILL);
    close(handle);
  }
}
