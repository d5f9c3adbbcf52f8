/*
 * Exercises the guard that restores the process's working directory when its scope ends, once
 * where the way back exists and once where it has been removed. A fixture places each test in a
 * scratch directory and collects error messages through a global pointer, because the callback is
 * a plain function. The guard lives in an inner block, so the checks after that block see what its
 * destructor did.
 */
#include "hosys/WorkingDirectory.h"

#include "hosys/SystemTools.h"
#include "plSystemTools.h"
#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

std::vector<std::string>* g_Messages = nullptr;

void CollectMessage(const char* m, const char*, bool&, void*)
{
  g_Messages->push_back(m);
}

class WorkingDirectory : public plTesting::CoreScratchDirTest
{
protected:
  WorkingDirectory()
    : plTesting::CoreScratchDirTest("wdtest")
  {
  }
  void SetUp() override
  {
    ASSERT_NO_FATAL_FAILURE(plTesting::CoreScratchDirTest::SetUp());
    // The pointer is set before the callback is installed, and TearDown undoes the two in reverse
    // order, so the callback is not installed while the pointer is null.
    g_Messages = &this->Messages;
    plSystemTools::SetErrorCallback(CollectMessage);
  }
  void TearDown() override
  {
    plSystemTools::SetErrorCallback(nullptr);
    g_Messages = nullptr;
    plTesting::CoreScratchDirTest::TearDown();
  }
  std::vector<std::string> Messages;
};

TEST_F(WorkingDirectory, GoesBackOnEveryWayOutOfItsScope)
{
  ASSERT_EQ(0, mkdir("a", 0755));
  ASSERT_EQ(0, mkdir("b", 0755));
  {
    plsys::WorkingDirectory cwd;
    EXPECT_EQ(this->Work, cwd.GetOriginal());
    EXPECT_EQ(0, cwd.Change(this->Work + "/a"));
    EXPECT_EQ(this->Work + "/a", plsys::SystemTools::GetCurrentWorkingDirectory());
    // A second change still returns to where the guard began, not to the first change.
    EXPECT_EQ(0, cwd.Change("../b"));
    // A directory that is not there is refused and the working directory stays.
    EXPECT_NE(0, cwd.Change("missing"));
    EXPECT_EQ(this->Work + "/b", plsys::SystemTools::GetCurrentWorkingDirectory());
  }
  EXPECT_EQ(this->Work, plsys::SystemTools::GetCurrentWorkingDirectory());
  EXPECT_TRUE(this->Messages.empty());
  EXPECT_FALSE(plSystemTools::GetErrorOccuredFlag());
}

TEST_F(WorkingDirectory, ReportsADirectoryItCannotGoBackTo)
{
  ASSERT_EQ(0, mkdir("gone", 0755));
  ASSERT_EQ(0, chdir("gone"));
  {
    plsys::WorkingDirectory cwd;
    ASSERT_EQ(0, cwd.Change(this->Work));
    // Removing the directory the guard remembers makes its return fail at the closing brace: the
    // process stays in Work and one message is expected.
    ASSERT_EQ(0, rmdir("gone"));
  }
  EXPECT_EQ(this->Work, plsys::SystemTools::GetCurrentWorkingDirectory());
  ASSERT_EQ(1u, this->Messages.size());
  EXPECT_EQ(0u,
            this->Messages[0].find("Plon Error: Cannot change back to the working directory \"" +
                                   this->Work + "/gone\": "))
    << this->Messages[0];
  EXPECT_TRUE(plSystemTools::GetErrorOccuredFlag());
}

} // namespace
