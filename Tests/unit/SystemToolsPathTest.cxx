// Path syntax, full and relative paths and the translation table of plsys::SystemTools.
#include "hosys/SystemTools.h"

#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using plsys::SystemTools;

namespace {

using plTesting::ScopedEnv;

// Re-executed by the start-up tests with PLSYS_PATHTEST_PROBE set: prints what the translation
// table built before main makes of the current directory and of the path in that variable, and
// leaves before any test runs.  The manager of this unit is constructed first, so the table is
// ready here.
struct StartupProbe
{
  StartupProbe()
  {
    // In an ordinary run the variable is unset and the constructor does nothing, so one binary
    // serves both as the test program and as the child that RunStartupProbe starts.
    const char* probe = getenv("PLSYS_PATHTEST_PROBE");
    if (!probe) {
      return;
    }
    // StartupUsesLogicalDirectoryFromPWD reads these lines by position: logical directory,
    // physical directory, collapsed probe path. They are split at newlines, so a path containing
    // one would upset the count.
    std::string out = SystemTools::GetCurrentWorkingDirectory(true) + "\n" +
      SystemTools::GetCurrentWorkingDirectory(false) + "\n" + SystemTools::CollapseFullPath(probe) +
      "\n";
    // Plain system calls keep stdio and the static destructors out of it, since this runs in the
    // middle of static construction. A short or failed write ends in status 1, which the parent's
    // status check reports.
    ssize_t written = write(STDOUT_FILENO, out.data(), out.size());
    _exit(written == static_cast<ssize_t>(out.size()) ? 0 : 1);
  }
} startupProbe;

// A fresh directory below the current one, in its physical form.
std::string MakeTempDir()
{
  // mkdtemp writes the final name over the X characters, so the template has to be a modifiable
  // array, not a pointer to a literal.
  char tmpl[] = "pathtest.XXXXXX";
  EXPECT_NE(mkdtemp(tmpl), nullptr);
  // A link on the way here would make later comparisons with the physical current directory fail;
  // realpath removes it. With a null second argument it allocates the result, hence the free. On
  // failure free gets null, which it accepts, and the name stays empty.
  char* real = realpath(tmpl, nullptr);
  std::string dir = real ? real : "";
  std::free(real);
  return dir;
}

// Creates path and its missing parents. A failing assertion returns from this helper alone; the
// calling test goes on.
void MakeDirs(const std::string& path)
{
  std::string partial;
  // Starting at 1 keeps the leading slash from producing an empty prefix: "/a/b" leads to mkdir of
  // "/a" at position 2 and of "/a/b" at position 4. The results are ignored because mkdir fails
  // for prefixes that exist; the stat below decides.
  for (size_t pos = 1; pos <= path.size(); ++pos) {
    if (pos == path.size() || path[pos] == '/') {
      partial = path.substr(0, pos);
      mkdir(partial.c_str(), 0777);
    }
  }
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0) << path;
}

// Goes back to the directory it was made in, also when a test fails half-way.
class CwdGuard
{
public:
  // Saves the physical directory, since a logical name from the translation table need not exist
  // on disk. Make the guard before the first ChangeDirectory of a test.
  CwdGuard()
    : Saved(SystemTools::GetCurrentWorkingDirectory(false))
  {
  }
  ~CwdGuard() { EXPECT_EQ(SystemTools::ChangeDirectory(Saved.c_str()), 0); }

private:
  std::string Saved;
};

// Asks the user database, so the tests need not assume where root lives. An unknown user or an
// entry without a directory gives an empty string.
std::string HomeOf(const char* user)
{
  struct passwd* pw = getpwnam(user);
  return pw && pw->pw_dir ? pw->pw_dir : "";
}

// ---- Path syntax ------------------------------------------------------------------------

