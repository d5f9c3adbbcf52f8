/*
 * Schedules tests as a polling loop on one thread: SetTests copies the test graph and builds the
 * start order, then RunTests alternates between starting what fits and collecting what has ended.
 * A test leaves Tests when it starts, so that map holds just the tests still to start, while
 * States and RunningTests follow it further. Starting books processors and resource locks, and
 * ending gives them back and removes the test from the dependency sets of others.
 * SetParallelLevel, SetTestHandler and SetPassFailVectors must be called before a run, and the
 * parallel level before SetTests, because the sort order depends on it.
 */
#include "Pruvo/plPruvoMultiProcessHandler.h"

#include "Pruvo/plPruvoBatchTestHandler.h"
#include "Pruvo/plPruvoInterruption.h"
#include "Pruvo/plPruvoRunTest.h"
#include "hosys/SystemTools.h"
#include "hosys/WorkingDirectory.h"
#include "plSystemTools.h"

#include <algorithm>
#include <cfloat>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <sstream>

plPruvoMultiProcessHandler::plPruvoMultiProcessHandler(plPruvo* driver)
  : TestDriver(driver)
{
}

plPruvoMultiProcessHandler::~plPruvoMultiProcessHandler() = default;

void plPruvoMultiProcessHandler::SetTests(TestMap& tests, PropertiesMap& properties)
{
  // The maps are copied, but Properties holds pointers, so the Cost values set below change the
  // caller's own property objects, which must outlive the run.
  this->Tests = tests;
  this->Properties = properties;
  this->Total = this->Tests.size();
  for (const auto& t : this->Tests) {
    this->States[t.first] = Waiting;
    for (int dep : t.second) {
      // Turns the graph around: with test 3 depending on 1 and 2, Dependents[1] and Dependents[2]
      // each receive 3.
      this->Dependents[dep].push_back(t.first);
    }
  }
  if (!this->TestDriver->GetShowOnly()) {
    this->ReadCostData();
    this->CreateTestCostList();
  }
}

void plPruvoMultiProcessHandler::CreateTestCostList()
{
  for (const auto& t : this->Tests) {
    this->SortedTests.push_back(t.first);
  }
  if (this->ParallelLevel > 1) {
    // In a parallel run the tests named in LastTestsFailed get the highest possible cost and so
    // sort to the front. At level 1 their costs stay as they are.
    std::set<std::string> failed(this->LastTestsFailed.begin(), this->LastTestsFailed.end());
    for (int i : this->SortedTests) {
      if (failed.count(this->Properties[i]->Name)) {
        this->Properties[i]->Cost = FLT_MAX;
      }
    }
  }
  // Equal costs keep the reading order, so that a run without costs runs in that order.
  std::stable_sort(this->SortedTests.begin(), this->SortedTests.end(), [this](int a, int b) {
    return this->Properties[a]->Cost > this->Properties[b]->Cost;
  });
}

// The result is capped at the parallel level, since StartNextTests could otherwise never find
// enough room: a test asking for 8 processors at level 4 counts as 4. A serial test takes the full
// level, which keeps others from starting beside it.
size_t plPruvoMultiProcessHandler::GetProcessorsUsed(int test)
{
  const plPruvoTestHandler::plPruvoTestProperties& p = *this->Properties[test];
  size_t processors = static_cast<size_t>(p.Processors);
  if (p.RunSerial || processors > this->ParallelLevel) {
    return this->ParallelLevel;
  }
  return processors;
}

void plPruvoMultiProcessHandler::RunTests()
{
  this->CheckResume();
  // Must pass before anything starts, because StartTest follows waiting dependencies recursively
  // and would not return from a cycle.
  if (!this->CheckCycles()) {
    return;
  }
  // Taken before the first start, since starting a test erases it from Tests and would lower the
  // maximum.
  this->TestHandler->LargestTestIndex = this->FindMaxIndex();
  this->StartNextTests();
  while (!this->Tests.empty() && !this->StopTimePassed && !plPruvoInterruption::Signal()) {
    this->CheckOutput();
    this->StartNextTests();
  }
  // Running tests are always waited for and recorded, also after the stop time passed or an
  // interrupt ended them; the checkpoint then lets "-F" resume the run.
  while (this->CheckOutput()) {
  }
  // A run cut short returns here without marking itself finished or updating the cost data.
  if (this->StopTimePassed || plPruvoInterruption::Signal()) {
    return;
  }
  this->MarkFinished();
  this->UpdateCostData();
}

