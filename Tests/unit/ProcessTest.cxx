/*
 * Runs real child programs through a process object and checks their output, exit status,
 * time-outs, signals and clean-up. A shared fixture gives each test a fresh directory and process
 * object, and its helpers set commands, start them, gather output and wait for the end. The usual
 * path is to configure, execute, read data until none is left, wait for the exit and then look at
 * the state. Reading comes before waiting because waiting for the exit discards unread output.
 * Some tests also inspect the system itself, through process ids, signal handlers and processor
 * time.
 */
#include "hosys/Process.h"

#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <limits.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace PS = plsysProcessState;
namespace PE = plsysProcessException;
namespace PP = plsysProcessPipe;

namespace {

using plTesting::ReadFile;
using plTesting::WriteFile;

// Wall-clock time in seconds with microsecond resolution, used here for differences and deadlines.
double Now()
{
  struct timeval tv;
  gettimeofday(&tv, nullptr);
  return static_cast<double>(tv.tv_sec) + static_cast<double>(tv.tv_usec) * 1e-6;
}

// A process that is gone or only a zombie no longer runs.
bool ProcessRuns(pid_t pid)
{
  // Signal 0 delivers nothing and only asks whether the process exists. A zombie still exists, so
  // its state has to be read as well.
  if (kill(pid, 0) != 0) {
    return false;
  }
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  // The process can vanish between the two checks, which leaves no line to read and counts as
  // gone.
  if (!std::getline(stat, line)) {
    return false;
  }
  // The program name stands in parentheses and may itself hold spaces or a closing parenthesis, so
  // the last one is searched for. In "123 (sh) S 1" it is at index 7, and the state letter follows
  // at index 9.
  std::string::size_type paren = line.rfind(')');
  return paren != std::string::npos && paren + 2 < line.size() && line[paren + 2] != 'Z';
}

// Killed processes vanish once reaped by whoever is their parent by then.
bool GoneWithin(pid_t pid, double seconds)
{
  // The state is looked at before the deadline, so even a wait of 0 seconds makes one check. After
  // that it polls about every 10 milliseconds.
  double end = Now() + seconds;
  while (ProcessRuns(pid)) {
    if (Now() > end) {
      return false;
    }
    usleep(10000);
  }
  return true;
}

bool Exists(const std::string& name)
{
  struct stat st;
  return stat(name.c_str(), &st) == 0;
}

// Reads until end of file or an error. On a pipe the end comes only after every write end is
// closed; with one still open the read would block.
std::string ReadDescriptor(int fd)
{
  std::string out;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof(buffer))) > 0) {
    out.append(buffer, static_cast<size_t>(n));
  }
  return out;
}

// Fixture that owns one process object and collects what its children write. Out, Err and Chunks
// grow across runs within a test, so a test that runs twice clears what it compares.
class ProcessTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Children killed by signals must not leave core files behind.
    struct rlimit noCore = { 0, 0 };
    // Resource limits are inherited across fork and exec, so setting them here reaches the
    // children.
    setrlimit(RLIMIT_CORE, &noCore);
    // Each test gets a directory of its own for the files it makes.
    ASSERT_NE(getcwd(this->Home, sizeof(this->Home)), nullptr);
    // mkdtemp replaces the X characters in place, which requires a writable array rather than a
    // pointer to a literal.
    char dir[] = "caseXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    ASSERT_EQ(chdir(dir), 0);
    this->Process = plsysProcess_New();
    ASSERT_NE(this->Process, nullptr);
  }
  void TearDown() override
  {
    // The pointer may be null here: a test that deletes the object itself resets it, and deleting
    // null is accepted.
    plsysProcess_Delete(this->Process);
    // Directory names are relative, so without this step the next test would create its directory
    // inside this one.
    EXPECT_EQ(chdir(this->Home), 0);
  }

  // Appends one command to the pipeline. A failing assertion leaves only this helper, and the
  // calling test goes on.
  void Add(std::initializer_list<const char*> args)
  {
    std::vector<const char*> argv(args);
    // The interface takes no count, so a null pointer has to mark the end of the arguments.
    argv.push_back(nullptr);
    ASSERT_EQ(plsysProcess_AddCommand(this->Process, argv.data()), 1);
  }

  void Set(std::initializer_list<const char*> args)
  {
    // A null command clears the whole pipeline, so the command added next is the only one.
    ASSERT_EQ(plsysProcess_SetCommand(this->Process, nullptr), 1);
    this->Add(args);
  }

  // Reads output until none is left; returns the next WaitForData result after the data.
  int Collect(double* timeout = nullptr)
  {
    char* data;
    int length;
    int pipe;
    // The same time-out is handed to each call, and each call takes off the time it spent, so it
    // limits the whole loop and not a single wait. The loop ends with None when there is no more
    // data, or Timeout when the caller's time is used up.
    while ((pipe = plsysProcess_WaitForData(this->Process, &data, &length, timeout)) ==
             PP::STDOUT ||
           pipe == PP::STDERR) {
      EXPECT_GE(length, 1);
      EXPECT_LE(length, 1024);
      this->Chunks.push_back(length);
      (pipe == PP::STDOUT ? this->Out : this->Err).append(data, static_cast<size_t>(length));
    }
    return pipe;
  }

  // Runs the configured pipeline to its end, collecting the output.
  int Run()
  {
    plsysProcess_Execute(this->Process);
    // A failed start leaves no running child, so there is nothing to collect and the state is
    // returned at once.
    if (plsysProcess_GetState(this->Process) != PS::Executing) {
      return plsysProcess_GetState(this->Process);
    }
    // Output must be drained before waiting, since the wait would drop whatever is still unread.
    EXPECT_EQ(this->Collect(), PP::None);
    EXPECT_EQ(plsysProcess_WaitForExit(this->Process, nullptr), 1);
    return plsysProcess_GetState(this->Process);
  }

  // Reads the first line of standard output: the pids a test command reports.
  std::vector<pid_t> ReadPids()
  {
    std::string line;
    char* data;
    int length;
    // A line may arrive in several chunks, so they are joined until a newline shows up. The loop
    // also stops when something other than standard output is reported, so the result can be empty
    // and callers check its size.
    while (line.find('\n') == std::string::npos &&
           plsysProcess_WaitForData(this->Process, &data, &length, nullptr) == PP::STDOUT) {
      line.append(data, static_cast<size_t>(length));
    }
    std::istringstream in(line);
    std::vector<pid_t> pids;
    pid_t pid;
    // Parsing stops at the first text that is not a number: "12 34" gives two pids.
    while (in >> pid) {
      pids.push_back(pid);
    }
    return pids;
  }

  char Home[PATH_MAX];
  plsysProcess* Process = nullptr;
  std::string Out;
  std::string Err;
  std::vector<int> Chunks;
};

