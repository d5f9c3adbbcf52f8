// plPruvoMultiProcessHandler: runs the selected tests of one step run as child processes, at
// most the parallel level of processors at once, expensive tests first, with dependencies,
// serial tests and resource locks.  Created and deleted by the test step for one run; owns
// the runners of the running tests.
#ifndef plPruvoMultiProcessHandler_h
#define plPruvoMultiProcessHandler_h

#include "Pruvo/plPruvoTestHandler.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class plPruvoRunTest;

class plPruvoMultiProcessHandler
{
public:
  using TestSet = std::set<int>;
  using TestMap = std::map<int, TestSet>;
  using TestList = std::vector<int>;
  using PropertiesMap = std::map<int, plPruvoTestHandler::plPruvoTestProperties*>;

  // The scheduler of this run: the batch writer with "-B", else this class.
  static std::unique_ptr<plPruvoMultiProcessHandler> New(plPruvo* driver);

  explicit plPruvoMultiProcessHandler(plPruvo* driver);
  virtual ~plPruvoMultiProcessHandler();
  plPruvoMultiProcessHandler(const plPruvoMultiProcessHandler&) = delete;
  plPruvoMultiProcessHandler& operator=(const plPruvoMultiProcessHandler&) = delete;

  void SetTests(TestMap& tests, PropertiesMap& properties);
  void SetParallelLevel(size_t level) { this->ParallelLevel = level < 1 ? 1 : level; }
  void SetTestHandler(plPruvoTestHandler* handler) { this->TestHandler = handler; }
  void SetPassFailVectors(std::vector<plsys::String>* passed, std::vector<plsys::String>* failed)
  {
    this->Passed = passed;
    this->Failed = failed;
  }
  virtual void RunTests();
  void PrintTestList();
  void PrintLabels();

protected:
  enum TestState
  {
    Waiting, // not started, or to be started again (the stop time came at its start)
    Running,
    Finished // ended, failed to start, or removed by a resumed run
  };

  void StartNextTests();
  // The index of the test started for this one (itself or a dependency); 0 when none.
  int StartTest(int test);
  // Starts the test's process: the one place a test enters the running state.
  virtual void StartTestProcess(int test);
  // Records the tests whose processes have ended; false when none was running.
  virtual bool CheckOutput();
  // The bookkeeping of a test entering the running state: its processors and locks are taken.
  void BeginTest(int test);
  // The bookkeeping of a test leaving the running state: its processors and locks are freed.
  void ReleaseTest(int test, TestState next);
  // A started test has ended (counted in Completed): it is recorded, releases its dependents
  // and leaves the running state.
  void TestEnded(int test, bool passed);
  void LockResources(int test);
  void UnlockResources(int test);
  void EraseTest(int test);
  void RemoveTest(int test);
  int FindMaxIndex();
  bool CheckCycles();
  void CreateTestCostList();
  size_t GetProcessorsUsed(int test);
  void FinishTest(int test);

  // Cost data and checkpoint.
  void ReadCostData();
  void UpdateCostData();
  void WriteCheckpoint(int index);
  void MarkFinished();
  void CheckResume();
  std::string CheckpointFile();

  TestMap Tests;
  // The tests by falling cost; those no longer in Tests have started or were removed.
  TestList SortedTests;
  // Every test of SortedTests before this position has started or was removed.
  size_t FirstWaiting = 0;
  size_t Total = 0;
  size_t Completed = 0;
  size_t RunningCount = 0;
  bool StopTimePassed = false;
  PropertiesMap Properties;
  std::map<int, TestState> States;
  std::vector<plsys::String>* Passed = nullptr;
  std::vector<plsys::String>* Failed = nullptr;
  std::vector<std::string> LastTestsFailed;
  std::set<std::string> LockedResources;
  size_t ParallelLevel = 1;
  std::map<plPruvoRunTest*, std::unique_ptr<plPruvoRunTest>> RunningTests;
  // Tests that depend on each test, so that a finished test releases its dependents without a
  // pass over every remaining test.
  std::unordered_map<int, std::vector<int>> Dependents;
  plPruvoTestHandler* TestHandler = nullptr;
  plPruvo* TestDriver;
};

#endif
