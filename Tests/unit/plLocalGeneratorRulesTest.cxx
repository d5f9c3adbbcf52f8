// Tests of what the directory generator puts into build rules: the expansion of rule templates
// with the values of one rule and a launcher, the compile flags of a language (configuration,
// shared, feature, define, architecture and include flags), the library part of a link line,
// and whole compile and link lines of static, shared, module and executable targets on Linux.
#include "plLocalGenerator.h"

#include "plGlobalGenerator.h"
#include "plLinkTestSupport.h"
#include "plMakefile.h"
#include "plSourceFile.h"
#include "plSystemTools.h"
#include "plTarget.h"
#include "plTargetTestSupport.h"
#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using plTesting::Variables;
typedef plLocalGenerator::RuleVariables RuleVariables;

// What the Linux platform and GNU compiler scripts define for C.
Variables LinuxGnuC()
{
  // The semicolon in the static library rule separates two commands, cr and ranlib, which have to
  // be split before expansion. Repeated blanks in the templates survive expansion and so appear in
  // the expected lines, for example the three before -c.
  return plTesting::With(
    plTesting::LinuxPlatform(),
    {
      { "PLON_C_COMPILER", "/usr/bin/gcc" },
      { "PLON_AR", "/usr/bin/ar" },
      { "PLON_RANLIB", "/usr/bin/ranlib" },
      { "PLON_C_OUTPUT_EXTENSION", ".o" },
      { "PLON_C_SOURCE_FILE_EXTENSIONS", "c" },
      { "PLON_C_COMPILE_OBJECT", "<PLON_C_COMPILER> <DEFINES> <FLAGS> -o <OBJECT>   -c <SOURCE>" },
      { "PLON_C_CREATE_STATIC_LIBRARY",
        "<PLON_AR> cr <TARGET> <LINK_FLAGS> <OBJECTS>;<PLON_RANLIB> <TARGET>" },
      { "PLON_C_CREATE_SHARED_LIBRARY",
        "<PLON_C_COMPILER> <PLON_SHARED_LIBRARY_C_FLAGS> <LANGUAGE_COMPILE_FLAGS> <LINK_FLAGS> "
        "<PLON_SHARED_LIBRARY_CREATE_C_FLAGS> <PLON_SHARED_LIBRARY_SONAME_C_FLAG><TARGET_SONAME> "
        "-o <TARGET> <OBJECTS> <LINK_LIBRARIES>" },
      { "PLON_C_CREATE_SHARED_MODULE",
        "<PLON_C_COMPILER> <PLON_SHARED_MODULE_C_FLAGS> <LANGUAGE_COMPILE_FLAGS> <LINK_FLAGS> "
        "<PLON_SHARED_MODULE_CREATE_C_FLAGS> -o <TARGET> <OBJECTS> <LINK_LIBRARIES>" },
      { "PLON_C_LINK_EXECUTABLE",
        "<PLON_C_COMPILER> <FLAGS> <PLON_C_LINK_FLAGS> <LINK_FLAGS> <OBJECTS>  -o <TARGET> "
        "<LINK_LIBRARIES>" },
      { "PLON_C_FLAGS", "-Wall" },
      { "PLON_C_FLAGS_DEBUG", "-g" },
      { "PLON_C_FLAGS_RELEASE", "-O3 -DNDEBUG" },
      { "PLON_SHARED_LIBRARY_C_FLAGS", "-fPIC" },
      { "PLON_SHARED_MODULE_C_FLAGS", "-fPIC" },
      { "PLON_SHARED_LIBRARY_CREATE_C_FLAGS", "-shared" },
      { "PLON_SHARED_MODULE_CREATE_C_FLAGS", "-shared" },
      { "PLON_SHARED_LIBRARY_LINK_C_FLAGS", "-rdynamic" },
      { "PLON_SHARED_LIBRARY_SONAME_C_FLAG", "-Wl,-soname," },
      { "PLON_SHARED_LIBRARY_RUNTIME_C_FLAG", "-Wl,-rpath," },
      { "PLON_SHARED_LIBRARY_RUNTIME_C_FLAG_SEP", ":" },
      { "PLON_SHARED_LIBRARY_RPATH_LINK_C_FLAG", "-Wl,-rpath-link," },
      { "PLON_EXECUTABLE_RUNTIME_C_FLAG", "-Wl,-rpath," },
      { "PLON_EXECUTABLE_RUNTIME_C_FLAG_SEP", ":" },
      { "PLON_EXECUTABLE_RPATH_LINK_C_FLAG", "-Wl,-rpath-link," },
      { "PLON_INCLUDE_FLAG_C", "-I" },
      { "PLON_INCLUDE_SYSTEM_FLAG_C", "-isystem " },
      { "PLON_LIBRARY_PATH_FLAG", "-L" },
      { "PLON_LINK_LIBRARY_FLAG", "-l" },
      { "PLON_C_COMPILE_OPTIONS_IPO", "-flto;-fno-fat-lto-objects" },
    });
}

