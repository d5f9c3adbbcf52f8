// plPruvoInterruption: while one exists, SIGINT and SIGTERM to pruvo are recorded rather than
// ending it at once, so that the test step can end its tests' process groups and finish its
// logs before pruvo ends by that signal.  The test step holds one while its log is open.
#ifndef plPruvoInterruption_h
#define plPruvoInterruption_h

#include <csignal>

class plPruvoInterruption
{
public:
  plPruvoInterruption();
  // Gives the signals back to the handling they had; one recorded meanwhile then takes it.
  ~plPruvoInterruption();
  plPruvoInterruption(const plPruvoInterruption&) = delete;
  plPruvoInterruption& operator=(const plPruvoInterruption&) = delete;

  // The signal received while one was held; 0 when none.
  static int Signal() { return Received; }
  // Ends the process by the received signal with its default action, so that the caller
  // (a shell, make) sees the status of an interrupted program.
  static void Resend();

private:
  static void Record(int sig);

  static volatile std::sig_atomic_t Received;
  struct sigaction OldInt;
  struct sigaction OldTerm;
};

#endif
