// Environment save and restore, the running program's directory and the colour echo of the
// generated makefiles.
#include "plSystemTools.h"

#include "hosys/Terminal.h"

#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace {
// Set once at the start of main.
std::string plSystemToolsExecutableDirectory;
} // namespace

bool plSystemTools::UnsetEnv(const char* value)
{
  unsetenv(value);
  return true;
}

std::vector<std::string> plSystemTools::GetEnvironmentVariables()
{
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) {
    env.emplace_back(*e);
  }
  return env;
}

std::vector<std::string> plSystemTools::AppendEnv(std::vector<std::string> const* env)
{
  std::vector<std::string> origEnv = GetEnvironmentVariables();
  if (env) {
    for (std::string const& entry : *env) {
      plsys::SystemTools::PutEnv(entry.c_str());
    }
  }
  return origEnv;
}

void plSystemTools::RestoreEnv(const std::vector<std::string>& env)
{
  for (std::string const& entry : GetEnvironmentVariables()) {
    std::string::size_type pos = entry.find('=');
    UnsetEnv(entry.substr(0, pos).c_str());
  }
  for (std::string const& entry : env) {
    plsys::SystemTools::PutEnv(entry.c_str());
  }
}

plSystemTools::SaveRestoreEnvironment::SaveRestoreEnvironment()
  : Env(plSystemTools::GetEnvironmentVariables())
{
}

plSystemTools::SaveRestoreEnvironment::~SaveRestoreEnvironment()
{
  plSystemTools::RestoreEnv(this->Env);
}

void plSystemTools::EnableVSConsoleOutput() {}

void plSystemTools::FindExecutableDirectory(const char* argv0)
{
  std::string exe;
  std::string errorMsg;
  if (plsys::SystemTools::FindProgramPath(argv0, exe, errorMsg)) {
    exe = plsys::SystemTools::GetRealPath(exe.c_str());
    plSystemToolsExecutableDirectory = plsys::SystemTools::GetFilenamePath(exe);
  }
}

const char* plSystemTools::GetExecutableDirectory()
{
  return plSystemToolsExecutableDirectory.c_str();
}

void plSystemTools::MakefileColorEcho(int color, const char* message, bool newline, bool enabled)
{
  // The test driver reads the build output through a pipe but wants the colour codes unless
  // it marks the build as its own.
  int assumeTTY = plsysTerminal_Color_AssumeTTY;
  if (plsys::SystemTools::GetEnv("VOSK_TEST_FROM_VOSK") ||
      plsys::SystemTools::GetEnv("DASHBOARD_TEST_FROM_PRUVO") ||
      plsys::SystemTools::GetEnv("PRUVO_INTERACTIVE_DEBUG_MODE")) {
    assumeTTY = 0;
  }
  const char* msg = message ? message : "";
  const char* end = newline ? "\n" : "";
  if (enabled) {
    plsysTerminal_cfprintf(color | assumeTTY, stdout, "%s%s", msg, end);
  } else {
    std::fprintf(stdout, "%s%s", msg, end);
  }
}
