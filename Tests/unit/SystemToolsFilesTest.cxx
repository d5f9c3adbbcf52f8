#include "hosys/SystemTools.h"

#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using plsys::SystemTools;
using plTesting::Exists;
using plTesting::NobodyId;
using plTesting::ReadFile;

void WriteFile(const std::string& path, const std::string& content, mode_t mode = 0644)
{
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
  }
  chmod(path.c_str(), mode);
}

bool IsDir(const std::string& path)
{
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsLink(const std::string& path)
{
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

struct timespec MTime(const std::string& path)
{
  struct stat st;
  EXPECT_EQ(0, stat(path.c_str(), &st)) << path;
  return st.st_mtim;
}

void SetTimes(const std::string& path, struct timespec atime, struct timespec mtime)
{
  struct timespec times[2] = { atime, mtime };
  ASSERT_EQ(0, utimensat(AT_FDCWD, path.c_str(), times, 0)) << path;
}

bool SameTime(const struct timespec& a, const struct timespec& b)
{
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Runs check in a child process that works in dir as user and group nobody (as CI runs as root,
// this is the only way an unreadable file stays unreadable); gives the child's exit code.
int RunAsNobody(const std::string& dir, const std::function<int()>& check)
{
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) {
      _exit(100);
    }
    if (geteuid() == 0 && !plTesting::BecomeNobody()) {
      _exit(101);
    }
    _exit(check());
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
    return -1;
  }
  return WEXITSTATUS(status);
}

// Every test works in a fresh directory of its own below the starting one.
class SystemToolsFiles : public plTesting::ScratchDirTest
{
protected:
  SystemToolsFiles()
    : plTesting::ScratchDirTest("filestest")
  {
  }
};

TEST_F(SystemToolsFiles, ExistenceAndType)
{
  WriteFile("file", "x");
  ASSERT_EQ(0, mkdir("dir", 0755));
  ASSERT_EQ(0, symlink("dir", "dirlink"));
  ASSERT_EQ(0, symlink("nowhere", "dangling"));

  struct Case
  {
    const char* path;
    bool exists;
    bool existsAsFile;
    bool isDirectory;
    bool isSymlink;
  };
  const Case cases[] = {
    { "file", true, true, false, false },      { "dir", true, false, true, false },
    { "dir/", true, false, true, false },      { "dir\\", false, false, true, false },
    { "dirlink", true, false, true, true },    { "dangling", false, false, false, true },
    { "missing", false, false, false, false }, { "", false, false, false, false },
    { "/", true, false, true, false },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(c.exists, SystemTools::FileExists(c.path));
    EXPECT_EQ(c.exists, SystemTools::FileExists(c.path, false));
    EXPECT_EQ(c.existsAsFile, SystemTools::FileExists(c.path, true));
    EXPECT_EQ(c.isDirectory, SystemTools::FileIsDirectory(c.path));
    EXPECT_EQ(c.isSymlink, SystemTools::FileIsSymlink(c.path));
  }
  EXPECT_FALSE(SystemTools::FileExists(nullptr));
}

TEST_F(SystemToolsFiles, UnreadableFileCountsAsMissing)
{
  WriteFile("readable", "r", 0644);
  WriteFile("secret", "s", 0600);
  ASSERT_EQ(0, mkdir("out", 0777));
  ASSERT_EQ(0, chmod("out", 0777));
  int rc = RunAsNobody(this->Work, [] {
    // Without the control the check could pass for the wrong reason.
    if (!SystemTools::FileExists("readable")) {
      return 2;
    }
    if (open("secret", O_RDONLY) >= 0) {
      return 3;
    }
    if (SystemTools::FileExists("secret") || SystemTools::FileExists("secret", true)) {
      return 4;
    }
    // A missing file is not a directory to be made, and no copy is made from it.
    if (SystemTools::CopyFileAlways("secret", "out/copy") || Exists("out/copy")) {
      return 5;
    }
    return 0;
  });
  EXPECT_EQ(0, rc);
}

TEST_F(SystemToolsFiles, MakeDirectoryCreatesParents)
{
  EXPECT_TRUE(SystemTools::MakeDirectory("x/y/z"));
  EXPECT_TRUE(IsDir("x") && IsDir("x/y") && IsDir("x/y/z"));
  EXPECT_TRUE(SystemTools::MakeDirectory("x/y/z"));
  EXPECT_TRUE(SystemTools::MakeDirectory("x/y"));
  EXPECT_TRUE(SystemTools::MakeDirectory("p//q/"));
  EXPECT_TRUE(IsDir("p/q"));
  std::string full = this->Work + "/abs/one";
  EXPECT_TRUE(SystemTools::MakeDirectory(full.c_str()));
  EXPECT_TRUE(IsDir(full));
  EXPECT_FALSE(SystemTools::MakeDirectory(""));
  EXPECT_FALSE(SystemTools::MakeDirectory(nullptr));
}

TEST_F(SystemToolsFiles, MakeDirectoryFailsWhenANonDirectoryIsInTheWay)
{
  WriteFile("file", "keep");
  ASSERT_EQ(0, symlink("nowhere", "dangling"));
  const char* blocked[] = { "file", "file/", "file/sub", "file/sub/deeper", "dangling" };
  for (const char* path : blocked) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(SystemTools::MakeDirectory(path));
  }
  EXPECT_EQ("keep", ReadFile("file"));
  EXPECT_TRUE(IsLink("dangling"));
}

TEST_F(SystemToolsFiles, FilesDiffer)
{
  std::string big(10000, 'a');
  std::string bigChanged = big;
  bigChanged[9000] = 'b';
  WriteFile("empty1", "");
  WriteFile("empty2", "");
  WriteFile("short", "abc");
  WriteFile("long", "abcd");
  WriteFile("big1", big);
  WriteFile("big2", big);
  WriteFile("big3", bigChanged);
  ASSERT_EQ(0, mkdir("dir", 0755));

  struct Case
  {
    const char* a;
    const char* b;
    bool differ;
  };
  const Case cases[] = {
    { "empty1", "empty2", false }, { "short", "long", true },   { "big1", "big2", false },
    { "big1", "big3", true },      { "big1", "missing", true }, { "missing", "big1", true },
    { "big1", "big1", false },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " " + c.b);
    EXPECT_EQ(c.differ, SystemTools::FilesDiffer(c.a, c.b));
  }
}