// The empty classes from here on inherit the whole fixture and only give groups of tests their own
// suite name, so a group can be selected by a filter.
class ProcessRun : public ProcessTest
{
};
class ProcessStreams : public ProcessTest
{
};
class ProcessPipeline : public ProcessTest
{
};
class ProcessDirectory : public ProcessTest
{
};
class ProcessTimeout : public ProcessTest
{
};
class ProcessKill : public ProcessTest
{
};
class ProcessWait : public ProcessTest
{
};
class ProcessSignalHandler : public ProcessTest
{
};
class ProcessDetach : public ProcessTest
{
};

// A shell that starts a background grandchild, reports both pids and waits.
const char* const treeScript = "sleep 100 & echo $$ $!; sleep 100";

TEST_F(ProcessRun, ExitValues)
{
  struct Case
  {
    std::vector<const char*> Command;
    int Value;
  };
  const Case cases[] = {
    { { "true" }, 0 },
    { { "false" }, 1 },
    { { "sh", "-c", "exit 3" }, 3 },
    { { "sh", "-c", "exit 255" }, 255 },
  };
  for (const Case& c : cases) {
    // The table entry is constant and lacks the terminating null, so a copy is extended.
    std::vector<const char*> argv = c.Command;
    argv.push_back(nullptr);
    ASSERT_EQ(plsysProcess_SetCommand(this->Process, argv.data()), 1);
    EXPECT_EQ(this->Run(), PS::Exited) << c.Command.back();
    EXPECT_EQ(plsysProcess_GetExitValue(this->Process), c.Value) << c.Command.back();
    int code = plsysProcess_GetExitCode(this->Process);
    // The exit code is the raw wait status and needs the system macros to decode it, while the
    // exit value is already the plain number.
    EXPECT_TRUE(WIFEXITED(code) && WEXITSTATUS(code) == c.Value);
    EXPECT_EQ(plsysProcess_GetExitException(this->Process), PE::None);
    EXPECT_STREQ(plsysProcess_GetErrorString(this->Process), "Success");
    EXPECT_STREQ(plsysProcess_GetExceptionString(this->Process), "No exception");
  }
}

TEST_F(ProcessRun, ExceptionsFromSignals)
{
  // Signal is what the child sends to itself, Kind the class of exception it maps to and Text the
  // expected description.
  struct Case
  {
    int Signal;
    int Kind;
    std::string Text;
  };
  // Known crash signals have their own kind and the rest fall under Other. Real-time signals have
  // no fixed name, so the text is built from the number: if SIGRTMIN is 34, the last row expects
  // "Signal 36".
  const Case cases[] = {
    { SIGSEGV, PE::Fault, "Segmentation fault" },
    { SIGBUS, PE::Fault, "Bus error" },
    { SIGFPE, PE::Numerical, "Floating-point exception" },
    { SIGILL, PE::Illegal, "Illegal instruction" },
    { SIGINT, PE::Interrupt, "User interrupt" },
    { SIGABRT, PE::Other, "Child aborted" },
    { SIGKILL, PE::Other, "Child killed" },
    { SIGTERM, PE::Other, "Child terminated" },
    { SIGHUP, PE::Other, "SIGHUP" },
    { SIGUSR1, PE::Other, "SIGUSR1" },
    { SIGPIPE, PE::Other, "SIGPIPE" },
    { SIGRTMIN + 2, PE::Other, "Signal " + std::to_string(SIGRTMIN + 2) },
  };
  for (const Case& c : cases) {
    // The shell expands $$ to its own pid, so the direct child is the process that dies from the
    // signal.
    std::string script = "kill -" + std::to_string(c.Signal) + " $$";
    this->Set({ "sh", "-c", script.c_str() });
    EXPECT_EQ(this->Run(), PS::Exception) << c.Text;
    EXPECT_EQ(plsysProcess_GetExitException(this->Process), c.Kind) << c.Text;
    EXPECT_EQ(plsysProcess_GetExceptionString(this->Process), c.Text);
    // A child ended by a signal has no exit value of its own, and 1 is reported in its place.
    EXPECT_EQ(plsysProcess_GetExitValue(this->Process), 1) << c.Text;
    int code = plsysProcess_GetExitCode(this->Process);
    EXPECT_TRUE(WIFSIGNALED(code) && WTERMSIG(code) == c.Signal) << c.Text;
  }
}

