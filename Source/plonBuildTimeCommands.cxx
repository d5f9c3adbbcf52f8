// The tool-mode commands that only generated makefiles call: coloured rule messages, link
// scripts, a target's step of the build graph and the symbolic links of versioned libraries
// and executables.  Each call keeps no state.
#include "plon.h"

#include "plBuildProgress.h"
#include "plStoppedStepOutputs.h"
#include "plSystemTools.h"

#include "hosys/Process.h"
#include "hosys/ProcessTree.h"
#include "hosys/SystemTools.h"
#include "hosys/Terminal.h"
#include "hosys/TerminationWatch.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

struct EchoColorOption
{
  const char* Name;
  int Color;
};

const EchoColorOption EchoColors[] = {
  { "--normal", plsysTerminal_Color_Normal },
  { "--black", plsysTerminal_Color_ForegroundBlack },
  { "--red", plsysTerminal_Color_ForegroundRed },
  { "--green", plsysTerminal_Color_ForegroundGreen },
  { "--yellow", plsysTerminal_Color_ForegroundYellow },
  { "--blue", plsysTerminal_Color_ForegroundBlue },
  { "--magenta", plsysTerminal_Color_ForegroundMagenta },
  { "--cyan", plsysTerminal_Color_ForegroundCyan },
  { "--white", plsysTerminal_Color_ForegroundWhite },
};

