/*
 * Checks plsys::Glob in two steps: first the conversion of a wildcard pattern to a regular
 * expression, as text and by matching names with it, then whole searches over a real directory
 * tree. The fixture builds a fresh tree for each test and makes it the working directory, since
 * relative patterns start there. Find runs a search and sorts what it gives, and Full builds the
 * sorted full paths to compare with. A Glob object keeps its settings and its count of followed
 * links from one search to the next, while its results are replaced.
 */
#include "hosys/Glob.h"

#include "hosys/RegularExpression.h"
#include "hosys/SystemTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

typedef std::vector<std::string> Strings;

TEST(GlobPatternToRegexTest, Conversions)
{
  struct Case
  {
    const char* pattern;
    // True puts ^ and $ around the expression so that it must cover the whole name: "*.txt" gives
    // ^[^/]*\.txt$, while "*.h" with false gives [^/]*\.h.
    bool whole;
    const char* regex;
  };
  // Neither * nor ? may cross a slash, hence [^/] for both. Outside brackets, whatever is not an
  // ASCII letter or digit gets a backslash, even where the expression does not need one, as in "a
  // b-c_d/e". Within brackets a leading ! turns into ^, a backslash is doubled, and a ] in first
  // place is a member of the set: "[]x]" is one complete set, but "[]" has no closing bracket left
  // and becomes two escaped characters.
  const Case cases[] = {
    { "*", true, "^[^/]*$" },
    { "?", true, "^[^/]$" },
    { "*.txt", true, "^[^/]*\\.txt$" },
    { "*.h", false, "[^/]*\\.h" },
    { "", true, "^$" },
    { "", false, "" },
    { "AbC09", true, "^AbC09$" },
    { "a b-c_d/e", true, "^a\\ b\\-c\\_d\\/e$" },
    { "x\\y", true, "^x\\\\y$" },
    { "[abc]", true, "^[abc]$" },
    { "[a-z]", true, "^[a-z]$" },
    { "[!abc]", true, "^[^abc]$" },
    { "[^abc]", true, "^[^abc]$" },
    { "[]x]", true, "^[]x]$" },
    { "[!]x]", true, "^[^]x]$" },
    { "[^]x]", true, "^[^]x]$" },
    { "[a\\b]", true, "^[a\\\\b]$" },
    { "[*?.]", true, "^[*?.]$" },
    // An unclosed bracket is an ordinary character, and so is what follows it.
    { "[abc", true, "^\\[abc$" },
    { "a[", true, "^a\\[$" },
    { "[]", true, "^\\[\\]$" },
    { "[!]", true, "^\\[\\!\\]$" },
    { "[a]b[c", true, "^[a]b\\[c$" },
    // Bytes outside ASCII are escaped, never passed to the locale's classification.
    { "\xC3\xA9", true, "^\\\xC3\\\xA9$" },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(c.regex, plsys::Glob::PatternToRegex(c.pattern, c.whole, false));
  }
  // Case is kept either way.
  EXPECT_EQ("^AbC$", plsys::Glob::PatternToRegex("AbC", true, true));
  EXPECT_EQ("^AbC$", plsys::Glob::PatternToRegex("AbC", true, false));
}

