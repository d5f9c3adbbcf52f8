#include "hosys/ProcessTree.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace plsys {

namespace {

using Clock = std::chrono::steady_clock;

// How long the processes of a level get to end by SIGTERM once the bound has passed, and how
// long SIGKILL may take.
constexpr std::chrono::milliseconds LevelGrace(1000);
constexpr std::chrono::milliseconds KillGrace(1000);
// How long the tree may take to stop: a process that cannot (one held in vfork() by a child
// stopped before it ran its program, another user's) is ended unfrozen after that.
constexpr std::chrono::milliseconds FreezeBound(1000);
// Between two readings of the process table while waiting, and at most while waiting long.
constexpr useconds_t PollMicroseconds = 2000;
constexpr useconds_t MaxPollMicroseconds = 20000;

struct ProcessEntry
{
  long Parent = 0;
  long Session = 0;
  char State = 0;
};

// Every process's parent and state.
using ProcessTable = std::unordered_map<long, ProcessEntry>;

// A process that can no longer run: ended (a zombie) or gone from the table.
bool HasEnded(ProcessTable const& table, long pid)
{
  auto const it = table.find(pid);
  return it == table.end() || it->second.State == 'Z' || it->second.State == 'X';
}

bool IsFrozen(char state)
{
  return state == 'T' || state == 't' || state == 'Z' || state == 'X';
}

// Opens /proc/<pid>/<file> for reading with a plain system call (another thread may hold
// stdio's locks); -1 when it cannot.
int OpenProcessFile(const char* pid, const char* file)
{
  char path[64] = "/proc/";
  std::strncat(path, pid, 24);
  std::strcat(path, "/");
  std::strncat(path, file, 24);
  return open(path, O_RDONLY | O_CLOEXEC);
}

// Reads /proc/<pid>/<file> into buffer, ended by a null.  Gives whether it read anything.
bool ReadProcessFile(const char* pid, const char* file, char* buffer, size_t size)
{
  int const fd = OpenProcessFile(pid, file);
  if (fd < 0) {
    return false;
  }
  ssize_t n;
  while ((n = read(fd, buffer, size - 1)) < 0 && errno == EINTR) {
  }
  close(fd);
  if (n <= 0) {
    return false;
  }
  buffer[n] = '\0';
  return true;
}

// The command name in parentheses may hold any character, so the fields are read after its
// last ")".
bool ReadEntry(const char* pid, ProcessEntry& entry)
{
  char buffer[512];
  if (!ReadProcessFile(pid, "stat", buffer, sizeof(buffer))) {
    return false;
  }
  const char* const close = std::strrchr(buffer, ')');
  if (!close || close[1] != ' ' || !close[2] || close[3] != ' ') {
    return false;
  }
  // State, parent, process group, session.
  entry.State = close[2];
  char* next = nullptr;
  entry.Parent = std::strtol(close + 4, &next, 10);
  std::strtol(next, &next, 10);
  entry.Session = std::strtol(next, nullptr, 10);
  return true;
}

ProcessTable ReadTable()
{
  ProcessTable table;
  DIR* proc = opendir("/proc");
  if (!proc) {
    return table;
  }
  while (struct dirent* item = readdir(proc)) {
    ProcessEntry entry;
    if (item->d_name[0] >= '1' && item->d_name[0] <= '9' && ReadEntry(item->d_name, entry)) {
      table.emplace(std::atol(item->d_name), entry);
    }
  }
  closedir(proc);
  return table;
}

// Adds to table the children that /proc/self/task/<task>/children lists for the task.  Gives
// whether it could be read (the kernel may not have it).
bool ReadTaskChildren(const char* task, ProcessTable& table)
{
  char where[24] = "self/task/";
  std::strncat(where, task, sizeof(where) - 1 - std::strlen(where));
  int const fd = OpenProcessFile(where, "children");
  if (fd < 0) {
    return false;
  }
  // Ids may be split between two reads: the digits of one are carried over.
  char buffer[4096];
  size_t carried = 0;
  ssize_t n;
  while ((n = read(fd, buffer + carried, sizeof(buffer) - 1 - carried)) > 0 ||
         (n < 0 && errno == EINTR)) {
    size_t const end = carried + static_cast<size_t>(std::max<ssize_t>(n, 0));
    size_t start = 0;
    for (size_t i = 0; i < end; ++i) {
      if (buffer[i] == ' ' || buffer[i] == '\n') {
        buffer[i] = '\0';
        ProcessEntry entry;
        if (i > start && ReadEntry(buffer + start, entry)) {
          table.emplace(std::atol(buffer + start), entry);
        }
        start = i + 1;
      }
    }
    carried = end - start;
    std::memmove(buffer, buffer + start, carried);
  }
  close(fd);
  return n == 0;
}

// This process and its children, read from the children lists of its tasks: far less to read
// than the whole table, which is read instead when the lists cannot be.
ProcessTable ReadOwnChildren()
{
  ProcessTable table;
  ProcessEntry self;
  DIR* tasks = ReadEntry("self", self) ? opendir("/proc/self/task") : nullptr;
  if (!tasks) {
    return ReadTable();
  }
  table.emplace(static_cast<long>(getpid()), self);
  bool whole = true;
  while (struct dirent* item = readdir(tasks)) {
    if (item->d_name[0] != '.') {
      whole = ReadTaskChildren(item->d_name, table) && whole;
    }
  }
  closedir(tasks);
  return whole ? table : ReadTable();
}

// Whether the process runs in a session of its own, not root's: a daemon (daemon(3), setsid),
// which neither a stop of root's process group nor its SIGKILL reaches.
bool InOtherSession(ProcessTable const& table, long root, ProcessEntry const& process)
{
  auto const it = table.find(root);
  return it != table.end() && process.Session != it->second.Session;
}

// The processes below root in table, each after its parent.  A daemon that came to root as
// the subreaper of what its starter left is no longer part of the tree.
std::vector<long> Descendants(ProcessTable const& table, long root)
{
  std::unordered_map<long, std::vector<long>> children;
  for (auto const& process : table) {
    children[process.second.Parent].push_back(process.first);
  }
  std::vector<long> below;
  std::unordered_set<long> seen = { root };
  std::vector<long> pending = { root };
  while (!pending.empty()) {
    long const parent = pending.back();
    pending.pop_back();
    auto const it = children.find(parent);
    if (it == children.end()) {
      continue;
    }
    for (long child : it->second) {
      // A table read while processes come and go may hold a cycle of reused ids.
      if (parent == root && InOtherSession(table, root, table.at(child))) {
        continue;
      }
      if (seen.insert(child).second) {
        below.push_back(child);
        pending.push_back(child);
      }
    }
  }
  return below;
}

// Adds to known the processes of below it did not hold yet, and gives them.  A table is listed
// before each process's state is read, so one that forked and ended in between reads as ended
// while its child is not yet listed.  A reading of the tree is therefore whole only once the
// next listing holds nothing new: the processes it read as ended or stopped can fork no more,
// and what an ended one left comes to root (or to a subreaper of the tree), which is listed.
std::vector<long> AddNew(std::vector<long> const& below, std::unordered_set<long>& known)
{
  std::vector<long> added;
  for (long pid : below) {
    if (known.insert(pid).second) {
      added.push_back(pid);
    }
  }
  return added;
}

// Stops the whole tree below root, so that it neither forks nor writes, and gives the tree as
// it stands once every process of it is stopped (or the bound came).  Adds each process seen to
// known.
std::vector<long> Freeze(long root,
                         ProcessTable& table,
                         std::unordered_set<long>& known,
                         Clock::time_point until)
{
  std::unordered_set<long> stopped;
  bool wasSettled = false;
  for (;;) {
    table = ReadTable();
    std::vector<long> below = Descendants(table, root);
    bool const grew = !AddNew(below, known).empty();
    bool settled = true;
    for (long pid : below) {
      // One in a session of its own would stay stopped if a SIGKILL to root's process group
      // ended the rest before it: it is ended unfrozen, in its turn.
      if (!IsFrozen(table[pid].State) && !InOtherSession(table, root, table[pid])) {
        settled = false;
        if (stopped.insert(pid).second) {
          kill(static_cast<pid_t>(pid), SIGSTOP);
        }
      }
    }
    if ((settled && wasSettled && !grew) || Clock::now() >= until) {
      return below;
    }
    wasSettled = settled;
    usleep(PollMicroseconds / 2);
  }
}

// The height of each process of the frozen tree: 0 for one with nothing below it, else one
// more than the highest below it.  `below` lists each process after its parent.
std::unordered_map<long, int> Heights(ProcessTable const& table, std::vector<long> const& below)
{
  std::unordered_map<long, int> height;
  for (long pid : below) {
    height.emplace(pid, 0);
  }
  for (auto it = below.rbegin(); it != below.rend(); ++it) {
    auto const parent = height.find(table.at(*it).Parent);
    if (parent != height.end()) {
      parent->second = std::max(parent->second, height[*it] + 1);
    }
  }
  return height;
}

// Whether the process ignores SIGTERM, as the SigIgn mask of /proc/<pid>/status says.
bool IgnoresTermination(long pid)
{
  char id[24] = {};
  std::to_chars(id, id + sizeof(id) - 1, pid);
  char buffer[4096];
  if (!ReadProcessFile(id, "status", buffer, sizeof(buffer))) {
    return false;
  }
  const char* const line = std::strstr(buffer, "\nSigIgn:");
  if (!line) {
    return false;
  }
  unsigned long long const ignored = std::strtoull(line + 9, nullptr, 16);
  return (ignored >> (SIGTERM - 1) & 1) != 0;
}

// Sends sig to a frozen process and lets it run to act on it.
void Signal(long pid, int sig)
{
  kill(static_cast<pid_t>(pid), sig);
  kill(static_cast<pid_t>(pid), SIGCONT);
}

// Lets the processes of a level end by SIGTERM.  One that ignores it gets SIGKILL at once:
// waiting could not change what it does, only let it go on writing, also after a make above it
// that got the signal itself (a stop of the whole process group) deleted what it writes.
void SignalLevel(std::vector<long> const& level)
{
  for (long pid : level) {
    Signal(pid, IgnoresTermination(pid) ? SIGKILL : SIGTERM);
  }
}

// Waits until every process of level has ended, or until `until`.  A process new below root
// meanwhile was started by one the level let run again (a shell's clean-up on SIGTERM, say): it
// belongs to the level and is waited for with it, also when its starter read as ended before it
// was listed (see AddNew).  Gives what still runs.
std::vector<long> AwaitLevel(long root,
                             std::vector<long> level,
                             std::unordered_set<long>& known,
                             Clock::time_point until)
{
  bool wasEnded = false;
  for (;;) {
    ProcessTable const table = ReadTable();
    std::vector<long> const added = AddNew(Descendants(table, root), known);
    for (long pid : added) {
      if (!HasEnded(table, pid)) {
        level.push_back(pid);
      }
    }
    level.erase(std::remove_if(
                  level.begin(), level.end(), [&table](long pid) { return HasEnded(table, pid); }),
                level.end());
    bool const ended = level.empty();
    if ((ended && wasEnded && added.empty()) || Clock::now() >= until) {
      return level;
    }
    wasEnded = ended;
    usleep(PollMicroseconds);
  }
}

} // namespace

