// plPruvoRunTest: carries one test from its start to its recorded result: command line,
// time-out, environment, output, verdict, progress line and log block.  Created and deleted
// by the scheduler; owns the test's child process while it runs.
#ifndef plPruvoRunTest_h
#define plPruvoRunTest_h

#include "Pruvo/plPruvoTestHandler.h"

#include <memory>
#include <string>
#include <vector>

class plProcess;

class plPruvoRunTest
{
public:
  explicit plPruvoRunTest(plPruvoTestHandler* handler);
  ~plPruvoRunTest();
  plPruvoRunTest(const plPruvoRunTest&) = delete;
  plPruvoRunTest& operator=(const plPruvoRunTest&) = delete;

  void SetIndex(int index) { this->Index = index; }
  int GetIndex() const { return this->Index; }
  void SetTestProperties(plPruvoTestHandler::plPruvoTestProperties* p) { this->TestProperties = p; }
  plPruvoTestHandler::plPruvoTestProperties* GetTestProperties() { return this->TestProperties; }
  bool IsStopTimePassed() const { return this->StopTimePassed; }

  // Prints the start line and starts the child; true when it runs.
  bool StartTest(size_t total);
  void ComputeArguments();
  // Reads output for at most the given time; false once the child ended and all is read.
  bool CheckOutput(double timeout = 0.1);
  // Ends the test's process group (an interrupted run); its result is an interrupt.
  void Kill();
  bool WasKilled() const { return this->Killed; }
  // Judges, prints, logs and records the result; true when the test passed.
  bool EndTest(size_t completed, size_t total, bool started);

private:
  double ResolveTimeout();
  bool ForkProcess(double testTimeOut, bool explicitTimeout, std::vector<std::string>* env);
  void WriteLogOutputTop(size_t completed, size_t total);
  void WriteLogOutputBottom();
  // A test that cannot start: the reason goes to the console and the log and becomes its
  // output; false.  NotRun also marks it as not run rather than as a bad command.
  bool NotStarted(const std::string& text);
  bool NotRun(const std::string& text);
  void CompressOutput();
  void VoskProcessing();
  void MemCheckPostProcess();
  void ComputeWeightedCost();

  plPruvoTestHandler::plPruvoTestProperties* TestProperties = nullptr;
  plPruvoTestHandler* TestHandler;
  plPruvo* Driver;
  std::unique_ptr<plProcess> TestProcess;
  std::string ProcessOutput;
  std::string CompressedOutput;
  double CompressionRatio = 2.0;
  plPruvoTestHandler::plPruvoTestResult TestResult;
  int Index = 0;
  std::string StartTime;
  std::string ActualCommand;
  std::vector<std::string> Arguments;
  bool StopTimePassed = false;
  bool Killed = false;
};

#endif