// A project whose top directory has the gcc definitions above and C enabled. Mf and LG are plain
// pointers into the project's run, valid once SetUp has finished.
class RulesTest : public plTesting::LinkProjectTest
{
protected:
  RulesTest()
    : LinkProjectTest("local-generator-rules")
  {
  }

  void SetUp() override
  {
    // Stops here when the base setup fails, since the next lines dereference Project.
    ASSERT_NO_FATAL_FAILURE(LinkProjectTest::SetUp());
    this->Mf = this->Project->Run.Top;
    this->LG = this->Mf->GetLocalGenerator();
    plTesting::TargetRun::Define(this->Mf, LinuxGnuC());
    // Tool names such as PLON_AR are replaced only while a language is enabled, so most rule tests
    // depend on this call.
    this->Project->Run.GG->SetLanguageEnabled("C", this->Mf);
  }

  // Takes the template by value because ExpandRuleVariables rewrites its argument in place. Short
  // then puts "<w>" for the work directory, so the expected texts do not depend on where the test
  // runs.
  std::string Expanded(std::string s, RuleVariables const& rv)
  {
    this->LG->ExpandRuleVariables(s, rv);
    return this->Project->Short(s);
  }

  plMakefile* Mf = nullptr;
  plLocalGenerator* LG = nullptr;
};

// ---- Rule templates -----------------------------------------------------------------------

TEST_F(RulesTest, RuleVariableExpansion)
{
  plTarget* lib = this->Project->Run.Add(plTarget::SHARED_LIBRARY, "lib");
  // Expected directly behind the compiler path: "<PLON_C_COMPILER>" becomes "/usr/bin/gcc -m32".
  this->Mf->AddDefinition("PLON_C_COMPILER_ARG1", "-m32");

  RuleVariables rv;
  rv.Language = "C";
  rv.Source = "a.c";
  rv.Object = "a.o";
  rv.Flags = "-g";
  // The dot in the directory and the two suffixes test TARGET_BASE, which drops just the last
  // suffix: "dir.x/libq.so.1" gives "dir.x/libq.so".
  rv.Target = "dir.x/libq.so.1";
  rv.TargetSOName = "libq.so";
  rv.BuildTarget = lib;
  // Has no BuildTarget, so the version placeholder only loses its brackets. With the unversioned
  // lib the same placeholder gives 0.
  RuleVariables none;
  // A target that is already quoted must not be quoted twice: TARGET_QUOTED leaves the two quote
  // characters as they are, and here TARGET_UNQUOTED does too.
  RuleVariables quoted;
  quoted.Target = "\"\"";

  struct Case
  {
    const char* Template;
    RuleVariables const* Values;
    const char* Expected;
  };
  // The last row shows which names count as placeholders: <X_1> loses its brackets, while <_X>,
  // with a leading underscore, and <a.c>, with a dot, stay as text.
  Case const cases[] = {
    { "<PLON_C_COMPILER> <FLAGS> -o <OBJECT> -c <SOURCE>",
      &rv,
      "/usr/bin/gcc -m32 -g -o a.o -c a.c" },
    // Unset fields and unknown names lose their brackets.
    { "x <DEFINES> <NOT_A_PLACEHOLDER> y", &rv, "x DEFINES NOT_A_PLACEHOLDER y" },
    { "<TARGET_VERSION_MAJOR>.<TARGET_VERSION_MINOR>", &rv, "0.0" },
    { "<TARGET_VERSION_MAJOR>", &none, "TARGET_VERSION_MAJOR" },
    { "<PLON_SHARED_LIBRARY_SONAME_C_FLAG><TARGET_SONAME>", &rv, "-Wl,-soname,libq.so" },
    { "<TARGET_QUOTED> <TARGET_BASE>", &rv, "\"dir.x/libq.so.1\" dir.x/libq.so" },
    { "<TARGET_UNQUOTED>|<TARGET_QUOTED>", &quoted, "\"\"|\"\"" },
    { "<TARGET_NAME> <TARGET_TYPE> <LANGUAGE>", &rv, "lib SHARED_LIBRARY C" },
    { "<PLON_AR> <PLON_RANLIB> <PLON_CURRENT_BINARY_DIR>",
      &rv,
      "/usr/bin/ar /usr/bin/ranlib <w>/b" },
    // A "<" that is not a placeholder is text, and the complete placeholders around it are
    // still expanded.
    { "cmd < in.txt <SOURCE> <2", &rv, "cmd < in.txt a.c <2" },
    { "<SOURCE> x<y", &rv, "a.c x<y" },
    { "<SOURCE> 1 <<OBJECT>", &rv, "a.c 1 <a.o" },
    { "a <SOURCE", &rv, "a <SOURCE" },
    { "cmd <in >out <OBJECT>", &rv, "cmd <in >out a.o" },
    { "<a.c> <_X> <X_1>", &rv, "<a.c> <_X> X_1" },
  };
  for (Case const& c : cases) {
    EXPECT_EQ(c.Expected, this->Expanded(c.Template, *c.Values)) << c.Template;
  }

  // Without a soname flag for the language the soname is dropped.
  this->Mf->RemoveDefinition("PLON_SHARED_LIBRARY_SONAME_C_FLAG");
  // The square brackets are literal text that makes the empty result visible. TargetSOName is
  // still set here, so it is the missing flag that empties it.
  EXPECT_EQ("[]", this->Expanded("[<TARGET_SONAME>]", rv));
}

