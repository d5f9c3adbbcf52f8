// plsys::TerminationWatch: a termination signal to this process first ends every process it
// started, and theirs (ProcessTree::EndBelow), then this process ends by the signal, so that
// nothing of it runs on or writes afterwards.  Process-wide; started once, it stays.
#ifndef plsys_TerminationWatch_h
#define plsys_TerminationWatch_h

#include <chrono>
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
};

} // namespace plsys

#endif
