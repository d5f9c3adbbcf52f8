#include "hosys/TerminationWatch.h"

#include "hosys/ProcessTree.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

namespace plsys {

namespace {

// Set once by Start, read by the handler and the watch's thread.
pid_t WatchingProcess = 0;
pthread_t MainThread;
int WakeRead = -1;
int WakeWrite = -1;
std::chrono::milliseconds Bound(0);
bool Started = false;
bool Watching = false;
std::atomic<void (*)(int, timespec const&)> FinalAction(nullptr);

// Runs in the thread the signal interrupted.  A forked child that has not yet run its program
// still has this handler: there the signal does what it would by default.  A worker thread
// hands it on to the thread that started the watch, whose work must stop.
void StopHere(int sig)
{
  if (getpid() != WatchingProcess) {
    signal(sig, SIG_DFL);
    raise(sig);
    return;
  }
  if (!pthread_equal(pthread_self(), MainThread)) {
    pthread_kill(MainThread, sig);
    return;
  }
  unsigned char const which = static_cast<unsigned char>(sig);
  ssize_t written;
  while ((written = write(WakeWrite, &which, 1)) < 0 && errno == EINTR) {
  }
  for (;;) {
    pause();
  }
}

void* EndOnSignal(void*)
{
  // The allocator gives this thread a heap arena of its own at its first allocation: taken
  // now, EndBelow's allocations never wait for a lock of the thread the signal stops.
  void* volatile first = std::malloc(1);
  std::free(first);
  unsigned char which = 0;
  ssize_t n;
  while ((n = read(WakeRead, &which, 1)) < 0 && errno == EINTR) {
  }
  int const sig = n == 1 ? which : SIGTERM;
  timespec came;
  clock_gettime(CLOCK_REALTIME, &came);
  ProcessTree::EndBelow(getpid(), Bound);
  if (void (*action)(int, timespec const&) = FinalAction.load()) {
    action(sig, came);
  }
  signal(sig, SIG_DFL);
  sigset_t own;
  sigemptyset(&own);
  sigaddset(&own, sig);
  pthread_sigmask(SIG_UNBLOCK, &own, nullptr);
  raise(sig);
  _exit(128 + sig);
}

} // namespace

void TerminationWatch::SetFinalAction(void (*action)(int sig, timespec const& came))
{
  FinalAction.store(action);
}

bool TerminationWatch::Start(std::initializer_list<int> signals, std::chrono::milliseconds bound)
{
  return Begin(signals, bound, true);
}

bool TerminationWatch::StartAdoptingAtStop(std::initializer_list<int> signals,
                                           std::chrono::milliseconds bound)
{
  return Begin(signals, bound, false);
}

bool TerminationWatch::Begin(std::initializer_list<int> signals,
                             std::chrono::milliseconds bound,
                             bool adoptFromStart)
{
  if (Started) {
    return Watching;
  }
  Started = true;
  std::vector<int> watched;
  for (int sig : signals) {
    struct sigaction previous;
    if (sigaction(sig, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN) {
      watched.push_back(sig);
    }
  }
  int wake[2];
  if (watched.empty() || pipe2(wake, O_CLOEXEC) != 0) {
    return false;
  }
  WatchingProcess = getpid();
  MainThread = pthread_self();
  WakeRead = wake[0];
  WakeWrite = wake[1];
  Bound = bound;
  // The watch's own thread takes no signal, so that a watched one always stops another.
  sigset_t all;
  sigset_t old;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &old);
  pthread_t thread;
  Watching = pthread_create(&thread, nullptr, EndOnSignal, nullptr) == 0;
  if (Watching) {
    pthread_detach(thread);
    // A process of the commands whose parent ended (the inner writer of a shell that a signal
    // to the whole process group ended) comes to this process, not to init, so a stop finds it.
    // EndBelow adopts at the stop in any case.
    if (adoptFromStart) {
      ProcessTree::AdoptOrphans();
    }
    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_handler = StopHere;
    sigemptyset(&action.sa_mask);
    for (int sig : watched) {
      sigaddset(&action.sa_mask, sig);
    }
    for (int sig : watched) {
      sigaction(sig, &action, nullptr);
    }
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  return Watching;
}

} // namespace plsys