TEST_F(RulesTest, ToolNamesNeedAnEnabledLanguage)
{
  // The definitions of both tools stay in the makefile; only the enabled languages are cleared.
  // The names then lose their brackets like unknown ones.
  this->Project->Run.GG->ClearEnabledLanguages();
  RuleVariables rv;
  EXPECT_EQ("PLON_AR PLON_C_COMPILER", this->Expanded("<PLON_AR> <PLON_C_COMPILER>", rv));
}

TEST_F(RulesTest, RuleLaunchers)
{
  plTarget* lib = this->Project->Run.Add(plTarget::STATIC_LIBRARY, "lib");
  // The launcher is a template itself and is expanded with the same values as the rule, so
  // <TARGET_NAME> becomes "lib".
  this->Mf->SetProperty("RULE_LAUNCH_COMPILE", "launch --target <TARGET_NAME>");
  RuleVariables rv;
  rv.BuildTarget = lib;
  rv.Source = "a.c";
  rv.RuleLauncher = "RULE_LAUNCH_COMPILE";
  // The target inherits the directory's launcher.
  EXPECT_EQ("launch --target lib cc a.c", this->Expanded("cc <SOURCE>", rv));
  // An empty property on the target still counts as set: it hides the directory's launcher, but
  // the blank that separates launcher and rule remains.
  lib->SetProperty("RULE_LAUNCH_COMPILE", "");
  EXPECT_EQ(" cc a.c", this->Expanded("cc <SOURCE>", rv));
  // Neither the target nor the directory sets this property, so nothing is put in front, not even
  // a blank.
  rv.RuleLauncher = "RULE_LAUNCH_LINK";
  EXPECT_EQ("cc a.c", this->Expanded("cc <SOURCE>", rv));

  // Without a target the directory's property answers.
  rv.BuildTarget = nullptr;
  this->Mf->SetProperty("RULE_LAUNCH_CUSTOM", "wrap");
  rv.RuleLauncher = "RULE_LAUNCH_CUSTOM";
  // The separating blank is written even when the rule after it is empty.
  EXPECT_EQ("wrap ", this->Expanded("", rv));
}

// ---- Compile flags ------------------------------------------------------------------------

TEST_F(RulesTest, FlagStrings)
{
  // A null or empty addition leaves the string alone and adds no blank; later additions are joined
  // by one blank.
  std::string flags;
  this->LG->AppendFlags(flags, nullptr);
  this->LG->AppendFlags(flags, "");
  EXPECT_EQ("", flags);
  this->LG->AppendFlags(flags, "-a");
  this->LG->AppendFlags(flags, "-b -c");
  EXPECT_EQ("-a -b -c", flags);

  std::string lang;
  this->LG->AddLanguageFlags(lang, "C", "");
  EXPECT_EQ("-Wall", lang);
  // The flags are appended without looking for repeats. The second call adds the general "-Wall"
  // again and then the Debug "-g" to what the first call left.
  this->LG->AddLanguageFlags(lang, "C", "Debug");
  EXPECT_EQ("-Wall -Wall -g", lang);

  std::string shared;
  this->LG->AddSharedFlags(shared, "C", false);
  EXPECT_EQ("", shared);
  this->LG->AddSharedFlags(shared, "C", true);
  EXPECT_EQ("-fPIC", shared);

  std::string ipo = "-O2";
  // The value is a list: the empty element between the two semicolons is skipped, and the element
  // with a blank is quoted as one word.
  this->Mf->AddDefinition("PLON_C_COMPILE_OPTIONS_IPO", "-flto;;-fx=a b");
  this->LG->AppendFeatureOptions(ipo, "C", "IPO");
  // No options are defined for a feature of this name, so the call must leave the flags unchanged.
  this->LG->AppendFeatureOptions(ipo, "C", "NONE");
  EXPECT_EQ("-O2 -flto \"-fx=a b\"", ipo);
}

