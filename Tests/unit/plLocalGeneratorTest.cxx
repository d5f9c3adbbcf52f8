// Tests of the directory generator's own services: path conversion against its four
// directories and the tops relative paths may reach, shell escaping in makefile and link-script
// mode, object file names (extensions, unique and safe names, the length limit), the
// compatibility level, the configure step of a directory without a script, custom-command
// dependencies and comments, and the bundle property list.
#include "plLocalGenerator.h"

#include "plCustomCommand.h"
#include "plGlobalGenerator.h"
#include "plMakefile.h"
#include "plPolicies.h"
#include "plSourceFile.h"
#include "plSystemTools.h"
#include "plTarget.h"
#include "plTargetTestSupport.h"
#include "plTestSupport.h"
#include "plon.h"

#include "hosys/SystemTools.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

typedef plLocalGenerator LG;

// A run whose top source directory is "<w>/src" and top build directory "<w>/bld", with a
// subdirectory a/b in both trees.
class LocalGeneratorTest : public plTesting::CoreScratchDirTest
{
protected:
  LocalGeneratorTest()
    : CoreScratchDirTest("local-generator")
  {
  }

  void SetUp() override
  {
    ASSERT_NO_FATAL_FAILURE(CoreScratchDirTest::SetUp());
    this->Run.reset(new plTesting::TargetRun(this->W("<w>/src"), this->W("<w>/bld"), nullptr));
    this->Top = this->Run->Top->GetLocalGenerator();
    this->Sub = this->AddDirectory(this->Top, "<w>/src/a/b", "<w>/bld/a/b");
  }

  void TearDown() override
  {
    this->Run.reset();
    CoreScratchDirTest::TearDown();
  }

  plLocalGenerator* AddDirectory(plLocalGenerator* parent,
                                 std::string const& source,
                                 std::string const& binary)
  {
    plMakefile* mf = this->Run->AddDirectory(
      parent ? parent->GetMakefile() : nullptr, this->W(source), this->W(binary));
    return mf->GetLocalGenerator();
  }

  // "<w>" in the text stands for the work directory.
  std::string W(std::string text) const
  {
    plsys::SystemTools::ReplaceString(text, "<w>", this->Work.c_str());
    return text;
  }
  std::string Short(std::string text) const
  {
    plsys::SystemTools::ReplaceString(text, this->Work.c_str(), "<w>");
    return text;
  }

  plTesting::MessageLog Log;
  std::unique_ptr<plTesting::TargetRun> Run;
  plLocalGenerator* Top = nullptr;
  plLocalGenerator* Sub = nullptr;
};

// ---- Path conversion ----------------------------------------------------------------------

struct ConvertCase
{
  const char* Path;
  LG::RelativeRoot Root;
  LG::OutputFormat Format;
  const char* Expected;
};

