// plsys::TerminationWatch: a termination signal to this process first ends every process it
// started, and theirs (ProcessTree::EndBelow), then this process ends by the signal, so that
// nothing of it runs on or writes afterwards.  Process-wide; started once, it stays.
#ifndef plsys_TerminationWatch_h
#define plsys_TerminationWatch_h

#include <chrono>
#include <ctime>
#include <initializer_list>

namespace plsys {

class TerminationWatch
{
public:
  // Watches each of `signals` that whoever started this process does not ignore (an ignored
  // one stays ignored, as in a shell).  The calling thread stops where a watched signal
  // interrupts it (another thread hands the signal on to it), so this process does nothing more
  // of its own while a thread of the watch ends its processes, bounded as EndBelow says.  From
  // then on this process is the subreaper of what its commands leave (a caller that waits for
  // one child reaps the others too); a daemon in a session of its own is left alone at a stop.  A
  // second call adds nothing.  Gives whether a signal is watched.
  static bool Start(std::initializer_list<int> signals, std::chrono::milliseconds bound);
  // The same, but this process adopts what its commands leave only from the stop on: a process
  // that runs many commands which may leave processes behind (a test run) would otherwise keep
  // each of them, once ended, unreaped until it exits.
  static bool StartAdoptingAtStop(std::initializer_list<int> signals,
                                  std::chrono::milliseconds bound);
  // The clean-up of a stop: `action` runs once a watched signal has ended every process below,
  // just before this process ends by it, with the signal and the moment it came (the system's
  // real-time clock).  It runs in the watch's thread while the interrupted one is stopped, so it
  // may use only system calls and the heap.  Null runs nothing; may be set before or after Start.
  static void SetFinalAction(void (*action)(int sig, timespec const& came));

private:
  static bool Begin(std::initializer_list<int> signals,
                    std::chrono::milliseconds bound,
                    bool adoptFromStart);
};

} // namespace plsys

#endif