TEST_F(SystemToolsFiles, CopyFileAlwaysCopiesContentAndMode)
{
  // Not a whole number of blocks, so the last short block must arrive as well.
  std::string content;
  for (int i = 0; i < 3 * 4096 + 77; ++i) {
    content += static_cast<char>('a' + i % 26);
  }
  WriteFile("src", content, 0751);
  ASSERT_TRUE(SystemTools::CopyFileAlways("src", "out/deeper/dst"));
  EXPECT_EQ(content, ReadFile("out/deeper/dst"));
  struct stat st;
  ASSERT_EQ(0, stat("out/deeper/dst", &st));
  EXPECT_EQ(0751u, st.st_mode & 07777);

  // A read-only destination is replaced.
  WriteFile("ro", "old", 0444);
  ASSERT_TRUE(SystemTools::CopyFileAlways("src", "ro"));
  EXPECT_EQ(content, ReadFile("ro"));

  // A directory destination receives the file under its own name.
  ASSERT_EQ(0, mkdir("into", 0755));
  ASSERT_TRUE(SystemTools::CopyFileAlways("src", "into"));
  EXPECT_EQ(content, ReadFile("into/src"));
  ASSERT_TRUE(SystemTools::CopyFileAlways("src", "into/"));
  EXPECT_EQ(content, ReadFile("into/src"));
}

TEST_F(SystemToolsFiles, CopyFileAlwaysOntoItselfChangesNothing)
{
  WriteFile("self", "data");
  ASSERT_EQ(0, symlink("self", "alias"));
  struct stat before;
  ASSERT_EQ(0, stat("self", &before));
  EXPECT_TRUE(SystemTools::CopyFileAlways("self", "self"));
  EXPECT_TRUE(SystemTools::CopyFileAlways("self", "alias"));
  EXPECT_TRUE(SystemTools::CopyFileAlways("self", "."));
  EXPECT_TRUE(SystemTools::CopyFileAlways("self", this->Work.c_str()));
  struct stat after;
  ASSERT_EQ(0, stat("self", &after));
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_EQ("data", ReadFile("self"));
  EXPECT_TRUE(IsLink("alias"));
}

TEST_F(SystemToolsFiles, CopyFileAlwaysReportsSourceErrors)
{
  ASSERT_EQ(0, mkdir("adir", 0755));
  EXPECT_FALSE(SystemTools::CopyFileAlways("missing", "dst1"));
  EXPECT_FALSE(Exists("dst1"));
  // A directory opens but cannot be read: no empty copy may pass for success.
  EXPECT_FALSE(SystemTools::CopyFileAlways("adir", "dst2"));
  EXPECT_FALSE(SystemTools::CopyAFile("adir", "dst3", true));
}