TEST_F(RulesTest, CompileFlagsInOneCall)
{
  plTarget* lib = this->Project->Run.Add(plTarget::STATIC_LIBRARY, "lib");
  this->Mf->AddDefinition("PLON_C_COMPILE_OPTIONS_IPO", "-flto");
  this->Mf->AddDefinition("PLON_INCLUDE_FLAG_C", "-I");
  this->Mf->AddIncludeDirectory("/opt/inc");
  // Turns on the architecture step for every row below. With no system root and no architectures
  // set, it contributes just the deployment target flag.
  this->Mf->AddDefinition("APPLE", "1");
  this->Mf->AddDefinition("PLON_OSX_DEPLOYMENT_TARGET", "10.5");
  this->Mf->AddDefinition("PLON_C_OSX_DEPLOYMENT_TARGET_FLAG", "-mmacosx-version-min=");
  struct Case
  {
    const char* Config;
    bool Interprocedural;
    const char* TargetFlags;
    bool Shared;
    bool Includes;
    const char* Expected;
  };
  // The configuration's flags, the feature options, the architecture flags, the target's
  // own, the shared-library flags, the include flags: in this order, each only when there.
  static Case const cases[] = {
    { "", false, "", false, false, "-Wall -mmacosx-version-min=10.5" },
    { "Debug", false, "", false, false, "-Wall -g -mmacosx-version-min=10.5" },
    { "", true, "", false, false, "-Wall -flto -mmacosx-version-min=10.5" },
    { "", false, "-J mod", false, false, "-Wall -mmacosx-version-min=10.5 -J mod" },
    { "", false, "", true, false, "-Wall -mmacosx-version-min=10.5 -fPIC" },
    { "", false, "", false, true, "-Wall -mmacosx-version-min=10.5 -I/opt/inc" },
    { "Debug",
      true,
      "-J mod",
      true,
      true,
      "-Wall -g -flto -mmacosx-version-min=10.5 -J mod -fPIC -I/opt/inc" },
  };
  for (Case const& c : cases) {
    // A new request for each row, so that no field carries over from the row before.
    plLocalGenerator::CompileFlagsRequest request;
    request.Target = lib;
    request.Language = "C";
    request.Config = c.Config;
    request.Interprocedural = c.Interprocedural;
    request.TargetFlags = c.TargetFlags;
    request.Shared = c.Shared;
    request.Includes = c.Includes;
    std::string flags;
    this->LG->AppendCompileFlags(flags, request);
    // The text is folded before comparing, so this test fixes the order of the parts but not the
    // blanks between them. CompileAndLinkLinesOnLinux compares the exact blanks.
    EXPECT_EQ(c.Expected, plTesting::Folded(flags)) << c.Expected;
  }
}

// The list is split at semicolons and each name is checked before anything is written. A refused
// entry costs a warning and is left out, while an accepted one must leave the log empty.
TEST_F(RulesTest, DefinesAreCheckedAndQuoted)
{
  struct Case
  {
    const char* Before;
    const char* List;
    const char* Expected;
    const char* Warning; // null: none
  };
  // Values are escaped for the shell and then for make: the dollar of "a$b" gets a backslash and
  // is doubled, giving "a\$$b". A line break becomes a printf call that also prints the text after
  // it, since command substitution strips line breaks at the end of its output. Parentheses are
  // refused in the name, as in "F(x)=x", but accepted in the value, as in "H=(x)".
  static Case const cases[] = {
    { "", "A;B=1", "-DA -DB=1", nullptr },
    { "-DX", "A", "-DX -DA", nullptr },
    { "", "", "", nullptr },
    // Only the value is quoted, as one word.
    { "", "MSG=some value", "-DMSG=\"some value\"", nullptr },
    { "", "P=$(HOME);Q=a$b", "-DP=\"\\$$(HOME)\" -DQ=\"a\\$$b\"", nullptr },
    { "", "Q=`id`;R=x\"y\"", "-DQ=\"\\`id\\`\" -DR=\"x\\\"y\\\"\"", nullptr },
    { "", "N=a\nb", "-DN=\"a$$(printf '\\012b')\"", nullptr },
    { "", "E=", "-DE=\"\"", nullptr },
    // Refused definitions warn and the others are still written.
    { "", "F(x)=x;G", "-DG", "Function-style preprocessor definitions" },
    { "", "H=(x)", "-DH=\"(x)\"", nullptr },
    { "", "V=#x;W", "-DW", "Preprocessor definitions containing '#'" },
    { "",
      "1X=2;A B=1;A;x;rm=1;=v;a-b",
      "-DA -Dx -Drm=1",
      "Preprocessor definitions whose name is not an identifier" },
    { "", "_ok9=1", "-D_ok9=1", nullptr },
  };
  for (Case const& c : cases) {
    // Without clearing, a warning from an earlier row would fail the rows that expect an empty
    // log.
    this->Log.Clear();
    std::string defines = c.Before;
    this->LG->AppendDefines(defines, c.List, "C");
    EXPECT_EQ(c.Expected, defines) << c.List;
    if (c.Warning) {
      EXPECT_NE(std::string::npos, this->Log.All().find(c.Warning)) << this->Log.All();
      EXPECT_NE(std::string::npos,
                this->Log.All().find("Plon is dropping a preprocessor definition: "))
        << this->Log.All();
    } else {
      EXPECT_EQ("", this->Log.All()) << c.List;
    }
  }
  this->Log.Clear();
  // A null list, which is what an unset property would give, adds nothing and is not an error.
  std::string noList;
  this->LG->AppendDefines(noList, nullptr, "C");
  EXPECT_EQ("", noList);

  // A language's own define flag.
  this->Mf->AddDefinition("PLON_Fortran_DEFINE_FLAG", "-WF,-D");
  std::string fortran;
  this->LG->AppendDefines(fortran, "A=1", "Fortran");
  EXPECT_EQ("-WF,-DA=1", fortran);
}

