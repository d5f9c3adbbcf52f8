/*
 * Writes small file trees with plArchiveWrite and plSystemTools::CreateTar and judges the archives
 * from outside, with system tools run through the shell and with the suite's own ListTar and
 * ExtractTar. A second group gives those two readers archives made by system tools, built entry by
 * entry with libarchive, or cut and overwritten. The fixture makes a fresh directory current for
 * each test and gathers messages and listing output through callbacks into its members. Cases that
 * change the user, set a limit or might loop run in a forked child, which answers with an exit
 * value and a file.
 */
#include "plArchiveWrite.h"
#include "plSystemTools.h"

#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

namespace {

using plTesting::Capture;
using plTesting::Cwd;
using plTesting::Exists;
using plTesting::ReadFile;
using plTesting::WriteFile;

// std::system answers a wait status, from which the exit value has to be unpacked. A shell that
// did not exit normally gives -1, so a comparison with 0 fails for that as well.
int RunShell(const std::string& command)
{
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Sorting makes listings comparable whatever order a directory was read in. Empty lines are
// dropped, so a final line break adds no entry.
std::vector<std::string> SortedLines(const std::string& text)
{
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty()) {
      lines.push_back(line);
    }
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

// Binary content with zero bytes, longer than one copy block of the writer.
std::string BinaryContent(size_t n)
{
  std::string s(n, '\0');
  // The fixed seed makes calls with the same length return the same bytes, so a test can compare a
  // file with a fresh call instead of keeping the content.
  unsigned int x = 12345;
  for (size_t i = 0; i < n; ++i) {
    x = x * 1103515245u + 12345u;
    // Indexes 0, 7, 14 and so on are zero, so code that took the data for a C string would stop at
    // the first byte. The other bytes come from bits 16 to 23 of the state, whose unsigned product
    // wraps in a defined way.
    s[i] = static_cast<char>((i % 7 == 0) ? 0 : (x >> 16));
  }
  return s;
}

// Runs body in a child process that is killed after the time-out: an extractor that loops
// fails the test instead of hanging it.  Answers the child's exit value, or -1.
int RunInChild(const std::function<int()>& body, unsigned int timeout = 30)
{
  // fork copies unwritten buffers into the child, and both processes would then print the same
  // text, so the streams are emptied first.
  fflush(stdout);
  fflush(stderr);
  pid_t pid = fork();
  if (pid == 0) {
    // The default action of SIGALRM ends the process, so a child that runs too long has no normal
    // exit and the parent answers -1.
    alarm(timeout);
    int code = body();
    fflush(stdout);
    fflush(stderr);
    // _exit leaves out exit handlers and static destructors, which belong to the parent's test
    // run. It flushes nothing either, hence the two calls before it. Whatever the body changed in
    // memory is lost here.
    _exit(code);
  }
  int status = 0;
  // The failed fork is tested first, because waitpid with -1 would wait for any child at all.
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
    return -1;
  }
  return WEXITSTATUS(status);
}

// The vector arrives as the data pointer given to SetErrorCallback. Each message is copied into a
// string, so it may be read after the call has ended.
void CollectMessage(const char* message, const char*, bool&, void* data)
{
  static_cast<std::vector<std::string>*>(data)->push_back(message);
}

// The length decides how much is taken, so the text needs no terminating zero. Pieces are joined
// without a separator: line breaks must be in the text itself.
void CollectOutput(const char* text, int length, void* data)
{
  static_cast<std::string*>(data)->append(text, static_cast<size_t>(length));
}

// Each test gets a small source tree, collects the messages and output of plSystemTools, and
// leaves the current directory as it found it.
class plArchiveWriteTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char dirTemplate[] = "archive.XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(dirTemplate));
    // OldCwd is read before the change of directory and Top after it. TearDown goes back to the
    // first; tests that enter other directories build absolute paths from the second.
    this->OldCwd = Cwd();
    ASSERT_EQ(0, chdir(dirTemplate));
    this->Top = Cwd();
    mkdir("src", 0755);
    mkdir("src/sub", 0755);
    mkdir("src/sub/deeper", 0755);
    WriteFile("src/a.txt", "alpha\n");
    WriteFile("src/empty", "");
    WriteFile("src/sub/b.bin", BinaryContent(40000));
    WriteFile("src/sub/deeper/c", "gamma gamma\n");
    // The flag belongs to plSystemTools and not to the fixture, so an error left by an earlier
    // test would otherwise show up in this one.
    plSystemTools::ResetErrorOccuredFlag();
    plSystemTools::SetErrorCallback(CollectMessage, &this->Messages);
    plSystemTools::SetStdoutCallback(CollectOutput, &this->Output);
  }

  void TearDown() override
  {
    // The callbacks hold pointers to members of this fixture, which googletest destroys after each
    // test, so they have to be taken out first.
    plSystemTools::SetErrorCallback(nullptr, nullptr);
    plSystemTools::SetStdoutCallback(nullptr, nullptr);
    plSystemTools::ResetErrorOccuredFlag();
    ASSERT_EQ(0, chdir(this->OldCwd.c_str()));
  }

  std::string AllMessages() const
  {
    std::string all;
    for (const std::string& m : this->Messages) {
      all += m + "\n";
    }
    return all;
  }

  // The files of the source tree, compared one by one below another directory.
  void ExpectSameTree(const std::string& dir)
  {
    EXPECT_EQ("alpha\n", ReadFile(dir + "/src/a.txt"));
    // Existence is asked on its own, since empty content alone would be weak proof that the empty
    // file was extracted.
    EXPECT_TRUE(Exists(dir + "/src/empty"));
    EXPECT_EQ("", ReadFile(dir + "/src/empty"));
    EXPECT_EQ(BinaryContent(40000), ReadFile(dir + "/src/sub/b.bin"));
    EXPECT_EQ("gamma gamma\n", ReadFile(dir + "/src/sub/deeper/c"));
  }

  std::string OldCwd;
  std::string Top;
  std::vector<std::string> Messages;
  std::string Output;
};

// Kept in byte order and without slashes after directories, because it is compared directly with
// the results of WithoutTrailingSlash. It has to change together with the tree that SetUp builds.
const std::vector<std::string> SourceTreeNames = {
  "src", "src/a.txt", "src/empty", "src/sub", "src/sub/b.bin", "src/sub/deeper", "src/sub/deeper/c"
};