TEST_F(SystemToolsFiles, CopyFileIfDifferent)
{
  WriteFile("src", "same");
  WriteFile("dst", "same");
  const struct timespec old = { 1000000000, 5 };
  SetTimes("dst", old, old);
  ASSERT_TRUE(SystemTools::CopyFileIfDifferent("src", "dst"));
  EXPECT_TRUE(SameTime(old, MTime("dst"))) << "an identical destination is left alone";
  ASSERT_TRUE(SystemTools::CopyAFile("src", "dst", false));
  EXPECT_TRUE(SameTime(old, MTime("dst")));
  ASSERT_TRUE(SystemTools::CopyAFile("src", "dst", true));
  EXPECT_FALSE(SameTime(old, MTime("dst")));

  WriteFile("src", "changed");
  ASSERT_TRUE(SystemTools::CopyFileIfDifferent("src", "dst"));
  EXPECT_EQ("changed", ReadFile("dst"));
  ASSERT_TRUE(SystemTools::CopyFileIfDifferent("src", "fresh"));
  EXPECT_EQ("changed", ReadFile("fresh"));

  // Onto a directory: compared with, and copied to, the file of that name inside it.
  ASSERT_EQ(0, mkdir("dir", 0755));
  WriteFile("dir/src", "changed");
  SetTimes("dir/src", old, old);
  ASSERT_TRUE(SystemTools::CopyFileIfDifferent("src", "dir"));
  EXPECT_TRUE(SameTime(old, MTime("dir/src")));
  WriteFile("dir/src", "stale");
  ASSERT_TRUE(SystemTools::CopyFileIfDifferent("src", "dir"));
  EXPECT_EQ("changed", ReadFile("dir/src"));

  EXPECT_FALSE(SystemTools::CopyFileIfDifferent("missing", "dst"));
  EXPECT_EQ("changed", ReadFile("dst"));
}

TEST_F(SystemToolsFiles, CopyADirectoryReproducesTheTree)
{
  ASSERT_TRUE(SystemTools::MakeDirectory("src/a/b"));
  ASSERT_TRUE(SystemTools::MakeDirectory("src/empty"));
  ASSERT_TRUE(SystemTools::MakeDirectory("elsewhere"));
  WriteFile("src/top.txt", "top", 0600);
  WriteFile("src/a/b/deep.txt", "deep");
  WriteFile("elsewhere/linked.txt", "linked");
  ASSERT_EQ(0, symlink("../elsewhere", "src/dirlink"));

  ASSERT_TRUE(SystemTools::CopyADirectory("src", "dst/copy", true));
  EXPECT_EQ("top", ReadFile("dst/copy/top.txt"));
  EXPECT_EQ("deep", ReadFile("dst/copy/a/b/deep.txt"));
  EXPECT_TRUE(IsDir("dst/copy/empty"));
  struct stat st;
  ASSERT_EQ(0, stat("dst/copy/top.txt", &st));
  EXPECT_EQ(0600u, st.st_mode & 07777);
  // A link to a directory is followed and copied as a directory.
  EXPECT_TRUE(IsDir("dst/copy/dirlink"));
  EXPECT_EQ("linked", ReadFile("dst/copy/dirlink/linked.txt"));

  // Without always, equal files keep their times.
  const struct timespec old = { 1000000000, 0 };
  SetTimes("dst/copy/a/b/deep.txt", old, old);
  ASSERT_TRUE(SystemTools::CopyADirectory("src", "dst/copy", false));
  EXPECT_TRUE(SameTime(old, MTime("dst/copy/a/b/deep.txt")));
}

TEST_F(SystemToolsFiles, CopyADirectoryStopsAtLinkCycles)
{
  ASSERT_TRUE(SystemTools::MakeDirectory("src/sub"));
  WriteFile("src/sub/f", "f");
  ASSERT_EQ(0, symlink("..", "src/sub/up"));
  ASSERT_EQ(0, symlink(".", "src/self"));
  EXPECT_FALSE(SystemTools::CopyADirectory("src", "dst", true));
  EXPECT_FALSE(IsDir("dst/self/self"));
  EXPECT_FALSE(IsDir("dst/sub/up/sub"));
}

TEST_F(SystemToolsFiles, CopyADirectoryFailsOnAMissingSource)
{
  EXPECT_FALSE(SystemTools::CopyADirectory("missing", "dst", true));
  EXPECT_FALSE(Exists("dst"));
}