TEST(GlobPatternToRegexTest, ConvertedPatternsMatchWhatTheWildcardsMean)
{
  struct Case
  {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // A leading dot is nothing special to *, which matches ".hidden" and even the empty name, but
  // not "a/b". The pair "*.txt" and "atxt" shows that the dot of a pattern is literal.
  const Case cases[] = {
    { "*", ".hidden", true },     { "*", "", true },          { "*.txt", "a.txt", true },
    { "*.txt", "a.txt~", false }, { "*.txt", "atxt", false }, { "?", "a", true },
    { "?", "ab", false },         { "?", "", false },         { "a?c", "abc", true },
    { "[ab]", "b", true },        { "[ab]", "c", false },     { "[!abc]", "d", true },
    { "[!abc]", "a", false },     { "[^abc]", "d", true },    { "[^abc]", "c", false },
    { "[]x]", "]", true },        { "[]x]", "x", true },      { "[]x]", "y", false },
    { "[a-c]", "b", true },       { "[a-c]", "d", false },    { "[abc", "[abc", true },
    { "a\\b", "a\\b", true },     { "a.b", "axb", false },    { "a+b", "a+b", true },
    { "(x)", "(x)", true },       { "x", "X", false },        { "*", "a/b", false },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " on " + c.name);
    plsys::RegularExpression re;
    ASSERT_TRUE(re.compile(plsys::Glob::PatternToRegex(c.pattern, true, false).c_str()));
    // find looks for a match anywhere in the name, so only the anchors make "*.txt" refuse
    // "a.txt~".
    EXPECT_EQ(c.matches, re.find(c.name));
  }
}

void MakeFile(const std::string& path)
{
  std::ofstream out(path.c_str());
  out << "x\n";
}

void MakeDir(const std::string& path)
{
  ASSERT_EQ(0, mkdir(path.c_str(), 0777)) << path;
}

// The target is stored as written and is resolved from the directory that holds the link: "real"
// in l/link means l/real.
void MakeLink(const char* target, const std::string& path)
{
  ASSERT_EQ(0, symlink(target, path.c_str())) << path;
}

class GlobTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    this->Root = plsys::SystemTools::GetCurrentWorkingDirectory(true);
    // Tests that share the process share one directory; each gets its own tree below it.
    char dirTemplate[] = "globXXXXXX";
    ASSERT_NE(nullptr, mkdtemp(dirTemplate));
    // mkdtemp gives access to the owner alone; the test of the unreadable directory searches this
    // tree as another user.
    ASSERT_EQ(0, chmod(dirTemplate, 0755));
    this->Root += std::string("/") + dirTemplate;
    ASSERT_EQ(0, chdir(this->Root.c_str()));

    // The tree holds names made of pattern characters ("]x", "[y", "back\slash"), a directory that
    // looks like a text file (dir.txt), and e.txt at two depths, for the recursive searches.
    MakeDir("d");
    for (const char* f :
         { "a.txt", "b.txt", "ab.txt", ".hidden", "c.dat", "]x", "[y", "back\\slash" }) {
      MakeFile(std::string("d/") + f);
    }
    MakeDir("d/sub");
    MakeFile("d/sub/e.txt");
    MakeDir("d/sub/deep");
    MakeFile("d/sub/deep/e.txt");
    MakeFile("d/sub/deep/f.txt");
    MakeDir("d/dir.txt");
    MakeFile("d/dir.txt/g.txt");
  }

  // Goes up one level to where SetUp began, so a test that changes the directory must return to
  // Root before it ends; otherwise the next tree would be created in the wrong place.
  void TearDown() override { ASSERT_EQ(0, chdir("..")); }

  // Sorted results of one search: the order the system lists entries in is not defined.
  Strings Find(plsys::Glob& glob, const std::string& pattern)
  {
    // A search that finds nothing still succeeds, so this holds for the cases with an empty result
    // too.
    EXPECT_TRUE(glob.FindFiles(pattern));
    Strings files = glob.GetFiles();
    std::sort(files.begin(), files.end());
    return files;
  }

  // The given paths below the test's directory, sorted.
  Strings Full(std::initializer_list<const char*> names)
  {
    Strings files;
    for (const char* name : names) {
      files.push_back(this->Root + "/" + name);
    }
    std::sort(files.begin(), files.end());
    return files;
  }

  // Full path of the test's own directory, without a slash at the end.
  std::string Root;
};

struct SearchCase
{
  const char* pattern;
  // Paths below Root, in any order, because Full sorts them.
  std::initializer_list<const char*> expected;
};