TEST_F(RulesTest, ArchitectureFlagsOnlyOnApple)
{
  plTarget* lib = this->Project->Run.Add(plTarget::STATIC_LIBRARY, "lib");
  // The list of architectures alone has no effect; the first call below runs without APPLE and
  // must leave "-O" as it was.
  lib->SetProperty("OSX_ARCHITECTURES", "i386;x86_64");
  std::string flags = "-O";
  this->LG->AddArchitectureFlags(flags, lib, "C", nullptr);
  EXPECT_EQ("-O", flags);

  this->Mf->AddDefinition("APPLE", "1");
  this->LG->AddArchitectureFlags(flags, lib, "C", nullptr);
  EXPECT_EQ("-O", flags) << "no -arch without a system root";

  this->Mf->AddDefinition("PLON_OSX_SYSROOT", "/sdk");
  this->Mf->AddDefinition("PLON_C_HAS_ISYSROOT", "1");
  this->Mf->AddDefinition("PLON_OSX_DEPLOYMENT_TARGET", "10.5");
  this->Mf->AddDefinition("PLON_C_OSX_DEPLOYMENT_TARGET_FLAG", "-mmacosx-version-min=");
  // Starts empty, and the result still begins with a blank: these flags each bring their own
  // leading blank, unlike those added by AppendFlags.
  std::string c;
  this->LG->AddArchitectureFlags(c, lib, "C", nullptr);
  EXPECT_EQ(" -arch i386 -arch x86_64 -isysroot /sdk -mmacosx-version-min=10.5", c);

  // Another language: only the system root (when not the default) and deployment flags.
  this->Mf->AddDefinition("PLON_OSX_SYSROOT_DEFAULT", "/other");
  this->Mf->AddDefinition("PLON_Java_HAS_ISYSROOT", "1");
  // The target still lists two architectures, but Java gets no -arch. The deployment flag is
  // missing too, because no PLON_Java_OSX_DEPLOYMENT_TARGET_FLAG is defined.
  std::string java;
  this->LG->AddArchitectureFlags(java, lib, "Java", nullptr);
  EXPECT_EQ(" -isysroot /sdk", java);
}

