// The end of an incremental Visual Studio link: the second resource pass and link that follow a
// changed manifest.  The manifest tool reports that change with an exit value no child can give
// on this platform, so the step is driven directly, with fake tools that record their calls.
#include "plTestSupport.h"
#include "plon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const int ManifestUpdated = 1090650113;

class plonLinkWrappersTest : public plTesting::ScratchDirTest
{
protected:
  plonLinkWrappersTest()
    : plTesting::ScratchDirTest("linkwrap")
  {
  }

  void SetUp() override
  {
    plTesting::ScratchDirTest::SetUp();
    this->Calls = this->Work + "/calls.txt";
    // Each tool appends its name and arguments, then ends with the status in <NAME>_STATUS.
    for (const char* tool : { "rc", "link" }) {
      std::string const path = this->Work + "/" + tool;
      plTesting::WriteFile(path,
                           "#!/bin/sh\n"
                           "echo \"$0 $*\" >>'" +
                             this->Calls +
                             "'\n"
                             "echo \"output of $0\"\n"
                             "eval \"exit \\${$(basename $0)_STATUS:-0}\"\n");
      chmod(path.c_str(), 0755);
    }
    this->Rc = { this->Work + "/rc", "/foapp.exe.embed.manifest.res", "app.exe.resource.txt" };
    this->Link = { this->Work + "/link", "/out:app.exe", "app.exe.embed.manifest.res" };
  }

  std::string Calls;
  std::vector<std::string> Rc;
  std::vector<std::string> Link;
};

TEST_F(plonLinkWrappersTest, ChangedManifestRelinksOnce)
{
  testing::internal::CaptureStdout();
  EXPECT_EQ(0,
            plon::FinishVisualStudioIncrementalLink(ManifestUpdated, this->Rc, this->Link, true));
  std::string const out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(this->Work + "/rc /foapp.exe.embed.manifest.res app.exe.resource.txt\n" + this->Work +
              "/link /out:app.exe app.exe.embed.manifest.res\n",
            plTesting::ReadFile(this->Calls));
  EXPECT_EQ("RC Pass 2:\n" + this->Work +
              "/rc /foapp.exe.embed.manifest.res app.exe.resource.txt \n"
              "output of " +
              this->Work +
              "/rc\n"
              "FINAL LINK:\n" +
              this->Work +
              "/link /out:app.exe app.exe.embed.manifest.res \n"
              "output of " +
              this->Work + "/link\n",
            out);
}

TEST_F(plonLinkWrappersTest, OtherManifestToolValuesEndTheLink)
{
  struct Case
  {
    int MtExit;
    int Result;
  };
  for (Case c : { Case{ 0, 0 }, Case{ 1, 1 }, Case{ 31, 31 }, Case{ -1, -1 } }) {
    EXPECT_EQ(c.Result,
              plon::FinishVisualStudioIncrementalLink(c.MtExit, this->Rc, this->Link, false))
      << c.MtExit;
    EXPECT_FALSE(plTesting::Exists(this->Calls)) << c.MtExit;
  }
}

TEST_F(plonLinkWrappersTest, FailingSecondPassStops)
{
  {
    plTesting::ScopedEnv rcFails("rc_STATUS", "2");
    testing::internal::CaptureStdout();
    EXPECT_EQ(
      -1, plon::FinishVisualStudioIncrementalLink(ManifestUpdated, this->Rc, this->Link, false));
    EXPECT_EQ("output of " + this->Work + "/rc\nRC Pass 2 failed. with 2\n",
              testing::internal::GetCapturedStdout());
    EXPECT_EQ(this->Work + "/rc /foapp.exe.embed.manifest.res app.exe.resource.txt\n",
              plTesting::ReadFile(this->Calls));
  }
  unlink(this->Calls.c_str());
  {
    plTesting::ScopedEnv linkFails("link_STATUS", "9");
    testing::internal::CaptureStdout();
    EXPECT_EQ(
      -1, plon::FinishVisualStudioIncrementalLink(ManifestUpdated, this->Rc, this->Link, false));
    std::string const out = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, out.find("FINAL LINK failed. with 9\n")) << out;
  }
  unlink(this->Calls.c_str());
  {
    // A linker that is not there fails; it never counts as a finished link.
    this->Link[0] = this->Work + "/no-such-link";
    testing::internal::CaptureStdout();
    EXPECT_EQ(
      -1, plon::FinishVisualStudioIncrementalLink(ManifestUpdated, this->Rc, this->Link, false));
    std::string const out = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos,
              out.find("FINAL LINK failed. " + this->Work +
                       "/no-such-link did not run to a normal exit.\n"))
      << out;
  }
}

} // namespace
