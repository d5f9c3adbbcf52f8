#include "Pruvo/plPruvoInterruption.h"

volatile std::sig_atomic_t plPruvoInterruption::Received = 0;

namespace {

// A signal ignored when pruvo started (a background job of a script, nohup) stays ignored.
void Catch(int sig, void (*handler)(int), struct sigaction* old)
{
  sigaction(sig, nullptr, old);
  if (old->sa_handler == SIG_IGN) {
    return;
  }
  struct sigaction sa = {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sigaction(sig, &sa, nullptr);
}

} // namespace

plPruvoInterruption::plPruvoInterruption()
{
  Catch(SIGINT, &plPruvoInterruption::Record, &this->OldInt);
  Catch(SIGTERM, &plPruvoInterruption::Record, &this->OldTerm);
}

plPruvoInterruption::~plPruvoInterruption()
{
  sigaction(SIGINT, &this->OldInt, nullptr);
  sigaction(SIGTERM, &this->OldTerm, nullptr);
  // One that came after the test step last looked (while its post-test commands ran or its log
  // was being finished) still ends pruvo, by the handling pruvo has outside the step.
  if (int sig = Received) {
    raise(sig);
  }
}

void plPruvoInterruption::Record(int sig)
{
  Received = sig;
}

void plPruvoInterruption::Resend()
{
  int sig = Received;
  if (sig == 0) {
    return;
  }
  struct sigaction sa = {};
  sa.sa_handler = SIG_DFL;
  sigemptyset(&sa.sa_mask);
  sigaction(sig, &sa, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
}
