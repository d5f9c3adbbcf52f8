/*
 * Checks how SystemTools finds files, directories, programs and libraries, and how it judges file
 * contents and takes command lines apart. The fixture gives a test its own scratch directory and a
 * PATH that finds nothing; the test then builds a small tree there, sets the search variables it
 * needs and compares results with paths made by Full. Most tests run a table of cases through one
 * function. The environment belongs to the whole process, so SetUp records the variables before
 * changing them and TearDown puts them back.
 */
#include "hosys/SystemTools.h"

#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using plsys::SystemTools;
using Strings = std::vector<std::string>;

void WriteFile(const std::string& path, const std::string& content, mode_t mode = 0644)
{
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
  }
  // The inner block has closed the stream by now, so the content is written out. chmod sets the
  // exact mode, which creation alone would not do because the umask takes bits away.
  chmod(path.c_str(), mode);
}

// The execute bits are what makes this a program to the searches; the tests here do not run the
// script.
void WriteProgram(const std::string& path)
{
  WriteFile(path, "#!/bin/sh\nexit 0\n", 0755);
}

// Every test works in a fresh directory of its own below the starting one, and gets back the
// search variables it changes.
class SystemToolsSearch : public plTesting::ScratchDirTest
{
protected:
  SystemToolsSearch()
    : plTesting::ScratchDirTest("searchtest")
  {
  }
  void SetUp() override
  {
    plTesting::ScratchDirTest::SetUp();
    // A fatal assertion in the base class returns just from the base SetUp, so it has to be asked
    // for here. TearDown still runs afterwards, finds Saved empty and restores nothing.
    if (this->HasFatalFailure()) {
      return;
    }
    this->Work = SystemTools::GetCurrentWorkingDirectory();
    // The values are copied, since a later setenv may invalidate the pointer from getenv. WasSet
    // keeps an unset variable apart from an empty one, which Saved alone cannot do.
    for (const char* var : { "PATH", "PLON_FILE_PATH", "PLTEST_PATH" }) {
      const char* value = getenv(var);
      this->Saved.emplace_back(var, value ? value : "");
      this->WasSet.push_back(value != nullptr);
    }
    // Nothing of the machine's own PATH may answer a search; the one entry lies in this
    // test's directory, where nothing is made under that name.
    setenv("PATH", this->Full("absent").c_str(), 1);
    unsetenv("PLON_FILE_PATH");
  }
  void TearDown() override
  {
    // Saved and WasSet are filled in step, so one index serves both.
    for (size_t i = 0; i < this->Saved.size(); ++i) {
      if (this->WasSet[i]) {
        setenv(this->Saved[i].first.c_str(), this->Saved[i].second.c_str(), 1);
      } else {
        unsetenv(this->Saved[i].first.c_str());
      }
    }
    plTesting::ScratchDirTest::TearDown();
  }

  // Joins the text without normalising it, so relative must not begin with a slash.
  std::string Full(const std::string& relative) const { return this->Work + "/" + relative; }

  std::vector<std::pair<std::string, std::string>> Saved;
  std::vector<bool> WasSet;
};

TEST_F(SystemToolsSearch, GetPathSplitsAtColons)
{
  struct Case
  {
    const char* value;
    Strings expected;
  };
  // New entries go behind the old ones. An empty entry inside the list is kept, while the colon at
  // the end of "/bin:" adds none. A variable that is set but empty gives one empty entry; an unset
  // one, tested below, gives nothing.
  const Case cases[] = {
    { "/bin:/usr/bin", { "old", "/bin", "/usr/bin" } },
    { "/bin:", { "old", "/bin" } },
    { "/a::/b", { "old", "/a", "", "/b" } },
    { ":/a", { "old", "", "/a" } },
    { "", { "old", "" } },
    { "\\x\\y:/d/", { "old", "/x/y", "/d" } },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    setenv("PLTEST_PATH", c.value, 1);
    Strings path{ "old" };
    SystemTools::GetPath(path, "PLTEST_PATH");
    EXPECT_EQ(c.expected, path);
  }

  setenv("PATH", "/p1:/p2", 1);
  Strings path{ "first\\entry" };
  SystemTools::GetPath(path);
  EXPECT_EQ((Strings{ "first/entry", "/p1", "/p2" }), path) << "earlier entries converted too";

  unsetenv("PLTEST_PATH");
  path = { "kept" };
  SystemTools::GetPath(path, "PLTEST_PATH");
  EXPECT_EQ(Strings{ "kept" }, path);
}

