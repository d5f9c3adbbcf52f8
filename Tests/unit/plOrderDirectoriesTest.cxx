// Tests of the search-directory order: user directories first, implicit ones left out, each
// library's directory moved before the directories that would hide it (files on disk, files
// the build will create, other link extensions, versioned names without a soname), the
// warnings for cycles and for libraries in implicit directories, and the directory-content
// cache the conflict tests read.
#include "plOrderDirectories.h"

#include "plGlobalGenerator.h"
#include "plSystemTools.h"
#include "plTargetTestSupport.h"
#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using plTesting::Folded;
typedef std::vector<std::string> Strings;

Strings Words(const char* text)
{
  Strings words;
  std::istringstream in(text ? text : "");
  std::string w;
  while (in >> w) {
    words.push_back(w);
  }
  return words;
}

class OrderDirectoriesTest : public plTesting::CoreScratchDirTest
{
protected:
  OrderDirectoriesTest()
    : CoreScratchDirTest("order-dirs")
  {
  }
  void SetUp() override
  {
    ASSERT_NO_FATAL_FAILURE(CoreScratchDirTest::SetUp());
    this->Run.reset(new plTesting::TargetRun(this->Work));
    this->App = this->Run->Add(plTarget::EXECUTABLE, "app");
  }
  void TearDown() override
  {
    this->Run.reset();
    CoreScratchDirTest::TearDown();
  }

  // A directory or file named relative to the work directory; "" stays "".
  std::string P(std::string const& rel) const { return rel.empty() ? rel : this->Work + "/" + rel; }

  Strings Paths(const char* list) const
  {
    Strings out;
    std::vector<std::string> items;
    plSystemTools::ExpandListArgument(list ? list : "", items, true);
    for (std::string const& i : items) {
      out.push_back(this->P(i));
    }
    return out;
  }

  // "dir/name" makes a small file; "dir/name=other/file" a hard link to another file.
  void MakeFiles(const char* files)
  {
    for (std::string const& f : Words(files)) {
      std::string::size_type eq = f.find('=');
      std::string path = this->P(f.substr(0, eq));
      mkdir(plsys::SystemTools::GetFilenamePath(path).c_str(), 0755);
      if (eq == std::string::npos) {
        ASSERT_TRUE(plTesting::WriteFile(path, "not a library\n")) << path;
      } else {
        ASSERT_EQ(0, link(this->P(f.substr(eq + 1)).c_str(), path.c_str())) << path;
      }
    }
  }

  // The ordered directories relative to the work directory, joined by blanks.
  std::string Relative(Strings const& dirs) const
  {
    std::string out;
    for (std::string const& d : dirs) {
      out += out.empty() ? "" : " ";
      out += d.compare(0, this->Work.size() + 1, this->Work + "/") == 0
        ? d.substr(this->Work.size() + 1)
        : d;
    }
    return out;
  }

  std::unique_ptr<plOrderDirectories> MakeOrderer(const char* purpose = "runtime search path")
  {
    std::unique_ptr<plOrderDirectories> od(
      new plOrderDirectories(this->Run->GG, this->App, purpose));
    od->SetLinkExtensionInfo({ ".so", ".a" }, "(.*)(\\.so|\\.a)$");
    return od;
  }

  std::unique_ptr<plTesting::TargetRun> Run;
  plTarget* App = nullptr;
  plTesting::MessageLog Log;
};

struct OrderCase
{
  const char* Name;
  const char* Files;    // on disk, see MakeFiles
  const char* Manifest; // files the build will create
  const char* User;     // ;-lists of directories
  const char* Language;
  const char* Implicit;
  const char* Runtime; // run-time libraries "dir/file[:soname]"
  const char* Link;    // libraries searched by name
  const char* Order;
  int Warnings;
  // The whole warning, folded, with "<w>" for the work directory; null for no check.
  const char* Warning;
};