TEST_F(LocalGeneratorTest, ConvertPathsOfTheSubdirectory)
{
  static ConvertCase const cases[] = {
    // Relative to the source directory <w>/src/a/b, inside the source top <w>/src.
    { "<w>/src/a/b/d/e", LG::ROOT_START, LG::FORMAT_UNCHANGED, "d/e" },
    { "<w>/src/a/x", LG::ROOT_START, LG::FORMAT_UNCHANGED, "../x" },
    { "<w>/src", LG::ROOT_START, LG::FORMAT_UNCHANGED, "../.." },
    { "<w>/src/a/b", LG::ROOT_START, LG::FORMAT_UNCHANGED, "." },
    { "<w>/src/a/b/", LG::ROOT_START, LG::FORMAT_UNCHANGED, "." },
    { "<w>/src/a/b//", LG::ROOT_START, LG::FORMAT_UNCHANGED, "./" },
    // Outside both tops: full, even with leading components in common.
    { "<w>/other/x.c", LG::ROOT_START, LG::FORMAT_UNCHANGED, "<w>/other/x.c" },
    { "<w>/srcx/a/b/x.c", LG::ROOT_START, LG::FORMAT_UNCHANGED, "<w>/srcx/a/b/x.c" },
    // A path of one tree is never made relative to a directory of the other.
    { "<w>/src/a/b/x.c", LG::ROOT_START_OUTPUT, LG::FORMAT_UNCHANGED, "<w>/src/a/b/x.c" },
    { "<w>/bld/a/b/PlonFiles/t.dir/x.o",
      LG::ROOT_START_OUTPUT,
      LG::FORMAT_UNCHANGED,
      "PlonFiles/t.dir/x.o" },
    { "<w>/bld/lib/libA.a", LG::ROOT_START_OUTPUT, LG::FORMAT_UNCHANGED, "../../lib/libA.a" },
    { "<w>/bld/a/b/x.o", LG::ROOT_HOME_OUTPUT, LG::FORMAT_UNCHANGED, "a/b/x.o" },
    { "<w>/src/a/b/x.c", LG::ROOT_HOME, LG::FORMAT_UNCHANGED, "a/b/x.c" },
    // Not a full path: unchanged by every relative conversion.
    { "sub/file", LG::ROOT_START, LG::FORMAT_UNCHANGED, "sub/file" },
    { "sub/file", LG::ROOT_HOME_OUTPUT, LG::FORMAT_UNCHANGED, "sub/file" },
    // A quoted text is not a path to convert.
    { "\"<w>/src/a/b/x\"", LG::ROOT_START, LG::FORMAT_UNCHANGED, "\"<w>/src/a/b/x\"" },
    { "<w>/bld/a/../x//y", LG::ROOT_NONE, LG::FORMAT_UNCHANGED, "<w>/bld/a/../x//y" },
    { "<w>/bld/a/../x//y", LG::ROOT_FULL, LG::FORMAT_UNCHANGED, "<w>/bld/x/y" },
    // Makefile form: single slashes after the first character, blanks escaped.
    { "<w>/bld//my dir/x", LG::ROOT_NONE, LG::FORMAT_MAKEFILE, "<w>/bld/my\\ dir/x" },
    { "//net//x y", LG::ROOT_NONE, LG::FORMAT_MAKEFILE, "//net/x\\ y" },
    { "<w>/bld/a/b/my dir/x.o", LG::ROOT_START_OUTPUT, LG::FORMAT_MAKEFILE, "my\\ dir/x.o" },
    // Shell form: make references kept; the response form quotes them too.
    { "<w>/bld/a/b/my dir/x.o", LG::ROOT_START_OUTPUT, LG::FORMAT_SHELL, "\"my dir/x.o\"" },
    { "$(CONFIG)/x.o", LG::ROOT_NONE, LG::FORMAT_SHELL, "$(CONFIG)/x.o" },
    { "$(CONFIG)/x.o", LG::ROOT_NONE, LG::FORMAT_RESPONSE, "\"\\$$(CONFIG)/x.o\"" },
    { "x;rm -rf *", LG::ROOT_NONE, LG::FORMAT_SHELL, "\"x;rm -rf *\"" },
  };
  for (ConvertCase const& c : cases) {
    EXPECT_EQ(c.Expected, this->Short(this->Sub->Convert(this->W(c.Path), c.Root, c.Format)))
      << c.Path << " root " << c.Root << " format " << c.Format;
  }
}