TEST_F(SystemToolsSearch, FindFileAndDirectoryGoByTheFirstHit)
{
  ASSERT_TRUE(SystemTools::MakeDirectory("d1/thing"));
  ASSERT_TRUE(SystemTools::MakeDirectory("d2"));
  ASSERT_TRUE(SystemTools::MakeDirectory("d3/thing"));
  WriteFile("d2/thing", "file");
  WriteFile("d2/only", "file");

  const Strings dirs{ "d1", "d2/", "d3" };
  // FindName takes the first hit of whatever kind and returns it as spelled in the list. FindFile
  // gets the directory d1/thing as that first hit and gives up, although d2/thing is a file. The
  // later calls leave out d1 and reverse the roles.
  EXPECT_EQ("d1/thing", SystemTools::FindName("thing", dirs, true));
  EXPECT_EQ("", SystemTools::FindFile("thing", dirs, true));
  EXPECT_EQ(Full("d1/thing"), SystemTools::FindDirectory("thing", dirs, true));
  EXPECT_EQ(Full("d2/thing"), SystemTools::FindFile("thing", { "d2", "d3" }, true));
  EXPECT_EQ("", SystemTools::FindDirectory("thing", { "d2", "d3" }, true));
  EXPECT_EQ(Full("d2/only"), SystemTools::FindFile("only", dirs, true));
  EXPECT_EQ("", SystemTools::FindFile("absent", dirs, true));
  EXPECT_EQ("", SystemTools::FindName("absent", dirs, false));
}

TEST_F(SystemToolsSearch, FindFileSearchesTheSystemPathsFirst)
{
  ASSERT_TRUE(SystemTools::MakeDirectory("fp"));
  ASSERT_TRUE(SystemTools::MakeDirectory("pp"));
  ASSERT_TRUE(SystemTools::MakeDirectory("user"));
  WriteFile("fp/a", "");
  WriteFile("pp/a", "");
  WriteFile("pp/b", "");
  WriteFile("user/a", "");
  WriteFile("user/b", "");
  WriteFile("user/c", "");
  // The names are spread so that each shows one step of the order: "a" exists in all three places,
  // "b" is missing from PLON_FILE_PATH, and "c" exists in the user list alone. The final true
  // leaves out both variables.
  setenv("PLON_FILE_PATH", Full("fp").c_str(), 1);
  setenv("PATH", Full("pp").c_str(), 1);
  const Strings user{ "user" };
  EXPECT_EQ(Full("fp/a"), SystemTools::FindFile("a", user));
  EXPECT_EQ(Full("pp/b"), SystemTools::FindFile("b", user));
  EXPECT_EQ(Full("user/c"), SystemTools::FindFile("c", user));
  EXPECT_EQ(Full("user/a"), SystemTools::FindFile("a", user, true));
}

TEST_F(SystemToolsSearch, FindProgramSearchesPathNotTheCurrentDirectory)
{
  ASSERT_TRUE(SystemTools::MakeDirectory("bin1"));
  ASSERT_TRUE(SystemTools::MakeDirectory("bin2"));
  ASSERT_TRUE(SystemTools::MakeDirectory("bin3/tool"));
  WriteProgram("tool");
  WriteProgram("bin2/tool");
  WriteProgram("bin1/other");
  WriteFile("bin1/tool", "not a program", 0644);
  setenv("PATH", (Full("bin1") + ":" + Full("bin3") + ":" + Full("bin2")).c_str(), 1);

  // bin1 holds a data file, bin3 a directory: both are passed over, and the program in the
  // current directory never takes part.
  EXPECT_EQ(Full("bin2/tool"), SystemTools::FindProgram("tool"));
  EXPECT_EQ(Full("bin1/other"), SystemTools::FindProgram("other"));
  // With the system paths excluded and no list given there is nowhere to look, although a program
  // of that name lies in the current directory.
  EXPECT_EQ("", SystemTools::FindProgram("tool", Strings(), true));
  EXPECT_EQ(Full("bin2/tool"), SystemTools::FindProgram("tool", { "bin3", "bin2" }, true));

  // A name with a directory part is taken as it stands.
  EXPECT_EQ(Full("tool"), SystemTools::FindProgram("./tool"));
  // An empty list does not matter here, because a name with a directory part is not searched for.
  // It must still be an executable file, which bin1/tool is not.
  EXPECT_EQ(Full("tool"), SystemTools::FindProgram(Full("tool").c_str(), Strings(), true));
  EXPECT_EQ(Full("bin2/tool"), SystemTools::FindProgram("bin2/tool", Strings(), true));
  EXPECT_EQ("", SystemTools::FindProgram("bin1/tool", Strings(), true));

  EXPECT_EQ("", SystemTools::FindProgram(""));
  EXPECT_EQ("", SystemTools::FindProgram(static_cast<const char*>(nullptr)));
  EXPECT_EQ("", SystemTools::FindProgram("missing"));
}

