/*
 * Starts a pipeline of Unix commands, hands their output to the caller in chunks, enforces a
 * time-out and reports how the last command ended. A caller configures an object through the
 * setters and calls Execute, which opens the pipes and starts the commands in order; WaitForData
 * then yields output until it returns None, and WaitForExit turns the recorded flags and wait
 * status into the final state. The wait is a select over up to three read ends: output, errors,
 * and a pipe that the SIGCHLD handler writes to, so that a child's end wakes the wait just as data
 * does. The list of running objects is shared with that handler, so a new version of it is
 * published with SIGCHLD blocked. Detached runs are not in that list and have no signal pipe, so
 * they end when their output pipes close.
 */
#include "hosys/Process.h"

#include "hosys/System.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/select.h>
#include <sys/time.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Indices of ReadEnds.
enum
{
  PIPE_STDOUT = 0,
  PIPE_STDERR = 1,
  // Served after the two output pipes, and the order matters. On the last read of OutputEndsAtExit
  // both outputs may be closed while chunks of them are still pending; this pipe, still open then,
  // keeps OpenPipes above 0 so that WaitForData goes on handing them out.
  PIPE_SIGNAL = 2,
  PIPE_COUNT = 3
};

// Also bounds the error and exception texts, whose arrays have one byte more for the terminator.
const int hosysProcessBufferSize = 1024;
// One read takes up to this much of a pipe; the caller still gets it in chunks of at most
// hosysProcessBufferSize.  A long log then costs a read per pipe fill, not per kilobyte.
const int hosysProcessReadSize = 65536;

// A point in time or a length. The sum and difference functions keep Microseconds within 0 to
// 999999, so the sign of a value shows in Seconds alone. In a deadline, negative Seconds mean that
// there is none.
struct hosysProcessTime
{
  int64_t Seconds;
  int64_t Microseconds;
};

// Descriptors of the children's standard streams while a pipeline starts.
struct hosysProcessCreateInformation
{
  // Above 0 it is copied onto the child's standard input, 0 leaves the parent's own in place, and
  // -1 makes the child close its standard input.
  int StdIn;
  int StdOut;
  int StdErr;
  // Carries the reason of a failed start from child to parent. Both ends are close-on-exec, so a
  // successful exec closes the child's end and the parent reads end of file with no text.
  int ErrorPipe[2];
};

// State of one plsysProcess_WaitForData call.
struct hosysProcessWaitData
{
  int Expired;
  int PipeId;
  // 1 when the caller's time-out ends this wait, 0 when the deadline of the whole run does. Expiry
  // is a mere Timeout result in the first case and kills the commands in the second.
  int User;
  double* UserTimeout;
  hosysProcessTime TimeoutTime;
};

} // namespace

// Commands, options, redirections and the working directory stay from one run to the next; the
// fields of a run are reset by hosysProcessInitialize at each Execute. The object is allocated
// zeroed, so null and 0 are the starting values of what plsysProcess_New does not set.
struct plsysProcess_s
{
  char*** CommandVectors;
  int CommandCount;

  // -1 marks an end that is closed or was never opened.
  int ReadEnds[PIPE_COUNT];
  int SignalWriteEnd;
  // Chunks given to the caller point into this buffer, without a terminator, so they hold only
  // until the next wait on the same object.
  char DataBuffer[hosysProcessReadSize];
  // The part of the last read of an output pipe not yet handed out.
  int PendingPipe;
  int PendingOffset;
  int PendingLength;

  // One entry per command; 0 means not started or already reaped, so no signal is sent to an id
  // that may have been reused.
  pid_t* ChildPids;
  // With CreateProcessGroup, the group of each command; kept after the command itself has been
  // reaped, while its background children may still hold the output.
  pid_t* ProcessGroups;
  int SelectFailed;
  // A waitpid failed while reaping; the run ends in Error.
  int WaitpidFailed;

  double TimeoutSeconds;
  char* WorkingDirectory;

  int DetachOption;
  // The Detach option as it was when the run started, since the option itself can be changed while
  // the commands run.
  int DetachedRun;
  int VerbatimOption;
  int CreateProcessGroupOption;
  int OutputEndsAtExitOption;

  hosysProcessTime StartTime;
  // Computed from StartTime on the first wait; negative Seconds until then, or for the whole run
  // when there is no time-out.
  hosysProcessTime Deadline;
  int DeadlinePassed;

  // How many of ReadEnds are open, the signal pipe included. WaitForData stops waiting when it
  // reaches 0.
  int OpenPipes;
  // Between steps this holds what the last select reported and has not been served yet, so that a
  // call that returns early with data from one pipe does not lose sight of another.
  fd_set ReadSet;
  int RunningChildren;
  // With OutputEndsAtExit, every command has exited and each pipe gets its last read.
  int LastRead;

  int State;
  int ExitException;
  // The raw status from waitpid; ExitValue is the number the program passed to exit. With exit(3)
  // on Linux, ExitCode is 768 and ExitValue is 3.
  int ExitCode;
  int ExitValue;
  int Killed;

  char ErrorText[hosysProcessBufferSize + 1];
  char ExceptionText[hosysProcessBufferSize + 1];

  int* ChildStatuses;

  // For each stream the setters keep at most one of file, shared and native in force: setting one
  // clears the other two.
  char* PipeFileSTDIN;
  char* PipeFileSTDOUT;
  char* PipeFileSTDERR;
  int PipeSharedSTDIN;
  int PipeSharedSTDOUT;
  int PipeSharedSTDERR;
  // -1 in both places when unset. Standard input uses element 0, the output streams element 1.
  int PipeNativeSTDIN[2];
  int PipeNativeSTDOUT[2];
  int PipeNativeSTDERR[2];
};

namespace {

// Running objects started without Detach; the SIGCHLD handler reads it, so it is replaced only
// while SIGCHLD is blocked.
struct hosysProcessInstances
{
  int Count;
  int Size;
  plsysProcess** Processes;
};
// Starts zeroed, so the list is empty with no array until the first object is added.
hosysProcessInstances hosysProcesses;
struct sigaction hosysProcessesOldSigChldAction;

// Expects room for hosysProcessBufferSize + 1 characters. strncpy writes no terminator when the
// text fills the whole size, hence the explicit one; a longer text is cut.
void hosysProcessCopyText(char* dest, const char* text)
{
  std::strncpy(dest, text, hosysProcessBufferSize);
  dest[hosysProcessBufferSize] = '\0';
}

// A negative value means closed, and the -1 left behind makes a second call on the same variable
// do nothing. The failure paths count on this, as they close everything that might be open.
void hosysProcessCleanupDescriptor(int* fd)
{
  if (*fd >= 0) {
    while (close(*fd) < 0 && errno == EINTR) {
    }
    *fd = -1;
  }
}

// Closes a descriptor held for the children unless it is the parent's own standard stream.
void hosysProcessCleanupStream(int* fd, int own)
{
  if (*fd != own) {
    hosysProcessCleanupDescriptor(fd);
  }
  *fd = -1;
}

// Keeps the parent's ends out of the started programs. A write end inherited by an unrelated
// command would keep the reader from seeing end of file.
int hosysProcessSetCloseOnExec(int fd)
{
  int flags = fcntl(fd, F_GETFD);
  return flags >= 0 && fcntl(fd, F_SETFD, flags | FD_CLOEXEC) >= 0;
}

int hosysProcessSetNonBlocking(int fd)
{
  int flags = fcntl(fd, F_GETFL);
  return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) >= 0;
}

// The readiness wait uses select, which cannot watch descriptors at or above FD_SETSIZE.
int hosysProcessCheckSelectable(int fd)
{
  // FD_SET on such a descriptor would write outside the set. errno is set here because no system
  // call failed, and the caller turns errno into the error text.
  if (fd >= FD_SETSIZE) {
    errno = EMFILE;
    return 0;
  }
  return 1;
}

// Repeats a read that a signal interrupted, so callers see data, 0 for end of file, or a real
// error, which includes EAGAIN on a non-blocking pipe.
ssize_t hosysProcessRead(int fd, char* buffer, size_t size)
{
  ssize_t n;
  while ((n = read(fd, buffer, size)) < 0 && errno == EINTR) {
  }
  return n;
}

