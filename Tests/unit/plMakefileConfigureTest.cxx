// Tests of configured strings and files ("#plondefine" and "#plondefine01" lines, @ONLY,
// copy-if-different, the source-tree guard, failures) and of the module search.
#include "plMakefile.h"

#include "hosys/SystemTools.h"
#include "plPolicies.h"
#include "plSystemTools.h"
#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <utime.h>

namespace {

using plTesting::Exists;
using plTesting::Folded;
using plTesting::ReadFile;
using plTesting::WriteFile;

// Gives 0 for a file that cannot be examined, so a missing file never looks like one with a recent
// time.
time_t MTime(const std::string& path)
{
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_mtime : 0;
}

// Moves the file's times 10000 seconds back. The times compared here are in whole seconds, so a
// rewrite right after the first write could otherwise go unnoticed.
void AgeFile(const std::string& path)
{
  struct utimbuf t;
  t.actime = t.modtime = time(nullptr) - 10000;
  utime(path.c_str(), &t);
}

// Sets up a source and a build directory side by side in the scratch directory and a makefile that
// knows both as its home directories. Tests configure through Mf and read what was reported from
// Log.
class ConfigureTest : public plTesting::CoreScratchDirTest
{
protected:
  ConfigureTest()
    : CoreScratchDirTest("configure")
  {
  }
  void SetUp() override
  {
    // Stops here if the scratch directory could not be set up, since the paths below are built on
    // Work.
    ASSERT_NO_FATAL_FAILURE(CoreScratchDirTest::SetUp());
    this->Src = this->Work + "/src";
    this->Bin = this->Work + "/build";
    plsys::SystemTools::MakeDirectory(this->Src.c_str());
    plsys::SystemTools::MakeDirectory(this->Bin.c_str());
    this->Mf.SetHomeDirectory(this->Src);
    this->Mf.SetHomeOutputDirectory(this->Bin);
    // The values cover both sides of the truth test of marker lines: "1" and "some value" count as
    // set, while "OFF", a value ending in "-NOTFOUND" and the empty one count as unset. MARKER
    // holds text that itself looks like a marker line.
    this->Mf.AddDefinition("ON_VAR", "1");
    this->Mf.AddDefinition("ANY_VAR", "some value");
    this->Mf.AddDefinition("OFF_VAR", "OFF");
    this->Mf.AddDefinition("NF_VAR", "lib-NOTFOUND");
    this->Mf.AddDefinition("EMPTY_VAR", "");
    this->Mf.AddDefinition("BAR", "barval");
    this->Mf.AddDefinition("QUOTED", "a \"b\"");
    this->Mf.AddDefinition("MARKER", "#plondefine ON_VAR");
  }
  // Starts from an empty output for each call, because ConfigureString adds to what the output
  // already holds.
  std::string Configure(const std::string& in, bool atOnly = false, bool escapeQuotes = false)
  {
    std::string out;
    this->Mf.ConfigureString(in, out, atOnly, escapeQuotes);
    return out;
  }

