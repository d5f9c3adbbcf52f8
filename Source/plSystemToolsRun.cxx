// Running child processes and splitting command lines into arguments.
#include "plSystemTools.h"

#include "hosys/Process.h"
#include "hosys/System.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// Owns an argument vector of plsysSystem_Parse_CommandForUnix.
class plSystemToolsArgV
{
public:
  explicit plSystemToolsArgV(char** argv)
    : ArgV(argv)
  {
  }
  ~plSystemToolsArgV()
  {
    if (!this->ArgV) {
      return;
    }
    for (char** arg = this->ArgV; *arg; ++arg) {
      std::free(*arg);
    }
    std::free(this->ArgV);
  }
  plSystemToolsArgV(const plSystemToolsArgV&) = delete;
  plSystemToolsArgV& operator=(const plSystemToolsArgV&) = delete;

  void Store(std::vector<std::string>& args) const
  {
    if (!this->ArgV) {
      return;
    }
    for (char** arg = this->ArgV; *arg; ++arg) {
      args.emplace_back(*arg);
    }
  }

private:
  char** ArgV;
};

// The process interface has no console to hide here; the option id is passed on regardless.
const int HideWindowOption = 0;

void ReportRunFailure(const char* text, std::string* output, bool verbose)
{
  if (verbose) {
    std::cerr << text << std::endl;
  }
  if (output) {
    *output += text;
  }
}

// Hands the shell's output on in the pieces a line reader with a 4096-byte buffer would get:
// each line, or 4095 bytes of a longer one.
class ShellOutputLines
{
public:
  ShellOutputLines(std::string& output, bool verbose)
    : Output(output)
    , Verbose(verbose)
  {
  }

  void Add(const char* data, int length)
  {
    this->Pending.append(data, static_cast<std::size_t>(length));
    std::size_t start = 0;
    for (;;) {
      std::size_t const end = this->Pending.find('\n', start);
      std::size_t const left = this->Pending.size() - start;
      std::size_t piece;
      if (end != std::string::npos && end - start < MaxPiece) {
        piece = end - start + 1;
      } else if (left >= MaxPiece) {
        piece = MaxPiece;
      } else {
        break;
      }
      this->Emit(this->Pending.data() + start, piece);
      start += piece;
    }
    this->Pending.erase(0, start);
  }

  void Finish()
  {
    if (!this->Pending.empty()) {
      this->Emit(this->Pending.data(), this->Pending.size());
      this->Pending.clear();
    }
  }

private:
  static constexpr std::size_t MaxPiece = 4095;

  void Emit(const char* data, std::size_t length)
  {
    this->Output.append(data, length);
    if (this->Verbose) {
      plSystemTools::Stdout(data, static_cast<int>(length));
    }
  }

  std::string& Output;
  bool Verbose;
  std::string Pending;
};

const char* SignalName(int sig)
{
  switch (sig) {
    case SIGKILL:
      return "SIGKILL";
    case SIGFPE:
      return "SIGFPE";
    case SIGBUS:
      return "SIGBUS";
    case SIGSEGV:
      return "SIGSEGV";
    default:
      return nullptr;
  }
}