TEST(SystemToolsPathSyntax, ConvertToUnixSlashes)
{
  struct Case
  {
    const char* home; // null: HOME unset
    const char* in;
    std::string out;
  };
  const std::string rootHome = HomeOf("root");
  // Double slashes are the subtle part. A leading pair survives in "//srv/share", but a later
  // forward pair makes both shrink, so "//a//b" becomes "/a/b". A pair written as backslashes
  // inside a name part stays double, as "a//b", and three slashes lose just one. A backslash
  // before a blank is an escape and is not converted.
  const Case cases[] = {
    { "/home/u", "/a//b/", "/a/b" },
    { "/home/u", "a///b", "a//b" },
    { "/home/u", "//srv/share", "//srv/share" },
    { "/home/u", "//a//b", "/a/b" },
    { "/home/u", "/", "/" },
    { "/home/u", "//", "/" },
    { "/home/u", "d:/", "d:/" },
    { "/home/u", "d:", "d:" },
    { "/home/u", "c:\\dir\\", "c:/dir" },
    { "/home/u", "a\\ b", "a\\ b" },
    { "/home/u", "a\\b\\", "a/b" },
    { "/home/u", "a\\\\b", "a//b" },
    { "/home/u", "x//y\\\\z", "x/y/z" },
    { "/home/u", "\\\\server\\x", "//server/x" },
    { "/home/u", "a/", "a" },
    { "/home/u", "ab//", "ab" },
    { "/home/u", "", "" },
    { "/home/u", "~", "/home/u" },
    { "/home/u", "~/x", "/home/u/x" },
    { "/home/u/", "~/x", "/home/u//x" },
    { "/home/u", "a/~/x", "a/~/x" },
    { nullptr, "~", "~" },
    { nullptr, "~/x", "~/x" },
    { "/home/u", "~root/x", rootHome + "/x" },
    { "/home/u", "~no-such-user-plsys/x", "~no-such-user-plsys/x" },
  };
  for (const Case& c : cases) {
    // Needs a name: an unnamed temporary would be destroyed before the conversion looks at HOME.
    ScopedEnv home("HOME", c.home);
    std::string path = c.in;
    SystemTools::ConvertToUnixSlashes(path);
    EXPECT_EQ(path, c.out) << "input \"" << c.in << "\"";
  }
}

TEST(SystemToolsPathSyntax, OutputPaths)
{
  struct Case
  {
    const char* in;
    const char* unixOut;
    const char* windowsOut;
  };
  // The Unix form escapes blanks and the Windows form quotes the whole path; blanks already
  // escaped and paths already quoted are not treated twice in those ways. A leading double slash
  // is kept, later runs shrink to one. After an opening quote the two forms part: "//a" in quotes
  // keeps its pair for Windows and loses it for Unix.
  const Case cases[] = {
    { "///a", "//a", "\\\\a" },
    { "p//q///r", "p/q/r", "p\\q\\r" },
    { "/a/b", "/a/b", "\\a\\b" },
    { "//srv//x", "//srv/x", "\\\\srv\\x" },
    { "a/", "a/", "a\\" },
    { "a", "a", "a" },
    { "/", "/", "\\" },
    { "", "", "" },
    { "a b", "a\\ b", "\"a b\"" },
    { "a  b", "a\\ \\ b", "\"a  b\"" },
    { " x", "\\ x", "\" x\"" },
    { "a\\ b", "a\\ b", "\"a\\ b\"" },
    { "a\\\\b", "a\\\\b", "a\\b" },
    { "\"a b\"", "\"a\\ b\"", "\"a b\"" },
    { "\"//a\"", "\"/a\"", "\"\\\\a\"" },
    { "\"", "\"", "\"" },
    { "\"/", "\"/", "\"\\" },
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SystemTools::ConvertToUnixOutputPath(c.in), c.unixOut) << c.in;
    EXPECT_EQ(SystemTools::ConvertToOutputPath(c.in), c.unixOut) << c.in;
    EXPECT_EQ(SystemTools::ConvertToWindowsOutputPath(c.in), c.windowsOut) << c.in;
  }
}

TEST(SystemToolsPathSyntax, SplitPathRootComponent)
{
  struct Case
  {
    const char* in;
    const char* root;
    const char* rest;
  };
  // The root comes back with forward slashes, and a bare "~" or "~u" gains a closing one. "d:x"
  // has the root "d:" without a slash, which keeps it distinct from "d:/x". A user name ends at a
  // forward slash, not at a backslash, so "~u\v/x" has the root "~u\v/".
  const Case cases[] = {
    { "//srv/x", "//", "srv/x" },
    { "\\\\srv\\x", "//", "srv\\x" },
    { "/a", "/", "a" },
    { "\\a", "/", "a" },
    { "c:/x", "c:/", "x" },
    { "C:\\x", "C:/", "x" },
    { "d:x", "d:", "x" },
    { "d:", "d:", "" },
    { "~", "~/", "" },
    { "~/x/y", "~/", "x/y" },
    { "~u/x", "~u/", "x" },
    { "~u\\v/x", "~u\\v/", "x" },
    { "a/b", "", "a/b" },
    { "", "", "" },
    { ":x", "", ":x" },
  };
  for (const Case& c : cases) {
    // The preset value shows that the root is overwritten even when the path has none.
    std::string root = "junk";
    const char* rest = SystemTools::SplitPathRootComponent(c.in, &root);
    EXPECT_EQ(root, c.root) << c.in;
    EXPECT_STREQ(rest, c.rest) << c.in;
    EXPECT_STREQ(SystemTools::SplitPathRootComponent(c.in), c.rest) << c.in;
  }
}