bool StartsWith(const std::string& text, const char* prefix)
{
  return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

void WriteErr(const std::string& text)
{
  std::fwrite(text.data(), 1, text.size(), stderr);
}

// How a link command ended, as the tool's status: its exit value, or a failure for every way of
// not running to a normal exit.
int LinkCommandResult(plsysProcess* cp)
{
  switch (plsysProcess_GetState(cp)) {
    case plsysProcessState::Exited:
      return plsysProcess_GetExitValue(cp);
    case plsysProcessState::Exception:
      WriteErr(std::string("Error running link command: ") + plsysProcess_GetExceptionString(cp) +
               "\n");
      return 1;
    case plsysProcessState::Error:
      WriteErr(std::string("Error running link command: ") + plsysProcess_GetErrorString(cp) +
               "\n");
      return 2;
    case plsysProcessState::Expired:
      WriteErr("Error running link command: Process terminated due to timeout\n");
      return 1;
    case plsysProcessState::Killed:
      WriteErr("Error running link command: Process was killed\n");
      return 1;
    default:
      // Still starting, executing or disowned: the command never reported an exit.
      WriteErr("Error running link command: Process did not run to its end\n");
      return 1;
  }
}

// The signal of Ctrl-C or of the quit key when it ended the command, else 0.
int InterruptOf(plsysProcess* cp)
{
  if (plsysProcess_GetState(cp) != plsysProcessState::Exception) {
    return 0;
  }
  int const sig = WTERMSIG(plsysProcess_GetExitCode(cp));
  return sig == SIGINT || sig == SIGQUIT ? sig : 0;
}

// This program, which only waited for a command that the user's key ended, ends by the same
// signal: a shell or make above it then stops for the interrupt rather than report a failed
// command.
void EndBySignal(int sig)
{
  std::fflush(stdout);
  std::signal(sig, SIG_DFL);
  sigset_t own;
  sigemptyset(&own);
  sigaddset(&own, sig);
  sigprocmask(SIG_UNBLOCK, &own, nullptr);
  raise(sig);
}

// Argument vectors for execvp: pointers into the strings args[first, last), then a null.
std::vector<char*> ExecArguments(std::vector<std::string> const& args, size_t first, size_t last)
{
  std::vector<char*> argv;
  argv.reserve(last - first + 1);
  for (size_t i = first; i < last; ++i) {
    argv.push_back(const_cast<char*>(args[i].c_str()));
  }
  argv.push_back(nullptr);
  return argv;
}

// Becomes the program args[first, last).  When it cannot, reports that after the text cannotRun
// and gives a shell's status: 127 when the program cannot be found, 126 when it cannot run.
int Become(std::vector<std::string> const& args, size_t first, size_t last, const char* cannotRun)
{
  // What this program printed would be lost with its buffers.
  std::fflush(stdout);
  std::vector<char*> argv = ExecArguments(args, first, last);
  execvp(argv[0], argv.data());
  int const error = errno;
  WriteErr(cannotRun + args[first] + ": " + std::strerror(error) + "\n");
  return error == ENOENT ? 127 : 126;
}

// How long the processes of a stopped step get to end by SIGTERM before SIGKILL ends them.
constexpr std::chrono::milliseconds StepBound(5000);
// How long what a stopped make left behind gets to end: a target's step among it takes up to
// StepBound, then a second for each level above what SIGKILL ended.
constexpr std::chrono::milliseconds LeftBound(StepBound + std::chrono::milliseconds(5000));
// How long what still runs after LeftBound gets to end by SIGTERM.
constexpr std::chrono::milliseconds OverdueBound(1000);

// How a SIGTERM to this program reaches the command it waits for.
enum class TermStop
{
  // The whole tree below this program is ended, leaves first (plsys::TerminationWatch).
  EndTree,
  // The command gets it, as make hands it to each command it runs; from the stop on, what the
  // command's processes leave behind comes to this program, which hands the stop on to it and
  // returns only once it has ended too.
  Forward
};

// While a child runs, Ctrl-C (and its quit key) and a hang-up reach the child, which is in our
// process group, and this program waits for it as a shell does: ending first would leave the
// make of a target's rules, or a linker, still writing (or deleting) its output after the make
// above us has returned, and an orphan the system may never reap.  The first of them is noted
// with its moment (Stop), for a caller that cleans up after what it stopped.  A SIGTERM, which
// a tool sends to make alone and make to each command it runs, ends the whole tree of processes
// below this program, leaves first (plsys::TerminationWatch), so that a make in it deletes the
// output it was making only once nothing of the step can write it any more; then this program
// ends by the signal too, so that every make on the way up sees it.  With TermStop::Forward the
// child gets the first SIGTERM instead, every stop makes this program the subreaper of what the
// child's processes leave, and the signals stay held but while the caller waits (Suspend).
// Signals that arrive between the guard's start and the fork are held, so the child is ended
// by them as well.
class ChildSignals
{
public:
  explicit ChildSignals(TermStop how)
    : How(how)
  {
    sigset_t held;
    sigemptyset(&held);
    for (int sig : Waited) {
      sigaddset(&held, sig);
    }
    sigaddset(&held, SIGTERM);
    if (how == TermStop::Forward) {
      sigaddset(&held, SIGCHLD);
    }
    sigprocmask(SIG_BLOCK, &held, &this->OldMask);
    this->WaitMask = this->OldMask;
    sigdelset(&this->WaitMask, SIGCHLD);
  }
  // In the parent, once the child is started (or before children that set the signals'
  // default handling themselves): the held signals were the children's to take.  One that
  // whoever started this program ignores (nohup) stays ignored.
  void Watch(pid_t child)
  {
    bool const forward = this->How == TermStop::Forward;
    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int sig : Waited) {
      sigaddset(&action.sa_mask, sig);
    }
    sigaddset(&action.sa_mask, SIGTERM);
    for (size_t i = 0; i < this->Count(); ++i) {
      int const sig = Signal(i);
      action.sa_handler = sig == SIGTERM ? HandOnTerm : sig == SIGCHLD ? NoteEnd : NoteStop;
      sigaction(sig, nullptr, &this->Old[i]);
      if (sig == SIGCHLD || this->Old[i].sa_handler != SIG_IGN) {
        sigaction(sig, &action, nullptr);
      }
    }
    this->Watching = true;
    if (forward) {
      Child = child;
      Adopts = 1;
      return;
    }
    plsys::TerminationWatch::Start({ SIGTERM }, StepBound);
    sigprocmask(SIG_SETMASK, &this->OldMask, nullptr);
  }
  // With TermStop::Forward: waits until a signal came (a child ended, a stop).
  void Suspend() const { sigsuspend(&this->WaitMask); }
  // With TermStop::Forward: the signals are taken as they come from now on.
  void Release() const { sigprocmask(SIG_SETMASK, &this->WaitMask, nullptr); }
  // Once the child has ended, before it is reaped: a later SIGTERM has no one to go to.
  static void Unwatch() { Child = 0; }
  // In a forked child before it runs its program: the signals as before.
  void InChild() const { sigprocmask(SIG_SETMASK, &this->OldMask, nullptr); }
  ~ChildSignals()
  {
    if (this->Watching) {
      for (size_t i = 0; i < this->Count(); ++i) {
        sigaction(Signal(i), &this->Old[i], nullptr);
      }
    }
    sigprocmask(SIG_SETMASK, &this->OldMask, nullptr);
  }
  ChildSignals(ChildSignals const&) = delete;
  ChildSignals& operator=(ChildSignals const&) = delete;

  // The first of the waited signals that came while a child ran; 0 when none came.
  static int Stop() { return StopSignal; }
  // The moment that signal came, by the system's real-time clock.
  static timespec const& StopTime() { return StopMoment; }

private:
  static constexpr int Waited[] = { SIGINT, SIGQUIT, SIGHUP };
  static constexpr size_t WaitedCount = sizeof(Waited) / sizeof(Waited[0]);

  // The signals handled here: the waited ones, and with TermStop::Forward SIGTERM and SIGCHLD.
  size_t Count() const { return this->How == TermStop::Forward ? WaitedCount + 2 : WaitedCount; }
  static int Signal(size_t i)
  {
    return i < WaitedCount ? Waited[i] : i == WaitedCount ? SIGTERM : SIGCHLD;
  }

  static void NoteStop(int sig)
  {
    if (StopSignal == 0) {
      clock_gettime(CLOCK_REALTIME, &StopMoment);
      StopSignal = sig;
    }
    // Before the stop, what a finished step left running (a server in the background) is not
    // the build's: it stays where it went.
    if (Adopts) {
      plsys::ProcessTree::AdoptOrphans();
    }
  }

  // A SIGCHLD only ends the caller's Suspend.
  static void NoteEnd(int) {}

  // The child gets the first SIGTERM only: a make that gets a second while it waits for its
  // commands ends before they have (what it leaves comes to this program then).
  static void HandOnTerm(int sig)
  {
    NoteStop(sig);
    if (!HandedOn && Child > 0) {
      HandedOn = 1;
      kill(Child, SIGTERM);
    }
  }

  static volatile sig_atomic_t StopSignal;
  static timespec StopMoment;
  // With TermStop::Forward: the child a SIGTERM goes to (0 once there is none), and whether a
  // stop makes this program a subreaper.
  static volatile pid_t Child;
  static volatile sig_atomic_t HandedOn;
  static volatile sig_atomic_t Adopts;

  TermStop How;
  sigset_t OldMask;
  // OldMask without SIGCHLD, which ends a wait.
  sigset_t WaitMask;
  struct sigaction Old[WaitedCount + 2];
  bool Watching = false;
};