TEST_F(LocalGeneratorTest, ConvertDirectoriesAndOptionalConversion)
{
  LG* lg = this->Sub;
  EXPECT_EQ("../..", lg->Convert(LG::ROOT_HOME_OUTPUT, this->W("<w>/bld/a/b").c_str()));
  EXPECT_EQ("a/b", lg->Convert(LG::ROOT_START_OUTPUT, this->W("<w>/bld").c_str()));
  EXPECT_EQ("<w>/bld/a/b", this->Short(lg->Convert(LG::ROOT_START_OUTPUT, nullptr)));
  EXPECT_EQ("", lg->Convert(LG::ROOT_FULL, nullptr));

  // Optional conversions stay full while PLON_USE_RELATIVE_PATHS is off (the default).
  std::string const obj = this->W("<w>/bld/a/b/x y.o");
  EXPECT_EQ("\"<w>/bld/a/b/x y.o\"",
            this->Short(lg->Convert(obj, LG::ROOT_START_OUTPUT, LG::FORMAT_SHELL, true)));
  EXPECT_EQ("<w>/bld",
            this->Short(lg->Convert(
              LG::ROOT_HOME_OUTPUT, this->W("<w>/bld/a/b").c_str(), LG::FORMAT_UNCHANGED, true)));
  EXPECT_EQ("\"<w>/bld/a/b/x y.o\"", this->Short(lg->ConvertToOutputForExisting(obj.c_str())));
  EXPECT_EQ("<w>/bld",
            this->Short(lg->ConvertToOutputForExisting(LG::ROOT_HOME_OUTPUT,
                                                       this->W("<w>/bld/a/b").c_str())));
  // A link reference is always relative where it may be.
  EXPECT_EQ("\"x y.o\"", lg->ConvertToLinkReference(obj));

  // Configuring with the option on turns the optional conversions relative.
  plLocalGenerator* rel = this->AddDirectory(this->Top, "<w>/src/r", "<w>/bld/r");
  plsys::SystemTools::MakeDirectory(this->W("<w>/src/r").c_str());
  ASSERT_TRUE(
    plTesting::WriteFile(this->W("<w>/src/r/PlonLists.txt"), "set(PLON_USE_RELATIVE_PATHS 1)\n"));
  rel->Configure();
  EXPECT_TRUE(plTesting::Exists(this->W("<w>/bld/r/PlonFiles")));
  EXPECT_EQ("x.o",
            rel->Convert(this->W("<w>/bld/r/x.o"), LG::ROOT_START_OUTPUT, LG::FORMAT_SHELL, true));
  EXPECT_EQ("..",
            rel->ConvertToOutputForExisting(LG::ROOT_HOME_OUTPUT, this->W("<w>/bld/r").c_str()));
}

TEST_F(LocalGeneratorTest, RelativePathTops)
{
  EXPECT_EQ("<w>/src", this->Short(this->Sub->GetRelativePathTopSource()));
  EXPECT_EQ("<w>/bld", this->Short(this->Sub->GetRelativePathTopBinary()));

  // A subdirectory from outside the parent's source tree is its own top there.
  plLocalGenerator* outside = this->AddDirectory(this->Top, "<w>/ext/c", "<w>/bld/c");
  EXPECT_EQ("<w>/ext/c", this->Short(outside->GetRelativePathTopSource()));
  EXPECT_EQ("<w>/src/x.c", this->Short(outside->Convert(this->W("<w>/src/x.c"), LG::ROOT_START)));
  EXPECT_EQ("../a/b/x.o", outside->Convert(this->W("<w>/bld/a/b/x.o"), LG::ROOT_START_OUTPUT));

  // The dependency driver sets the tops it read from the directory information file.
  outside->SetRelativePathTops(this->W("<w>/ext"), "");
  EXPECT_EQ("../y.c", outside->Convert(this->W("<w>/ext/y.c"), LG::ROOT_START));
  EXPECT_EQ("<w>/src/x.c", this->Short(outside->Convert(this->W("<w>/src/x.c"), LG::ROOT_START)));
  EXPECT_EQ("<w>/bld/a/b/x.o",
            this->Short(outside->Convert(this->W("<w>/bld/a/b/x.o"), LG::ROOT_START_OUTPUT)));
}

TEST_F(LocalGeneratorTest, NetworkBuildTreeIsNeverLeftRelatively)
{
  plLocalGenerator* net = this->AddDirectory(nullptr, "<w>/src", "//host/bld/x");
  net->GetMakefile()->SetHomeOutputDirectory("//host/bld");
  EXPECT_EQ("", net->GetRelativePathTopBinary());
  EXPECT_EQ("//host/bld/x/y.o", net->Convert("//host/bld/x/y.o", LG::ROOT_START_OUTPUT));
  // The source-tree test still applies.
  EXPECT_EQ("y.c", net->Convert(this->W("<w>/src/y.c"), LG::ROOT_START));
}

// ---- Escaping -----------------------------------------------------------------------------