// Any failure other than an interruption ends the loop, so the id of a detached process, which is
// not a child of this one, does not block here.
void hosysProcessWaitBlocking(pid_t pid)
{
  int status;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

hosysProcessTime hosysProcessTimeGetCurrent()
{
  struct timeval tv;
  gettimeofday(&tv, nullptr);
  hosysProcessTime t = { static_cast<int64_t>(tv.tv_sec), static_cast<int64_t>(tv.tv_usec) };
  return t;
}

// Brings the sum back into range after a carry or a borrow: {1, 700000} + {2, 500000} gives {3,
// 1200000} and then {4, 200000}. The negative branch serves negative time-outs: -1.5 converts to
// {-1, -500000}, and added to {5, 100000} it gives {4, -400000} and then {3, 600000}.
hosysProcessTime hosysProcessTimeAdd(hosysProcessTime a, hosysProcessTime b)
{
  hosysProcessTime r = { a.Seconds + b.Seconds, a.Microseconds + b.Microseconds };
  if (r.Microseconds >= 1000000) {
    r.Microseconds -= 1000000;
    r.Seconds += 1;
  } else if (r.Microseconds < 0) {
    r.Microseconds += 1000000;
    r.Seconds -= 1;
  }
  return r;
}

// Borrows a second when needed: {5, 100000} - {3, 400000} gives {2, -300000} and then {1, 700000}.
// A difference just below zero becomes {-1, 999999}, so testing Seconds is enough to see that a
// deadline has passed.
hosysProcessTime hosysProcessTimeSubtract(hosysProcessTime a, hosysProcessTime b)
{
  hosysProcessTime r = { a.Seconds - b.Seconds, a.Microseconds - b.Microseconds };
  if (r.Microseconds < 0) {
    r.Microseconds += 1000000;
    r.Seconds -= 1;
  }
  return r;
}

int hosysProcessTimeLess(hosysProcessTime a, hosysProcessTime b)
{
  return a.Seconds < b.Seconds || (a.Seconds == b.Seconds && a.Microseconds < b.Microseconds);
}

double hosysProcessTimeToDouble(hosysProcessTime t)
{
  return static_cast<double>(t.Seconds) + static_cast<double>(t.Microseconds) * 0.000001;
}

hosysProcessTime hosysProcessTimeFromDouble(double d)
{
  // Far beyond any real wait, and still safe to convert and add.
  const double limit = 1e12;
  // True only for a NaN, whose conversion to an integer would be undefined.
  if (d != d) {
    d = 0;
  } else if (d > limit) {
    d = limit;
  } else if (d < -limit) {
    d = -limit;
  }
  hosysProcessTime t;
  t.Seconds = static_cast<int64_t>(d);
  // The fraction keeps the sign of d: 2.25 gives {2, 250000} and -1.5 gives {-1, -500000}.
  // hosysProcessTimeAdd puts the negative part in range.
  t.Microseconds = static_cast<int64_t>((d - static_cast<double>(t.Seconds)) * 1000000.0);
  return t;
}

// The structure is copied in several steps, and the handler running between them could combine a
// new Count with an old array. The earlier mask is restored rather than SIGCHLD simply unblocked,
// since the caller may have had it blocked.
void hosysProcessesUpdate(hosysProcessInstances* newProcesses)
{
  sigset_t newset;
  sigset_t oldset;
  sigemptyset(&newset);
  sigaddset(&newset, SIGCHLD);
  sigprocmask(SIG_BLOCK, &newset, &oldset);
  hosysProcesses = *newProcesses;
  sigprocmask(SIG_SETMASK, &oldset, nullptr);
}

// Wakes the wait of every running object; only read and write on non-blocking pipes here.
void hosysProcessesSignalHandler(int, siginfo_t*, void*)
{
  // The handler can interrupt code that is about to look at errno, so its own calls must not
  // change it.
  int savedErrno = errno;
  for (int i = 0; i < hosysProcesses.Count; ++i) {
    plsysProcess* cp = hosysProcesses.Processes[i];
    char buf = 1;
    // Take away a byte still pending so that the pipe never fills.
    if (read(cp->ReadEnds[PIPE_SIGNAL], &buf, 1) < 0) {
    }
    buf = 1;
    if (write(cp->SignalWriteEnd, &buf, 1) < 0) {
    }
  }
  errno = savedErrno;
}

// Gives the object its signal pipe and enters it in the list. Must come before the first command
// is started, so that no child can end without a byte reaching the pipe. On failure the object is
// left out of the list with both pipe ends closed.
int hosysProcessesAdd(plsysProcess* cp)
{
  int p[2];
  if (pipe(p) < 0) {
    return 0;
  }
  cp->ReadEnds[PIPE_SIGNAL] = p[0];
  cp->SignalWriteEnd = p[1];
  // Both ends must be non-blocking: the handler reads from a pipe that is often empty, and
  // blocking inside it would hang the program.
  if (!hosysProcessCheckSelectable(p[0]) || !hosysProcessSetNonBlocking(p[0]) ||
      !hosysProcessSetNonBlocking(p[1]) || !hosysProcessSetCloseOnExec(p[0]) ||
      !hosysProcessSetCloseOnExec(p[1])) {
    hosysProcessCleanupDescriptor(&cp->ReadEnds[PIPE_SIGNAL]);
    hosysProcessCleanupDescriptor(&cp->SignalWriteEnd);
    return 0;
  }

  hosysProcessInstances newProcesses = hosysProcesses;
  plsysProcess** oldArray = hosysProcesses.Processes;
  if (newProcesses.Count == newProcesses.Size) {
    // Room grows 4, 8, 16 and so on. The entries go into a new array while the handler goes on
    // using the old one, which is freed only after the new one has been published.
    int newSize = newProcesses.Size ? newProcesses.Size * 2 : 4;
    plsysProcess** newArray =
      static_cast<plsysProcess**>(std::malloc(sizeof(plsysProcess*) * newSize));
    if (!newArray) {
      hosysProcessCleanupDescriptor(&cp->ReadEnds[PIPE_SIGNAL]);
      hosysProcessCleanupDescriptor(&cp->SignalWriteEnd);
      return 0;
    }
    if (newProcesses.Count > 0) {
      std::memcpy(newArray, oldArray, sizeof(plsysProcess*) * newProcesses.Count);
    }
    newProcesses.Size = newSize;
    newProcesses.Processes = newArray;
  }
  // The handler reads only the first Count entries, so the slot can be filled before
  // publishing.
  newProcesses.Processes[newProcesses.Count++] = cp;
  hosysProcessesUpdate(&newProcesses);
  if (oldArray != newProcesses.Processes) {
    std::free(oldArray);
  }

  // The first object in the list installs the handler and saves the previous action, which
  // hosysProcessesRemove puts back when the last one leaves. SA_NOCLDSTOP keeps the SIGSTOP sent
  // while killing from waking the waits.
  if (newProcesses.Count == 1) {
    struct sigaction newAction;
    std::memset(&newAction, 0, sizeof(newAction));
    newAction.sa_sigaction = hosysProcessesSignalHandler;
    newAction.sa_flags = SA_NOCLDSTOP | SA_SIGINFO | SA_RESTART;
    sigemptyset(&newAction.sa_mask);
    while (sigaction(SIGCHLD, &newAction, &hosysProcessesOldSigChldAction) < 0 && errno == EINTR) {
    }
  }
  return 1;
}

// Takes the object out of the list if it is there, and closes its write end in either case, which
// happens after the removal so that the handler no longer holds the object then.
void hosysProcessesRemove(plsysProcess* cp)
{
  int i = 0;
  while (i < hosysProcesses.Count && hosysProcesses.Processes[i] != cp) {
    ++i;
  }
  if (i < hosysProcesses.Count) {
    hosysProcessInstances newProcesses = hosysProcesses;
    plsysProcess** oldArray = hosysProcesses.Processes;
    // Shifting down in place is tolerable while the handler may run: with A removed from A, B, C
    // the array goes through B, B, C to B, C, C, so a remaining object may be woken twice but none
    // is missed.
    for (; i < newProcesses.Count - 1; ++i) {
      newProcesses.Processes[i] = newProcesses.Processes[i + 1];
    }
    --newProcesses.Count;
    if (newProcesses.Count == 0) {
      while (sigaction(SIGCHLD, &hosysProcessesOldSigChldAction, nullptr) < 0 && errno == EINTR) {
      }
      newProcesses.Size = 0;
      newProcesses.Processes = nullptr;
    }
    hosysProcessesUpdate(&newProcesses);
    if (newProcesses.Count == 0) {
      std::free(oldArray);
    }
  }
  hosysProcessCleanupDescriptor(&cp->SignalWriteEnd);
}

// Stops the process so that it starts no further children, kills its children's trees, then
// the process itself.
void hosysProcessKill(pid_t process_id)
{
  if (process_id <= 0) {
    return;
  }
  // Must precede the ps call, so that the listing already shows every child the process will have
  // started.
  kill(process_id, SIGSTOP);
  if (FILE* ps = popen("ps -e -o pid,ppid", "r")) {
    // Skips the heading line of ps.
    if (std::fscanf(ps, "%*[^\n]\n") != EOF) {
      int pid;
      int ppid;
      while (std::fscanf(ps, "%d %d\n", &pid, &ppid) == 2) {
        if (ppid == process_id) {
          // Each level takes its own listing after stopping its process, so children started
          // before the stop are found too.
          hosysProcessKill(pid);
        }
      }
    }
    pclose(ps);
  }
  kill(process_id, SIGKILL);
}

// Resets the fields of a run and allocates one entry per command. The caller has checked that
// there is a command, so a null from calloc means that memory ran out.
int hosysProcessInitialize(plsysProcess* cp)
{
  for (int i = 0; i < PIPE_COUNT; ++i) {
    cp->ReadEnds[i] = -1;
  }
  cp->SignalWriteEnd = -1;
  cp->SelectFailed = 0;
  cp->WaitpidFailed = 0;
  cp->DeadlinePassed = 0;
  cp->OpenPipes = 0;
  cp->RunningChildren = 0;
  cp->LastRead = 0;
  cp->Killed = 0;
  // Negative Seconds mark both times as not set.
  cp->StartTime.Seconds = -1;
  cp->StartTime.Microseconds = -1;
  cp->Deadline = cp->StartTime;
  FD_ZERO(&cp->ReadSet);
  cp->PendingLength = 0;
  cp->State = plsysProcessState::Starting;
  cp->ExitException = plsysProcessException::None;
  cp->ExitCode = 1;
  cp->ExitValue = 1;
  cp->ErrorText[0] = '\0';
  std::strcpy(cp->ExceptionText, "No exception");

  std::free(cp->ChildPids);
  cp->ChildPids = static_cast<pid_t*>(std::calloc(cp->CommandCount, sizeof(pid_t)));
  std::free(cp->ProcessGroups);
  cp->ProcessGroups = static_cast<pid_t*>(std::calloc(cp->CommandCount, sizeof(pid_t)));
  std::free(cp->ChildStatuses);
  cp->ChildStatuses = static_cast<int*>(std::calloc(cp->CommandCount, sizeof(int)));
  return cp->ChildPids && cp->ProcessGroups && cp->ChildStatuses;
}

// Kills every command with its process tree and, with CreateProcessGroup, its group: also the
// group of a command already reaped while the output is still held, which only members of the
// group can be doing then (an empty group's id could belong to someone else by now).
void hosysProcessKillChildren(plsysProcess* cp, bool outputHeld)
{
  for (int i = 0; i < cp->CommandCount; ++i) {
    pid_t group = cp->ProcessGroups[i];
    // For example, command 0 with id 500 was reaped but a background child still holds the output:
    // its entry in ChildPids is 0 and its group is 500, and group 500 is still killed. With the
    // output closed the group is left alone.
    if (!cp->ChildPids[i] && !outputHeld) {
      group = 0;
    }
    // The group is stopped first so that none of it starts more children meanwhile; the tree
    // walk still finds descendants that left the group.
    if (group) {
      kill(-group, SIGSTOP);
    }
    if (cp->ChildPids[i]) {
      hosysProcessKill(cp->ChildPids[i]);
    }
    if (group) {
      kill(-group, SIGKILL);
    }
    if (cp->ChildPids[i]) {
      // Reaps the killed child so that no zombie remains, and gives up its id only after that.
      hosysProcessWaitBlocking(cp->ChildPids[i]);
      cp->ChildPids[i] = 0;
    }
    cp->ProcessGroups[i] = 0;
  }
  cp->RunningChildren = 0;
}

bool hosysProcessOutputHeld(plsysProcess* cp)
{
  return cp->ReadEnds[PIPE_STDOUT] >= 0 || cp->ReadEnds[PIPE_STDERR] >= 0;
}

// Ends a run, normally or with an error. On an error errno must still be that of the failed call,
// so callers run this before closing their own descriptors. ChildStatuses is kept, while ChildPids
// is released.
void hosysProcessCleanup(plsysProcess* cp, int error)
{
  if (error) {
    // A child that failed to start has already delivered its own text, which says more than this
    // process's errno.
    if (cp->ErrorText[0] == '\0') {
      hosysProcessCopyText(cp->ErrorText, std::strerror(errno));
    }
    cp->State = plsysProcessState::Error;
    if (cp->ChildPids && cp->ProcessGroups) {
      hosysProcessKillChildren(cp, hosysProcessOutputHeld(cp));
    }
  }
  // Leaving is harmless for an object that never registered, and it must never stay
  // registered once its run is over.
  hosysProcessesRemove(cp);
  std::free(cp->ChildPids);
  cp->ChildPids = nullptr;
  std::free(cp->ProcessGroups);
  cp->ProcessGroups = nullptr;
  for (int i = 0; i < PIPE_COUNT; ++i) {
    hosysProcessCleanupDescriptor(&cp->ReadEnds[i]);
  }
}

void hosysProcessClosePipe(plsysProcess* cp, int i)
{
  hosysProcessCleanupDescriptor(&cp->ReadEnds[i]);
  --cp->OpenPipes;
}

// Drops pending chunks as well, so nothing more is handed out after a kill or a disown.
void hosysProcessClosePipes(plsysProcess* cp)
{
  cp->PendingLength = 0;
  for (int i = 0; i < PIPE_COUNT; ++i) {
    if (cp->ReadEnds[i] >= 0) {
      if (FD_ISSET(cp->ReadEnds[i], &cp->ReadSet)) {
        FD_CLR(cp->ReadEnds[i], &cp->ReadSet);
        hosysProcessRead(cp->ReadEnds[i], cp->DataBuffer, hosysProcessBufferSize);
      }
      hosysProcessClosePipe(cp, i);
    }
  }
}

// A relative redirection file is named relative to the children's working directory.
char* hosysProcessRedirectionPath(plsysProcess* cp, const char* name)
{
  if (!cp->WorkingDirectory || name[0] == '/') {
    return strdup(name);
  }
  size_t dirLength = std::strlen(cp->WorkingDirectory);
  size_t nameLength = std::strlen(name);
  // One byte for the slash and one for the terminator: "/work" and "out.txt" need 5 + 7 + 2 = 14.
  char* path = static_cast<char*>(std::malloc(dirLength + nameLength + 2));
  if (path) {
    std::memcpy(path, cp->WorkingDirectory, dirLength);
    path[dirLength] = '/';
    std::memcpy(path + dirLength + 1, name, nameLength + 1);
  }
  return path;
}

int hosysProcessOpenRedirection(plsysProcess* cp, const char* name, int flags)
{
  char* path = hosysProcessRedirectionPath(cp, name);
  if (!path) {
    errno = ENOMEM;
    return -1;
  }
  int fd;
  while ((fd = open(path, flags | O_CLOEXEC, 0666)) < 0 && errno == EINTR) {
  }
  // free may change errno, which the caller needs for the error text.
  int savedErrno = errno;
  std::free(path);
  errno = savedErrno;
  return fd;
}

int hosysProcessSetupOutputPipeFile(plsysProcess* cp, int* p, const char* name)
{
  // Once this write end is closed nobody can write to the pipe, so its read end reports end of
  // file and the wait loop closes it like any finished output. That is why a pipe is made even for
  // a redirected stream.
  hosysProcessCleanupDescriptor(p);
  int fout = hosysProcessOpenRedirection(cp, name, O_WRONLY | O_CREAT | O_TRUNC);
  if (fout < 0) {
    return 0;
  }
  *p = fout;
  return 1;
}

// The caller's write end takes the place of the pipe's, and a successful start closes it in this
// process, unless it is the standard stream of that number. The read end, when given, is marked so
// that the commands do not inherit it.
int hosysProcessSetupOutputPipeNative(int* p, const int des[2])
{
  hosysProcessCleanupDescriptor(p);
  if ((des[0] >= 0 && !hosysProcessSetCloseOnExec(des[0])) || !hosysProcessSetCloseOnExec(des[1])) {
    return 0;
  }
  *p = des[1];
  return 1;
}

// exec itself resets caught signals but leaves ignored ones ignored, so a program would otherwise
// inherit what this process ignores. It runs before the mask is restored, so a signal held back
// until then gets its default action.
void hosysProcessRestoreDefaultSignalHandlers()
{
  static const int signals[] = {
#ifdef SIGHUP
    SIGHUP,
#endif
#ifdef SIGINT
    SIGINT,
#endif
#ifdef SIGQUIT
    SIGQUIT,
#endif
#ifdef SIGILL
    SIGILL,
#endif
#ifdef SIGTRAP
    SIGTRAP,
#endif
#ifdef SIGABRT
    SIGABRT,
#endif
#ifdef SIGIOT
    SIGIOT,
#endif
#ifdef SIGBUS
    SIGBUS,
#endif
#ifdef SIGFPE
    SIGFPE,
#endif
#ifdef SIGUSR1
    SIGUSR1,
#endif
#ifdef SIGSEGV
    SIGSEGV,
#endif
#ifdef SIGUSR2
    SIGUSR2,
#endif
#ifdef SIGPIPE
    SIGPIPE,
#endif
#ifdef SIGALRM
    SIGALRM,
#endif
#ifdef SIGTERM
    SIGTERM,
#endif
#ifdef SIGCHLD
    SIGCHLD,
#endif
#ifdef SIGCLD
    SIGCLD,
#endif
#ifdef SIGCONT
    SIGCONT,
#endif
#ifdef SIGTSTP
    SIGTSTP,
#endif
#ifdef SIGTTIN
    SIGTTIN,
#endif
#ifdef SIGTTOU
    SIGTTOU,
#endif
#ifdef SIGURG
    SIGURG,
#endif
#ifdef SIGXCPU
    SIGXCPU,
#endif
#ifdef SIGXFSZ
    SIGXFSZ,
#endif
#ifdef SIGVTALRM
    SIGVTALRM,
#endif
#ifdef SIGPROF
    SIGPROF,
#endif
#ifdef SIGWINCH
    SIGWINCH,
#endif
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGIO
    SIGIO,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSYS
    SIGSYS,
#endif
  };
  struct sigaction act;
  std::memset(&act, 0, sizeof(act));
  act.sa_handler = SIG_DFL;
  sigemptyset(&act.sa_mask);
  for (int sig : signals) {
    sigaction(sig, &act, nullptr);
  }
}

// In a child that could not start: the system's text goes to the parent through the error pipe.
[[noreturn]] void hosysProcessChildErrorExit(int errorPipe)
{
  char buffer[hosysProcessBufferSize];
  // At most 1023 characters, which an empty pipe takes without a reader. That matters with vfork,
  // where the parent cannot read until this child has ended.
  std::strncpy(buffer, std::strerror(errno), sizeof(buffer) - 1);
  buffer[sizeof(buffer) - 1] = '\0';
  if (write(errorPipe, buffer, std::strlen(buffer)) < 0) {
  }
  // _exit rather than exit, which would run the parent's exit handlers and flush copies of its
  // stream buffers.
  _exit(1);
}

[[noreturn]] void hosysProcessExit()
{
  _exit(0);
}

// For Detach: an intermediate child forks the real child, reports its id through the error
// pipe and exits, so that the real child is re-parented to the system.
pid_t hosysProcessForkDetached(hosysProcessCreateInformation* si)
{
  pid_t middle_pid = fork();
  if (middle_pid < 0) {
    return middle_pid;
  }
  if (middle_pid == 0) {
    // The real child waits until its id is in the error pipe, so that an exec failure text
    // cannot come before it.
    int sync[2];
    pid_t child_pid = -1;
    if (pipe(sync) == 0) {
      child_pid = fork();
      if (child_pid == 0) {
        char c;
        close(sync[1]);
        // Nothing is ever written to this pipe. The read returns at end of file, when the
        // intermediate child, the last holder of the write end, has exited.
        while (read(sync[0], &c, 1) < 0 && errno == EINTR) {
        }
        close(sync[0]);
        return 0;
      }
      close(sync[0]);
    }
    // Sent even when the fork or the pipe failed: -1 then tells the parent so.
    if (write(si->ErrorPipe[1], &child_pid, sizeof(child_pid)) < 0) {
    }
    hosysProcessExit();
  }

  pid_t child_pid = -1;
  char* bytes = reinterpret_cast<char*>(&child_pid);
  size_t got = 0;
  while (got < sizeof(child_pid)) {
    ssize_t n = hosysProcessRead(si->ErrorPipe[0], bytes + got, sizeof(child_pid) - got);
    if (n <= 0) {
      break;
    }
    got += static_cast<size_t>(n);
  }
  hosysProcessWaitBlocking(middle_pid);
  if (got < sizeof(child_pid)) {
    errno = ECHILD;
    return -1;
  }
  if (child_pid < 0) {
    // The real error stayed behind in the intermediate child, so a general one stands in for it.
    errno = EAGAIN;
  }
  return child_pid;
}

// Starts command i of the pipeline; *readEnd holds the previous command's output pipe on entry
// and this command's on return.
int hosysProcessCreate(plsysProcess* cp,
                       int prIndex,
                       hosysProcessCreateInformation* si,
                       int* readEnd)
{
  // Commands after the first read the previous one's output. Ownership of that pipe end moves to
  // si here, so that a failure path does not close it twice.
  if (prIndex > 0) {
    si->StdIn = *readEnd;
    *readEnd = -1;
  } else if (cp->PipeFileSTDIN) {
    si->StdIn = hosysProcessOpenRedirection(cp, cp->PipeFileSTDIN, O_RDONLY);
    if (si->StdIn < 0) {
      return 0;
    }
  } else if (cp->PipeSharedSTDIN) {
    si->StdIn = 0;
  } else if (cp->PipeNativeSTDIN[0] >= 0) {
    si->StdIn = cp->PipeNativeSTDIN[0];
    if (!hosysProcessSetCloseOnExec(cp->PipeNativeSTDIN[0]) ||
        (cp->PipeNativeSTDIN[1] >= 0 && !hosysProcessSetCloseOnExec(cp->PipeNativeSTDIN[1]))) {
      return 0;
    }
  } else {
    // Reached when sharing was switched off and neither file nor native pipe replaced it; the
    // child then starts with standard input closed.
    si->StdIn = -1;
  }

  int p[2];
  if (pipe(p) < 0) {
    return 0;
  }
  *readEnd = p[0];
  si->StdOut = p[1];
  if (!hosysProcessSetCloseOnExec(p[0]) || !hosysProcessSetCloseOnExec(p[1])) {
    return 0;
  }

  if (prIndex == cp->CommandCount - 1) {
    // Only the last command's output is read here and thus given to select. The pipes between
    // commands may have any descriptor number.
    if (!hosysProcessCheckSelectable(*readEnd)) {
      return 0;
    }
    if (cp->PipeFileSTDOUT) {
      if (!hosysProcessSetupOutputPipeFile(cp, &si->StdOut, cp->PipeFileSTDOUT)) {
        return 0;
      }
    } else if (cp->PipeSharedSTDOUT) {
      hosysProcessCleanupDescriptor(&si->StdOut);
      si->StdOut = 1;
    } else if (cp->PipeNativeSTDOUT[1] >= 0) {
      if (!hosysProcessSetupOutputPipeNative(&si->StdOut, cp->PipeNativeSTDOUT)) {
        return 0;
      }
    }
  }

  if (pipe(si->ErrorPipe) < 0) {
    return 0;
  }
  if (!hosysProcessSetCloseOnExec(si->ErrorPipe[0]) ||
      !hosysProcessSetCloseOnExec(si->ErrorPipe[1])) {
    return 0;
  }

  // Without Detach the child borrows the parent's memory until it has loaded its program
  // (vfork), so a start costs the same whatever the parent's size, where fork would copy its
  // page tables.  Signals stay blocked until the child has reset their handlers, so that no
  // handler of the parent runs in it.
  sigset_t allSignals;
  sigset_t oldMask;
  sigfillset(&allSignals);
  sigprocmask(SIG_SETMASK, &allSignals, &oldMask);
  pid_t pid = cp->DetachOption ? hosysProcessForkDetached(si) : vfork();
  if (pid == 0) {
    // With vfork this child works in the parent's memory while the parent is suspended, so what it
    // changes in variables is seen there afterwards; descriptors, signal handlers and the current
    // directory are its own.
    close(si->ErrorPipe[0]);
    if (si->StdIn > 0) {
      dup2(si->StdIn, 0);
    } else if (si->StdIn < 0) {
      close(0);
    }
    if (si->StdOut != 1) {
      dup2(si->StdOut, 1);
    }
    if (si->StdErr != 2) {
      dup2(si->StdErr, 2);
    }
    // dup2 already leaves its copy open across exec. This covers a descriptor that was at its
    // final number from the start and may still carry the close-on-exec mark.
    fcntl(0, F_SETFD, 0);
    fcntl(1, F_SETFD, 0);
    fcntl(2, F_SETFD, 0);
    hosysProcessRestoreDefaultSignalHandlers();
    // The mask survives exec, so without this the program would start with its signals blocked.
    sigprocmask(SIG_SETMASK, &oldMask, nullptr);
    if (cp->CreateProcessGroupOption) {
      // The child leads a new group whose id is its own pid, which is the value the parent records
      // in ProcessGroups.
      setpgid(0, 0);
    }
    // Only the child changes directory; the parent's current directory never moves.
    if (cp->WorkingDirectory && chdir(cp->WorkingDirectory) < 0) {
      hosysProcessChildErrorExit(si->ErrorPipe[1]);
    }
    execvp(cp->CommandVectors[prIndex][0], cp->CommandVectors[prIndex]);
    hosysProcessChildErrorExit(si->ErrorPipe[1]);
  }
  sigprocmask(SIG_SETMASK, &oldMask, nullptr);
  if (pid < 0) {
    return 0;
  }
  // Recorded before the error pipe is read, so that a child that failed to start is still reaped
  // by the cleanup.
  cp->ChildPids[prIndex] = pid;
  if (cp->CreateProcessGroupOption) {
    cp->ProcessGroups[prIndex] = pid;
  }

  ++cp->RunningChildren;
  // Must be closed before the loop below, which otherwise would wait for an end of file that this
  // process itself holds back.
  hosysProcessCleanupDescriptor(&si->ErrorPipe[1]);
  int total = 0;
  while (total < hosysProcessBufferSize) {
    ssize_t n = hosysProcessRead(
      si->ErrorPipe[0], cp->ErrorText + total, static_cast<size_t>(hosysProcessBufferSize - total));
    if (n <= 0) {
      break;
    }
    total += static_cast<int>(n);
  }
  hosysProcessCleanupDescriptor(&si->ErrorPipe[0]);
  // Any text means that chdir or exec failed. It is already in ErrorText, where
  // hosysProcessCleanup leaves it.
  if (total > 0) {
    cp->ErrorText[total] = '\0';
    return 0;
  }

  // Descriptor 0 stays open for the first command, since it is this process's own standard input.
  if (prIndex > 0 || si->StdIn > 0) {
    hosysProcessCleanupDescriptor(&si->StdIn);
  }
  // Standard output and standard error may be the same caller's pipe; the pipeline start
  // closes that one after the last command.
  if (si->StdOut == si->StdErr) {
    si->StdOut = -1;
  } else {
    hosysProcessCleanupStream(&si->StdOut, 1);
  }
  return 1;
}

// Reaps every child that has ended; the signal pipe's write end closes with the last one.
void hosysProcessDestroy(plsysProcess* cp)
{
  for (int i = 0; i < cp->CommandCount; ++i) {
    if (!cp->ChildPids[i]) {
      continue;
    }
    pid_t result;
    while ((result = waitpid(cp->ChildPids[i], &cp->ChildStatuses[i], WNOHANG)) < 0 &&
           errno == EINTR) {
    }
    if (result == 0) {
      continue;
    }
    if (result < 0 && !cp->WaitpidFailed) {
      hosysProcessCopyText(cp->ErrorText, std::strerror(errno));
      cp->WaitpidFailed = 1;
    }
    // A child that cannot be waited for is not waited for again, or the run would never end.
    cp->ChildPids[i] = 0;
    if (--cp->RunningChildren <= 0) {
      // With the write end gone the signal pipe reads end of file, which lets the wait loop close
      // it and so finish.
      hosysProcessCleanupDescriptor(&cp->SignalWriteEnd);
    }
  }
}

void hosysProcessSetExitException(plsysProcess* cp, int sig)
{
  struct Entry
  {
    int Signal;
    int Kind;
    const char* Text;
  };
  static const Entry table[] = {
#ifdef SIGSEGV
    { SIGSEGV, plsysProcessException::Fault, "Segmentation fault" },
#endif
#ifdef SIGBUS
    { SIGBUS, plsysProcessException::Fault, "Bus error" },
#endif
#ifdef SIGFPE
    { SIGFPE, plsysProcessException::Numerical, "Floating-point exception" },
#endif
#ifdef SIGILL
    { SIGILL, plsysProcessException::Illegal, "Illegal instruction" },
#endif
#ifdef SIGINT
    { SIGINT, plsysProcessException::Interrupt, "User interrupt" },
#endif
#ifdef SIGABRT
    { SIGABRT, plsysProcessException::Other, "Child aborted" },
#endif
#ifdef SIGKILL
    { SIGKILL, plsysProcessException::Other, "Child killed" },
#endif
#ifdef SIGTERM
    { SIGTERM, plsysProcessException::Other, "Child terminated" },
#endif
#ifdef SIGHUP
    { SIGHUP, plsysProcessException::Other, "SIGHUP" },
#endif
#ifdef SIGQUIT
    { SIGQUIT, plsysProcessException::Other, "SIGQUIT" },
#endif
#ifdef SIGTRAP
    { SIGTRAP, plsysProcessException::Other, "SIGTRAP" },
#endif
#ifdef SIGUSR1
    { SIGUSR1, plsysProcessException::Other, "SIGUSR1" },
#endif
#ifdef SIGUSR2
    { SIGUSR2, plsysProcessException::Other, "SIGUSR2" },
#endif
#ifdef SIGPIPE
    { SIGPIPE, plsysProcessException::Other, "SIGPIPE" },
#endif
#ifdef SIGALRM
    { SIGALRM, plsysProcessException::Other, "SIGALRM" },
#endif
#ifdef SIGCHLD
    { SIGCHLD, plsysProcessException::Other, "SIGCHLD" },
#endif
#ifdef SIGCONT
    { SIGCONT, plsysProcessException::Other, "SIGCONT" },
#endif
#ifdef SIGSTOP
    { SIGSTOP, plsysProcessException::Other, "SIGSTOP" },
#endif
#ifdef SIGTSTP
    { SIGTSTP, plsysProcessException::Other, "SIGTSTP" },
#endif
#ifdef SIGTTIN
    { SIGTTIN, plsysProcessException::Other, "SIGTTIN" },
#endif
#ifdef SIGTTOU
    { SIGTTOU, plsysProcessException::Other, "SIGTTOU" },
#endif
#ifdef SIGURG
    { SIGURG, plsysProcessException::Other, "SIGURG" },
#endif
#ifdef SIGXCPU
    { SIGXCPU, plsysProcessException::Other, "SIGXCPU" },
#endif
#ifdef SIGXFSZ
    { SIGXFSZ, plsysProcessException::Other, "SIGXFSZ" },
#endif
#ifdef SIGVTALRM
    { SIGVTALRM, plsysProcessException::Other, "SIGVTALRM" },
#endif
#ifdef SIGPROF
    { SIGPROF, plsysProcessException::Other, "SIGPROF" },
#endif
#ifdef SIGWINCH
    { SIGWINCH, plsysProcessException::Other, "SIGWINCH" },
#endif
#ifdef SIGPOLL
    { SIGPOLL, plsysProcessException::Other, "SIGPOLL" },
#endif
#ifdef SIGPWR
    { SIGPWR, plsysProcessException::Other, "SIGPWR" },
#endif
#ifdef SIGSYS
    { SIGSYS, plsysProcessException::Other, "SIGSYS" },
#endif
  };
  // The first matching entry wins. A signal outside the table, say number 40, is reported as
  // "Signal 40".
  for (const Entry& e : table) {
    if (e.Signal == sig) {
      cp->ExitException = e.Kind;
      std::strcpy(cp->ExceptionText, e.Text);
      return;
    }
  }
  cp->ExitException = plsysProcessException::Other;
  std::snprintf(cp->ExceptionText, sizeof(cp->ExceptionText), "Signal %d", sig);
}

// The deadline of this wait: the process deadline, or the caller's when it comes strictly
// earlier (result 1).
int hosysProcessGetTimeoutTime(plsysProcess* cp, double* userTimeout, hosysProcessTime* timeoutTime)
{
  // Done once per run, so repeated waits share one deadline. With a start at 100 s and a time-out
  // of 10 s it is 110 s; at 105 s a caller's time-out of 2 gives 107 s and result 1, while one of
  // 5 ties at 110 s and gives 0.
  if (cp->TimeoutSeconds > 0 && cp->Deadline.Seconds < 0) {
    cp->Deadline =
      hosysProcessTimeAdd(cp->StartTime, hosysProcessTimeFromDouble(cp->TimeoutSeconds));
  }
  *timeoutTime = cp->Deadline;
  if (userTimeout) {
    hosysProcessTime userDeadline =
      hosysProcessTimeAdd(hosysProcessTimeGetCurrent(), hosysProcessTimeFromDouble(*userTimeout));
    if (timeoutTime->Seconds < 0 || hosysProcessTimeLess(userDeadline, *timeoutTime)) {
      *timeoutTime = userDeadline;
      return 1;
    }
  }
  return 0;
}

// 1 when the deadline has passed.  A caller's time-out of 0 or less still allows one poll.
int hosysProcessGetTimeoutLeft(const hosysProcessTime* timeoutTime,
                               const double* userTimeout,
                               hosysProcessTime* timeoutLength)
{
  *timeoutLength = hosysProcessTimeSubtract(*timeoutTime, hosysProcessTimeGetCurrent());
  // By the time the clock is read again, a deadline of "now" lies slightly in the past. Zero makes
  // select return at once with whatever is ready.
  if (timeoutLength->Seconds < 0 && userTimeout && *userTimeout <= 0) {
    timeoutLength->Seconds = 0;
    timeoutLength->Microseconds = 0;
  }
  return timeoutLength->Seconds < 0;
}

// Hands out the next chunk of the last read; 0 when nothing of it is left.  A caller that
// takes no data drops the rest, as it drops a whole read.
int hosysProcessServePending(plsysProcess* cp, char** data, int* length, hosysProcessWaitData* wd)
{
  if (cp->PendingLength == 0) {
    return 0;
  }
  if (!data || !length) {
    cp->PendingLength = 0;
    return 0;
  }
  // A read of 2500 bytes goes out as 1024, 1024 and 452.
  int n = cp->PendingLength < hosysProcessBufferSize ? cp->PendingLength : hosysProcessBufferSize;
  *data = cp->DataBuffer + cp->PendingOffset;
  *length = n;
  wd->PipeId = cp->PendingPipe;
  cp->PendingOffset += n;
  cp->PendingLength -= n;
  return 1;
}

// One step of the wait: serve what the last select reported, else wait again.  1 reports
// completion: data was found, the deadline passed, or nothing is left to wait for.
int hosysProcessWaitForPipe(plsysProcess* cp, char** data, int* length, hosysProcessWaitData* wd)
{
  // Pending chunks go first, because the next read would overwrite DataBuffer. Pipes already
  // reported ready keep their mark in ReadSet and are served afterwards.
  if (hosysProcessServePending(cp, data, length, wd)) {
    return 1;
  }
  for (int i = 0; i < PIPE_COUNT; ++i) {
    if (cp->ReadEnds[i] < 0 || !FD_ISSET(cp->ReadEnds[i], &cp->ReadSet)) {
      continue;
    }
    FD_CLR(cp->ReadEnds[i], &cp->ReadSet);
    ssize_t n = hosysProcessRead(cp->ReadEnds[i], cp->DataBuffer, hosysProcessReadSize);
    // EAGAIN leaves the pipe open, as it may still get data; end of file or another error closes
    // it. On the last read it is closed whatever came, since background processes could hold it
    // open indefinitely.
    if (cp->LastRead || n == 0 || (n < 0 && errno != EAGAIN)) {
      hosysProcessClosePipe(cp, i);
    }
    if (n > 0) {
      if (i == PIPE_SIGNAL) {
        hosysProcessDestroy(cp);
      } else if (data && length) {
        cp->PendingPipe = i == PIPE_STDOUT ? plsysProcessPipe::STDOUT : plsysProcessPipe::STDERR;
        cp->PendingOffset = 0;
        cp->PendingLength = static_cast<int>(n);
        return hosysProcessServePending(cp, data, length, wd);
      }
    }
  }
  FD_ZERO(&cp->ReadSet);

  // The commands wrote all they did before they exited: one read of each pipe takes what is
  // left (a read takes as much as a pipe holds unless a child enlarged it), and no wait
  // follows.
  if (cp->OutputEndsAtExitOption && cp->RunningChildren == 0 && !cp->LastRead) {
    cp->LastRead = 1;
    for (int i = 0; i < PIPE_COUNT; ++i) {
      if (cp->ReadEnds[i] >= 0) {
        FD_SET(cp->ReadEnds[i], &cp->ReadSet);
      }
    }
    return 0;
  }

  struct timeval timeout;
  struct timeval* timeoutPointer = nullptr;
  if (wd->TimeoutTime.Seconds >= 0) {
    hosysProcessTime left;
    // The caller's value is passed only when its time-out governs, so the single poll is not
    // granted once the deadline of the run has passed.
    if (hosysProcessGetTimeoutLeft(&wd->TimeoutTime, wd->User ? wd->UserTimeout : nullptr, &left)) {
      wd->Expired = 1;
      return 1;
    }
    timeout.tv_sec = static_cast<time_t>(left.Seconds);
    timeout.tv_usec = static_cast<suseconds_t>(left.Microseconds);
    timeoutPointer = &timeout;
  }

  int maxfd = -1;
  for (int i = 0; i < PIPE_COUNT; ++i) {
    if (cp->ReadEnds[i] >= 0) {
      FD_SET(cp->ReadEnds[i], &cp->ReadSet);
      if (cp->ReadEnds[i] > maxfd) {
        maxfd = cp->ReadEnds[i];
      }
    }
  }
  // The last pipe was closed in this very step.
  if (maxfd < 0) {
    return 1;
  }

  int ready = select(maxfd + 1, &cp->ReadSet, nullptr, nullptr, timeoutPointer);
  if (ready == 0) {
    wd->Expired = 1;
    return 1;
  }
  if (ready < 0) {
    // The set is undefined after a failure.
    FD_ZERO(&cp->ReadSet);
    // Usual when SIGCHLD arrives during the wait; the handler's byte then makes the signal pipe
    // ready for the next select.
    if (errno == EINTR) {
      // The next step waits again with the time then left.
      return 0;
    }
    hosysProcessCopyText(cp->ErrorText, std::strerror(errno));
    // The kill closes the pipes, which ends the caller's loop. Killed is cleared so that
    // WaitForExit reports an Error and not a kill by the user.
    plsysProcess_Kill(cp);
    cp->Killed = 0;
    cp->SelectFailed = 1;
  }
  return 0;
}

char* hosysProcessDuplicate(const char* text)
{
  return text ? strdup(text) : nullptr;
}

// The file name of a stream, or null for another id.
char** hosysProcessPipeFile(plsysProcess* cp, int prPipe)
{
  switch (prPipe) {
    case plsysProcessPipe::STDIN:
      return &cp->PipeFileSTDIN;
    case plsysProcessPipe::STDOUT:
      return &cp->PipeFileSTDOUT;
    case plsysProcessPipe::STDERR:
      return &cp->PipeFileSTDERR;
    default:
      return nullptr;
  }
}

int* hosysProcessPipeShared(plsysProcess* cp, int prPipe)
{
  switch (prPipe) {
    case plsysProcessPipe::STDIN:
      return &cp->PipeSharedSTDIN;
    case plsysProcessPipe::STDOUT:
      return &cp->PipeSharedSTDOUT;
    case plsysProcessPipe::STDERR:
      return &cp->PipeSharedSTDERR;
    default:
      return nullptr;
  }
}

int* hosysProcessPipeNative(plsysProcess* cp, int prPipe)
{
  switch (prPipe) {
    case plsysProcessPipe::STDIN:
      return cp->PipeNativeSTDIN;
    case plsysProcessPipe::STDOUT:
      return cp->PipeNativeSTDOUT;
    case plsysProcessPipe::STDERR:
      return cp->PipeNativeSTDERR;
    default:
      return nullptr;
  }
}

// Expects a null at the end of the vector. That also suits a half-filled copy from
// hosysProcessCopyCommand, whose calloc left null after the last copied word.
void hosysProcessFreeCommand(char** command)
{
  for (char** arg = command; *arg; ++arg) {
    std::free(*arg);
  }
  std::free(command);
}

char** hosysProcessCopyCommand(char const* const* command)
{
  size_t n = 0;
  while (command[n]) {
    ++n;
  }
  char** copy = static_cast<char**>(std::calloc(n + 1, sizeof(char*)));
  if (!copy) {
    return nullptr;
  }
  for (size_t i = 0; i < n; ++i) {
    copy[i] = strdup(command[i]);
    if (!copy[i]) {
      hosysProcessFreeCommand(copy);
      return nullptr;
    }
  }
  return copy;
}

} // namespace