TEST_F(SystemToolsSearch, FindProgramSkipsEmptyPathEntries)
{
  WriteProgram("tool");
  ASSERT_TRUE(SystemTools::MakeDirectory("bin"));
  WriteProgram("bin/found");
  struct stat st;
  // Without a /bin/sh the check for "bin/sh" below would pass even if an empty entry were taken
  // for the root, since the joined "/bin/sh" would not exist anyway.
  ASSERT_EQ(0, stat("/bin/sh", &st)) << "the root case needs /bin/sh";

  for (std::string const& value :
       { std::string(), std::string(":"), std::string("::"), "::" + Full("absent") + ":" }) {
    SCOPED_TRACE(std::string("PATH=") + value);
    setenv("PATH", value.c_str(), 1);
    // An empty entry stands neither for the current directory nor for the root.
    EXPECT_EQ("", SystemTools::FindProgram("tool"));
    EXPECT_EQ("", SystemTools::FindProgram("bin/sh"));
  }
  // Empty entries are skipped one by one; they do not end the search before the real directory
  // between them.
  setenv("PATH", ("::" + Full("bin") + "::").c_str(), 1);
  EXPECT_EQ(Full("bin/found"), SystemTools::FindProgram("found"));
}

TEST_F(SystemToolsSearch, FindProgramWithSeveralNames)
{
  ASSERT_TRUE(SystemTools::MakeDirectory("b1"));
  ASSERT_TRUE(SystemTools::MakeDirectory("b2"));
  WriteProgram("b1/second");
  WriteProgram("b2/first");
  WriteProgram("b2/second");
  const Strings dirs{ "b1", "b2" };
  // Each name is searched over the whole list before the next is tried.
  EXPECT_EQ(Full("b2/first"), SystemTools::FindProgram(Strings{ "none", "first", "second" }, dirs));
  EXPECT_EQ(Full("b1/second"), SystemTools::FindProgram(Strings{ "second", "first" }, dirs));
  EXPECT_EQ("", SystemTools::FindProgram(Strings{ "none" }, dirs));
  EXPECT_EQ("", SystemTools::FindProgram(Strings(), dirs));
}

TEST_F(SystemToolsSearch, FindLibrary)
{
  ASSERT_TRUE(SystemTools::MakeDirectory("l1"));
  ASSERT_TRUE(SystemTools::MakeDirectory("l2"));
  ASSERT_TRUE(SystemTools::MakeDirectory("l3/libz.so"));
  WriteFile("l1/libm.a", "");
  WriteFile("l1/libm.so", "");
  WriteFile("l2/libn.so", "");
  WriteFile("l1/libn.dylib", "");
  WriteFile("l2/libz.a", "");
  WriteFile("l2/libp.sl", "");
  WriteFile("direct.so", "");

  // Within one directory the shared library is preferred to the ".a" file. Between directories the
  // list order decides, so "n" gives l1's ".dylib" before l2's ".so". The directory l3/libz.so is
  // passed over, and a name that is itself an existing file is returned with its full path.
  EXPECT_EQ(Full("l1/libm.so"), SystemTools::FindLibrary("m", { "l1", "l2" }));
  EXPECT_EQ(Full("l1/libn.dylib"), SystemTools::FindLibrary("n", { "l1", "l2" }));
  EXPECT_EQ(Full("l2/libn.so"), SystemTools::FindLibrary("n", { "l2", "l1" }));
  EXPECT_EQ(Full("l2/libz.a"), SystemTools::FindLibrary("z", { "l3", "l2" }));
  EXPECT_EQ(Full("l2/libp.sl"), SystemTools::FindLibrary("p", { "l2" }));
  EXPECT_EQ(Full("direct.so"), SystemTools::FindLibrary("direct.so", {}));
  EXPECT_EQ("", SystemTools::FindLibrary("q", { "l1", "l2" }));

  setenv("PATH", Full("l2").c_str(), 1);
  EXPECT_EQ(Full("l2/libn.so"), SystemTools::FindLibrary("n", { "l1" })) << "PATH comes first";
}

