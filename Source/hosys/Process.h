// Runs one child process, or a pipeline of them, and hands the parent its output through pipes,
// with a time-out, a working directory, stream redirection and a kill of the whole process tree.
// Plain functions over an opaque handle that the caller owns from New until Delete.
#ifndef plsys_Process_h
#define plsys_Process_h

typedef struct plsysProcess_s plsysProcess;

// Result of plsysProcess_GetState.
namespace plsysProcessState {
enum State
{
  Starting = 0,  // created or configured, not started
  Error = 1,     // the start or the wait failed
  Exception = 2, // the last command ended through a signal
  Executing = 3, // started and not yet waited for to its end
  Exited = 4,    // the last command exited normally
  Expired = 5,   // the time-out passed and the children were killed
  Killed = 6,    // plsysProcess_Kill killed the children
  Disowned = 7   // a detached run was given up, or ended without a status to collect
};
}

// Result of plsysProcess_GetExitException.
namespace plsysProcessException {
enum Exception
{
  None = 0,
  Fault = 1,     // segmentation fault, bus error
  Illegal = 2,   // illegal instruction
  Interrupt = 3, // user interrupt
  Numerical = 4, // floating-point exception
  Other = 5
};
}

// Stream ids of the SetPipe operations and results of plsysProcess_WaitForData.
namespace plsysProcessPipe {
enum Pipe
{
  None = 0,
  STDIN = 1,
  STDOUT = 2,
  STDERR = 3,
  Timeout = 255
};
}

// Ids of plsysProcess_GetOption and plsysProcess_SetOption.
namespace plsysProcessOption {
enum Option
{
  // The children outlive the parent and are not waited for.
  Detach = 1,
  // Each command is one string, split into arguments like a Unix shell does; set it before
  // adding the commands.
  Verbatim = 2,
  // Each command starts a process group of its own, and a kill ends the whole group: the
  // background children of a command go with it, and the terminal's signals reach only the
  // parent.
  CreateProcessGroup = 3,
  // The output ends when every command has exited: what is left in the pipes then is still
  // handed out (one last read of each), but background children that keep them open are
  // neither waited for nor killed.
  OutputEndsAtExit = 4
};
}

// Null when memory is exhausted.  Every function accepts a null handle.
plsysProcess* plsysProcess_New();

// Waits for a running pipeline (a detached one is disowned), then frees everything.
void plsysProcess_Delete(plsysProcess* cp);

// Replaces the pipeline by one command (or by none for a null vector).  A command is a
// null-terminated array of strings, program first; the object keeps copies.  The pipeline
// cannot be changed while it runs (result 0).
int plsysProcess_SetCommand(plsysProcess* cp, char const* const* command);

// Appends a command whose standard input is the standard output of the one before.
int plsysProcess_AddCommand(plsysProcess* cp, char const* const* command);

// Seconds from the start after which the children are killed; 0 or less means none.
void plsysProcess_SetTimeout(plsysProcess* cp, double timeout);

// The directory the children start in; null for the parent's.  Relative redirection file names
// are taken relative to it.
int plsysProcess_SetWorkingDirectory(plsysProcess* cp, const char* dir);

// Redirects a stream (plsysProcessPipe STDIN, STDOUT or STDERR) to a file; null clears.
// Standard input applies to the first command, standard output to the last, standard error to
// all.  Each of file, shared and native clears the other two for that stream.
int plsysProcess_SetPipeFile(plsysProcess* cp, int pipe, const char* file);

// Gives the children the parent's own descriptor 0, 1 or 2 for the stream.
void plsysProcess_SetPipeShared(plsysProcess* cp, int pipe, int shared);

// Gives the children a pipe of the caller (read end, write end) for the stream; null clears.
// The object closes the end it hands to the children once they are started.
void plsysProcess_SetPipeNative(plsysProcess* cp, int pipe, const int p[2]);

int plsysProcess_GetOption(plsysProcess* cp, int optionId);
void plsysProcess_SetOption(plsysProcess* cp, int optionId, int value);

// A plsysProcessState value.
int plsysProcess_GetState(plsysProcess* cp);

// A plsysProcessException value for a run that ended in state Exception.
int plsysProcess_GetExitException(plsysProcess* cp);

// The raw wait status of the last command.
int plsysProcess_GetExitCode(plsysProcess* cp);

// The exit status (0-255) of the last command.
int plsysProcess_GetExitValue(plsysProcess* cp);

// The error text in state Error, else "Success".
const char* plsysProcess_GetErrorString(plsysProcess* cp);

// The description of the ending signal in state Exception, else "No exception".
const char* plsysProcess_GetExceptionString(plsysProcess* cp);

// Starts the pipeline; ends in state Executing, or Error when the start failed (then nothing of
// the run is left running or open).
void plsysProcess_Execute(plsysProcess* cp);

// Gives up a detached run that is still executing.
void plsysProcess_Disown(plsysProcess* cp);

// Waits for output.  Returns plsysProcessPipe STDOUT or STDERR with 1 to 1024 bytes in *data
// and *length (valid until the next call on the object; only when both addresses are given);
// None when nothing more will come, the time-out killed the children or the object is not
// running; Timeout when *timeout seconds passed first.  The time spent is subtracted from
// *timeout (not below 0).
int plsysProcess_WaitForData(plsysProcess* cp, char** data, int* length, double* timeout);

// Waits for the end of the run, dropping further output.  1 when the run is over and the state
// final; 0 when *timeout seconds passed first.
int plsysProcess_WaitForExit(plsysProcess* cp, double* timeout);

// Kills every command of a running pipeline with its process tree.  The state becomes Killed at
// the following plsysProcess_WaitForExit.
void plsysProcess_Kill(plsysProcess* cp);

#endif