TEST_F(RulesTest, IncludeFlags)
{
  std::string const w = this->Work;
  this->Mf->AddIncludeDirectory("/opt/inc");
  this->Mf->AddIncludeDirectory((w + "/inc").c_str());
  // A repeated directory keeps its first position.
  this->Mf->AddIncludeDirectory("/opt/inc");
  this->Mf->AddIncludeDirectory("/usr/include");
  this->Mf->AddIncludeDirectory((w + "/b/gen dir").c_str());
  // Marks a directory that is already in the list: its place stays the same, but C now gets it
  // with "-isystem " instead of "-I".
  this->Mf->AddSystemIncludeDirectory("/opt/inc");
  // Applies to C alone. The Java flags further down still contain /usr/include.
  this->Mf->AddDefinition("PLON_C_IMPLICIT_INCLUDE_DIRECTORIES", "/usr/include");
  // Comes out behind the include directories, after three blanks, for C and for Java alike.
  this->Mf->AddDefineFlag("-fopenmp");

  std::vector<std::string> dirs;
  this->LG->GetIncludeDirectories(dirs, "C");
  EXPECT_EQ("/opt/inc <w>/inc <w>/b/gen dir", this->Project->Short(plTesting::Folded([&] {
    std::string all;
    for (std::string const& d : dirs) {
      all += d + "\n";
    }
    return all;
  }())))
    << "no duplicate, no implicit directory";

  EXPECT_EQ("-isystem /opt/inc -I<w>/inc -I\"<w>/b/gen dir\"   -fopenmp",
            this->Project->Short(this->LG->GetIncludeFlags("C")));
  // Computed once for the directory.
  this->Mf->AddIncludeDirectory("/late");
  EXPECT_EQ("-isystem /opt/inc -I<w>/inc -I\"<w>/b/gen dir\"   -fopenmp",
            this->Project->Short(this->LG->GetIncludeFlags("C")));
  // A null language gives an empty string, not a null pointer, so a caller can append the result
  // unchecked.
  EXPECT_STREQ("", this->LG->GetIncludeFlags(nullptr));

  // A class-path separator: the flag once, no separator at the end.
  this->Mf->AddDefinition("PLON_INCLUDE_FLAG_Java", "-classpath ");
  // With a separator all directories share one flag, and only the one with a blank is quoted. The
  // flags are kept per language: /late is present here because this is the first request for Java,
  // while the C flags were computed before it was added.
  this->Mf->AddDefinition("PLON_INCLUDE_FLAG_SEP_Java", ":");
  EXPECT_EQ("-classpath /opt/inc:<w>/inc:/usr/include:\"<w>/b/gen dir\":/late   -fopenmp",
            this->Project->Short(this->LG->GetIncludeFlags("Java")));

  // Project directories first when asked.
  this->Mf->AddDefinition("PLON_INCLUDE_DIRECTORIES_PROJECT_BEFORE", "1");
  // Adds the build directory and then the source directory, so "<w>/b" and "<w>" lead the list.
  this->Mf->AddDefinition("PLON_INCLUDE_CURRENT_DIR", "1");
  // Directories inside the project trees move to the front and keep their order among themselves;
  // /opt/inc and /late follow. Unlike the flag string, the list is computed anew at each call, so
  // /late is in it for C.
  std::vector<std::string> before;
  this->LG->GetIncludeDirectories(before, "C");
  EXPECT_EQ(
    (std::vector<std::string>{ w + "/b", w, w + "/inc", w + "/b/gen dir", "/opt/inc", "/late" }),
    before);
}

// ---- Link line ----------------------------------------------------------------------------

class LinkLineTest : public RulesTest
{
protected:
  // Gives each declared target a linker language, without which OutputLinkLibraries writes
  // nothing, as NoLinkInformationNoLine shows. The loop needs a reference because the targets in
  // the map themselves are changed.
  void Declare(std::string const& text)
  {
    this->Project->Declare(text);
    for (auto& t : this->Mf->GetTargets()) {
      t.second.SetProperty("LINKER_LANGUAGE", "C");
    }
  }

  // Returns the library part of the link line of one target. Link-script escaping is switched on
  // only around the call, so that anything expanded later is escaped for a makefile again. With
  // relink set, the line is the one for installing.
  std::string Line(const char* target, bool relink = false)
  {
    std::ostringstream out;
    this->LG->SetLinkScriptShell(true);
    this->LG->OutputLinkLibraries(out, *this->Project->Get(target), relink);
    this->LG->SetLinkScriptShell(false);
    return this->Project->Short(out.str());
  }
};

TEST_F(LinkLineTest, LibrariesSearchDirectoriesAndRunTimePath)
{
  // Entries are separated by "|", and the names after "->" are what a target links. S lies in
  // <w>/b and libz in /opt/lib, so these two directories form the run-time path; m is found by
  // search and adds none.
  this->Declare("shared S | exe app -> S m /opt/lib/libz.so -Wl,--as-needed | "
                "app.INSTALL_RPATH=/inst/lib | shared T -> S");
  // The searched library m may be found in the directories of the files linked.
  EXPECT_EQ("-rdynamic -L<w>/b -L/opt/lib libS.so -lm /opt/lib/libz.so -Wl,--as-needed "
            "-Wl,-rpath,<w>/b:/opt/lib ",
            this->Line("app"));
  // The same line for relinking: only the run-time path differs, with INSTALL_RPATH in place of
  // the build directories.
  EXPECT_EQ("-rdynamic -L<w>/b -L/opt/lib libS.so -lm /opt/lib/libz.so -Wl,--as-needed "
            "-Wl,-rpath,/inst/lib ",
            this->Line("app", true));
  // A library gets no executable flags at the front.
  EXPECT_EQ("libS.so -Wl,-rpath,<w>/b ", this->Line("T"));
}