// Listings mark directories with a final slash, which is cut here from a copy of the list. Cutting
// can change the order, so the names are sorted again: "a-b", "a/" is sorted, but it becomes
// "a-b", "a" and must end as "a", "a-b".
std::vector<std::string> WithoutTrailingSlash(std::vector<std::string> names)
{
  for (std::string& n : names) {
    if (!n.empty() && n.back() == '/') {
      n.pop_back();
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

struct CompressionCase
{
  plArchiveWrite::Compress Compress;
  const char* Name;
  // System command that tests the compressed stream (empty: none) and one that writes the
  // decompressed bytes to standard output.
  const char* Test;
  // Has to read standard input, because the test appends both redirections to it, whereas Test
  // gets the archive as an argument.
  const char* Decompress;
};

// gzip also reads the format of compress, so the second row needs no other tool. With no
// compression, cat merely copies, which lets that row take the same path as the rest.
const CompressionCase CompressionCases[] = {
  { plArchiveWrite::CompressNone, "none", "", "cat" },
  { plArchiveWrite::CompressCompress, "compress", "gzip -t", "gzip -dc" },
  { plArchiveWrite::CompressGZip, "gzip", "gzip -t", "gzip -dc" },
  { plArchiveWrite::CompressBZip2, "bzip2", "bzip2 -t", "bzip2 -dc" },
  { plArchiveWrite::CompressLZMA, "lzma", "xz --format=lzma -t", "xz --format=lzma -dc" },
  { plArchiveWrite::CompressXZ, "xz", "xz -t", "xz -dc" },
};

// Two types and six compressions give twelve archives. A zip archive inside a compressed stream is
// nothing unzip could open, so each archive is first unpacked to a plain copy for the system
// tools, while the suite's reader gets the compressed one.
TEST_F(plArchiveWriteTest, RoundTripsInEveryTypeAndCompression)
{
  for (plArchiveWrite::Type type : { plArchiveWrite::TypeTAR, plArchiveWrite::TypeZIP }) {
    for (const CompressionCase& c : CompressionCases) {
      std::string kind =
        std::string(type == plArchiveWrite::TypeTAR ? "tar" : "zip") + "-" + c.Name;
      SCOPED_TRACE(kind);
      std::string archive = this->Top + "/" + kind + ".archive";
      {
        // At the end of this block the writer is destroyed before the stream, as it was declared
        // later, and the file is closed before a tool opens it.
        std::ofstream out(archive.c_str(), std::ios::binary);
        plArchiveWrite a(out, c.Compress, type);
        ASSERT_TRUE(a.Okay()) << a.GetError();
        EXPECT_TRUE(a.Add("src", 0, nullptr)) << a.GetError();
        EXPECT_TRUE(a.Finish()) << a.GetError();
      }

      // The system's own tools must accept what was written.
      if (*c.Test) {
        EXPECT_EQ(0, RunShell(std::string(c.Test) + " '" + archive + "'"));
      }
      std::string plain = archive + ".plain";
      ASSERT_EQ(0, RunShell(std::string(c.Decompress) + " <'" + archive + "' >'" + plain + "'"));
      std::string sysDir = this->Top + "/" + kind + ".system";
      mkdir(sysDir.c_str(), 0755);
      if (type == plArchiveWrite::TypeTAR) {
        EXPECT_EQ(SourceTreeNames,
                  WithoutTrailingSlash(SortedLines(Capture("tar -tf '" + plain + "'"))));
        std::string listing = Capture("tar -tvf '" + plain + "'");
        // The blanks on both sides keep 40000 from matching a part of a longer number.
        EXPECT_NE(std::string::npos, listing.find(" 40000 ")) << listing;
        ASSERT_EQ(0, RunShell("tar -xf '" + plain + "' -C '" + sysDir + "'"));
      } else {
        std::string listing = Capture("unzip -l '" + plain + "'");
        EXPECT_NE(std::string::npos, listing.find("src/sub/b.bin")) << listing;
        EXPECT_NE(std::string::npos, listing.find("40000")) << listing;
        ASSERT_EQ(0, RunShell("unzip -q '" + plain + "' -d '" + sysDir + "'"));
      }
      this->ExpectSameTree(sysDir);

      // And the suite's own reader: listing and extraction, compression recognised.
      this->Output.clear();
      EXPECT_TRUE(plSystemTools::ListTar(archive.c_str(), false, false)) << this->AllMessages();
      EXPECT_EQ(SourceTreeNames, WithoutTrailingSlash(SortedLines(this->Output)));
      std::string ownDir = this->Top + "/" + kind + ".own";
      mkdir(ownDir.c_str(), 0755);
      // Extraction goes to the current directory, so the test enters a new one, and the archive
      // needs the absolute path built from Top.
      ASSERT_EQ(0, chdir(ownDir.c_str()));
      EXPECT_TRUE(plSystemTools::ExtractTar(archive.c_str(), false, false)) << this->AllMessages();
      ASSERT_EQ(0, chdir(this->Top.c_str()));
      this->ExpectSameTree(ownDir);
    }
  }
  // Checked once after the loops, since messages and the error flag add up over the combinations.
  EXPECT_EQ("", this->AllMessages());
  EXPECT_FALSE(plSystemTools::GetErrorOccuredFlag());
}

// Names in the archive of one Add, as the system tar lists them.
std::vector<std::string> NamesOfAdd(const std::string& archive,
                                    const std::string& path,
                                    size_t skip,
                                    const char* prefix)
{
  {
    // Finish is not called: the writer's destructor at the end of the block has to complete the
    // archive, or tar could not list it in full.
    std::ofstream out(archive.c_str(), std::ios::binary);
    plArchiveWrite a(out);
    EXPECT_TRUE(a.Add(path, skip, prefix)) << a.GetError();
  }
  return WithoutTrailingSlash(SortedLines(Capture("tar -tf '" + archive + "'")));
}

// Skip counts characters of the path. Of "src/sub/b.bin", 8 cuts "src/sub/", and the prefix makes
// "pkg/b.bin"; "src/sub" itself has only 7, so nothing is left to name it by. With 4 it becomes
// "sub", and then "x-sub", because the prefix is joined without a slash.
TEST_F(plArchiveWriteTest, NamesAreShapedBySkipAndPrefix)
{
  struct
  {
    const char* Path;
    size_t Skip;
    const char* Prefix;
    std::vector<std::string> Names;
  } cases[] = {
    { "src", 0, nullptr, SourceTreeNames },
    // A trailing slash changes nothing.
    { "src/", 0, nullptr, SourceTreeNames },
    // Cutting the whole top name and its slash leaves the top directory out.
    { "src/sub", 8, "pkg/", { "pkg/b.bin", "pkg/deeper", "pkg/deeper/c" } },
    { "src/sub/", 8, nullptr, { "b.bin", "deeper", "deeper/c" } },
    // A skip that only cuts part of the name keeps the top directory under the shorter name.
    { "src/sub", 4, "x-", { "x-sub", "x-sub/b.bin", "x-sub/deeper", "x-sub/deeper/c" } },
    { "src/a.txt", 4, "dir/", { "dir/a.txt" } },
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Path) + " skip " + std::to_string(c.Skip));
    // The case is const, so a copy is sorted; the names in a row may then stand in any order.
    std::vector<std::string> expected = c.Names;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected,
              NamesOfAdd("names" + std::to_string(n++) + ".tar", c.Path, c.Skip, c.Prefix));
  }
}