TEST(SystemToolsPathSyntax, SplitAndJoinWithoutExpansion)
{
  struct Case
  {
    const char* in;
    std::vector<std::string> components;
    const char* joined;
  };
  // The first component is the root, empty for a relative path, and a trailing slash leaves an
  // empty last component that lets JoinPath restore it. Joining is not an exact inverse:
  // backslashes come back as slashes, and "~" as "~/".
  const Case cases[] = {
    { "/a/b", { "/", "a", "b" }, "/a/b" },
    { "a/b", { "", "a", "b" }, "a/b" },
    { "", { "" }, "" },
    { "/", { "/" }, "/" },
    { "a/", { "", "a", "" }, "a/" },
    { "a//b", { "", "a", "", "b" }, "a//b" },
    { "//srv/x", { "//", "srv", "x" }, "//srv/x" },
    { "\\\\srv\\x", { "//", "srv", "x" }, "//srv/x" },
    { "\\a\\b", { "/", "a", "b" }, "/a/b" },
    { "c:/x", { "c:/", "x" }, "c:/x" },
    { "c:\\x\\", { "c:/", "x", "" }, "c:/x/" },
    { "d:x", { "d:", "x" }, "d:x" },
    { "~", { "~/" }, "~/" },
    { "~/x", { "~/", "x" }, "~/x" },
    { "~u", { "~u/" }, "~u/" },
    { "~u/x/", { "~u/", "x", "" }, "~u/x/" },
    { "/a/../b/.", { "/", "a", "..", "b", "." }, "/a/../b/." },
  };
  for (const Case& c : cases) {
    // SplitPath replaces the old contents, unlike Split further down, which appends to them.
    std::vector<std::string> components = { "stale" };
    SystemTools::SplitPath(c.in, components, false);
    EXPECT_EQ(components, c.components) << c.in;
    EXPECT_EQ(SystemTools::JoinPath(components), c.joined) << c.in;
  }
}

TEST(SystemToolsPathSyntax, JoinPathRange)
{
  // JoinPath puts no slash between the first two elements, as it takes the first for a root. A
  // range that starts at "a" therefore gives "ab/c"; pass ranges that begin with the root
  // component.
  const std::vector<std::string> v = { "/", "a", "b", "c" };
  EXPECT_EQ(SystemTools::JoinPath(v.begin(), v.end()), "/a/b/c");
  EXPECT_EQ(SystemTools::JoinPath(v.begin(), v.begin() + 2), "/a");
  EXPECT_EQ(SystemTools::JoinPath(v.begin() + 1, v.end()), "ab/c");
  EXPECT_EQ(SystemTools::JoinPath(v.begin(), v.begin()), "");
}

TEST(SystemToolsPathSyntax, SplitPathExpandsHome)
{
  struct Case
  {
    const char* home;
    const char* in;
    std::vector<std::string> components;
  };
  // When no home is known, through an unset or empty HOME or an unknown user, the tilde part is
  // dropped and the result is relative: "~/x" becomes { "", "x" }. A trailing slash in HOME adds
  // no empty component.
  const Case cases[] = {
    { "/home/u", "~/x", { "/", "home", "u", "x" } },
    { "/home/u/", "~/x", { "/", "home", "u", "x" } },
    { "/home/u", "~", { "/", "home", "u" } },
    { nullptr, "~/x", { "", "x" } },
    { "", "~/x", { "", "x" } },
    // The root's own slash is kept, so the result stays a full path.
    { "/", "~/x", { "/", "x" } },
    // A home directory beginning with "~" is not expanded a second time.
    { "~/loop", "~/x", { "~/", "loop", "x" } },
    { "/home/u", "~no-such-user-plsys/x", { "", "x" } },
    { "/home/u", "/a/~/b", { "/", "a", "~", "b" } },
  };
  for (const Case& c : cases) {
    ScopedEnv home("HOME", c.home);
    std::vector<std::string> components;
    SystemTools::SplitPath(c.in, components, true);
    EXPECT_EQ(components, c.components) << c.in << " with HOME " << (c.home ? c.home : "unset");
  }

  std::string rootHome = HomeOf("root");
  ASSERT_FALSE(rootHome.empty());
  std::vector<std::string> expected;
  SystemTools::SplitPath(rootHome.c_str(), expected, false);
  expected.push_back("x");
  std::vector<std::string> components;
  // Leaving out the last argument has to mean expansion; without it the first component would be
  // "~root/".
  SystemTools::SplitPath("~root/x", components);
  EXPECT_EQ(components, expected);
}

