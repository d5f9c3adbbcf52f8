// variable_watch clones and the driver's watch table: a clone that goes away takes only its
// own watches with it, never those of a later call that replaced it as the watch's answer.
#include "plVariableWatchCommand.h"

#include "hosys/SystemTools.h"
#include "plExecutionStatus.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plTargetTestSupport.h"
#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class plVariableWatchCommandTest : public ::testing::Test
{
protected:
  // Clears the error flag first because it is static state of plSystemTools that an earlier test
  // may have left set. Run is built before MF is read from it.
  void SetUp() override
  {
    plSystemTools::ResetErrorOccuredFlag();
    this->Run.reset(new plTesting::TargetRun(plsys::SystemTools::GetCurrentWorkingDirectory()));
    this->MF = this->Run->Top;
  }

  // Runs a real InitialPass and hands the clone to the caller, so a test decides when the clone
  // dies by resetting the pointer. A refused call is reported with its error text, but the clone
  // is still returned.
  std::unique_ptr<plVariableWatchCommand> Watch(std::vector<std::string> const& args)
  {
    std::unique_ptr<plVariableWatchCommand> c(new plVariableWatchCommand);
    c->SetMakefile(this->MF);
    plExecutionStatus status;
    EXPECT_TRUE(c->InitialPass(args, status)) << c->GetError();
    return c;
  }

  plTesting::MessageLog Log;
  std::unique_ptr<plTesting::TargetRun> Run;
  plMakefile* MF = nullptr;
};

TEST_F(plVariableWatchCommandTest, DestroyedCloneIsNeverCalled)
{
  std::unique_ptr<plVariableWatchCommand> first = this->Watch({ "X" });
  std::unique_ptr<plVariableWatchCommand> other = this->Watch({ "Y" });
  // Destroying the clone must take its watch out of the driver's table. If the entry stayed, the
  // next definition of X would call into a freed object.
  first.reset();
  this->MF->AddDefinition("X", "1");
  EXPECT_TRUE(this->Log.Messages.empty());
  // Another variable's watch is untouched.
  this->MF->AddDefinition("Y", "2");
  ASSERT_EQ(1u, this->Log.Messages.size());
  EXPECT_EQ(0u, this->Log.Messages[0].find("* Variable \"Y\" was accessed using MODIFIED_ACCESS"))
    << this->Log.Messages[0];
}

TEST_F(plVariableWatchCommandTest, ReplacedCloneLeavesItsSuccessorWatching)
{
  std::unique_ptr<plVariableWatchCommand> first = this->Watch({ "X" });
  // The second call on X takes over as the watch's answer while the first clone is still alive.
  // Destroying the first must then leave the entry alone, which the single message with value 1
  // shows.
  std::unique_ptr<plVariableWatchCommand> second = this->Watch({ "X" });
  first.reset();
  this->MF->AddDefinition("X", "1");
  ASSERT_EQ(1u, this->Log.Messages.size());
  EXPECT_NE(std::string::npos, this->Log.Messages[0].find("The value of the variable: \"1\""));

  second.reset();
  this->MF->AddDefinition("X", "2");
  // The log is not cleared between the steps, so the count of 1 is the earlier message and the
  // definition with value 2 added none.
  EXPECT_EQ(1u, this->Log.Messages.size());
}

TEST_F(plVariableWatchCommandTest, RefusedCallsRegisterNothing)
{
  // The two refused forms are a call without arguments and one naming PLON_CURRENT_LIST_FILE.
  for (std::vector<std::string> const& args :
       { std::vector<std::string>{}, std::vector<std::string>{ "PLON_CURRENT_LIST_FILE" } }) {
    std::unique_ptr<plVariableWatchCommand> c(new plVariableWatchCommand);
    c->SetMakefile(this->MF);
    plExecutionStatus status;
    EXPECT_FALSE(c->InitialPass(args, status));
  }
  this->MF->AddDefinition("PLON_CURRENT_LIST_FILE", "f");
  EXPECT_TRUE(this->Log.Messages.empty());
}

} // namespace