volatile sig_atomic_t ChildSignals::StopSignal = 0;
timespec ChildSignals::StopMoment;
volatile pid_t ChildSignals::Child = 0;
volatile sig_atomic_t ChildSignals::HandedOn = 0;
volatile sig_atomic_t ChildSignals::Adopts = 0;

// Waits for the child pid, reaping the processes the command left, which come to us (see
// TerminationWatch), as they end, until the command itself has.  Gives its wait status, or -1.
int AwaitReaping(pid_t pid)
{
  int status = 0;
  pid_t waited;
  while (((waited = waitpid(-1, &status, 0)) < 0 && errno == EINTR) ||
         (waited > 0 && waited != pid)) {
  }
  return waited < 0 ? -1 : status;
}

// Waits for the child pid that runs under TermStop::Forward.  After a stop, a make that a
// second SIGTERM ended leaves its commands to this program, and they may not have heard of the
// stop (the shell between was ended at once): each gets the stop's signal.  This program waits
// for the child as long as it runs, then for what is left for at most LeftBound, and ends what
// outlives that.  The child is reaped last, so that no SIGTERM handed on reaches a process
// that got its id since.  Gives the child's wait status, or -1.
int AwaitHandingOn(ChildSignals const& signals, pid_t pid)
{
  for (;;) {
    if (int const sig = ChildSignals::Stop()) {
      // A SIGTERM after another stop still reaches the child.
      signals.Release();
      if (!plsys::ProcessTree::AwaitAdopted(pid, sig, LeftBound)) {
        plsys::ProcessTree::EndBelow(getpid(), OverdueBound);
      }
      break;
    }
    siginfo_t ended;
    ended.si_pid = 0;
    if (waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOHANG | WNOWAIT) < 0) {
      return -1;
    }
    if (ended.si_pid == pid) {
      break;
    }
    signals.Suspend();
  }
  ChildSignals::Unwatch();
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      return -1;
    }
  }
  return status;
}

