// include_directories with SYSTEM: which directories become system include directories is
// read only by the generators, so it is checked on the directory here.
#include "plIncludeDirectoryCommand.h"

#include "plExecutionStatus.h"
#include "plMakefile.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(plIncludeDirectoryCommand, SystemMarksTheDirectoriesAfterIt)
{
  plMakefile mf;
  mf.SetStartDirectory("/src");
  plIncludeDirectoryCommand cmd;
  cmd.SetMakefile(&mf);
  plExecutionStatus status;
  ASSERT_TRUE(
    cmd.InitialPass({ "a", "SYSTEM", "BEFORE", "/opt/s\n/opt/t", "NOT-NOTFOUND" }, status));
  std::vector<std::string> want{ "/src/a", "/src/BEFORE", "/opt/s", "/opt/t", "NOT-NOTFOUND" };
  EXPECT_EQ(mf.GetIncludeDirectories(), want);
  EXPECT_FALSE(mf.IsSystemIncludeDirectory("/src/a"));
  for (const char* dir : { "/src/BEFORE", "/opt/s", "/opt/t", "NOT-NOTFOUND" }) {
    EXPECT_TRUE(mf.IsSystemIncludeDirectory(dir)) << dir;
  }
  EXPECT_EQ(mf.GetSystemIncludeDirectories().size(), 4u);
}

} // namespace
