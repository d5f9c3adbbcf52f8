/*
 * Checks the file, path and text helpers of plSystemTools, mostly with tables of inputs and
 * expected results run through one loop. Tests that touch the disk use the fixture
 * plSystemToolsFileHelpers, which makes a fresh directory for each test and gathers reported
 * errors in Errors, so that a test can also show that a failing call reported nothing. Where
 * timestamps matter, files first get fixed times in the past, which makes a later write visible.
 * One test passes converted paths through the real shell to confirm the quoting that another test
 * checks as text.
 */
#include "plSystemTools.h"

#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using plTesting::Exists;
using plTesting::ReadFile;
using plTesting::SetTimes;
using plTesting::StatOf;
using plTesting::WriteFile;

// Collects what plSystemTools::Error reports and starts each test with clear error flags.
class plSystemToolsFileHelpers : public ::testing::Test
{
protected:
  // Makes a new directory below the working directory and turns its name into a full path, so that
  // Dir stays valid when a test changes directory. The error flag and the callback belong to
  // plSystemTools and outlive a test, so both are set afresh here.
  void SetUp() override
  {
    // A writable array, because mkdtemp replaces the six X characters in place.
    char tmpl[] = "fh.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    Dir = plsys::SystemTools::CollapseFullPath(tmpl);
    plSystemTools::ResetErrorOccuredFlag();
    plSystemTools::SetErrorCallback(&plSystemToolsFileHelpers::Collect, &Errors);
  }
  void TearDown() override
  {
    // The callback data points to Errors, a member of this fixture, so it must be unhooked before
    // the fixture is destroyed.
    plSystemTools::SetErrorCallback(nullptr, nullptr);
    plSystemTools::ResetErrorOccuredFlag();
  }
  // Static, so that it can be passed as a plain function; data is the address of Errors given in
  // SetUp.
  static void Collect(const char* message, const char*, bool&, void* data)
  {
    static_cast<std::vector<std::string>*>(data)->push_back(message);
  }

  std::string Dir;
  std::vector<std::string> Errors;
};

TEST(plSystemToolsFileFormat, EveryExtensionOfTheTableWithAndWithoutDot)
{
  using F = plSystemTools::FileFormat;
  // The case of a letter can decide: "c" is C but "C" is C++, while "f" and "F" are both Fortran
  // and "h" and "H" both headers.
  const struct
  {
    const char* ext;
    F format;
  } cases[] = {
    { "c", plSystemTools::FORMAT_C },
    { "m", plSystemTools::FORMAT_C },
    { "C", plSystemTools::FORMAT_CXX },
    { "M", plSystemTools::FORMAT_CXX },
    { "c++", plSystemTools::FORMAT_CXX },
    { "cc", plSystemTools::FORMAT_CXX },
    { "cpp", plSystemTools::FORMAT_CXX },
    { "cxx", plSystemTools::FORMAT_CXX },
    { "mm", plSystemTools::FORMAT_CXX },
    { "f", plSystemTools::FORMAT_FORTRAN },
    { "F", plSystemTools::FORMAT_FORTRAN },
    { "f77", plSystemTools::FORMAT_FORTRAN },
    { "f90", plSystemTools::FORMAT_FORTRAN },
    { "for", plSystemTools::FORMAT_FORTRAN },
    { "f95", plSystemTools::FORMAT_FORTRAN },
    { "java", plSystemTools::FORMAT_JAVA },
    { "H", plSystemTools::FORMAT_HEADER },
    { "h", plSystemTools::FORMAT_HEADER },
    { "h++", plSystemTools::FORMAT_HEADER },
    { "hm", plSystemTools::FORMAT_HEADER },
    { "hpp", plSystemTools::FORMAT_HEADER },
    { "hxx", plSystemTools::FORMAT_HEADER },
    { "in", plSystemTools::FORMAT_HEADER },
    { "txx", plSystemTools::FORMAT_HEADER },
    { "rc", plSystemTools::FORMAT_RESOURCE },
    { "def", plSystemTools::FORMAT_DEFINITION },
    { "lib", plSystemTools::FORMAT_STATIC_LIBRARY },
    { "a", plSystemTools::FORMAT_STATIC_LIBRARY },
    { "o", plSystemTools::FORMAT_OBJECT },
    { "obj", plSystemTools::FORMAT_OBJECT },
    { "so", plSystemTools::FORMAT_SHARED_LIBRARY },
    { "sl", plSystemTools::FORMAT_SHARED_LIBRARY },
    { "dll", plSystemTools::FORMAT_SHARED_LIBRARY },
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plSystemTools::GetFileFormat(c.ext), c.format) << c.ext;
    EXPECT_EQ(plSystemTools::GetFileFormat((std::string(".") + c.ext).c_str()), c.format)
      << "." << c.ext;
  }
}