TEST_F(LocalGeneratorTest, ShellEscapingInMakefileAndLinkScriptMode)
{
  struct Case
  {
    const char* Text;
    bool MakeVars;
    const char* Makefile;
    const char* LinkScript;
  };
  static Case const cases[] = {
    { "2>&1", false, "2>&1", "2>&1" },
    { "a&&b", false, "\"a&&b\"", "\"a&&b\"" },
    { "", false, "\"\"", "\"\"" },
    { "lib/x-1.2_a.o", false, "lib/x-1.2_a.o", "lib/x-1.2_a.o" },
    { "a$b", false, "\"a\\$$b\"", "\"a\\$b\"" },
    { "$(CMD) -x", true, "\"$(CMD) -x\"", "\"$(CMD) -x\"" },
    { "$(CMD1)", true, "\"\\$$(CMD1)\"", "\"\\$(CMD1)\"" },
    // Globbing, brace and history characters are quoted too.
    { "a?b", false, "\"a?b\"", "\"a?b\"" },
    { "[ab]", false, "\"[ab]\"", "\"[ab]\"" },
    { "{a,b}", false, "\"{a,b}\"", "\"{a,b}\"" },
    { "!x", false, "\"!x\"", "\"!x\"" },
  };
  for (Case const& c : cases) {
    EXPECT_EQ(c.Makefile, this->Sub->EscapeForShell(c.Text, c.MakeVars)) << c.Text;
    this->Sub->SetLinkScriptShell(true);
    EXPECT_EQ(c.LinkScript, this->Sub->EscapeForShell(c.Text, c.MakeVars)) << c.Text;
    this->Sub->SetLinkScriptShell(false);
  }
  EXPECT_EQ("a\\ \\ b\tc", this->Sub->EscapeForShellOldStyle("a  b\tc"));
  EXPECT_EQ("\"\"", this->Sub->EscapeForPlon(""));
  EXPECT_EQ("\"\\\\\\\"\"", this->Sub->EscapeForPlon("\\\""));
  EXPECT_EQ("\"\\${x}; a\nb\"", this->Sub->EscapeForPlon("${x}; a\nb"));
}

// ---- Object file names --------------------------------------------------------------------

class ObjectNameTest : public LocalGeneratorTest
{
protected:
  void SetUp() override
  {
    ASSERT_NO_FATAL_FAILURE(LocalGeneratorTest::SetUp());
    plMakefile* mf = this->Sub->GetMakefile();
    mf->AddDefinition("PLON_C_OUTPUT_EXTENSION", ".o");
    mf->AddDefinition("PLON_C_SOURCE_FILE_EXTENSIONS", "c");
    this->Run->GG->SetLanguageEnabled("C", mf);
    this->Sub->ComputeObjectMaxPath();
  }

  // The object name of a generated C source at that path.
  std::string Name(std::string const& path, bool* hasExt = nullptr, const char* keep = nullptr)
  {
    plSourceFile* sf = this->Sub->GetMakefile()->GetOrCreateSource(this->W(path).c_str());
    sf->SetProperty("GENERATED", "1");
    sf->SetProperty("LANGUAGE", "C");
    sf->SetProperty("KEEP_EXTENSION", keep);
    sf->GetFullPath();
    return this->Short(this->Sub->GetObjectFileNameWithoutTarget(*sf, "PlonFiles/t.dir/", hasExt));
  }
};

TEST_F(ObjectNameTest, NamesFromTheSourcePath)
{
  bool hasExt = false;
  EXPECT_EQ("x.c.o", this->Name("<w>/src/a/b/x.c", &hasExt));
  EXPECT_TRUE(hasExt);
  EXPECT_EQ("k.c", this->Name("<w>/src/a/b/k.c", &hasExt, "1"));
  EXPECT_TRUE(hasExt);
  EXPECT_EQ("d/e.c.o", this->Name("<w>/src/a/b/d/e.c"));
  // A generated source below the build directory is named from there.
  EXPECT_EQ("gen/g.c.o", this->Name("<w>/bld/a/b/gen/g.c"));
  // Two levels up in the source tree.
  EXPECT_EQ("__/__/up.c.o", this->Name("<w>/src/up.c"));
  // Outside both trees: the full path, made safe.
  std::string outside = this->Work.substr(1) + "/x_y/z.c.o";
  plsys::SystemTools::ReplaceString(outside, ":", "_");
  EXPECT_EQ(outside, this->Name("<w>/x:y/z.c"));
  // The same source asked again gets the same name.
  EXPECT_EQ("x.c.o", this->Name("<w>/src/a/b/x.c"));

  this->Sub->GetMakefile()->AddDefinition("PLON_C_OUTPUT_EXTENSION_REPLACE", "1");
  EXPECT_EQ("r.o", this->Name("<w>/src/a/b/r.c", &hasExt));
  EXPECT_FALSE(hasExt);
  // Only a dot of the file name starts an extension.
  EXPECT_EQ("dir.v2/noext.o", this->Name("<w>/src/a/b/dir.v2/noext", &hasExt));
  EXPECT_TRUE(hasExt);
  EXPECT_EQ("__/noext2.o", this->Name("<w>/src/a/noext2"));
}