// Runs the program args[first, last) and waits for it.  Gives its exit status, the status of
// Become when it cannot run, or 128 plus the signal that ended it, which it names as a shell
// does: the caller ends by its own exit, so that no signal of the program looks like one of
// this program's own.
int RunAndWait(std::vector<std::string> const& args,
               size_t first,
               size_t last,
               const char* cannotRun,
               TermStop how = TermStop::EndTree)
{
  std::fflush(stdout);
  ChildSignals signals(how);
  pid_t const pid = fork();
  if (pid < 0) {
    WriteErr("Error starting " + args[first] + ": " + std::strerror(errno) + "\n");
    return 2;
  }
  if (pid == 0) {
    signals.InChild();
    _exit(Become(args, first, last, cannotRun));
  }
  signals.Watch(pid);
  int const status = how == TermStop::Forward ? AwaitHandingOn(signals, pid) : AwaitReaping(pid);
  if (status < 0) {
    return 2;
  }
  if (WIFEXITED(status)) {
    return WEXITSTATUS(status);
  }
  if (!WIFSIGNALED(status)) {
    return 2;
  }
  int const sig = WTERMSIG(status);
  // A shell keeps quiet about an interrupt, which the user saw, and a broken pipe, which is a
  // reader that stopped early; the make above names the stop this program handed on.
  if (sig != SIGINT && sig != SIGPIPE && !(how == TermStop::Forward && ChildSignals::Stop())) {
    WriteErr(std::string(strsignal(sig)) + (WCOREDUMP(status) ? " (core dumped)" : "") + "\n");
  }
  return 128 + sig;
}

// Runs the command args[first, last) of a row that ends at end, which this program started as
// args[0]: when it is this program's own, "-P <script>" (the removal of an archive's old files)
// or, as the row's last, "-E <command>", it runs in this process, which already paid the
// start-up a second program would pay again.  Sets ran and gives the status a separate program
// would.
int RunOwnCommand(std::vector<std::string> const& args,
                  size_t first,
                  size_t last,
                  size_t end,
                  bool& ran)
{
  // A relative path with a directory would name another program from the row's directory.
  std::string const& self = args[0];
  bool const own = last - first >= 3 && args[first] == self &&
    (self[0] == '/' || self.find('/') == std::string::npos);
  ran = own && args[first + 1] == "-P" && last - first == 3;
  if (ran) {
    return plon::RunScript(args[first], args[first + 2]);
  }
  ran = own && args[first + 1] == "-E" && last == end;
  if (ran) {
    std::vector<std::string> command = { args[first] };
    command.insert(command.end(),
                   args.begin() + static_cast<std::ptrdiff_t>(first) + 2,
                   args.begin() + static_cast<std::ptrdiff_t>(last));
    return plon::ExecutePlonCommand(command);
  }
  return 0;
}