  std::string Src;
  std::string Bin;
  plMakefile Mf;
  plTesting::MessageLog Log;
};

TEST_F(ConfigureTest, DefineLines)
{
  struct Case
  {
    const char* In;
    const char* Out;
  } const cases[] = {
    { "#plondefine ON_VAR", "#define ON_VAR" },
    { "#plondefine ANY_VAR", "#define ANY_VAR" },
    { "#plondefine\tON_VAR", "#define\tON_VAR" },
    { "#plondefine UNSET_VAR", "/* #undef UNSET_VAR */" },
    { "#plondefine OFF_VAR", "/* #undef OFF_VAR */" },
    { "#plondefine NF_VAR", "/* #undef NF_VAR */" },
    { "#plondefine EMPTY_VAR", "/* #undef EMPTY_VAR */" },
    // Text after the name stays and is expanded like any other text.
    { "#plondefine ON_VAR \"${BAR}\" // @BAR@", "#define ON_VAR \"barval\" // barval" },
    // A marker anywhere in the line counts; a false value replaces the whole line.
    { "  x #plondefine ON_VAR", "  x #define ON_VAR" },
    { "  x #plondefine OFF_VAR", "/* #undef OFF_VAR */" },
    // No name: the empty name reads as unset.
    { "#plondefine   ", "/* #undef  */" },
    { "#plondefine01 ON_VAR", "#define ON_VAR 1" },
    { "#plondefine01 OFF_VAR", "#define OFF_VAR 0" },
    { "#plondefine01 UNSET_VAR", "#define UNSET_VAR 0" },
    { "#plondefine01 ANY_VAR /* x */", "#define ANY_VAR /* x */ 1" },
    // The marker needs a blank after it.
    { "#plondefineON_VAR", "#plondefineON_VAR" },
    { "// #define ON_VAR", "// #define ON_VAR" },
  };
  for (Case const& c : cases) {
    EXPECT_EQ(c.Out, this->Configure(c.In)) << c.In;
  }
  // Names without a definition are an ordinary case here and must not be reported.
  EXPECT_TRUE(this->Log.Messages.empty()) << this->Log.Lines();
}

// Holds the order of the two steps. Were references expanded first, "@MARKER@" would come out as
// "#define ON_VAR", and "#plondefine ${ON_VAR}" would become "#plondefine 1", whose name is no
// longer empty.
TEST_F(ConfigureTest, LinesAreRewrittenBeforeExpansion)
{
  // A value that looks like a marker is inserted as text, not rewritten.
  EXPECT_EQ("#plondefine ON_VAR", this->Configure("@MARKER@"));
  EXPECT_EQ("#plondefine ON_VAR", this->Configure("${MARKER}"));
  // Names in marker lines are taken as written.
  EXPECT_EQ("/* #undef  */", this->Configure("#plondefine ${ON_VAR}"));
}

// With AtOnly the "${...}" references stay, even those to unset names, while "@...@" is still
// replaced, by nothing if unset. EscapeQuotes puts a backslash before the quotes a value brings
// in: a "b" becomes a \"b\".
TEST_F(ConfigureTest, ReferencesAtOnlyAndQuotes)
{
  struct Case
  {
    const char* In;
    bool AtOnly;
    bool EscapeQuotes;
    const char* Out;
  } const cases[] = {
    { "${BAR} @BAR@ [${UNSET}] [@UNSET@]", false, false, "barval barval [] []" },
    { "${BAR} @BAR@ [${UNSET}] [@UNSET@]", true, false, "${BAR} barval [${UNSET}] []" },
    // Backslashes stay as written in configured text.
    { "a\\nb \\${BAR}", true, false, "a\\nb \\${BAR}" },
    { "@QUOTED@", true, true, "a \\\"b\\\"" },
    { "${QUOTED}", false, true, "a \\\"b\\\"" },
    { "${QUOTED}", false, false, "a \"b\"" },
  };
  for (Case const& c : cases) {
    EXPECT_EQ(c.Out, this->Configure(c.In, c.AtOnly, c.EscapeQuotes))
      << c.In << " atOnly=" << c.AtOnly << " escapeQuotes=" << c.EscapeQuotes;
  }
}

// A string keeps its line structure: the last line gets no line feed that it did not have, and
// empty lines stay. This differs from ConfigureFile, which ends the last line too.
TEST_F(ConfigureTest, LineEndsOfStrings)
{
  EXPECT_EQ("#define ON_VAR\n/* #undef OFF_VAR */\nlast",
            this->Configure("#plondefine ON_VAR\n#plondefine OFF_VAR\nlast"));
  EXPECT_EQ("a\n\nb\n", this->Configure("a\n\nb\n"));
  EXPECT_EQ("", this->Configure(""));
  // Output is appended to, and the whole of it is expanded.
  std::string out = "${BAR}:";
  // The output is "${BAR}:@BAR@" before the expansion, so the reference that was already there is
  // replaced along with the new one.
  this->Mf.ConfigureString("@BAR@", out, false, false);
  EXPECT_EQ("barval:barval", out);
}

TEST_F(ConfigureTest, ConfigureFileWritesEveryLineWithALineFeed)
{
  std::string in = this->Src + "/config.h.in";
  // Mixes both kinds of line end and leaves the last line open; the output has plain line feeds
  // throughout and one after "last".
  WriteFile(in, "#plondefine ON_VAR\r\n#plondefine01 OFF_VAR\r\nv=\"@BAR@\" ${BAR}\nlast");
  // An unusual mode, so that finding it on the output shows it was taken from the template and is
  // not a default.
  chmod(in.c_str(), 0750);
  // Neither "deep" nor "er" exists yet, so configuring has to create the directories of the
  // output.
  std::string out = this->Bin + "/deep/er/config.h";

  EXPECT_EQ(1, this->Mf.ConfigureFile(in.c_str(), out.c_str(), false, false, false));
  EXPECT_EQ("#define ON_VAR\n#define OFF_VAR 0\nv=\"barval\" barval\nlast\n", ReadFile(out));
  // The output is written under this temporary name first; a successful run must not leave it
  // behind.
  EXPECT_FALSE(Exists(out + ".tmp"));
  struct stat st;
  ASSERT_EQ(0, stat(out.c_str(), &st));
  // The mask drops the file type bits, which st_mode holds next to the permissions.
  EXPECT_EQ(0750u, st.st_mode & 07777u);
  // The template now makes the build system run configure again when it changes.
  std::vector<std::string> const& deps = this->Mf.GetListFiles();
  EXPECT_NE(deps.end(), std::find(deps.begin(), deps.end(), in));

  std::string atOut = this->Bin + "/at.h";
  // The second flag is @ONLY. Marker lines are still rewritten under it, while "${BAR}" stays as
  // written.
  EXPECT_EQ(1, this->Mf.ConfigureFile(in.c_str(), atOut.c_str(), false, true, false));
  EXPECT_EQ("#define ON_VAR\n#define OFF_VAR 0\nv=\"barval\" ${BAR}\nlast\n", ReadFile(atOut));
  EXPECT_TRUE(this->Log.Messages.empty()) << this->Log.Lines();
}

// An output whose text would not change is left untouched, so that whatever depends on its time is
// not rebuilt. The file is aged between the two runs, and the same time afterwards shows that the
// second run did not replace it.
TEST_F(ConfigureTest, UnchangedOutputKeepsItsTime)
{
  std::string in = this->Src + "/v.in";
  WriteFile(in, "value @BAR@\n");
  std::string out = this->Bin + "/v.txt";
  ASSERT_EQ(1, this->Mf.ConfigureFile(in.c_str(), out.c_str(), false, false, false));
  AgeFile(out);
  time_t aged = MTime(out);

  ASSERT_EQ(1, this->Mf.ConfigureFile(in.c_str(), out.c_str(), false, false, false));
  EXPECT_EQ(aged, MTime(out));
  EXPECT_FALSE(Exists(out + ".tmp"));

  // The template stays the same and only a value changes, so the decision has to rest on the
  // resulting text, not on the template's time.
  this->Mf.AddDefinition("BAR", "changed");
  ASSERT_EQ(1, this->Mf.ConfigureFile(in.c_str(), out.c_str(), false, false, false));
  EXPECT_EQ("value changed\n", ReadFile(out));
  EXPECT_NE(aged, MTime(out));
}

// The first flag asks for a plain copy: the marker line, the references, the carriage return and
// the missing last line feed all come through. The aged time shows that a second copy of equal
// content is skipped.
TEST_F(ConfigureTest, CopyOnlyCopiesVerbatimAndOnlyWhenDifferent)
{
  std::string in = this->Src + "/raw.in";
  WriteFile(in, "#plondefine ON_VAR\r\n@BAR@ ${BAR}");
  std::string out = this->Bin + "/sub/raw";
  ASSERT_EQ(1, this->Mf.ConfigureFile(in.c_str(), out.c_str(), true, false, false));
  EXPECT_EQ("#plondefine ON_VAR\r\n@BAR@ ${BAR}", ReadFile(out));
  AgeFile(out);
  time_t aged = MTime(out);
  ASSERT_EQ(1, this->Mf.ConfigureFile(in.c_str(), out.c_str(), true, false, false));
  EXPECT_EQ(aged, MTime(out));
  EXPECT_FALSE(Exists(out + ".tmp"));
}

// The build directory exists, so the template is the one thing that can fail. The failure has to
// show in the result, in the message with the full path and in the error flag, and must not leave
// an output or a temporary file.
TEST_F(ConfigureTest, MissingTemplateIsAnError)
{
  std::string in = this->Src + "/missing.in";
  std::string out = this->Bin + "/missing";
  EXPECT_EQ(0, this->Mf.ConfigureFile(in.c_str(), out.c_str(), false, false, false));
  EXPECT_NE(std::string::npos,
            this->Log.Lines().find("Plon Error: File " + in + " does not exist."))
    << this->Log.Lines();
  EXPECT_TRUE(plSystemTools::GetErrorOccuredFlag());
  EXPECT_FALSE(Exists(out));
  EXPECT_FALSE(Exists(out + ".tmp"));
}

TEST_F(ConfigureTest, UnreadableTemplateLeavesNoTemporaryFile)
{
  // A directory passes the existence test but cannot be read as a template.
  std::string in = this->Src + "/adir";
  plsys::SystemTools::MakeDirectory(in.c_str());
  std::string out = this->Bin + "/fromdir";
  // An output from an earlier run; a failed configure must leave its content in place.
  WriteFile(out, "previous\n");
  EXPECT_EQ(0, this->Mf.ConfigureFile(in.c_str(), out.c_str(), false, false, false));
  EXPECT_NE(std::string::npos,
            this->Log.Lines().find("Could not open file for read in copy operation " + in))
    << this->Log.Lines();
  EXPECT_FALSE(Exists(out + ".tmp"));
  EXPECT_EQ("previous\n", ReadFile(out));
}

TEST_F(ConfigureTest, UnwritableOutputIsAnError)
{
  std::string in = this->Src + "/w.in";
  WriteFile(in, "x\n");
  // A plain file where the output's directory should be.
  WriteFile(this->Bin + "/notadir", "");
  std::string out = this->Bin + "/notadir/w";
  EXPECT_EQ(0, this->Mf.ConfigureFile(in.c_str(), out.c_str(), false, false, false));
  // The message names the output as the caller gave it, followed directly by the system's reason,
  // and not the temporary name.
  EXPECT_NE(std::string::npos,
            this->Log.Lines().find("Could not write file for copy operation " + out +
                                   ": Not a directory"))
    << this->Log.Lines();
}

// With PLON_DISABLE_SOURCE_CHANGES on, writing below the source directory is refused unless the
// place is in the build directory. A path in neither tree is allowed, so the guard protects the
// sources and does not confine output to the build tree.
TEST_F(ConfigureTest, SourceTreeGuard)
{
  std::string in = this->Src + "/g.in";
  WriteFile(in, "g\n");
  this->Mf.AddDefinition("PLON_DISABLE_SOURCE_CHANGES", "ON");

  struct Case
  {
    std::string Out;
    int Result;
  } const cases[] = {
    { this->Src + "/g.h", 0 },
    { this->Bin + "/g.h", 1 },
    { this->Work + "/elsewhere/g.h", 1 },
    // The path is judged where it really lands.
    { this->Bin + "/../src/sneaky.h", 0 },
    { this->Src + "/../build/fine.h", 1 },
  };
  for (Case const& c : cases) {
    // Needed so that a refusal reported for an earlier case cannot satisfy the search in this one.
    this->Log.Messages.clear();
    EXPECT_EQ(c.Result, this->Mf.ConfigureFile(in.c_str(), c.Out.c_str(), false, false, false))
      << c.Out;
    if (c.Result == 0) {
      // The path is reported as it was given, with its "..", although it is judged in its
      // collapsed form.
      EXPECT_NE(std::string::npos,
                this->Log.Lines().find("Plon Error: Attempt to write file: " + c.Out +
                                       " into a source directory."))
        << this->Log.Lines();
      EXPECT_FALSE(Exists(c.Out)) << c.Out;
      EXPECT_FALSE(Exists(c.Out + ".tmp")) << c.Out;
    } else {
      EXPECT_EQ("g\n", ReadFile(c.Out)) << c.Out;
    }
  }
  // Looks under the direct name as well, at the place where "build/../src/sneaky.h" would have
  // landed.
  EXPECT_FALSE(Exists(this->Src + "/sneaky.h"));
}

// A file below both directories counts as build output, so "b/ok.h" may be written. "b/../out.h"
// starts with the build directory's name but lands in the source directory and is refused.
TEST_F(ConfigureTest, SourceTreeGuardWithBuildTreeInsideSource)
{
  std::string in = this->Src + "/g.in";
  WriteFile(in, "g\n");
  std::string inner = this->Src + "/b";
  plsys::SystemTools::MakeDirectory(inner.c_str());
  // A makefile of its own, because the fixture's has its build directory outside the source
  // directory.
  plMakefile mf;
  mf.SetHomeDirectory(this->Src);
  mf.SetHomeOutputDirectory(inner);
  mf.AddDefinition("PLON_DISABLE_SOURCE_CHANGES", "ON");
  EXPECT_EQ(1, mf.ConfigureFile(in.c_str(), (inner + "/ok.h").c_str(), false, false, false));
  EXPECT_EQ(0, mf.ConfigureFile(in.c_str(), (inner + "/../out.h").c_str(), false, false, false));
  EXPECT_FALSE(Exists(this->Src + "/out.h"));

  // In an in-source build the guard applies only with PLON_DISABLE_IN_SOURCE_BUILD.
  plMakefile same;
  same.SetHomeDirectory(this->Src);
  same.SetHomeOutputDirectory(this->Src);
  same.AddDefinition("PLON_DISABLE_SOURCE_CHANGES", "ON");
  // With both home directories the same, the first setting alone still allows the write; the same
  // kind of path is refused once the second definition is added below.
  EXPECT_EQ(1, same.ConfigureFile(in.c_str(), (this->Src + "/s.h").c_str(), false, false, false));
  same.AddDefinition("PLON_DISABLE_IN_SOURCE_BUILD", "ON");
  EXPECT_EQ(0, same.ConfigureFile(in.c_str(), (this->Src + "/t.h").c_str(), false, false, false));
}

// Compared as written, neither root would be the start of the absolute paths in the cases.
// Collapsed from the working directory, "build/../src" is the source directory and "src/../build"
// the build directory.
TEST_F(ConfigureTest, SourceTreeGuardCollapsesTheRoots)
{
  // Roots given relative or with ".." are judged by where they really are.
  plsys::SystemTools::ChangeDirectory(this->Work.c_str());
  plMakefile mf;
  mf.SetHomeDirectory("build/../src");
  mf.SetHomeOutputDirectory("src/../build");
  mf.AddDefinition("PLON_DISABLE_SOURCE_CHANGES", "ON");
  // The cases ask for the verdict without writing. "srcfoo" begins with the letters of "src" but
  // is another directory, so the comparison has to end at a whole path component.
  struct Case
  {
    std::string File;
    bool Writable;
  } const cases[] = {
    { this->Src + "/x.h", false },
    { this->Src + "/sub/../x.h", false },
    { this->Bin + "/x.h", true },
    { this->Bin + "/../src/x.h", false },
    { this->Work + "/srcfoo/x.h", true },
  };
  for (Case const& c : cases) {
    EXPECT_EQ(c.Writable, mf.CanIWriteThisFile(c.File.c_str())) << c.File;
  }
}

// Adds an installation root and two module directories to the fixture. Both.plon is in all three
// and the other modules in one each, so the path returned tells which place was chosen.
class ModulesFileTest : public ConfigureTest
{
protected:
  void SetUp() override
  {
    ConfigureTest::SetUp();
    this->Root = this->Work + "/root";
    this->User = this->Work + "/user";
    this->Other = this->Work + "/other";
    plsys::SystemTools::MakeDirectory((this->Root + "/Modules").c_str());
    plsys::SystemTools::MakeDirectory(this->User.c_str());
    plsys::SystemTools::MakeDirectory(this->Other.c_str());
    // The files are empty because the search is asked for a path and the tests do not run the
    // modules.
    WriteFile(this->Root + "/Modules/Both.plon", "");
    WriteFile(this->Root + "/Modules/RootOnly.plon", "");
    WriteFile(this->User + "/Both.plon", "");
    WriteFile(this->Other + "/Both.plon", "");
    WriteFile(this->Other + "/OtherOnly.plon", "");
    this->Mf.AddDefinition("PLON_ROOT", this->Root.c_str());
    // The order in this list matters: User comes before Other, and so its Both.plon is the one to
    // be found.
    this->Mf.AddDefinition("PLON_MODULE_PATH", (this->User + ";" + this->Other).c_str());
  }
  std::string Root;
  std::string User;
  std::string Other;
};

// The module path is searched in its order and then the root's Modules directory; a module found
// nowhere gives an empty string.
TEST_F(ModulesFileTest, SearchOrder)
{
  // The including file lies outside the root's Modules directory, so a module that shadows an
  // installed one is taken without a warning.
  this->Mf.AddDefinition("PLON_CURRENT_LIST_FILE", (this->Src + "/PlonLists.txt").c_str());
  EXPECT_EQ(this->User + "/Both.plon", this->Mf.GetModulesFile("Both.plon"));
  EXPECT_EQ(this->Other + "/OtherOnly.plon", this->Mf.GetModulesFile("OtherOnly.plon"));
  EXPECT_EQ(this->Root + "/Modules/RootOnly.plon", this->Mf.GetModulesFile("RootOnly.plon"));
  EXPECT_EQ("", this->Mf.GetModulesFile("Nowhere.plon"));
  // Directories may be written with backslashes or a trailing slash.
  std::string odd = this->User + "/";
  odd[odd.rfind('/', odd.size() - 2)] = '\\';
  // The leading semicolon makes an empty first entry, which must not disturb the search.
  this->Mf.AddDefinition("PLON_MODULE_PATH", (";" + odd).c_str());
  EXPECT_EQ(this->User + "/Both.plon", this->Mf.GetModulesFile("Both.plon"));
  // Without either definition there is no place to look, and that is an empty result, not an
  // error.
  this->Mf.RemoveDefinition("PLON_ROOT");
  this->Mf.RemoveDefinition("PLON_MODULE_PATH");
  EXPECT_EQ("", this->Mf.GetModulesFile("Both.plon"));
  EXPECT_TRUE(this->Log.Messages.empty()) << this->Log.Lines();
}

// When the including file is itself in the root's Modules directory and both places have the
// module, the policy decides. OLD and WARN take the one from the module path, WARN with a message,
// and NEW takes the installed one without a message.
TEST_F(ModulesFileTest, InstalledScriptsFollowPLP0017)
{
  // This file is never created; the choice depends on the path in PLON_CURRENT_LIST_FILE.
  std::string includer = this->Root + "/Modules/Includer.plon";
  this->Mf.AddDefinition("PLON_CURRENT_LIST_FILE", includer.c_str());
  plPolicies table;
  struct Case
  {
    plPolicies::PolicyStatus Status;
    std::string Result;
    bool Warns;
  } const cases[] = {
    { plPolicies::OLD, this->User + "/Both.plon", false },
    { plPolicies::WARN, this->User + "/Both.plon", true },
    { plPolicies::NEW, this->Root + "/Modules/Both.plon", false },
  };
  for (Case const& c : cases) {
    this->Log.Messages.clear();
    this->Mf.SetPolicy(plPolicies::PLP0017, c.Status);
    EXPECT_EQ(c.Result, this->Mf.GetModulesFile("Both.plon")) << c.Status;
    // Has to stop the test on a wrong count, since the first message is read right below.
    ASSERT_EQ(c.Warns ? 1u : 0u, this->Log.Messages.size()) << this->Log.Lines();
    if (c.Warns) {
      std::string msg = this->Log.Messages[0];
      EXPECT_EQ(0u, msg.find("Plon Warning (dev)")) << msg;
      // Names the three files in the order includer, module found, module shadowed, and ends with
      // the policy's own text, taken from the table so that it is not written out here again.
      std::string expected = "File " + includer + " includes " + this->User +
        "/Both.plon (found via PLON_MODULE_PATH) which shadows " + this->Root +
        "/Modules/Both.plon. This may cause errors later on .\n" +
        table.GetPolicyWarning(plPolicies::PLP0017);
      EXPECT_NE(std::string::npos, Folded(msg).find(Folded(expected))) << msg;
    }
  }
  // Only one candidate: no policy question.
  this->Log.Messages.clear();
  // The policy is still NEW from the last case, and neither module directory has this file, so the
  // root's copy is found with nothing to warn about.
  EXPECT_EQ(this->Root + "/Modules/RootOnly.plon", this->Mf.GetModulesFile("RootOnly.plon"));
  EXPECT_TRUE(this->Log.Messages.empty());
}

} // namespace