TEST_F(plArchiveWriteTest, EmptyFileHasNoDataAndTheArchiveIsNotPadded)
{
  {
    std::ofstream out("empty.tar", std::ios::binary);
    plArchiveWrite a(out);
    EXPECT_TRUE(a.Add("src/empty")) << a.GetError();
  }
  // One header block and the two zero blocks of the end: no data, no padding to 10240.
  EXPECT_EQ(1536u, ReadFile("empty.tar").size());
  std::string listing = Capture("tar -tvf empty.tar");
  EXPECT_NE(std::string::npos, listing.find(" 0 ")) << listing;

  {
    std::ofstream out("small.tar", std::ios::binary);
    plArchiveWrite a(out);
    EXPECT_TRUE(a.Add("src/a.txt")) << a.GetError();
  }
  // The header takes 512 bytes, the six bytes of content fill up to one block of 512, and the end
  // takes 1024, together 2048.
  EXPECT_EQ(2048u, ReadFile("small.tar").size());
}

TEST_F(plArchiveWriteTest, SymbolicLinkToDirectoryIsStoredAndFollowed)
{
  mkdir("real", 0755);
  WriteFile("real/f", "in real\n");
  ASSERT_EQ(0, symlink("real", "lnk"));
  {
    std::ofstream out("link.tar", std::ios::binary);
    plArchiveWrite a(out);
    EXPECT_TRUE(a.Add("lnk")) << a.GetError();
  }
  std::string listing = Capture("tar -tvf link.tar");
  EXPECT_NE(std::string::npos, listing.find("lnk -> real")) << listing;
  // Both appear: the link as a member of its own, without the slash a directory would have, and
  // the file found behind it.
  EXPECT_EQ((std::vector<std::string>{ "lnk", "lnk/f" }), SortedLines(Capture("tar -tf link.tar")));
}

TEST_F(plArchiveWriteTest, LinksAsLinksAndLoops)
{
  mkdir("tree", 0755);
  mkdir("tree/real", 0755);
  WriteFile("tree/real/f", "in real\n");
  ASSERT_EQ(0, symlink("real", "tree/lnk"));
  // Seen from tree/real, "." is that directory and ".." is tree, so both links lead back to a
  // directory that is still being added. Following tree/lnk is no loop, since real is not being
  // added at that moment, and so f is stored under both names.
  ASSERT_EQ(0, symlink(".", "tree/real/self"));
  ASSERT_EQ(0, symlink("..", "tree/real/up"));
  // columns: links as links | the members
  const struct
  {
    bool LinksAsLinks;
    std::vector<std::string> Members;
  } cases[] = {
    { true,
      { "tree/", "tree/lnk", "tree/real/", "tree/real/f", "tree/real/self", "tree/real/up" } },
    // Followed, but never into a directory being added: each loop is stored as the link.
    { false,
      { "tree/",
        "tree/lnk",
        "tree/lnk/f",
        "tree/lnk/self",
        "tree/lnk/up",
        "tree/real/",
        "tree/real/f",
        "tree/real/self",
        "tree/real/up" } },
  };
  for (const auto& c : cases) {
    {
      std::ofstream out("loop.tar", std::ios::binary);
      plArchiveWrite a(out);
      a.SetLinksAsLinks(c.LinksAsLinks);
      EXPECT_TRUE(a.Add("tree")) << a.GetError();
    }
    // The slashes are kept here because they tell a stored directory from a stored link:
    // "tree/real/" is the one, "tree/lnk" the other.
    EXPECT_EQ(c.Members, SortedLines(Capture("tar -tf loop.tar"))) << c.LinksAsLinks;
    std::string listing = Capture("tar -tvf loop.tar");
    EXPECT_NE(std::string::npos, listing.find("tree/real/up -> ..")) << listing;
  }
}

TEST_F(plArchiveWriteTest, VerboseWriterPrintsEachName)
{
  std::ofstream out("v.tar", std::ios::binary);
  plArchiveWrite a(out);
  a.SetVerbose(true);
  // The names go to standard output itself and not to the fixture's callback, so they are captured
  // there. They are compared unsorted, which also shows that a directory is printed before its
  // content.
  testing::internal::CaptureStdout();
  EXPECT_TRUE(a.Add("src/sub/deeper"));
  std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ("src/sub/deeper\nsrc/sub/deeper/c\n", printed);
}

