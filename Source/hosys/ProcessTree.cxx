#include "hosys/ProcessTree.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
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
// Between two readings of the process table while waiting.
constexpr useconds_t PollMicroseconds = 2000;

struct ProcessEntry
{
  long Parent = 0;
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

// Reads /proc/<pid>/stat with plain system calls (another thread may hold stdio's locks).  The
// command name in parentheses may hold any character, so the fields are read after its last ")".
bool ReadEntry(const char* pid, ProcessEntry& entry)
{
  char path[64] = "/proc/";
  std::strncat(path, pid, sizeof(path) - 12);
  std::strcat(path, "/stat");
  int const fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  char buffer[512];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof(buffer) - 1)) < 0 && errno == EINTR) {
  }
  close(fd);
  if (n <= 0) {
    return false;
  }
  buffer[n] = '\0';
  const char* const close = std::strrchr(buffer, ')');
  if (!close || close[1] != ' ' || !close[2] || close[3] != ' ') {
    return false;
  }
  entry.State = close[2];
  entry.Parent = std::strtol(close + 4, nullptr, 10);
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

// The processes below root in table, each after its parent.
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
      if (seen.insert(child).second) {
        below.push_back(child);
        pending.push_back(child);
      }
    }
  }
  return below;
}

// Stops the whole tree below root, so that it neither forks nor writes, and gives the tree as
// it stands once every process of it is stopped (or the bound came).
std::vector<long> Freeze(long root, ProcessTable& table, Clock::time_point until)
{
  std::unordered_set<long> stopped;
  for (;;) {
    table = ReadTable();
    std::vector<long> below = Descendants(table, root);
    bool settled = true;
    for (long pid : below) {
      if (!IsFrozen(table[pid].State)) {
        settled = false;
        if (stopped.insert(pid).second) {
          kill(static_cast<pid_t>(pid), SIGSTOP);
        }
      }
    }
    if (settled || Clock::now() >= until) {
      return below;
    }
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

void Signal(std::vector<long> const& pids, int sig)
{
  for (long pid : pids) {
    kill(static_cast<pid_t>(pid), sig);
    kill(static_cast<pid_t>(pid), SIGCONT);
  }
}

// Waits until every process of level has ended, or until `until`.  A process new below root
// meanwhile was started by one the level let run again: it ends with the level.  Gives what
// still runs.
std::vector<long> AwaitLevel(long root,
                             std::vector<long> level,
                             std::unordered_set<long>& known,
                             Clock::time_point until)
{
  for (;;) {
    ProcessTable const table = ReadTable();
    for (long pid : Descendants(table, root)) {
      if (!HasEnded(table, pid) && known.insert(pid).second) {
        kill(static_cast<pid_t>(pid), SIGTERM);
        level.push_back(pid);
      }
    }
    level.erase(std::remove_if(
                  level.begin(), level.end(), [&table](long pid) { return HasEnded(table, pid); }),
                level.end());
    if (level.empty() || Clock::now() >= until) {
      return level;
    }
    usleep(PollMicroseconds);
  }
}

} // namespace

void ProcessTree::EndBelow(long root, std::chrono::milliseconds bound)
{
  auto const deadline = Clock::now() + bound;
#ifdef PR_SET_CHILD_SUBREAPER
  // What a process of the tree leaves while it is being ended stays in the tree.
  if (root == static_cast<long>(getpid())) {
    prctl(PR_SET_CHILD_SUBREAPER, 1);
  }
#endif
  ProcessTable table;
  std::vector<long> const below = Freeze(root, table, deadline);
  std::unordered_map<long, int> const height = Heights(table, below);
  int top = -1;
  for (auto const& process : height) {
    top = std::max(top, process.second);
  }
  std::unordered_set<long> known(below.begin(), below.end());
  for (int level = 0; level <= top; ++level) {
    std::vector<long> members;
    for (long pid : below) {
      if (height.at(pid) == level && !HasEnded(table, pid)) {
        members.push_back(pid);
      }
    }
    Signal(members, SIGTERM);
    auto const until = std::max(deadline, Clock::now() + LevelGrace);
    std::vector<long> const running = AwaitLevel(root, members, known, until);
    if (!running.empty()) {
      Signal(running, SIGKILL);
      AwaitLevel(root, running, known, Clock::now() + KillGrace);
    }
  }
}

} // namespace plsys
