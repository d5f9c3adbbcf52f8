/*
 * Checks the directory listing helpers Glob, GlobDirs and SimpleGlob, and the MD5 helpers for
 * files and texts. Each test gets a fresh directory whose subdirectory g holds a fixed mix of
 * entries; results are sorted before they are compared, because directories are read in no set
 * order. Digests are compared with the output of the md5sum program, and the unreadable file is
 * tried in a child process that gives up its root rights.
 */
#include "plSystemTools.h"

#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using plTesting::Capture;
using plTesting::Cwd;
using plTesting::WriteFile;

// A template because the helpers fill lists of either std::string or plsys::String; both end up as
// sorted std::string lists.
template<typename T>
std::vector<std::string> Sorted(const std::vector<T>& v)
{
  std::vector<std::string> s(v.begin(), v.end());
  std::sort(s.begin(), s.end());
  return s;
}

// g/ holds files, directories, a hidden entry and a link to a directory.
class plSystemToolsGlobTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    char dirTemplate[] = "glob.XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(dirTemplate));
    // mkdtemp has replaced the X characters in dirTemplate by now, so this is the real name.
    this->Dir = Cwd() + "/" + dirTemplate;
    this->G = this->Dir + "/g";
    mkdir(this->G.c_str(), 0755);
    for (const char* f : { "a.c", "b.c", "ab.h", ".hidden.c", "abc" }) {
      WriteFile(this->G + "/" + f, f);
    }
    for (const char* d : { "abdir", "sub.c", ".hdir" }) {
      mkdir((this->G + "/" + d).c_str(), 0755);
    }
    // The target is relative to the link's own directory, so it names g/abdir.
    ASSERT_EQ(0, symlink("abdir", (this->G + "/ablink").c_str()));
  }

  std::string Dir;
  std::string G;
};

TEST_F(plSystemToolsGlobTest, GlobListsNamesMatchingTheExpression)
{
  // Glob gives bare names without the directory, hidden entries included, and does not tell files
  // from directories: sub.c is a directory.
  struct
  {
    const char* Expression;
    std::vector<std::string> Names;
  } cases[] = {
    { "^.*\\.c$", { ".hidden.c", "a.c", "b.c", "sub.c" } },
    // Not anchored: a match anywhere in the name counts.
    { "b", { "ab.h", "abc", "abdir", "ablink", "b.c", "sub.c" } },
    { "^ab", { "ab.h", "abc", "abdir", "ablink" } },
    // "." and ".." are entries like any other.
    { "^\\.\\.?$", { ".", ".." } },
    { "^zz", {} },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Expression);
    std::vector<std::string> files;
    plSystemTools::Glob(this->G.c_str(), c.Expression, files);
    std::vector<std::string> expected = c.Names;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, Sorted(files));
  }
}

TEST_F(plSystemToolsGlobTest, GlobAppendsAndMatchesNothingWithoutExpression)
{
  std::vector<std::string> files = { "kept" };
  // A null expression adds nothing, nor does the missing directory below, and neither empties the
  // list.
  plSystemTools::Glob(this->G.c_str(), nullptr, files);
  EXPECT_EQ(std::vector<std::string>{ "kept" }, files);
  plSystemTools::Glob((this->Dir + "/missing").c_str(), ".", files);
  EXPECT_EQ(std::vector<std::string>{ "kept" }, files);
  plSystemTools::Glob(this->G.c_str(), "^a\\.c$", files);
  EXPECT_EQ((std::vector<std::string>{ "kept", "a.c" }), files);
}