TEST_F(plArchiveWriteTest, UnreadableFileStopsTheWriter)
{
  // Root reads every file: the case runs as nobody, with paths relative to a directory that
  // nobody may enter.
  mkdir("perm", 0777);
  // The umask may take bits from the mode given to mkdir, while chmod sets it exactly. Without
  // write permission for others, the child could not create its files here.
  chmod("perm", 0777);
  mkdir("perm/d", 0755);
  WriteFile("perm/d/secret", "hidden");
  chmod("perm/d/secret", 0);
  WriteFile("perm/fine", "fine");
  chmod("perm/fine", 0644);
  int code = RunInChild([]() {
    // The group has to go first: once the process has given up the user id of root, it may no
    // longer change to a foreign group.
    if (chdir("perm") != 0 || setgid(65534) != 0 || setuid(65534) != 0) {
      return 10;
    }
    std::ofstream out("out.tar", std::ios::binary);
    plArchiveWrite a(out);
    if (a.Add("d/secret")) {
      return 11;
    }
    std::string error = a.GetError();
    // The child's memory ends with it, so the text reaches the parent through a file, which the
    // parent compares below.
    WriteFile("error.txt", error);
    // The first failure is kept: nothing more is added.
    if (a.Add("fine") || a.GetError() != error) {
      return 12;
    }
    return 0;
  });
  // The values tell which step went wrong: 10 for entering the directory or changing the user, 11
  // for a file that should have been unreadable, 12 for a writer that went on or changed its
  // error.
  ASSERT_EQ(0, code);
  EXPECT_EQ("Error reading \"d/secret\": Permission denied", ReadFile("perm/error.txt"));
}

TEST_F(plArchiveWriteTest, ShortReadIsAnError)
{
  // A kernel attribute file claims a whole page but reads as a few bytes: the archive would
  // otherwise promise data it does not hold.
  const char* file = "/sys/kernel/mm/transparent_hugepage/hpage_pmd_size";
  struct stat st;
  // Reading has to give fewer bytes than stat reports, or no short read would take place; the test
  // is then skipped, as it is when the file does not exist.
  if (stat(file, &st) != 0 || st.st_size <= static_cast<off_t>(ReadFile(file).size())) {
    GTEST_SKIP() << "no file with a short read on this machine";
  }
  std::ostringstream out;
  plArchiveWrite a(out);
  EXPECT_FALSE(a.Add(file, 0, "x"));
  EXPECT_EQ(0u, a.GetError().find(std::string("Error reading \"") + file + "\": ")) << a.GetError();
  // Read ahead on another thread, the same file fails the same way.
  std::ostringstream ahead;
  plArchiveWrite b(ahead);
  // 9 is no index of a list of two, so finding 1 afterwards shows that AddFiles set it: the file
  // at 0 went in and the one at 1 failed.
  std::size_t failed = 9;
  EXPECT_FALSE(b.AddFiles({ "src/a.txt", file }, &failed));
  EXPECT_EQ(1u, failed);
  EXPECT_EQ(0u, b.GetError().find(std::string("Error reading \"") + file + "\": ")) << b.GetError();
}

// A list long enough to run the readers of AddFiles round their rings many times, with every
// kind of member among the small files.
std::vector<std::string> ManyFiles()
{
  mkdir("many", 0755);
  std::vector<std::string> paths;
  for (int i = 0; i < 700; ++i) {
    std::string path = "many/f" + std::to_string(i);
    // Lengths run from 0 to 49 and letters from a to z. For f699 that is 699 % 50 = 49 times the
    // letter at 699 % 26 = 23, an x, which a test below relies on.
    WriteFile(path, std::string(static_cast<size_t>(i % 50), static_cast<char>('a' + i % 26)));
    paths.push_back(path);
    // A large file, an empty one and a directory stand between f300 and f301, so the order is
    // tested with unlike members in the middle of the list.
    if (i == 300) {
      paths.push_back("src/sub/b.bin");
      paths.push_back("src/empty");
      paths.push_back("src/sub/");
    }
  }
  WriteFile("many/large", BinaryContent(200000));
  paths.push_back("many/large");
  // EXPECT and not ASSERT, because a failed ASSERT returns without a value, which a function that
  // returns a vector does not allow.
  EXPECT_EQ(0, symlink("f1", "many/link"));
  paths.push_back("many/link");
  return paths;
}

TEST_F(plArchiveWriteTest, AddFilesWritesWhatAddWritesPathByPath)
{
  std::vector<std::string> paths = ManyFiles();
  for (plArchiveWrite::Type type : { plArchiveWrite::TypeTAR, plArchiveWrite::TypeZIP }) {
    // The first archive, made by one Add for each path, is the model for the second. Both are
    // built in memory from the same files on disk, so times and modes agree and the bytes can be
    // compared directly.
    std::ostringstream one;
    {
      plArchiveWrite a(one, plArchiveWrite::CompressNone, type);
      for (const std::string& path : paths) {
        ASSERT_TRUE(a.Add(path)) << a.GetError();
      }
    }
    std::ostringstream all;
    {
      plArchiveWrite a(all, plArchiveWrite::CompressNone, type);
      std::size_t failed = 99;
      EXPECT_TRUE(a.AddFiles(paths, &failed)) << a.GetError();
    }
    // Rules out two archives that are equal only because both are nearly empty: in the tar
    // archive, 700 headers of 512 bytes already make 358400.
    EXPECT_GT(one.str().size(), 700u * 512u);
    // Compared inside EXPECT_TRUE, since EXPECT_EQ would print the binary content of both archives
    // on a difference.
    EXPECT_TRUE(one.str() == all.str()) << "archives differ, type " << type;
  }
  {
    std::ofstream out("many.tar.gz", std::ios::binary);
    plArchiveWrite a(out, plArchiveWrite::CompressGZip);
    std::size_t failed = 0;
    ASSERT_TRUE(a.AddFiles(paths, &failed)) << a.GetError();
  }
  ASSERT_EQ(0, RunShell("mkdir x && tar -xzf many.tar.gz -C x"));
  EXPECT_EQ(BinaryContent(200000), ReadFile("x/many/large"));
  EXPECT_EQ(std::string(49, 'x'), ReadFile("x/many/f699"));
  EXPECT_EQ(BinaryContent(40000), ReadFile("x/src/sub/b.bin"));
  EXPECT_EQ("gamma gamma\n", ReadFile("x/src/sub/deeper/c"));
  // The member is still a link with its own target, "f1", and not a copy of the file behind it.
  EXPECT_EQ("many/link -> f1\n", Capture("cd x && find many/link -printf '%p -> %l\\n'"));
}

