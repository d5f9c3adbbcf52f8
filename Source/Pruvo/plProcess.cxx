#include "Pruvo/plProcess.h"

#include <ctime>
#include <iostream>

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
  plsysProcess_Execute(this->Process);
  return plsysProcess_GetState(this->Process) == plsysProcessState::Executing;
}

bool plProcess::Buffer::GetLine(std::string& line)
{
  for (size_t sz = this->size(); this->Last != sz; ++this->Last) {
    char c = (*this)[this->Last];
    if (c == '\n' || c == '\0') {
      size_t end = this->Last;
      while (end > this->First && (*this)[end - 1] == '\r') {
        --end;
      }
      line.assign(this->data() + this->First, end - this->First);
      this->First = this->Last = this->Last + 1;
      return true;
    }
  }
  if (this->First != 0) {
    this->erase(this->begin(), this->begin() + static_cast<std::ptrdiff_t>(this->First));
    this->First = 0;
    this->Last = this->size();
  }
  return false;
}

bool plProcess::Buffer::GetLast(std::string& line)
{
  if (this->empty()) {
    return false;
  }
  line.assign(this->data(), this->size());
  this->First = this->Last = 0;
  this->clear();
  return true;
}

int plProcess::GetNextOutputLine(std::string& line, double timeout)
{
  for (;;) {
    if (this->StdOut.GetLine(line)) {
      return plsysProcessPipe::STDOUT;
    }
    if (this->StdErr.GetLine(line)) {
      return plsysProcessPipe::STDERR;
    }
    char* data = nullptr;
    int length = 0;
    int p = plsysProcess_WaitForData(this->Process, &data, &length, &timeout);
    if (p == plsysProcessPipe::Timeout) {
      return plsysProcessPipe::Timeout;
    }
    if (p == plsysProcessPipe::STDOUT) {
      this->StdOut.insert(this->StdOut.end(), data, data + length);
    } else if (p == plsysProcessPipe::STDERR) {
      this->StdErr.insert(this->StdErr.end(), data, data + length);
    } else {
      break;
    }
  }
  if (this->StdOut.GetLast(line)) {
    return plsysProcessPipe::STDOUT;
  }
  if (this->StdErr.GetLast(line)) {
    return plsysProcessPipe::STDERR;
  }
  if (!plsysProcess_WaitForExit(this->Process, &timeout)) {
    return plsysProcessPipe::Timeout;
  }
  this->ExitValue = plsysProcess_GetExitValue(this->Process);
  this->TotalTime = Now() - this->StartTime;
  return plsysProcessPipe::None;
}

int plProcess::GetProcessStatus()
{
  return this->Process ? plsysProcess_GetState(this->Process) : plsysProcessState::Exited;
}

int plProcess::GetExitException()
{
  return this->Process ? plsysProcess_GetExitException(this->Process) : 0;
}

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
