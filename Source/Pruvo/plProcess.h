// plProcess: one test's child process: starts it, hands out its output line by line from both
// pipes with a bounded wait, and keeps its exit value and run time.  Owned by its runner.
#ifndef plProcess_h
#define plProcess_h

#include "hosys/Process.h"

#include <string>
#include <vector>

class plProcess
{
public:
  plProcess() = default;
  ~plProcess();
  plProcess(const plProcess&) = delete;
  plProcess& operator=(const plProcess&) = delete;

  void SetCommand(const char* command) { this->Command = command; }
  void SetCommandArguments(const std::vector<std::string>& args) { this->Arguments = args; }
  void SetWorkingDirectory(const char* dir) { this->WorkingDirectory = dir; }
  void SetTimeout(double t) { this->Timeout = t; }
  void SetId(int id) { this->Id = id; }
  const std::string& GetCommand() const { return this->Command; }
  int GetId() const { return this->Id; }
  int GetExitValue() const { return this->ExitValue; }
  double GetTotalTime() const { return this->TotalTime; }

  // Wall-clock seconds with their fraction: test times and poll deadlines are fractions of a
  // second, finer than the system library's whole-second clock.
  static double Now();

  bool StartProcess();
  // 2 or 3: a line of standard output or error; 255: the wait passed; 0: the child ended and
  // all its output was handed out.
  int GetNextOutputLine(std::string& line, double timeout);
  int GetProcessStatus();
  int GetExitException();
  int ReportStatus();

private:
  // Bytes read from one pipe; [First, Last) is a partial line already scanned.
  class Buffer : public std::vector<char>
  {
  public:
    bool GetLine(std::string& line);
    bool GetLast(std::string& line);

  private:
    size_t First = 0;
    size_t Last = 0;
  };

  double Timeout = 0;
  double StartTime = 0;
  double TotalTime = 0;
  plsysProcess* Process = nullptr;
  Buffer StdErr;
  Buffer StdOut;
  std::string Command;
  std::string WorkingDirectory;
  std::vector<std::string> Arguments;
  std::vector<const char*> ProcessArgs;
  int Id = 0;
  int ExitValue = 0;
};

#endif