TEST(SystemToolsPathSyntax, SplitText)
{
  struct Case
  {
    const char* in;
    std::vector<std::string> pieces;
    bool endedWithSeparator;
  };
  // The result is true if the text ended with the separator or was empty. The final separator
  // closes a piece and does not open another, so "a," gives one piece and "," gives one empty
  // piece.
  const Case byComma[] = {
    { "a,,b", { "a", "", "b" }, false },
    { "a,", { "a" }, true },
    { "", {}, true },
    { ",", { "" }, true },
    { ",a", { "", "a" }, false },
    { "abc", { "abc" }, false },
  };
  for (const Case& c : byComma) {
    std::vector<std::string> pieces = { "kept" };
    EXPECT_EQ(SystemTools::Split(c.in, pieces, ','), c.endedWithSeparator) << c.in;
    std::vector<std::string> expected = { "kept" };
    expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
    EXPECT_EQ(pieces, expected) << c.in;
  }
  // A carriage return is removed just where a newline follows it: "two\r" at the end of the text
  // and "x\ry" keep theirs.
  const Case byLine[] = {
    { "one\r\ntwo\n", { "one", "two" }, true },
    { "one\r\ntwo\r", { "one", "two\r" }, false },
    { "a\n\nb", { "a", "", "b" }, false },
    { "\r\n", { "" }, true },
    { "x\ry\n", { "x\ry" }, true },
    { "", {}, true },
  };
  for (const Case& c : byLine) {
    std::vector<std::string> lines;
    EXPECT_EQ(SystemTools::Split(c.in, lines), c.endedWithSeparator) << c.in;
    EXPECT_EQ(lines, c.pieces) << c.in;
  }
}

TEST(SystemToolsPathSyntax, FileNameParts)
{
  struct Case
  {
    const char* in;
    const char* path;
    const char* name;
    const char* ext;
    const char* lastExt;
    const char* withoutExt;
    const char* withoutLastExt;
  };
  // The long extension starts at the first dot of the name and the last extension at the last dot,
  // so "c.d." yields ".d." and ".". Dots in directories do not count. For "a\b.c" the directory
  // functions split at the backslash while the name functions keep it in the name.
  const Case cases[] = {
    { "/d.x/archive.tar.gz", "/d.x", "archive.tar.gz", ".tar.gz", ".gz", "archive", "archive.tar" },
    { ".profile", "", ".profile", ".profile", ".profile", "", "" },
    { "a", "", "a", "", "", "a", "a" },
    { "/a", "/", "a", "", "", "a", "a" },
    { "a/b/", "a", "", "", "", "", "" },
    { "/", "/", "", "", "", "", "" },
    { "d:/x.c", "d:/", "x.c", ".c", ".c", "x", "x" },
    { "d:/a/x", "d:/a", "x", "", "", "x", "x" },
    { "a\\b.c", "a", "a\\b.c", ".c", ".c", "a\\b", "a\\b" },
    { "//srv/x", "//srv", "x", "", "", "x", "x" },
    { "a//b/c.d.", "a/b", "c.d.", ".d.", ".", "c", "c.d" },
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SystemTools::GetFilenamePath(c.in), c.path) << c.in;
    EXPECT_EQ(SystemTools::GetParentDirectory(c.in), c.path) << c.in;
    EXPECT_EQ(SystemTools::GetFilenameName(c.in), c.name) << c.in;
    EXPECT_EQ(SystemTools::GetFilenameExtension(c.in), c.ext) << c.in;
    EXPECT_EQ(SystemTools::GetFilenameLastExtension(c.in), c.lastExt) << c.in;
    EXPECT_EQ(SystemTools::GetFilenameWithoutExtension(c.in), c.withoutExt) << c.in;
    EXPECT_EQ(SystemTools::GetFilenameWithoutLastExtension(c.in), c.withoutLastExt) << c.in;
  }
}

TEST(SystemToolsPathSyntax, FileIsFullPath)
{
  struct Case
  {
    const char* in;
    bool full;
  };
  // "d:/x" is not a full path here, although SplitPathRootComponent splits a drive root off such a
  // path. Both tilde forms count as full before any expansion.
  const Case cases[] = {
    { "/x", true }, { "~", true },    { "~user/x", true }, { "d:/x", false },
    { "", false },  { "\\x", false }, { "x/y", false },    { "./x", false },
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SystemTools::FileIsFullPath(c.in), c.full) << c.in;
  }
  EXPECT_FALSE(SystemTools::FileIsFullPath(nullptr));
}

