#include "hosys/TerminationWatch.h"

#include <gtest/gtest.h>

#include <atomic>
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
// process's work: nothing more of it is written while the watch ends the process's children.
TEST(TerminationWatch, StopsTheMainThreadWhateverThreadTheSignalReaches)
{
  pid_t const pid = fork();
  if (pid == 0) {
    plsys::TerminationWatch::Start({ SIGTERM }, std::chrono::milliseconds(1500));
    // A child that ignores SIGTERM keeps the watch busy until the bound.
    if (fork() == 0) {
      signal(SIGTERM, SIG_IGN);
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
  for (int i = 0; i < 2000 && FileSize("ticks.txt") <= 0; ++i) {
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
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
}
