// The tool-mode commands that only generated makefiles call: coloured rule messages, link
// scripts and the symbolic links of versioned libraries and executables.  Each call is one
// process and keeps no state.
#include "plon.h"

#include "plBuildProgress.h"
#include "plSystemTools.h"

#include "hosys/Process.h"
#include "hosys/SystemTools.h"
#include "hosys/Terminal.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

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

// Becomes the command args[first..] run in dir, after the message already printed: a
// compile rule so starts one program where a message and a shell would be two.  Returns only
// when the command cannot start, with the status a shell gives then.
int ExecInDirectory(std::string const& dir, std::vector<std::string> const& args, size_t first)
{
  std::fflush(stdout);
  if (first >= args.size()) {
    return 0;
  }
  if (chdir(dir.c_str()) != 0) {
    WriteErr("plon_echo_color: cannot change to directory " + dir + ": " +
             std::strerror(errno) + "\n");
    return 2;
  }
  std::vector<char*> argv;
  argv.reserve(args.size() - first + 1);
  for (size_t i = first; i < args.size(); ++i) {
    argv.push_back(const_cast<char*>(args[i].c_str()));
  }
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  int const error = errno;
  WriteErr("plon_echo_color: cannot run " + args[first] + ": " + std::strerror(error) + "\n");
  return error == ENOENT ? 127 : 126;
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

  int result = 0;
  std::string command;
  while (result == 0 && plsys::SystemTools::GetLineFromStream(fin, command)) {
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
    result = LinkCommandResult(cp);
  }

  plsysProcess_Delete(cp);
  return result;
}

bool plon::SymlinkInternal(std::string const& file, std::string const& link)
{
  // Whatever sits at the link path is replaced; a dangling link counts as something.
  if (plsys::SystemTools::FileExists(link.c_str()) ||
      plsys::SystemTools::FileIsSymlink(link.c_str())) {
    plsys::SystemTools::RemoveFile(link.c_str());
  }
  // Target and link share one directory, so the file name alone makes a relative link.
  std::string linktext = plsys::SystemTools::GetFilenameName(file);
  return plsys::SystemTools::CreateSymlink(linktext.c_str(), link.c_str());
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
  if (soName != realName && !plon::SymlinkInternal(realName, soName)) {
    plSystemTools::ReportLastSystemError("plon_symlink_library");
    result = 1;
  }
  if (name != soName && !plon::SymlinkInternal(soName, name)) {
    plSystemTools::ReportLastSystemError("plon_symlink_library");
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
  if (name != realName && !plon::SymlinkInternal(realName, name)) {
    plSystemTools::ReportLastSystemError("plon_symlink_executable");
    return 1;
  }
  return 0;
}