TEST(plSystemToolsFileFormat, OtherTextsAreUnknownOrNone)
{
  // One leading dot at most is skipped, so "..c" is unknown. A whole file name is not cut down to
  // its extension, and a lone "." is unknown, whereas an empty text or null below gives
  // FORMAT_NONE.
  const char* unknown[] = { "CPP", "Java", "JAVA", "CC", "Hpp", "dylib", "main.cpp", ".",
                            "..c", "cpp ", "S",    "s",  "exe", "O",     "SO",       "A" };
  for (const char* ext : unknown) {
    EXPECT_EQ(plSystemTools::GetFileFormat(ext), plSystemTools::FORMAT_UNKNOWN) << ext;
  }
  EXPECT_EQ(plSystemTools::GetFileFormat(""), plSystemTools::FORMAT_NONE);
  EXPECT_EQ(plSystemTools::GetFileFormat(nullptr), plSystemTools::FORMAT_NONE);
  // The numbers are part of the interface: 10 is left out.
  EXPECT_EQ(plSystemTools::FORMAT_SHARED_LIBRARY, 9);
  EXPECT_EQ(plSystemTools::FORMAT_OBJECT, 11);
  EXPECT_EQ(plSystemTools::FORMAT_UNKNOWN, 12);
}

TEST_F(plSystemToolsFileHelpers, DoesFileExistWithExtensions)
{
  WriteFile(Dir + "/x.hxx", "");
  WriteFile(Dir + "/y", "");
  const std::string x = Dir + "/x";
  EXPECT_TRUE(plSystemTools::DoesFileExistWithExtensions(x.c_str(), { "h", "hxx" }));
  EXPECT_TRUE(plSystemTools::DoesFileExistWithExtensions(x.c_str(), { "hxx" }));
  EXPECT_FALSE(plSystemTools::DoesFileExistWithExtensions(x.c_str(), { "h", "hpp" }));
  // With no extensions there is nothing to try, so the answer is false.
  EXPECT_FALSE(plSystemTools::DoesFileExistWithExtensions(x.c_str(), {}));
  // The dot is always added: an empty extension names "x.", not "x".
  const std::string y = Dir + "/y";
  EXPECT_FALSE(plSystemTools::DoesFileExistWithExtensions(y.c_str(), { "" }));
}

TEST_F(plSystemToolsFileHelpers, FileExistsInParentDirectories)
{
  const std::string top = Dir + "/a";
  // The search starts three levels below Dir, which leaves room for markers in the start
  // directory, in its parents and above the top level.
  const std::string start = top + "/b/c";
  ASSERT_TRUE(plsys::SystemTools::MakeDirectory(start.c_str()));
  const struct
  {
    std::vector<std::string> markers; // directories (below Dir) holding the file m
    std::string toplevel;
    std::string found; // below Dir, "" for none
  } cases[] = {
    { { "/a/b/c", "/a/b", "/a" }, top, "/a/b/c/m" },
    { { "/a/b", "/a" }, top, "/a/b/m" },
    { { "/a" }, top, "/a/m" },
    { {}, top, "" },
    // The top-level directory counts only by its length, and the directory just tried must
    // be shorter than it to stop: so the parent of a top of the same length is still tried.
    { { "" }, top, "/m" },
    { { "/a/b" }, start + "/d", "" },
    { { "/a/b/c" }, start + "/d", "/a/b/c/m" },
    { { "/a/b" }, start, "/a/b/m" },
  };
  // With start + "/d" as top level, the start directory is already two characters shorter, so the
  // search ends after trying it: a marker in /a/b is missed, one in /a/b/c is found. With top as
  // top level, /a has the same length and does not end the search, so a marker in Dir itself is
  // still found.
  for (const auto& c : cases) {
    for (const std::string& m : c.markers) {
      WriteFile(Dir + m + "/m", "");
    }
    std::string expected = c.found.empty() ? "" : Dir + c.found;
    EXPECT_EQ(plSystemTools::FileExistsInParentDirectories("m", start.c_str(), c.toplevel.c_str()),
              expected)
      << "top " << c.toplevel << " found " << c.found;
    for (const std::string& m : c.markers) {
      // Markers must go before the next case, or its search could stop at a file left over from
      // this one.
      unlink((Dir + m + "/m").c_str());
    }
  }

  // A trailing slash on the start directory is dropped before the name is appended.
  WriteFile(start + "/m", "");
  EXPECT_EQ(plSystemTools::FileExistsInParentDirectories("m", (start + "/").c_str(), top.c_str()),
            start + "/m");
  // The file name may itself hold directories.
  WriteFile(top + "/b/m", "");
  // Tried in turn are /a/b/c/b/m, /a/b/b/m and /a/b/m below Dir; the last one exists and is found
  // from the directory a.
  EXPECT_EQ(plSystemTools::FileExistsInParentDirectories("b/m", (start + "/").c_str(), top.c_str()),
            top + "/b/m");
}