TEST_F(ObjectNameTest, TryCompileUsesTheFileName)
{
  this->Run->Pl->SetIsInTryCompile(true);
  EXPECT_EQ("z.c.o", this->Name("<w>/x:y/z.c"));
  // Inside the trees the relative name is kept.
  EXPECT_EQ("d/e.c.o", this->Name("<w>/src/a/b/d/e.c"));
}

TEST_F(ObjectNameTest, SourcesNeverShareAnObject)
{
  LG* lg = this->Sub;
  std::string const dir = "PlonFiles/t.dir/";
  // Without mangling, names that come out equal are numbered.
  EXPECT_EQ("a_b.c.o", lg->CreateSafeUniqueObjectFileName("a b.c.o", dir));
  EXPECT_EQ("a_b_1.c.o", lg->CreateSafeUniqueObjectFileName("a_b.c.o", dir));
  EXPECT_EQ("a_b_2.c.o", lg->CreateSafeUniqueObjectFileName("a:b.c.o", dir));
  EXPECT_EQ("a_b.c.o", lg->CreateSafeUniqueObjectFileName("a b.c.o", dir));
  EXPECT_EQ("__/x.o", lg->CreateSafeUniqueObjectFileName("../x.o", dir));
  EXPECT_EQ("__/x_1.o", lg->CreateSafeUniqueObjectFileName("__/x.o", dir));
  EXPECT_EQ("noext", lg->CreateSafeUniqueObjectFileName("/noext", dir));
  EXPECT_EQ("noext_1", lg->CreateSafeUniqueObjectFileName("noext", dir));
  EXPECT_EQ("d.v/.h.c.o", lg->CreateSafeUniqueObjectFileName("d.v/.h.c.o", dir));
  // A dot in a directory or at the start of the file name does not end the base.
  EXPECT_EQ("d.v/.h_1.c.o", lg->CreateSafeUniqueObjectFileName("/d.v/.h.c.o", dir));

  // With mangling the "+" numbering comes first.
  lg->GetMakefile()->AddDefinition("PLON_MANGLE_OBJECT_FILE_NAMES", "1");
  EXPECT_EQ("m_p_b.o", lg->CreateSafeUniqueObjectFileName("m+b.o", dir));
  EXPECT_EQ("m_p0_b.o", lg->CreateSafeUniqueObjectFileName("m_p_b.o", dir));
  EXPECT_EQ("m_p1_b.o", lg->CreateSafeUniqueObjectFileName("m:p_b.o", dir));
  EXPECT_EQ("m_p0_b_1.o", lg->CreateSafeUniqueObjectFileName("m_p0_b.o", dir));
  // No "_p_" to number: the loop still ends with a name of its own.
  EXPECT_EQ("n_q.o", lg->CreateSafeUniqueObjectFileName("n q.o", dir));
  EXPECT_EQ("n_q_1.o", lg->CreateSafeUniqueObjectFileName("n:q.o", dir));
}