void plPruvoMultiProcessHandler::StartNextTests()
{
  // Also keeps the unsigned subtraction below from wrapping around when RunningCount is above the
  // level.
  if (this->RunningCount >= this->ParallelLevel) {
    return;
  }
  size_t numToStart = this->ParallelLevel - this->RunningCount;
  // Started tests stay in the cost list; the prefix of them is passed once, so that a pass
  // costs the tests still waiting, not all tests of the run.
  TestList& sorted = this->SortedTests;
  while (this->FirstWaiting < sorted.size() && !this->Tests.count(sorted[this->FirstWaiting])) {
    ++this->FirstWaiting;
  }
  for (size_t i = this->FirstWaiting; i < sorted.size(); ++i) {
    int test = sorted[i];
    // This test has to come before GetProcessorsUsed: a test dropped by RemoveTest has no
    // Properties entry, and the lookup there would insert a null pointer and read through it.
    if (!this->Tests.count(test)) {
      continue;
    }
    // Stops the pass instead of trying cheaper tests, so that a wide test is not overtaken
    // forever. At level 4 with 3 processors busy, a test needing 2 holds back those behind it
    // until another ends. Tests held up by a lock or a running dependency are passed over instead.
    if (this->GetProcessorsUsed(test) > numToStart) {
      return;
    }
    int started = this->StartTest(test);
    if (started) {
      if (this->StopTimePassed) {
        return;
      }
      // The test that really started counts, which may be a dependency of this one.
      size_t used = this->GetProcessorsUsed(started);
      numToStart = used >= numToStart ? 0 : numToStart - used;
    }
    if (numToStart == 0) {
      return;
    }
  }
}

// Looks down the dependency chain for something that can start now. The first waiting dependency
// is tried in place of the test, with its own locks checked in turn, and its result is returned
// even if it is 0.
int plPruvoMultiProcessHandler::StartTest(int test)
{
  for (const std::string& lock : this->Properties[test]->ResourceLocks) {
    if (this->LockedResources.count(lock)) {
      return 0;
    }
  }
  // This refers into Tests, and StartTestProcess erases that entry, so deps must not be read after
  // the call.
  const TestSet& deps = this->Tests[test];
  size_t open = deps.size();
  for (int dep : deps) {
    TestState state = this->States[dep];
    if (state == Waiting) {
      return this->StartTest(dep);
    }
    // FinishTest already removes ended tests from the sets, but RemoveTest does not, so
    // dependencies dropped that way are still listed here and are discounted by their state.
    if (state == Finished) {
      --open;
    }
  }
  if (open == 0) {
    this->StartTestProcess(test);
    return test;
  }
  return 0;
}

void plPruvoMultiProcessHandler::StartTestProcess(int test)
{
  plPruvoLog(this->TestDriver, HANDLER_VERBOSE_OUTPUT, "test " << test << std::endl);
  // Booked before the launch, so each failure path below has to release the test again.
  this->BeginTest(test);

  std::unique_ptr<plPruvoRunTest> runner(new plPruvoRunTest(this->TestHandler));
  runner->SetIndex(test);
  runner->SetTestProperties(this->Properties[test]);

  plsys::WorkingDirectory cwd;
  cwd.Change(this->Properties[test]->WorkingDirectory);
  if (runner->StartTest(this->Total)) {
    plPruvoRunTest* key = runner.get();
    this->RunningTests[key] = std::move(runner);
  } else if (runner->IsStopTimePassed()) {
    // The test is neither counted nor recorded as passed or failed. It is already gone from Tests,
    // so this run does not try it again.
    this->StopTimePassed = true;
    this->ReleaseTest(test, Waiting);
  } else {
    this->Completed++;
    runner->EndTest(this->Completed, this->Total, false);
    this->TestEnded(test, false);
  }
}

