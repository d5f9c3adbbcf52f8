#include "plGeneratedFileStream.h"

#include "plSystemTools.h"

#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using plTesting::Exists;
using plTesting::NobodyId;
using plTesting::ReadFile;
using plTesting::StatOf;
using plTesting::WriteFile;

void SetOldTime(const std::string& path)
{
  struct timespec ts[2] = { { 1000000000, 123456789 }, { 1000000000, 123456789 } };
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), ts, 0), 0) << path;
}

// The text the system's own gzip finds in a file; "(gzip failed)" when it is not gzip data.
std::string Gunzip(const std::string& path)
{
  std::string cmd = "gzip -dc '" + path + "' 2>/dev/null";
  FILE* f = popen(cmd.c_str(), "r");
  if (!f) {
    return "(popen failed)";
  }
  std::string out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof(buf), f)) > 0) {
    out.append(buf, n);
  }
  return pclose(f) == 0 ? out : "(gzip failed)";
}

// The lines that a command prints.
std::vector<std::string> Lines(const std::string& cmd)
{
  std::vector<std::string> found;
  FILE* f = popen(cmd.c_str(), "r");
  char line[4096];
  while (f && fgets(line, sizeof(line), f)) {
    std::string text = line;
    if (!text.empty() && text.back() == '\n') {
      text.pop_back();
    }
    found.push_back(text);
  }
  if (f) {
    pclose(f);
  }
  return found;
}

// Every temporary below the directory: a name that ends in ".tmp." and sixteen letters or digits.
std::vector<std::string> Leftovers(const std::string& dir)
{
  return Lines("find '" + dir + "' -regextype posix-extended -regex '.*\\.tmp\\.[A-Za-z0-9]{16}'");
}

// The temporaries of the file named target, as Leftovers finds them.
std::vector<std::string> TemporariesOf(const std::string& target)
{
  std::string::size_type const slash = target.rfind('/');
  return Lines("find '" + target.substr(0, slash) +
               "' -maxdepth 1 -regextype posix-extended -regex '.*/" + target.substr(slash + 1) +
               "\\.tmp\\.[A-Za-z0-9]{16}'");
}

// The text with every temporary's random part shown as "*".
std::string Masked(const std::string& text)
{
  static const std::regex random("\\.tmp\\.[A-Za-z0-9]{16}");
  return std::regex_replace(text, random, ".tmp.*");
}

// Runs body in a child process and gives its exit code (or 100 + signal).
int InChild(const std::function<int()>& body)
{
  fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

class plGeneratedFileStreamTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Below TMPDIR, opened to everybody, so that a child running as nobody reaches it.
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/plgfs.XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    ASSERT_NE(mkdtemp(buf.data()), nullptr);
    Dir = buf.data();
    ASSERT_EQ(chmod(Dir.c_str(), 0755), 0);
    plSystemTools::ResetErrorOccuredFlag();
    plSystemTools::SetErrorCallback(&plGeneratedFileStreamTest::Collect, &Errors);
  }
  void TearDown() override
  {
    plSystemTools::SetErrorCallback(nullptr, nullptr);
    plSystemTools::ResetErrorOccuredFlag();
    EXPECT_EQ(Leftovers(Dir), std::vector<std::string>());
    std::string cmd = "chmod -R u+rwX '" + Dir + "' && rm -rf '" + Dir + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
  }
  static void Collect(const char* message, const char*, bool&, void* data)
  {
    static_cast<std::vector<std::string>*>(data)->push_back(message);
  }
  std::string P(const char* name) const { return Dir + "/" + name; }

  std::string Dir;
  std::vector<std::string> Errors;
};

