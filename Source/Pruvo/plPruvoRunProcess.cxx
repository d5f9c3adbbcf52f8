/*
 * Gathers a command line, a working directory and a time-out, and passes them to one plsysProcess
 * handle when the child is started; the output files go to the handle at once. SetCommand has to
 * come before AddArgument, because it empties the list. PipeState keeps the last value that
 * StartProcess or WaitForExit got.
 */
#include "Pruvo/plPruvoRunProcess.h"

plPruvoRunProcess::plPruvoRunProcess()
  : Process(plsysProcess_New())
{
}

plPruvoRunProcess::~plPruvoRunProcess()
{
  if (this->PipeState != -1 && this->PipeState != plsysProcessPipe::None &&
      this->PipeState != plsysProcessPipe::Timeout) {
    this->WaitForExit();
  }
  plsysProcess_Delete(this->Process);
}

void plPruvoRunProcess::SetCommand(const char* command)
{
  this->CommandLineStrings.clear();
  this->CommandLineStrings.push_back(command);
}

void plPruvoRunProcess::AddArgument(const char* arg)
{
  // A null argument is dropped, as no string can be made from it.
  if (arg) {
    this->CommandLineStrings.push_back(arg);
  }
}

void plPruvoRunProcess::SetStdoutFile(const char* fname)
{
  plsysProcess_SetPipeFile(this->Process, plsysProcessPipe::STDOUT, fname);
}

void plPruvoRunProcess::SetStderrFile(const char* fname)
{
  plsysProcess_SetPipeFile(this->Process, plsysProcessPipe::STDERR, fname);
}

bool plPruvoRunProcess::StartProcess()
{
  std::vector<const char*> args;
  for (std::string const& s : this->CommandLineStrings) {
    args.push_back(s.c_str());
  }
  // The null pointer marks the end of the argument array.
  args.push_back(nullptr);
  plsysProcess_SetCommand(this->Process, args.data());
  if (!this->WorkingDirectory.empty()) {
    plsysProcess_SetWorkingDirectory(this->Process, this->WorkingDirectory.c_str());
  }
  if (this->TimeOut != -1) {
    plsysProcess_SetTimeout(this->Process, this->TimeOut);
  }
  plsysProcess_Execute(this->Process);
  this->PipeState = plsysProcess_GetState(this->Process);
  return this->PipeState == plsysProcessState::Executing ||
    this->PipeState == plsysProcessState::Exited;
}

int plPruvoRunProcess::WaitForExit(double* timeout)
{
  this->PipeState = plsysProcess_WaitForExit(this->Process, timeout);
  return this->PipeState;
}