TEST_F(plArchiveWriteTest, AddFilesNamesThePathThatFailed)
{
  mkdir("perm", 0777);
  chmod("perm", 0777);
  for (int i = 0; i < 300; ++i) {
    std::string path = "perm/f" + std::to_string(i);
    WriteFile(path, "x");
    chmod(path.c_str(), 0644);
  }
  // With 300 paths, 200 files come before this one and 99 after it. The index reported has to be
  // 200, its place in the vector, even if files further on have been read ahead.
  chmod("perm/f200", 0);
  int code = RunInChild([]() {
    if (chdir("perm") != 0 || setgid(65534) != 0 || setuid(65534) != 0) {
      return 10;
    }
    std::vector<std::string> paths;
    for (int i = 0; i < 300; ++i) {
      paths.push_back("f" + std::to_string(i));
    }
    std::ostringstream out;
    plArchiveWrite a(out);
    std::size_t failed = 0;
    if (a.AddFiles(paths, &failed)) {
      return 11;
    }
    // Saved before the next call, which overwrites failed. That call must answer 0, the place of
    // "f1" in its own list of one, although f1 is readable.
    WriteFile("error.txt", std::to_string(failed) + " " + a.GetError());
    // The first failure is kept: nothing more is added.
    if (a.AddFiles({ "f1" }, &failed) || failed != 0) {
      return 12;
    }
    return 0;
  });
  ASSERT_EQ(0, code);
  EXPECT_EQ("200 Error reading \"f200\": Permission denied", ReadFile("perm/error.txt"));
}

TEST_F(plArchiveWriteTest, FailedStreamIsReportedByTheWriter)
{
  // gzip is written by a compressing thread of its own: its failure must reach the writer too,
  // whether it happens while files are added (a big one) or only at the end (a small one).
  // The compress filter once wrote past its buffer after a failed write.
  WriteFile("big", BinaryContent(2000000));
  WriteFile("small", BinaryContent(2000));
  const std::pair<plArchiveWrite::Compress, plArchiveWrite::Type> kinds[] = {
    { plArchiveWrite::CompressNone, plArchiveWrite::TypeTAR },
    { plArchiveWrite::CompressGZip, plArchiveWrite::TypeTAR },
    { plArchiveWrite::CompressCompress, plArchiveWrite::TypeTAR },
    { plArchiveWrite::CompressBZip2, plArchiveWrite::TypeTAR },
    { plArchiveWrite::CompressNone, plArchiveWrite::TypeZIP },
  };
  for (auto const& kind : kinds) {
    for (const char* file : { "big", "small" }) {
      // This device opens like any file and refuses what is written to it for lack of space. The
      // stream is therefore good at first, and the failure appears only when bytes leave the
      // buffers.
      std::ofstream out("/dev/full", std::ios::binary);
      ASSERT_TRUE(out.good());
      plArchiveWrite a(out, kind.first, kind.second);
      // Which call notices the failure is left open, as it depends on how much is held back in
      // buffers. The chain stops at the first false, and one is enough.
      EXPECT_FALSE(a.Add(file) && a.Add("big") && a.Finish())
        << kind.first << " " << kind.second << " " << file;
      EXPECT_NE(std::string::npos, a.GetError().find("No space left on device"))
        << kind.first << " " << kind.second << " " << file << ": " << a.GetError();
    }
  }
}

TEST_F(plArchiveWriteTest, CreateTarStoresFullPathsRelativeToTheCurrentDirectory)
{
  // One path is absolute and one relative. The absolute one has to lose Top and the slash after
  // it, so that both are stored as seen from the current directory.
  std::vector<plsys::String> files = { this->Top + "/src/a.txt", "src/sub/deeper" };
  EXPECT_TRUE(plSystemTools::CreateTar("t.tar", files, false, false, false));
  EXPECT_EQ((std::vector<std::string>{ "src/a.txt", "src/sub/deeper", "src/sub/deeper/c" }),
            WithoutTrailingSlash(SortedLines(Capture("tar -tf t.tar"))));
  EXPECT_EQ("", this->AllMessages());
}

TEST_F(plArchiveWriteTest, CreateTarCompression)
{
  struct
  {
    bool GZip;
    bool BZip2;
    const char* Check;
  } cases[] = {
    { true, false, "gzip -t" },
    { false, true, "bzip2 -t" },
    // Both asked: gzip wins.
    { true, true, "gzip -t" },
  };
  int n = 0;
  for (const auto& c : cases) {
    std::string name = "c" + std::to_string(n++) + ".tar";
    SCOPED_TRACE(name);
    EXPECT_TRUE(plSystemTools::CreateTar(name.c_str(), { "src" }, c.GZip, c.BZip2, false));
    EXPECT_EQ(0, RunShell(std::string(c.Check) + " " + name));
    // tar finds out the compression by itself when it reads a file, so the same command lists all
    // three archives.
    EXPECT_EQ(SourceTreeNames, WithoutTrailingSlash(SortedLines(Capture("tar -tf " + name))));
  }
  // Plain: a tar archive with no compression at all.
  EXPECT_TRUE(plSystemTools::CreateTar("plain.tar", { "src/a.txt" }, false, false, false));
  // The format's name stands at offset 257 of the first tar header, where it can be read only if
  // the stream is not compressed.
  EXPECT_EQ("ustar", ReadFile("plain.tar").substr(257, 5));
}

TEST_F(plArchiveWriteTest, CreateTarVerbosePrintsNames)
{
  testing::internal::CaptureStdout();
  EXPECT_TRUE(plSystemTools::CreateTar("v.tar", { "src/sub/deeper" }, false, false, true));
  EXPECT_EQ("src/sub/deeper\nsrc/sub/deeper/c\n", testing::internal::GetCapturedStdout());
}

TEST_F(plArchiveWriteTest, CreateTarReportsFailures)
{
  struct
  {
    const char* Output;
    const char* File;
    const char* Expected;
  } cases[] = {
    { "nodir/x.tar",
      "src/a.txt",
      "Plon Error: Cannot open output file \"nodir/x.tar\": No such file or directory" },
    { "x.tar", "missing", "Plon Error: archive_read_disk_entry_from_file: " },
    // The archive is small enough to be written only when it is finished.
    { "/dev/full", "src/a.txt", "No space left on device" },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Output);
    // Cleared for each case, so that the single message and the flag checked below come from this
    // call.
    this->Messages.clear();
    plSystemTools::ResetErrorOccuredFlag();
    EXPECT_FALSE(plSystemTools::CreateTar(c.Output, { c.File }, false, false, false));
    ASSERT_EQ(1u, this->Messages.size()) << this->AllMessages();
    // Searched for anywhere in the message, since the last case gives only the system's reason.
    // That the message starts with the prefix is checked separately.
    EXPECT_NE(std::string::npos, this->Messages[0].find(c.Expected)) << this->Messages[0];
    EXPECT_EQ(0u, this->Messages[0].find("Plon Error: "));
    EXPECT_TRUE(plSystemTools::GetErrorOccuredFlag());
  }
}

