/*
 * Runs plsys::Directory against small trees made on disk and checks which names, counts and path
 * it reports after good, failed and repeated loads. The fixture gives each test its own scratch
 * directory, so the relative paths in the tests cannot meet those of another test. MakeTree has to
 * run before a load that expects its tree, and Names turns a listing into a set, because the
 * system lists entries in no fixed order.
 */
#include "hosys/Directory.h"

#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every test works in a fresh directory of its own below the starting one.
class Directory : public plTesting::ScratchDirTest
{
protected:
  // The fixture has the same short name as the class under test, so the tests write
  // plsys::Directory in full.
  Directory()
    : plTesting::ScratchDirTest("dirtest")
  {
  }
};

// A set hides repeated entries, which is why tests also compare GetNumberOfFiles.
std::set<std::string> Names(const plsys::Directory& dir)
{
  std::set<std::string> names;
  for (unsigned long i = 0; i < dir.GetNumberOfFiles(); ++i) {
    names.insert(dir.GetFile(i));
  }
  return names;
}

// Each temporary stream is closed at the end of its statement, so the files are complete before a
// test loads the directory.
void MakeTree()
{
  ASSERT_EQ(0, mkdir("tree", 0777));
  ASSERT_EQ(0, mkdir("tree/sub", 0777));
  std::ofstream("tree/a.txt") << "a";
  std::ofstream("tree/.hidden") << "h";
  ASSERT_EQ(0, mkdir("empty", 0777));
}

TEST_F(Directory, EmptyDirectoryHoldsOnlyDotEntries)
{
  MakeTree();
  plsys::Directory dir;
  ASSERT_TRUE(dir.Load("empty"));
  EXPECT_EQ(2u, dir.GetNumberOfFiles());
  EXPECT_EQ((std::set<std::string>{ ".", ".." }), Names(dir));
  EXPECT_STREQ("empty", dir.GetPath());
}

TEST_F(Directory, ListsEveryEntryUnfiltered)
{
  MakeTree();
  plsys::Directory dir;
  ASSERT_TRUE(dir.Load("tree"));
  EXPECT_EQ((std::set<std::string>{ ".", "..", "a.txt", ".hidden", "sub" }), Names(dir));
  EXPECT_EQ(5u, dir.GetNumberOfFiles());
  // Five entries have the indexes 0 to 4, so 5 is the first one past the end.
  EXPECT_EQ(nullptr, dir.GetFile(5));
  EXPECT_EQ(nullptr, dir.GetFile(1000));
  EXPECT_STREQ("tree", dir.GetPath());
}

TEST_F(Directory, EachLoadStartsAfresh)
{
  MakeTree();
  plsys::Directory dir;
  ASSERT_TRUE(dir.Load("tree"));
  ASSERT_TRUE(dir.Load("tree/sub"));
  EXPECT_EQ((std::set<std::string>{ ".", ".." }), Names(dir));
  EXPECT_STREQ("tree/sub", dir.GetPath());

  // A failed load after a good one leaves nothing of the old listing.
  EXPECT_FALSE(dir.Load("missing"));
  EXPECT_EQ(0u, dir.GetNumberOfFiles());
  EXPECT_EQ(nullptr, dir.GetFile(0));
  // EXPECT_STREQ tells a null pointer from an empty string: the path must be empty, not null.
  EXPECT_STREQ("", dir.GetPath());

  // Loaded again so that the null path has a listing to discard.
  ASSERT_TRUE(dir.Load("tree"));
  EXPECT_FALSE(dir.Load(nullptr));
  EXPECT_EQ(0u, dir.GetNumberOfFiles());
  EXPECT_STREQ("", dir.GetPath());
}

TEST_F(Directory, LoadFailsOnNonDirectories)
{
  MakeTree();
  plsys::Directory dir;
  EXPECT_STREQ("", dir.GetPath());
  EXPECT_FALSE(dir.Load("tree/a.txt"));
  EXPECT_FALSE(dir.Load(""));
  EXPECT_EQ(0u, dir.GetNumberOfFiles());
}

TEST_F(Directory, ClearEmptiesListingAndPath)
{
  MakeTree();
  plsys::Directory dir;
  ASSERT_TRUE(dir.Load("tree"));
  dir.Clear();
  EXPECT_EQ(0u, dir.GetNumberOfFiles());
  EXPECT_STREQ("", dir.GetPath());
}

TEST_F(Directory, CountsEntriesWithoutKeepingThem)
{
  MakeTree();
  EXPECT_EQ(5u, plsys::Directory::GetNumberOfFilesInDirectory("tree"));
  EXPECT_EQ(2u, plsys::Directory::GetNumberOfFilesInDirectory("empty"));
  EXPECT_EQ(0u, plsys::Directory::GetNumberOfFilesInDirectory("missing"));
  EXPECT_EQ(0u, plsys::Directory::GetNumberOfFilesInDirectory(nullptr));
}

TEST_F(Directory, ListsLargeDirectories)
{
  ASSERT_EQ(0, mkdir("many", 0777));
  for (int i = 0; i < 3000; ++i) {
    std::ofstream("many/f" + std::to_string(i));
  }
  plsys::Directory dir;
  ASSERT_TRUE(dir.Load("many"));
  std::set<std::string> names = Names(dir);
  // 3000 files and the two dot entries; the set reaches this size only if no name is lost.
  EXPECT_EQ(3002u, names.size());
  EXPECT_EQ(1u, names.count("f2999"));
}

} // namespace