TEST_F(plSystemToolsGlobTest, GlobDirsExpandsEachWildcardIntoDirectories)
{
  std::string opt = this->Dir + "/opt";
  mkdir(opt.c_str(), 0755);
  mkdir((opt + "/x").c_str(), 0755);
  mkdir((opt + "/x/lib").c_str(), 0755);
  mkdir((opt + "/x/lib/deep").c_str(), 0755);
  mkdir((opt + "/y").c_str(), 0755);
  mkdir((opt + "/.hid").c_str(), 0755);
  WriteFile(opt + "/file", "not a directory");
  // A star in a real name must come back as found and not be taken for another wildcard.
  mkdir((opt + "/*star").c_str(), 0755);

  struct
  {
    std::string Pattern;
    std::vector<std::string> Paths;
  } cases[] = {
    // Every directory, whether or not it holds the rest of the path; files are left out.
    { opt + "/*/lib", { opt + "/*star/lib", opt + "/.hid/lib", opt + "/x/lib", opt + "/y/lib" } },
    { opt + "/*", { opt + "/*star", opt + "/.hid", opt + "/x", opt + "/y" } },
    { opt + "/*/*/*", { opt + "/x/lib/deep" } },
    // Without a wildcard the path comes back unchecked.
    { this->Dir + "/does/not/exist", { this->Dir + "/does/not/exist" } },
    { this->Dir + "/nothing/*/lib", {} },
    // The empty start of "/*" cannot be read.
    { "/*", {} },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Pattern);
    std::vector<std::string> files;
    plSystemTools::GlobDirs(c.Pattern.c_str(), files);
    std::vector<std::string> expected = c.Paths;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, Sorted(files));
  }
}

TEST_F(plSystemToolsGlobTest, SimpleGlobExpandsAPrefix)
{
  std::string g = this->G;
  struct
  {
    std::string Pattern;
    // 0 takes files and directories, a negative value directories only, a positive one files only.
    int Type;
    std::vector<std::string> Paths;
  } cases[] = {
    { g + "/ab*", 0, { g + "/ab.h", g + "/abc", g + "/abdir", g + "/ablink" } },
    // A link to a directory counts as a directory.
    { g + "/ab*", -1, { g + "/abdir", g + "/ablink" } },
    { g + "/ab*", 1, { g + "/ab.h", g + "/abc" } },
    // The empty prefix takes every entry but "." and "..", hidden ones too.
    { g + "/*", -1, { g + "/.hdir", g + "/abdir", g + "/ablink", g + "/sub.c" } },
    { g + "/.*", 1, { g + "/.hidden.c" } },
    { g + "/zz*", 0, {} },
    { this->Dir + "/missing/*", 0, {} },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Pattern + " type " + std::to_string(c.Type));
    // The old entry must vanish: SimpleGlob replaces the list, whereas Glob and GlobDirs take a
    // list to add to.
    std::vector<plsys::String> files = { "stale" };
    bool found = plSystemTools::SimpleGlob(c.Pattern, files, c.Type);
    EXPECT_EQ(!c.Paths.empty(), found);
    std::vector<std::string> expected = c.Paths;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, Sorted(files));
  }
}

TEST_F(plSystemToolsGlobTest, SimpleGlobNeedsAFinalStar)
{
  // The star has to be the last character; otherwise the call fails, but the list is emptied all
  // the same.
  for (const char* pattern : { "", "abc", "a*b", "*/x" }) {
    SCOPED_TRACE(pattern);
    std::vector<plsys::String> files = { "stale" };
    EXPECT_FALSE(plSystemTools::SimpleGlob(pattern, files, 0));
    EXPECT_TRUE(files.empty());
  }
}

TEST_F(plSystemToolsGlobTest, SimpleGlobAtTheRoot)
{
  // Without any "/" the root directory is listed; its own "/" is not doubled.
  for (const char* pattern : { "et*", "/et*" }) {
    SCOPED_TRACE(pattern);
    std::vector<plsys::String> files;
    EXPECT_TRUE(plSystemTools::SimpleGlob(pattern, files, -1));
    std::vector<std::string> sorted = Sorted(files);
    // Relies on the system having a directory /etc, as type -1 leaves out files.
    EXPECT_NE(sorted.end(), std::find(sorted.begin(), sorted.end(), "/etc"));
    for (const std::string& f : sorted) {
      EXPECT_EQ(0u, f.find("/et")) << f;
    }
  }
}

// md5sum prints 32 hexadecimal digits before the file name. The path stands in single quotes, so
// it must not contain one.
std::string Md5sumOfFile(const std::string& path)
{
  return Capture("md5sum '" + path + "'").substr(0, 32);
}