TEST_F(GlobTest, WildcardsMatchOneLevelEach)
{
  const SearchCase cases[] = {
    { "d/*",
      { "d/a.txt",
        "d/b.txt",
        "d/ab.txt",
        "d/.hidden",
        "d/c.dat",
        "d/]x",
        "d/[y",
        "d/back\\slash",
        "d/sub",
        "d/dir.txt" } },
    { "d/.*", { "d/.hidden" } },
    { "d/?.txt", { "d/a.txt", "d/b.txt" } },
    { "d/??.txt", { "d/ab.txt" } },
    { "d/[ab].txt", { "d/a.txt", "d/b.txt" } },
    { "d/[!a].txt", { "d/b.txt" } },
    { "d/[^a].txt", { "d/b.txt" } },
    { "d/[]]x", { "d/]x" } },
    { "d/[y", { "d/[y" } },
    { "d/back\\slash", { "d/back\\slash" } },
    // A directory that matches the last component is a result.
    { "d/*.txt", { "d/a.txt", "d/b.txt", "d/ab.txt", "d/dir.txt" } },
    { "d/a.txt", { "d/a.txt" } },
    { "d/sub", { "d/sub" } },
    { "d/zz.txt", {} },
    { "d/*/e.txt", { "d/sub/e.txt" } },
    { "d/*/g.txt", { "d/dir.txt/g.txt" } },
    { "d/*/*/*.txt", { "d/sub/deep/e.txt", "d/sub/deep/f.txt" } },
    { "d/s*/", { "d/sub" } },
    { "d/s*//deep", { "d/sub/deep" } },
    // Intermediate components match directories only.
    { "d/a.txt/*", {} },
    { "d/nodir/*", {} },
    { "nothing*/x", {} },
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.pattern);
    plsys::Glob glob;
    // The object is used again for the full path, so results left over from this search would show
    // up as duplicates.
    EXPECT_EQ(this->Full(c.expected), this->Find(glob, c.pattern));
    // The same search given as a full path.
    EXPECT_EQ(this->Full(c.expected), this->Find(glob, this->Root + "/" + c.pattern));
  }
}

TEST_F(GlobTest, RecursionMatchesTheLastComponentAtEveryDepth)
{
  const SearchCase cases[] = {
    { "d/*.txt",
      { "d/a.txt",
        "d/b.txt",
        "d/ab.txt",
        "d/sub/e.txt",
        "d/sub/deep/e.txt",
        "d/sub/deep/f.txt",
        "d/dir.txt/g.txt" } },
    { "d/e.txt", { "d/sub/e.txt", "d/sub/deep/e.txt" } },
    { "d/sub/*", { "d/sub/e.txt", "d/sub/deep/e.txt", "d/sub/deep/f.txt" } },
    { "d/*/e.txt", { "d/sub/e.txt", "d/sub/deep/e.txt" } },
    { "d/deep", {} }, // directories are never results of recursion
    { "d/nodir/*", {} },
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.pattern);
    plsys::Glob glob;
    glob.SetRecursive(true);
    EXPECT_TRUE(glob.GetRecursive());
    EXPECT_EQ(this->Full(c.expected), this->Find(glob, c.pattern));
  }
}

TEST_F(GlobTest, ResultsAreFullPathsWithoutDoubledSlashes)
{
  plsys::Glob glob;
  glob.SetRecursive(true);
  Strings files = this->Find(glob, "d/*");
  // Eight files directly in d, three below d/sub and one in d/dir.txt.
  EXPECT_EQ(12u, files.size());
  for (const std::string& f : files) {
    EXPECT_EQ(0u, f.find(this->Root + "/")) << f;
    EXPECT_EQ(std::string::npos, f.find("//")) << f;
  }
}

