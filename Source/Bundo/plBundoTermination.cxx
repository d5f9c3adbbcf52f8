#include "plBundoTermination.h"

#include "hosys/Process.h"

#include <cstring>

#include <signal.h>
#include <unistd.h>

namespace {

void PassOnAndEnd(int sig)
{
  plsysProcess_PassOnSignal(sig);
  signal(sig, SIG_DFL);
  sigset_t own;
  sigemptyset(&own);
  sigaddset(&own, sig);
  sigprocmask(SIG_UNBLOCK, &own, nullptr);
  raise(sig);
  _exit(128 + sig);
}

} // namespace

void plBundoTermination::Install()
{
  struct sigaction old;
  if (sigaction(SIGTERM, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) {
    return;
  }
  struct sigaction action;
  std::memset(&action, 0, sizeof(action));
  action.sa_handler = PassOnAndEnd;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
}