TEST_F(plGeneratedFileStreamTest, WritesTheTargetOnlyAtTheClose)
{
  const std::string t = P("out.txt");
  WriteFile(t, "old");
  {
    plGeneratedFileStream s(t.c_str());
    ASSERT_TRUE(s);
    EXPECT_TRUE(s.is_open());
    s << "new " << 42 << "\n";
    s.flush();
    EXPECT_EQ(ReadFile(t), "old");
    std::vector<std::string> const written = TemporariesOf(t);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(ReadFile(written[0]), "new 42\n");
    // No one else may read it before it is in place.
    EXPECT_EQ(StatOf(written[0]).st_mode & 077, 0u);
    EXPECT_TRUE(s.Close());
    EXPECT_FALSE(s.is_open());
    EXPECT_FALSE(Exists(written[0]));
  }
  EXPECT_EQ(ReadFile(t), "new 42\n");
  EXPECT_EQ(TemporariesOf(t), std::vector<std::string>());
  EXPECT_TRUE(Errors.empty());
  EXPECT_FALSE(plSystemTools::GetErrorOccuredFlag());

  // The destructor closes as well; the file is created with 0666 less the umask.
  const std::string u = P("a/b/created.txt");
  mode_t old = umask(027);
  {
    plGeneratedFileStream s(u.c_str());
    s << "x";
  }
  umask(old);
  EXPECT_EQ(ReadFile(u), "x");
  EXPECT_EQ(StatOf(u).st_mode & 07777, 0640u);
}

TEST_F(plGeneratedFileStreamTest, CopyIfDifferent)
{
  const struct
  {
    const char* before; // nullptr: no target
    const char* written;
    bool replaced;
  } cases[] = {
    { "same\ntext\n", "same\ntext\n", false },
    { "", "", false },
    { "old\n", "new\n", true },
    { "same\n", "same\nmore\n", true },
    { "same\nmore\n", "same\n", true },
    { nullptr, "fresh\n", true },
    { nullptr, "", true },
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string t = P(("t" + std::to_string(n++)).c_str());
    struct stat before = {};
    if (c.before) {
      WriteFile(t, c.before);
      SetOldTime(t);
      before = StatOf(t);
    }
    plGeneratedFileStream s(t.c_str());
    s.SetCopyIfDifferent(true);
    s << c.written;
    EXPECT_EQ(s.Close(), c.replaced) << t;
    EXPECT_EQ(ReadFile(t), c.written) << t;
    EXPECT_EQ(TemporariesOf(t), std::vector<std::string>()) << t;
    struct stat after = StatOf(t);
    if (c.before && !c.replaced) {
      EXPECT_EQ(after.st_ino, before.st_ino) << t;
      EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec) << t;
      EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec) << t;
    } else if (c.before) {
      EXPECT_NE(after.st_ino, before.st_ino) << t;
      EXPECT_NE(after.st_mtim.tv_sec, before.st_mtim.tv_sec) << t;
    }
  }
  EXPECT_TRUE(Errors.empty());

  // Without the mode an equal content still replaces the target.
  const std::string t = P("t0");
  const ino_t inode = StatOf(t).st_ino;
  plGeneratedFileStream s(t.c_str());
  s << "same\ntext\n";
  EXPECT_TRUE(s.Close());
  EXPECT_NE(StatOf(t).st_ino, inode);
}