// Named for the popen it once was: the shell now runs through the process interface so that a
// time-out can kill it with everything it started.
bool RunCommandViaPopen(const char* command,
                        const char* dir,
                        std::string& output,
                        int& retVal,
                        bool verbose,
                        int timeout)
{
  if (!command) {
    return false;
  }
  std::string commandInDir;
  if (dir) {
    commandInDir = "cd ";
    commandInDir += plSystemTools::QuoteForShell(dir);
    commandInDir += " && ";
  }
  commandInDir += command;
  commandInDir += " 2>&1";

  if (verbose) {
    std::string const running = "running " + commandInDir + "\n";
    plSystemTools::Stdout(running.c_str());
  }
  std::cout.flush();
  std::cerr.flush();
  std::fflush(stdout);
  std::fflush(stderr);

  const char* argv[] = { "/bin/sh", "-c", commandInDir.c_str(), nullptr };
  plsysProcess* cp = plsysProcess_New();
  if (!cp) {
    return false;
  }
  plsysProcess_SetCommand(cp, argv);
  // Only the command's own standard error is merged; the shell's (a failed cd) stays ours.
  plsysProcess_SetPipeShared(cp, plsysProcessPipe::STDERR, 1);
  if (timeout > 0) {
    plsysProcess_SetTimeout(cp, timeout);
  }
  plsysProcess_Execute(cp);
  if (plsysProcess_GetState(cp) == plsysProcessState::Error) {
    plsysProcess_Delete(cp);
    return false;
  }

  ShellOutputLines lines(output, verbose);
  char* data = nullptr;
  int length = 0;
  while (plsysProcess_WaitForData(cp, &data, &length, nullptr) != plsysProcessPipe::None) {
    lines.Add(data, length);
  }
  lines.Finish();
  plsysProcess_WaitForExit(cp, nullptr);

  bool result = false;
  switch (plsysProcess_GetState(cp)) {
    case plsysProcessState::Exited:
      retVal = plsysProcess_GetExitValue(cp);
      result = true;
      break;
    case plsysProcessState::Exception: {
      int const status = plsysProcess_GetExitCode(cp);
      int const sig = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
      retVal = sig;
      output += "\nProcess terminated due to ";
      if (const char* name = SignalName(sig)) {
        output += name;
      } else {
        output += "signal ";
        output += std::to_string(sig);
      }
      break;
    }
    case plsysProcessState::Expired:
      retVal = -1;
      output += "\nProcess terminated due to timeout";
      break;
    default:
      retVal = -1;
      break;
  }
  plsysProcess_Delete(cp);
  return result;
}

bool IsWindowsCommandLineSpace(char c)
{
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Moves one line out of buf when it holds a complete one; scanning goes on from pos, which is
// kept between calls so that appended data is not scanned twice.
bool TakeLine(std::vector<char>& buf, std::vector<char>::size_type& pos, std::string& line)
{
  for (; pos < buf.size(); ++pos) {
    char const c = buf[pos];
    if (c == '\r' && pos + 1 == buf.size()) {
      // A newline may follow in the next chunk.
      break;
    }
    if (c == '\n' || c == '\0') {
      std::vector<char>::size_type length = pos;
      if (length > 1 && buf[length - 1] == '\r') {
        --length;
      }
      line.append(buf.data(), length);
      buf.erase(buf.begin(), buf.begin() + static_cast<std::ptrdiff_t>(pos) + 1);
      pos = 0;
      return true;
    }
  }
  return false;
}

} // namespace

// The one shell quoting that holds for every byte: inside single quotes nothing is special, and
// a single quote itself is closed, escaped and reopened.
std::string plSystemTools::QuoteForShell(const std::string& text)
{
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  quoted += "'";
  return quoted;
}