// Runs the commands args[first..], separated by ";" words, in dir after the message already
// printed, each after the one before succeeded: a rule of one-program lines so starts one
// program per line where a message and a shell per line would be more.  This program becomes
// the last command, such as an object's compiler: a full build then pays for no process that
// only waits, and make, which waits for it, reports a signal that ends it as for any command it
// starts.  Returns, with the status a shell gives for the row, when a command before the last
// fails, the last cannot start or this program ran the last itself.
int ExecInDirectory(std::string const& dir, std::vector<std::string> const& args, size_t first)
{
  std::fflush(stdout);
  size_t end = args.size();
  while (end > first && args[end - 1] == ";") {
    --end;
  }
  if (first >= end) {
    return 0;
  }
  if (chdir(dir.c_str()) != 0) {
    WriteErr("plon_echo_color: cannot change to directory " + dir + ": " + std::strerror(errno) +
             "\n");
    return 2;
  }
  const char* const cannotRun = "plon_echo_color: cannot run ";
  // The last word is a command's (trailing ";" words are dropped), so the last run returns.
  for (;;) {
    size_t const last =
      static_cast<size_t>(std::find(args.begin() + static_cast<std::ptrdiff_t>(first),
                                    args.begin() + static_cast<std::ptrdiff_t>(end),
                                    ";") -
                          args.begin());
    if (last > first) {
      bool ran = false;
      int status = RunOwnCommand(args, first, last, end, ran);
      if (!ran && last == end) {
        return Become(args, first, last, cannotRun);
      }
      if (!ran) {
        status = RunAndWait(args, first, last, cannotRun);
      }
      if (status != 0 || last == end) {
        return status;
      }
    }
    first = last + 1;
  }
}

// The options of the calling make (its MAKEFLAGS) that change how a target's step runs.
struct MakeMode
{
  // -n, -q or -t: make only reports what is out of date, so the step changes nothing itself.
  bool DryRun = false;
  // -i: a failed command does not stop the ones after it.
  bool IgnoreErrors = false;
};

MakeMode ReadMakeMode()
{
  MakeMode mode;
  const char* flags = std::getenv("MAKEFLAGS");
  std::istringstream words(flags ? flags : "");
  std::string word;
  // GNU make gives the one-letter options together, without "-", as the first word; other
  // makes give each as a word of its own.  Variable settings follow "--".
  for (bool first = true; words >> word && word != "--"; first = false) {
    std::string letters;
    if (first && word[0] != '-' && word.find('=') == std::string::npos) {
      letters = word;
    } else if (word.size() == 2 && word[0] == '-') {
      letters = word.substr(1);
    }
    mode.DryRun = mode.DryRun || letters.find_first_of("nqt") != std::string::npos;
    mode.IgnoreErrors = mode.IgnoreErrors || letters.find('i') != std::string::npos;
  }
  return mode;
}

} // namespace

int plon::ExecuteEchoColor(std::vector<std::string>& args)
{
  int color = plsysTerminal_Color_Normal;
  bool newline = true;
  bool enabled = true;
  std::string progressDir;
  for (size_t i = 2; i < args.size(); ++i) {
    std::string const& arg = args[i];
    // A rule's progress report in the same call as its message: one process less per step,
    // and the percentage cannot be parted from its line by another job's output.
    if (StartsWith(arg, "--progress-dir=")) {
      progressDir = arg.substr(15);
      continue;
    }
    if (StartsWith(arg, "--progress-num=")) {
      // One mark, or several separated by commas (a target's whole share at its end).
      std::vector<std::string> marks;
      for (size_t from = 15; from < arg.size();) {
        size_t comma = std::min(arg.find(',', from), arg.size());
        if (comma > from) {
          marks.push_back(arg.substr(from, comma - from));
        }
        from = comma + 1;
      }
      if (!progressDir.empty()) {
        plBuildProgress::Report(progressDir, marks);
      }
      continue;
    }
    if (StartsWith(arg, "--exec-in=")) {
      return ExecInDirectory(arg.substr(10), args, i + 1);
    }
    if (StartsWith(arg, "--switch=")) {
      // An empty value is the make variable COLOR left unset: colour stays on.
      std::string value = arg.substr(9);
      if (!value.empty()) {
        enabled = plSystemTools::IsOn(value.c_str());
      }
      continue;
    }
    bool isColor = false;
    for (EchoColorOption const& option : EchoColors) {
      if (arg == option.Name) {
        color = option.Color;
        isColor = true;
        break;
      }
    }
    if (isColor) {
      continue;
    }
    if (arg == "--bold") {
      color |= plsysTerminal_Color_ForegroundBold;
    } else if (arg == "--no-newline") {
      newline = false;
    } else if (arg == "--newline") {
      newline = true;
    } else {
      plSystemTools::MakefileColorEcho(color, arg.c_str(), newline, enabled);
    }
  }
  return 0;
}

