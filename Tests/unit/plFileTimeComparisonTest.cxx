/*
 * Checks how two files' modification times are compared: an ordering exact to the nanosecond, a
 * separate "differ" answer that needs at least one full second between them, and the times an
 * object remembers. Each test gets new files a and b in a directory of its own, stamps them and
 * then asks a plFileTimeComparison. An object keeps the first time it reads for a name, so the
 * stamps must be set before the first question, and a later change shows only through a new object
 * or another spelling of the name. The result starts as 7, which no comparison gives, so a call
 * that leaves it unwritten is noticed.
 */
#include "plFileTimeComparison.h"

#include "hosys/SystemTools.h"

#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void SetMTime(const std::string& path, time_t sec, long nsec)
{
  // SetTimes takes two time stamps; both get the same value, so their order does not matter here.
  plTesting::SetTimes(path, sec, nsec, sec, nsec);
}

class plFileTimeComparisonTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // mkdtemp writes the final name over the X's, so this must be a writable array.
    char tmpl[] = "ftc.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    Dir = plsys::SystemTools::CollapseFullPath(tmpl);
    A = Dir + "/a";
    B = Dir + "/b";
    // The unnamed stream closes at the end of the statement, so no late write can move a time that
    // a test sets afterwards.
    std::ofstream(A.c_str()) << "a";
    std::ofstream(B.c_str()) << "b";
  }

  std::string Dir;
  std::string A;
  std::string B;
};

TEST_F(plFileTimeComparisonTest, ComparesToTheNanosecondAndDiffersFromOneSecond)
{
  const time_t T = 1500000000;
  const struct
  {
    time_t sec1;
    long nsec1;
    time_t sec2;
    long nsec2;
    // Expected order: -1 when the first file is older, 1 when it is newer, 0 when the times are
    // equal.
    int compare;
    // True from a full second on. T+0.5 against T+1.499999999 is 999999999 ns apart, so it is
    // older but does not differ; one nanosecond more makes it differ.
    bool differ;
  } cases[] = {
    { T, 0, T, 0, 0, false },
    { T, 100, T, 100, 0, false },
    { T, 1, T, 2, -1, false },
    { T, 999999999, T, 0, 1, false },
    { T, 0, T + 1, 0, -1, true },
    { T, 0, T, 999999999, -1, false },
    { T, 500000000, T + 1, 499999999, -1, false },
    { T, 500000000, T + 1, 500000000, -1, true },
    { T + 1, 500000000, T, 500000001, 1, false },
    { T + 1, 0, T, 0, 1, true },
    { T + 3, 0, T, 999999999, 1, true },
    { 0, 0, T, 0, -1, true },
  };
  for (const auto& c : cases) {
    SetMTime(A, c.sec1, c.nsec1);
    SetMTime(B, c.sec2, c.nsec2);
    // A fresh object each time: the cache would keep the first times.
    plFileTimeComparison ftc;
    int result = 7;
    EXPECT_TRUE(ftc.FileTimeCompare(A.c_str(), B.c_str(), &result));
    EXPECT_EQ(result, c.compare) << c.sec1 << "." << c.nsec1 << " vs " << c.sec2 << "." << c.nsec2;
    EXPECT_EQ(ftc.FileTimesDiffer(A.c_str(), B.c_str()), c.differ)
      << c.sec1 << "." << c.nsec1 << " vs " << c.sec2 << "." << c.nsec2;
    // The answer must not depend on the order of the arguments.
    EXPECT_EQ(ftc.FileTimesDiffer(B.c_str(), A.c_str()), c.differ);
  }
}