bool plSystemTools::RunSingleCommand(std::vector<plsys::String> const& command,
                                     std::string* output,
                                     int* retVal,
                                     const char* dir,
                                     bool verbose,
                                     double timeout,
                                     bool outputEndsAtExit)
{
  std::vector<const char*> argv;
  argv.reserve(command.size() + 1);
  for (plsys::String const& arg : command) {
    argv.push_back(arg.c_str());
  }
  argv.push_back(nullptr);

  if (output) {
    output->clear();
  }

  plsysProcess* cp = plsysProcess_New();
  if (!cp) {
    return false;
  }
  plsysProcess_SetCommand(cp, argv.data());
  plsysProcess_SetWorkingDirectory(cp, dir);
  if (plSystemTools::GetRunCommandHideConsole()) {
    plsysProcess_SetOption(cp, HideWindowOption, 1);
  }
  plsysProcess_SetTimeout(cp, timeout);
  plsysProcess_SetOption(cp, plsysProcessOption::OutputEndsAtExit, outputEndsAtExit);
  plsysProcess_Execute(cp);

  std::vector<char> collected;
  std::size_t const limit =
    outputEndsAtExit ? plSystemTools::RunOutputLimit : collected.max_size();
  bool cut = false;
  if (output || verbose) {
    char* data = nullptr;
    int length = 0;
    while (plsysProcess_WaitForData(cp, &data, &length, nullptr) != plsysProcessPipe::None) {
      std::replace(data, data + length, '\0', ' ');
      if (output) {
        std::size_t const take =
          std::min(limit - collected.size(), static_cast<std::size_t>(length));
        collected.insert(collected.end(), data, data + take);
        cut = cut || take < static_cast<std::size_t>(length);
      }
      if (verbose) {
        plSystemTools::Stdout(data, length);
      }
    }
  }
  plsysProcess_WaitForExit(cp, nullptr);
  if (output) {
    output->append(collected.begin(), collected.end());
    if (cut) {
      *output += "\n[the output after its first " + std::to_string(limit) +
        " bytes is left out]\n";
    }
  }

  bool result = true;
  switch (plsysProcess_GetState(cp)) {
    case plsysProcessState::Exited:
      if (retVal) {
        *retVal = plsysProcess_GetExitValue(cp);
      } else if (plsysProcess_GetExitValue(cp) != 0) {
        result = false;
      }
      break;
    case plsysProcessState::Exception:
      ReportRunFailure(plsysProcess_GetExceptionString(cp), output, verbose);
      result = false;
      break;
    case plsysProcessState::Error:
      ReportRunFailure(plsysProcess_GetErrorString(cp), output, verbose);
      result = false;
      break;
    case plsysProcessState::Expired:
      ReportRunFailure("Process terminated due to timeout\n", output, verbose);
      result = false;
      break;
    default:
      result = false;
      break;
  }
  plsysProcess_Delete(cp);
  return result;
}

bool plSystemTools::RunSingleCommand(const char* command,
                                     std::string* output,
                                     int* retVal,
                                     const char* dir,
                                     bool verbose,
                                     double timeout,
                                     bool outputEndsAtExit)
{
  if (plSystemTools::GetDisableRunCommandOutput()) {
    verbose = false;
  }
  std::vector<plsys::String> const args = plSystemTools::ParseArguments(command);
  if (args.empty()) {
    return false;
  }
  return plSystemTools::RunSingleCommand(args, output, retVal, dir, verbose, timeout,
                                         outputEndsAtExit);
}

bool plSystemTools::RunCommand(const char* command,
                               std::string& output,
                               int& retVal,
                               const char* dir,
                               bool verbose,
                               int timeout)
{
  if (plSystemTools::GetDisableRunCommandOutput()) {
    verbose = false;
  }
  return RunCommandViaPopen(command, dir, output, retVal, verbose, timeout);
}

bool plSystemTools::RunCommand(const char* command,
                               std::string& output,
                               const char* dir,
                               bool verbose,
                               int timeout)
{
  int retVal = 0;
  return plSystemTools::RunCommand(command, output, retVal, dir, verbose, timeout);
}

int plSystemTools::WaitForLine(plsysProcess* process,
                               std::string& line,
                               double timeout,
                               std::vector<char>& out,
                               std::vector<char>& err)
{
  line.clear();
  std::vector<char>::size_type outPos = 0;
  std::vector<char>::size_type errPos = 0;
  for (;;) {
    if (TakeLine(out, outPos, line)) {
      return plsysProcessPipe::STDOUT;
    }
    if (TakeLine(err, errPos, line)) {
      return plsysProcessPipe::STDERR;
    }

    char* data = nullptr;
    int length = 0;
    int const pipe = plsysProcess_WaitForData(process, &data, &length, &timeout);
    if (pipe == plsysProcessPipe::Timeout) {
      return plsysProcessPipe::Timeout;
    }
    if (pipe == plsysProcessPipe::STDOUT) {
      out.insert(out.end(), data, data + length);
    } else if (pipe == plsysProcessPipe::STDERR) {
      err.insert(err.end(), data, data + length);
    } else {
      // Every pipe is closed: what is left is the last, unterminated line.
      if (!out.empty()) {
        line.append(out.data(), outPos);
        out.clear();
        return plsysProcessPipe::STDOUT;
      }
      if (!err.empty()) {
        line.append(err.data(), errPos);
        err.clear();
        return plsysProcessPipe::STDERR;
      }
      return plsysProcessPipe::None;
    }
  }
}