TEST_F(LinkLineTest, FlagPerEntrySearchPathsAndStandardLibraries)
{
  this->Declare("exe app -> -lfoo");
  this->Project->Get("app")->AddLinkDirectory("/opt/lib");
  this->Project->Get("app")->AddLinkDirectory("/opt/my lib");
  // Without a separator the flag is repeated for each entry, as in "-Wl,-rpath,/r1" followed by
  // the same flag with the quoted "/r 2".
  this->Mf->RemoveDefinition("PLON_EXECUTABLE_RUNTIME_C_FLAG_SEP");
  // Takes "-rdynamic" away from the front of the line; the blank that followed it stays.
  this->Mf->RemoveDefinition("PLON_SHARED_LIBRARY_LINK_C_FLAGS");
  // Standard libraries come at the very end, after the run-time path.
  this->Mf->AddDefinition("PLON_C_STANDARD_LIBRARIES", "-lstd1 -lstd2");
  // Written after each search directory and outside its quotes, so "/opt/my lib" is quoted first
  // and then followed by "/.".
  this->Mf->AddDefinition("PLON_LIBRARY_PATH_TERMINATOR", "/.");
  // Makes the ordinary build line use INSTALL_RPATH, although Line is called without relink.
  this->Project->Get("app")->SetProperty("BUILD_WITH_INSTALL_RPATH", "1");
  this->Project->Get("app")->SetProperty("INSTALL_RPATH", "/r1;/r 2");
  EXPECT_EQ(" -L/opt/lib/. -L\"/opt/my lib\"/. -lfoo -Wl,-rpath,/r1 -Wl,-rpath,\"/r 2\" "
            "-lstd1 -lstd2 ",
            this->Line("app"));
}

TEST_F(LinkLineTest, MissingLibraryPathFlagIsReported)
{
  this->Declare("exe app -> m");
  this->Project->Get("app")->AddLinkDirectory("/opt/lib");
  // The line is still written, with the directory bare where "-L/opt/lib" would stand, and the
  // logged message names the missing variable.
  this->Mf->RemoveDefinition("PLON_LIBRARY_PATH_FLAG");
  EXPECT_EQ("-rdynamic /opt/lib -lm -Wl,-rpath,/opt/lib ", this->Line("app"));
  EXPECT_NE(std::string::npos, this->Log.All().find("PLON_LIBRARY_PATH_FLAG")) << this->Log.All();
}

TEST_F(LinkLineTest, NoLinkInformationNoLine)
{
  // Uses the project's own Declare, not the fixture's, so app has no linker language and no link
  // information can be computed.
  this->Project->Declare("exe app");
  EXPECT_EQ("", this->Line("app"));
}

// ---- Whole lines on Linux -----------------------------------------------------------------