const OrderCase OrderCases[] = {
  { "no libraries: user then language directories, implicit, empty and repeated ones dropped",
    "",
    "",
    "A;I;;A;B",
    "C;B;I",
    "I",
    "",
    "",
    "A B C",
    0,
    nullptr },
  { "a library directory named by the user keeps its place",
    "A/libx.so",
    "",
    "B;A",
    "",
    "",
    "A/libx.so:libx.so",
    "",
    "B A",
    0,
    nullptr },
  { "a library directory follows the user directories",
    "A/libx.so",
    "",
    "B",
    "C",
    "",
    "A/libx.so:libx.so",
    "",
    "B A C",
    0,
    nullptr },
  { "another file of the soname's name earlier in the path moves the library first",
    "A/libx.so B/libx.so",
    "",
    "B",
    "",
    "",
    "A/libx.so:libx.so",
    "",
    "A B",
    0,
    nullptr },
  { "the same file seen through another directory does not conflict",
    "A/libx.so B/libx.so=A/libx.so",
    "",
    "B",
    "",
    "",
    "A/libx.so:libx.so",
    "",
    "B A",
    0,
    nullptr },
  { "a file the build will create conflicts",
    "A/libx.so",
    "B/libx.so",
    "B",
    "",
    "",
    "A/libx.so:libx.so",
    "",
    "A B",
    0,
    nullptr },
  { "the loader looks for the soname, not the file name",
    "A/libx.so B/libx.so",
    "",
    "B",
    "",
    "",
    "A/libx.so:libx.so.1",
    "",
    "B A",
    0,
    nullptr },
  { "without a soname any file beginning with the file name conflicts",
    "A/libx.so B/libx.so.1.2",
    "",
    "B",
    "",
    "",
    "A/libx.so",
    "",
    "A B",
    0,
    nullptr },
  { "without a soname other names do not conflict",
    "A/libx.so B/libxy.so B/libx.a",
    "",
    "B",
    "",
    "",
    "A/libx.so",
    "",
    "B A",
    0,
    nullptr },
  { "a library searched by name is hidden by another link extension",
    "A/libx.a B/libx.so",
    "",
    "B",
    "",
    "",
    "",
    "A/libx.a",
    "A B",
    0,
    nullptr },
  { "an extension the linker does not search does not conflict",
    "A/libx.a B/libx.dylib",
    "",
    "B",
    "",
    "",
    "",
    "A/libx.a",
    "B A",
    0,
    nullptr },
  { "a library in an implicit directory is never placed; what hides it is reported once",
    "I/libx.so B/libx.so C/libx.so",
    "",
    "B;C",
    "",
    "I",
    "I/libx.so:libx.so I/libx.so:libx.so",
    "",
    "B C",
    1,
    "Plon Warning: Cannot generate a safe runtime search path for target app because files in "
    "some directories may conflict with libraries in implicit directories: runtime library "
    "[libx.so] in <w>/I may be hidden by files in: <w>/B <w>/C Some of these libraries may not "
    "be found correctly." },
  { "two libraries hiding each other: one cycle warning, each directory once",
    "A/libx.so A/liby.so B/libx.so B/liby.so",
    "",
    "",
    "",
    "",
    "A/libx.so:libx.so B/liby.so:liby.so",
    "",
    "B A",
    1,
    "Plon Warning: Cannot generate a safe runtime search path for target app because there is a "
    "cycle in the constraint graph: dir 0 is [<w>/A] dir 1 must precede it due to runtime "
    "library [liby.so] dir 1 is [<w>/B] dir 0 must precede it due to runtime library [libx.so] "
    "Some of these libraries may not be found correctly." },
  { "two separate cycles are still one warning",
    "A/liba.so A/libb.so B/liba.so B/libb.so C/libc.so C/libd.so D/libc.so D/libd.so",
    "",
    "",
    "",
    "",
    "A/liba.so:liba.so B/libb.so:libb.so C/libc.so:libc.so D/libd.so:libd.so",
    "",
    "B A D C",
    1,
    nullptr },
};

void PrintTo(OrderCase const& c, std::ostream* os)
{
  *os << c.Name;
}

class OrderDirectoriesCaseTest
  : public OrderDirectoriesTest
  , public ::testing::WithParamInterface<OrderCase>
{
};