// GetProcessorsUsed is asked again in ReleaseTest, so the parallel level and the test's properties
// must not change while it runs, or RunningCount would drift.
void plPruvoMultiProcessHandler::BeginTest(int test)
{
  this->States[test] = Running;
  this->EraseTest(test);
  this->RunningCount += this->GetProcessorsUsed(test);
  this->LockResources(test);
}

void plPruvoMultiProcessHandler::ReleaseTest(int test, TestState next)
{
  this->States[test] = next;
  this->UnlockResources(test);
  this->RunningCount -= this->GetProcessorsUsed(test);
}

void plPruvoMultiProcessHandler::TestEnded(int test, bool passed)
{
  (passed ? this->Passed : this->Failed)->push_back(this->Properties[test]->Name);
  // A failed test frees its dependents just as a passed one does; the outcome affects only the
  // list its name goes into.
  this->FinishTest(test);
  this->ReleaseTest(test, Finished);
}

// The return value tells whether tests were running on entry, not whether one ended, which is what
// the final waiting loop in RunTests relies on.
bool plPruvoMultiProcessHandler::CheckOutput()
{
  if (this->RunningTests.empty()) {
    return false;
  }
  // A first pass does not wait, so that a test that has ended frees its processors at once.
  // Only when none has, each running test gets a share of the poll interval, so that a silent
  // test does not hold up the booking of the others, and no more waiting once one has ended.
  if (plPruvoInterruption::Signal()) {
    for (auto& r : this->RunningTests) {
      r.second->Kill();
    }
  }
  // With 4 running tests each is waited on for 0.025, so a full round without news takes about 0.1
  // in total.
  double slice = 0.1 / double(this->RunningTests.size());
  std::vector<plPruvoRunTest*> finished;
  for (bool waiting : { false, true }) {
    for (auto& r : this->RunningTests) {
      if (!r.second->CheckOutput(waiting && finished.empty() ? slice : 0.0)) {
        finished.push_back(r.first);
      }
    }
    if (!finished.empty()) {
      break;
    }
  }
  // Handled after the polling loops, because erasing from RunningTests while iterating over it
  // would invalidate the iterator.
  for (plPruvoRunTest* p : finished) {
    int test = p->GetIndex();
    this->Completed++;
    this->TestEnded(test, p->EndTest(this->Completed, this->Total, true));
    // A killed test is left out of the checkpoint, as it did not run to its own end.
    if (!p->WasKilled()) {
      this->WriteCheckpoint(test);
    }
    // Destroys the runner, so p must not be used afterwards.
    this->RunningTests.erase(p);
  }
  return true;
}

void plPruvoMultiProcessHandler::FinishTest(int test)
{
  auto it = this->Dependents.find(test);
  if (it == this->Dependents.end()) {
    return;
  }
  for (int dependent : it->second) {
    auto t = this->Tests.find(dependent);
    // Dependents that have already started or were removed are no longer in Tests and need no
    // update.
    if (t != this->Tests.end()) {
      t->second.erase(test);
    }
  }
}

// StartTest refuses a test while one of its locks is in the set, so a lock has one holder at a
// time and UnlockResources can simply erase it.
void plPruvoMultiProcessHandler::LockResources(int test)
{
  const auto& locks = this->Properties[test]->ResourceLocks;
  this->LockedResources.insert(locks.begin(), locks.end());
}

void plPruvoMultiProcessHandler::UnlockResources(int test)
{
  for (const std::string& lock : this->Properties[test]->ResourceLocks) {
    this->LockedResources.erase(lock);
  }
}

void plPruvoMultiProcessHandler::EraseTest(int test)
{
  // Its entry in the cost list is skipped from now on (see StartNextTests).
  this->Tests.erase(test);
}

// Counts the test as completed without running it. Total is unchanged, so the progress numbers of
// the remaining tests continue after it.
void plPruvoMultiProcessHandler::RemoveTest(int test)
{
  this->EraseTest(test);
  this->Properties.erase(test);
  this->States[test] = Finished;
  this->Completed++;
}

int plPruvoMultiProcessHandler::FindMaxIndex()
{
  return this->Tests.empty() ? 0 : this->Tests.rbegin()->first;
}