TEST_F(ObjectNameTest, ObjectPathLimit)
{
  LG* lg = this->Sub;
  plMakefile* mf = lg->GetMakefile();
  struct Case
  {
    const char* Value;
    unsigned int Max;
    const char* Warning;
  };
  static Case const cases[] = {
    { "127", 1000, "PLON_OBJECT_PATH_MAX is set to 127, which is less than the minimum of 128." },
    { "128", 128, nullptr },
    { "word",
      1000,
      "PLON_OBJECT_PATH_MAX is set to \"word\", which fails to parse as a "
      "positive integer. The value will be ignored." },
    { "", 1000, nullptr },
  };
  for (Case const& c : cases) {
    this->Log.Clear();
    mf->AddDefinition("PLON_OBJECT_PATH_MAX", c.Value);
    lg->ComputeObjectMaxPath();
    EXPECT_EQ(c.Max, lg->GetObjectPathMax()) << c.Value;
    if (c.Warning) {
      EXPECT_NE(std::string::npos, this->Log.Flat().find(c.Warning)) << this->Log.All();
    } else {
      EXPECT_EQ("", this->Log.All()) << c.Value;
    }
  }

  // Limit 128, a prefix of 60 characters: 68 are left, and the name of 100 characters is cut at
  // the first "/" from position 64 on (here 70).
  mf->AddDefinition("PLON_OBJECT_PATH_MAX", "128");
  lg->ComputeObjectMaxPath();
  std::string const dir(60, 'd');
  std::string const head = std::string(70, 'h');
  std::string const tail = "/" + std::string(25, 't') + "/x.o";
  ASSERT_EQ(100u, (head + tail).size());
  std::string const shortened = lg->CreateSafeUniqueObjectFileName((head + tail).c_str(), dir);
  EXPECT_EQ(plSystemTools::ComputeStringMD5(head.c_str()) + tail, shortened);
  EXPECT_EQ(62u, shortened.size());

  // A prefix as long as the limit cannot hold any name: one warning for the directory.
  this->Log.Clear();
  std::string const full(128, 'f');
  EXPECT_EQ("p.o", lg->CreateSafeUniqueObjectFileName("p.o", full));
  EXPECT_EQ("q.o", lg->CreateSafeUniqueObjectFileName("q.o", full));
  EXPECT_EQ(1u, this->Log.Count("The object file directory"));
  EXPECT_NE(std::string::npos,
            this->Log.Flat().find("has 128 characters. The maximum full path to an object file "
                                  "is 128 characters (see PLON_OBJECT_PATH_MAX). Object file "
                                  "p.o cannot be safely placed under this directory."))
    << this->Log.Flat();
}

// ---- Compatibility level and configure ----------------------------------------------------

TEST_F(LocalGeneratorTest, BackwardsCompatibilityLevel)
{
  LG* lg = this->Sub;
  plMakefile* mf = lg->GetMakefile();
  EXPECT_EQ(0u, lg->GetBackwardsCompatibility());
  EXPECT_FALSE(lg->NeedBackwardsCompatibility(2, 4, 255));

  mf->AddDefinition("PLON_BACKWARDS_COMPATIBILITY", "2.4");
  EXPECT_EQ(132096u, lg->GetBackwardsCompatibility());
  EXPECT_TRUE(lg->NeedBackwardsCompatibility(2, 4, 255));
  EXPECT_FALSE(lg->NeedBackwardsCompatibility(2, 2, 0));
  mf->AddDefinition("PLON_BACKWARDS_COMPATIBILITY", "1");
  EXPECT_EQ(65536u, lg->GetBackwardsCompatibility());
  mf->AddDefinition("PLON_BACKWARDS_COMPATIBILITY", "2.6.3");
  EXPECT_EQ(2u * 65536 + 6 * 256 + 3, lg->GetBackwardsCompatibility());

  EXPECT_TRUE(lg->NeedBackwardsCompatibility(2, 6, 255));
  mf->SetPolicy(plPolicies::PLP0001, plPolicies::NEW);
  EXPECT_FALSE(lg->NeedBackwardsCompatibility(2, 6, 255));
}

TEST_F(LocalGeneratorTest, CompatibilityLevelIsFixedOnceConfigured)
{
  plsys::SystemTools::MakeDirectory(this->W("<w>/src/a/b").c_str());
  ASSERT_TRUE(plTesting::WriteFile(this->W("<w>/src/a/b/PlonLists.txt"),
                                   "set(PLON_BACKWARDS_COMPATIBILITY 2.2)\n"));
  this->Sub->Configure();
  EXPECT_TRUE(this->Sub->GetConfigured());
  EXPECT_EQ(2u * 65536 + 2 * 256, this->Sub->GetBackwardsCompatibility());
  this->Sub->GetMakefile()->AddDefinition("PLON_BACKWARDS_COMPATIBILITY", "2.4");
  EXPECT_EQ(2u * 65536 + 2 * 256, this->Sub->GetBackwardsCompatibility());
}

