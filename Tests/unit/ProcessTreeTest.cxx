#include "hosys/ProcessTree.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

bool Exists(const char* path)
{
  struct stat st;
  return stat(path, &st) == 0;
}

// A process that is gone or only a zombie no longer runs.
bool Runs(pid_t pid)
{
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) {
    return false;
  }
  std::string::size_type const paren = line.rfind(')');
  return paren != std::string::npos && paren + 2 < line.size() && line[paren + 2] != 'Z';
}

bool WaitFor(bool (*ready)(), double seconds)
{
  auto const until = Clock::now() + std::chrono::duration<double>(seconds);
  while (!ready()) {
    if (Clock::now() >= until) {
      return false;
    }
    usleep(10000);
  }
  return true;
}

// Starts a process that runs body and then waits for signals.
template<typename Body>
pid_t Spawn(Body body)
{
  pid_t const pid = fork();
  if (pid == 0) {
    body();
    for (;;) {
      pause();
    }
  }
  return pid;
}

void RunShell(const char* script)
{
  execl("/bin/sh", "sh", "-c", script, static_cast<char*>(nullptr));
  _exit(127);
}

void RemoveOutputAndExit(int)
{
  unlink("out.txt");
  _exit(0);
}

pid_t ReadPid(const char* path)
{
  std::ifstream in(path);
  long pid = 0;
  in >> pid;
  return static_cast<pid_t>(pid);
}

} // namespace

// The process above a writer acts as make does on SIGTERM: it deletes the output.  Ended
// leaves first, it does so only once the writer no longer runs, so the output stays deleted.
TEST(ProcessTree, EndsWritersBeforeTheProcessAboveThem)
{
  for (int round = 0; round < 5; ++round) {
    unlink("out.txt");
    pid_t const root = Spawn([] {
      Spawn([] {
        signal(SIGTERM, RemoveOutputAndExit);
        // A shell's child that writes without end, as a command's own process does, and once
        // more when it is told to stop.
        Spawn([] {
          RunShell("sh -c 'trap \"echo last >> out.txt; exit 1\" TERM;"
                   " while :; do echo line >> out.txt; done'");
        });
      });
    });
    ASSERT_TRUE(WaitFor([] { return Exists("out.txt"); }, 20));
    plsys::ProcessTree::EndBelow(root, std::chrono::milliseconds(5000));
    usleep(200000);
    EXPECT_FALSE(Exists("out.txt")) << "round " << round;
    EXPECT_TRUE(Runs(root));
    kill(root, SIGKILL);
    waitpid(root, nullptr, 0);
  }
}

// A process that goes on after SIGTERM gets SIGKILL at the bound; the levels above it still
// end.
TEST(ProcessTree, KillsWhatOutlivesTheBound)
{
  pid_t const root = Spawn([] {
    Spawn([] {
      RunShell(
        "echo $$ > shell.pid;"
        " sh -c 'trap : TERM; echo $$ > trapped.pid; while :; do sleep 0.1; done' & sleep 60");
    });
  });
  ASSERT_TRUE(WaitFor([] { return ReadPid("trapped.pid") > 0 && ReadPid("shell.pid") > 0; }, 20));
  pid_t const shell = ReadPid("shell.pid");
  pid_t const trapped = ReadPid("trapped.pid");
  auto const start = Clock::now();
  plsys::ProcessTree::EndBelow(root, std::chrono::milliseconds(500));
  double const took = std::chrono::duration<double>(Clock::now() - start).count();
  EXPECT_GE(took, 0.5);
  EXPECT_LT(took, 15);
  EXPECT_FALSE(Runs(trapped));
  EXPECT_FALSE(Runs(shell));
  kill(root, SIGKILL);
  waitpid(root, nullptr, 0);
}