void ProcessTree::AdoptOrphans()
{
#ifdef PR_SET_CHILD_SUBREAPER
  prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0);
#endif
}

void ProcessTree::EndBelow(long root, std::chrono::milliseconds bound)
{
  auto const deadline = Clock::now() + bound;
  // What a process of the tree leaves while it is being ended stays in the tree.
  if (root == static_cast<long>(getpid())) {
    AdoptOrphans();
  }
  ProcessTable table;
  std::unordered_set<long> known;
  std::vector<long> const below =
    Freeze(root, table, known, std::min(deadline, Clock::now() + FreezeBound));
  std::unordered_map<long, int> const height = Heights(table, below);
  std::vector<std::vector<long>> levels;
  for (long pid : below) {
    size_t const level = static_cast<size_t>(height.at(pid));
    if (levels.size() <= level) {
      levels.resize(level + 1);
    }
    if (!HasEnded(table, pid)) {
      levels[level].push_back(pid);
    }
  }
  for (std::vector<long> const& members : levels) {
    SignalLevel(members);
    auto const until = std::max(deadline, Clock::now() + LevelGrace);
    std::vector<long> const running = AwaitLevel(root, members, known, until);
    if (!running.empty()) {
      for (long pid : running) {
        Signal(pid, SIGKILL);
      }
      AwaitLevel(root, running, known, Clock::now() + KillGrace);
    }
  }
}

