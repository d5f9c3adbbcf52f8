/*
 * Runs the callbacks of a plug-in command under temporary handlers for three fault signals, so
 * that a crash names the command on standard error before the process ends. Each call builds a
 * guard on the stack, which formats the messages, publishes them through a file-wide pointer and
 * installs the handlers; leaving the block undoes this in reverse. The record passed to the
 * callbacks also brings results back, such as the error text of a failed first pass. The published
 * pointer, the last name and the signal handlers belong to the whole process, so guards must nest
 * and not overlap between threads.
 */
#include "plLoadedCommand.h"

#include "plCPluginAPI.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

const char* plLoadedCommand::LastName = nullptr;

namespace {
const int TrappedSignals[] = { SIGSEGV, SIGBUS, SIGILL };
const int SignalCount = sizeof(TrappedSignals) / sizeof(TrappedSignals[0]);

// The crash messages of the innermost trap, formatted before the callback runs: the handler
// may only write them.
struct CrashMessages
{
  char Text[SignalCount][512];
  int Length[SignalCount];
};
CrashMessages* volatile CurrentMessages = nullptr;

extern "C" void TrapsForSignalsCFunction(int sig)
{
  // After a real fault, returning from here runs the faulting instruction again; SA_RESETHAND has
  // by then restored the default action, so the second fault ends the process.
  CrashMessages* messages = CurrentMessages;
  for (int i = 0; messages && i < SignalCount; ++i) {
    if (TrappedSignals[i] == sig) {
      ssize_t written = write(STDERR_FILENO, messages->Text[i], messages->Length[i]);
      (void)written;
    }
  }
}

void SetLastName(const plPluginCommandRecord& record)
{
  plLoadedCommand::LastName = record.Name ? record.Name : "????";
}

// Traps the three fault signals for one delivery each while a plug-in callback runs, and puts
// back whatever handlers were there before.
class SignalTraps
{
public:
  explicit SignalTraps(const plPluginCommandRecord& record)
    : Outer(CurrentMessages)
  {
    SetLastName(record);
    for (int i = 0; i < SignalCount; ++i) {
      int n = std::snprintf(this->Messages.Text[i],
                            sizeof(this->Messages.Text[i]),
                            "Plon loaded command %s crashed with signal: %d.\n",
                            plLoadedCommand::LastName,
                            TrappedSignals[i]);
      // snprintf returns the length it wanted, not the length that fitted: a 600-character name
      // makes n exceed 600 while 511 characters are stored, so the stored text is measured
      // instead.
      this->Messages.Length[i] = n < 0 ? 0 : int(std::strlen(this->Messages.Text[i]));
    }
    // Published before the handlers go in, so a signal caught from then on finds finished
    // messages.
    CurrentMessages = &this->Messages;
    struct sigaction trap;
    std::memset(&trap, 0, sizeof(trap));
    trap.sa_handler = TrapsForSignalsCFunction;
    trap.sa_flags = SA_RESETHAND;
    sigemptyset(&trap.sa_mask);
    for (int i = 0; i < SignalCount; ++i) {
      sigaction(TrappedSignals[i], &trap, &this->Previous[i]);
    }
  }
  ~SignalTraps()
  {
    for (int i = 0; i < SignalCount; ++i) {
      // The handlers go back before the pointer does; for a nested guard they are the outer
      // guard's traps, which then need the outer messages again.
      sigaction(TrappedSignals[i], &this->Previous[i], nullptr);
    }
    CurrentMessages = this->Outer;
  }
  SignalTraps(const SignalTraps&) = delete;
  SignalTraps& operator=(const SignalTraps&) = delete;

private:
  CrashMessages Messages;
  CrashMessages* Outer;
  struct sigaction Previous[SignalCount];
};
}

plLoadedCommand::plLoadedCommand()
{
  std::memset(&this->Info, 0, sizeof(this->Info));
  this->Info.CAPI = &plStaticCAPI;
}

plLoadedCommand::~plLoadedCommand()
{
  if (this->Info.Destructor) {
    SignalTraps traps(this->Info);
    this->Info.Destructor(&this->Info);
    SetLastName(this->Info);
  }
  std::free(this->Info.Error);
}

plCommand* plLoadedCommand::Clone()
{
  plLoadedCommand* clone = new plLoadedCommand;
  clone->Info = this->Info;
  // The error text belongs to one record and is freed by its destructor, so sharing the pointer
  // would free it twice. The other fields are copied as they are, including the destructor
  // callback, which therefore runs for the clone as well.
  clone->Info.Error = nullptr;
  return clone;
}

bool plLoadedCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (!this->Info.InitialPass) {
    return true;
  }
  // Drops the text of an earlier run, so that a failure below reports only what this call has set.
  std::free(this->Info.Error);
  this->Info.Error = nullptr;

  int argc = static_cast<int>(args.size());
  char** argv = nullptr;
  if (argc > 0) {
    argv = static_cast<char**>(std::malloc(args.size() * sizeof(char*)));
    for (std::size_t i = 0; i < args.size(); ++i) {
      argv[i] = strdup(args[i].c_str());
    }
  }
  int result;
  {
    SignalTraps traps(this->Info);
    result = this->Info.InitialPass(&this->Info, this->Makefile, argc, argv);
    SetLastName(this->Info);
  }
  plStaticCAPI.FreeArguments(argc, argv);
  // Nonzero means success; a failure without an error text still returns false, but sets no
  // message.
  if (result) {
    return true;
  }
  if (this->Info.Error) {
    this->SetError(this->Info.Error);
  }
  return false;
}

void plLoadedCommand::FinalPass()
{
  if (this->Info.FinalPass) {
    SignalTraps traps(this->Info);
    this->Info.FinalPass(&this->Info, this->Makefile);
    SetLastName(this->Info);
  }
}

const char* plLoadedCommand::Documentation(plPluginGetDocumentationFunction callback)
{
  if (!callback) {
    return "LoadedCommand without any additional documentation";
  }
  SignalTraps traps(this->Info);
  const char* text = callback();
  SetLastName(this->Info);
  return text ? text : "";
}

const char* plLoadedCommand::GetTerseDocumentation()
{
  return this->Documentation(this->Info.GetTerseDocumentation);
}

const char* plLoadedCommand::GetFullDocumentation()
{
  return this->Documentation(this->Info.GetFullDocumentation);
}
