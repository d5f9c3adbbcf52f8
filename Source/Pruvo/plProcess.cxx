/*
 * Runs a child process and hands its output to the caller as whole lines. StartProcess launches
 * the command, then GetNextOutput is called repeatedly until it returns None, which is also when
 * the exit value and run time become known. Standard output and standard error have separate
 * buffers for unfinished lines, so a partial line of one never joins text of the other. Mark is
 * used at the start and again on a time-out or kill to end processes that carry it.
 */
#include "Pruvo/plProcess.h"

#include <ctime>
#include <iostream>

// Seconds as a fraction: 12 s and 500000000 ns give 12.5.
double plProcess::Now()
{
  struct timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

plProcess::~plProcess()
{
  if (this->Process) {
    plsysProcess_Delete(this->Process);
  }
}

bool plProcess::StartProcess()
{
  if (this->Command.empty()) {
    return false;
  }
  this->StartTime = Now();
  // The array holds pointers into Command and Arguments, so those strings must not change while it
  // is in use. The null added last ends the argument list.
  this->ProcessArgs.clear();
  this->ProcessArgs.push_back(this->Command.c_str());
  for (const std::string& a : this->Arguments) {
    this->ProcessArgs.push_back(a.c_str());
  }
  this->ProcessArgs.push_back(nullptr);
  this->Process = plsysProcess_New();
  plsysProcess_SetCommand(this->Process, this->ProcessArgs.data());
  if (!this->WorkingDirectory.empty()) {
    plsysProcess_SetWorkingDirectory(this->Process, this->WorkingDirectory.c_str());
  }
  plsysProcess_SetTimeout(this->Process, this->Timeout);
  // A group of its own: a time-out or an interrupt ends the background children too.
  plsysProcess_SetOption(this->Process, plsysProcessOption::CreateProcessGroup, 1);
  {
    plPruvoTestMark::Carried carried(this->Mark);
    plsysProcess_Execute(this->Process);
  }
  // After a failed start the process object is kept, which lets ReportStatus print its error text.
  return plsysProcess_GetState(this->Process) == plsysProcessState::Executing;
}

namespace {

// Appends [begin, end) as one line: carriage returns before its end dropped, a line feed added.
void AppendLine(const char* begin, const char* end, std::string& lines)
{
  // Only trailing carriage returns go: "a\rb\r\r" becomes "a\rb" before the line feed is added.
  while (end > begin && end[-1] == '\r') {
    --end;
  }
  lines.append(begin, end);
  lines.push_back('\n');
}

} // namespace

// Splits a block at line feeds and null characters and keeps the unfinished rest in the buffer.
// The blocks "ab\ncd" and "ef\n" give "ab" from the first call and "cdef" from the second.
void plProcess::Buffer::AppendLines(const char* data, size_t length, std::string& lines)
{
  const char* end = data + length;
  const char* first = data;
  for (const char* c = data; c != end; ++c) {
    if (*c != '\n' && *c != '\0') {
      continue;
    }
    if (this->empty()) {
      AppendLine(first, c, lines);
    } else {
      // The line began in an earlier block.
      this->insert(this->end(), first, c);
      // Trimming waits until the pieces are joined, so a carriage return that ended the earlier
      // block is dropped as well.
      AppendLine(this->data(), this->data() + this->size(), lines);
      this->clear();
    }
    first = c + 1;
  }
  this->insert(this->end(), first, end);
}

// Delivers a last line that had no line end. Clearing the buffer makes the next call return false,
// so GetNextOutput can move on.
bool plProcess::Buffer::AppendLast(std::string& lines)
{
  if (this->empty()) {
    return false;
  }
  lines.append(this->data(), this->size());
  lines.push_back('\n');
  this->clear();
  return true;
}

// Adds to lines and returns the pipe the data came from. That result can come with nothing added,
// when the block held only part of a line.
int plProcess::GetNextOutput(std::string& lines, double timeout)
{
  char* data = nullptr;
  int length = 0;
  int p = plsysProcess_WaitForData(this->Process, &data, &length, &timeout);
  if (p == plsysProcessPipe::Timeout) {
    return plsysProcessPipe::Timeout;
  }
  if (p == plsysProcessPipe::STDOUT || p == plsysProcessPipe::STDERR) {
    Buffer& b = p == plsysProcessPipe::STDOUT ? this->StdOut : this->StdErr;
    b.AppendLines(data, static_cast<size_t>(length), lines);
    return p;
  }
  // No more data is coming, so the unfinished lines are delivered, one pipe per call, before the
  // exit is waited for.
  if (this->StdOut.AppendLast(lines)) {
    return plsysProcessPipe::STDOUT;
  }
  if (this->StdErr.AppendLast(lines)) {
    return plsysProcessPipe::STDERR;
  }
  // A child can close its output and keep running; the caller then gets Timeout and may call
  // again.
  if (!plsysProcess_WaitForExit(this->Process, &timeout)) {
    return plsysProcessPipe::Timeout;
  }
  // The time-out ended the group and the process tree; this finds the rest.
  if (plsysProcess_GetState(this->Process) == plsysProcessState::Expired) {
    this->Mark.KillCarriers();
  }
  // Both values are set only here, so they are valid once None has been returned.
  this->ExitValue = plsysProcess_GetExitValue(this->Process);
  this->TotalTime = Now() - this->StartTime;
  return plsysProcessPipe::None;
}

void plProcess::Kill()
{
  // A process that has already ended is left alone, and its carriers with it.
  if (plsysProcess_GetState(this->Process) == plsysProcessState::Executing) {
    plsysProcess_Kill(this->Process);
    this->Mark.KillCarriers();
  }
}

// Before any start there is no process object, and the state reads as Exited.
int plProcess::GetProcessStatus()
{
  return this->Process ? plsysProcess_GetState(this->Process) : plsysProcessState::Exited;
}

int plProcess::GetExitException()
{
  return this->Process ? plsysProcess_GetExitException(this->Process) : 0;
}

// Returns the child's own exit code if it exited, and 1 in every other state, so a crash or
// time-out does not look like success.
int plProcess::ReportStatus()
{
  const std::string& cmd = this->Command;
  switch (this->GetProcessStatus()) {
    case plsysProcessState::Starting:
      std::cerr << "plProcess: Never started " << cmd << " process.\n";
      break;
    case plsysProcessState::Error:
      std::cerr << "plProcess: Error executing " << cmd
                << " process: " << plsysProcess_GetErrorString(this->Process) << "\n";
      break;
    case plsysProcessState::Exception: {
      static const char* const kinds[] = { "None",
                                           "Segmentation fault",
                                           "Illegal instruction",
                                           "Interrupted by user",
                                           "Numerical exception",
                                           "Unknown" };
      // The number indexes the six texts above; one outside 0 to 5 prints no kind.
      int e = this->GetExitException();
      std::cerr << "plProcess: " << cmd
                << " process exited with an exception: " << (e >= 0 && e <= 5 ? kinds[e] : "")
                << "\n";
      break;
    }
    case plsysProcessState::Executing:
      std::cerr << "plProcess: Never terminated " << cmd << " process.\n";
      break;
    case plsysProcessState::Exited:
      std::cerr << "plProcess: " << cmd << " process exited with code " << this->ExitValue << "\n";
      return this->ExitValue;
    case plsysProcessState::Expired:
      std::cerr << "plProcess: killed " << cmd << " process due to timeout.\n";
      break;
    case plsysProcessState::Killed:
      std::cerr << "plProcess: killed " << cmd << " process.\n";
      break;
    default:
      break;
  }
  return 1;
}