plsysProcess* plsysProcess_New()
{
  plsysProcess* cp = static_cast<plsysProcess*>(std::calloc(1, sizeof(plsysProcess)));
  if (!cp) {
    return nullptr;
  }
  for (int i = 0; i < PIPE_COUNT; ++i) {
    cp->ReadEnds[i] = -1;
  }
  cp->SignalWriteEnd = -1;
  // Standard input is shared with this process by default; the output streams go to the caller
  // through pipes.
  cp->PipeSharedSTDIN = 1;
  for (int i = 0; i < 2; ++i) {
    cp->PipeNativeSTDIN[i] = -1;
    cp->PipeNativeSTDOUT[i] = -1;
    cp->PipeNativeSTDERR[i] = -1;
  }
  cp->State = plsysProcessState::Starting;
  return cp;
}

// Deleting a running object waits for its commands to end, without a time limit unless a time-out
// was set; a detached run is let go instead. This comes first because SetCommand refuses to free
// the commands of a running object.
void plsysProcess_Delete(plsysProcess* cp)
{
  if (!cp) {
    return;
  }
  if (cp->State == plsysProcessState::Executing) {
    if (cp->DetachedRun) {
      plsysProcess_Disown(cp);
    }
    // A detached run that was killed or timed out cannot be disowned; finish it instead.
    if (cp->State == plsysProcessState::Executing) {
      plsysProcess_WaitForExit(cp, nullptr);
    }
  }
  plsysProcess_SetCommand(cp, nullptr);
  plsysProcess_SetWorkingDirectory(cp, nullptr);
  plsysProcess_SetPipeFile(cp, plsysProcessPipe::STDIN, nullptr);
  plsysProcess_SetPipeFile(cp, plsysProcessPipe::STDOUT, nullptr);
  plsysProcess_SetPipeFile(cp, plsysProcessPipe::STDERR, nullptr);
  std::free(cp->ChildPids);
  std::free(cp->ProcessGroups);
  std::free(cp->ChildStatuses);
  std::free(cp);
}