// A daemon that a command started earlier is init's by now: it stays.
TEST(ProcessTree, LeavesWhatLeftTheTreeBefore)
{
  pid_t const root = Spawn([] {
    pid_t const starter = fork();
    if (starter == 0) {
      RunShell("setsid sleep 40 & echo $! > daemon.pid");
    }
    waitpid(starter, nullptr, 0);
  });
  ASSERT_TRUE(WaitFor([] { return Exists("daemon.pid") && ReadPid("daemon.pid") > 0; }, 20));
  usleep(100000);
  pid_t const daemon = ReadPid("daemon.pid");
  plsys::ProcessTree::EndBelow(root, std::chrono::milliseconds(2000));
  EXPECT_TRUE(Runs(daemon));
  kill(daemon, SIGKILL);
  kill(root, SIGKILL);
  waitpid(root, nullptr, 0);
}

// A process that cleans up when it is told to stop may start commands for it: they run to
// their end within the bound.
TEST(ProcessTree, LetsTheCleanUpOfAStoppedProcessRun)
{
  unlink("cleaned.txt");
  unlink("cleaning.pid");
  pid_t const root = Spawn([] {
    Spawn([] {
      RunShell(
        "trap 'sleep 0.3 && echo cleaned > cleaned.txt; exit 0' TERM; echo $$ > cleaning.pid;"
        " while :; do sleep 0.1; done");
    });
  });
  ASSERT_TRUE(WaitFor([] { return ReadPid("cleaning.pid") > 0; }, 20));
  plsys::ProcessTree::EndBelow(root, std::chrono::milliseconds(5000));
  EXPECT_TRUE(Exists("cleaned.txt"));
  EXPECT_FALSE(Runs(ReadPid("cleaning.pid")));
  kill(root, SIGKILL);
  waitpid(root, nullptr, 0);
}

// A process that ignores SIGTERM gets SIGKILL at once at its turn: a chain of shells that
// ignore it ends at once, and none goes on with a command of its own (here: writing a file
// that a make above it, stopped with the whole process group, has already deleted).
TEST(ProcessTree, KillsAtOnceWhatIgnoresIt)
{
  {
    std::ofstream nest("nest.sh");
    nest << "trap '' TERM\n"
            "if [ \"$1\" -gt 0 ]; then sh nest.sh $(($1 - 1)); else echo $$ > deepest.pid;"
            " sleep 30; fi\n"
            "echo late >> late.txt\n";
  }
  unlink("deepest.pid");
  unlink("late.txt");
  pid_t const root = Spawn([] { Spawn([] { RunShell("sh nest.sh 5"); }); });
  ASSERT_TRUE(WaitFor([] { return ReadPid("deepest.pid") > 0; }, 20));
  pid_t const deepest = ReadPid("deepest.pid");
  auto const start = Clock::now();
  plsys::ProcessTree::EndBelow(root, std::chrono::milliseconds(20000));
  double const took = std::chrono::duration<double>(Clock::now() - start).count();
  EXPECT_LT(took, 10);
  EXPECT_FALSE(Runs(deepest));
  usleep(3500000);
  EXPECT_FALSE(Exists("late.txt"));
  kill(root, SIGKILL);
  waitpid(root, nullptr, 0);
}

// A parent held in vfork() by a child that has not yet run its program cannot stop: the tree
// is ended unfrozen soon after, not at the bound.
TEST(ProcessTree, EndsWhatCannotStopWithoutWaitingForTheBound)
{
  pid_t const root = Spawn([] {
    Spawn([] {
      std::ofstream("held.pid") << getpid() << '\n';
      if (vfork() == 0) {
        usleep(3000000);
        execl("/bin/sleep", "sleep", "40", static_cast<char*>(nullptr));
        _exit(127);
      }
    });
  });
  ASSERT_TRUE(WaitFor([] { return ReadPid("held.pid") > 0; }, 20));
  usleep(200000);
  pid_t const held = ReadPid("held.pid");
  auto const start = Clock::now();
  plsys::ProcessTree::EndBelow(root, std::chrono::milliseconds(20000));
  double const took = std::chrono::duration<double>(Clock::now() - start).count();
  EXPECT_LT(took, 12);
  EXPECT_FALSE(Runs(held));
  kill(root, SIGKILL);
  waitpid(root, nullptr, 0);
}