TEST_F(plArchiveWriteTest, ReadsArchivesOfTheSystemTools)
{
  // A fixed modification time shows that extraction restores it.
  struct utimbuf times = { 1000000000, 1000000000 };
  ASSERT_EQ(0, utime("src/a.txt", &times));
  struct
  {
    const char* Name;
    const char* Create;
  } cases[] = {
    { "sys.tar", "tar -cf sys.tar src" },        { "sys.tgz", "tar -czf sys.tgz src" },
    { "sys.tbz", "tar -cjf sys.tbz src" },       { "sys.txz", "tar -cJf sys.txz src" },
    { "sys.tlz", "tar --lzma -cf sys.tlz src" }, { "gnu.tar", "tar --format=gnu -cf gnu.tar src" },
    { "sys.zip", "zip -qr sys.zip src" },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_EQ(0, RunShell(c.Create));
    std::string archive = this->Top + "/" + c.Name;

    this->Output.clear();
    // The second argument is false for all seven archives, compressed or not, so the reader has to
    // recognise the compression from the content. ExtractTar below is called in the same way.
    EXPECT_TRUE(plSystemTools::ListTar(archive.c_str(), false, false));
    EXPECT_EQ(SourceTreeNames, WithoutTrailingSlash(SortedLines(this->Output)));

    std::string dir = this->Top + "/" + c.Name + ".x";
    mkdir(dir.c_str(), 0755);
    ASSERT_EQ(0, chdir(dir.c_str()));
    // Still holds the listing from above, which would mix with the lines of the verbose
    // extraction.
    this->Output.clear();
    EXPECT_TRUE(plSystemTools::ExtractTar(archive.c_str(), false, true));
    ASSERT_EQ(0, chdir(this->Top.c_str()));
    this->ExpectSameTree(dir);
    struct stat st;
    ASSERT_EQ(0, stat((dir + "/src/a.txt").c_str(), &st));
    EXPECT_EQ(1000000000, st.st_mtime);
    // Verbose extraction: "x " and the name on each line.
    std::vector<std::string> expected;
    for (const std::string& n : SourceTreeNames) {
      expected.push_back("x " + n);
    }
    // A directory's line such as "x src/" loses its slash too. The same "x " before each name
    // leaves their order as it was, so the expected lines need no sorting.
    EXPECT_EQ(expected, WithoutTrailingSlash(SortedLines(this->Output)));
  }
  EXPECT_EQ("", this->AllMessages());
}

// Uses local time, as the listing does, so the expected text fits whatever time zone the test runs
// in.
std::string TimeText(time_t t, const char* format)
{
  char buf[100];
  strftime(buf, sizeof(buf), format, localtime(&t));
  return buf;
}

TEST_F(plArchiveWriteTest, VerboseListingLines)
{
  time_t now = time(nullptr);
  // The two ages call up the two date forms of the listing: 200 days ago is shown with the year,
  // one hour ago with the time of day.
  time_t old = now - 200 * 24 * 3600;
  time_t recent = now - 3600;
  WriteFile("old", "12345");
  WriteFile("new", "1234567");
  chmod("old", 0644);
  chmod("new", 0755);
  struct utimbuf t1 = { old, old };
  struct utimbuf t2 = { recent, recent };
  ASSERT_EQ(0, utime("old", &t1));
  ASSERT_EQ(0, utime("new", &t2));
  mkdir("dir", 0755);
  ASSERT_EQ(0, symlink("old", "sym"));

  struct
  {
    const char* Options;
    const char* File;
    // In the first row "alice" is filled up to six columns and followed by a blank. "staff" then
    // takes five of the thirteen columns, and the size 5 stands at the right end of the other
    // eight.
    std::string Expected;
  } cases[] = {
    // Six columns of owner, then group and size sharing thirteen.
    { "--owner=alice:1234 --group=staff:99",
      "old",
      "-rw-r--r--  0 alice  staff       5 " + TimeText(old, "%e %b  %Y") + " old" },
    { "--owner=alice:1234 --group=staff:99",
      "new",
      "-rwxr-xr-x  0 alice  staff       7 " + TimeText(recent, "%e %b %H:%M") + " new" },
    // A long owner widens its column; a long group leaves one blank before the size.
    { "--owner=averyveryverylongowner:1 --group=averyverylonggroup:5",
      "old",
      "-rw-r--r--  0 averyveryverylongowner averyverylonggroup 5 " + TimeText(old, "%e %b  %Y") +
        " old" },
    // Without names the numbers are shown.
    { "--numeric-owner --owner=:1234 --group=:99",
      "old",
      "-rw-r--r--  0 1234   99          5 " + TimeText(old, "%e %b  %Y") + " old" },
    { "--owner=bob:1 --group=g:2", "sym", "lrwxrwxrwx  0 bob    g           0 " },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Expected);
    ASSERT_EQ(0, RunShell(std::string("tar ") + c.Options + " -cf v.tar " + c.File));
    // The line goes to the standard output itself, not through the output callback.
    plSystemTools::SetStdoutCallback(nullptr, nullptr);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(plSystemTools::ListTar("v.tar", false, true));
    std::string line = testing::internal::GetCapturedStdout();
    // Only the start is compared. The row of the link stops before the date, because the test sets
    // no time for the link itself.
    EXPECT_EQ(0u, line.find(c.Expected)) << line;
    EXPECT_EQ('\n', line.back());
    if (std::string(c.File) == "sym") {
      EXPECT_NE(std::string::npos, line.find(" sym -> old\n")) << line;
    }
  }
}