// Replaces the whole pipeline; null leaves it empty. The old commands are gone even when adding
// the new one fails.
int plsysProcess_SetCommand(plsysProcess* cp, char const* const* command)
{
  if (!cp || cp->State == plsysProcessState::Executing) {
    return 0;
  }
  for (int i = 0; i < cp->CommandCount; ++i) {
    hosysProcessFreeCommand(cp->CommandVectors[i]);
  }
  std::free(cp->CommandVectors);
  cp->CommandVectors = nullptr;
  cp->CommandCount = 0;
  if (command) {
    return plsysProcess_AddCommand(cp, command);
  }
  return 1;
}

// Appends a command to the pipeline. All allocations are made before the object is changed, so a
// failure leaves the earlier commands as they were.
int plsysProcess_AddCommand(plsysProcess* cp, char const* const* command)
{
  if (!cp || !command || !*command || cp->State == plsysProcessState::Executing) {
    return 0;
  }
  char*** newCommands =
    static_cast<char***>(std::malloc(sizeof(char**) * static_cast<size_t>(cp->CommandCount + 1)));
  if (!newCommands) {
    return 0;
  }
  if (cp->CommandCount > 0) {
    std::memcpy(
      newCommands, cp->CommandVectors, sizeof(char**) * static_cast<size_t>(cp->CommandCount));
  }
  char** newCommand;
  // Read at this moment, so Verbatim must be set before the command is added. Only the first
  // string of the vector is used then, as a whole command line to be parsed.
  if (cp->VerbatimOption) {
    newCommand = plsysSystem_Parse_CommandForUnix(*command, 0);
    if (newCommand && !newCommand[0]) {
      hosysProcessFreeCommand(newCommand);
      newCommand = nullptr;
    }
  } else {
    newCommand = hosysProcessCopyCommand(command);
  }
  if (!newCommand) {
    std::free(newCommands);
    return 0;
  }
  newCommands[cp->CommandCount] = newCommand;
  std::free(cp->CommandVectors);
  cp->CommandVectors = newCommands;
  ++cp->CommandCount;
  return 1;
}