int plon::ExecuteLinkScript(std::vector<std::string>& args)
{
  if (args.size() < 3) {
    return 1;
  }
  bool verbose = false;
  if (args.size() >= 4 && StartsWith(args[3], "--verbose=")) {
    verbose = !plSystemTools::IsOff(args[3].c_str() + 10);
  }

  plsysProcess* cp = plsysProcess_New();
  if (!cp) {
    WriteErr("Error allocating process instance in link script.\n");
    return 1;
  }
  // The commands write straight to our own streams, so their output stays in order.
  plsysProcess_SetPipeShared(cp, plsysProcessPipe::STDOUT, 1);
  plsysProcess_SetPipeShared(cp, plsysProcessPipe::STDERR, 1);
  plsysProcess_SetOption(cp, plsysProcessOption::Verbatim, 1);

  std::ifstream fin(args[2].c_str());
  if (!fin) {
    WriteErr("Error opening link script \"" + args[2] + "\"\n");
    plsysProcess_Delete(cp);
    return 1;
  }

  // The process layer's children take Ctrl-C as usual; this program waits and then ends by it.
  ChildSignals signals(TermStop::EndTree);
  signals.Watch(0);
  int result = 0;
  int interrupt = 0;
  std::string command;
  while (result == 0 && interrupt == 0 && plsys::SystemTools::GetLineFromStream(fin, command)) {
    const char* cmd[2] = { command.c_str(), nullptr };
    plsysProcess_SetCommand(cp, cmd);
    if (verbose) {
      std::fputs(command.c_str(), stdout);
      std::fputc('\n', stdout);
    }
    // The children share our stdout; what we printed must reach it before they write.
    std::fflush(stdout);
    plsysProcess_Execute(cp);
    plsysProcess_WaitForExit(cp, nullptr);
    interrupt = InterruptOf(cp);
    if (interrupt == 0) {
      result = LinkCommandResult(cp);
    }
  }

  plsysProcess_Delete(cp);
  if (interrupt != 0) {
    EndBySignal(interrupt);
    return 128 + interrupt;
  }
  return result;
}

