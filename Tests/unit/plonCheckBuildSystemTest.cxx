// The regeneration check as the driver runs it; the verdicts on real build trees are covered
// end to end (Tests/e2e/check-build-system).  Here: what only the driver object shows.
#include "plon.h"

#include "plCacheManager.h"
#include "plSystemTools.h"
#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using plTesting::WriteFile;

namespace {

// Points at the running test's Out, and is null between tests.
std::string* g_Stdout = nullptr;

// Appends exactly the given number of characters, so the text need not end in a null. Without a
// running test it is dropped.
void CollectStdout(const char* text, int length, void*)
{
  if (g_Stdout) {
    g_Stdout->append(text, static_cast<std::size_t>(length));
  }
}

// Keeps the errors that the broken check files provoke on purpose out of the test output.
void IgnoreMessage(const char*, const char*, bool&, void*) {}

class CheckBuildSystemTest : public plTesting::ScratchDirTest
{
protected:
  CheckBuildSystemTest()
    : plTesting::ScratchDirTest("plonCheckBuildSystemTest")
  {
  }
  void SetUp() override
  {
    // The base class goes first in SetUp and last in TearDown, so the driver's callbacks and flags
    // are handled while the scratch directory is in place.
    plTesting::ScratchDirTest::SetUp();
    g_Stdout = &this->Out;
    plSystemTools::SetStdoutCallback(CollectStdout);
    plSystemTools::SetErrorCallback(IgnoreMessage);
    plSystemTools::ResetErrorOccuredFlag();
  }
  void TearDown() override
  {
    // The callbacks and flags are static state of plSystemTools. Left as they are, they would
    // carry over into later tests.
    plSystemTools::SetStdoutCallback(nullptr);
    plSystemTools::SetErrorCallback(nullptr);
    g_Stdout = nullptr;
    plSystemTools::ResetErrorOccuredFlag();
    plTesting::ScratchDirTest::TearDown();
  }
  // Passes the check file by the same command line a build would use. A result of 1 asks for
  // regeneration and 0 means the build system is up to date.
  int Check(plon& pl, const char* checkFile)
  {
    std::vector<std::string> args = { "plon", "--check-build-system", checkFile, "0" };
    pl.SetArgs(args);
    return pl.CheckBuildSystem();
  }

  std::string Out;
};

TEST_F(CheckBuildSystemTest, WithoutTheOptionItAsksToGenerate)
{
  // Both variables are pinned so that the caller's environment does not decide whether the reason
  // is printed.
  plTesting::ScopedEnv verbose("VERBOSE", "1");
  plTesting::ScopedEnv noVerbose("PLON_NO_VERBOSE", nullptr);
  plon pl;
  EXPECT_EQ(1, pl.CheckBuildSystem());
  EXPECT_EQ("Re-run plon no build system arguments\n", this->Out);
}

TEST_F(CheckBuildSystemTest, ErrorsOfTheCheckFileDoNotFailTheRunThatFollows)
{
  plTesting::ScopedEnv verbose("VERBOSE", "1");
  plTesting::ScopedEnv noVerbose("PLON_NO_VERBOSE", nullptr);
  WriteFile("Makefile.plon", "message(FATAL_ERROR \"broken check file\")\n");
  plon pl;
  EXPECT_EQ(1, this->Check(pl, "Makefile.plon"));
  EXPECT_EQ("Re-run plon error reading : Makefile.plon\n", this->Out);
  // The broken file sets the answer to 1, but its error must not stay in the global flags, or the
  // generation that follows would count as failed.
  EXPECT_FALSE(plSystemTools::GetErrorOccuredFlag());
  EXPECT_FALSE(plSystemTools::GetFatalErrorOccured());

  // An unknown command is a fatal error of the check file only.
  this->Out.clear();
  WriteFile("Makefile.plon", "no_such_command()\n");
  EXPECT_EQ(1, this->Check(pl, "Makefile.plon"));
  EXPECT_EQ("Re-run plon error reading : Makefile.plon\n", this->Out);
  EXPECT_FALSE(plSystemTools::GetErrorOccuredFlag());

  // What was set before the check stays set.
  plSystemTools::SetErrorOccured();
  EXPECT_EQ(1, this->Check(pl, "Makefile.plon"));
  EXPECT_TRUE(plSystemTools::GetErrorOccuredFlag());
  EXPECT_FALSE(plSystemTools::GetFatalErrorOccured());
  plSystemTools::ResetErrorOccuredFlag();
  plSystemTools::SetFatalErrorOccured();
  // This check file has no error of its own, so the fatal flag seen afterwards is the one set
  // before the check.
  WriteFile("Makefile.plon", "set(PLON_MAKEFILE_DEPENDS x)\n");
  EXPECT_EQ(1, this->Check(pl, "Makefile.plon"));
  EXPECT_TRUE(plSystemTools::GetFatalErrorOccured());
}

TEST_F(CheckBuildSystemTest, TheCheckFileDoesNotReachTheRunningDriver)
{
  WriteFile("in.txt", "");
  WriteFile("out.txt", "");
  // The output is stamped 2000 and the input 1000, so the output is newer and the check answers 0.
  plTesting::SetTimes("in.txt", 1000, 0, 1000, 0);
  plTesting::SetTimes("out.txt", 2000, 0, 2000, 0);
  WriteFile("Makefile.plon",
            "set(LEAK 1 CACHE STRING \"from the check file\")\n"
            "set(PLON_MAKEFILE_DEPENDS \"" +
              this->Work +
              "/in.txt\")\n"
              "set(PLON_MAKEFILE_OUTPUTS \"" +
              this->Work + "/out.txt\")\n");
  plon pl;
  EXPECT_EQ(0, this->Check(pl, "Makefile.plon"));
  // The check file did write LEAK to a cache, but it must not turn up in the cache of the driver
  // that ran the check.
  EXPECT_EQ(nullptr, pl.GetCacheManager()->GetCacheEntry("LEAK"));
  EXPECT_EQ("", this->Out);
}

} // namespace