TEST_F(SystemToolsSearch, FileHasSignature)
{
  // The literal is split because "E" is a hexadecimal digit and would otherwise become part of the
  // escape before it. The explicit length fixes the content at six bytes.
  WriteFile("f",
            std::string("\x7f"
                        "ELF\x02\x01",
                        6));
  struct Case
  {
    const char* file;
    const char* signature;
    std::int64_t offset;
    bool expected;
  };
  // Offsets count from 0, so "ELF" matches at 1 and the last byte is at 5. The two-byte signature
  // at offset 5 fails because one byte is left to read. Null arguments, negative offsets and
  // missing files give false.
  const Case cases[] = {
    { "f",
      "\x7f"
      "ELF",
      0,
      true },
    { "f", "ELF", 1, true },
    { "f", "ELF", 0, false },
    { "f", "\x02\x01", 4, true },
    { "f", "\x01", 5, true },
    { "f", "\x01x", 5, false },
    { "f", "E", 100, false },
    { "f", "E", -1, false },
    { "missing", "E", 0, false },
    { nullptr, "E", 0, false },
    { "f", nullptr, 0, false },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file ? c.file : "null") + " @" + std::to_string(c.offset));
    EXPECT_EQ(c.expected, SystemTools::FileHasSignature(c.file, c.signature, c.offset));
  }
}

TEST_F(SystemToolsSearch, DetectFileType)
{
  WriteFile("empty", "");
  WriteFile("text", "line one\r\n\tline two\n");
  WriteFile("high", "abc\xe4\xf6\xfc");
  // The length is needed, as a plain C string would end at the first zero byte.
  WriteFile("nul", std::string("ab\0\0", 4));
  WriteFile("textThenBinary", std::string(100, 'a') + std::string(100, '\0'));

  struct Case
  {
    const char* file;
    std::uint64_t length;
    double threshold;
    SystemTools::FileTypeEnum expected;
  };
  // A file is Binary once its share of non-text bytes reaches the threshold. "high" has 3 such
  // bytes in 6, a share of 0.5, so it is Binary at 0.5 and Text at 0.51; at 0.0 even plain text is
  // Binary. The length limits what is examined: the first 100 bytes of "textThenBinary" are all
  // letters, while 200 bytes give 100/200. A length beyond the file's end is allowed.
  const Case cases[] = {
    { "empty", 256, 0.05, SystemTools::Unknown },
    { "missing", 256, 0.05, SystemTools::Unknown },
    { "text", 256, -0.1, SystemTools::Unknown },
    { "text", 0, 0.05, SystemTools::Unknown },
    { "text", 256, 0.05, SystemTools::Text },
    { "text", 256, 0.0, SystemTools::Binary },
    { "high", 256, 0.5, SystemTools::Binary },
    { "high", 256, 0.51, SystemTools::Text },
    { "nul", 256, 0.5, SystemTools::Binary },
    { "textThenBinary", 100, 0.05, SystemTools::Text },
    { "textThenBinary", 200, 0.5, SystemTools::Binary },
    { "textThenBinary", ~std::uint64_t(0), 0.5, SystemTools::Binary },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.length) + " " +
                 std::to_string(c.threshold));
    EXPECT_EQ(c.expected, SystemTools::DetectFileType(c.file, c.length, c.threshold));
  }
  EXPECT_EQ(SystemTools::Unknown, SystemTools::DetectFileType(nullptr, 256, 0.05));
}