// Writes an archive entry by entry with libarchive itself, so that it can hold names and links
// that no well-behaved tool would write.
class HostileArchive
{
public:
  explicit HostileArchive(const std::string& path)
    : Archive(archive_write_new())
  {
    // This format uses plain tar headers where they are enough and adds extended ones for names
    // that do not fit, such as long absolute paths.
    archive_write_set_format_pax_restricted(this->Archive);
    archive_write_open_filename(this->Archive, path.c_str());
  }
  ~HostileArchive()
  {
    // Closing writes the end of the archive, so the object has to leave its scope before the file
    // is read.
    archive_write_close(this->Archive);
    archive_write_free(this->Archive);
  }
  void File(const std::string& name, const std::string& content)
  {
    this->Add(name, AE_IFREG, 0644, "", "", content);
  }
  void Symlink(const std::string& name, const std::string& target)
  {
    this->Add(name, AE_IFLNK, 0777, target, "", "");
  }
  // The entry names a target and also carries data. A reader that made the link and then wrote the
  // data through it would change the target, which is what the hard link case looks for.
  void Hardlink(const std::string& name, const std::string& target, const std::string& content)
  {
    this->Add(name, AE_IFREG, 0644, "", target, content);
  }

private:
  void Add(const std::string& name,
           unsigned int type,
           int perm,
           const std::string& symlink,
           const std::string& hardlink,
           const std::string& content)
  {
    struct archive_entry* e = archive_entry_new();
    archive_entry_set_pathname(e, name.c_str());
    archive_entry_set_filetype(e, type);
    archive_entry_set_perm(e, perm);
    // Link texts are set only where given, since the entry of a plain file must have neither.
    if (!symlink.empty()) {
      archive_entry_set_symlink(e, symlink.c_str());
    }
    if (!hardlink.empty()) {
      archive_entry_set_hardlink(e, hardlink.c_str());
    }
    // The size is part of the header, so it has to be known before the header is written and must
    // equal the data that follows.
    archive_entry_set_size(e, static_cast<la_int64_t>(content.size()));
    archive_write_header(this->Archive, e);
    if (!content.empty()) {
      archive_write_data(this->Archive, content.data(), content.size());
    }
    // Writing the header does not take over the entry, so it is released here once for each
    // member.
    archive_entry_free(e);
  }

  struct archive* Archive;
};

TEST_F(plArchiveWriteTest, ExtractionStaysInTheCurrentDirectory)
{
  // Extraction runs in work/<case>/; the relative links reach the test's own outside/.
  mkdir("outside", 0755);
  // Stands outside the directories extracted into, and its content is compared after each case, so
  // a write that gets through a link is noticed.
  WriteFile("outside/victim", "original");
  mkdir("work", 0755);
  std::string outside = this->Top + "/outside";
  struct
  {
    const char* Name;
    std::function<void(HostileArchive&)> Build;
    std::vector<std::string> Refused;
    // Looked for below Top and below work/, since the place depends on how far a name climbs:
    // "../evil" extracted in work/dotdot would land in work/evil.
    std::vector<std::string> MustNotExist;
  } cases[] = {
    { "dotdot", [](HostileArchive& h) { h.File("../evil", "x"); }, { "../evil" }, { "evil" } },
    { "dotdot-inside",
      [](HostileArchive& h) { h.File("a/../../evil", "x"); },
      { "a/../../evil" },
      { "evil" } },
    { "absolute",
      [outside](HostileArchive& h) { h.File(outside + "/abs_evil", "x"); },
      { outside + "/abs_evil" },
      { "outside/abs_evil" } },
    { "through-absolute-symlink",
      [outside](HostileArchive& h) {
        // The link is not among the refused names; only the file that would pass through it is.
        h.Symlink("link", outside);
        h.File("link/evil", "x");
      },
      { "link/evil" },
      { "outside/evil" } },
    { "through-relative-symlink",
      [](HostileArchive& h) {
        // From work/through-relative-symlink, two steps up is Top, so the link reaches the real
        // outside/ and a file written through it would appear there.
        h.Symlink("link2", "../../outside");
        h.File("link2/evil2", "x");
      },
      { "link2/evil2" },
      { "outside/evil2" } },
    { "hardlink-outside",
      [](HostileArchive& h) { h.Hardlink("hard", "../../outside/victim", "overwritten"); },
      { "hard" },
      {} },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string archive = this->Top + "/" + c.Name + ".tar";
    {
      HostileArchive h(archive);
      c.Build(h);
      h.File("ok.txt", "fine");
    }
    std::string dir = this->Top + "/work/" + c.Name;
    mkdir(dir.c_str(), 0755);
    ASSERT_EQ(0, chdir(dir.c_str()));
    this->Messages.clear();
    plSystemTools::ResetErrorOccuredFlag();
    bool extracted = plSystemTools::ExtractTar(archive.c_str(), false, false);
    // The change back comes before the checks, because "outside/victim" is relative to Top.
    ASSERT_EQ(0, chdir(this->Top.c_str()));

    EXPECT_FALSE(extracted);
    EXPECT_TRUE(plSystemTools::GetErrorOccuredFlag());
    std::string all = this->AllMessages();
    for (const std::string& refused : c.Refused) {
      // The line break closes the pattern, so the name has to match up to its end; AllMessages
      // puts one after each message.
      EXPECT_NE(std::string::npos, all.find("Plon Error: Current file:" + refused + "\n")) << all;
    }
    EXPECT_NE(std::string::npos, all.find("Plon Error: Problem with archive_write_header(): "))
      << all;
    for (const std::string& path : c.MustNotExist) {
      EXPECT_FALSE(Exists(this->Top + "/" + path)) << path;
      EXPECT_FALSE(Exists(this->Top + "/work/" + path)) << path;
    }
    EXPECT_EQ("original", ReadFile("outside/victim"));
    // The members after a refused one are still extracted.
    EXPECT_EQ("fine", ReadFile(dir + "/ok.txt"));
  }
}

