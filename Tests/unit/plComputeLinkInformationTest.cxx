// Tests of the link line of one target on a fake GNU-like platform: targets, full paths and
// searched names turned into items, the static and dynamic search switches, implicit link
// directories, libraries without soname, the four ways of handling the shared libraries that
// shared libraries need, frameworks, the run-time search path of the build and install
// trees, and the compatibility link directories of policy PLP0003.
#include "plComputeLinkInformation.h"

#include "plLinkTestSupport.h"
#include "plMakefile.h"
#include "plPolicies.h"
#include "plSystemTools.h"
#include "plTargetTestSupport.h"
#include "plTestSupport.h"
#include "plon.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

using plTesting::Folded;
using plTesting::Variables;

// Link switches, a run-time path flag with ":" between directories and a flag for the
// directories of shared libraries' dependencies, for C executables and libraries.
Variables GnuPlatform()
{
  // Static and dynamic switches come in three sets, for executables, shared libraries and modules,
  // and the kind of target being linked picks its set. Rows that clear a PLON_EXE_ variable
  // therefore touch executables alone. The run-time path and rpath-link flags keep their trailing
  // comma, because the directory text is appended straight after them.
  return plTesting::With(plTesting::LinuxPlatform(),
                         {
                           { "PLON_LINK_LIBRARY_FLAG", "-l" },
                           { "PLON_EXE_LINK_STATIC_C_FLAGS", "-Wl,-Bstatic" },
                           { "PLON_EXE_LINK_DYNAMIC_C_FLAGS", "-Wl,-Bdynamic" },
                           { "PLON_SHARED_LIBRARY_LINK_STATIC_C_FLAGS", "-Wl,-Bstatic" },
                           { "PLON_SHARED_LIBRARY_LINK_DYNAMIC_C_FLAGS", "-Wl,-Bdynamic" },
                           { "PLON_SHARED_MODULE_LINK_STATIC_C_FLAGS", "-Wl,-Bstatic" },
                           { "PLON_SHARED_MODULE_LINK_DYNAMIC_C_FLAGS", "-Wl,-Bdynamic" },
                           { "PLON_EXECUTABLE_RUNTIME_C_FLAG", "-Wl,-rpath," },
                           { "PLON_EXECUTABLE_RUNTIME_C_FLAG_SEP", ":" },
                           { "PLON_SHARED_LIBRARY_RUNTIME_C_FLAG", "-Wl,-rpath," },
                           { "PLON_SHARED_LIBRARY_RUNTIME_C_FLAG_SEP", ":" },
                           { "PLON_EXECUTABLE_RPATH_LINK_C_FLAG", "-Wl,-rpath-link," },
                           { "PLON_SHARED_LIBRARY_RPATH_LINK_C_FLAG", "-Wl,-rpath-link," },
                         });
}

// Joins in the given order with no separator at either end: { "a", "b" } with " " gives "a b", and
// an empty list gives "".
std::string Joined(std::vector<std::string> const& items, const char* sep)
{
  std::string out;
  for (std::string const& i : items) {
    // The separator is left out while the text so far is empty, so an empty item at the front
    // vanishes: { "", "a" } gives "a". An empty item further on still shows, as two separators in
    // a row.
    out += (out.empty() ? "" : sep) + i;
  }
  return out;
}

// Fixture for tests that declare a project as text and then question the link information of a
// target. The order matters: Declare first, then changes to single targets or definitions, then
// Info, Dirs, RPath or LinkLine, since the answers are worked out from what is set at that point.
class LinkLineTest : public plTesting::LinkProjectTest
{
protected:
  LinkLineTest()
    : LinkProjectTest("link-line")
  {
  }

  // Declares the project ("<w>" stands for the work directory) on the platform, every
  // target of the top directory and of "sub" linked by the C linker.  The policy status is
  // recorded in the targets as they are declared.
  void Declare(std::string text, plPolicies::PolicyStatus plp0003 = plPolicies::NEW)
  {
    // Done on the by-value copy before any of the text is read, so paths in properties, variables
    // and items are all real ones. Expected values keep "<w>", which Short puts back in the
    // results.
    plsys::SystemTools::ReplaceString(text, "<w>", this->Work.c_str());
    plTesting::LinkProject& p = *this->Project;
    // The platform and the policy go in before the text is declared. A "$NAME=value" in the text
    // is therefore applied on top of the platform and can replace or clear one of its flags, and
    // the targets find the policy status already set when they are created.
    for (const char* dir : { "top", "sub" }) {
      plMakefile* mf = p.Directory(dir);
      plTesting::TargetRun::Define(mf, GnuPlatform());
      mf->SetPolicy(plPolicies::PLP0003, plp0003);
    }
    p.Declare(text);
    for (const char* dir : { "top", "sub" }) {
      for (auto& t : p.Directory(dir)->GetTargets()) {
        // Fills in the language where none is set, so targets without sources can still be linked
        // and a language given in the project text wins. It needs a reference to the map's
        // element: a copy would take the property and be thrown away.
        if (!t.second.GetProperty("LINKER_LANGUAGE")) {
          t.second.SetProperty("LINKER_LANGUAGE", "C");
        }
      }
    }
  }

  // Gives null when the target cannot be linked, for instance a utility, a target without a linker
  // language, or one stopped by a required policy. A test that goes on to use the pointer has to
  // check it first.
  plComputeLinkInformation* Info(const char* target = "app")
  {
    return this->Project->LinkInformation(target);
  }

  // A missing link information becomes the text "failed", so that a broken case shows up as a
  // readable mismatch instead of a null dereference. An empty string is a different result: the
  // information exists and lists no directories.
  std::string Dirs(const char* target = "app")
  {
    plComputeLinkInformation* cli = this->Info(target);
    return cli ? this->Project->Short(Joined(cli->GetDirectories(), " ")) : "failed";
  }