// A target's step of the build graph in one program, where a shell, the scan and the message
// would be three:
//   plon_target_build [--outputs <list of the rules' outputs>]
//                     [--depends <operands of plon_depends>] --make <make command>
//                     [--built <operands of plon_echo_color>]
// The dependency check, the make of the target's rule file and the "Built target" line run in
// this order, each after the one before succeeded.  In a dry run only the make runs: it
// reports for the rule file itself.  A make stopped by a signal deletes the file it was making
// when its time changed by the moment the make looked, which it does before its commands have
// ended: a command that writes as it ends, or is still in a long first write, changes the file
// later.  So, once every process of a stopped step has ended, the listed outputs that changed
// from the stop on are removed too, and the next step removes what one that was killed
// outright changed (plStoppedStepOutputs).
int plon::ExecuteTargetBuild(std::vector<std::string>& args)
{
  std::vector<std::string> depends = { args[0], "plon_depends" };
  std::vector<std::string> make;
  std::vector<std::string> built = { args[0], "plon_echo_color" };
  std::string outputs;
  size_t i = 2;
  auto takeUntil = [&args, &i](std::vector<std::string>& into, const char* end) {
    for (; i < args.size() && args[i] != end; ++i) {
      into.push_back(args[i]);
    }
  };
  if (args[i] == "--outputs" && i + 1 < args.size()) {
    outputs = args[i + 1];
    i += 2;
  }
  if (i < args.size() && args[i] == "--depends") {
    ++i;
    takeUntil(depends, "--make");
  }
  if (i < args.size() && args[i] == "--make") {
    ++i;
    takeUntil(make, "--built");
  }
  bool const check = depends.size() > 2;
  if (make.empty() || (check && depends.size() < 6)) {
    WriteErr("Usage: plon -E plon_target_build [--outputs <list file>] [--depends <scan "
             "operands>] --make <command> [--built <message operands>]\n");
    return 1;
  }
  if (i < args.size()) {
    built.insert(built.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
  }

  MakeMode const mode = ReadMakeMode();
  int result = 0;
  // True when the command failed and ends the step.
  auto stops = [&result, &mode](int status) {
    if (result == 0) {
      result = status;
    }
    return status != 0 && !mode.IgnoreErrors;
  };
  if (check && !mode.DryRun && stops(plon::ExecuteDepends(depends))) {
    return result;
  }
  if (!outputs.empty() && !mode.DryRun) {
    plStoppedStepOutputs::Begin(outputs);
    plsys::TerminationWatch::SetFinalAction(
      [](int, timespec const& came) { plStoppedStepOutputs::RemoveChanged(came); });
  }
  int const status = RunAndWait(make, 0, make.size(), "Error running ");
  if (int const sig = ChildSignals::Stop()) {
    // What the step's processes left behind (a writer whose shell the signal ended) may still
    // write: it ends first.
    plsys::ProcessTree::EndBelow(getpid(), StepBound);
    plStoppedStepOutputs::RemoveChanged(ChildSignals::StopTime());
    return status != 0 ? status : 128 + sig;
  }
  if (status > 128) {
    // A signal to the make alone ended it (make itself exits with at most 2): its commands,
    // which came to this program, still run, and what they cut is nobody's to remove.
    plsys::ProcessTree::EndBelow(getpid(), StepBound);
    plStoppedStepOutputs::RemoveKilled();
  }
  plStoppedStepOutputs::End();
  if (stops(status)) {
    return result;
  }
  if (built.size() > 2 && !mode.DryRun) {
    stops(plon::ExecuteEchoColor(built));
  }
  return result;
}

// The make of a goal that the directory makefiles hand on to the build's own makefiles:
//   plon_make_goal <make command>
// GNU make, stopped by SIGTERM while it waits for a make it started, hands that make a SIGTERM
// of its own; one that gets a second while it waits (the process group's and its parent's) ends
// before its commands have, and the user's make returned while a target's step still ended
// its processes.  The make of the goal gets one SIGTERM from here, and whatever a stopped make
// leaves behind comes to this program, which returns only once it has ended.
int plon::ExecuteGoalMake(std::vector<std::string>& args)
{
  int const status = RunAndWait(args, 2, args.size(), "Error running ", TermStop::Forward);
  if (int const sig = ChildSignals::Stop()) {
    EndBySignal(sig);
    return status != 0 ? status : 128 + sig;
  }
  return status;
}

bool plon::SymlinkInternal(const char* tool, std::string const& file, std::string const& link)
{
  // Whatever sits at the link path is replaced; a dangling link counts as something.
  if (plsys::SystemTools::FileExists(link.c_str()) ||
      plsys::SystemTools::FileIsSymlink(link.c_str())) {
    plsys::SystemTools::RemoveFile(link.c_str());
  }
  // Target and link share one directory, so the file name alone makes a relative link.
  std::string linktext = plsys::SystemTools::GetFilenameName(file);
  if (!plsys::SystemTools::CreateSymlink(linktext.c_str(), link.c_str())) {
    plSystemTools::ReportLastSystemError(tool);
    return false;
  }
  return true;
}

int plon::SymlinkLibrary(std::vector<std::string>& args)
{
  if (args.size() < 5) {
    return 1;
  }
  int result = 0;
  std::string const& realName = args[2];
  std::string const& soName = args[3];
  std::string const& name = args[4];
  if (soName != realName && !plon::SymlinkInternal("plon_symlink_library", realName, soName)) {
    result = 1;
  }
  if (name != soName && !plon::SymlinkInternal("plon_symlink_library", soName, name)) {
    result = 1;
  }
  return result;
}

int plon::SymlinkExecutable(std::vector<std::string>& args)
{
  if (args.size() < 4) {
    return 1;
  }
  std::string const& realName = args[2];
  std::string const& name = args[3];
  if (name != realName && !plon::SymlinkInternal("plon_symlink_executable", realName, name)) {
    return 1;
  }
  return 0;
}