TEST_F(plArchiveWriteTest, FileMemberReplacesASymbolicLinkInsteadOfWritingThroughIt)
{
  mkdir("outside", 0755);
  WriteFile("outside/victim", "original");
  mkdir("work", 0755);
  {
    // Two members share one name. The first makes a link to the victim, and the second has to take
    // the link's place instead of opening it.
    HostileArchive h(this->Top + "/over.tar");
    h.Symlink("link", this->Top + "/outside/victim");
    h.File("link", "replaced");
  }
  ASSERT_EQ(0, chdir("work"));
  bool extracted = plSystemTools::ExtractTar("../over.tar", false, false);
  ASSERT_EQ(0, chdir(this->Top.c_str()));
  EXPECT_TRUE(extracted) << this->AllMessages();
  EXPECT_EQ("original", ReadFile("outside/victim"));
  struct stat st;
  // lstat looks at the link itself. stat would follow it and report a regular file even if the
  // link were still there.
  ASSERT_EQ(0, lstat("work/link", &st));
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ("replaced", ReadFile("work/link"));
}

TEST_F(plArchiveWriteTest, DamagedArchivesEndWithAnError)
{
  WriteFile("src/big", BinaryContent(100000));
  ASSERT_TRUE(plSystemTools::CreateTar(
    "good.tar", { "src/a.txt", "src/big", "src/sub" }, false, false, false));
  ASSERT_TRUE(plSystemTools::CreateTar("good.tgz", { "src/big", "src/sub" }, true, false, false));
  std::string tar = ReadFile("good.tar");
  std::string tgz = ReadFile("good.tgz");
  std::string damagedHeader = tar;
  // The second header (after a.txt's header and one data block) loses its checksum.
  for (size_t i = 1024 + 148; i < 1024 + 156; ++i) {
    // The second header starts at 512 + 512 = 1024, and the checksum takes bytes 148 to 155 of a
    // header. Bytes 1172 to 1179 therefore become Z, which is no octal digit.
    damagedHeader[i] = 'Z';
  }
  struct
  {
    const char* Name;
    std::string Content;
    // The first row keeps 1024 + 512 + 3000 = 4536 bytes: a.txt in full, the header of src/big and
    // 3000 of its 100000 bytes. The second row ends 100 bytes into that header.
    const char* Expected;
  } cases[] = {
    { "cut-in-data.tar", tar.substr(0, 1024 + 512 + 3000), "Problem with archive_read_" },
    { "cut-in-header.tar", tar.substr(0, 1024 + 100), "Problem with archive_read_next_header()" },
    { "cut.tgz", tgz.substr(0, tgz.size() / 2), "Problem with archive_read_" },
    { "damaged-header.tar", damagedHeader, "Problem with archive_read_next_header()" },
    { "garbage.tar", BinaryContent(5000), "Unrecognized archive format" },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteFile(c.Name, c.Content);
    std::string dir = this->Top + "/" + c.Name + ".x";
    mkdir(dir.c_str(), 0755);
    for (bool extract : { true, false }) {
      std::string archive = this->Top + "/" + c.Name;
      int code = RunInChild([&]() {
        if (chdir(dir.c_str()) != 0) {
          return 10;
        }
        bool result = extract ? plSystemTools::ExtractTar(archive.c_str(), false, false)
                              : plSystemTools::ListTar(archive.c_str(), false, false);
        WriteFile(this->Top + "/messages.txt", this->AllMessages());
        // Turned round on purpose: a reader that claims success gives 1, one that reports the
        // damage gives 0, and one that loops until it is killed appears as -1.
        return result ? 1 : 0;
      });
      std::string messages = ReadFile("messages.txt");
      EXPECT_EQ(0, code) << (extract ? "extract" : "list") << messages;
      EXPECT_NE(std::string::npos, messages.find(c.Expected)) << messages;
      // A damaged region is reported once, not once per block.
      EXPECT_GE(3, std::count(messages.begin(), messages.end(), '\n')) << messages;
    }
  }
  // The members before the damage are still there, and after a damaged header the reader
  // finds the next good one.
  EXPECT_EQ("alpha\n", ReadFile("cut-in-data.tar.x/src/a.txt"));
  EXPECT_EQ("alpha\n", ReadFile("damaged-header.tar.x/src/a.txt"));
  // This file comes after src/big, whose header was overwritten, so finding it shows that the
  // reader passed over that member's data to a later header.
  EXPECT_EQ("gamma gamma\n", ReadFile("damaged-header.tar.x/src/sub/deeper/c"));
}

TEST_F(plArchiveWriteTest, MissingArchiveCannotBeOpened)
{
  EXPECT_FALSE(plSystemTools::ExtractTar("nothing.tar", false, false));
  EXPECT_FALSE(plSystemTools::ListTar("nothing.tar", false, true));
  // Each of the two calls reports once; the details are then checked on the message of the
  // extraction.
  ASSERT_EQ(2u, this->Messages.size());
  EXPECT_EQ(0u, this->Messages[0].find("Plon Error: Problem with archive_read_open_file(): "))
    << this->Messages[0];
  EXPECT_NE(std::string::npos, this->Messages[0].find("nothing.tar"));
}

TEST_F(plArchiveWriteTest, ExtractionReportsWriteErrors)
{
  WriteFile("src/big", BinaryContent(100000));
  ASSERT_TRUE(plSystemTools::CreateTar("big.tar", { "src/big", "src/a.txt" }, false, false, false));
  mkdir("x", 0755);
  // A file size limit makes the disk writer fail in the middle of the data.
  int code = RunInChild([this]() {
    if (chdir("x") != 0) {
      return 10;
    }
    // By default this signal would end the child at the limit. Ignored, it lets the write fail
    // with an error that the extraction can report.
    signal(SIGXFSZ, SIG_IGN);
    // src/big, with 100000 bytes, goes over the limit, while src/a.txt, with six, stays below it.
    // The file of messages is written under the same limit and has to fit as well. Being set in
    // the child, the limit does not touch later tests.
    struct rlimit limit = { 8192, 8192 };
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
      return 11;
    }
    bool result = plSystemTools::ExtractTar("../big.tar", false, false);
    WriteFile("../messages.txt", this->AllMessages());
    return result ? 1 : 0;
  });
  EXPECT_EQ(0, code);
  std::string messages = ReadFile("messages.txt");
  EXPECT_NE(std::string::npos,
            messages.find("Plon Error: Problem with archive_write_data_block(): "))
    << messages;
  // a.txt follows src/big in the archive, so its presence shows that a write error ends only the
  // one member and not the extraction.
  EXPECT_EQ("alpha\n", ReadFile("x/src/a.txt")) << messages;
}

} // namespace
