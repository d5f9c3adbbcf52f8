// Child processes of plPruvo: long build commands with progress dots, test commands with a
// computed time-out (or a nested in-process run of the driver itself), and plain commands with
// separate output streams.
#include "Pruvo/plPruvo.h"

#include "hosys/Process.h"
#include "hosys/WorkingDirectory.h"
#include "plSystemTools.h"

#include <memory>

namespace {

// Owns a process handle for the time of one run.
struct ProcessDeleter
{
  void operator()(plsysProcess* cp) const { plsysProcess_Delete(cp); }
};
using ProcessHandle = std::unique_ptr<plsysProcess, ProcessDeleter>;

// The result points into the strings of words, so words must stay alive and unchanged as long as
// the list is used. The closing null pointer marks the end of the arguments for the process
// library.
std::vector<const char*> ArgumentList(const std::vector<plsys::String>& words)
{
  std::vector<const char*> argv;
  for (const plsys::String& w : words) {
    argv.push_back(w.c_str());
  }
  argv.push_back(nullptr);
  return argv;
}

// The child shares the driver's standard input. A failed launch is not reported here; callers
// learn of it from the process state once they have waited for the exit.
ProcessHandle StartProcess(const char* const* argv, const char* dir, double timeout)
{
  ProcessHandle cp(plsysProcess_New());
  plsysProcess_SetCommand(cp.get(), argv);
  if (dir) {
    plsysProcess_SetWorkingDirectory(cp.get(), dir);
  }
  plsysProcess_SetPipeShared(cp.get(), plsysProcessPipe::STDIN, 1);
  plsysProcess_SetTimeout(cp.get(), timeout);
  plsysProcess_Execute(cp.get());
  return cp;
}

} // namespace

// Returns the process state, not the exit value, or 0 for an empty command. The exit value or
// exception code goes to retVal, which is left untouched after a timeout or a launch error.
int plPruvo::RunMakeCommand(const char* command,
                            std::string* output,
                            int* retVal,
                            const char* dir,
                            int timeout,
                            std::ostream* ofs)
{
  std::vector<plsys::String> args = plSystemTools::ParseArguments(command);
  if (args.empty()) {
    return 0;
  }
  std::vector<const char*> argv = ArgumentList(args);
  if (output) {
    *output = "";
  }
  std::ostringstream cmd;
  cmd << "Run command:";
  for (const plsys::String& a : args) {
    cmd << " \"" << a << "\"";
  }
  plPruvoLog(this, HANDLER_VERBOSE_OUTPUT, cmd.str() << std::endl);
  ProcessHandle cp = StartProcess(argv.data(), dir, static_cast<double>(timeout));

  const int tick_len = 1024;
  const int tick_line_len = 50;
  int tick = 0;
  plPruvoLog(this,
             HANDLER_OUTPUT,
             "   Each . represents " << tick_len << " bytes of output" << std::endl
                                     << "    " << std::flush);
  char* data;
  int length;
  while (plsysProcess_WaitForData(cp.get(), &data, &length, nullptr)) {
    if (output) {
      // Null bytes become line ends so that the output can be handled as text. The buffer is
      // changed in place, so the log and ofs below receive the changed bytes too.
      for (int cc = 0; cc < length; ++cc) {
        if (data[cc] == 0) {
          data[cc] = '\n';
        }
      }
      output->append(data, length);
      // Prints one dot for each block of 1024 bytes begun, catching up when a large piece arrives:
      // 2500 bytes at once give three dots, since 2500 exceeds 0, 1024 and 2048 but not 3072.
      // Without output there is no size to measure and no dots appear.
      while (output->size() > static_cast<size_t>(tick) * tick_len) {
        tick++;
        plPruvoLog(this, HANDLER_OUTPUT, "." << std::flush);
        // Every 50 dots the line is closed with the size so far, rounded up by adding one before
        // the cut: 50200 bytes show as 50K.
        if (tick % tick_line_len == 0 && tick > 0) {
          plPruvoLog(this,
                     HANDLER_OUTPUT,
                     "  Size: " << static_cast<int>((output->size() / 1024.0) + 1) << "K"
                                << std::endl
                                << "    " << std::flush);
        }
      }
    }
    plPruvoLog(this, HANDLER_VERBOSE_OUTPUT, std::string(data, length));
    // Flushed after each piece, so that the stream's target keeps up with a long build.
    if (ofs && *ofs) {
      ofs->write(data, length);
      ofs->flush();
    }
  }
  size_t outputSize = output ? output->size() : 0;
  plPruvoLog(
    this, OUTPUT, " Size of output: " << static_cast<int>(outputSize / 1024.0) << "K" << std::endl);
  // The loop above ends when there is no more data, which can be before the process has ended, so
  // the state is read only after this wait.
  plsysProcess_WaitForExit(cp.get(), nullptr);
  int result = plsysProcess_GetState(cp.get());
  if (result == plsysProcessState::Exited) {
    *retVal = plsysProcess_GetExitValue(cp.get());
    plPruvoLog(
      this, HANDLER_VERBOSE_OUTPUT, "Command exited with the value: " << *retVal << std::endl);
  } else if (result == plsysProcessState::Exception) {
    *retVal = plsysProcess_GetExitException(cp.get());
    plPruvoLog(this, WARNING, "There was an exception: " << *retVal << std::endl);
  } else if (result == plsysProcessState::Expired) {
    plPruvoLog(this, WARNING, "There was a timeout" << std::endl);
  } else if (result == plsysProcessState::Error) {
    const char* error = plsysProcess_GetErrorString(cp.get());
    // The launch error is added to the output as well, so a caller that looks only at the captured
    // text still sees why the build produced nothing.
    if (output) {
      *output += "\n*** ERROR executing: ";
      *output += error;
      *output += "\n***The build process failed.";
    }
    plPruvoLog(this, ERROR_MESSAGE, "There was an error: " << error << std::endl);
  }
  return result;
}