TEST_F(GlobTest, RelativeBase)
{
  plsys::Glob glob;
  EXPECT_EQ(nullptr, glob.GetRelative());
  std::string base = this->Root + "/d";
  glob.SetRelative(base.c_str());
  EXPECT_EQ(base, glob.GetRelative());
  EXPECT_EQ(Strings({ "a.txt", "ab.txt", "b.txt", "dir.txt" }), this->Find(glob, "d/*.txt"));
  // Without recursion each wildcard stands for exactly one level, so sub/e.txt is too shallow to
  // match.
  EXPECT_EQ(Strings({ "sub/deep/e.txt", "sub/deep/f.txt" }), this->Find(glob, "d/*/*/*"));

  glob.SetRecursive(true);
  EXPECT_EQ(Strings({ "sub/deep/e.txt", "sub/e.txt" }), this->Find(glob, "d/e.txt"));

  // A null base brings back full paths.
  glob.SetRelative(nullptr);
  EXPECT_EQ(nullptr, glob.GetRelative());
  EXPECT_EQ(this->Full({ "d/sub/e.txt", "d/sub/deep/e.txt" }), this->Find(glob, "d/e.txt"));
}

TEST_F(GlobTest, SymbolicLinks)
{
  MakeDir("l");
  MakeDir("l/real");
  MakeFile("l/real/g.txt");
  MakeLink("real", "l/link");
  MakeLink("real/g.txt", "l/filelink");
  MakeLink("nowhere", "l/broken");

  plsys::Glob glob;
  EXPECT_TRUE(glob.GetFollowSymlinks());
  EXPECT_EQ(0, glob.GetSymlinksFollowed());
  glob.SetRecursive(true);
  // A link to a file and a broken link are listed like files. The link to a directory is not
  // listed itself; its content appears under the link's name.
  const Strings followed = this->Full({ "l/real/g.txt", "l/link/g.txt", "l/filelink", "l/broken" });
  EXPECT_EQ(followed, this->Find(glob, "l/*"));
  EXPECT_EQ(1, glob.GetSymlinksFollowed());
  // The count adds up over searches.
  EXPECT_EQ(followed, this->Find(glob, "l/*"));
  EXPECT_EQ(2, glob.GetSymlinksFollowed());

  plsys::Glob noFollow;
  noFollow.SetFollowSymlinks(false);
  EXPECT_FALSE(noFollow.GetFollowSymlinks());
  noFollow.SetRecursive(true);
  // With following off, l/link is neither entered nor listed, as recursion gives no directories.
  EXPECT_EQ(this->Full({ "l/real/g.txt", "l/filelink", "l/broken" }), this->Find(noFollow, "l/*"));
  EXPECT_EQ(0, noFollow.GetSymlinksFollowed());

  // Without recursion a link to a directory is an entry like any other, and intermediate
  // components pass through it whatever the follow flag says.
  noFollow.SetRecursive(false);
  EXPECT_EQ(this->Full({ "l/real", "l/link", "l/filelink", "l/broken" }),
            this->Find(noFollow, "l/*"));
  EXPECT_EQ(this->Full({ "l/real/g.txt", "l/link/g.txt" }), this->Find(noFollow, "l/*/g.txt"));
  EXPECT_EQ(0, noFollow.GetSymlinksFollowed());
}

TEST_F(GlobTest, RecursionStopsAtLinkCycles)
{
  MakeDir("c");
  MakeFile("c/f.txt");
  MakeDir("c/sub");
  MakeFile("c/sub/g.txt");
  // This link and the next both lead back to c, the directory being searched.
  MakeLink("..", "c/sub/up");
  MakeLink(".", "c/self");
  // A link to a directory that is not an ancestor is still followed.
  MakeLink("sub", "c/side");

  plsys::Glob glob;
  glob.SetRecursive(true);
  // Entering up or self would repeat c without end, so both are skipped and do not count as
  // followed. Only side counts, and g.txt appears a second time under its name.
  EXPECT_EQ(this->Full({ "c/f.txt", "c/sub/g.txt", "c/side/g.txt" }), this->Find(glob, "c/*"));
  EXPECT_EQ(1, glob.GetSymlinksFollowed());

  // A cycle through the starting directory of the recursion, reached by a link.
  MakeLink(".", "c/sub/loop");
  // The search starts in c/side, which is really c/sub, and loop points to that same directory. It
  // must be recognised although the start was reached under another name, or g.txt would be found
  // again below loop.
  EXPECT_EQ(this->Full({ "c/side/g.txt" }), this->Find(glob, "c/side/g.txt"));
}

