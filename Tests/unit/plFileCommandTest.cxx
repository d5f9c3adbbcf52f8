// file(INSTALL) state after a failure, which a script run cannot show (it stops at the failed
// call): the manifest list keeps what was installed or up to date and leaves out the file whose
// copy failed.
#include "plFileCommand.h"

#include "plExecutionStatus.h"
#include "plMakefile.h"
#include "plTestSupport.h"

#include <string>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

bool RunFile(plMakefile& mf, std::vector<std::string> const& args, std::string* error = nullptr)
{
  plFileCommand cmd;
  cmd.SetMakefile(&mf);
  plExecutionStatus status;
  bool const ok = cmd.InitialPass(args, status);
  if (error) {
    *error = cmd.GetError();
  }
  return ok;
}

TEST(plFileCommand, FailedCopyIsNotInTheManifest)
{
  std::string const dir = plTesting::Cwd() + "/install-fail";
  std::string const dest = dir + "/dest";
  plTesting::RemoveTree(dir);
  ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0);
  ASSERT_TRUE(plTesting::WriteFile(dir + "/exe", "x"));
  ASSERT_TRUE(plTesting::WriteFile(dir + "/a.h", "a"));
  // Older than anything in the way, so that the copy is tried.
  plTesting::SetTimes(dir + "/a.h", 1000000000, 0, 1000000000, 0);

  plMakefile mf;
  ASSERT_TRUE(RunFile(mf, { "INSTALL", dir + "/exe", "DESTINATION", dest }));
  // A directory in the way of the copy makes the install fail.
  ASSERT_EQ(::mkdir((dest + "/a.h").c_str(), 0755), 0);

  mf.AddDefinition("PLON_INSTALL_MANIFEST_FILES", ";/old");
  std::string error;
  EXPECT_FALSE(RunFile(mf, { "INSTALL", dir + "/exe", dir + "/a.h", "DESTINATION", dest }, &error));
  EXPECT_EQ(error,
            "file INSTALL cannot copy file \"" + dir + "/a.h\" onto the directory \"" + dest +
              "/a.h\".");
  // The up-to-date file stays listed; the failed one is not.
  EXPECT_EQ(std::string(mf.GetSafeDefinition("PLON_INSTALL_MANIFEST_FILES")),
            ";/old;" + dest + "/exe");
  plTesting::RemoveTree(dir);
}

} // namespace