// Runs the command either inside this process, when it names the driver's own executable, or as a
// child process. The return value is the process state, and an internal run reports Exited
// whatever its result, which goes to retVal. The argument list is taken by value because a
// terminator may be added to it.
int plPruvo::RunTest(std::vector<const char*> argv,
                     std::string* output,
                     int* retVal,
                     std::ostream* log,
                     double testTimeOut,
                     std::vector<std::string>* environment)
{
  bool modifyEnv = environment && !environment->empty();
  // The limit starts as the remaining time less 120 and is lowered to the driver's TimeOut if that
  // is smaller. A test's own limit then replaces either, even with a longer one, if it is below
  // the remaining time. With 1000 remaining, TimeOut 600 and a test limit of 900, the steps give
  // 880, 600 and 900.
  double timeout = this->GetRemainingTimeAllowed() - 120;
  if (this->TimeOut > 0 && this->TimeOut < timeout) {
    timeout = this->TimeOut;
  }
  if (testTimeOut > 0 && testTimeOut < this->GetRemainingTimeAllowed()) {
    timeout = testTimeOut;
  }
  // With little time left the subtraction can go below zero, for example 100 less 120; the test
  // then still gets a limit of 1.
  if (timeout <= 0) {
    timeout = 1;
  }
  plPruvoLog(this, HANDLER_VERBOSE_OUTPUT, "Test timeout computed to be: " << timeout << "\n");

  if (plsys::SystemTools::SameFile(argv[0], this->PruvoSelf.c_str()) &&
      !this->ForceNewPruvoProcess) {
    // The nested driver takes over only the configuration type and the computed limit. Its
    // messages go to a string stream, so they end up in the test's output and not among the outer
    // driver's own.
    plPruvo inst;
    inst.ConfigType = this->ConfigType;
    inst.TimeOut = timeout;
    std::ostringstream oss;
    inst.SetStreams(&oss, &oss);
    std::vector<std::string> args;
    for (const char* a : argv) {
      // The list may already end in a null pointer, from which no string can be built.
      if (!a) {
        continue;
      }
      // The limit is passed on by placing "--test-timeout" and its value in front of this option;
      // the option itself follows unchanged.
      if (std::string(a) == "--build-generator" && timeout > 0) {
        std::ostringstream t;
        t << timeout;
        args.push_back("--test-timeout");
        args.push_back(t.str());
      }
      args.push_back(a);
    }
    if (log) {
      *log << "* Run internal Pruvo" << std::endl;
    }
    std::vector<std::string> origEnv;
    // An internal run shares this process's environment, so the variables are set for its duration
    // and put back below, or they would leak into later tests.
    if (modifyEnv) {
      origEnv = plSystemTools::AppendEnv(environment);
    }
    {
      // The internal run changes to the build directory it is given.
      plsys::WorkingDirectory cwd;
      *retVal = inst.Run(args, output);
    }
    if (output) {
      *output += oss.str();
      if (log) {
        *log << *output;
      }
    }
    plPruvoLog(this,
               HANDLER_VERBOSE_OUTPUT,
               "Internal plPruvo object used to run test." << std::endl
                                                           << (output ? *output : "") << std::endl);
    if (modifyEnv) {
      plSystemTools::RestoreEnv(origEnv);
    }
    return plsysProcessState::Exited;
  }

  std::vector<char> tempOutput;
  if (output) {
    *output = "";
  }
  std::vector<std::string> origEnv;
  // Set before the start so that the child inherits the variables, and restored once it has ended.
  if (modifyEnv) {
    origEnv = plSystemTools::AppendEnv(environment);
  }
  // Adds the terminator only if the caller has not already supplied one.
  if (argv.empty() || argv.back()) {
    argv.push_back(nullptr);
  }
  plPruvoLog(this, DEBUG, "Command is: " << argv[0] << std::endl);
  ProcessHandle cp = StartProcess(argv.data(), nullptr, timeout);
  char* data;
  int length;
  while (plsysProcess_WaitForData(cp.get(), &data, &length, nullptr)) {
    if (output) {
      // Collected as raw bytes, so null bytes are kept here, unlike in RunMakeCommand.
      tempOutput.insert(tempOutput.end(), data, data + length);
    }
    plPruvoLog(this, HANDLER_VERBOSE_OUTPUT, std::string(data, length));
    if (log) {
      log->write(data, length);
    }
  }
  plsysProcess_WaitForExit(cp.get(), nullptr);
  if (output && !tempOutput.empty()) {
    output->append(tempOutput.data(), tempOutput.size());
  }
  plPruvoLog(this, HANDLER_VERBOSE_OUTPUT, "-- Process completed" << std::endl);
  // A timeout has no branch of its own: retVal keeps the caller's value, and the returned state is
  // the only sign of it.
  int result = plsysProcess_GetState(cp.get());
  if (result == plsysProcessState::Exited) {
    *retVal = plsysProcess_GetExitValue(cp.get());
    if (*retVal != 0 && this->OutputTestOutputOnTestFailure) {
      this->OutputTestErrors(tempOutput);
    }
  } else if (result == plsysProcessState::Exception) {
    if (this->OutputTestOutputOnTestFailure) {
      this->OutputTestErrors(tempOutput);
    }
    *retVal = plsysProcess_GetExitException(cp.get());
    std::string outerr = "\n*** Exception executing: ";
    outerr += plsysProcess_GetExceptionString(cp.get());
    if (output) {
      *output += outerr;
    }
    plPruvoLog(this, HANDLER_VERBOSE_OUTPUT, outerr << std::endl << std::flush);
  } else if (result == plsysProcessState::Error) {
    std::string outerr = "\n*** ERROR executing: ";
    outerr += plsysProcess_GetErrorString(cp.get());
    if (output) {
      *output += outerr;
    }
    plPruvoLog(this, HANDLER_VERBOSE_OUTPUT, outerr << std::endl << std::flush);
  }
  cp.reset();
  if (modifyEnv) {
    plSystemTools::RestoreEnv(origEnv);
  }
  return result;
}