TEST_F(LocalGeneratorTest, TargetManifestPerConfiguration)
{
  plMakefile* mf = this->Sub->GetMakefile();
  mf->AddDefinition("PLON_STATIC_LIBRARY_PREFIX", "lib");
  mf->AddDefinition("PLON_STATIC_LIBRARY_SUFFIX", ".a");
  mf->AddNewTarget(plTarget::STATIC_LIBRARY, "s");
  this->Sub->GenerateTargetManifest();
  mf->AddDefinition("PLON_BUILD_TYPE", "Debug");
  this->Sub->GenerateTargetManifest();
  // Without a build type the files go under the empty configuration, then under Debug.
  plTargetManifest const& manifest = this->Run->GG->GetTargetManifest();
  std::string const lib = this->W("<w>/bld/a/b/libs.a");
  std::vector<std::string> configs;
  for (auto const& config : manifest) {
    configs.push_back(config.first);
    EXPECT_EQ(1u, config.second.count(lib)) << config.first;
  }
  EXPECT_EQ((std::vector<std::string>{ "", "Debug" }), configs);
}

TEST_F(LocalGeneratorTest, DroppedDefinitionMessage)
{
  EXPECT_FALSE(this->Sub->CheckDefinition("F(x)=x"));
  EXPECT_EQ("WARNING: Function-style preprocessor definitions may not be passed on the compiler "
            "command line because many compilers do not support it.\nPlon is dropping a "
            "preprocessor definition: F(x)=x\nConsider defining the macro in a (configured) "
            "header file.\n",
            this->Log.All());
  EXPECT_TRUE(this->Sub->CheckDefinition("G=(x)"));
  EXPECT_FALSE(this->Sub->CheckDefinition("G=#"));
  EXPECT_FALSE(this->Sub->CheckDefinition("-DG"));
}

TEST_F(LocalGeneratorTest, BaseGeneratorHasNoTargetDirectories)
{
  plTarget* t = this->Sub->GetMakefile()->AddNewTarget(plTarget::EXECUTABLE, "t");
  std::vector<std::string> dirs{ "kept" };
  this->Sub->GetTargetObjectFileDirectories(t, dirs);
  EXPECT_EQ(std::vector<std::string>{ "kept" }, dirs);
  EXPECT_EQ("", this->Sub->GetTargetDirectory(*t));
  EXPECT_EQ("Plon Error: GetTargetObjectFileDirectories called on plLocalGenerator"
            "Plon Error: GetTargetDirectory called on plLocalGenerator",
            this->Log.All());
}

// ---- Custom command dependencies and comments ---------------------------------------------

TEST_F(LocalGeneratorTest, RealDependencies)
{
  plMakefile* mf = this->Sub->GetMakefile();
  mf->AddDefinition("PLON_EXECUTABLE_SUFFIX", "");
  plTarget* tool = mf->AddNewTarget(plTarget::EXECUTABLE, "tool");
  tool->SetProperty("RUNTIME_OUTPUT_DIRECTORY", this->W("<w>/bld/bin").c_str());
  mf->AddUtilityCommand(
    "helper", false, nullptr, std::vector<std::string>(), plCustomCommandLines());
  plSourceFile* known = mf->GetOrCreateSource("known.txt");
  known->SetProperty("GENERATED", "1");
  known->GetFullPath();

  struct Case
  {
    const char* Name;
    bool Result;
    const char* Dep;
  };
  static Case const cases[] = {
    { "tool", true, "<w>/bld/bin/tool" },
    { "tool.exe", true, "<w>/bld/bin/tool" },
    { "<w>/bld/bin/tool", true, "<w>/bld/bin/tool" },
    // Another file that only shares the target's name.
    { "<w>/other/dir/tool", true, "<w>/other/dir/tool" },
    { "helper", false, "unchanged" },
    { "known.txt", true, "<w>/bld/a/b/known.txt" },
    { "missing.txt", true, "<w>/src/a/b/missing.txt" },
    { "/abs/file", true, "/abs/file" },
  };
  for (Case const& c : cases) {
    std::string dep = "unchanged";
    EXPECT_EQ(c.Result, this->Sub->GetRealDependency(this->W(c.Name).c_str(), nullptr, dep))
      << c.Name;
    EXPECT_EQ(c.Dep, this->Short(dep)) << c.Name;
  }
}

