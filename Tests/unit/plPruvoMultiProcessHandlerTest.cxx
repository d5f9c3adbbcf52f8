// The test scheduler driven without processes: a scheduler whose tests start and end at once,
// in the order they started, shows which tests it starts when, for dependencies, processors,
// serial tests, resource locks, the stop time and the costs of an earlier run, and which costs
// it leaves for the next run.
#include "Pruvo/plPruvoMultiProcessHandler.h"
#include "Pruvo/plPruvo.h"
#include "Pruvo/plPruvoTestHandler.h"
#include "hosys/SystemTools.h"
#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Records "+name" when a test starts and "-name" when it ends; the test named StopAt meets the
// stop time at its start.
class JournalScheduler : public plPruvoMultiProcessHandler
{
public:
  using plPruvoMultiProcessHandler::plPruvoMultiProcessHandler;

  std::string Journal;
  std::string StopAt;
  // Counts processors, not tests: a serial test that asks for one still shows as 3 at parallel
  // level 3, because it takes the whole level.
  size_t PeakProcessors = 0;
  bool LocksOverlapped = false;

  size_t RunningProcessors() const { return this->RunningCount; }
  size_t HeldLocks() const { return this->LockedResources.size(); }

protected:
  // Does the bookkeeping of a start without launching anything, then queues the test so that a
  // later CheckOutput call can end it.
  void StartTestProcess(int test) override
  {
    const auto& props = *this->Properties[test];
    // This check has to come before BeginTest: a lock found here belongs to another running test,
    // whereas afterwards the test would meet its own locks.
    for (const std::string& lock : props.ResourceLocks) {
      this->LocksOverlapped = this->LocksOverlapped || this->LockedResources.count(lock);
    }
    this->Journal += "+" + props.Name + " ";
    this->BeginTest(test);
    this->PeakProcessors = std::max(this->PeakProcessors, this->RunningCount);
    // The test goes back to waiting instead of into the queue, so it gives up its processors and
    // locks and no "-name" follows. With StopAt "b" at level 1 the journal ends "+a -a +b " and c
    // never starts. An empty StopAt matches none of the names used here.
    if (props.Name == this->StopAt) {
      this->StopTimePassed = true;
      this->ReleaseTest(test, Waiting);
      return;
    }
    this->Started.push_back(test);
  }
  // Ends one test per call, the one that started first, and answers false once none is running.
  // Ending them singly lets the scheduler fill the freed place before the next end, which the
  // expected journals rely on: "+a +c -a +b -c -b ".
  bool CheckOutput() override
  {
    if (this->Started.empty()) {
      return false;
    }
    int test = this->Started.front();
    this->Started.pop_front();
    // Written before TestEnded releases the test, so a start that this end makes possible can only
    // appear after it in the journal.
    this->Journal += "-" + this->Properties[test]->Name + " ";
    this->Completed++;
    this->TestEnded(test, true);
    return true;
  }

private:
  std::deque<int> Started;
};

struct SchedTest
{
  const char* Name;
  std::set<int> Depends; // indices, counted from 1
  int Processors;
  bool Serial;
  // A test whose lock is taken is passed over and a later one may start, unlike a test short of
  // processors. At level 4, with a using 3, b needing 2 waits and c needing 1 waits behind it.
  std::set<std::string> Locks;
};

struct SchedCase
{
  const char* Label;
  // At level 1 the costs do not change the order; dependencies still do, so a test that depends on
  // b is started after b.
  size_t Parallel;
  std::vector<SchedTest> Tests;
  // With "a 1 1", "b 3 5" and "c 2 9" at level 2 the start order is c, b, a, following the last
  // number. Names after "---" failed last time and go ahead of the costs: with b listed there, b
  // leads. A malformed line ends the reading, so neither the costs nor the failed names after it
  // count.
  const char* CostFile; // null: none
  const char* StopAt;
  const char* Journal;
  size_t Peak;
  // The cost file after the run, "" when there is none; null: not checked.
  const char* CostsAfter = nullptr;
  const char* Errors = "";
};