TEST(SystemToolsPathSyntax, IsSubDirectory)
{
  struct Case
  {
    const char* candidate;
    const char* dir;
    bool sub;
  };
  // The relation is strict and goes by whole names: "/a" is not below itself, and "/a/bc" is not
  // below "/a/b". An empty directory contains nothing.
  const Case cases[] = {
    { "/a/b", "/a", true },
    { "/a", "/a", false },
    { "/a/bc", "/a/b", false },
    { "/a/b", "/", true },
    { "/a/b", "", false },
    { "/a/b/c/d", "/a/b", true },
    { "/a/b/", "/a/", true },
    { "/a\\b", "/a", true },
    { "a/b", "a", true },
    { "a", "/", false },
    { "/a", "/a/b", false },
    // Its parent is itself: the walk must stop instead of looping.
    { "d:/", "ab", false },
    { "d:/x", "q", false },
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SystemTools::IsSubDirectory(c.candidate, c.dir), c.sub)
      << c.candidate << " in " << c.dir;
  }
}

TEST(SystemToolsPathSyntax, IsSubDirectoryStopsOnSelfExpandingHome)
{
  // With this HOME, expanding "~/h" gives "~/h/h", whose parent is "~/h" again. A walk upwards
  // that expands at each step never gets shorter and has to stop when the parent repeats.
  ScopedEnv home("HOME", "~/h");
  EXPECT_FALSE(SystemTools::IsSubDirectory("~/x", "q"));
}

// ---- Full and relative paths ------------------------------------------------------------

TEST(SystemToolsFullPath, CollapseWithBase)
{
  struct Case
  {
    const char* path;
    const char* base; // null: the current directory
    const char* out;
  };
  // A ".." at the root is dropped, so "../../x/y" from "/b" gives "/x/y". The base is ignored for
  // a path with a root of its own, drives included. A relative base is not completed with the
  // current directory: "x" from "b" stays "b/x".
  const Case cases[] = {
    { "/a/./b/../k", nullptr, "/a/k" },
    { "/a//b/", nullptr, "/a/b" },
    { "a/b", "/x", "/x/a/b" },
    { "../y", "/x/z", "/x/y" },
    { "/..", nullptr, "/" },
    { "/../a/b", nullptr, "/a/b" },
    { "../../x/y", "/b", "/x/y" },
    { "x", "b", "b/x" },
    { "../../x", "b", "x" },
    { "a/./b", "/x/./y/", "/x/y/a/b" },
    { "/a/b/../../..", "/ignored", "/" },
    { "//srv/x/../y", nullptr, "//srv/y" },
    { "c:/x/../y", nullptr, "c:/y" },
    { "", "/base/dir", "/base/dir" },
    { ".", "/base", "/base" },
    { "a\\b\\..\\c", "/x", "/x/a/c" },
  };
  for (const Case& c : cases) {
    std::string out = c.base ? SystemTools::CollapseFullPath(c.path, c.base)
                             : SystemTools::CollapseFullPath(c.path);
    EXPECT_EQ(out, c.out) << c.path << " from " << (c.base ? c.base : "(cwd)");
  }
}

TEST(SystemToolsFullPath, CollapseRelativeToCurrentDirectory)
{
  // The logical form is the right one to compare with, because CollapseFullPath also applies the
  // translation table.
  const std::string cwd = SystemTools::GetCurrentWorkingDirectory(true);
  ASSERT_TRUE(SystemTools::FileIsFullPath(cwd.c_str()));
  EXPECT_EQ(SystemTools::CollapseFullPath(""), cwd);
  EXPECT_EQ(SystemTools::CollapseFullPath("a/../b/./c"), cwd + "/b/c");
  EXPECT_EQ(SystemTools::CollapseFullPath("x", nullptr), cwd + "/x");
  {
    ScopedEnv home("HOME", "/home/u");
    EXPECT_EQ(SystemTools::CollapseFullPath("~/x"), "/home/u/x");
    // The home directory is put in before ".." is worked out, which turns "/home/u/../v" into
    // "/home/v".
    EXPECT_EQ(SystemTools::CollapseFullPath("~/../v"), "/home/v");
  }
  {
    ScopedEnv home("HOME", nullptr);
    // Without HOME the tilde is dropped, which leaves a relative "x" to be completed from the
    // current directory.
    EXPECT_EQ(SystemTools::CollapseFullPath("~/x"), cwd + "/x");
  }
}

TEST(SystemToolsFullPath, RelativePath)
{
  struct Case
  {
    const char* from;
    const char* to;
    const char* out;
  };
  // The source counts as a directory. From "/a/b/k" to "/a/d/e" the shared part is "/a", the
  // remaining "b" and "k" become "../../", and "d/e" follows. With nothing left to append the
  // trailing slash stays, as in "../../". Different roots, such as "~/" and "/", give the target
  // itself.
  const Case cases[] = {
    { "/a/b/k", "/a/d/e", "../../d/e" },
    { "/a/b", "/a/b", "" },
    { "/a/b", "/a/b/k", "k" },
    { "/a/b/k", "/a", "../../" },
    { "/x", "/y", "../y" },
    { "/", "/a", "a" },
    { "a/b", "/a/b", "" },
    { "/a/b", "a/b", "" },
    { "~/a", "/b", "/b" },
    { "~/a/b", "~/a/c", "../c" },
    { "/A/b", "/a/b", "../../a/b" },
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SystemTools::RelativePath(c.from, c.to), c.out) << c.from << " -> " << c.to;
  }
}