TEST_F(LocalGeneratorTest, CommentsOfCustomCommands)
{
  std::vector<std::string> outputs{ this->W("<w>/bld/a/b/x.h"), this->W("<w>/bld/a/b/g/y.c") };
  plCustomCommand withOutputs(nullptr, outputs, {}, plCustomCommandLines(), nullptr, nullptr);
  EXPECT_EQ("Generating x.h, g/y.c", this->Sub->ConstructComment(withOutputs));

  plCustomCommand emptyComment(nullptr, outputs, {}, plCustomCommandLines(), "", nullptr);
  EXPECT_EQ("", this->Sub->ConstructComment(emptyComment, "default"));

  plCustomCommand bare(nullptr, {}, {}, plCustomCommandLines(), nullptr, nullptr);
  EXPECT_EQ("default", this->Sub->ConstructComment(bare, "default"));
}

// ---- Bundle property list -----------------------------------------------------------------

TEST_F(LocalGeneratorTest, BundlePropertyList)
{
  plMakefile* mf = this->Sub->GetMakefile();
  plTarget* app = mf->AddNewTarget(plTarget::EXECUTABLE, "app");
  std::string const in = this->W("<w>/Info.plist.in");
  plTesting::WriteFile(in,
                       "exe=${MACOSX_BUNDLE_EXECUTABLE_NAME} icon=@MACOSX_BUNDLE_ICON_FILE@ "
                       "v=${MACOSX_BUNDLE_BUNDLE_VERSION}\n");
  app->SetProperty("MACOSX_BUNDLE_INFO_PLIST", in.c_str());
  app->SetProperty("MACOSX_BUNDLE_BUNDLE_VERSION", "1.2");
  mf->AddDefinition("MACOSX_BUNDLE_ICON_FILE", "dir.icns");

  std::string const out = this->W("<w>/bld/Info.plist");
  this->Sub->GenerateAppleInfoPList(app, "App", out.c_str());
  EXPECT_EQ("exe=App icon=dir.icns v=1.2\n", plTesting::ReadFile(out));
  EXPECT_EQ(nullptr, mf->GetDefinition("MACOSX_BUNDLE_EXECUTABLE_NAME"));
  EXPECT_EQ(nullptr, mf->GetDefinition("MACOSX_BUNDLE_BUNDLE_VERSION"));
  EXPECT_EQ("", this->Log.All());

  // A framework without a template of its own gets the default one of the module path.
  plTarget* fw = mf->AddNewTarget(plTarget::SHARED_LIBRARY, "fw");
  plsys::SystemTools::MakeDirectory(this->W("<w>/mods").c_str());
  plTesting::WriteFile(this->W("<w>/mods/MacOSXFrameworkInfo.plist.in"),
                       "name=${MACOSX_FRAMEWORK_NAME} id=${MACOSX_FRAMEWORK_IDENTIFIER}\n");
  mf->AddDefinition("PLON_MODULE_PATH", this->W("<w>/mods").c_str());
  fw->SetProperty("MACOSX_FRAMEWORK_IDENTIFIER", "org.example.fw");
  std::string const fwOut = this->W("<w>/bld/fw.plist");
  this->Sub->GenerateFrameworkInfoPList(fw, "Fw", fwOut.c_str());
  EXPECT_EQ("name=Fw id=org.example.fw\n", plTesting::ReadFile(fwOut));
  EXPECT_EQ(nullptr, mf->GetDefinition("MACOSX_FRAMEWORK_NAME"));

  app->SetProperty("MACOSX_BUNDLE_INFO_PLIST", "no-such-template.in");
  std::string const missing = this->W("<w>/bld/Missing.plist");
  this->Sub->GenerateAppleInfoPList(app, "App", missing.c_str());
  EXPECT_FALSE(plTesting::Exists(missing));
  EXPECT_NE(std::string::npos,
            this->Log.All().find(
              "Target app Info.plist template \"no-such-template.in\" could not be found."))
    << this->Log.All();
}

} // namespace