TEST_F(SystemToolsSearch, LocateFileInDir)
{
  ASSERT_TRUE(SystemTools::MakeDirectory("d1/d2/bar"));
  ASSERT_TRUE(SystemTools::MakeDirectory("d1/d2/foo/bar"));
  WriteFile("d1/d2/foo/bar/deep.txt", "");
  WriteFile("d1/d2/bar/mid.txt", "");
  WriteFile("d1/d2/foo/bar/mid.txt", "");
  WriteFile("d1/d2/top.txt", "");
  WriteFile("d1/d2/bar/top.txt", "");

  struct Case
  {
    const char* file;
    const char* dir;
    bool tryDirs;
    const char* found;
  };
  // The bare name is tried in the directory first. With tryDirs, the directories of the given path
  // are then put in front one at a time from the right: for "/foo/bar/deep.txt" these are
  // deep.txt, bar/deep.txt and foo/bar/deep.txt. This is why "top.txt" is found directly although
  // bar holds one too.
  const Case cases[] = {
    { "/foo/bar/top.txt", "d1/d2", true, "d1/d2/top.txt" },
    { "/foo/bar/mid.txt", "d1/d2", true, "d1/d2/bar/mid.txt" },
    { "/foo/bar/deep.txt", "d1/d2", true, "d1/d2/foo/bar/deep.txt" },
    { "/foo/bar/deep.txt", "d1/d2/", true, "d1/d2/foo/bar/deep.txt" },
    { "foo/bar/deep.txt", "d1/d2", true, "d1/d2/foo/bar/deep.txt" },
    { "/foo/bar/deep.txt", "d1/d2", false, nullptr },
    { "/foo/bar/mid.txt", "d1/d2", false, nullptr },
    { "/x/y/deep.txt", "d1/d2", true, nullptr },
    // A directory argument that is no directory stands for its parent.
    { "top.txt", "d1/d2/nosuch", false, "d1/d2/top.txt" },
    { "/foo/bar/", "d1/d2", true, nullptr },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " in " + c.dir);
    // The preset value shows that the output is written on success and left alone otherwise.
    std::string found = "untouched";
    EXPECT_EQ(c.found != nullptr, SystemTools::LocateFileInDir(c.file, c.dir, found, c.tryDirs));
    EXPECT_EQ(c.found ? c.found : "untouched", found);
  }
  std::string found;
  EXPECT_FALSE(SystemTools::LocateFileInDir(nullptr, "d1", found, true));
  EXPECT_FALSE(SystemTools::LocateFileInDir("top.txt", nullptr, found, true));
}

TEST_F(SystemToolsSearch, SplitProgramFromArgs)
{
  ASSERT_TRUE(SystemTools::MakeDirectory("my tools"));
  ASSERT_TRUE(SystemTools::MakeDirectory("bin"));
  WriteProgram("my tools/run");
  WriteProgram("my tools/a");
  WriteProgram("my tools/a b");
  WriteFile("my tools/data", "", 0644);
  WriteProgram("bin/prog");
  WriteProgram("local");
  setenv("PATH", Full("bin").c_str(), 1);
  const std::string run = Full("my tools/run");
  const std::string a = Full("my tools/a");

  struct Case
  {
    std::string command;
    std::string program;
    std::string args;
  };
  // The longest leading part that is a program wins: for "a b c" the whole text fails and "a b"
  // matches before "a" is considered. The arguments keep their leading blank and inner spacing. A
  // program found through PATH is returned with its full path, "./local" as it was given.
  const Case cases[] = {
    { run, run, "" },
    { run + " -x", run, " -x" },
    { run + " -x  y ", run, " -x  y " },
    { a + " b c", a + " b", " c" },
    { a + " c", a, " c" },
    { "prog", Full("bin/prog"), "" },
    { "prog one two", Full("bin/prog"), " one two" },
    { "./local arg", "./local", " arg" },
    // Found neither on PATH nor as a program: nothing.
    { "local arg", "", "" },
    { "local", "", "" },
    { Full("my tools/data") + " x", "", "" },
    { "missing x y", "", "" },
    { "", "", "" },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // Both outputs must be cleared on failure, so they start with old contents.
    std::string program = "old";
    std::string args = "old";
    SystemTools::SplitProgramFromArgs(c.command.c_str(), program, args);
    EXPECT_EQ(c.program, program);
    EXPECT_EQ(c.args, args);
  }
}