TEST_F(ProcessRun, NullHandle)
{
  EXPECT_EQ(plsysProcess_GetState(nullptr), PS::Error);
  EXPECT_EQ(plsysProcess_GetExitException(nullptr), PE::Other);
  EXPECT_EQ(plsysProcess_GetExitCode(nullptr), 0);
  EXPECT_EQ(plsysProcess_GetExitValue(nullptr), -1);
  EXPECT_STREQ(plsysProcess_GetErrorString(nullptr),
               "Process management structure could not be allocated");
  EXPECT_STREQ(plsysProcess_GetExceptionString(nullptr),
               "GetExceptionString called with NULL process management structure");
  const char* argv[] = { "true", nullptr };
  EXPECT_EQ(plsysProcess_SetCommand(nullptr, argv), 0);
  EXPECT_EQ(plsysProcess_AddCommand(nullptr, argv), 0);
  EXPECT_EQ(plsysProcess_SetWorkingDirectory(nullptr, "/"), 0);
  EXPECT_EQ(plsysProcess_SetPipeFile(nullptr, PP::STDOUT, "x"), 0);
  EXPECT_EQ(plsysProcess_GetOption(nullptr, plsysProcessOption::Detach), 0);
  EXPECT_EQ(plsysProcess_WaitForData(nullptr, nullptr, nullptr, nullptr), PP::None);
  // Waiting on a null handle reports completion, so a caller that loops until the exit does not
  // hang.
  EXPECT_EQ(plsysProcess_WaitForExit(nullptr, nullptr), 1);
  // These calls return nothing, so the test only shows that they come back without crashing.
  plsysProcess_Execute(nullptr);
  plsysProcess_Kill(nullptr);
  plsysProcess_Disown(nullptr);
  plsysProcess_Delete(nullptr);
}

TEST_F(ProcessRun, ConfigurationErrors)
{
  EXPECT_EQ(plsysProcess_GetState(this->Process), PS::Starting);
  plsysProcess_Execute(this->Process);
  EXPECT_EQ(plsysProcess_GetState(this->Process), PS::Error);
  EXPECT_STREQ(plsysProcess_GetErrorString(this->Process), "No command");

  const char* empty[] = { nullptr };
  const char* nullFirst[] = { nullptr, "x" };
  EXPECT_EQ(plsysProcess_AddCommand(this->Process, nullptr), 0);
  EXPECT_EQ(plsysProcess_AddCommand(this->Process, empty), 0);
  EXPECT_EQ(plsysProcess_AddCommand(this->Process, nullFirst), 0);
  // 0 and 4 lie just outside the accepted stream numbers 1 to 3.
  EXPECT_EQ(plsysProcess_SetPipeFile(this->Process, 0, "x"), 0);
  EXPECT_EQ(plsysProcess_SetPipeFile(this->Process, 4, "x"), 0);

  // An unknown option is ignored, and asking for it gives 0.
  plsysProcess_SetOption(this->Process, 0, 1);
  EXPECT_EQ(plsysProcess_GetOption(this->Process, 0), 0);
  plsysProcess_SetOption(this->Process, plsysProcessOption::Detach, 1);
  EXPECT_EQ(plsysProcess_GetOption(this->Process, plsysProcessOption::Detach), 1);
  plsysProcess_SetOption(this->Process, plsysProcessOption::Detach, 0);

  // The earlier failed start does not spoil the object: it takes a new command and reports the new
  // error.
  this->Set({ "no-such-program-for-this-test" });
  EXPECT_EQ(this->Run(), PS::Error);
  EXPECT_STREQ(plsysProcess_GetErrorString(this->Process), "No such file or directory");
}

TEST_F(ProcessRun, VerbatimCommands)
{
  plsysProcess_SetOption(this->Process, plsysProcessOption::Verbatim, 1);
  const char* empty[] = { "", nullptr };
  const char* blanks[] = { "   ", nullptr };
  EXPECT_EQ(plsysProcess_AddCommand(this->Process, empty), 0);
  EXPECT_EQ(plsysProcess_AddCommand(this->Process, blanks), 0);
  // The single string is split into words with both kinds of quotes respected. printf repeats its
  // format for each remaining argument, so three arguments give three pieces, each ending in a
  // bar.
  this->Set({ "printf '%s|' one 'two three' \"four five\"" });
  EXPECT_EQ(this->Run(), PS::Exited);
  EXPECT_EQ(this->Out, "one|two three|four five|");
}