TEST_F(SystemToolsFiles, RemoveADirectoryRemovesTheTree)
{
  ASSERT_TRUE(SystemTools::MakeDirectory("tree/a/b"));
  ASSERT_TRUE(SystemTools::MakeDirectory("target"));
  WriteFile("tree/a/b/f", "f");
  WriteFile("tree/g", "g", 0400);
  WriteFile("target/keep", "keep");
  ASSERT_EQ(0, symlink("../target", "tree/link"));
  ASSERT_EQ(0, symlink("../../target/keep", "tree/a/filelink"));
  ASSERT_EQ(0, symlink("..", "tree/a/up"));

  EXPECT_TRUE(SystemTools::RemoveADirectory("tree"));
  EXPECT_FALSE(Exists("tree"));
  EXPECT_EQ("keep", ReadFile("target/keep")) << "links are removed, not followed";
  EXPECT_FALSE(SystemTools::RemoveADirectory("tree"));
  EXPECT_FALSE(SystemTools::RemoveADirectory(nullptr));
}

TEST_F(SystemToolsFiles, RemoveADirectoryOnALinkRemovesOnlyTheLink)
{
  ASSERT_TRUE(SystemTools::MakeDirectory("target"));
  WriteFile("target/keep", "keep", 0400);
  ASSERT_EQ(0, symlink("target", "link"));

  EXPECT_TRUE(SystemTools::RemoveADirectory("link"));
  EXPECT_FALSE(IsLink("link"));
  EXPECT_EQ("keep", ReadFile("target/keep"));
  struct stat st;
  ASSERT_EQ(0, stat("target/keep", &st));
  EXPECT_EQ(0400u, st.st_mode & 0777) << "the target's permissions stay";
}

TEST_F(SystemToolsFiles, RemoveADirectoryAddsTheOwnerWriteBit)
{
  // As root the missing bit would not stop anything, so the tree belongs to nobody and nobody
  // removes it.
  ASSERT_EQ(0, mkdir("own", 0755));
  if (geteuid() == 0) {
    ASSERT_EQ(0, chown("own", NobodyId, NobodyId));
  }
  int rc = RunAsNobody(this->Work + "/own", [] {
    if (!SystemTools::MakeDirectory("tree/locked") || !SystemTools::Touch("tree/locked/f", true)) {
      return 2;
    }
    if (chmod("tree/locked", 0555) != 0 || unlink("tree/locked/f") == 0) {
      return 3;
    }
    if (!SystemTools::RemoveADirectory("tree")) {
      return 4;
    }
    return Exists("tree") ? 5 : 0;
  });
  EXPECT_EQ(0, rc);
}

TEST_F(SystemToolsFiles, RemoveFile)
{
  WriteFile("file", "x");
  WriteFile("target", "t");
  ASSERT_EQ(0, symlink("target", "link"));
  ASSERT_EQ(0, mkdir("dir", 0755));
  EXPECT_TRUE(SystemTools::RemoveFile("file"));
  EXPECT_FALSE(Exists("file"));
  EXPECT_TRUE(SystemTools::RemoveFile("link"));
  EXPECT_FALSE(Exists("link"));
  EXPECT_EQ("t", ReadFile("target"));
  EXPECT_FALSE(SystemTools::RemoveFile("dir"));
  EXPECT_TRUE(IsDir("dir"));
  EXPECT_FALSE(SystemTools::RemoveFile("missing"));
}

TEST_F(SystemToolsFiles, TouchCreatesOnlyWhenAsked)
{
  EXPECT_FALSE(SystemTools::Touch("missing", false));
  EXPECT_FALSE(Exists("missing"));
  EXPECT_TRUE(SystemTools::Touch("created", true));
  EXPECT_TRUE(Exists("created"));
  EXPECT_EQ("", ReadFile("created"));
  EXPECT_FALSE(SystemTools::Touch("no/such/dir/file", true));
}