TEST_F(plSystemToolsFileHelpers, CopyWrappers)
{
  const std::string src = Dir + "/src.txt";
  const std::string sub = Dir + "/sub";
  WriteFile(src, "one");
  ASSERT_TRUE(plsys::SystemTools::MakeDirectory(sub.c_str()));

  // A directory as destination receives the file under its source name, here sub/src.txt.
  EXPECT_TRUE(plSystemTools::plCopyFile(src.c_str(), sub.c_str()));
  EXPECT_EQ(ReadFile(sub + "/src.txt"), "one");
  EXPECT_TRUE(plSystemTools::plCopyFile(src.c_str(), (Dir + "/dst.txt").c_str()));
  EXPECT_EQ(ReadFile(Dir + "/dst.txt"), "one");
  EXPECT_FALSE(plSystemTools::plCopyFile((Dir + "/missing").c_str(), sub.c_str()));

  // An unchanged destination is not rewritten.
  SetTimes(Dir + "/dst.txt", 1000000000, 0, 1000000000, 0);
  EXPECT_TRUE(plSystemTools::CopyFileIfDifferent(src.c_str(), (Dir + "/dst.txt").c_str()));
  // A rewrite would have moved the modification time to the present.
  EXPECT_EQ(StatOf(Dir + "/dst.txt").st_mtime, 1000000000);
  // The new content has the same length as the old, so a comparison of sizes alone would miss the
  // change.
  WriteFile(src, "two");
  EXPECT_TRUE(plSystemTools::CopyFileIfDifferent(src.c_str(), (Dir + "/dst.txt").c_str()));
  EXPECT_EQ(ReadFile(Dir + "/dst.txt"), "two");
  EXPECT_FALSE(
    plSystemTools::CopyFileIfDifferent((Dir + "/missing").c_str(), (Dir + "/x").c_str()));
  // The failed copies above show in the return value only; nothing reached the error callback.
  EXPECT_TRUE(Errors.empty());
}

TEST_F(plSystemToolsFileHelpers, RenameFileReplacesTheTargetAndReportsNothing)
{
  const std::string a = Dir + "/a";
  const std::string b = Dir + "/b";
  WriteFile(a, "new");
  WriteFile(b, "old");
  // A rename keeps the inode while a copy into b would not take it over, so the check below tells
  // the two apart.
  const ino_t inode = StatOf(a).st_ino;
  EXPECT_TRUE(plSystemTools::RenameFile(a.c_str(), b.c_str()));
  EXPECT_EQ(ReadFile(b), "new");
  EXPECT_EQ(StatOf(b).st_ino, inode);
  EXPECT_FALSE(Exists(a));

  // The first rename has removed a, so this one lacks its source; b must keep its content.
  EXPECT_FALSE(plSystemTools::RenameFile(a.c_str(), b.c_str()));
  EXPECT_EQ(ReadFile(b), "new");
  // A file cannot replace a directory that holds something.
  ASSERT_TRUE(plsys::SystemTools::MakeDirectory((Dir + "/d/x").c_str()));
  EXPECT_FALSE(plSystemTools::RenameFile(b.c_str(), (Dir + "/d").c_str()));
  EXPECT_EQ(ReadFile(b), "new");
  EXPECT_TRUE(Errors.empty());
  EXPECT_FALSE(plSystemTools::GetErrorOccuredFlag());
}

