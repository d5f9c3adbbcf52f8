// plsys::ProcessTree: the processes below one process, as the system's process table lists
// them, and their orderly end, leaves first, so that none of them runs or writes once the one
// above it has been told to stop.  Static functions only; they keep no state.
#ifndef plsys_ProcessTree_h
#define plsys_ProcessTree_h

#include <chrono>

namespace plsys {

class ProcessTree
{
public:
  // Ends every process below `root` (root itself is left running).  The tree is first frozen with
  // SIGSTOP, so that none of it forks, writes or deletes meanwhile; then each process gets
  // SIGTERM (and SIGCONT) only once every process below it has ended, so that a make in the tree
  // deletes what it was making after the last writer of it ended; what a process starts meanwhile
  // (its clean-up) is waited for with it.  What still runs at `bound` gets SIGKILL, and each
  // level above still gets its SIGTERM, with a second to act on it, or SIGKILL at once when it
  // ignores SIGTERM.  A process that left the tree before the call (a daemon, init's by now) is
  // not touched.  When root is this process, it becomes the subreaper of what the tree leaves,
  // and ended children are left unreaped: the caller is about to end.  Uses only system calls and
  // the heap, so it may run while another thread of this process is stopped in any library call
  // but an allocation of the same heap arena.
  static void EndBelow(long root, std::chrono::milliseconds bound);
  // For a subreaper: hands `sig` once to each process that comes to this process, but to its
  // child `kept`, and reaps those that end, until kept has ended, however long that takes, and
  // nothing else below this process runs but what left the tree (a daemon, as for EndBelow),
  // for at most `bound` after kept ended.  Kept is left unreaped.  Gives whether nothing else
  // is left.
  static bool AwaitAdopted(long kept, int sig, std::chrono::milliseconds bound);
  // Makes this process the subreaper of what the processes below it leave, so that they come to
  // it rather than to init (where the system has no such thing, nothing).  One system call: it
  // may run in a signal handler.
  static void AdoptOrphans();
};

} // namespace plsys

#endif