// Whatever lies at the names of the temporaries that older versions used ("<name>.tmp",
// "<name>.tmp.temp.gz") is a file of the user's: neither removed nor written through.
TEST_F(plGeneratedFileStreamTest, WhatLiesAtTheOldTemporaryNamesIsLeftAlone)
{
  const std::string victim = P("victim");
  const struct
  {
    const char* what;
    std::function<void(const std::string&)> plant;
  } cases[] = {
    { "stale file", [](const std::string& tmp) { WriteFile(tmp, "stale junk that is longer"); } },
    { "symlink to a file",
      [&](const std::string& tmp) { ASSERT_EQ(symlink(victim.c_str(), tmp.c_str()), 0); } },
    { "dangling symlink",
      [&](const std::string& tmp) {
        ASSERT_EQ(symlink((victim + ".new").c_str(), tmp.c_str()), 0);
      } },
    { "hard link",
      [&](const std::string& tmp) { ASSERT_EQ(link(victim.c_str(), tmp.c_str()), 0); } },
    { "directory", [](const std::string& tmp) { ASSERT_EQ(mkdir(tmp.c_str(), 0755), 0); } },
  };
  // What lies at a name: its type, and a file's content or a link's target.
  auto shape = [](const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) {
      return std::string("(nothing)");
    }
    if (S_ISLNK(st.st_mode)) {
      char target[4096];
      ssize_t n = readlink(path.c_str(), target, sizeof(target));
      return "link " + std::string(target, n > 0 ? n : 0);
    }
    return S_ISDIR(st.st_mode) ? std::string("directory") : "file " + ReadFile(path);
  };
  int n = 0;
  for (const auto& c : cases) {
    for (bool compression : { false, true }) {
      WriteFile(victim, "precious");
      const std::string t = P(("t" + std::to_string(n++)).c_str());
      const std::string label = std::string(c.what) + (compression ? ", compressed" : "");
      std::vector<std::string> planted = { t + ".tmp", t + ".tmp.temp.gz" };
      std::vector<std::string> before;
      for (std::string const& name : planted) {
        c.plant(name);
        before.push_back(shape(name));
      }
      {
        plGeneratedFileStream s(t.c_str());
        ASSERT_TRUE(s) << label;
        s.SetCompression(compression);
        s << "generated";
        EXPECT_TRUE(s.Close()) << label;
      }
      EXPECT_EQ(ReadFile(victim), "precious") << label;
      EXPECT_FALSE(Exists(victim + ".new")) << label;
      const std::string target = compression ? t + ".gz" : t;
      EXPECT_EQ(compression ? Gunzip(target) : ReadFile(target), "generated") << label;
      struct stat st;
      ASSERT_EQ(lstat(target.c_str(), &st), 0);
      EXPECT_TRUE(S_ISREG(st.st_mode)) << label;
      for (std::size_t i = 0; i < planted.size(); ++i) {
        EXPECT_EQ(shape(planted[i]), before[i]) << label << ": " << planted[i];
      }
      EXPECT_EQ(TemporariesOf(t), std::vector<std::string>()) << label;
    }
  }
  EXPECT_TRUE(Errors.empty());
}

TEST_F(plGeneratedFileStreamTest, Compression)
{
  std::string big;
  for (int i = 0; i < 5000; ++i) {
    big += "line " + std::to_string(i) + "\n";
  }
  const struct
  {
    const char* name;
    bool extra;
    std::string text;
  } cases[] = {
    { "a.xml", true, "<Site>\n</Site>\n" },
    { "b.xml", false, "<Site>\n</Site>\n" },
    { "c.xml", true, "" },
    { "d.xml", true, big },
  };
  for (const auto& c : cases) {
    const std::string t = P(c.name);
    const std::string target = c.extra ? t + ".gz" : t;
    plGeneratedFileStream s;
    s.Open(t.c_str(), false, false);
    s.SetCompression(true);
    s.SetCompressionExtraExtension(c.extra);
    s << c.text;
    EXPECT_TRUE(s.Close()) << c.name;
    EXPECT_EQ(Gunzip(target), c.text) << c.name;
    if (c.extra) {
      EXPECT_FALSE(Exists(t)) << c.name;
    }
    EXPECT_EQ(TemporariesOf(t), std::vector<std::string>()) << c.name;
  }
  EXPECT_TRUE(Errors.empty());

  // An existing uncompressed a.xml is not touched by a stream that writes a.xml.gz.
  const std::string t = P("e.xml");
  WriteFile(t, "plain");
  {
    plGeneratedFileStream s(t.c_str());
    s.SetCompression(true);
    s << "zipped";
  }
  EXPECT_EQ(ReadFile(t), "plain");
  EXPECT_EQ(Gunzip(t + ".gz"), "zipped");
}

TEST_F(plGeneratedFileStreamTest, BinaryModeKeepsEveryByte)
{
  const std::string t = P("archive.bin");
  std::string bytes("a\r\nb\0c\n\x1a\xff", 9);
  plGeneratedFileStream s;
  s.Open(t.c_str(), false, true);
  s.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  EXPECT_TRUE(s.Close());
  EXPECT_EQ(ReadFile(t), bytes);
}