void plsysProcess_SetTimeout(plsysProcess* cp, double timeout)
{
  if (!cp) {
    return;
  }
  // 0 stands for no time-out, and a negative value is taken as that.
  cp->TimeoutSeconds = timeout < 0 ? 0 : timeout;
}

int plsysProcess_SetWorkingDirectory(plsysProcess* cp, const char* dir)
{
  if (!cp) {
    return 0;
  }
  // Also covers null given when none is set. Otherwise the copy is made before the old text is
  // freed, so a failed allocation keeps the old directory.
  if (cp->WorkingDirectory == dir) {
    return 1;
  }
  if (cp->WorkingDirectory && dir && std::strcmp(cp->WorkingDirectory, dir) == 0) {
    return 1;
  }
  char* copy = nullptr;
  if (dir) {
    copy = strdup(dir);
    if (!copy) {
      return 0;
    }
  }
  std::free(cp->WorkingDirectory);
  cp->WorkingDirectory = copy;
  return 1;
}

int plsysProcess_SetPipeFile(plsysProcess* cp, int prPipe, const char* file)
{
  if (!cp) {
    return 0;
  }
  char** pfile = hosysProcessPipeFile(cp, prPipe);
  if (!pfile) {
    return 0;
  }
  char* copy = nullptr;
  if (file) {
    copy = hosysProcessDuplicate(file);
    if (!copy) {
      return 0;
    }
  }
  std::free(*pfile);
  *pfile = copy;
  if (copy) {
    // Null only clears the native pair and does not call back here, so the setters do not recurse
    // endlessly. Passing a null file leaves the other two settings alone and does not turn sharing
    // back on.
    plsysProcess_SetPipeNative(cp, prPipe, nullptr);
    *hosysProcessPipeShared(cp, prPipe) = 0;
  }
  return 1;
}