// Repeatable bytes that include nulls: i = 0 gives 0, i = 1 gives 131, and i = 7 gives 917 + 1 =
// 918, cut to 150.
std::string LongContent(size_t n)
{
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) {
    s[i] = static_cast<char>((i * 131 + i / 7) & 0xff);
  }
  return s;
}

TEST_F(plSystemToolsGlobTest, FileAndTextDigestsAgreeWithMd5sum)
{
  // MD5 works in blocks of 64 bytes: 4096 fills 64 of them exactly, 4097 leaves one byte over.
  const std::string contents[] = {
    "",
    "a",
    "abc",
    "The quick brown fox jumps over the lazy dog\n",
    "caf\xc3\xa9 \xe2\x82\xac",
    std::string(4096, 'x'),
    std::string(4097, 'y'),
    LongContent(100003),
  };
  int n = 0;
  for (const std::string& content : contents) {
    std::string path = this->Dir + "/digest" + std::to_string(n++);
    SCOPED_TRACE(path);
    WriteFile(path, content);
    std::string expected = Md5sumOfFile(path);
    ASSERT_EQ(32u, expected.size());

    char out[40];
    // Z is not a hexadecimal digit, so bytes that were not written can be recognised.
    std::memset(out, 'Z', sizeof(out));
    ASSERT_TRUE(plSystemTools::ComputeFileMD5(path.c_str(), out));
    EXPECT_EQ(expected, std::string(out, 32));
    // No terminating null: the caller makes its own string of 32.
    EXPECT_EQ('Z', out[32]);

    // Texts stop at their first null, so only null-free contents make a text.
    if (content.find('\0') == std::string::npos) {
      EXPECT_EQ(expected, plSystemTools::ComputeStringMD5(content.c_str()));
    }
  }
  EXPECT_EQ("d41d8cd98f00b204e9800998ecf8427e", plSystemTools::ComputeStringMD5(""));
}

TEST_F(plSystemToolsGlobTest, FileDigestFailsWithoutTouchingTheBuffer)
{
  mkdir((this->Dir + "/adir").c_str(), 0755);
  WriteFile(this->Dir + "/locked", "secret");
  chmod((this->Dir + "/locked").c_str(), 0);
  // mkdtemp makes the directory accessible to its owner alone; nobody must be able to enter it, so
  // that the file's own mode is what stops the read.
  chmod(this->Dir.c_str(), 0755);
  struct
  {
    std::string Path;
    bool AsNobody;
  } cases[] = {
    { this->Dir + "/missing", false },
    // A directory opens but cannot be read: no digest of the empty data read so far.
    { this->Dir + "/adir", false },
    { "locked", true },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Path);
    if (!c.AsNobody) {
      char out[32];
      std::memset(out, 'Z', sizeof(out));
      EXPECT_FALSE(plSystemTools::ComputeFileMD5(c.Path.c_str(), out));
      EXPECT_EQ(std::string(32, 'Z'), std::string(out, 32));
      continue;
    }
    // Root reads every file: the unreadable case runs as nobody.
    fflush(stdout);
    pid_t pid = fork();
    if (pid == 0) {
      // The directory is entered while still root, since those above it may be closed to nobody;
      // the file name in the table is therefore relative. The group changes before the user,
      // because setuid gives up the right to call setgid.
      if (chdir(this->Dir.c_str()) != 0 || setgid(65534) != 0 || setuid(65534) != 0) {
        _exit(10);
      }
      char out[32];
      std::memset(out, 'Z', sizeof(out));
      bool result = plSystemTools::ComputeFileMD5(c.Path.c_str(), out);
      // 0 means that the call failed and left the buffer alone, 1 that it succeeded, 2 that it
      // failed but changed the buffer. _exit keeps the child from returning into the test run.
      _exit(result ? 1 : (std::string(out, 32) == std::string(32, 'Z') ? 0 : 2));
    }
    int status = 0;
    ASSERT_EQ(pid, waitpid(pid, &status, 0));
    // The exit code has a meaning only if the child ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
  }
}

} // namespace