TEST_F(ProcessRun, RunsAgainAndIgnoresExecuteWhileRunning)
{
  // The short sleep keeps the child running while the second Execute and the SetCommand below are
  // tried. One "done" in the output shows that no second child started.
  this->Set({ "sh", "-c", "sleep 0.2; echo done" });
  plsysProcess_Execute(this->Process);
  ASSERT_EQ(plsysProcess_GetState(this->Process), PS::Executing);
  plsysProcess_Execute(this->Process);
  const char* other[] = { "true", nullptr };
  EXPECT_EQ(plsysProcess_SetCommand(this->Process, other), 0);
  EXPECT_EQ(this->Collect(), PP::None);
  EXPECT_EQ(plsysProcess_WaitForExit(this->Process, nullptr), 1);
  EXPECT_EQ(plsysProcess_GetState(this->Process), PS::Exited);
  EXPECT_EQ(this->Out, "done\n");

  // Collect appends, so the first run's text would otherwise be part of the comparison.
  this->Out.clear();
  this->Set({ "sh", "-c", "echo again; exit 5" });
  EXPECT_EQ(this->Run(), PS::Exited);
  EXPECT_EQ(plsysProcess_GetExitValue(this->Process), 5);
  EXPECT_EQ(this->Out, "again\n");
}

TEST_F(ProcessStreams, OutputOfBothStreams)
{
  // Only the order within each stream is checked. How the two streams interleave is not fixed.
  this->Set({ "sh", "-c", "printf out1; printf err1 >&2; printf out2" });
  EXPECT_EQ(this->Run(), PS::Exited);
  EXPECT_EQ(this->Out, "out1out2");
  EXPECT_EQ(this->Err, "err1");
}

TEST_F(ProcessStreams, LargeOutputComesInOrderedChunks)
{
  std::string expected;
  for (int i = 1; i <= 5000; ++i) {
    expected += std::to_string(i) + "\n";
  }
  this->Set({ "seq", "1", "5000" });
  EXPECT_EQ(this->Run(), PS::Exited);
  EXPECT_EQ(this->Out, expected);
  // The numbers take 23893 bytes, and 23893 / 1024 is 23 in integer division. At most 1024 bytes
  // per chunk means at least 24 chunks, hence the strict comparison.
  EXPECT_GT(this->Chunks.size(), expected.size() / 1024);
}

// Both pipes filled faster than they are read: each stream keeps exactly its own bytes, in
// chunks of at most 1024 bytes, however much one read takes from a pipe.
TEST_F(ProcessStreams, LongOutputOnBothStreamsKeepsEachStream)
{
  std::string out;
  std::string err;
  for (int i = 1; i <= 40000; ++i) {
    out += std::to_string(i) + "\n";
    err += std::to_string(40000 + i) + "\n";
  }
  // The streams carry 228894 and 240000 bytes, more than a default Linux pipe of 65536 bytes
  // holds, so both writers block until they are read. The wait keeps the shell alive until the
  // background seq is done.
  this->Set({ "sh", "-c", "seq 1 40000 & seq 40001 80000 >&2; wait" });
  EXPECT_EQ(this->Run(), PS::Exited);
  EXPECT_EQ(this->Out, out);
  EXPECT_EQ(this->Err, err);
}

// A caller that stops after the first chunk of a long output still sees the child end, and
// the next run of the object hands out only its own output.
TEST_F(ProcessStreams, UnreadRestOfAReadIsDroppedAtExit)
{
  // About 589 kilobytes do not fit into the pipe, so seq cannot finish writing unless the wait
  // deals with the rest. The exit value 3 shows that the shell got past it.
  this->Set({ "sh", "-c", "seq 1 100000; exit 3" });
  plsysProcess_Execute(this->Process);
  ASSERT_EQ(plsysProcess_GetState(this->Process), PS::Executing);
  char* data;
  int length;
  ASSERT_EQ(plsysProcess_WaitForData(this->Process, &data, &length, nullptr), PP::STDOUT);
  EXPECT_EQ(std::string(data, 2), "1\n");
  EXPECT_EQ(plsysProcess_WaitForExit(this->Process, nullptr), 1);
  EXPECT_EQ(plsysProcess_GetState(this->Process), PS::Exited);
  EXPECT_EQ(plsysProcess_GetExitValue(this->Process), 3);

  // The first run was read directly and not through Collect, so Out is still empty here.
  this->Set({ "sh", "-c", "echo again" });
  EXPECT_EQ(this->Run(), PS::Exited);
  EXPECT_EQ(this->Out, "again\n");
}

TEST_F(ProcessStreams, MergedOutputThroughOneCallerPipe)
{
  int p[2];
  ASSERT_EQ(pipe(p), 0);
  plsysProcess_SetPipeNative(this->Process, PP::STDOUT, p);
  plsysProcess_SetPipeNative(this->Process, PP::STDERR, p);
  // One shell writes all three lines one after another, so their order in the shared pipe is
  // fixed. The 14 bytes fit into the pipe and can wait there until the run is over; Run does not
  // read a caller's pipe, so a much longer output would block the child.
  this->Set({ "sh", "-c", "echo one; echo two >&2; echo three" });
  EXPECT_EQ(this->Run(), PS::Exited);
  EXPECT_EQ(this->Out, "");
  EXPECT_EQ(this->Err, "");
  // The object closed the write end, so the read sees the end of the data.
  EXPECT_EQ(ReadDescriptor(p[0]), "one\ntwo\nthree\n");
  // The read end stays with the caller, who has to close it.
  close(p[0]);
}