std::vector<plsys::String> plSystemTools::ParseArguments(const char* command)
{
  std::vector<plsys::String> args;
  if (!command) {
    return args;
  }
  std::size_t const n = std::strlen(command);

  // Backslashes in a Windows path are separators, not escapes.
  bool const winPath = (n >= 3 && command[0] != '/' && command[1] == ':' && command[2] == '\\') ||
    (n >= 4 && (command[0] == '"' || command[0] == '\'') && command[1] != '/' &&
     command[2] == ':' && command[3] == '\\') ||
    (n >= 2 && command[0] == '\\' && command[1] == '\\');

  std::size_t i = 0;
  for (;;) {
    while (i < n && (command[i] == ' ' || command[i] == '\t')) {
      ++i;
    }
    if (i >= n) {
      break;
    }
    std::string arg;
    if (command[i] == '"' || command[i] == '\'') {
      char const quote = command[i++];
      std::size_t const start = i;
      while (i < n && command[i] != quote) {
        ++i;
      }
      arg.assign(command + start, i - start);
      if (i < n) {
        ++i;
      }
    } else {
      while (i < n && command[i] != ' ' && command[i] != '\t') {
        if (command[i] == '\\' && !winPath) {
          ++i;
          if (i < n) {
            arg += command[i++];
          }
        } else {
          arg += command[i++];
        }
      }
    }
    args.emplace_back(std::move(arg));
  }
  return args;
}

void plSystemTools::ParseUnixCommandLine(const char* command, std::vector<std::string>& args)
{
  plSystemToolsArgV argv(plsysSystem_Parse_CommandForUnix(command, 0));
  argv.Store(args);
}

void plSystemTools::ParseWindowsCommandLine(const char* command, std::vector<std::string>& args)
{
  if (!command) {
    return;
  }
  std::string arg;
  std::size_t backslashes = 0;
  bool inArgument = false;
  bool inQuotes = false;
  for (const char* c = command; *c; ++c) {
    if (*c == '\\') {
      ++backslashes;
      inArgument = true;
    } else if (*c == '"') {
      arg.append(backslashes / 2, '\\');
      if (backslashes % 2) {
        arg += '"';
      } else {
        inQuotes = !inQuotes;
      }
      backslashes = 0;
      inArgument = true;
    } else {
      arg.append(backslashes, '\\');
      backslashes = 0;
      if (IsWindowsCommandLineSpace(*c)) {
        if (inQuotes) {
          arg += *c;
        } else if (inArgument) {
          args.push_back(arg);
          arg.clear();
          inArgument = false;
        }
      } else {
        inArgument = true;
        arg += *c;
      }
    }
  }
  arg.append(backslashes, '\\');
  if (inArgument) {
    args.push_back(arg);
  }
}

std::string plSystemTools::EscapeWindowsShellArgument(const char* arg, int shell_flags)
{
  if (!arg) {
    return std::string();
  }
  char local_buffer[1024];
  int const size = plsysSystem_Shell_GetArgumentSizeForWindows(arg, shell_flags);
  if (size <= static_cast<int>(sizeof(local_buffer))) {
    char* end = plsysSystem_Shell_GetArgumentForWindows(arg, local_buffer, shell_flags);
    return std::string(local_buffer, end);
  }
  std::vector<char> buffer(static_cast<std::size_t>(size));
  char* end = plsysSystem_Shell_GetArgumentForWindows(arg, buffer.data(), shell_flags);
  return std::string(buffer.data(), end);
}

void plSystemTools::DoNotInheritStdPipes() {}