TEST(SystemToolsFullPath, RealPathAndDirectoryChanges)
{
  const std::string t = MakeTempDir();
  MakeDirs(t + "/real/sub");
  // The link's target is relative, so it is resolved from the directory that holds the link.
  ASSERT_EQ(symlink("real", (t + "/link").c_str()), 0);

  // The link is followed before ".." applies: link/sub is real/sub, whose parent is real. A path
  // that does not exist comes back unchanged.
  EXPECT_EQ(SystemTools::GetRealPath((t + "/link/sub/..").c_str()), t + "/real");
  EXPECT_EQ(SystemTools::GetRealPath((t + "/missing/x").c_str()), t + "/missing/x");
  // Lexical: the link is not resolved.
  EXPECT_EQ(SystemTools::CollapseFullPath((t + "/link/sub/..").c_str()), t + "/link");
  EXPECT_EQ(SystemTools::GetActualCaseForPath("/A/b"), "/A/b");
  std::string shortPath;
  EXPECT_TRUE(SystemTools::GetShortPath("/a b/c", shortPath));
  EXPECT_EQ(shortPath, "/a b/c");

  CwdGuard back;
  EXPECT_EQ(SystemTools::ChangeDirectory((t + "/missing").c_str()), -1);
  ASSERT_EQ(SystemTools::ChangeDirectory((t + "/real/sub").c_str()), 0);
  EXPECT_EQ(SystemTools::GetCurrentWorkingDirectory(false), t + "/real/sub");
}

TEST(SystemToolsFullPath, CurrentDirectoryOfAnyLength)
{
  const std::string t = MakeTempDir();
  CwdGuard back;
  ASSERT_EQ(SystemTools::ChangeDirectory(t.c_str()), 0);
  std::string expected = t;
  // One name has 200 bytes, below the usual limit of 255 for a single name. Each round adds 201
  // bytes with its slash, so the loop ends below 3701, still under the 4096 of Linux for a whole
  // path.
  const std::string name(200, 'd');
  // Well beyond the 2048 bytes a fixed buffer would hold.
  while (expected.size() < 3500) {
    ASSERT_EQ(mkdir(name.c_str(), 0777), 0);
    ASSERT_EQ(SystemTools::ChangeDirectory(name.c_str()), 0);
    expected += "/" + name;
  }
  EXPECT_EQ(SystemTools::GetCurrentWorkingDirectory(false), expected);
  EXPECT_EQ(SystemTools::GetCurrentWorkingDirectory(true), expected);
  // Nothing named "x" exists here; the collapse works on the text alone.
  EXPECT_EQ(SystemTools::CollapseFullPath("x/.."), expected);
}

TEST(SystemToolsFullPathDeathTest, NoCurrentDirectory)
{
  const std::string t = MakeTempDir();
  const std::string gone = t + "/gone";
  // Runs in the child of the death test, so the parent keeps its directory. Removing the directory
  // the process stands in makes getcwd fail. Status 7 keeps a failed setup apart from the expected
  // status 1.
  auto leave = [&gone] {
    if (mkdir(gone.c_str(), 0777) != 0 || chdir(gone.c_str()) != 0 || rmdir(gone.c_str()) != 0) {
      std::_Exit(7);
    }
  };
  EXPECT_EXIT(
    {
      leave();
      SystemTools::GetCurrentWorkingDirectory(false);
    },
    ::testing::ExitedWithCode(1),
    "^No current working directory\n$");
  // A relative path needs the current directory to be completed, so it ends in the same exit. The
  // anchored pattern allows no further output on stderr.
  EXPECT_EXIT(
    {
      leave();
      SystemTools::CollapseFullPath("relative");
    },
    ::testing::ExitedWithCode(1),
    "^No current working directory\n$");
}

// ---- Translation table ------------------------------------------------------------------

