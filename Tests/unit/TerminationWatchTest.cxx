#include "hosys/TerminationWatch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>

#include <pthread.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::atomic<long> WorkerThread(0);

void* Work(void*)
{
  WorkerThread = static_cast<long>(syscall(SYS_gettid));
  for (;;) {
    pause();
  }
}

// A SIGTERM handler that neither ends nor ignores it.
void Stay(int) {}

long FileSize(const char* path)
{
  struct stat st;
  return stat(path, &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

long ReadNumber(const char* path)
{
  std::ifstream in(path);
  long value = 0;
  in >> value;
  return value;
}

} // namespace

// A SIGTERM that the system hands to a worker thread still stops the thread that does the
// process's work: nothing more of it is written while the watch ends the process's children,
// here a child that handles SIGTERM and stays, so that the watch waits for it until the bound.
TEST(TerminationWatch, StopsTheMainThreadWhateverThreadTheSignalReaches)
{
  pid_t const pid = fork();
  if (pid == 0) {
    plsys::TerminationWatch::Start({ SIGTERM }, std::chrono::milliseconds(3000));
    if (fork() == 0) {
      signal(SIGTERM, Stay);
      std::fclose(std::fopen("child.ready", "w"));
      for (;;) {
        pause();
      }
    }
    pthread_t worker;
    pthread_create(&worker, nullptr, Work, nullptr);
    while (WorkerThread == 0) {
      usleep(1000);
    }
    if (FILE* f = std::fopen("worker.tid", "w")) {
      std::fprintf(f, "%ld\n", WorkerThread.load());
      std::fclose(f);
    }
    for (;;) {
      if (FILE* f = std::fopen("ticks.txt", "a")) {
        std::fputs("tick\n", f);
        std::fclose(f);
      }
      usleep(5000);
    }
  }
  for (int i = 0; i < 2000 && (FileSize("ticks.txt") <= 0 || FileSize("child.ready") < 0); ++i) {
    usleep(10000);
  }
  long const worker = ReadNumber("worker.tid");
  ASSERT_GT(worker, 0);
  syscall(SYS_tgkill, pid, worker, SIGTERM);
  usleep(300000);
  long const stopped = FileSize("ticks.txt");
  usleep(500000);
  EXPECT_EQ(FileSize("ticks.txt"), stopped) << "the main thread went on working";
  int status = 0;
  EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the watch did not wait for the child";
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
}

// What the process's commands left behind when their shell ended (as a stop of the whole
// process group ends that shell first) is still ended at a stop; a daemon in a session of its
// own stays.
TEST(TerminationWatch, EndsWhatCommandsLeftButNotTheirDaemons)
{
  pid_t const pid = fork();
  if (pid == 0) {
    plsys::TerminationWatch::Start({ SIGTERM }, std::chrono::milliseconds(5000));
    if (fork() == 0) {
      execl("/bin/sh",
            "sh",
            "-c",
            "sh -c 'trap \"\" TERM; echo $$ > left.pid; sleep 2; echo late > late.txt' &"
            " setsid sh -c 'echo $$ > daemon.pid; exec sleep 30' &",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    for (;;) {
      pause();
    }
  }
  for (int i = 0; i < 2000 && (ReadNumber("left.pid") <= 0 || ReadNumber("daemon.pid") <= 0); ++i) {
    usleep(10000);
  }
  usleep(200000);
  long const daemon = ReadNumber("daemon.pid");
  ASSERT_GT(daemon, 0);
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  usleep(2500000);
  EXPECT_LT(FileSize("late.txt"), 0) << "a process the commands left wrote after the stop";
  EXPECT_EQ(kill(static_cast<pid_t>(daemon), 0), 0) << "the daemon was ended";
  kill(static_cast<pid_t>(daemon), SIGKILL);
}

// Watching from the stop on only, the process keeps nothing its commands leave: once the
// command that left a process running has been reaped, it has no child at all, where a watch
// that adopts from the start has the left process come to it.
TEST(TerminationWatch, AdoptingAtStopLeavesWhatCommandsLeaveAlone)
{
  for (bool const atStop : { true, false }) {
    pid_t const pid = fork();
    if (pid == 0) {
      if (atStop) {
        plsys::TerminationWatch::StartAdoptingAtStop({ SIGTERM }, std::chrono::milliseconds(1000));
      } else {
        plsys::TerminationWatch::Start({ SIGTERM }, std::chrono::milliseconds(1000));
      }
      pid_t const command = fork();
      if (command == 0) {
        execl("/bin/sh", "sh", "-c", "sleep 1 &", static_cast<char*>(nullptr));
        _exit(127);
      }
      waitpid(command, nullptr, 0);
      usleep(100000);
      _exit(waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), atStop ? 0 : 1) << (atStop ? "at the stop" : "from the start");
  }
}