TEST(plSystemToolsSplit, LinesAreAppendedAsLibraryStrings)
{
  // The result is false when text is left after the last newline, and true for an empty text or
  // one that ends in a newline. A carriage return is dropped only directly before a newline:
  // "a\r\n" gives "a", but "x\r" keeps its carriage return.
  const struct
  {
    const char* text;
    std::vector<std::string> lines;
    bool result;
  } cases[] = {
    { "", {}, true },
    { "a", { "a" }, false },
    { "a\n", { "a" }, true },
    { "a\nb", { "a", "b" }, false },
    { "a\r\nb\r\n", { "a", "b" }, true },
    { "\n\n", { "", "" }, true },
    { "a\rb\n", { "a\rb" }, true },
    { "x\r", { "x\r" }, false },
  };
  for (const auto& c : cases) {
    // Starts with one entry to show that Split appends; hence the extra 1 in the size and the
    // offset i + 1 below.
    std::vector<plsys::String> out = { "kept" };
    EXPECT_EQ(plSystemTools::Split(c.text, out), c.result) << c.text;
    ASSERT_EQ(out.size(), c.lines.size() + 1) << c.text;
    EXPECT_EQ(out[0], "kept");
    for (size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(out[i + 1], c.lines[i]) << c.text << " line " << i;
    }
  }
  // The library's other forms stay reachable through the derived class.
  std::vector<std::string> parts;
  // False comes together with two good parts, so it does not mean that nothing was split.
  EXPECT_FALSE(plSystemTools::Split("a,b", parts, ','));
  EXPECT_EQ(parts, (std::vector<std::string>{ "a", "b" }));
}

TEST(plSystemToolsPathConversion, OutputPathAndSlashes)
{
  const struct
  {
    const char* in;
    const char* out;
  } cases[] = {
    { "/usr/lib", "/usr/lib" },
    { "/a//b///c", "/a/b/c" },
    { "//server/x", "//server/x" },
    { "///x", "//x" },
    { "/a b/c d", "/a\\ b/c\\ d" },
    { "/a\\ b", "/a\\ b" },
    { "", "" },
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plSystemTools::ConvertToOutputPath(c.in), c.out) << c.in;
    std::string s = c.in;
    // Unlike the conversion above, this one leaves all these inputs as they are, doubled slashes
    // and spaces included.
    plSystemTools::ConvertToOutputSlashes(s);
    EXPECT_EQ(s, c.in);
  }
}

TEST(plSystemToolsPathConversion, RunCommandPathQuotesEveryShellMetacharacter)
{
  // One special character puts the whole path in double quotes. Inside them a dollar sign,
  // backquote, double quote or backslash also gets a backslash, because the shell still interprets
  // these there; characters such as ; | > * lose their meaning through the quotes alone.
  const struct
  {
    const char* in;
    const char* out;
  } cases[] = {
    { "/usr/bin/gcc", "/usr/bin/gcc" },
    { "/a//b///c", "/a/b/c" },
    { "//server/x", "//server/x" },
    { "a-b_c.d,e:f+g=h@i%j", "a-b_c.d,e:f+g=h@i%j" },
    { "/a b/c", "\"/a b/c\"" },
    { "/x;rm -rf y", "\"/x;rm -rf y\"" },
    { "/x&y|z", "\"/x&y|z\"" },
    { "/x$(id)", "\"/x\\$(id)\"" },
    { "/x`id`", "\"/x\\`id\\`\"" },
    { "/x'y", "\"/x'y\"" },
    { "/x\"y", "\"/x\\\"y\"" },
    { "/x\\y", "\"/x\\\\y\"" },
    { "/x>y<z", "\"/x>y<z\"" },
    { "/x*?[a]", "\"/x*?[a]\"" },
    { "~/x", "\"~/x\"" },
    { "#x", "\"#x\"" },
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plSystemTools::ConvertToRunCommandPath(c.in), c.out) << c.in;
  }
}