bool ProcessTree::AwaitAdopted(long kept, int sig, std::chrono::milliseconds bound)
{
  long const self = static_cast<long>(getpid());
  std::unordered_set<long> handed;
  auto deadline = Clock::time_point::max();
  useconds_t pause = PollMicroseconds;
  bool wasRunning = true;
  for (;;) {
    // A process below a child that runs has every process between running as well, and what
    // an ended one left came to this process: the children tell what runs.
    ProcessTable const table = ReadOwnChildren();
    bool running = false;
    for (long pid : Descendants(table, self)) {
      bool const ended = HasEnded(table, pid);
      if (pid != kept && table.at(pid).Parent == self) {
        if (ended) {
          waitpid(static_cast<pid_t>(pid), nullptr, WNOHANG);
        } else if (handed.insert(pid).second) {
          kill(static_cast<pid_t>(pid), sig);
        }
      }
      running = running || !ended;
    }
    // A listing read while children come and go may miss one: nothing runs once two say so.
    if (!running && !wasRunning) {
      return true;
    }
    wasRunning = running;
    if (deadline == Clock::time_point::max() && HasEnded(table, kept)) {
      deadline = Clock::now() + bound;
      pause = PollMicroseconds;
    }
    if (Clock::now() >= deadline) {
      return false;
    }
    // A child that runs long (a step that ignores Ctrl-C) is looked at less often.
    usleep(pause);
    pause = std::min(pause * 2, MaxPollMicroseconds);
  }
}

} // namespace plsys