TEST_F(ProcessStreams, StreamsToAndFromFiles)
{
  WriteFile("in.txt", "line a\nline b\n");
  ASSERT_EQ(plsysProcess_SetPipeFile(this->Process, PP::STDIN, "in.txt"), 1);
  ASSERT_EQ(plsysProcess_SetPipeFile(this->Process, PP::STDOUT, "out.txt"), 1);
  ASSERT_EQ(plsysProcess_SetPipeFile(this->Process, PP::STDERR, "err.txt"), 1);
  this->Set({ "sh", "-c", "cat; echo problem >&2" });
  EXPECT_EQ(this->Run(), PS::Exited);
  EXPECT_EQ(this->Out, "");
  EXPECT_EQ(this->Err, "");
  EXPECT_EQ(ReadFile("out.txt"), "line a\nline b\n");
  EXPECT_EQ(ReadFile("err.txt"), "problem\n");

  // Setting a missing file succeeds because the name is only tried at the start. The command and
  // the other two files are kept from the first run.
  ASSERT_EQ(plsysProcess_SetPipeFile(this->Process, PP::STDIN, "missing.txt"), 1);
  EXPECT_EQ(this->Run(), PS::Error);
  EXPECT_STREQ(plsysProcess_GetErrorString(this->Process), "No such file or directory");
}

TEST_F(ProcessStreams, EachStreamHasOneConfiguration)
{
  // Sharing standard input drops the missing file; were it kept, the start would fail.
  plsysProcess_SetPipeFile(this->Process, PP::STDIN, "missing.txt");
  plsysProcess_SetPipeShared(this->Process, PP::STDIN, 1);
  // A native pipe replaces the file.
  int p[2];
  ASSERT_EQ(pipe(p), 0);
  plsysProcess_SetPipeFile(this->Process, PP::STDOUT, "out.txt");
  plsysProcess_SetPipeNative(this->Process, PP::STDOUT, p);
  // Sharing and unsharing leaves the default pipe, not the file.
  plsysProcess_SetPipeFile(this->Process, PP::STDERR, "err.txt");
  plsysProcess_SetPipeShared(this->Process, PP::STDERR, 1);
  plsysProcess_SetPipeShared(this->Process, PP::STDERR, 0);

  this->Set({ "sh", "-c", "echo hi; echo oops >&2" });
  EXPECT_EQ(this->Run(), PS::Exited);
  EXPECT_EQ(ReadDescriptor(p[0]), "hi\n");
  close(p[0]);
  EXPECT_EQ(this->Err, "oops\n");
  EXPECT_FALSE(Exists("out.txt"));
  EXPECT_FALSE(Exists("err.txt"));
}

TEST_F(ProcessStreams, ChildThatClosesItsOutputIsStillWaitedFor)
{
  // Closing both outputs ends the data half a second before the process does, so the end of the
  // data must not be taken for the exit.
  this->Set({ "sh", "-c", "exec >&- 2>&-; sleep 0.5; exit 2" });
  double start = Now();
  EXPECT_EQ(this->Run(), PS::Exited);
  // The limit is a little below the sleep to allow for clock granularity.
  EXPECT_GE(Now() - start, 0.45);
  EXPECT_EQ(plsysProcess_GetExitValue(this->Process), 2);
}

TEST_F(ProcessPipeline, Pipelines)
{
  // Commands holds the pipeline from first to last, and Value is the exit value expected for the
  // whole of it.
  struct Case
  {
    std::vector<std::vector<const char*>> Commands;
    std::string Out;
    int Value;
  };
  // The last command decides the exit value: in the third row the first command exits with 3 and
  // the result is still 0, while in the fourth row the last one exits with 4 and that is reported.
  const Case cases[] = {
    { { { "printf", "b\\na\\n" }, { "sort" } }, "a\nb\n", 0 },
    { { { "printf", "x\\ny\\nz\\n" }, { "grep", "-v", "y" }, { "sed", "s/^/>/" } }, ">x\n>z\n", 0 },
    { { { "sh", "-c", "echo to-stderr >&2; exit 3" }, { "cat" } }, "", 0 },
    { { { "echo", "x" }, { "sh", "-c", "cat; exit 4" } }, "x\n", 4 },
  };
  for (const Case& c : cases) {
    ASSERT_EQ(plsysProcess_SetCommand(this->Process, nullptr), 1);
    for (const std::vector<const char*>& command : c.Commands) {
      std::vector<const char*> argv = command;
      argv.push_back(nullptr);
      ASSERT_EQ(plsysProcess_AddCommand(this->Process, argv.data()), 1);
    }
    this->Out.clear();
    this->Err.clear();
    EXPECT_EQ(this->Run(), PS::Exited) << c.Out;
    EXPECT_EQ(this->Out, c.Out);
    EXPECT_EQ(plsysProcess_GetExitValue(this->Process), c.Value) << c.Out;
  }
  // Err is cleared for each case, so this looks at the last one only. The third case does write to
  // standard error.
  EXPECT_EQ(this->Err, "");
}

TEST_F(ProcessPipeline, StandardErrorOfEveryPipelineCommand)
{
  this->Set({ "sh", "-c", "echo first >&2; echo data" });
  // cat returns only when the first command has closed its output, so "second" is written after
  // "first" and the order is certain.
  this->Add({ "sh", "-c", "cat >/dev/null; echo second >&2" });
  EXPECT_EQ(this->Run(), PS::Exited);
  EXPECT_EQ(this->Err, "first\nsecond\n");
}