void plsysProcess_SetPipeShared(plsysProcess* cp, int prPipe, int shared)
{
  if (!cp) {
    return;
  }
  int* pshared = hosysProcessPipeShared(cp, prPipe);
  if (!pshared) {
    return;
  }
  *pshared = shared ? 1 : 0;
  if (shared) {
    plsysProcess_SetPipeFile(cp, prPipe, nullptr);
    plsysProcess_SetPipeNative(cp, prPipe, nullptr);
  }
}

void plsysProcess_SetPipeNative(plsysProcess* cp, int prPipe, const int p[2])
{
  if (!cp) {
    return;
  }
  int* pnative = hosysProcessPipeNative(cp, prPipe);
  if (!pnative) {
    return;
  }
  pnative[0] = p ? p[0] : -1;
  pnative[1] = p ? p[1] : -1;
  if (p) {
    plsysProcess_SetPipeFile(cp, prPipe, nullptr);
    *hosysProcessPipeShared(cp, prPipe) = 0;
  }
}

int plsysProcess_GetOption(plsysProcess* cp, int optionId)
{
  if (!cp) {
    return 0;
  }
  switch (optionId) {
    case plsysProcessOption::Detach:
      return cp->DetachOption;
    case plsysProcessOption::Verbatim:
      return cp->VerbatimOption;
    case plsysProcessOption::CreateProcessGroup:
      return cp->CreateProcessGroupOption;
    case plsysProcessOption::OutputEndsAtExit:
      return cp->OutputEndsAtExitOption;
    default:
      return 0;
  }
}