TEST_F(SystemToolsFiles, TouchKeepsSubSecondPrecision)
{
  WriteFile("file", "content");
  const struct timespec atime = { 1000000000, 123456789 };
  const struct timespec mtime = { 1000000001, 987654321 };
  SetTimes("file", atime, mtime);

  struct timespec before;
  clock_gettime(CLOCK_REALTIME, &before);
  ASSERT_TRUE(SystemTools::Touch("file", true));
  struct timespec after;
  clock_gettime(CLOCK_REALTIME, &after);

  struct stat st;
  ASSERT_EQ(0, stat("file", &st));
  EXPECT_TRUE(SameTime(atime, st.st_atim)) << "access time kept to the nanosecond";
  EXPECT_EQ("content", ReadFile("file"));
  // File times come from a coarse clock that may lag the fine one by a tick.
  auto ns = [](const struct timespec& t) { return t.tv_sec * 1000000000LL + t.tv_nsec; };
  EXPECT_GE(ns(st.st_mtim), ns(before) - 100000000LL);
  EXPECT_LE(ns(st.st_mtim), ns(after) + 100000000LL);
  EXPECT_NE(0, st.st_mtim.tv_nsec) << "modification time cut to whole seconds";

  // Two touches close together stay ordered by their sub-second part.
  WriteFile("other", "");
  SetTimes("other", atime, { st.st_mtim.tv_sec - 1, 0 });
  int result = 0;
  ASSERT_TRUE(SystemTools::FileTimeCompare("other", "file", &result));
  EXPECT_EQ(-1, result);
}

TEST_F(SystemToolsFiles, FileTimeCompare)
{
  WriteFile("a", "");
  WriteFile("b", "");
  struct Case
  {
    struct timespec a;
    struct timespec b;
    int expected;
  };
  const Case cases[] = {
    { { 100, 1 }, { 100, 2 }, -1 },        { { 100, 2 }, { 100, 1 }, 1 },
    { { 99, 999999999 }, { 100, 0 }, -1 }, { { 101, 0 }, { 100, 999999999 }, 1 },
    { { 100, 7 }, { 100, 7 }, 0 },
  };
  for (const Case& c : cases) {
    SetTimes("a", c.a, c.a);
    SetTimes("b", c.b, c.b);
    int result = 42;
    EXPECT_TRUE(SystemTools::FileTimeCompare("a", "b", &result));
    EXPECT_EQ(c.expected, result) << c.a.tv_sec << "." << c.a.tv_nsec;
  }
  int result = 42;
  EXPECT_FALSE(SystemTools::FileTimeCompare("a", "missing", &result));
  EXPECT_EQ(0, result);
  result = 42;
  EXPECT_FALSE(SystemTools::FileTimeCompare("missing", "a", &result));
  EXPECT_EQ(0, result);
}

TEST_F(SystemToolsFiles, Symlinks)
{
  WriteFile("file", "x");
  EXPECT_TRUE(SystemTools::CreateSymlink("file", "link"));
  EXPECT_TRUE(IsLink("link"));
  EXPECT_FALSE(SystemTools::CreateSymlink("file", "link")) << "exists already";
  EXPECT_TRUE(SystemTools::FileIsSymlink("link"));
  EXPECT_FALSE(SystemTools::FileIsSymlink("file"));

  std::string target = "unchanged";
  EXPECT_FALSE(SystemTools::ReadSymlink("file", target));
  EXPECT_FALSE(SystemTools::ReadSymlink("missing", target));
  EXPECT_EQ("unchanged", target);
  EXPECT_TRUE(SystemTools::ReadSymlink("link", target));
  EXPECT_EQ("file", target);

  EXPECT_TRUE(SystemTools::SameFile("file", "link"));
  EXPECT_TRUE(SystemTools::SameFile("file", "./file"));
  EXPECT_FALSE(SystemTools::SameFile("file", "missing"));
  EXPECT_FALSE(SystemTools::SameFile("missing", "missing"));
  WriteFile("twin", "x");
  EXPECT_FALSE(SystemTools::SameFile("file", "twin"));
}

TEST_F(SystemToolsFiles, ReadSymlinkGivesLongTargetsWhole)
{
  for (size_t length : { size_t(1023), size_t(1024), size_t(1025), size_t(1500), size_t(4000) }) {
    SCOPED_TRACE(length);
    std::string longTarget;
    while (longTarget.size() < length) {
      longTarget += "d/";
    }
    longTarget.resize(length, 'x');
    std::string link = "long" + std::to_string(length);
    ASSERT_EQ(0, symlink(longTarget.c_str(), link.c_str()));
    std::string target;
    ASSERT_TRUE(SystemTools::ReadSymlink(link.c_str(), target));
    EXPECT_EQ(longTarget, target);
  }
}