class plPruvoMultiProcessHandlerTest : public plTesting::CoreScratchDirTest
{
protected:
  plPruvoMultiProcessHandlerTest()
    : plTesting::CoreScratchDirTest("schedtest")
  {
  }
};

TEST_F(plPruvoMultiProcessHandlerTest, StartsTestsInOrderWithinTheirLimits)
{
  SchedCase cases[] = {
    { "a dependency runs first, alone with one processor",
      1,
      { { "a", { 2 }, 1, false, {} }, { "b", {}, 1, false, {} }, { "c", {}, 1, false, {} } },
      nullptr,
      "",
      "+b -b +a -a +c -c ",
      1 },
    { "a dependent waits while its dependency runs",
      2,
      { { "a", {}, 1, false, {} }, { "b", { 1 }, 1, false, {} }, { "c", {}, 1, false, {} } },
      nullptr,
      "",
      "+a +c -a +b -c -b ",
      2 },
    { "a test needing more processors than are free holds back the ones after it",
      4,
      { { "a", {}, 3, false, {} }, { "b", {}, 2, false, {} }, { "c", {}, 1, false, {} } },
      nullptr,
      "",
      "+a -a +b +c -b -c ",
      3 },
    { "a test asking more than the parallel level gets the whole level",
      2,
      { { "a", {}, 8, false, {} }, { "b", {}, 1, false, {} } },
      nullptr,
      "",
      "+a -a +b -b ",
      2 },
    { "a serial test runs alone",
      3,
      { { "a", {}, 1, false, {} }, { "s", {}, 1, true, {} }, { "b", {}, 1, false, {} } },
      nullptr,
      "",
      "+a -a +s -s +b -b ",
      3 },
    { "a locked resource makes a test wait while a later one starts",
      3,
      { { "a", {}, 1, false, { "db" } },
        { "b", {}, 1, false, { "db" } },
        { "c", {}, 1, false, {} } },
      nullptr,
      "",
      "+a +c -a +b -c -b ",
      2 },
    { "the stop time ends the run before the next test and leaves the costs as they were",
      1,
      { { "a", {}, 1, false, {} }, { "b", {}, 1, false, {} }, { "c", {}, 1, false, {} } },
      "a 1 1\n---\n",
      "b",
      "+a -a +b ",
      1,
      "a 1 1\n---\n" },
    { "the costs of an earlier run put expensive tests first",
      2,
      { { "a", {}, 1, false, {} }, { "b", {}, 1, false, {} }, { "c", {}, 1, false, {} } },
      "a 1 1\nb 3 5\nc 2 9\n---\n",
      "",
      "+c +b -c +a -b -a ",
      2,
      "a 1 1\nb 3 5\nc 2 9\n---\n" },
    { "a test that failed last time goes first",
      2,
      { { "a", {}, 1, false, {} }, { "b", {}, 1, false, {} }, { "c", {}, 1, false, {} } },
      "a 1 1\nb 3 5\nc 2 9\n---\nb\n",
      "",
      "+b +c -b +a -c -a ",
      2 },
    { "one processor keeps the reading order whatever the costs",
      1,
      { { "a", {}, 1, false, {} }, { "b", {}, 1, false, {} }, { "c", {}, 1, false, {} } },
      "a 1 1\nb 3 5\nc 2 9\n---\n",
      "",
      "+a -a +b -b +c -c ",
      1 },
    { "a malformed cost line ends the costs read",
      2,
      { { "a", {}, 1, false, {} }, { "b", {}, 1, false, {} }, { "c", {}, 1, false, {} } },
      "b 1 5\nbroken\nc 1 9\n---\na\n",
      "",
      "+b +a -b +c -a -c ",
      2,
      "b 1 5\na 0 0\nc 0 0\n---\n" },
    { "a dependency of a dependency runs first",
      2,
      { { "a", { 2 }, 1, false, {} }, { "b", { 3 }, 1, false, {} }, { "c", {}, 1, false, {} } },
      nullptr,
      "",
      "+c -c +b -b +a -a ",
      1 },
    { "a dependency cycle starts no test",
      2,
      { { "a", { 2 }, 1, false, {} }, { "b", { 1 }, 1, false, {} }, { "c", {}, 1, false, {} } },
      nullptr,
      "",
      "",
      0,
      "",
      "Error: a cycle exists in the test dependency graph for the test \"a\".\n"
      "Please fix the cycle and run pruvo again.\n" },
    { "different resources do not hold each other back",
      2,
      { { "a", {}, 1, false, { "db" } }, { "b", {}, 1, false, { "net" } } },
      nullptr,
      "",
      "+a +b -a -b ",
      2 },
    { "a test still running when the stop time comes is waited for",
      2,
      { { "a", {}, 1, false, {} }, { "b", {}, 1, false, {} }, { "c", {}, 1, false, {} } },
      nullptr,
      "b",
      "+a +b -a ",
      2,
      "" },
    { "the costs keep the records of other tests and add the new ones",
      2,
      { { "a", {}, 1, false, {} }, { "b", {}, 1, false, {} } },
      "gone 4 7\nb 2 3\n---\nx\n",
      "",
      "+b +a -b -a ",
      2,
      "gone 4 7\nb 2 3\na 0 0\n---\n" },
  };
  for (const SchedCase& c : cases) {
    SCOPED_TRACE(c.Label);
    plPruvo driver;
    std::ostringstream out;
    std::ostringstream err;
    driver.SetStreams(&out, &err);
    std::string costFile = this->Work + "/costs.txt";
    driver.SetPruvoConfiguration("CostDataFile", costFile.c_str());
    if (c.CostFile) {
      // The temporary stream closes at the end of this statement, so the text is on disk before
      // the scheduler reads it.
      std::ofstream(costFile) << c.CostFile;
    }
    plPruvoTestHandler handler;
    // Sized once and never grown, because the properties map keeps pointers to its elements while
    // the scheduler runs.
    std::vector<plPruvoTestHandler::plPruvoTestProperties> props(c.Tests.size());
    plPruvoMultiProcessHandler::TestMap tests;
    plPruvoMultiProcessHandler::PropertiesMap properties;
    for (size_t i = 0; i < c.Tests.size(); ++i) {
      const SchedTest& t = c.Tests[i];
      // Indices start at 1 to match the numbers in Depends: { 2 } on the first test means the
      // second one.
      int index = static_cast<int>(i + 1);
      props[i].Name = t.Name;
      props[i].Index = index;
      props[i].Processors = t.Processors;
      props[i].RunSerial = t.Serial;
      props[i].ResourceLocks = t.Locks;
      props[i].WorkingDirectory = this->Work;
      tests[index] = t.Depends;
      properties[index] = &props[i];
    }
    std::vector<plsys::String> passed;
    std::vector<plsys::String> failed;
    // A new scheduler for each case starts with an empty journal and a peak of zero.
    JournalScheduler scheduler(&driver);
    scheduler.StopAt = c.StopAt;
    scheduler.SetParallelLevel(c.Parallel);
    scheduler.SetTestHandler(&handler);
    scheduler.SetPassFailVectors(&passed, &failed);
    scheduler.SetTests(tests, properties);
    scheduler.RunTests();
    EXPECT_EQ(c.Journal, scheduler.Journal);
    EXPECT_EQ(c.Peak, scheduler.PeakProcessors);
    EXPECT_FALSE(scheduler.LocksOverlapped);
    // Every test that left the running state gave back its processors and locks.
    EXPECT_EQ(0u, scheduler.RunningProcessors());
    EXPECT_EQ(0u, scheduler.HeldLocks());
    EXPECT_TRUE(failed.empty());
    EXPECT_EQ(c.Errors, err.str());
    if (c.CostsAfter) {
      EXPECT_EQ(c.CostsAfter, plTesting::ReadFile(costFile));
    }
    // The cases share one path, so a file left behind would give its costs to a later case that
    // has no cost file and change its order.
    plsys::SystemTools::RemoveFile(costFile.c_str());
  }
}

} // namespace