void plsysProcess_SetOption(plsysProcess* cp, int optionId, int value)
{
  if (!cp) {
    return;
  }
  switch (optionId) {
    case plsysProcessOption::Detach:
      cp->DetachOption = value;
      break;
    case plsysProcessOption::Verbatim:
      cp->VerbatimOption = value;
      break;
    case plsysProcessOption::CreateProcessGroup:
      cp->CreateProcessGroupOption = value;
      break;
    case plsysProcessOption::OutputEndsAtExit:
      cp->OutputEndsAtExitOption = value;
      break;
    default:
      break;
  }
}

int plsysProcess_GetState(plsysProcess* cp)
{
  return cp ? cp->State : plsysProcessState::Error;
}

int plsysProcess_GetExitException(plsysProcess* cp)
{
  return cp ? cp->ExitException : plsysProcessException::Other;
}

int plsysProcess_GetExitCode(plsysProcess* cp)
{
  return cp ? cp->ExitCode : 0;
}

int plsysProcess_GetExitValue(plsysProcess* cp)
{
  return cp ? cp->ExitValue : -1;
}

const char* plsysProcess_GetErrorString(plsysProcess* cp)
{
  if (!cp) {
    return "Process management structure could not be allocated";
  }
  if (cp->State == plsysProcessState::Error) {
    return cp->ErrorText;
  }
  return "Success";
}

const char* plsysProcess_GetExceptionString(plsysProcess* cp)
{
  if (!cp) {
    return "GetExceptionString called with NULL process management structure";
  }
  if (cp->State == plsysProcessState::Exception) {
    return cp->ExceptionText;
  }
  return "No exception";
}