// The real shell must see each converted path as one word, exactly as it was (slashes aside).
TEST_F(plSystemToolsFileHelpers, RunCommandPathSurvivesTheShell)
{
  // Several of these would create a file named pwned if the shell ran or redirected a part of
  // them, which the check after the loop would notice.
  const char* paths[] = { "/a b/c",  "/x;touch pwned", "/x$(touch pwned)", "/x`touch pwned`",
                          "/x'y\"z", "/x\\y",          "/x>pwned",         "/x*",
                          "/x\ty",   "/x\ny",          "/$HOME/x",         "/x&&touch pwned",
                          "/x|y",    "/x!y",           "/x{a,b}",          "/-n" };
  // The shell inherits this directory, so a stray pwned would appear in Dir.
  ASSERT_EQ(chdir(Dir.c_str()), 0);
  for (const char* p : paths) {
    // printf repeats its format for each argument, so the number of bars shows the number of
    // words: "/a b/c" without quotes would print "/a|b/c|" and not "/a b/c|".
    std::string cmd = "printf '%s|' " + plSystemTools::ConvertToRunCommandPath(p);
    FILE* f = popen(cmd.c_str(), "r");
    ASSERT_NE(f, nullptr);
    std::string out;
    char buf[256];
    size_t n;
    // The output may arrive in several pieces; fread returns 0 at its end.
    while ((n = fread(buf, 1, sizeof(buf), f)) > 0) {
      out.append(buf, n);
    }
    EXPECT_EQ(pclose(f), 0) << cmd;
    EXPECT_EQ(out, std::string(p) + "|") << cmd;
  }
  EXPECT_FALSE(Exists(Dir + "/pwned"));
  // Dir lies directly below the original working directory, and later tests create their
  // directories by relative name, so the test has to go back.
  ASSERT_EQ(chdir(".."), 0);
}

TEST(plSystemToolsStringEndsWith, Cases)
{
  // An empty suffix fits every text that is not null, whereas null on either side gives false,
  // even when both are null.
  const struct
  {
    const char* text;
    const char* suffix;
    bool result;
  } cases[] = {
    { "libfoo.so", ".so", true },
    { "so", ".so", false },
    { ".so", ".so", true },
    { "libfoo.so", "", true },
    { "", "", true },
    { "", "x", false },
    { "libfoo.SO", ".so", false },
    { "libfoo.so.1", ".so", false },
    { nullptr, ".so", false },
    { "libfoo.so", nullptr, false },
    { nullptr, nullptr, false },
  };
  // The message replaces null by a text, because a null char pointer must not be streamed.
  for (const auto& c : cases) {
    EXPECT_EQ(plSystemTools::StringEndsWith(c.text, c.suffix), c.result)
      << (c.text ? c.text : "(null)") << " / " << (c.suffix ? c.suffix : "(null)");
  }
}

TEST_F(plSystemToolsFileHelpers, RelativePathReportsRelativeInputs)
{
  // Equal paths also give an empty result, so only the reported errors and the flag tell success
  // from failure there. Both arguments are checked, the local one first: two relative inputs give
  // two messages in that order.
  const struct
  {
    const char* from;
    const char* to;
    const char* result;
    std::vector<std::string> errors;
  } cases[] = {
    { "/a/b", "/a/c/d", "../c/d", {} },
    { "/a/b", "/a/b", "", {} },
    { "x", "/y", "", { "Plon Error: RelativePath must be passed a full path to local: x" } },
    { "/x", "y", "", { "Plon Error: RelativePath must be passed a full path to remote: y" } },
    { "x",
      "y",
      "",
      { "Plon Error: RelativePath must be passed a full path to local: x",
        "Plon Error: RelativePath must be passed a full path to remote: y" } },
  };
  for (const auto& c : cases) {
    // Emptied in place, as the callback keeps pointing to this vector; the error flag likewise
    // stays set until it is reset.
    Errors.clear();
    plSystemTools::ResetErrorOccuredFlag();
    EXPECT_EQ(plSystemTools::RelativePath(c.from, c.to), c.result) << c.from << " " << c.to;
    EXPECT_EQ(Errors, c.errors) << c.from << " " << c.to;
    EXPECT_EQ(plSystemTools::GetErrorOccuredFlag(), !c.errors.empty());
  }
}