TEST_F(ProcessPipeline, MissingPipelineCommandLeavesNothingRunning)
{
  this->Set({ "sleep", "100" });
  this->Add({ "no-such-program-for-this-test" });
  double start = Now();
  plsysProcess_Execute(this->Process);
  // Far below the 100 seconds of the sleep, so waiting for it to end by itself would fail the
  // test.
  EXPECT_LT(Now() - start, 10);
  EXPECT_EQ(plsysProcess_GetState(this->Process), PS::Error);
  EXPECT_STREQ(plsysProcess_GetErrorString(this->Process), "No such file or directory");
  // The sleep was killed and reaped: this program has no children left.
  int status;
  EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST_F(ProcessDirectory, WorkingDirectory)
{
  ASSERT_EQ(mkdir("wd", 0755), 0);
  char here[PATH_MAX];
  ASSERT_NE(getcwd(here, sizeof(here)), nullptr);
  char wd[PATH_MAX];
  // pwd -P prints a path without symbolic links, so the expected path has to be resolved the same
  // way.
  ASSERT_NE(realpath("wd", wd), nullptr);

  ASSERT_EQ(plsysProcess_SetWorkingDirectory(this->Process, "wd"), 1);
  this->Set({ "pwd", "-P" });
  EXPECT_EQ(this->Run(), PS::Exited);
  EXPECT_EQ(this->Out, std::string(wd) + "\n");

  // Relative redirection files are found in the working directory too.
  WriteFile("wd/in.txt", "data\n");
  plsysProcess_SetPipeFile(this->Process, PP::STDIN, "in.txt");
  plsysProcess_SetPipeFile(this->Process, PP::STDOUT, "out.txt");
  this->Set({ "cat" });
  EXPECT_EQ(this->Run(), PS::Exited);
  EXPECT_EQ(ReadFile("wd/out.txt"), "data\n");
  EXPECT_FALSE(Exists("out.txt"));

  // The child's directory must not leak into this program: its own directory is the same after the
  // runs as before.
  char after[PATH_MAX];
  ASSERT_NE(getcwd(after, sizeof(after)), nullptr);
  EXPECT_STREQ(after, here);
}

TEST_F(ProcessDirectory, MissingWorkingDirectory)
{
  char here[PATH_MAX];
  ASSERT_NE(getcwd(here, sizeof(here)), nullptr);
  // The directory is only tried at the start, so setting a missing one succeeds and Execute
  // reports the error.
  ASSERT_EQ(plsysProcess_SetWorkingDirectory(this->Process, "no/such/dir"), 1);
  this->Set({ "true" });
  EXPECT_EQ(this->Run(), PS::Error);
  EXPECT_STREQ(plsysProcess_GetErrorString(this->Process), "No such file or directory");
  char after[PATH_MAX];
  ASSERT_NE(getcwd(after, sizeof(after)), nullptr);
  EXPECT_STREQ(after, here);
  int status;
  // With no children left waitpid fails, so nothing from the failed start remains running or
  // unreaped.
  EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);
}

TEST_F(ProcessTimeout, TimeoutKillsTheWholeTree)
{
  // Time for the shell to report both pids first, on a loaded machine.
  plsysProcess_SetTimeout(this->Process, 2);
  this->Set({ "sh", "-c", treeScript });
  double start = Now();
  plsysProcess_Execute(this->Process);
  ASSERT_EQ(plsysProcess_GetState(this->Process), PS::Executing);
  // The pids must be read before Collect, which would move that line into Out.
  std::vector<pid_t> pids = this->ReadPids();
  ASSERT_EQ(pids.size(), 2u);
  EXPECT_EQ(this->Collect(), PP::None);
  EXPECT_EQ(plsysProcess_WaitForExit(this->Process, nullptr), 1);
  EXPECT_EQ(plsysProcess_GetState(this->Process), PS::Expired);
  double elapsed = Now() - start;
  // The clock starts before Execute, so a 2-second time-out cannot end much sooner. The upper
  // limit only has to stay well below the 100-second sleeps.
  EXPECT_GE(elapsed, 1.95);
  EXPECT_LT(elapsed, 20);
  // The background sleep is a grandchild and cannot be waited for here, so its end is found by
  // polling.
  for (pid_t pid : pids) {
    EXPECT_TRUE(GoneWithin(pid, 5)) << pid;
  }
}

TEST_F(ProcessTimeout, NegativeTimeoutMeansNone)
{
  plsysProcess_SetTimeout(this->Process, -1);
  this->Set({ "sleep", "0.2" });
  EXPECT_EQ(this->Run(), PS::Exited);
}