// Searches depth first from each test for a path back to itself. With 1 needing 2, 2 needing 3 and
// 3 needing 1, the walk from 1 meets 1 again at test 3. A test that depends on itself is caught at
// the first step.
bool plPruvoMultiProcessHandler::CheckCycles()
{
  plPruvoLog(
    this->TestDriver, HANDLER_VERBOSE_OUTPUT, "Checking test dependency graph..." << std::endl);
  for (const auto& root : this->Tests) {
    std::set<int> visited;
    std::vector<int> stack{ root.first };
    while (!stack.empty()) {
      int t = stack.back();
      stack.pop_back();
      // Ends the walk on cycles that do not include the root; those are reported when one of their
      // own tests is the root.
      if (!visited.insert(t).second) {
        continue;
      }
      auto it = this->Tests.find(t);
      if (it == this->Tests.end()) {
        continue;
      }
      for (int dep : it->second) {
        if (dep == root.first) {
          plPruvoLog(this->TestDriver,
                     ERROR_MESSAGE,
                     "Error: a cycle exists in the test dependency graph for the test \""
                       << this->Properties[root.first]->Name << "\".\n"
                       << "Please fix the cycle and run pruvo again.\n");
          return false;
        }
        stack.push_back(dep);
      }
    }
  }
  plPruvoLog(
    this->TestDriver, HANDLER_VERBOSE_OUTPUT, "Checking test dependency graph end" << std::endl);
  return true;
}

void plPruvoMultiProcessHandler::PrintTestList()
{
  this->TestHandler->LargestTestIndex = this->FindMaxIndex();
  int max = this->TestHandler->LargestTestIndex;
  // The column is w + 3 wide for the space, the hash sign and the colon around the number. If the
  // largest index is 42, " #7:" is padded to 5 characters to line up with " #42:".
  int w = max < 10 ? 1 : (max < 100 ? 2 : 3);
  for (auto& p : this->Properties) {
    plsys::WorkingDirectory cwd;
    cwd.Change(p.second->WorkingDirectory);
    plPruvoRunTest runner(this->TestHandler);
    runner.SetIndex(p.first);
    runner.SetTestProperties(p.second);
    runner.ComputeArguments();
    if (!p.second->Labels.empty()) {
      std::ostringstream labels;
      labels << "Labels:";
      for (const std::string& l : p.second->Labels) {
        labels << " " << l;
      }
      plPruvoLog(this->TestDriver, HANDLER_VERBOSE_OUTPUT, labels.str() << std::endl);
    }
    std::ostringstream index;
    index << " #" << p.first << ":";
    plPruvoLog(this->TestDriver,
               HANDLER_OUTPUT,
               (this->TestHandler->MemoryCheckMode ? "  Memory Check" : "  Test")
                 << std::setw(w + 3) << index.str() << " " << p.second->Name << std::endl);
  }
  plPruvoLog(this->TestDriver,
             HANDLER_OUTPUT,
             std::endl
               << "Total Tests: " << this->Total << std::endl);
}

void plPruvoMultiProcessHandler::PrintLabels()
{
  // The set prints each label once and in sorted order, however many tests carry it.
  std::set<std::string> labels;
  for (const auto& p : this->Properties) {
    labels.insert(p.second->Labels.begin(), p.second->Labels.end());
  }
  if (labels.empty()) {
    plPruvoLog(this->TestDriver, HANDLER_OUTPUT, "No Labels Exist" << std::endl);
    return;
  }
  plPruvoLog(this->TestDriver, HANDLER_OUTPUT, "All Labels:" << std::endl);
  for (const std::string& l : labels) {
    plPruvoLog(this->TestDriver, HANDLER_OUTPUT, "  " << l << std::endl);
  }
}

std::unique_ptr<plPruvoMultiProcessHandler> plPruvoMultiProcessHandler::New(plPruvo* driver)
{
  if (driver->GetBatchJobs()) {
    return std::unique_ptr<plPruvoMultiProcessHandler>(new plPruvoBatchTestHandler(driver));
  }
  return std::unique_ptr<plPruvoMultiProcessHandler>(new plPruvoMultiProcessHandler(driver));
}
