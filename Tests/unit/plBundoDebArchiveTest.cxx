// The ar writer of the Debian generator: member headers, long names, the pad byte, missing
// members and members that do not fit their header fields.
#include "Bundo/plBundoDebArchive.h"
#include "plTestSupport.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

class plBundoDebArchiveTest : public plTesting::ScratchDirTest
{
protected:
  plBundoDebArchiveTest()
    : ScratchDirTest("plBundoDebArchiveTest")
  {
  }

  // A member file of n bytes with a known time stamp.
  std::string Member(const std::string& name, std::size_t n)
  {
    std::string path = this->Work + "/" + name;
    EXPECT_TRUE(plTesting::WriteFile(path, std::string(n, 'x')));
    plTesting::SetTimes(path, 1000000000, 0, 1234567890, 0);
    return path;
  }
};

// One parsed member: its header fields (blanks trimmed), where it starts and its data.
struct ArMember
{
  std::size_t Offset;
  std::string Name, Date, Mode, Size, End;
  std::string Data;
};

std::string Field(const std::string& header, std::size_t at, std::size_t width)
{
  std::string f = header.substr(at, width);
  return f.substr(0, f.find_last_not_of(' ') + 1);
}

// The members of the archive text after its global header; each data area is skipped with
// its pad byte, so a missing or extra pad shows as a wrong next header.
std::vector<ArMember> Parse(const std::string& ar)
{
  std::vector<ArMember> members;
  std::size_t at = 8;
  while (at + 60 <= ar.size()) {
    std::string header = ar.substr(at, 60);
    ArMember m{ at,
                Field(header, 0, 16),
                Field(header, 16, 12),
                Field(header, 40, 8),
                Field(header, 48, 10),
                header.substr(58, 2),
                "" };
    std::size_t size = std::strtoul(m.Size.c_str(), nullptr, 10);
    m.Data = ar.substr(at + 60, size);
    members.push_back(m);
    at += 60 + size + (size & 1);
  }
  return members;
}

TEST_F(plBundoDebArchiveTest, MembersSitAtEvenOffsetsWithTheirHeaders)
{
  std::vector<std::string> paths = { this->Member("debian-binary", 4),
                                     this->Member("control.tar.gz", 101),
                                     this->Member("data.tar.gz", 1000) };
  ASSERT_EQ(0, ar_append("p.deb", paths));
  std::string ar = plTesting::ReadFile("p.deb");
  EXPECT_EQ("!<arch>\n", ar.substr(0, 8));
  std::vector<ArMember> m = Parse(ar);
  ASSERT_EQ(3u, m.size());
  struct
  {
    const char* name;
    const char* size;
    std::size_t offset;
  } const want[] = { { "debian-binary", "4", 8 },
                     { "control.tar.gz", "101", 8 + 60 + 4 },
                     { "data.tar.gz", "1000", 8 + 60 + 4 + 60 + 101 + 1 } };
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(want[i].name, m[i].Name) << i;
    EXPECT_EQ(want[i].size, m[i].Size) << i;
    EXPECT_EQ(want[i].offset, m[i].Offset) << i;
    EXPECT_EQ("1234567890", m[i].Date) << i;
    EXPECT_EQ("`\n", m[i].End) << i;
    EXPECT_EQ("100644", m[i].Mode) << i;
  }
  // The only pad byte follows the odd member; the file ends right after the last one.
  EXPECT_EQ('\n', ar[8 + 60 + 4 + 60 + 101]);
  EXPECT_EQ(8u + 60 + 4 + 60 + 101 + 1 + 60 + 1000, ar.size());
  // The standard tool reads it the same way.
  EXPECT_EQ("debian-binary\ncontrol.tar.gz\ndata.tar.gz\n", plTesting::Capture("ar t p.deb"));
}

TEST_F(plBundoDebArchiveTest, LongAndBlankNamesFollowTheHeader)
{
  // 17 characters, and a short name with a blank: both need the long-name form.
  for (std::string name : { "seventeen-chars.x", "a b" }) {
    std::string path = this->Member(name, 10);
    ASSERT_EQ(0, ar_append("long.a", { path })) << name;
    std::string ar = plTesting::ReadFile("long.a");
    std::vector<ArMember> m = Parse(ar);
    ASSERT_EQ(1u, m.size()) << name;
    EXPECT_EQ("#1/" + std::to_string(name.size()), m[0].Name);
    EXPECT_EQ(std::to_string(10 + name.size()), m[0].Size);
    EXPECT_EQ(name + std::string(10, 'x'), m[0].Data);
    std::size_t area = name.size() + 10;
    EXPECT_EQ(8 + 60 + area + (area & 1), ar.size()) << name;
  }
}

TEST_F(plBundoDebArchiveTest, MissingMemberIsLeftOutAndReported)
{
  std::vector<std::string> paths = { this->Member("one", 3),
                                     this->Work + "/absent",
                                     this->Member("two", 2) };
  EXPECT_EQ(-1, ar_append("m.a", paths));
  std::vector<ArMember> m = Parse(plTesting::ReadFile("m.a"));
  ASSERT_EQ(2u, m.size());
  EXPECT_EQ("one", m[0].Name);
  EXPECT_EQ("two", m[1].Name);
}

TEST_F(plBundoDebArchiveTest, MemberTooBigForItsSizeFieldIsRefusedByName)
{
  std::string huge = this->Work + "/huge";
  int fd = open(huge.c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  // Sparse: ten digits hold at most 9,999,999,999 bytes.
  ASSERT_EQ(0, ftruncate(fd, 10000000000LL));
  close(fd);
  std::string failed;
  EXPECT_EQ(ArNoFit, ar_append("h.a", { this->Member("small", 1), huge }, &failed));
  EXPECT_EQ(huge, failed);
  std::string ar = plTesting::ReadFile("h.a");
  // The members before it are complete; no partial header follows.
  EXPECT_EQ(8u + 60 + 1 + 1, ar.size());
}

TEST_F(plBundoDebArchiveTest, ArchiveThatCannotBeCreated)
{
  EXPECT_EQ(-4, ar_append("no/such/dir/x.a", { this->Member("one", 1) }));
}

TEST(plBundoDebArchiveName, PartAfterLastSlash)
{
  EXPECT_STREQ("c", ar_rname("/a/b/c"));
  EXPECT_STREQ("plain", ar_rname("plain"));
  EXPECT_STREQ("", ar_rname("dir/"));
}

} // namespace