TEST_F(ProcessTimeout, CallerTimeouts)
{
  // The child outlives the short waits below by seconds, on a loaded machine too.
  this->Set({ "sleep", "3" });
  plsysProcess_Execute(this->Process);

  // Zero: one poll.
  double timeout = 0;
  double start = Now();
  // Timeout means that the caller's time ran out while the child may still write. None would mean
  // that no data will follow.
  EXPECT_EQ(this->Collect(&timeout), PP::Timeout);
  EXPECT_LT(Now() - start, 2);
  EXPECT_EQ(timeout, 0);

  // The time spent is taken off the caller's time-out, and the child keeps running.
  timeout = 0.2;
  start = Now();
  EXPECT_EQ(this->Collect(&timeout), PP::Timeout);
  EXPECT_GE(Now() - start, 0.19);
  // At least 0.19 of the 0.2 seconds were spent, which leaves at most about 0.01.
  EXPECT_LE(timeout, 0.01);
  EXPECT_EQ(plsysProcess_GetState(this->Process), PS::Executing);

  timeout = 0.1;
  EXPECT_EQ(plsysProcess_WaitForExit(this->Process, &timeout), 0);
  EXPECT_EQ(plsysProcess_GetState(this->Process), PS::Executing);

  timeout = 30;
  EXPECT_EQ(plsysProcess_WaitForExit(this->Process, &timeout), 1);
  EXPECT_EQ(plsysProcess_GetState(this->Process), PS::Exited);
  // The child has slept through the short waits already, so fewer than 3 seconds are normally
  // taken off the 30. The lower limit of 20 leaves room for a loaded machine.
  EXPECT_GT(timeout, 20);
  EXPECT_LT(timeout, 30);
}

TEST_F(ProcessTimeout, ProcessTimeoutBeatsLongerCallerTimeout)
{
  plsysProcess_SetTimeout(this->Process, 0.3);
  this->Set({ "sleep", "100" });
  plsysProcess_Execute(this->Process);
  double timeout = 30;
  // The child's own time-out comes first, so the data ends with None and not with Timeout, and
  // most of the caller's 30 seconds are left.
  EXPECT_EQ(this->Collect(&timeout), PP::None);
  EXPECT_GT(timeout, 20);
  EXPECT_LT(timeout, 29.8);
  // No data can follow, so the null data and length pointers are not needed for a result.
  EXPECT_EQ(plsysProcess_WaitForData(this->Process, nullptr, nullptr, &timeout), PP::None);
  EXPECT_EQ(plsysProcess_WaitForExit(this->Process, nullptr), 1);
  EXPECT_EQ(plsysProcess_GetState(this->Process), PS::Expired);
}

TEST_F(ProcessKill, KillStopsTheWholeTree)
{
  this->Set({ "sh", "-c", treeScript });
  plsysProcess_Execute(this->Process);
  ASSERT_EQ(plsysProcess_GetState(this->Process), PS::Executing);
  std::vector<pid_t> pids = this->ReadPids();
  ASSERT_EQ(pids.size(), 2u);
  double start = Now();
  plsysProcess_Kill(this->Process);
  // Killing does not finish the run by itself: the state stays Executing until WaitForExit has
  // completed it, and only then becomes Killed.
  EXPECT_EQ(plsysProcess_GetState(this->Process), PS::Executing);
  EXPECT_EQ(plsysProcess_WaitForData(this->Process, nullptr, nullptr, nullptr), PP::None);
  EXPECT_EQ(plsysProcess_WaitForExit(this->Process, nullptr), 1);
  EXPECT_EQ(plsysProcess_GetState(this->Process), PS::Killed);
  EXPECT_LT(Now() - start, 10);
  for (pid_t pid : pids) {
    EXPECT_TRUE(GoneWithin(pid, 5)) << pid;
  }
}

TEST_F(ProcessWait, WaitingUsesAlmostNoProcessorTime)
{
  // A negative CallerTimeout stands for a null pointer, that is, no limit from the caller.
  // ProcessTimeout is handed to the object, where 0 sets no limit.
  struct Case
  {
    const char* Name;
    std::vector<const char*> Command;
    double ProcessTimeout;
    double CallerTimeout;
    int Detach;
    int State;
  };
  // Each row waits for about a second in a different way, with open pipes, with both time-outs,
  // with the outputs closed early and with a detached child, because a busy loop could appear in
  // one of them alone.
  const Case cases[] = {
    { "plain", { "sleep", "1" }, 0, -1, 0, PS::Exited },
    { "time-outs", { "sleep", "1" }, 20, 10, 0, PS::Exited },
    { "closed output", { "sh", "-c", "exec >&- 2>&-; sleep 1" }, 0, -1, 0, PS::Exited },
    { "detached", { "sleep", "1" }, 0, -1, 1, PS::Disowned },
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv = c.Command;
    argv.push_back(nullptr);
    ASSERT_EQ(plsysProcess_SetCommand(this->Process, argv.data()), 1);
    plsysProcess_SetTimeout(this->Process, c.ProcessTimeout);
    plsysProcess_SetOption(this->Process, plsysProcessOption::Detach, c.Detach);
    // The wait reduces the value it is given, and the table is constant, so it works on a copy.
    double callerTimeout = c.CallerTimeout;

    struct rusage before;
    struct rusage after;
    getrusage(RUSAGE_SELF, &before);
    double start = Now();
    plsysProcess_Execute(this->Process);
    ASSERT_EQ(plsysProcess_GetState(this->Process), PS::Executing) << c.Name;
    EXPECT_EQ(
      plsysProcess_WaitForExit(this->Process, c.CallerTimeout < 0 ? nullptr : &callerTimeout), 1);
    double wall = Now() - start;
    getrusage(RUSAGE_SELF, &after);
    // User and system time of this program alone, without its children. The microsecond part may
    // be negative and is made up by the seconds: from 1.9 to 2.1 is 1 - 0.8 = 0.2.
    double cpu = static_cast<double>(after.ru_utime.tv_sec - before.ru_utime.tv_sec) +
      static_cast<double>(after.ru_stime.tv_sec - before.ru_stime.tv_sec) +
      1e-6 * static_cast<double>(after.ru_utime.tv_usec - before.ru_utime.tv_usec) +
      1e-6 * static_cast<double>(after.ru_stime.tv_usec - before.ru_stime.tv_usec);
    EXPECT_EQ(plsysProcess_GetState(this->Process), c.State) << c.Name;
    EXPECT_GE(wall, 0.9) << c.Name;
    // A loop that polls without sleeping would use close to a full second here.
    EXPECT_LT(cpu, 0.1) << c.Name;
  }
}