TEST_F(plGeneratedFileStreamTest, SetNameAndReopen)
{
  const std::string a = P("a.txt");
  const std::string b = P("b.txt");
  WriteFile(a, "a before");
  {
    plGeneratedFileStream s(a.c_str());
    s << "first";
    s.SetName(b.c_str());
    s << " part";
    EXPECT_TRUE(s.Close());
    EXPECT_EQ(ReadFile(b), "first part");
    EXPECT_EQ(ReadFile(a), "a before");
    EXPECT_EQ(TemporariesOf(a), std::vector<std::string>());
    EXPECT_EQ(TemporariesOf(b), std::vector<std::string>());

    // The same object writes another file after the close.
    s.Open(a.c_str());
    ASSERT_TRUE(s);
    s << "second";
    EXPECT_TRUE(s.Close());
    EXPECT_EQ(ReadFile(a), "second");
    EXPECT_EQ(ReadFile(b), "first part");

    // A null name leaves nothing to replace.
    s.Open(a.c_str());
    s << "dropped";
    s.SetName(nullptr);
    EXPECT_FALSE(s.Close());
    EXPECT_EQ(ReadFile(a), "second");
  }
  EXPECT_TRUE(Errors.empty());

  // After a failed open, a new open starts from a good stream.
  WriteFile(P("file"), "");
  plGeneratedFileStream s(P("file/x").c_str(), true);
  EXPECT_FALSE(s);
  s.Open(P("ok.txt").c_str());
  ASSERT_TRUE(s);
  s << "fine";
  EXPECT_TRUE(s.Close());
  EXPECT_EQ(ReadFile(P("ok.txt")), "fine");

  // Opening a stream that is still open finishes the first file.
  s.Open(P("one.txt").c_str());
  s << "1";
  s.Open(P("two.txt").c_str());
  s << "2";
  EXPECT_TRUE(s.Close());
  EXPECT_EQ(ReadFile(P("one.txt")), "1");
  EXPECT_EQ(ReadFile(P("two.txt")), "2");
}

TEST_F(plGeneratedFileStreamTest, ASecondCloseChangesNothing)
{
  const std::string t = P("t.txt");
  {
    plGeneratedFileStream s(t.c_str());
    s.SetCompression(true);
    s.SetCompressionExtraExtension(false);
    s << "first";
    EXPECT_TRUE(s.Close());
    WriteFile(t, "changed afterwards");
    EXPECT_FALSE(s.Close());
  }
  EXPECT_EQ(ReadFile(t), "changed afterwards");

  // Nor does it remove the temporary file of a newer stream for the same target.
  std::unique_ptr<plGeneratedFileStream> older(new plGeneratedFileStream(t.c_str()));
  *older << "older";
  EXPECT_TRUE(older->Close());
  plGeneratedFileStream newer(t.c_str());
  newer << "newer";
  older.reset();
  EXPECT_TRUE(newer.Close());
  EXPECT_EQ(ReadFile(t), "newer");
  EXPECT_TRUE(Errors.empty());
}

TEST_F(plGeneratedFileStreamTest, AnOpenThatFailsReportsUnlessQuiet)
{
  WriteFile(P("file"), "");
  const std::string t = P("file/sub/t.txt");
  for (bool quiet : { true, false }) {
    Errors.clear();
    plSystemTools::ResetErrorOccuredFlag();
    {
      plGeneratedFileStream s(t.c_str(), quiet);
      EXPECT_FALSE(s);
      s << "ignored";
      EXPECT_FALSE(s.Close());
    }
    if (quiet) {
      EXPECT_TRUE(Errors.empty());
      EXPECT_FALSE(plSystemTools::GetErrorOccuredFlag());
    } else {
      ASSERT_EQ(Errors.size(), 2u);
      EXPECT_EQ(Errors[0], "Plon Error: Cannot open file for write: " + t + ".tmp.XXXXXX");
      EXPECT_EQ(Errors[1], "Plon Error: " + t + ".tmp.XXXXXX: System Error: Not a directory");
      EXPECT_TRUE(plSystemTools::GetErrorOccuredFlag());
    }
  }
}