TEST_F(SystemToolsFiles, SizesTimesAndPermissions)
{
  WriteFile("file", "12345", 0640);
  const struct timespec when = { 1234567890, 500 };
  SetTimes("file", when, when);
  EXPECT_EQ(5u, SystemTools::FileLength("file"));
  EXPECT_EQ(0u, SystemTools::FileLength("missing"));
  EXPECT_EQ(1234567890L, SystemTools::ModifiedTime("file"));
  EXPECT_EQ(0L, SystemTools::ModifiedTime("missing"));
  EXPECT_GT(SystemTools::CreationTime("file"), 1234567890L);
  EXPECT_EQ(0L, SystemTools::CreationTime("missing"));

  mode_t mode = 0;
  ASSERT_TRUE(SystemTools::GetPermissions("file", mode));
  EXPECT_TRUE(S_ISREG(mode));
  EXPECT_EQ(0640u, mode & 07777);
  EXPECT_FALSE(SystemTools::GetPermissions("missing", mode));
  EXPECT_FALSE(SystemTools::GetPermissions(nullptr, mode));
  EXPECT_TRUE(SystemTools::SetPermissions("file", S_IFREG | 0604));
  ASSERT_TRUE(SystemTools::GetPermissions("file", mode));
  EXPECT_EQ(0604u, mode & 07777);
  EXPECT_FALSE(SystemTools::SetPermissions("missing", 0644));
  EXPECT_FALSE(SystemTools::SetPermissions(nullptr, 0644));
  EXPECT_EQ(1024u, SystemTools::GetMaximumFilePathLength());
}

TEST_F(SystemToolsFiles, LastSystemError)
{
  EXPECT_FALSE(SystemTools::RemoveFile("missing"));
  EXPECT_EQ(strerror(ENOENT), SystemTools::GetLastSystemError());
}

TEST(SystemToolsStrucmp, IgnoresLetterCase)
{
  struct Case
  {
    const char* a;
    const char* b;
    int sign;
  };
  const Case cases[] = {
    { "ABC", "abc", 0 }, { "abc", "ABC", 0 }, { "", "", 0 },     { "ab", "abc", -1 },
    { "abc", "ab", 1 },  { "abd", "ABC", 1 }, { "a", "B", -1 },  { "", "a", -1 },
    { "[", "a", -1 },    { "\xe4", "a", -1 }, { "Z_", "z_", 0 },
  };
  for (const Case& c : cases) {
    int r = SystemTools::Strucmp(c.a, c.b);
    int sign = r < 0 ? -1 : (r > 0 ? 1 : 0);
    EXPECT_EQ(c.sign, sign) << c.a << " " << c.b;
  }
}

TEST(SystemToolsDateMacros, ParseFixedLayouts)
{
  time_t t = 0;
  ASSERT_TRUE(SystemTools::ConvertDateMacroString("Dec 19 2003", &t));
  struct tm local;
  localtime_r(&t, &local);
  EXPECT_EQ(2003 - 1900, local.tm_year);
  EXPECT_EQ(11, local.tm_mon);
  EXPECT_EQ(19, local.tm_mday);
  EXPECT_EQ(0, local.tm_hour);

  ASSERT_TRUE(SystemTools::ConvertDateMacroString("Jan  5 1999", &t));
  localtime_r(&t, &local);
  EXPECT_EQ(1999 - 1900, local.tm_year);
  EXPECT_EQ(0, local.tm_mon);
  EXPECT_EQ(5, local.tm_mday);

  ASSERT_TRUE(SystemTools::ConvertTimeStampMacroString("Fri Dec 19 14:34:58 2003", &t));
  localtime_r(&t, &local);
  EXPECT_EQ(2003 - 1900, local.tm_year);
  EXPECT_EQ(11, local.tm_mon);
  EXPECT_EQ(19, local.tm_mday);
  EXPECT_EQ(14, local.tm_hour);
  EXPECT_EQ(34, local.tm_min);
  EXPECT_EQ(58, local.tm_sec);

  const char* badDates[] = { "Dec 19 20033", "Xyz 19 2003", "Dec 19", "", nullptr };
  for (const char* text : badDates) {
    time_t unchanged = 7;
    EXPECT_FALSE(SystemTools::ConvertDateMacroString(text, &unchanged)) << (text ? text : "null");
    EXPECT_EQ(7, unchanged);
  }
  const char* badStamps[] = {
    "Fri Dec 19 14:34:58 2003 extra", "Fri Xyz 19 14:34:58 2003", "Fri Dec 19", nullptr
  };
  for (const char* text : badStamps) {
    EXPECT_FALSE(SystemTools::ConvertTimeStampMacroString(text, &t)) << (text ? text : "null");
  }
  EXPECT_FALSE(SystemTools::ConvertDateMacroString("Dec 19 2003", nullptr));
}

} // namespace