// The body stays empty because only the function's address matters, as a mark to recognize the
// handler by.
void TestChildHandler(int) {}

bool ChildHandlerIs(void (*handler)(int))
{
  struct sigaction current;
  // A null new action only reads the current one and changes nothing.
  sigaction(SIGCHLD, nullptr, &current);
  // sa_handler is meaningful only without SA_SIGINFO, since the two handler fields may share
  // storage.
  return !(current.sa_flags & SA_SIGINFO) && current.sa_handler == handler;
}

TEST_F(ProcessSignalHandler, ChildSignalHandlerSharedAndRestored)
{
  struct sigaction mine;
  std::memset(&mine, 0, sizeof(mine));
  mine.sa_handler = TestChildHandler;
  sigemptyset(&mine.sa_mask);
  ASSERT_EQ(sigaction(SIGCHLD, &mine, nullptr), 0);

  plsysProcess* other = plsysProcess_New();
  const char* longer[] = { "sleep", "0.5", nullptr };
  const char* shorter[] = { "true", nullptr };
  plsysProcess_SetCommand(this->Process, longer);
  plsysProcess_SetCommand(other, shorter);
  plsysProcess_Execute(this->Process);
  plsysProcess_Execute(other);
  // While objects run, their own handler replaces the one installed above.
  EXPECT_FALSE(ChildHandlerIs(TestChildHandler));

  EXPECT_EQ(plsysProcess_WaitForExit(other, nullptr), 1);
  EXPECT_EQ(plsysProcess_GetState(other), PS::Exited);
  // One object has finished and the other still runs, so the handler has to stay in place. It is
  // put back when the last running object ends.
  EXPECT_FALSE(ChildHandlerIs(TestChildHandler));
  EXPECT_EQ(plsysProcess_GetState(this->Process), PS::Executing);

  EXPECT_EQ(plsysProcess_WaitForExit(this->Process, nullptr), 1);
  EXPECT_EQ(plsysProcess_GetState(this->Process), PS::Exited);
  EXPECT_TRUE(ChildHandlerIs(TestChildHandler));
  plsysProcess_Delete(other);

  // Many objects at once grow the registry.
  std::vector<plsysProcess*> many;
  for (int i = 0; i < 9; ++i) {
    many.push_back(plsysProcess_New());
    plsysProcess_SetCommand(many.back(), shorter);
    plsysProcess_Execute(many.back());
  }
  for (plsysProcess* p : many) {
    EXPECT_EQ(plsysProcess_WaitForExit(p, nullptr), 1);
    EXPECT_EQ(plsysProcess_GetState(p), PS::Exited);
    plsysProcess_Delete(p);
  }
  EXPECT_TRUE(ChildHandlerIs(TestChildHandler));

  // The handler belongs to the whole program, and the detach test expects to find the default one.
  signal(SIGCHLD, SIG_DFL);
}

TEST_F(ProcessDetach, DetachedRun)
{
  plsysProcess_SetOption(this->Process, plsysProcessOption::Detach, 1);

  // No status is collected for a detached child, so it is never reported as a clean exit.
  this->Set({ "sh", "-c", "exit 3" });
  EXPECT_EQ(this->Run(), PS::Disowned);

  // exec replaces the shell with sleep under the same pid, so the reported number is that of the
  // sleep itself.
  this->Set({ "sh", "-c", "echo $$; exec sleep 30" });
  plsysProcess_Execute(this->Process);
  ASSERT_EQ(plsysProcess_GetState(this->Process), PS::Executing);
  // A detached child does not cause the handler for ended children to be installed.
  EXPECT_TRUE(ChildHandlerIs(SIG_DFL));
  std::vector<pid_t> pids = this->ReadPids();
  ASSERT_EQ(pids.size(), 1u);
  plsysProcess_Delete(this->Process);
  // Keeps TearDown from deleting the object a second time.
  this->Process = nullptr;
  EXPECT_TRUE(ProcessRuns(pids[0]));
  // The child survives its object, so the test has to end it or it would run on for up to 30
  // seconds.
  kill(pids[0], SIGKILL);
  EXPECT_TRUE(GoneWithin(pids[0], 5));
}

TEST_F(ProcessDetach, DetachedProgramMissing)
{
  plsysProcess_SetOption(this->Process, plsysProcessOption::Detach, 1);
  this->Set({ "no-such-program-for-this-test" });
  // Detaching gives up the exit status but not the start errors, so a missing program is still
  // reported as Error and not as Disowned.
  EXPECT_EQ(this->Run(), PS::Error);
  EXPECT_STREQ(plsysProcess_GetErrorString(this->Process), "No such file or directory");
}

} // namespace