// A directory the writer may not write to: as root every open succeeds, so the writer runs as
// nobody in a child process.
TEST_F(plGeneratedFileStreamTest, AnUnwritableDirectoryKeepsTheOldTarget)
{
  const std::string ro = P("ro");
  const std::string t = ro + "/t.txt";
  ASSERT_EQ(mkdir(ro.c_str(), 0755), 0);
  WriteFile(t, "old target");
  ASSERT_EQ(chmod(t.c_str(), 0666), 0);
  for (bool quiet : { false, true }) {
    int code = InChild([&]() {
      if (!plTesting::BecomeNobody()) {
        return 50;
      }
      // The target is writable and its directory reachable: only the directory refuses.
      if (access(t.c_str(), W_OK) != 0 || access(ro.c_str(), W_OK) == 0) {
        return 51;
      }
      std::vector<std::string> errors;
      plSystemTools::SetErrorCallback(&plGeneratedFileStreamTest::Collect, &errors);
      plSystemTools::ResetErrorOccuredFlag();
      plGeneratedFileStream s(t.c_str(), quiet);
      if (s) {
        return 52;
      }
      s << "new";
      if (s.Close()) {
        return 53;
      }
      if (quiet) {
        return errors.empty() && !plSystemTools::GetErrorOccuredFlag() ? 0 : 54;
      }
      if (errors.size() != 2 ||
          errors[0] != "Plon Error: Cannot open file for write: " + t + ".tmp.XXXXXX" ||
          errors[1] != "Plon Error: " + t + ".tmp.XXXXXX: System Error: Permission denied" ||
          !plSystemTools::GetErrorOccuredFlag()) {
        return 55;
      }
      return 0;
    });
    EXPECT_EQ(code, 0) << (quiet ? "quiet" : "not quiet");
    EXPECT_EQ(ReadFile(t), "old target");
  }
}

// A write that fails (here at the file-size limit, as on a full disk), either while writing or
// only when the last buffered bytes go out at the close: the error is reported, Close answers
// false and the old target stays whole.
TEST_F(plGeneratedFileStreamTest, AFailedWriteKeepsTheOldTarget)
{
  const std::string t = P("t.txt");
  const struct
  {
    int lines;
    bool compression;
  } cases[] = { { 300, false }, { 300, true }, { 10000, false }, { 10000, true } };
  for (const auto& c : cases) {
    const std::string target = c.compression ? t + ".gz" : t;
    WriteFile(target, "old target");
    int code = InChild([&]() {
      signal(SIGXFSZ, SIG_IGN);
      struct rlimit lim = { 4096, 4096 };
      if (setrlimit(RLIMIT_FSIZE, &lim) != 0) {
        return 50;
      }
      std::vector<std::string> errors;
      plSystemTools::SetErrorCallback(&plGeneratedFileStreamTest::Collect, &errors);
      plGeneratedFileStream s(t.c_str());
      s.SetCompression(c.compression);
      for (int i = 0; i < c.lines; ++i) {
        s << "generated line " << i << "\n";
      }
      if (s.Close()) {
        return 51;
      }
      if (errors.size() != 1 ||
          Masked(errors[0]) != "Plon Error: Cannot write file: " + t + ".tmp.*: File too large") {
        for (const std::string& e : errors) {
          fprintf(stderr, "%s\n", e.c_str());
        }
        return 52;
      }
      return plSystemTools::GetErrorOccuredFlag() ? 0 : 53;
    });
    EXPECT_EQ(code, 0) << c.lines << (c.compression ? " compressed" : " plain");
    EXPECT_EQ(ReadFile(target), "old target");
    EXPECT_EQ(TemporariesOf(t), std::vector<std::string>());
  }
}