  // False asks for the path used in the build tree, true for the one used after installation. The
  // text holds just the directories and separators, without the "-Wl,-rpath," flag.
  std::string RPath(bool forInstall, const char* target = "app")
  {
    plComputeLinkInformation* cli = this->Info(target);
    return cli ? this->Project->Short(cli->GetRPathString(forInstall)) : "failed";
  }
};

// One row of the table. In the expected fields a null pointer and "" differ: null skips the check,
// while "" demands an empty result. A row states just the results that its subject affects.
struct LineCase
{
  // Shown by PrintTo when a case fails. The generated test name has just the row's index, so this
  // text is what identifies the row in a failure report.
  const char* Name;
  // Statements are separated by "|". "kind name -> items" declares a target and what it links,
  // "@sub" puts it in the second directory, "name.PROP=value" sets a target property,
  // "$NAME=value" a variable and "%NAME=value" a global property.
  const char* Project;
  const char* Line; // of the target "app"
  // Null: not checked.
  const char* Dirs; // linker search directories, joined by blanks
  // For the build tree, directories joined by the platform's ":" separator.
  const char* RPath;
  // For the install tree. Linked directories show up here when INSTALL_RPATH_USE_LINK_PATH is set,
  // and then just those outside the project's source and build trees.
  const char* InstallRPath;
  // Directories of shared libraries that the linked shared libraries need in turn, given without
  // the "-Wl,-rpath-link," flag itself.
  const char* RPathLink;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of LineCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(LineCase const& c, std::ostream* os)
{
  *os << c.Name;
}

// Example of the switching, for "libfoo.a m libbar.so -Wl,--as-needed -lz baz.a": the archive
// brings "-Wl,-Bstatic -lfoo", the plain name m returns to dynamic first, libbar.so stays there,
// the flag and -lz pass unchanged, baz.a switches to static again, and a last "-Wl,-Bdynamic"
// restores the starting type. Fields are positional, so a new field in LineCase must be added to
// each row in the same place.
const LineCase LineCases[] = {
  // Items and the search switches.
  { "a static library target by full path, no switch",
    "static A | exe app -> A",
    "<w>/b/libA.a",
    "",
    "",
    "",
    "" },
  { "an archive name switches to static and back at the end",
    "exe app -> libfoo.a",
    "-Wl,-Bstatic -lfoo -Wl,-Bdynamic",
    nullptr,
    nullptr,
    nullptr,
    nullptr },
  { "LINK_SEARCH_END_STATIC leaves the line static",
    "exe app -> libfoo.a | app.LINK_SEARCH_END_STATIC=1",
    "-Wl,-Bstatic -lfoo",
    nullptr,
    nullptr,
    nullptr,
    nullptr },
  { "LINK_SEARCH_END_STATIC after shared items ends with the static switch",
    "exe app -> m | app.LINK_SEARCH_END_STATIC=ON",
    "-lm -Wl,-Bstatic",
    nullptr,
    nullptr,
    nullptr,
    nullptr },
  { "without both switch flags nothing switches",
    "$PLON_EXE_LINK_DYNAMIC_C_FLAGS= | exe app -> libfoo.a libbar.so",
    "-lfoo -lbar",
    nullptr,
    nullptr,
    nullptr,
    nullptr },
  { "plain names, library file names with and without prefix, and flags",
    "exe app -> libfoo.a m libbar.so -Wl,--as-needed -lz baz.a",
    "-Wl,-Bstatic -lfoo -Wl,-Bdynamic -lm -lbar -Wl,--as-needed -lz -Wl,-Bstatic -lbaz "
    "-Wl,-Bdynamic",
    nullptr,
    nullptr,
    nullptr,
    nullptr },
  { "a target switches back to dynamic; an archive by full path leaves the type alone",
    "shared S | exe app -> libfoo.a <w>/ext/libz.a S <w>/ext/liby.a libq.a <w>/ext/libs.so",
    "-Wl,-Bstatic -lfoo <w>/ext/libz.a -Wl,-Bdynamic <w>/b/libS.so <w>/ext/liby.a "
    "-Wl,-Bstatic -lq -Wl,-Bdynamic <w>/ext/libs.so",
    "",
    nullptr,
    nullptr,
    nullptr },
  { "an unknown file by full path returns to the starting type",
    "exe app -> libq.a <w>/ext/z.o",
    "-Wl,-Bstatic -lq -Wl,-Bdynamic <w>/ext/z.o",
    nullptr,
    nullptr,
    nullptr,
    nullptr },
  { "the link library suffix and file flag",
    "$PLON_LINK_LIBRARY_SUFFIX=.lib | $PLON_LINK_LIBRARY_FILE_FLAG=-file | static A "
    "| exe app -> A m",
    "-file <w>/b/libA.a -lm.lib",
    nullptr,
    nullptr,
    nullptr,
    nullptr },
  // Implicit link directories.
  { "a full path in an implicit directory is searched by name there",
    "$PLON_PLATFORM_IMPLICIT_LINK_DIRECTORIES=<w>/sys | exe app -> <w>/sys/libz.so",
    "-lz",
    "",
    "",
    nullptr,
    nullptr },
  { "a language's implicit directory counts too",
    "$PLON_C_IMPLICIT_LINK_DIRECTORIES=<w>/sys | exe app -> <w>/sys/libz.a",
    "-Wl,-Bstatic -lz -Wl,-Bdynamic",
    "",
    nullptr,
    nullptr,
    nullptr },
  { "without link types a full path in an implicit directory stays a path",
    "$PLON_EXE_LINK_STATIC_C_FLAGS= | $PLON_PLATFORM_IMPLICIT_LINK_DIRECTORIES=<w>/sys "
    "| exe app -> <w>/sys/libz.so",
    "<w>/sys/libz.so",
    "",
    nullptr,
    nullptr,
    nullptr },
  // Shared libraries without soname.
  { "a shared library without soname is searched by name in its directory",
    "$PLON_PLATFORM_USES_PATH_WHEN_NO_SONAME=1 | exe app -> <w>/ext/libnoso.so",
    "-lnoso",
    "<w>/ext",
    "<w>/ext",
    nullptr,
    nullptr },
  { "without the platform setting it is linked by path",
    "exe app -> <w>/ext/libnoso.so",
    "<w>/ext/libnoso.so",
    "",
    "<w>/ext",
    nullptr,
    nullptr },
  { "an imported shared library marked without soname",
    "$PLON_PLATFORM_USES_PATH_WHEN_NO_SONAME=1 | imported-shared ns "
    "| ns.IMPORTED_LOCATION=/opt/ns/libns.so | ns.IMPORTED_NO_SONAME=1 | exe app -> ns",
    "-lns",
    "/opt/ns",
    "/opt/ns",
    nullptr,
    nullptr },
  // Executables with exports.
  { "an executable is left out without import libraries or a loader flag",
    "exports tool | exe app -> tool m",
    "-lm",
    nullptr,
    nullptr,
    nullptr,
    nullptr },
  { "a module links an executable through the loader flag",
    "$PLON_SHARED_MODULE_LOADER_C_FLAG=-Wl,-bundle_loader, | exports tool | module app -> tool",
    "-Wl,-bundle_loader,<w>/b/tool",
    "",
    nullptr,
    nullptr,
    nullptr },
  // The shared libraries a linked shared library needs, in the four modes.
  { "shared dependencies: their directories for the dependent-library flag",
    "shared S2 @sub | shared S1 -> S2 | S1.LINK_INTERFACE_LIBRARIES= | exe app -> S1",
    "<w>/b/libS1.so",
    "",
    "<w>/b:<w>/b/sub",
    nullptr,
    "<w>/b/sub" },
  { "shared dependencies: ignored where the platform has no flag for them",
    "$PLON_EXECUTABLE_RPATH_LINK_C_FLAG= | shared S2 @sub | shared S1 -> S2 "
    "| S1.LINK_INTERFACE_LIBRARIES= | exe app -> S1",
    "<w>/b/libS1.so",
    "",
    "<w>/b",
    nullptr,
    "" },
  { "shared dependencies: their directories on the linker search path",
    "$PLON_LINK_DEPENDENT_LIBRARY_DIRS=1 | shared S2 @sub | shared S1 -> S2 "
    "| S1.LINK_INTERFACE_LIBRARIES= | exe app -> S1",
    "<w>/b/libS1.so",
    "<w>/b/sub",
    "<w>/b:<w>/b/sub",
    nullptr,
    "" },
  { "shared dependencies: linked like direct items",
    "$PLON_LINK_DEPENDENT_LIBRARY_FILES=1 | shared S2 @sub | shared S1 -> S2 "
    "| S1.LINK_INTERFACE_LIBRARIES= | exe app -> S1",
    "<w>/b/libS1.so <w>/b/sub/libS2.so",
    "",
    "<w>/b:<w>/b/sub",
    nullptr,
    "" },
  { "a shared dependency named by a plain name is not placed",
    "$PLON_LINK_DEPENDENT_LIBRARY_FILES=1 | imported-shared I "
    "| I.IMPORTED_LINK_DEPENDENT_LIBRARIES=libj.so;<w>/ext/libk.so;<w>/ext/libk.a "
    "| exe app -> I",
    "/imported/I <w>/ext/libk.so",
    nullptr,
    nullptr,
    nullptr,
    nullptr },
  // Run-time search paths.
  { "build tree: the directories of the linked shared libraries",
    "shared S @sub | shared T | exe app -> S T",
    "<w>/b/sub/libS.so <w>/b/libT.so",
    "",
    "<w>/b/sub:<w>/b",
    "",
    nullptr },
  { "install tree: INSTALL_RPATH, then linked directories outside the project",
    "shared S @sub | exe app -> S /opt/ext/libe.so <w>/src/libf.so <w>/libg.so "
    "| app.INSTALL_RPATH=/opt/app/lib;/opt/x | app.INSTALL_RPATH_USE_LINK_PATH=1",
    nullptr,
    nullptr,
    "<w>/b/sub:/opt/ext:<w>/src:<w>",
    "/opt/app/lib:/opt/x:/opt/ext",
    nullptr },
  { "SKIP_BUILD_RPATH leaves the platform's required entries",
    "$PLON_PLATFORM_REQUIRED_RUNTIME_PATH=/req | shared S | exe app -> S "
    "| app.SKIP_BUILD_RPATH=1",
    nullptr,
    nullptr,
    "/req",
    "/req",
    nullptr },
  { "without link libraries there is no build-tree path",
    "$PLON_PLATFORM_REQUIRED_RUNTIME_PATH=/req;/req2 | exe app",
    "",
    nullptr,
    "/req:/req2",
    "/req:/req2",
    nullptr },
  { "PLON_SKIP_RPATH leaves only the required entries",
    "$PLON_SKIP_RPATH=1 | $PLON_PLATFORM_REQUIRED_RUNTIME_PATH=/req | shared S | exe app -> S "
    "| app.INSTALL_RPATH=/opt/lib",
    nullptr,
    nullptr,
    "/req",
    "/req",
    nullptr },
  { "BUILD_WITH_INSTALL_RPATH links the build tree with the install path",
    "shared S | exe app -> S | app.INSTALL_RPATH=/opt/lib | app.BUILD_WITH_INSTALL_RPATH=1",
    nullptr,
    nullptr,
    "/opt/lib",
    "/opt/lib",
    nullptr },
  { "an archive by full path adds no run-time directory",
    "exe app -> /opt/ext/libz.a",
    nullptr,
    nullptr,
    "",
    nullptr,
    nullptr },
  { "an archive by full path adds its directory when archives may be shared",
    "%TARGET_ARCHIVES_MAY_BE_SHARED_LIBS=1 | exe app -> /opt/ext/libz.a",
    nullptr,
    nullptr,
    "/opt/ext",
    nullptr,
    nullptr },
  { "an imported library of unknown kind with a shared library's name",
    "imported-unknown U | U.IMPORTED_LOCATION=/opt/u/libu.so | exe app -> U",
    "/opt/u/libu.so",
    nullptr,
    "/opt/u",
    nullptr,
    nullptr },
  { "an imported library of unknown kind with another name",
    "imported-unknown U | U.IMPORTED_LOCATION=/opt/u/u.lib | exe app -> U",
    "/opt/u/u.lib",
    nullptr,
    "",
    nullptr,
    nullptr },
  { "a static library has no run-time path",
    "$PLON_PLATFORM_REQUIRED_RUNTIME_PATH=/req | shared S | static app -> S",
    "<w>/b/libS.so",
    nullptr,
    "",
    "",
    "" },
};

// Combines the existing fixture with the parameter interface. Deriving from
// ::testing::TestWithParam instead would bring in ::testing::Test a second time, since
// LinkLineTest already has it as a base.
class LinkLineCaseTest
  : public LinkLineTest
  , public ::testing::WithParamInterface<LineCase>
{
};

TEST_P(LinkLineCaseTest, Line)
{
  LineCase const& c = GetParam();
  // A fatal failure inside a helper returns from that helper alone. The wrapper carries it over to
  // the test, which would otherwise continue with a half-declared project.
  ASSERT_NO_FATAL_FAILURE(this->Declare(c.Project));
  // Comes before the other checks because the rpath-link check below uses Info() without testing
  // for null. The log is printed here since it holds the reason for a failure.
  ASSERT_NE(nullptr, this->Info()) << this->Log.All();
  if (c.Line) {
    // LinkLine returns text that is already shortened, so it is compared with "<w>" paths
    // directly, unlike the raw getters that go through Short.
    EXPECT_EQ(c.Line, this->Project->LinkLine("app"));
  }
  if (c.Dirs) {
    EXPECT_EQ(c.Dirs, this->Dirs());
  }
  if (c.RPath) {
    EXPECT_EQ(c.RPath, this->RPath(false));
  }
  if (c.InstallRPath) {
    EXPECT_EQ(c.InstallRPath, this->RPath(true));
  }
  if (c.RPathLink) {
    EXPECT_EQ(c.RPathLink, this->Project->Short(this->Info()->GetRPathLinkString()));
  }
  // Each row also claims that its project links without a message. The check stands last so that
  // anything logged while the results above were worked out counts too.
  EXPECT_EQ("", this->Log.All());
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         LinkLineCaseTest,
                         ::testing::ValuesIn(LineCases),
                         [](::testing::TestParamInfo<LineCase> const& info) {
                           // GoogleTest accepts just letters, digits and underscores in these
                           // names and wants them unique. Row names have blanks and punctuation,
                           // so the index is used: the first row is "case0", and inserting a row
                           // renames those after it.
                           return "case" + std::to_string(info.index);
                         });

// Checks what the generators read besides the line itself: files to depend on, shared libraries
// with a target, the item list and the flags.
TEST_F(LinkLineTest, ResultsBesideTheLine)
{
  ASSERT_NO_FATAL_FAILURE(this->Declare(
    "shared S | static A | exe app -> S A m <w>/ext/libz.so | imported-shared I | app -> I"));
  plComputeLinkInformation* cli = this->Info();
  ASSERT_NE(nullptr, cli);
  std::vector<std::string> depends;
  for (std::string const& d : cli->GetDepends()) {
    depends.push_back(this->Project->Short(d));
  }
  // Every file the link reads, and no searched name.
  EXPECT_EQ(
    (std::vector<std::string>{ "<w>/b/libS.so", "<w>/b/libA.a", "<w>/ext/libz.so", "/imported/I" }),
    depends);
  // Holds targets, not files: libz.so is a shared library too, but it was given as a path with no
  // target behind it and so is absent.
  std::set<plTarget*> shared{ this->Project->Get("S"), this->Project->Get("I") };
  EXPECT_EQ(shared, cli->GetSharedLibrariesLinked());
  std::vector<bool> paths;
  std::vector<plTarget*> targets;
  // The two vectors run parallel to the items, one entry each, so position i in both speaks of the
  // same item.
  for (auto const& item : cli->GetItems()) {
    paths.push_back(item.IsPath);
    targets.push_back(item.Target);
  }
  // The one false belongs to m, the third item, which the linker has to search for by name.
  EXPECT_EQ((std::vector<bool>{ true, true, false, true, true }), paths);
  // Two nulls, for m and for libz.so. Together with the paths above this shows that IsPath does
  // not imply a target: libz.so is a path without one.
  EXPECT_EQ((std::vector<plTarget*>{ this->Project->Get("S"),
                                     this->Project->Get("A"),
                                     nullptr,
                                     nullptr,
                                     this->Project->Get("I") }),
            targets);
  // The getter returns a C string, so the texts have to be compared, not the pointers. The value
  // is the LINKER_LANGUAGE that Declare filled in.
  EXPECT_STREQ("C", cli->GetLinkLanguage());
  EXPECT_EQ("-Wl,-rpath,", cli->GetRuntimeFlag());
  EXPECT_EQ(":", cli->GetRuntimeSep());
  EXPECT_EQ("-Wl,-rpath-link,", cli->GetRPathLinkFlag());
}

TEST_F(LinkLineTest, TargetsThatAreNotLinked)
{
  ASSERT_NO_FATAL_FAILURE(this->Declare("utility docs | exe app"));
  // Declare gave docs a linker language as well, so a missing language is not why this is null: a
  // utility is not linked at all. That counts as normal, hence the empty log checked next.
  EXPECT_EQ(nullptr, this->Info("docs"));
  EXPECT_EQ("", this->Log.All());
  // Has to come after Declare, which would fill the language in again. With neither the property
  // nor a source file, nothing is left to tell the linker language from, and this time the null
  // comes with an error.
  this->Project->Get("app")->SetProperty("LINKER_LANGUAGE", nullptr);
  EXPECT_EQ(nullptr, this->Info("app"));
  EXPECT_EQ(1u, this->Log.Count("Plon can not determine linker language for target:app"))
    << this->Log.All();
}

TEST_F(LinkLineTest, DirectoryItemsAreDropped)
{
  // Parents stand before their children because mkdir creates one level at a time. It also fails
  // on a directory that already exists, so the work directory must start without these.
  for (const char* d : { "lib", "fw", "fw/Foo.framework" }) {
    ASSERT_EQ(0, mkdir((this->Work + "/" + d).c_str(), 0755));
  }
  // A directory is dropped unless it is a framework on Apple.
  ASSERT_NO_FATAL_FAILURE(this->Declare("exe app -> <w>/lib m <w>/fw/Foo.framework"));
  // Asking for the line is what produces the messages examined below, so this check has to come
  // first. Both directories are gone and m is left.
  EXPECT_EQ("-lm", this->Project->LinkLine("app"));
  // The whole text of the first message, which is about lib because items are handled in link
  // order. The at() call throws if nothing was logged, where [] would read past the end.
  EXPECT_EQ("WARNING: Target \"app\" requests linking to directory \"" + this->Work +
              "/lib\".  Targets may link only to libraries.  Plon is dropping the item.",
            this->Log.Messages.at(0));
  // Two, for lib and Foo.framework: APPLE is not set here, so a framework is treated as a plain
  // directory.
  EXPECT_EQ(2u, this->Log.Count("Plon is dropping the item.")) << this->Log.All();
  // Dropping an item is a warning, and the run must not be marked as failed by it.
  EXPECT_FALSE(plSystemTools::GetErrorOccuredFlag());
}

TEST_F(LinkLineTest, FrameworksOnApple)
{
  // "Bad.frameworks" is a near miss: it contains ".framework" but does not end there, so it must
  // be treated as a plain directory even on Apple.
  for (const char* d : { "fw", "fw/Foo.framework", "fw/Bar.framework", "fw/Bad.frameworks" }) {
    ASSERT_EQ(0, mkdir((this->Work + "/" + d).c_str(), 0755));
  }
  ASSERT_NO_FATAL_FAILURE(this->Declare("$APPLE=1 | exe app -> <w>/fw/Foo.framework m "
                                        "<w>/fw/Bar.framework <w>/fw/Bad.frameworks"));
  plComputeLinkInformation* cli = this->Info();
  ASSERT_NE(nullptr, cli);
  // Each framework becomes "-framework" with its name stripped of directory and extension, and
  // keeps its place relative to m. The near miss is dropped from the line.
  EXPECT_EQ("-framework Foo -lm -framework Bar", this->Project->LinkLine("app"));
  // Both frameworks lie in fw, yet the directory is listed once.
  EXPECT_EQ((std::vector<std::string>{ this->Work + "/fw" }), cli->GetFrameworkPaths());
  EXPECT_EQ(
    1u, this->Log.Count("requests linking to directory \"" + this->Work + "/fw/Bad.frameworks\""))
    << this->Log.All();
}

TEST_F(LinkLineTest, ImplicitLibrariesOfOtherLanguages)
{
  ASSERT_NO_FATAL_FAILURE(
    this->Declare("$PLON_C_IMPLICIT_LINK_LIBRARIES=c;m;-lgcc_s "
                  "| $PLON_Fortran_IMPLICIT_LINK_LIBRARIES=gfortran;m;-lgcc_s;-Wl,-x;quad "
                  "| $PLON_Fortran_IMPLICIT_LINK_DIRECTORIES=<w>/gf "
                  "| $PLON_CXX_IMPLICIT_LINK_LIBRARIES=stdc++ | static F | exe app -> F"));
  // The Fortran source in F is what brings Fortran's implicit libraries into the link of app.
  // Sources are added after Declare, once the targets exist, and before the link information is
  // asked for. No target has a CXX source, so stdc++ must not appear.
  this->Project->Run.AddSource(this->Project->Get("F"), "f.f90", "Fortran");
  this->Project->Run.AddSource(this->Project->Get("app"), "main.c", "C");
  // The linker of C adds its own libraries; Fortran's others are added, options verbatim.
  EXPECT_EQ("<w>/b/libF.a -lgfortran -Wl,-x -lquad", this->Project->LinkLine("app"));
  // Fortran's implicit directory is one the C linker does not search by itself, so it has to be
  // passed explicitly for -lgfortran and -lquad to be found.
  EXPECT_EQ("<w>/gf", this->Dirs());
  EXPECT_EQ("", this->Log.All());
}

TEST_F(LinkLineTest, MissingImplicitLibraryIsReported)
{
  ASSERT_NO_FATAL_FAILURE(this->Declare(
    "$PLON_Fortran_IMPLICIT_LINK_LIBRARIES=gfortran;quad-NOTFOUND;NOTFOUND | static F "
    "| exe app -> F"));
  this->Project->Run.AddSource(this->Project->Get("F"), "f.f90", "Fortran");
  // Both missing entries are left off the line while gfortran is still linked, so one bad entry
  // does not discard the rest of the list.
  EXPECT_EQ("<w>/b/libF.a -lgfortran", this->Project->LinkLine("app"));
  // The opening quote is part of both patterns. Without it the search for NOTFOUND would also
  // match the message about quad-NOTFOUND, and the count below would be 2.
  EXPECT_EQ(1u, this->Log.Count("links to item \"quad-NOTFOUND\"")) << this->Log.All();
  EXPECT_EQ(1u, this->Log.Count("links to item \"NOTFOUND\"")) << this->Log.All();
}

TEST_F(LinkLineTest, SearchPathConflictsWithImplicitDirectory)
{
  ASSERT_EQ(0, mkdir((this->Work + "/B").c_str(), 0755));
  // The conflict is about files really present in a directory, so B needs a libz.so on disk. Its
  // content does not matter.
  ASSERT_TRUE(plTesting::WriteFile(this->Work + "/B/libz.so", "other\n"));
  ASSERT_NO_FATAL_FAILURE(
    this->Declare("$PLON_PLATFORM_IMPLICIT_LINK_DIRECTORIES=<w>/sys | shared S @sub "
                  "| exe app -> <w>/sys/libz.so S"));
  this->Project->Get("app")->AddLinkDirectory((this->Work + "/B").c_str());
  // The libz.so in the implicit directory is reduced to "-lz", which the linker looks up by name.
  // That is what lets B, searched earlier, supply a different file.
  EXPECT_EQ("-lz <w>/b/sub/libS.so", this->Project->LinkLine("app"));
  EXPECT_EQ("<w>/B", this->Dirs());
  // The link directory comes first and the directory of S second. The two do not conflict with
  // each other, so this order stands; the next test shows a case where it must be reversed.
  EXPECT_EQ("<w>/B:<w>/b/sub", this->RPath(false));
  for (const char* lib : { "link library [libz.so]", "runtime library [libz.so]" }) {
    // The first letter tells the two apart: "link library" belongs to the linker search path and
    // "runtime library" to the runtime one. Each path is ordered on its own and so gives its own
    // warning.
    std::string purpose = lib[0] == 'l' ? "linker search path" : "runtime search path";
    std::string expected = "Cannot generate a safe " + purpose +
      " for target app because files in some directories may conflict with libraries in "
      "implicit directories: " +
      lib + " in " + this->Work + "/sys may be hidden by files in: " + this->Work +
      "/B Some of these libraries may not be found correctly.";
    // Searched in the flattened log, because the messages are wrapped and indented while the
    // expected text is a single line.
    EXPECT_NE(std::string::npos, this->Log.Flat().find(expected)) << this->Log.All();
  }
  EXPECT_EQ(2u, this->Log.Count("Cannot generate a safe")) << this->Log.All();
}

TEST_F(LinkLineTest, LibraryDirectoryMovesBeforeHidingLinkDirectory)
{
  ASSERT_EQ(0, mkdir((this->Work + "/B").c_str(), 0755));
  // Same file name as the library built in sub. If B came first in the run-time path, the loader
  // would take this file in place of the real one.
  ASSERT_TRUE(plTesting::WriteFile(this->Work + "/B/libS.so", "other\n"));
  ASSERT_NO_FATAL_FAILURE(this->Declare("shared S @sub | exe app -> S"));
  this->Project->Get("app")->AddLinkDirectory((this->Work + "/B").c_str());
  // The reverse of the order in the test above: sub moves in front of B because B holds a libS.so
  // that would hide the one linked.
  EXPECT_EQ("<w>/b/sub:<w>/B", this->RPath(false));
  // S is linked by its full path, so sub is not needed for the linker's own search and just the
  // link directory is listed.
  EXPECT_EQ("<w>/B", this->Dirs());
  // Since reordering solves the conflict, there is nothing to warn about. A warning is due when
  // the hidden library lies in an implicit directory, which cannot be moved.
  EXPECT_EQ("", this->Log.All());
}

TEST_F(LinkLineTest, BuildTreePathAsLongAsTheInstallPathStaysAsItIs)
{
  ASSERT_NO_FATAL_FAILURE(this->Declare("$PLON_EXECUTABLE_FORMAT=ELF | shared S @sub "
                                        "| exe app -> S | app.INSTALL_RPATH=/opt/x"));
  // Together with the ELF format this allows the installed file to have its path edited in place,
  // instead of being linked again.
  this->Project->Get("app")->SetHaveInstallRule(true);
  EXPECT_EQ("/opt/x", this->Info()->GetChrpathString());
  // "/opt/x" has 6 characters and "/b/sub" alone has as many, so with the work directory in front
  // the build path is the longer one and gets no padding.
  EXPECT_EQ("<w>/b/sub", this->RPath(false));
  EXPECT_EQ("/opt/x", this->RPath(true));
  // Without an install rule the file is never edited, so never padded.
  ASSERT_NO_FATAL_FAILURE(this->Declare("exe app2 -> S | app2.INSTALL_RPATH=/opt/x"));
  // An empty text means that no in-place edit is planned. app2 has the same INSTALL_RPATH as app,
  // so the missing install rule makes the difference.
  EXPECT_EQ("", this->Info("app2")->GetChrpathString());
  EXPECT_EQ("<w>/b/sub", this->RPath(false, "app2"));
}

TEST_F(LinkLineTest, PaddingToTheInstallTreeLength)
{
  // A build-tree text shorter than the install-tree one is padded to its length by
  // lengthening its last directory with "/", or with "/" alone when it has none: an empty
  // entry would be the working directory.  An empty separator leaves the text as it is.
  ASSERT_NO_FATAL_FAILURE(this->Declare(
    "$PLON_EXECUTABLE_FORMAT=ELF | $PLON_PLATFORM_REQUIRED_RUNTIME_PATH=/0123456789 | exe app "
    "| app.INSTALL_RPATH=/opt/abcdefghijklmnopqrst | exe app2 "
    "| app2.INSTALL_RPATH=/opt/abcdefghijklmnopqrst | exe app3 "
    "| app3.INSTALL_RPATH=/opt/abcdefghijklmnopqrst"));
  // Three targets with the same install path, one for each combination of required path and
  // separator. Each is first asked for after the definitions it needs are in place.
  plTarget* app = this->Project->Get("app");
  app->SetHaveInstallRule(true);
  this->Project->Get("app2")->SetHaveInstallRule(true);
  this->Project->Get("app3")->SetHaveInstallRule(true);
  // Each link information reads the separator when it is first asked for.
  plComputeLinkInformation* cli = this->Info("app");
  ASSERT_NE(nullptr, cli);
  EXPECT_EQ("/opt/abcdefghijklmnopqrst:/0123456789", cli->GetChrpathString());
  // The install text is 25 + 1 + 11 = 37 characters long and the build text "/0123456789" has 11,
  // so 26 slashes are added. Extra slashes at the end still name the same directory.
  EXPECT_EQ(std::string("/0123456789") + std::string(26, '/'), cli->GetRPathString(false));
  // With no required path the build-tree text of app3 is empty, and the install text is just the
  // 25 characters of its INSTALL_RPATH.
  this->Project->Run.Top->AddDefinition("PLON_PLATFORM_REQUIRED_RUNTIME_PATH", "");
  plComputeLinkInformation* cli3 = this->Info("app3");
  ASSERT_NE(nullptr, cli3);
  EXPECT_EQ("/opt/abcdefghijklmnopqrst", cli3->GetChrpathString());
  // All 25 characters are slashes, which name the root directory.
  EXPECT_EQ(std::string(25, '/'), cli3->GetRPathString(false));
  this->Project->Run.Top->AddDefinition("PLON_PLATFORM_REQUIRED_RUNTIME_PATH", "/0123456789");
  // The required path was put back just above, so the separator is the one thing that differs from
  // the first case.
  this->Project->Run.Top->AddDefinition("PLON_EXECUTABLE_RUNTIME_C_FLAG_SEP", "");
  plComputeLinkInformation* cli2 = this->Info("app2");
  ASSERT_NE(nullptr, cli2);
  EXPECT_EQ("/opt/abcdefghijklmnopqrst/0123456789", cli2->GetChrpathString());
  // The install text has 25 + 11 = 36 characters, yet the 11 of the build text are left unpadded.
  EXPECT_EQ("/0123456789", cli2->GetRPathString(false));
}

// ---- Compatibility link directories (policy PLP0003) ------------------------------------

struct CompatCase
{
  const char* Name;
  plPolicies::PolicyStatus Status;
  const char* Project;
  const char* Dirs; // of "app"
  // Number of PLP0003 warnings expected, 0 or 1. It is separate from Dirs because OLD and WARN
  // give the same directories and differ just in this.
  int Warnings;
};

void PrintTo(CompatCase const& c, std::ostream* os)
{
  *os << c.Name;
}

// Compatibility directories need both sorts of item: one with a known full path and one the
// project itself asks the linker to search for. With "<w>/ext/libz.a m" both are there, so OLD and
// WARN add <w>/ext; with either sort alone nothing is added. In the row without soname, <w>/ns is
// listed because "-lq" needs it, while <w>/ext stays out. In the last row D is not linked in this
// configuration, but its directory still counts.
const CompatCase CompatCases[] = {
  { "OLD: a full path's directory is searched when a name is searched too",
    plPolicies::OLD,
    "exe app -> <w>/ext/libz.a m",
    "<w>/ext",
    0 },
  { "WARN: the same, with one warning",
    plPolicies::WARN,
    "exe app -> <w>/ext/libz.a m",
    "<w>/ext",
    1 },
  { "NEW: nothing added", plPolicies::NEW, "exe app -> <w>/ext/libz.a m", "", 0 },
  { "only full paths", plPolicies::WARN, "exe app -> <w>/ext/libz.a <w>/x/liby.so", "", 0 },
  { "only searched names", plPolicies::WARN, "exe app -> m -lpthread", "", 0 },
  { "a target's directory counts as a full path",
    plPolicies::WARN,
    "shared S @sub | exe app -> S -Wl,-lq",
    "<w>/b/sub",
    1 },
  { "a name made from an implicit directory's full path is not searched for the project",
    plPolicies::WARN,
    "$PLON_PLATFORM_IMPLICIT_LINK_DIRECTORIES=<w>/sys | exe app -> <w>/ext/libz.a "
    "<w>/sys/libq.so",
    "",
    0 },
  { "a name made from a library without soname is not searched for the project",
    plPolicies::WARN,
    "$PLON_PLATFORM_USES_PATH_WHEN_NO_SONAME=1 | exe app -> <w>/ext/libz.a <w>/ns/libq.so",
    "<w>/ns",
    0 },
  { "a library of the other configuration gives its directory",
    plPolicies::OLD,
    "static D @sub | exe app -> debug:D m",
    "<w>/b/sub",
    0 },
};

// A class of its own because a suite has one parameter type, and this table's rows differ from
// LineCase.
class CompatCaseTest
  : public LinkLineTest
  , public ::testing::WithParamInterface<CompatCase>
{
};

TEST_P(CompatCaseTest, Dirs)
{
  CompatCase const& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(this->Declare(c.Project, c.Status));
  // Working out the directories is what raises the warning, so this has to come before the count.
  EXPECT_EQ(c.Dirs, this->Dirs());
  EXPECT_EQ(static_cast<std::size_t>(c.Warnings), this->Log.Count("Policy PLP0003 should be set"))
    << this->Log.All();
  EXPECT_FALSE(plSystemTools::GetErrorOccuredFlag()) << this->Log.All();
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         CompatCaseTest,
                         ::testing::ValuesIn(CompatCases),
                         [](::testing::TestParamInfo<CompatCase> const& info) {
                           return "case" + std::to_string(info.index);
                         });

TEST_F(LinkLineTest, CompatWarningOncePerRun)
{
  // app has A and libq.a both in <w>/b/sub, and app2 has two libraries in <w>/ext, so the results
  // also show that a directory is added once, at its first appearance.
  ASSERT_NO_FATAL_FAILURE(
    this->Declare("static A @sub | exe app -> A m <w>/b/sub/libq.a <w>/ext/libz.so -lr "
                  "| exe app2 -> A m <w>/ext/libz.so <w>/ext/libq.so <w>/x/liby.a",
                  plPolicies::WARN));
  // The target asked for first is the one named in the warning, and the text below expects "app".
  EXPECT_EQ("<w>/b/sub <w>/ext", this->Dirs("app"));
  // Suppressing the second warning must not suppress the directories: app2 still gets all three of
  // its own.
  EXPECT_EQ("<w>/b/sub <w>/ext <w>/x", this->Dirs("app2"));
  EXPECT_EQ(1u, this->Log.Count("Policy PLP0003 should be set")) << this->Log.All();
  std::string expected = "Policy PLP0003 should be set before this line. Add code such as "
                         "if(COMMAND plon_policy) plon_policy(SET PLP0003 NEW) "
                         "endif(COMMAND plon_policy) as early as possible but after the most "
                         "recent call to plon_minimum_required or plon_policy(VERSION). This "
                         "warning appears because target \"app\" links to some libraries for "
                         "which the linker must search: m, -lr and other libraries with known "
                         "full path: " +
    this->Work + "/b/sub " + this->Work +
    "/ext Plon is adding directories in the second list to the linker search path in case "
    "they are needed to find libraries from the first list (for backwards compatibility with "
    "Plon 2.4). Set policy PLP0003 to OLD or NEW to enable or disable this behavior "
    "explicitly. Run \"plon --help-policy PLP0003\" for more information.";
  EXPECT_NE(std::string::npos, this->Log.Flat().find(expected)) << this->Log.All();
  EXPECT_EQ(1u, this->Log.Count("This warning is for project developers."));
}

TEST_F(LinkLineTest, CompatSearchedItemsAreWrapped)
{
  std::string project = "exe app -> <w>/ext/libz.a";
  std::vector<std::string> names;
  // Lengths grow from 7 characters for "-lname0" to 41 for the twelfth name, so that lines end at
  // different widths and hold different numbers of items.
  for (int i = 0; i < 12; ++i) {
    names.push_back("-lname" + std::string(i * 3, 'x') + std::to_string(i));
  }
  // At 82 characters this is longer than a whole line. It must stand alone and unbroken.
  names.push_back("-l" + std::string(80, 'y'));
  // Sits between two long items and ends up alone too: the line before is already too long, and 3
  // columns + 2 + the 74 of the next item make 79, over the limit of 76.
  names.push_back("m");
  // Has 74 characters, which with the indent of 2 fill a line to exactly 76 columns, the largest
  // width allowed.
  names.push_back("-l" + std::string(72, 'z'));
  for (std::string const& n : names) {
    project += " " + n;
  }
  ASSERT_NO_FATAL_FAILURE(this->Declare(project, plPolicies::WARN));
  ASSERT_NE(nullptr, this->Info());
  // The parsing below reads the first message alone, so there must be exactly one.
  ASSERT_EQ(1u, this->Log.Messages.size()) << this->Log.All();

  // The item lines follow the paragraph that ends "search:", each indented by the message
  // layout and set off by empty lines.
  std::istringstream in(this->Log.Messages[0]);
  std::string line;
  while (std::getline(in, line) && line.find("search:") == std::string::npos) {
  }
  std::vector<std::string> found;
  int lines = 0;
  // Width of the item line before, where 0 means that there is none yet.
  std::size_t previous = 0;
  while (std::getline(in, line) && line.find("and other libraries") == std::string::npos) {
    if (line.empty()) {
      continue;
    }
    // Four blanks: two from the message layout and two that belong to the item line itself. The
    // check also makes the cuts at positions 2 and 4 valid.
    ASSERT_EQ(0u, line.compare(0, 4, "    ")) << line;
    // Removes just the layout's two blanks, because the item line's own indent counts towards the
    // 76 columns.
    std::string items = line.substr(2);
    ++lines;
    // Index in found of the first item on this line, used below both to count the line's items and
    // to measure whether that item could have gone on the line before.
    std::size_t first = found.size();
    std::size_t start = 2;
    // Cuts at ", " within the line. No comma is expected at a line end: it would stay attached to
    // the last item and fail the comparison with names.
    for (std::size_t comma; (comma = items.find(", ", start)) != std::string::npos;
         start = comma + 2) {
      found.push_back(items.substr(start, comma - start));
    }
    found.push_back(items.substr(start));
    // At most 76 columns unless one item alone is longer; a line ends only when the next
    // item would not fit on it.
    EXPECT_TRUE(items.size() <= 76 || found.size() == first + 1) << items;
    if (previous) {
      EXPECT_GT(previous + 2 + found[first].size(), 76u) << items;
    }
    previous = items.size();
  }
  EXPECT_EQ(names, found);
  // The twelve names split as 5, 2, 2, 2 and 1. The first line is 2 + 7 + 10 + 13 + 16 + 19
  // characters and four separators of 2, which is 75, and the next name needs 24 more. The last
  // three items take a line each, giving 8.
  EXPECT_EQ(8, lines) << this->Log.Messages[0];
}

TEST_F(LinkLineTest, CompatRequiredPolicyStopsTheTarget)
{
  ASSERT_NO_FATAL_FAILURE(
    this->Declare("exe app -> <w>/ext/libz.a m", plPolicies::REQUIRED_ALWAYS));
  // Here the policy refuses the old behaviour outright, so the target gets no link information,
  // where WARN would continue with the added directories.
  EXPECT_EQ(nullptr, this->Info());
  EXPECT_TRUE(plSystemTools::GetErrorOccuredFlag());
  EXPECT_EQ(1u, this->Log.Count("Policy PLP0003 should be set")) << this->Log.All();
  // Taken from the policy object, so the test does not repeat its wording, and folded because the
  // flattened log it is searched in has its line breaks removed as well.
  std::string required =
    Folded(this->Project->Run.Top->GetPolicies()->GetRequiredPolicyError(plPolicies::PLP0003));
  EXPECT_NE(std::string::npos, this->Log.Flat().find(required)) << this->Log.All();
}

} // namespace
