// plPruvoRunProcess: one child process with its output sent to files, started and waited for
// by the coverage step's Bullseye path.  Owns its process handle.
#ifndef plPruvoRunProcess_h
#define plPruvoRunProcess_h

#include "hosys/Process.h"

#include <string>
#include <vector>

class plPruvoRunProcess
{
public:
  plPruvoRunProcess();
  ~plPruvoRunProcess();
  plPruvoRunProcess(const plPruvoRunProcess&) = delete;
  plPruvoRunProcess& operator=(const plPruvoRunProcess&) = delete;

  void SetCommand(const char* command);
  void AddArgument(const char* arg);
  void SetWorkingDirectory(const char* dir) { this->WorkingDirectory = dir; }
  void SetTimeout(double t) { this->TimeOut = t; }
  void SetStdoutFile(const char* fname);
  void SetStderrFile(const char* fname);
  // True when the child is running or has already ended.
  bool StartProcess();
  // Blocks until the child has ended.
  int WaitForExit(double* timeout = nullptr);
  int GetProcessStatus() const { return this->PipeState; }

private:
  int PipeState = -1;
  plsysProcess* Process;
  std::vector<std::string> CommandLineStrings;
  std::string WorkingDirectory;
  double TimeOut = -1;
};

#endif