// In a sticky directory another user's link at "<name>.tmp" can be neither removed nor
// followed by the writer: it is not in the way, and stays as it was.
TEST_F(plGeneratedFileStreamTest, AnotherUsersLinkAtTheOldTemporaryNameStays)
{
  const uid_t writer = NobodyId - 1;
  const std::string sticky = P("sticky");
  const std::string victim = P("victim");
  const std::string t = sticky + "/t.txt";
  ASSERT_EQ(mkdir(sticky.c_str(), 0755), 0);
  ASSERT_EQ(chown(sticky.c_str(), NobodyId, NobodyId), 0);
  ASSERT_EQ(chmod(sticky.c_str(), 01777), 0);
  WriteFile(victim, "precious");
  ASSERT_EQ(chown(victim.c_str(), writer, writer), 0);
  ASSERT_EQ(symlink(victim.c_str(), (t + ".tmp").c_str()), 0);
  ASSERT_EQ(lchown((t + ".tmp").c_str(), NobodyId, NobodyId), 0);

  int code = InChild([&]() {
    if (setgroups(0, nullptr) != 0 || setgid(writer) != 0 || setuid(writer) != 0) {
      return 50;
    }
    if (access(victim.c_str(), W_OK) != 0) {
      return 51;
    }
    std::vector<std::string> errors;
    plSystemTools::SetErrorCallback(&plGeneratedFileStreamTest::Collect, &errors);
    plGeneratedFileStream s(t.c_str());
    if (!s) {
      return 52;
    }
    s << "generated";
    if (!s.Close()) {
      return 53;
    }
    return errors.empty() ? 0 : 54;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadFile(victim), "precious");
  EXPECT_EQ(ReadFile(t), "generated");
  char target[4096];
  ssize_t n = readlink((t + ".tmp").c_str(), target, sizeof(target));
  EXPECT_EQ(std::string(target, n > 0 ? n : 0), victim);
  ASSERT_EQ(unlink((t + ".tmp").c_str()), 0);
}

TEST_F(plGeneratedFileStreamTest, AFailedRenameOrCompressionIsReported)
{
  // A directory that holds something cannot be replaced by a file.
  const std::string d = P("d");
  ASSERT_TRUE(plsys::SystemTools::MakeDirectory((d + "/inside").c_str()));
  {
    plGeneratedFileStream s(d.c_str());
    s << "text";
    EXPECT_FALSE(s.Close());
  }
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_EQ(
    Masked(Errors[0]).rfind("Plon Error: Cannot rename file: " + d + ".tmp.* to " + d + ": ", 0),
    0u)
    << Errors[0];
  EXPECT_TRUE(plsys::SystemTools::FileIsDirectory((d + "/inside").c_str()));

  // The compressed file cannot be written whole: the text fills the file-size limit, and its
  // gzip data, which does not shrink random bytes, passes it.
  const std::string t = P("c.xml");
  WriteFile(t + ".gz", "old target");
  int code = InChild([&]() {
    signal(SIGXFSZ, SIG_IGN);
    const rlim_t limit = 8192;
    struct rlimit lim = { limit, limit };
    if (setrlimit(RLIMIT_FSIZE, &lim) != 0) {
      return 50;
    }
    std::vector<std::string> errors;
    plSystemTools::SetErrorCallback(&plGeneratedFileStreamTest::Collect, &errors);
    std::mt19937 random(42);
    std::string text;
    while (text.size() < limit) {
      text += static_cast<char>(random());
    }
    plGeneratedFileStream s;
    s.Open(t.c_str(), false, true);
    s.SetCompression(true);
    s.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (s.Close()) {
      return 51;
    }
    std::string const want = "Plon Error: Cannot compress file: " + t + ".tmp.* to " + t + ".tmp.*";
    if (errors.size() != 1 || Masked(errors[0]).rfind(want, 0) != 0) {
      for (const std::string& e : errors) {
        fprintf(stderr, "%s\n", e.c_str());
      }
      return 52;
    }
    return 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadFile(t + ".gz"), "old target");
  EXPECT_EQ(TemporariesOf(t), std::vector<std::string>());

  // The gzip data goes over the target by a rename, which fails the same way.
  Errors.clear();
  const std::string g = P("g");
  ASSERT_TRUE(plsys::SystemTools::MakeDirectory((g + ".gz/inside").c_str()));
  {
    plGeneratedFileStream s(g.c_str());
    s.SetCompression(true);
    s << "text";
    EXPECT_FALSE(s.Close());
  }
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_EQ(
    Masked(Errors[0]).rfind("Plon Error: Cannot rename file: " + g + ".tmp.* to " + g + ".gz: ", 0),
    0u)
    << Errors[0];
  EXPECT_EQ(TemporariesOf(g), std::vector<std::string>());
}

} // namespace