// The compile and link commands of each kind of target, composed the way the target rule
// writers compose them, for the Debug configuration.
TEST_F(LinkLineTest, CompileAndLinkLinesOnLinux)
{
  // VERSION names the file, libS.so.1.2, and SOVERSION the soname, libS.so.1. Targets that link S
  // use the file name. M names only S, yet libA.a is on its line because S links A.
  this->Declare("static A | shared S -> A | module M -> S | exe app -> S A | "
                "S.VERSION=1.2 | S.SOVERSION=1 | $PLON_BUILD_TYPE=Debug");
  this->Mf->AddIncludeDirectory((this->Work + "/include").c_str());
  this->Mf->SetProperty("COMPILE_DEFINITIONS", "HAVE_X;MSG=hello world");

  struct Case
  {
    const char* Target;
    const char* Compile;
    const char* Link;
  };
  // Blanks are compared exactly. An empty placeholder leaves the blanks around it, so the archive
  // line has two after libA.a, and the app line has three after -g where two link-flag
  // placeholders are empty. The blank at the end of the link lines comes from OutputLinkLibraries.
  static Case const cases[] = {
    { "A",
      "/usr/bin/gcc -DHAVE_X -DMSG=\"hello world\" -Wall -g -I<w>/include   "
      "-o PlonFiles/A.dir/a.c.o   -c <w>/a.c",
      "/usr/bin/ar cr libA.a  PlonFiles/A.dir/a.c.o\n/usr/bin/ranlib libA.a" },
    { "S",
      "/usr/bin/gcc -DHAVE_X -DMSG=\"hello world\" -Wall -g -fPIC -I<w>/include   "
      "-o PlonFiles/S.dir/a.c.o   -c <w>/a.c",
      "/usr/bin/gcc -fPIC -Wall -g  -shared -Wl,-soname,libS.so.1 -o libS.so.1.2 "
      "PlonFiles/S.dir/a.c.o libA.a " },
    { "M",
      "/usr/bin/gcc -DHAVE_X -DMSG=\"hello world\" -Wall -g -fPIC -I<w>/include   "
      "-o PlonFiles/M.dir/a.c.o   -c <w>/a.c",
      "/usr/bin/gcc -fPIC -Wall -g  -shared -o libM.so PlonFiles/M.dir/a.c.o libS.so.1.2 "
      "libA.a -Wl,-rpath,<w>/b " },
    { "app",
      "/usr/bin/gcc -DHAVE_X -DMSG=\"hello world\" -Wall -g -I<w>/include   "
      "-o PlonFiles/app.dir/a.c.o   -c <w>/a.c",
      "/usr/bin/gcc -Wall -g   PlonFiles/app.dir/a.c.o  -o app -rdynamic libS.so.1.2 libA.a "
      "-Wl,-rpath,<w>/b " },
  };
  const char* const config = "Debug";
  for (Case const& c : cases) {
    plTarget* target = this->Project->Get(c.Target);
    plTarget::TargetType type = target->GetType();
    // Modules are compiled like shared libraries, so M gets -fPIC as well as S.
    bool const shared = type == plTarget::SHARED_LIBRARY || type == plTarget::MODULE_LIBRARY;

    std::string flags;
    // The order of these calls is the order in the expected line: language flags, -fPIC, include
    // flags.
    this->LG->AddLanguageFlags(flags, "C", config);
    this->LG->AddSharedFlags(flags, "C", shared);
    this->LG->AppendFlags(flags, this->LG->GetIncludeFlags("C"));
    std::string defines;
    this->LG->AppendDefines(defines, this->Mf->GetProperty("COMPILE_DEFINITIONS"), "C");
    std::string const objectDir = std::string("PlonFiles/") + c.Target + ".dir/";
    std::string const object = objectDir + "a.c.o";
    std::string const source = this->Work + "/a.c";
    // The fields are filled with c_str() pointers, so the strings they point into are named
    // variables that stay alive until the rule is expanded.
    RuleVariables compile;
    compile.BuildTarget = target;
    compile.Language = "C";
    compile.Source = source.c_str();
    compile.Object = object.c_str();
    compile.Flags = flags.c_str();
    compile.Defines = defines.c_str();
    // No launcher property is set in this project, so naming one must leave the line without a
    // prefix.
    compile.RuleLauncher = "RULE_LAUNCH_COMPILE";
    std::string compileLine = this->Mf->GetRequiredDefinition("PLON_C_COMPILE_OBJECT");
    this->LG->ExpandRuleVariables(compileLine, compile);
    EXPECT_EQ(c.Compile, this->Project->Short(compileLine)) << c.Target;

    // The link: names relative to the build directory, the link line in link-script mode.
    std::string name, soName, realName, impName, pdbName;
    // An executable has no soname, so soName stays empty for it.
    if (type == plTarget::EXECUTABLE) {
      target->GetExecutableNames(name, realName, impName, pdbName, config);
    } else {
      target->GetLibraryNames(name, soName, realName, impName, pdbName, config);
    }
    const char* rule = type == plTarget::STATIC_LIBRARY ? "PLON_C_CREATE_STATIC_LIBRARY"
      : type == plTarget::SHARED_LIBRARY                ? "PLON_C_CREATE_SHARED_LIBRARY"
      : type == plTarget::MODULE_LIBRARY                ? "PLON_C_CREATE_SHARED_MODULE"
                                                        : "PLON_C_LINK_EXECUTABLE";
    std::string linkLibs;
    // An archive links nothing, and its rule has no <LINK_LIBRARIES> placeholder, so linkLibs
    // stays empty for it.
    if (type != plTarget::STATIC_LIBRARY) {
      std::ostringstream out;
      this->LG->SetLinkScriptShell(true);
      this->LG->OutputLinkLibraries(out, *target, false);
      this->LG->SetLinkScriptShell(false);
      linkLibs = out.str();
    }
    // Language flags only: include directories do not matter when linking, and -fPIC comes from a
    // placeholder in the shared and module rules.
    std::string langFlags;
    this->LG->AddLanguageFlags(langFlags, "C", config);
    RuleVariables link;
    link.BuildTarget = target;
    link.Language = "C";
    link.Objects = object.c_str();
    link.Target = realName.c_str();
    link.TargetSOName = soName.c_str();
    link.LinkLibraries = linkLibs.c_str();
    // Empty, not unset: an unset field would leave the word LINK_FLAGS in the command.
    link.LinkFlags = "";
    link.Flags = langFlags.c_str();
    link.LanguageCompileFlags = langFlags.c_str();
    link.RuleLauncher = "RULE_LAUNCH_LINK";
    std::vector<std::string> commands;
    // Splits the rule at its semicolons. The static library rule gives two commands, the others
    // one.
    plSystemTools::ExpandListArgument(this->Mf->GetRequiredDefinition(rule), commands);
    std::string linkLines;
    this->LG->SetLinkScriptShell(true);
    // Each command is a copy, because the expansion writes its result back into the string. The
    // results are joined by line breaks, as in the expected text of A.
    for (std::string command : commands) {
      this->LG->ExpandRuleVariables(command, link);
      linkLines += (linkLines.empty() ? "" : "\n") + command;
    }
    this->LG->SetLinkScriptShell(false);
    EXPECT_EQ(c.Link, this->Project->Short(linkLines)) << c.Target;
  }
}

} // namespace