TEST_F(SystemToolsSearch, SplitProgramPath)
{
  ASSERT_TRUE(SystemTools::MakeDirectory("bin"));
  WriteProgram("bin/prog");
  struct Case
  {
    std::string path;
    std::string dir;
    std::string file;
    bool ok;
  };
  // An existing directory is returned whole, with an empty file name. If the directory part does
  // not exist, the call returns false, dir receives the entire input with its backslashes
  // unchanged, and file still gets the last part. GetProgramPath gives the same directory in both
  // situations.
  const Case cases[] = {
    { Full("bin/prog"), Full("bin"), "prog", true },
    { "bin/prog", "bin", "prog", true },
    { "bin\\prog", "bin", "prog", true },
    { "prog", "", "prog", true },
    { "bin", "bin", "", true },
    { "bin/", "bin", "", true },
    { "missing/x", "missing/x", "x", false },
    { "missing\\x", "missing\\x", "x", false },
    { "", "", "", true },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string dir = "old";
    std::string file = "old";
    EXPECT_EQ(c.ok, SystemTools::SplitProgramPath(c.path.c_str(), dir, file));
    EXPECT_EQ(c.dir, dir);
    EXPECT_EQ(c.file, file);
    EXPECT_EQ(c.dir, SystemTools::GetProgramPath(c.path.c_str()));
  }
}

TEST_F(SystemToolsSearch, FindProgramPath)
{
  ASSERT_TRUE(SystemTools::MakeDirectory("build/bin"));
  ASSERT_TRUE(SystemTools::MakeDirectory("prefix/bin"));
  ASSERT_TRUE(SystemTools::MakeDirectory("bin"));
  WriteProgram("self");
  WriteProgram("build/bin/tool");
  WriteProgram("prefix/bin/inst");
  WriteProgram("bin/onpath");
  setenv("PATH", Full("bin").c_str(), 1);

  std::string path = "old";
  std::string error;
  // The candidates are tried in order: argv0 itself, then the program name below the build
  // directory, then below the install prefix. The first comes back as a full path, the other two
  // as they were put together, such as "build/bin/./tool".
  EXPECT_TRUE(SystemTools::FindProgramPath("./self", path, error));
  EXPECT_EQ(Full("self"), path);
  EXPECT_TRUE(SystemTools::FindProgramPath("onpath", path, error));
  EXPECT_EQ(Full("bin/onpath"), path);
  EXPECT_TRUE(SystemTools::FindProgramPath("nothere", path, error, "tool", "build"));
  EXPECT_EQ("build/bin/./tool", path);
  EXPECT_TRUE(SystemTools::FindProgramPath("nothere", path, error, "inst", "build", "prefix"));
  EXPECT_EQ("prefix/bin/inst", path);
  EXPECT_EQ("", error);

  path = "old";
  // On failure path keeps its value and error lists the attempts. The argv[0] line is there
  // because a name was given; the call below with null goes without it.
  EXPECT_FALSE(SystemTools::FindProgramPath("no\\such", path, error));
  EXPECT_EQ("old", path);
  EXPECT_EQ("Can not find the command line program \n"
            "  argv[0] = \"no\\such\"\n"
            "  Attempted paths:\n"
            "    \"no\\such\"\n"
            "    \"\"\n",
            error);

  EXPECT_FALSE(SystemTools::FindProgramPath(nullptr, path, error, "gone", "build", "prefix"));
  EXPECT_EQ("Can not find the command line program gone\n"
            "  Attempted paths:\n"
            "    \"\"\n"
            "    \"build/bin/./gone\"\n"
            "    \"prefix/bin/gone\"\n",
            error);
  // A program in the current directory is not the running program unless argv0 says so.
  EXPECT_FALSE(SystemTools::FindProgramPath("self", path, error));
}

} // namespace
