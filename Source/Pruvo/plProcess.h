// plProcess: one test's child process: starts it, hands out the complete lines of its output
// from both pipes a block at a time with a bounded wait, and keeps its exit value and run
// time; a time-out or a kill ends all its descendants.  Owned by its runner.
#ifndef plProcess_h
#define plProcess_h

#include "Pruvo/plPruvoTestMark.h"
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
  // 2 or 3: output arrived on standard output or error, and its complete lines are appended
  // to `lines`, each ended by one line feed (carriage returns before the end dropped, a NUL
  // ends a line too); 255: the wait passed; 0: the child ended and all its output was handed
  // out, an unfinished last line ended.  At the time-out the descendants that left the
  // child's process group are ended with it.
  int GetNextOutput(std::string& lines, double timeout);
  // Ends the child's process group and the descendants that left it at once (an interrupted
  // run).
  void Kill();
  int GetProcessStatus();
  int GetExitException();
  int ReportStatus();

private:
  // The unfinished line of one pipe, kept until the rest of it arrives.
  class Buffer : public std::vector<char>
  {
  public:
    // Appends the complete lines of the partial line and the new data to `lines`.
    void AppendLines(const char* data, size_t length, std::string& lines);
    // Appends the unfinished line, ended; false when there is none.
    bool AppendLast(std::string& lines);
  };

  double Timeout = 0;
  double StartTime = 0;
  double TotalTime = 0;
  plsysProcess* Process = nullptr;
  // Carried by the child and all it starts, to find them wherever they went.
  plPruvoTestMark Mark;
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