// Starts the run and returns without waiting for it to finish; a failure leaves State at Error. It
// does nothing on an object that is already executing, while a finished one can be started again.
void plsysProcess_Execute(plsysProcess* cp)
{
  if (!cp || cp->State == plsysProcessState::Executing) {
    return;
  }
  if (cp->CommandCount == 0) {
    std::strcpy(cp->ErrorText, "No command");
    cp->State = plsysProcessState::Error;
    return;
  }
  if (!hosysProcessInitialize(cp)) {
    std::strcpy(cp->ErrorText, "Out of memory");
    cp->State = plsysProcessState::Error;
    return;
  }

  // The SIGCHLD registration comes before any command starts. Detach skips it because the real
  // child belongs to another parent.
  if (!cp->DetachOption && !hosysProcessesAdd(cp)) {
    hosysProcessCleanup(cp, 1);
    return;
  }

  hosysProcessCreateInformation si = { -1, -1, -1, { -1, -1 } };
  {
    int p[2];
    if (pipe(p) < 0) {
      hosysProcessCleanup(cp, 1);
      return;
    }
    cp->ReadEnds[PIPE_STDERR] = p[0];
    // One stream for the errors of all commands, so this end stays open here until the last
    // command has been started.
    si.StdErr = p[1];
    int ok = hosysProcessCheckSelectable(p[0]) && hosysProcessSetCloseOnExec(p[0]) &&
      hosysProcessSetCloseOnExec(p[1]) && hosysProcessSetNonBlocking(p[0]);
    if (ok) {
      if (cp->PipeFileSTDERR) {
        ok = hosysProcessSetupOutputPipeFile(cp, &si.StdErr, cp->PipeFileSTDERR);
      } else if (cp->PipeSharedSTDERR) {
        hosysProcessCleanupDescriptor(&si.StdErr);
        si.StdErr = 2;
      } else if (cp->PipeNativeSTDERR[1] >= 0) {
        ok = hosysProcessSetupOutputPipeNative(&si.StdErr, cp->PipeNativeSTDERR);
      }
    }
    if (!ok) {
      // The cleanup runs before the close, which could replace the errno it reports.
      hosysProcessCleanup(cp, 1);
      hosysProcessCleanupStream(&si.StdErr, 2);
      return;
    }
  }

  // The time-out counts from here, not from the first wait.
  cp->StartTime = hosysProcessTimeGetCurrent();
  cp->Deadline.Seconds = -1;
  cp->Deadline.Microseconds = -1;

  int readEnd = -1;
  int ok = 1;
  for (int i = 0; ok && i < cp->CommandCount; ++i) {
    ok = hosysProcessCreate(cp, i, &si, &readEnd);
  }
  if (ok) {
    // The read end of the last command is the one read here. The ends between commands belong to
    // the commands and stay blocking.
    ok = hosysProcessSetNonBlocking(readEnd);
  }
  if (!ok) {
    hosysProcessCleanup(cp, 1);
    hosysProcessCleanupDescriptor(&readEnd);
    hosysProcessCleanupStream(&si.StdIn, 0);
    // Both are the same descriptor when the caller gave one native pipe for both streams; closing
    // it twice could hit an unrelated descriptor.
    if (si.StdOut == si.StdErr) {
      si.StdOut = -1;
    }
    hosysProcessCleanupStream(&si.StdOut, 1);
    hosysProcessCleanupStream(&si.StdErr, 2);
    hosysProcessCleanupDescriptor(&si.ErrorPipe[0]);
    hosysProcessCleanupDescriptor(&si.ErrorPipe[1]);
    return;
  }

  cp->ReadEnds[PIPE_STDOUT] = readEnd;
  hosysProcessCleanupStream(&si.StdErr, 2);

  cp->OpenPipes = 0;
  for (int i = 0; i < PIPE_COUNT; ++i) {
    if (cp->ReadEnds[i] >= 0) {
      ++cp->OpenPipes;
    }
  }
  cp->State = plsysProcessState::Executing;
  cp->DetachedRun = cp->DetachOption;
}

// Gives up a detached run without ending it. The read ends are closed, so the process gets SIGPIPE
// or an error if it writes to those pipes later.
void plsysProcess_Disown(plsysProcess* cp)
{
  if (!cp || !cp->DetachedRun || cp->State != plsysProcessState::Executing || cp->DeadlinePassed ||
      cp->Killed) {
    return;
  }
  hosysProcessClosePipes(cp);
  hosysProcessCleanup(cp, 0);
  cp->State = plsysProcessState::Disowned;
}

// Returns the pipe a chunk came from, Timeout when the caller's time ran out, or None when no more
// output will come, after which WaitForExit gives the result. Null data or length makes it discard
// output and wait on.
int plsysProcess_WaitForData(plsysProcess* cp, char** data, int* length, double* userTimeout)
{
  if (!cp || cp->State != plsysProcessState::Executing || cp->Killed || cp->DeadlinePassed) {
    return plsysProcessPipe::None;
  }

  hosysProcessWaitData wd = { 0, plsysProcessPipe::None, 0, userTimeout, { 0, 0 } };
  hosysProcessTime userStartTime = { 0, 0 };
  if (userTimeout) {
    userStartTime = hosysProcessTimeGetCurrent();
  }
  wd.User = hosysProcessGetTimeoutTime(cp, userTimeout, &wd.TimeoutTime);

  while (cp->OpenPipes > 0) {
    if (hosysProcessWaitForPipe(cp, data, length, &wd)) {
      break;
    }
  }

  if (userTimeout) {
    hosysProcessTime elapsed =
      hosysProcessTimeSubtract(hosysProcessTimeGetCurrent(), userStartTime);
    // Leaves the caller the rest of its time, so that one variable can serve a series of calls:
    // 5.0 becomes 3.5 after a wait of 1.5 s.
    double left = *userTimeout - hosysProcessTimeToDouble(elapsed);
    *userTimeout = left < 0 ? 0 : left;
  }

  if (wd.PipeId) {
    return wd.PipeId;
  }
  if (wd.Expired) {
    if (wd.User) {
      return plsysProcessPipe::Timeout;
    }
    plsysProcess_Kill(cp);
    // Kill marks the run as killed by the user; moving that to DeadlinePassed makes WaitForExit
    // report Expired.
    cp->Killed = 0;
    cp->DeadlinePassed = 1;
  }
  return plsysProcessPipe::None;
}

// Returns 0 when the caller's time ran out first, with the run still going on, and 1 otherwise.
// Output not yet read is discarded.
int plsysProcess_WaitForExit(plsysProcess* cp, double* userTimeout)
{
  if (!cp || cp->State != plsysProcessState::Executing) {
    return 1;
  }
  int prPipe;
  while ((prPipe = plsysProcess_WaitForData(cp, nullptr, nullptr, userTimeout)) > 0) {
    if (prPipe == plsysProcessPipe::Timeout) {
      return 0;
    }
  }

  // The order of these tests decides the state: a failed wait outranks a kill, and a kill outranks
  // an expired deadline. None of these cases reads a wait status.
  if (cp->WaitpidFailed || cp->SelectFailed) {
    cp->State = plsysProcessState::Error;
  } else if (cp->Killed) {
    cp->State = plsysProcessState::Killed;
  } else if (cp->DeadlinePassed) {
    cp->State = plsysProcessState::Expired;
  } else if (cp->DetachedRun) {
    // The real child of a detached run is not ours to wait for, so there is no status.
    cp->State = plsysProcessState::Disowned;
  } else {
    // The last command alone decides the result; how the earlier ones ended is not reported.
    int status = cp->ChildStatuses[cp->CommandCount - 1];
    if (WIFEXITED(status)) {
      cp->State = plsysProcessState::Exited;
      cp->ExitException = plsysProcessException::None;
      cp->ExitCode = status;
      cp->ExitValue = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
      cp->State = plsysProcessState::Exception;
      cp->ExitCode = status;
      hosysProcessSetExitException(cp, WTERMSIG(status));
    } else {
      std::strcpy(cp->ErrorText, "Error getting child return code.");
      cp->State = plsysProcessState::Error;
    }
  }

  hosysProcessCleanup(cp, 0);
  return 1;
}

// Ends the commands and returns once its own children are reaped. The object stays in Executing,
// and the caller still calls WaitForExit to reach the Killed state and release the run.
void plsysProcess_Kill(plsysProcess* cp)
{
  if (!cp || cp->State != plsysProcessState::Executing) {
    return;
  }
  // Must be asked before the pipes are closed, since it looks at whether their read ends are open.
  bool outputHeld = hosysProcessOutputHeld(cp);
  hosysProcessCleanupDescriptor(&cp->SignalWriteEnd);
  hosysProcessClosePipes(cp);
  cp->Killed = 1;
  hosysProcessKillChildren(cp, outputHeld);
}