TEST(SystemToolsTranslation, EntriesMapWholeDirectoryNames)
{
  // The translation table outlives a test, so each test here adds entries below a fresh directory,
  // where those of other tests cannot match.
  const std::string t = MakeTempDir();
  MakeDirs(t + "/export/home");
  // The first argument is the directory on disk, the second the name to show for it. The second is
  // not created here and need not exist.
  SystemTools::AddTranslationPath((t + "/export/home").c_str(), (t + "/home").c_str());

  struct Case
  {
    std::string in;
    std::string out;
  };
  // Dots are resolved before the lookup, so "/export/./home/a/../b" matches as "/export/home/b".
  // "/export/homes" merely shares leading characters with the entry and stays.
  const Case cases[] = {
    { t + "/export/home/u", t + "/home/u" },        { t + "/export/home", t + "/home" },
    { t + "/export/home/", t + "/home" },           { t + "/export/homes", t + "/export/homes" },
    { t + "/export/./home/a/../b", t + "/home/b" }, { t + "/export", t + "/export" },
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SystemTools::CollapseFullPath(c.in.c_str()), c.out) << c.in;
  }
  for (const char* unchanged : { "", "/", "a" }) {
    std::string path = unchanged;
    SystemTools::CheckTranslationPath(path);
    EXPECT_EQ(path, unchanged);
  }
  std::string direct = t + "/export/home/x";
  SystemTools::CheckTranslationPath(direct);
  EXPECT_EQ(direct, t + "/home/x");
}

TEST(SystemToolsTranslation, EntriesApplyInKeyOrder)
{
  const std::string t1 = MakeTempDir();
  MakeDirs(t1 + "/a");
  MakeDirs(t1 + "/b");
  // The entry for "/a" is applied before the one for "/b", so "/a/x" turns into "/b/x" and then
  // into "/k/x".
  SystemTools::AddTranslationPath((t1 + "/a").c_str(), (t1 + "/b").c_str());
  SystemTools::AddTranslationPath((t1 + "/b").c_str(), (t1 + "/k").c_str());
  EXPECT_EQ(SystemTools::CollapseFullPath((t1 + "/a/x").c_str()), t1 + "/k/x");

  const std::string t2 = MakeTempDir();
  MakeDirs(t2 + "/a");
  MakeDirs(t2 + "/b");
  // Here "/a" has had its turn when "/b/x" becomes "/a/x", and it is not tried again. The pairs
  // are added in reverse to show that the key decides: in order of insertion the result would be
  // "/k/x".
  SystemTools::AddTranslationPath((t2 + "/b").c_str(), (t2 + "/a").c_str());
  SystemTools::AddTranslationPath((t2 + "/a").c_str(), (t2 + "/k").c_str());
  EXPECT_EQ(SystemTools::CollapseFullPath((t2 + "/b/x").c_str()), t2 + "/a/x");
}

TEST(SystemToolsTranslation, RefusedPairs)
{
  const std::string t = MakeTempDir();
  MakeDirs(t + "/p1");
  MakeDirs(t + "/p2");
  MakeDirs(t + "/p3");
  MakeDirs(t + "/p4");
  MakeDirs(t + "/p5");
  // If open fails, close receives -1 and fails too, so one assertion covers both calls.
  ASSERT_EQ(close(open((t + "/file").c_str(), O_CREAT | O_WRONLY, 0644)), 0);

  // The first four pairs are refused: a target containing "..", even inside a name, a relative
  // target, a source that does not exist and a source that is no directory.
  SystemTools::AddTranslationPath((t + "/p1").c_str(), "/data/a..b");
  SystemTools::AddTranslationPath((t + "/p2").c_str(), "relative/dir");
  SystemTools::AddTranslationPath((t + "/missing").c_str(), "/logical");
  SystemTools::AddTranslationPath((t + "/file").c_str(), "/logical");
  // "/p3/" means the same source as "/p3", and the first entry for a source wins. The "p4" pair
  // shows that backslashes and a trailing slash are normalised before the entry is made, and "p5"
  // that a directory mapped to itself changes nothing.
  SystemTools::AddTranslationPath((t + "/p3").c_str(), "/first");
  SystemTools::AddTranslationPath((t + "/p3/").c_str(), "/second");
  SystemTools::AddTranslationPath((t + "\\p4\\").c_str(), "\\fourth");
  SystemTools::AddTranslationPath((t + "/p5").c_str(), (t + "/p5/").c_str());

  struct Case
  {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
    { t + "/p1/x", t + "/p1/x" },
    { t + "/p2/x", t + "/p2/x" },
    { t + "/missing/x", t + "/missing/x" },
    { t + "/file/x", t + "/file/x" },
    { t + "/p3/x", "/first/x" },
    { t + "/p4/x", "/fourth/x" },
    { t + "/p5/x", t + "/p5/x" },
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SystemTools::CollapseFullPath(c.in.c_str()), c.out) << c.in;
  }
}

TEST(SystemToolsTranslation, KeepPathShowsTheGivenName)
{
  const std::string t = MakeTempDir();
  MakeDirs(t + "/real/sub");
  ASSERT_EQ(symlink((t + "/real").c_str(), (t + "/link").c_str()), 0);
  // The entry leads from the directory the link resolves to back to the link's own name, so paths
  // written with the real name show the link.
  SystemTools::AddKeepPath((t + "/link").c_str());
  EXPECT_EQ(SystemTools::CollapseFullPath((t + "/real/sub/f").c_str()), t + "/link/sub/f");
  EXPECT_EQ(SystemTools::CollapseFullPath((t + "/link/sub/f").c_str()), t + "/link/sub/f");
  EXPECT_EQ(SystemTools::CollapseFullPath((t + "/realx").c_str()), t + "/realx");
}