TEST_F(GlobTest, TildeAndRootPatterns)
{
  // No home-directory expansion: "~" stays a literal first component.
  MakeFile("homefile");
  // If "~" were expanded, the pattern would now find homefile, so the empty result proves that it
  // is not.
  setenv("HOME", this->Root.c_str(), 1);
  plsys::Glob glob;
  EXPECT_EQ(Strings(), this->Find(glob, "~/home*"));

  // The root alone leaves no component to match.
  EXPECT_EQ(Strings(), this->Find(glob, "/"));

  // From the root directory the relative pattern must give "/tmp", with one slash, just as the
  // full pattern does.
  ASSERT_EQ(0, chdir("/"));
  Strings rel = this->Find(glob, "tm?");
  Strings full = this->Find(glob, "/tm?");
  ASSERT_EQ(0, chdir(this->Root.c_str()));
  EXPECT_NE(rel.end(), std::find(rel.begin(), rel.end(), "/tmp"));
  EXPECT_EQ(full, rel);
}

TEST_F(GlobTest, BadComponentPrintsTheEngineMessageAndMatchesNothing)
{
  plsys::Glob glob;
  testing::internal::CaptureStdout();
  // The bracket is closed, so it reaches the expression as a set, and the engine refuses its
  // reversed range. The search itself still succeeds, as Find checks; the message goes to standard
  // output, which is captured from before the search.
  Strings files = this->Find(glob, "d/[z-a]");
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(Strings(), files);
  EXPECT_NE(std::string::npos, out.find("RegularExpression::compile(): Invalid range in []."))
    << out;
}

TEST_F(GlobTest, UnreadableDirectoryContributesNothing)
{
  MakeDir("u");
  MakeDir("u/open");
  MakeFile("u/open/x");
  MakeDir("u/locked");
  MakeFile("u/locked/y");
  // Without any permission the directory can still be seen in u, but its content cannot be listed,
  // so y must be absent while x is found.
  ASSERT_EQ(0, chmod("u/locked", 0));
  const Strings expected = this->Full({ "u/open/x" });

  if (geteuid() != 0) {
    plsys::Glob glob;
    EXPECT_EQ(expected, this->Find(glob, "u/*/*"));
    // The permissions are given back so that the tree can be deleted later.
    chmod("u/locked", 0755);
    return;
  }

  // Root reads everything: search as an ordinary user in a child process, which must be able
  // to reach the test's directory.
  ASSERT_EQ(0, chmod("..", 0755));
  pid_t pid = fork();
  ASSERT_NE(-1, pid);
  if (pid == 0) {
    // The group has to change first: once the user is no longer root, the process may not change
    // its group.
    if (setgid(65534) != 0 || setuid(65534) != 0) {
      _exit(2);
    }
    plsys::Glob glob;
    bool ok = glob.FindFiles(this->Root + "/u/*/*");
    Strings files = glob.GetFiles();
    // The child reports through its exit code: 0 for the expected list, 1 for another result, 2 if
    // it could not change user. A failed expectation in the child would not reach the parent, and
    // _exit leaves without running the exit handlers inherited from the test program.
    _exit(ok && files == expected ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(pid, waitpid(pid, &status, 0));
  // Done before the child's status is checked, so a failed search does not leave the directory
  // locked.
  chmod("u/locked", 0755);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status));
}

} // namespace