TEST_F(plFileTimeComparisonTest, TheFirstTimeSeenIsKeptForTheObjectsLife)
{
  SetMTime(A, 1500000000, 0);
  SetMTime(B, 1500000000, 0);
  plFileTimeComparison ftc;
  int result = 7;
  ASSERT_TRUE(ftc.FileTimeCompare(A.c_str(), B.c_str(), &result));
  EXPECT_EQ(result, 0);

  SetMTime(A, 1600000000, 0);
  // On disk a is now newer, but the object still uses 1500000000 for both names, hence 0.
  ASSERT_TRUE(ftc.FileTimeCompare(A.c_str(), B.c_str(), &result));
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(ftc.FileTimesDiffer(A.c_str(), B.c_str()));

  // Names are keys as given: another spelling of the same file is asked again.
  const std::string otherA = Dir + "/./a";
  ASSERT_TRUE(ftc.FileTimeCompare(otherA.c_str(), B.c_str(), &result));
  EXPECT_EQ(result, 1);
  // The object now holds two times for one file, 1500000000 under A and 1600000000 under otherA,
  // so the file counts as older than itself.
  ASSERT_TRUE(ftc.FileTimeCompare(A.c_str(), otherA.c_str(), &result));
  EXPECT_EQ(result, -1);

  plFileTimeComparison fresh;
  ASSERT_TRUE(fresh.FileTimeCompare(A.c_str(), B.c_str(), &result));
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(fresh.FileTimesDiffer(A.c_str(), B.c_str()));
}

TEST_F(plFileTimeComparisonTest, MissingFilesAreNotRemembered)
{
  const std::string missing = Dir + "/missing";
  SetMTime(A, 1500000000, 0);
  SetMTime(B, 1500000000, 0);
  plFileTimeComparison ftc;
  int result = 7;
  EXPECT_FALSE(ftc.FileTimeCompare(missing.c_str(), A.c_str(), &result));
  // A failed comparison sets the result to 0, the same as for equal times; only the return value
  // tells them apart.
  EXPECT_EQ(result, 0);
  result = 7;
  EXPECT_FALSE(ftc.FileTimeCompare(A.c_str(), missing.c_str(), &result));
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(ftc.FileTimesDiffer(missing.c_str(), A.c_str()));
  EXPECT_TRUE(ftc.FileTimesDiffer(A.c_str(), missing.c_str()));

  // The same object is asked again once the file exists: 1400000000 against 1500000000 gives -1,
  // which shows that the failure was not kept.
  std::ofstream(missing.c_str()) << "now";
  SetMTime(missing, 1400000000, 0);
  EXPECT_TRUE(ftc.FileTimeCompare(missing.c_str(), A.c_str(), &result));
  EXPECT_EQ(result, -1);
  EXPECT_TRUE(ftc.FileTimesDiffer(missing.c_str(), A.c_str()));
}

TEST_F(plFileTimeComparisonTest, TheSecondFileIsNotAskedWhenTheFirstIsMissing)
{
  SetMTime(A, 1500000000, 0);
  SetMTime(B, 1500000000, 0);
  plFileTimeComparison ftc;
  int result = 7;
  EXPECT_FALSE(ftc.FileTimeCompare((Dir + "/missing").c_str(), B.c_str(), &result));
  // Had b been asked above, its old time would be kept now.
  SetMTime(B, 1600000000, 0);
  ASSERT_TRUE(ftc.FileTimeCompare(A.c_str(), B.c_str(), &result));
  // The new time of b gives -1; a kept 1500000000 would give 0.
  EXPECT_EQ(result, -1);
}

TEST_F(plFileTimeComparisonTest, LinksAreFollowed)
{
  const std::string link = Dir + "/link";
  ASSERT_EQ(symlink(A.c_str(), link.c_str()), 0);
  SetMTime(A, 1500000000, 0);
  SetMTime(B, 1400000000, 0);
  // The link gets a very old time of its own. If that were used instead of its target's, the
  // result below would be -1, not 1.
  struct timespec ts[2] = { { 1000, 0 }, { 1000, 0 } };
  ASSERT_EQ(utimensat(AT_FDCWD, link.c_str(), ts, AT_SYMLINK_NOFOLLOW), 0);
  plFileTimeComparison ftc;
  int result = 7;
  ASSERT_TRUE(ftc.FileTimeCompare(link.c_str(), B.c_str(), &result));
  EXPECT_EQ(result, 1);
  // A dangling link is a missing file.
  ASSERT_EQ(unlink(A.c_str()), 0);
  // A new object is needed, since the first one has already read a time under the link's name.
  plFileTimeComparison fresh;
  EXPECT_FALSE(fresh.FileTimeCompare(link.c_str(), B.c_str(), &result));
}

} // namespace
