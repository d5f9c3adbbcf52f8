// What waiting for a child costs: runs "sleep 1" and a chatty child through the process
// interface and prints the wall and processor time of the wait, so a busy loop shows at once.
#include "hosys/Process.h"

#include <chrono>
#include <cstdio>
#include <sys/resource.h>

namespace {

double CpuSeconds()
{
  struct rusage ru;
  getrusage(RUSAGE_SELF, &ru);
  return static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
    static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}

void Measure(const char* label, const char* const* command)
{
  auto wallStart = std::chrono::steady_clock::now();
  double cpuStart = CpuSeconds();
  plsysProcess* cp = plsysProcess_New();
  plsysProcess_SetCommand(cp, command);
  plsysProcess_Execute(cp);
  long bytes = 0;
  char* data;
  int length;
  while (plsysProcess_WaitForData(cp, &data, &length, nullptr) != plsysProcessPipe::None) {
    bytes += length;
  }
  plsysProcess_WaitForExit(cp, nullptr);
  plsysProcess_Delete(cp);
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  std::printf("%-32s wall %.3f s, parent cpu %.4f s, %ld bytes read\n",
              label,
              wall,
              CpuSeconds() - cpuStart,
              bytes);
}

} // namespace

int main()
{
  const char* sleeper[] = { "sleep", "1", nullptr };
  const char* chatty[] = { "sh",
                           "-c",
                           "i=0; while [ $i -lt 20 ]; do echo line $i; sleep 0.05; "
                           "i=$((i+1)); done",
                           nullptr };
  const char* bulk[] = { "head", "-c", "50000000", "/dev/zero", nullptr };
  Measure("sleep 1", sleeper);
  Measure("20 lines over 1 s", chatty);
  Measure("50 MB of output", bulk);
  return 0;
}