// The meaning of the result depends on retVal. If it is given, a command that exits with 3 stores
// 3 and still returns true; if it is null, the same command returns false. Exceptions, launch
// errors and timeouts return false either way and leave retVal unset. Both stdOut and stdErr must
// be valid pointers, as they are cleared without a check.
bool plPruvo::RunCommand(const char* command,
                         std::string* stdOut,
                         std::string* stdErr,
                         int* retVal,
                         const char* dir,
                         double timeout)
{
  std::vector<plsys::String> args = plSystemTools::ParseArguments(command);
  if (args.empty()) {
    return false;
  }
  std::vector<const char*> argv = ArgumentList(args);
  *stdOut = "";
  *stdErr = "";
  ProcessHandle cp = StartProcess(argv.data(), dir, timeout);
  std::vector<char> tempOutput;
  std::vector<char> tempError;
  char* data;
  int length;
  int res;
  // The returned value names the pipe the data came from, which is how the two streams are kept
  // apart. Any value other than these two ends the reading.
  while ((res = plsysProcess_WaitForData(cp.get(), &data, &length, nullptr)) != 0) {
    if (res == plsysProcessPipe::STDOUT) {
      tempOutput.insert(tempOutput.end(), data, data + length);
    } else if (res == plsysProcessPipe::STDERR) {
      tempError.insert(tempError.end(), data, data + length);
    } else {
      break;
    }
    // Both streams are echoed to standard output, in the order in which their pieces arrive.
    if (this->ExtraVerbose) {
      plSystemTools::Stdout(data, length);
    }
  }
  plsysProcess_WaitForExit(cp.get(), nullptr);
  stdOut->append(tempOutput.begin(), tempOutput.end());
  stdErr->append(tempError.begin(), tempError.end());
  bool result = true;
  int state = plsysProcess_GetState(cp.get());
  if (state == plsysProcessState::Exited) {
    if (retVal) {
      *retVal = plsysProcess_GetExitValue(cp.get());
    } else if (plsysProcess_GetExitValue(cp.get()) != 0) {
      result = false;
    }
  } else if (state == plsysProcessState::Exception) {
    // This text, like those of the two branches below, goes to the log and to the end of stdErr,
    // after whatever the command itself wrote there.
    const char* exception_str = plsysProcess_GetExceptionString(cp.get());
    plPruvoLog(this, ERROR_MESSAGE, exception_str << std::endl);
    *stdErr += exception_str;
    result = false;
  } else if (state == plsysProcessState::Error) {
    const char* error_str = plsysProcess_GetErrorString(cp.get());
    plPruvoLog(this, ERROR_MESSAGE, error_str << std::endl);
    *stdErr += error_str;
    result = false;
  } else if (state == plsysProcessState::Expired) {
    const char* error_str = "Process terminated due to timeout\n";
    plPruvoLog(this, ERROR_MESSAGE, error_str << std::endl);
    *stdErr += error_str;
    result = false;
  }
  return result;
}

// Appends by iterator range instead of as a C string, so output containing null bytes is not cut
// off at the first one.
void plPruvo::OutputTestErrors(std::vector<char> const& process_output)
{
  std::string test_outputs("\n*** Test Failed:\n");
  test_outputs.append(process_output.begin(), process_output.end());
  plPruvoLog(this, HANDLER_OUTPUT, test_outputs << std::endl << std::flush);
}