TEST(plSystemToolsIsPathToFramework, Cases)
{
  // The path must begin with "/" or "~" and end in exactly ".framework". A trailing slash, a
  // further component or an earlier ".framework" in the path makes the answer false.
  const struct
  {
    const char* path;
    bool result;
  } cases[] = {
    { "/L/Foo.framework", true },
    { "~/L/Foo.framework", true },
    { "/.framework", true },
    { "/L/Foo.framework/Foo", false },
    { "/L/Foo.framework/", false },
    { "Foo.framework", false },
    { "/x.framework/y.framework", false },
    { "/L/Foo.frameworks", false },
    { "/L/Foo", false },
    { "", false },
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plSystemTools::IsPathToFramework(c.path), c.result) << c.path;
  }
}

TEST_F(plSystemToolsFileHelpers, FileTimeGetAndSetRestoreWholeSeconds)
{
  const std::string f = Dir + "/f";
  WriteFile(f, "one");
  // Access time 1000000000.5 and modification time 1100000000.7; the fractions are there to show
  // that the record drops them.
  SetTimes(f, 1000000000, 500000000, 1100000000, 700000000);

  plSystemToolsFileTime* t = plSystemTools::FileTimeNew();
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(plSystemTools::FileTimeGet(f.c_str(), t));
  // Writing moves the modification time to the present, which the next line confirms; otherwise
  // the restore could pass without doing anything.
  WriteFile(f, "edited");
  ASSERT_NE(StatOf(f).st_mtime, 1100000000);
  ASSERT_TRUE(plSystemTools::FileTimeSet(f.c_str(), t));
  struct stat st = StatOf(f);
  EXPECT_EQ(st.st_atim.tv_sec, 1000000000);
  // The half second of the original is gone: times come back as whole seconds, cut and not
  // rounded, as 1100000000.7 below returns as 1100000000.
  EXPECT_EQ(st.st_atim.tv_nsec, 0);
  EXPECT_EQ(st.st_mtim.tv_sec, 1100000000);
  EXPECT_EQ(st.st_mtim.tv_nsec, 0);

  // The same record may be put on another file.
  const std::string g = Dir + "/g";
  WriteFile(g, "");
  ASSERT_TRUE(plSystemTools::FileTimeSet(g.c_str(), t));
  EXPECT_EQ(StatOf(g).st_mtime, 1100000000);

  EXPECT_FALSE(plSystemTools::FileTimeGet((Dir + "/missing").c_str(), t));
  EXPECT_FALSE(plSystemTools::FileTimeSet((Dir + "/missing").c_str(), t));
  // Setting times on a missing file fails and does not create it.
  EXPECT_FALSE(Exists(Dir + "/missing"));
  // Pairs with FileTimeNew; the record was reused for several files until here.
  plSystemTools::FileTimeDelete(t);
  EXPECT_TRUE(Errors.empty());
}

TEST_F(plSystemToolsFileHelpers, CopyFileTime)
{
  const std::string from = Dir + "/from";
  const std::string to = Dir + "/to";
  WriteFile(from, "");
  WriteFile(to, "");
  SetTimes(from, 1200000000, 250000000, 1300000000, 750000000);
  // The odd nanoseconds 1 and 2 would be lost if the failing copy below wrote even the same whole
  // seconds back.
  SetTimes(to, 1400000000, 1, 1500000000, 2);

  // Without a source there are no times to copy, and the destination must keep its own down to the
  // nanosecond.
  EXPECT_FALSE(plSystemTools::CopyFileTime((Dir + "/missing").c_str(), to.c_str()));
  struct stat st = StatOf(to);
  EXPECT_EQ(st.st_atim.tv_sec, 1400000000);
  EXPECT_EQ(st.st_atim.tv_nsec, 1);
  EXPECT_EQ(st.st_mtim.tv_sec, 1500000000);
  EXPECT_EQ(st.st_mtim.tv_nsec, 2);

  EXPECT_TRUE(plSystemTools::CopyFileTime(from.c_str(), to.c_str()));
  st = StatOf(to);
  EXPECT_EQ(st.st_atim.tv_sec, 1200000000);
  EXPECT_EQ(st.st_mtim.tv_sec, 1300000000);
  EXPECT_EQ(st.st_mtim.tv_nsec, 0);

  EXPECT_FALSE(plSystemTools::CopyFileTime(from.c_str(), (Dir + "/missing").c_str()));
  EXPECT_FALSE(Exists(Dir + "/missing"));
}

} // namespace