// Runs this program again in dir with PWD as given (unset when null); returns its three lines.
std::vector<std::string> RunStartupProbe(const std::string& dir,
                                         const char* pwd,
                                         const std::string& probePath)
{
  int fds[2];
  if (pipe(fds) != 0) {
    ADD_FAILURE() << "pipe: " << std::strerror(errno);
    return {};
  }
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    // chdir does not touch PWD, so the child can be given a value that agrees with its directory,
    // differs from it or is absent.
    if (chdir(dir.c_str()) != 0) {
      _exit(2);
    }
    if (pwd) {
      setenv("PWD", pwd, 1);
    } else {
      unsetenv("PWD");
    }
    setenv("PLSYS_PATHTEST_PROBE", probePath.c_str(), 1);
    // The link names the running executable, so no path to the test program is needed. The new
    // image constructs its statics afresh, with the directory and PWD set above. Statuses 2 and 3
    // tell a failed chdir from a failed exec.
    execl("/proc/self/exe", "SystemToolsPathTest", static_cast<char*>(nullptr));
    _exit(3);
  }
  // The parent must give up its write end, or the read loop below would never see the end of the
  // data.
  close(fds[1]);
  std::string out;
  char buf[4096];
  ssize_t n;
  // The pipe is emptied before waiting; a child blocked on a full pipe would otherwise never exit.
  while ((n = read(fds[0], buf, sizeof(buf))) > 0) {
    out.append(buf, static_cast<size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  std::vector<std::string> lines;
  // The final newline adds no empty element, so three printed lines give three entries.
  SystemTools::Split(out.c_str(), lines);
  return lines;
}

TEST(SystemToolsTranslation, StartupUsesLogicalDirectoryFromPWD)
{
  const std::string t = MakeTempDir();
  MakeDirs(t + "/real/u/proj");
  ASSERT_EQ(symlink("real", (t + "/link").c_str()), 0);
  ASSERT_EQ(symlink("proj", (t + "/real/u/plink").c_str()), 0);
  const std::string phys = t + "/real/u/proj";

  struct Case
  {
    const char* label;
    const char* pwd; // relative to t; null: PWD unset
    std::string probe;
    std::string logicalCwd;
    std::string probeOut;
  };
  // For the outer link, "/link/u/proj" and "/real/u/proj" share the ending "u/proj". Without it
  // the pair is "/real" to "/link", which also turns "/real/other" into "/link/other". For the
  // inner link the last names differ, so the entry covers "/real/u/proj" alone and "/real/u/other"
  // stays. A PWD that leads to a different directory is ignored.
  const Case cases[] = {
    // /real is reached through /link: the shortest differing prefix is entered.
    { "outer link", "/link/u/proj", t + "/real/other", t + "/link/u/proj", t + "/link/other" },
    { "outer link, sibling", "/link/u/proj", t + "/realx/y", t + "/link/u/proj", t + "/realx/y" },
    // Only the last component is a link.
    { "inner link",
      "/real/u/plink",
      t + "/real/u/proj/f",
      t + "/real/u/plink",
      t + "/real/u/plink/f" },
    { "inner link, elsewhere",
      "/real/u/plink",
      t + "/real/u/other",
      t + "/real/u/plink",
      t + "/real/u/other" },
    { "PWD unset", nullptr, t + "/real/u/proj/f", phys, phys + "/f" },
    { "PWD physical", "/real/u/proj", t + "/real/u/proj/f", phys, phys + "/f" },
    { "PWD elsewhere", "/", t + "/real/u/proj/f", phys, phys + "/f" },
  };
  for (const Case& c : cases) {
    std::string pwd;
    if (c.pwd) {
      // A lone "/" stands for the real root; other values are placed below the test's directory.
      pwd = std::string(c.pwd) == "/" ? "/" : t + c.pwd;
    }
    std::vector<std::string> lines = RunStartupProbe(phys, c.pwd ? pwd.c_str() : nullptr, c.probe);
    // Fatal on purpose: the checks below index three lines, and a failed child may have printed
    // fewer.
    ASSERT_EQ(lines.size(), 3u) << c.label;
    EXPECT_EQ(lines[0], c.logicalCwd) << c.label;
    EXPECT_EQ(lines[1], phys) << c.label;
    EXPECT_EQ(lines[2], c.probeOut) << c.label;
  }
}

} // namespace