TEST_P(OrderDirectoriesCaseTest, Order)
{
  OrderCase const& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(this->MakeFiles(c.Files));
  for (std::string const& f : Words(c.Manifest)) {
    this->Run->GG->AddToManifest("", this->P(f));
  }
  std::unique_ptr<plOrderDirectories> od = this->MakeOrderer();
  od->AddUserDirectories(this->Paths(c.User));
  Strings implicit = this->Paths(c.Implicit);
  od->SetImplicitDirectories(std::set<std::string>(implicit.begin(), implicit.end()));
  od->AddLanguageDirectories(this->Paths(c.Language));
  for (std::string const& lib : Words(c.Runtime)) {
    std::string::size_type colon = lib.find(':');
    std::string soname = colon == std::string::npos ? "" : lib.substr(colon + 1);
    od->AddRuntimeLibrary(this->P(lib.substr(0, colon)), soname.empty() ? nullptr : soname.c_str());
  }
  for (std::string const& lib : Words(c.Link)) {
    od->AddLinkLibrary(this->P(lib));
  }

  EXPECT_EQ(c.Order, this->Relative(od->GetOrderedDirectories()));
  EXPECT_EQ(static_cast<std::size_t>(c.Warnings), this->Log.Count("Cannot generate a safe"))
    << this->Log.All();
  if (c.Warning) {
    std::string expected = c.Warning;
    plsys::SystemTools::ReplaceString(expected, "<w>", this->Work.c_str());
    EXPECT_NE(std::string::npos, this->Log.Flat().find(Folded(expected))) << this->Log.All();
  }
  // Warnings never stop generation.
  EXPECT_FALSE(plSystemTools::GetErrorOccuredFlag());
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         OrderDirectoriesCaseTest,
                         ::testing::ValuesIn(OrderCases),
                         [](::testing::TestParamInfo<OrderCase> const& info) {
                           return "case" + std::to_string(info.index);
                         });

TEST_F(OrderDirectoriesTest, FirstResultIsKept)
{
  ASSERT_NO_FATAL_FAILURE(this->MakeFiles("A/libx.so B/libx.so"));
  std::unique_ptr<plOrderDirectories> od = this->MakeOrderer();
  od->AddUserDirectories({ this->P("B") });
  EXPECT_EQ("B", this->Relative(od->GetOrderedDirectories()));
  od->AddRuntimeLibrary(this->P("A/libx.so"), "libx.so");
  od->AddUserDirectories({ this->P("C") });
  EXPECT_EQ("B", this->Relative(od->GetOrderedDirectories()));
}

TEST_F(OrderDirectoriesTest, LongChainOfConstraints)
{
  // Directory d<k+1> holds a copy of the library of d<k>, so d<k> must come first; the user
  // lists them the other way round.  Files the build will create stand in for the copies.
  const int n = 400;
  Strings user;
  for (int k = n - 1; k >= 0; --k) {
    user.push_back(this->P("d" + std::to_string(k)));
  }
  std::unique_ptr<plOrderDirectories> od = this->MakeOrderer("linker search path");
  od->AddUserDirectories(user);
  std::string expected;
  for (int k = 0; k < n; ++k) {
    std::string lib = "lib" + std::to_string(k) + ".so";
    this->Run->GG->AddToManifest("", this->P("d" + std::to_string(k + 1) + "/" + lib));
    od->AddRuntimeLibrary(this->P("d" + std::to_string(k) + "/" + lib), lib.c_str());
    expected += (k ? " d" : "d") + std::to_string(k);
  }
  EXPECT_EQ(expected, this->Relative(od->GetOrderedDirectories()));
  EXPECT_EQ("", this->Log.All());
}

TEST_F(OrderDirectoriesTest, DirectoryListingIsReadOncePerRun)
{
  ASSERT_NO_FATAL_FAILURE(this->MakeFiles("A/libx.so B/other"));
  std::string b = this->P("B");
  plGlobalGenerator* gg = this->Run->GG;
  // Before anyone read B only the files the build will create are known.
  gg->AddToManifest("Debug", b + "/libmade.so");
  EXPECT_EQ((std::set<std::string>{ "libmade.so" }), gg->GetDirectoryContent(b, false));
  EXPECT_EQ((std::set<std::string>{ "libmade.so", "other" }), gg->GetDirectoryContent(b, true));

  // A file appearing later is not seen; a path differing by a trailing slash is another entry.
  ASSERT_NO_FATAL_FAILURE(this->MakeFiles("B/libx.so.1"));
  EXPECT_EQ(0u, gg->GetDirectoryContent(b, true).count("libx.so.1"));
  EXPECT_EQ(1u, gg->GetDirectoryContent(b + "/", true).count("libx.so.1"));
  EXPECT_EQ(0u, gg->GetDirectoryContent(b + "/", true).count("libmade.so"));

  // So the versioned name does not hide a library without a soname.
  std::unique_ptr<plOrderDirectories> od = this->MakeOrderer();
  od->AddUserDirectories({ b });
  od->AddRuntimeLibrary(this->P("A/libx.so"));
  EXPECT_EQ("B A", this->Relative(od->GetOrderedDirectories()));

  // An unreadable directory counts as read and holds what the build will create.
  gg->AddToManifest("", this->P("missing") + "/libm.so");
  EXPECT_EQ((std::set<std::string>{ "libm.so" }),
            gg->GetDirectoryContent(this->P("missing"), true));
}

} // namespace
