// Tests of the per-target rule writers of the Unix Makefile generator on a model built in the
// test with the platform variables a GNU/Linux toolchain would set: compile rules and the
// flags file, custom command rules with several outputs, object lists and response files,
// executable, shared, static (archive rules) and module link rules with their name links,
// utility rules, rule messages switched off, and file names that make treats specially.
#include "plMakefileTargetGenerator.h"

#include "hosys/SystemTools.h"
#include "plCustomCommand.h"
#include "plGlobalUnixMakefileGenerator3.h"
#include "plLocalUnixMakefileGenerator3.h"
#include "plMakefile.h"
#include "plSourceFile.h"
#include "plSystemTools.h"
#include "plTargetTestSupport.h"
#include "plTestSupport.h"
#include "plon.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using plTesting::ReadFile;
using plTesting::TargetRun;
using plTesting::Variables;

// Adds the C rules and tools to the Linux platform variables. The rule writers replace the names
// in angle brackets: the compile rule, for one, turns into "/usr/bin/gcc $(C_DEFINES) $(C_FLAGS)
// -o PlonFiles/hello.dir/main.c.o -c" followed by the source path. The expected texts in the tests
// follow these templates down to their spaces, so a change here shows up in many of them.
Variables GnuToolchain()
{
  return plTesting::With(
    plTesting::LinuxPlatform(),
    {
      { "PLON_COMMAND", "/opt/plon/bin/plon" },
      { "PLON_LINK_LIBRARY_FLAG", "-l" },
      { "PLON_LIBRARY_PATH_FLAG", "-L" },
      { "PLON_INCLUDE_FLAG_C", "-I" },
      { "PLON_C_COMPILER", "/usr/bin/gcc" },
      { "PLON_C_SOURCE_FILE_EXTENSIONS", "c" },
      { "PLON_C_IGNORE_EXTENSIONS", "h;o;def" },
      { "PLON_C_OUTPUT_EXTENSION", ".o" },
      { "PLON_C_FLAGS", "-pipe" },
      { "PLON_C_COMPILE_OBJECT", "<PLON_C_COMPILER> <DEFINES> <FLAGS> -o <OBJECT> -c <SOURCE>" },
      { "PLON_C_CREATE_PREPROCESSED_SOURCE",
        "<PLON_C_COMPILER> <DEFINES> <FLAGS> -E <SOURCE> > <PREPROCESSED_SOURCE>" },
      { "PLON_C_CREATE_ASSEMBLY_SOURCE",
        "<PLON_C_COMPILER> <DEFINES> <FLAGS> -S <SOURCE> -o <ASSEMBLY_SOURCE>" },
      { "PLON_C_LINK_EXECUTABLE",
        "<PLON_C_COMPILER> <FLAGS> <LINK_FLAGS> <OBJECTS> -o <TARGET> <LINK_LIBRARIES>" },
      { "PLON_C_CREATE_SHARED_LIBRARY",
        "<PLON_C_COMPILER> <LANGUAGE_COMPILE_FLAGS> <LINK_FLAGS> -shared "
        "<PLON_SHARED_LIBRARY_SONAME_C_FLAG><TARGET_SONAME> -o <TARGET> <OBJECTS> "
        "<LINK_LIBRARIES>" },
      { "PLON_C_CREATE_SHARED_MODULE",
        "<PLON_C_COMPILER> <LANGUAGE_COMPILE_FLAGS> <LINK_FLAGS> -shared -o <TARGET> <OBJECTS>" },
      { "PLON_AR", "/usr/bin/ar" },
      { "PLON_RANLIB", "/usr/bin/ranlib" },
      { "PLON_C_ARCHIVE_CREATE", "<PLON_AR> cr <TARGET> <LINK_FLAGS> <OBJECTS>" },
      { "PLON_C_ARCHIVE_APPEND", "<PLON_AR> r <TARGET> <LINK_FLAGS> <OBJECTS>" },
      { "PLON_C_ARCHIVE_FINISH", "<PLON_RANLIB> <TARGET>" },
    });
}

// The rule files of one target, read after its rule writer ran.
struct RuleFiles
{
  // Write fills these by position, so their order must stay the same as in its return statement.
  std::string Build, Flags, Link, Relink, DependInfo, DependMake;
};

// Fixture for the rule writer tests. A test adds targets and sources to Run, calls Write, which
// runs the rule writer and reads back the files it left in the target's directory, and then
// searches those texts.
class MakefileTargetTest : public plTesting::CoreScratchDirTest
{
protected:
  MakefileTargetTest()
    : CoreScratchDirTest("makefile-target")
  {
  }

  void SetUp() override
  {
    CoreScratchDirTest::SetUp();
    // Every test gets a run of its own with the source tree in the scratch directory; the build
    // tree is its "b" directory, which is why sources show up as "../name" in the rules.
    this->Run.reset(new TargetRun(this->Work, new plGlobalUnixMakefileGenerator3));
    // The toolchain variables are set first, so they are in place when the C language is switched
    // on.
    this->Run->Define(GnuToolchain());
    this->Run->GG->SetLanguageEnabled("C", this->Run->Top);
  }

  // A C source of the directory's source tree, written on disk, added to the target.
  plSourceFile* Source(plTarget* t, const std::string& name)
  {
    std::string const dir = t->GetMakefile()->GetStartDirectory();
    // The file is written before the source is added and its full path resolved, so that the path
    // can be found on disk.
    plTesting::WriteFile(dir + "/" + name, "int x;\n");
    plSourceFile* sf = this->Run->AddSource(t, (dir + "/" + name).c_str(), "C");
    sf->GetFullPath(nullptr);
    return sf;
  }

  // A directory "sub" below the top one, configured from an empty script.
  plMakefile* SubDirectory()
  {
    plMakefile* mf =
      this->Run->AddDirectory(this->Run->Top, this->Work + "/sub", this->Work + "/b/sub");
    // The directory and its script must exist by the time Configure runs below.
    plsys::SystemTools::MakeDirectory((this->Work + "/sub").c_str());
    plTesting::WriteFile(this->Work + "/sub/PlonLists.txt", "");
    TargetRun::Define(mf, GnuToolchain());
    mf->GetLocalGenerator()->Configure();
    return mf;
  }

  // Runs the target's rule writer; the files of its target directory.
  RuleFiles Write(plTarget* t, unsigned long* actions = nullptr)
  {
    // New gives null for target types without a rule writer, so callers must pass one of the types
    // marked true in NewPicksTheWriterByType.
    std::unique_ptr<plMakefileTargetGenerator> tg(plMakefileTargetGenerator::New(t));
    // A non-fatal check is used because the fatal gtest assertions work only in functions that
    // return void.
    EXPECT_TRUE(tg != nullptr);
    tg->WriteRuleFiles();
    if (actions) {
      *actions = tg->GetNumberOfProgressActions();
    }
    // The rule files lie in "PlonFiles/<name>.dir/" below the build directory of the target's own
    // directory, which is "<work>/b/sub" for targets of the subdirectory.
    std::string const dir = std::string(t->GetMakefile()->GetStartOutputDirectory()) +
      "/PlonFiles/" + t->GetName() + ".dir/";
    return { ReadFile(dir + "build.make"),      ReadFile(dir + "flags.make"),
             ReadFile(dir + "link.txt"),        ReadFile(dir + "relink.txt"),
             ReadFile(dir + "DependInfo.plon"), ReadFile(dir + "depend.make") };
  }

  // Puts the scratch directory in place of each "<w>", so the tests can write full paths as short
  // literals.
  std::string W(std::string text) const
  {
    plsys::SystemTools::ReplaceString(text, "<w>", this->Work.c_str());
    return text;
  }

  std::unique_ptr<TargetRun> Run;
  // Collects the messages of a test. As a member it exists before SetUp creates the run.
  plTesting::MessageLog Log;
};

// Both macros print the whole searched text on failure, since a missing part alone does not show
// what was written instead. The text has to be a std::string, as find is called on it.
#define EXPECT_HAS(text, part) EXPECT_NE(std::string::npos, (text).find(part)) << (text)
#define EXPECT_LACKS(text, part) EXPECT_EQ(std::string::npos, (text).find(part)) << (text)

TEST_F(MakefileTargetTest, NewPicksTheWriterByType)
{
  struct Case
  {
    plTarget::TargetType Type;
    bool HasWriter;
  } const cases[] = {
    { plTarget::EXECUTABLE, true },       { plTarget::STATIC_LIBRARY, true },
    { plTarget::SHARED_LIBRARY, true },   { plTarget::MODULE_LIBRARY, true },
    { plTarget::UTILITY, true },          { plTarget::GLOBAL_TARGET, false },
    { plTarget::UNKNOWN_LIBRARY, false },
  };
  int n = 0;
  for (Case const& c : cases) {
    // A running number keeps the target names apart, because all cases share one directory.
    std::string const name = "t" + std::to_string(n++);
    // The unknown library type comes into the model as an imported target; the other types are
    // added as ordinary ones.
    plTarget* t = c.Type == plTarget::UNKNOWN_LIBRARY ? this->Run->Import(c.Type, name.c_str())
                                                      : this->Run->Add(c.Type, name.c_str());
    std::unique_ptr<plMakefileTargetGenerator> tg(plMakefileTargetGenerator::New(t));
    EXPECT_EQ(c.HasWriter, tg != nullptr) << name;
  }
}

TEST_F(MakefileTargetTest, ExecutableRuleFiles)
{
  plTarget* hello = this->Run->Add(plTarget::EXECUTABLE, "hello");
  this->Source(hello, "main.c");
  this->Source(hello, "util.c");
  unsigned long actions = 0;
  RuleFiles f = this->Write(hello, &actions);

  // The two compile rules report progress.
  EXPECT_EQ(2u, actions);

  // The three included files are expected in this order and with nothing between them, as the part
  // is matched as one text.
  EXPECT_HAS(f.Build,
             "# Include any dependencies generated for this target.\n"
             "include PlonFiles/hello.dir/depend.make\n\n"
             "# Include the progress variables for this target.\n"
             "include PlonFiles/hello.dir/progress.make\n\n"
             "# Include the compile flags for this target's objects.\n"
             "include PlonFiles/hello.dir/flags.make\n\n");
  // The object depends on flags.make as well as on its source, so changed flags rebuild it. Source
  // paths are written relative to the top build directory, hence "../main.c".
  EXPECT_HAS(f.Build,
             "PlonFiles/hello.dir/main.c.o: PlonFiles/hello.dir/flags.make\n"
             "PlonFiles/hello.dir/main.c.o: ../main.c\n");
  // The progress report comes first, then the message, then the compile command. The target lives
  // in the top directory, so no "cd" is needed before the compiler.
  EXPECT_HAS(f.Build,
             "\t$(PLON_COMMAND) -E plon_progress_report " + this->Work +
               "/b/PlonFiles $(PLON_PROGRESS_1)\n"
               "\t@echo \"Building C object PlonFiles/hello.dir/main.c.o\"\n"
               "\t/usr/bin/gcc $(C_DEFINES) $(C_FLAGS) -o PlonFiles/hello.dir/main.c.o "
               "-c " +
               this->Work + "/main.c\n");
  // The rule depends on plon_force instead of the source, so a request for the preprocessed file
  // runs the command each time.
  EXPECT_HAS(f.Build,
             "PlonFiles/hello.dir/main.c.i: plon_force\n"
             "\t@echo \"Preprocessing C source to PlonFiles/hello.dir/main.c.i\"\n"
             "\t/usr/bin/gcc $(C_DEFINES) $(C_FLAGS) -E " +
               this->Work + "/main.c > PlonFiles/hello.dir/main.c.i\n");
  EXPECT_HAS(f.Build,
             "PlonFiles/hello.dir/main.c.s: plon_force\n"
             "\t@echo \"Compiling C source to assembly PlonFiles/hello.dir/main.c.s\"\n");
  // Making ".provides" first makes ".requires" and then starts a second make for
  // ".provides.build", which in turn depends on the object.
  EXPECT_HAS(f.Build,
             "PlonFiles/hello.dir/main.c.o.requires:\n"
             ".PHONY : PlonFiles/hello.dir/main.c.o.requires\n\n"
             "PlonFiles/hello.dir/main.c.o.provides: "
             "PlonFiles/hello.dir/main.c.o.requires\n"
             "\t$(MAKE) -f PlonFiles/hello.dir/build.make "
             "PlonFiles/hello.dir/main.c.o.provides.build\n"
             ".PHONY : PlonFiles/hello.dir/main.c.o.provides\n\n"
             "PlonFiles/hello.dir/main.c.o.provides.build: "
             "PlonFiles/hello.dir/main.c.o\n\n");
  // Names are quoted and joined by continuation lines, with no backslash after the last one. The
  // external list is written even when it is empty.
  EXPECT_HAS(f.Build,
             "# Object files for target hello\n"
             "hello_OBJECTS = \\\n"
             "\"PlonFiles/hello.dir/main.c.o\" \\\n"
             "\"PlonFiles/hello.dir/util.c.o\"\n"
             "\n"
             "# External object files for target hello\n"
             "hello_EXTERNAL_OBJECTS =\n\n");
  // The link rule: objects, the rule file and the link script, in this order.
  EXPECT_HAS(f.Build,
             "hello: PlonFiles/hello.dir/main.c.o\n"
             "hello: PlonFiles/hello.dir/util.c.o\n"
             "hello: PlonFiles/hello.dir/build.make\n"
             "hello: PlonFiles/hello.dir/link.txt\n"
             "\t@echo \"Linking C executable hello\"\n"
             "\t$(PLON_COMMAND) -E plon_link_script PlonFiles/hello.dir/link.txt "
             "--verbose=$(VERBOSE)\n\n");
  EXPECT_HAS(f.Build,
             "# Rule to build all files generated by this target.\n"
             "PlonFiles/hello.dir/build: hello\n"
             ".PHONY : PlonFiles/hello.dir/build\n");
  EXPECT_HAS(f.Build,
             "PlonFiles/hello.dir/requires: PlonFiles/hello.dir/main.c.o.requires\n"
             "PlonFiles/hello.dir/requires: PlonFiles/hello.dir/util.c.o.requires\n");
  // Cleaning runs a script instead of listing the files in the makefile; the contents of that
  // script are checked in CleanListExternalObjectsAndVersionedExecutable.
  EXPECT_HAS(f.Build,
             "PlonFiles/hello.dir/clean:\n"
             "\t$(PLON_COMMAND) -P PlonFiles/hello.dir/plon_clean.plon\n");
  // The generator name contains a space, so it is quoted to reach the command as one argument.
  EXPECT_HAS(f.Build,
             "PlonFiles/hello.dir/depend:\n"
             "\tcd " +
               this->Work +
               "/b && $(PLON_COMMAND) -E plon_depends "
               "\"Unix Makefiles\" " +
               this->Work + " " + this->Work + " " + this->Work + "/b " + this->Work + "/b " +
               this->Work + "/b/PlonFiles/hello.dir/DependInfo.plon\n");
  // The target has no custom command outputs, so the rule for generated files is left out;
  // CustomCommandWithSeveralOutputs shows it present.
  EXPECT_EQ(f.Build.find("/generated"), std::string::npos);

  // The whole line is compared, spaces included. The two spaces after "-pipe" are those on either
  // side of the empty <LINK_FLAGS> in the template.
  EXPECT_EQ("/usr/bin/gcc -pipe  PlonFiles/hello.dir/main.c.o PlonFiles/hello.dir/util.c.o "
            "-o hello  \n",
            f.Link);
  EXPECT_HAS(f.Flags, "# compile C with /usr/bin/gcc\nC_FLAGS = -pipe");
  EXPECT_HAS(f.Flags, "\n\nC_DEFINES = \n\n");
  // The build file includes depend.make before any dependencies were scanned, so a file with just
  // these comment lines has to stand there from the start.
  EXPECT_EQ("# Empty dependencies file for hello.\n"
            "# This may be replaced when dependencies are built.\n",
            f.DependMake);
  EXPECT_HAS(f.DependInfo, "SET(PLON_TARGET_LINKED_INFO_FILES\n  )\n");
}

TEST_F(MakefileTargetTest, SubdirectoryRulesStartInTheirBuildDirectory)
{
  plMakefile* sub = this->SubDirectory();
  plTarget* app = this->Run->Add(plTarget::EXECUTABLE, "app", sub);
  this->Source(app, "a.c");
  RuleFiles f = this->Write(app);

  // Commands move into the subdirectory's build directory first. Paths after this prefix are
  // relative to it, while rule names and included files stay relative to the top build directory,
  // where make runs.
  std::string const cd = "cd " + this->Work + "/b/sub && ";
  EXPECT_HAS(f.Build, "include sub/PlonFiles/app.dir/flags.make\n");
  EXPECT_HAS(f.Build, "sub/PlonFiles/app.dir/a.c.o: sub/PlonFiles/app.dir/flags.make\n");
  EXPECT_HAS(f.Build,
             "\t" + cd + "/usr/bin/gcc $(C_DEFINES) $(C_FLAGS) -o PlonFiles/app.dir/a.c.o");
  // The ".i" rule is named from the top, its echo names the object below the directory.
  EXPECT_HAS(f.Build,
             "sub/PlonFiles/app.dir/a.c.i: plon_force\n"
             "\t@echo \"Preprocessing C source to PlonFiles/app.dir/a.c.i\"\n");
  // The nested make runs from the top as well, so both its makefile and its goal keep the "sub/"
  // prefix and there is no "cd".
  EXPECT_HAS(f.Build,
             "\t$(MAKE) -f sub/PlonFiles/app.dir/build.make "
             "sub/PlonFiles/app.dir/a.c.o.provides.build\n");
  // The same link script appears in two forms: with "sub/" as a dependency, without it in the
  // command that has changed directory.
  EXPECT_HAS(f.Build,
             "sub/app: sub/PlonFiles/app.dir/link.txt\n"
             "\t@echo \"Linking C executable app\"\n"
             "\t" +
               cd + "$(PLON_COMMAND) -E plon_link_script PlonFiles/app.dir/link.txt");
  EXPECT_HAS(f.Build, "sub/PlonFiles/app.dir/build: sub/app\n");
  EXPECT_HAS(f.Build,
             "sub/PlonFiles/app.dir/clean:\n"
             "\t" +
               cd + "$(PLON_COMMAND) -P PlonFiles/app.dir/plon_clean.plon\n");
}

TEST_F(MakefileTargetTest, TargetCompileFlagsThroughTheFlagFilter)
{
  // The expression keeps the flags that match and drops the rest: "^-W" reduces "-O2 -g -Wall" to
  // "-Wall". A quoted flag counts as one flag and is matched without its quotes, so "^-D" keeps
  // "-DMSG=hello world" whole, with the quotes still around it.
  struct Case
  {
    const char* Regex; // null: no filter variable
    const char* TargetFlags;
    const char* Expected; // the flags of the compile command
  } const cases[] = {
    { nullptr, "-O2 -g -Wall", "$(C_FLAGS) -O2 -g -Wall" },
    { "^-W", "-O2 -g -Wall", "$(C_FLAGS) -Wall" },
    { "^-D", "-O2 \"-DMSG=hello world\" -g", "$(C_FLAGS) \"-DMSG=hello world\"" },
    { "^-D", "-DA=1", "$(C_FLAGS) -DA=1" },
  };
  int n = 0;
  for (Case const& c : cases) {
    std::string const name = "f" + std::to_string(n++);
    plTarget* t = this->Run->Add(plTarget::EXECUTABLE, name.c_str());
    this->Source(t, name + ".c");
    t->SetProperty("COMPILE_FLAGS", c.TargetFlags);
    // The variable is set anew in each pass, just before the writer runs, because all cases use
    // the same directory.
    TargetRun::Define(this->Run->Top, { { "PLON_C_FLAG_REGEX", c.Regex } });
    RuleFiles f = this->Write(t);
    // The searched part reaches from the defines to "-o", so a flag that should have been filtered
    // out makes the check fail too.
    EXPECT_HAS(f.Build, std::string("$(C_DEFINES) ") + c.Expected + " -o PlonFiles/");
    // The flags file records the target's flags unfiltered, so any change to them changes the file
    // the objects depend on.
    EXPECT_HAS(f.Flags, std::string("# TARGET_FLAGS = ") + c.TargetFlags + "\n\n");
  }
}

TEST_F(MakefileTargetTest, SourcePropertiesAndFlagsFileLines)
{
  plTarget* t = this->Run->Add(plTarget::EXECUTABLE, "props");
  plSourceFile* sf = this->Source(t, "p.c");
  sf->SetProperty("COMPILE_FLAGS", "-funroll-loops");
  sf->SetProperty("COMPILE_DEFINITIONS", "ONE;TWO=2");
  // The empty element between the two separators must not produce a dependency; two paths are
  // expected from this list.
  sf->SetProperty("OBJECT_DEPENDS", this->W("<w>/gen.h;;<w>/other.h").c_str());
  sf->SetProperty("OBJECT_OUTPUTS", "side.out");
  // Definitions of the target end up in C_DEFINES in the flags file, while those of a source are
  // put on its own compile command.
  t->SetProperty("COMPILE_DEFINITIONS", "TGT");
  RuleFiles f = this->Write(t);

  // These lines are comments to make, but they change with the source's properties. As the object
  // depends on flags.make, a new property value leads to a rebuild.
  EXPECT_HAS(f.Flags,
             "# Custom flags: PlonFiles/props.dir/p.c.o_FLAGS = -funroll-loops\n\n"
             "# Custom defines: PlonFiles/props.dir/p.c.o_DEFINES = ONE;TWO=2\n\n"
             "# compile C with /usr/bin/gcc\n");
  EXPECT_HAS(f.Flags, "C_DEFINES = -DTGT\n\n");
  EXPECT_HAS(f.Build, "$(C_DEFINES) -DONE -DTWO=2 $(C_FLAGS) -funroll-loops -o");
  // The tab at the end is the start of the first command, which proves that no further dependency
  // follows.
  EXPECT_HAS(f.Build,
             "PlonFiles/props.dir/p.c.o: ../p.c\n"
             "PlonFiles/props.dir/p.c.o: ../gen.h\n"
             "PlonFiles/props.dir/p.c.o: ../other.h\n\t");
  // The extra output gets a rule without commands: it exists once the object has been built.
  EXPECT_HAS(f.Build, "side.out: PlonFiles/props.dir/p.c.o\n\n");
  // Each pair names the additional output first and then the file whose rule really makes it.
  EXPECT_HAS(f.DependInfo,
             "SET(PLON_MULTIPLE_OUTPUT_PAIRS\n"
             "  \"side.out\" \"PlonFiles/props.dir/p.c.o\"\n  )\n");
}

TEST_F(MakefileTargetTest, CustomCommandWithSeveralOutputs)
{
  plTarget* t = this->Run->Add(plTarget::EXECUTABLE, "gen");
  this->Source(t, "main.c");
  std::vector<std::string> outputs = { this->W("<w>/b/out1.c"),
                                       this->W("<w>/b/out2.h"),
                                       this->W("<w>/b/out3.h") };
  std::vector<std::string> depends = { this->W("<w>/in.txt") };
  plCustomCommandLines lines;
  plCustomCommandLine line;
  line.push_back("/bin/gen-tool");
  line.push_back("in.txt");
  lines.push_back(line);
  // The command is attached to a source named after the first output with ".rule" added, which the
  // loop below looks up.
  this->Run->Top->AddCustomCommandToOutput(outputs, depends, nullptr, lines, nullptr, nullptr);
  // As tracing leaves them: the rule's own source, and the generated file compiled.
  for (std::string const& name : { outputs[0] + ".rule", outputs[0] }) {
    plSourceFile* sf = this->Run->Top->GetSource(name.c_str());
    ASSERT_TRUE(sf != nullptr) << name;
    sf->GetFullPath(nullptr);
    t->AddSourceFile(sf);
  }
  RuleFiles f = this->Write(t);

  // Just the first output carries the commands. It is also the one that depends on the input file.
  EXPECT_HAS(f.Build,
             "out1.c: ../in.txt\n"
             "\t$(PLON_COMMAND) -E plon_progress_report ");
  // No comment was given, so the message is made from the names of the outputs. The other outputs
  // depend on the first and have no commands, which keeps the tool from running once per output.
  EXPECT_HAS(f.Build,
             "\t@echo \"Generating out1.c, out2.h, out3.h\"\n"
             "\t/bin/gen-tool in.txt\n\n"
             "out2.h: out1.c\n\n"
             "out3.h: out1.c\n\n");
  // Both additional outputs are paired with the first one, here with their full paths.
  EXPECT_HAS(f.DependInfo,
             "  \"" + outputs[1] + "\" \"" + outputs[0] +
               "\"\n"
               "  \"" +
               outputs[2] + "\" \"" + outputs[0] + "\"\n");
  // The depend rule makes the generated file exist before the scanner looks at it; the build
  // graph makes it alone where the target's step runs the scanner itself.
  EXPECT_HAS(f.Build, "PlonFiles/gen.dir/depend: out1.c\n");
  EXPECT_HAS(f.Build,
             "PlonFiles/gen.dir/generated: out1.c\n"
             "PlonFiles/gen.dir/generated: out2.h\n"
             "PlonFiles/gen.dir/generated: out3.h\n"
             ".PHONY : PlonFiles/gen.dir/generated\n");
}

TEST_F(MakefileTargetTest, SharedLibraryWithVersionNames)
{
  // The cases are no version, two different versions, and the same text for both. In the last one
  // the name with the SOVERSION is the real file, so an alias rule for it would depend on itself
  // and is left out, although the name-link command still receives all three names.
  struct Case
  {
    const char* Version;
    const char* SoVersion;
    const char* Rule;    // the link rule's target
    const char* Symlink; // the name-link command, "" for none
    const char* Aliases; // the alias rules
  } const cases[] = {
    { nullptr, nullptr, "libplain.so", "", "" },
    { "1.2",
      "1",
      "libversioned.so.1.2",
      "$(PLON_COMMAND) -E plon_symlink_library libversioned.so.1.2 libversioned.so.1 "
      "libversioned.so",
      "libversioned.so.1: libversioned.so.1.2\n\nlibversioned.so: libversioned.so.1.2\n\n" },
    { "3",
      "3",
      "libsame.so.3",
      "$(PLON_COMMAND) -E plon_symlink_library libsame.so.3 "
      "libsame.so.3 libsame.so",
      "libsame.so: libsame.so.3\n\n" },
  };
  for (Case const& c : cases) {
    // Cuts the target name out of the file name: the first dot of "libplain.so" is at 8, so 8 - 3
    // = 5 characters from position 3 give "plain".
    std::string const name = std::string(c.Rule).substr(3, std::string(c.Rule).find('.') - 3);
    plTarget* t = this->Run->Add(plTarget::SHARED_LIBRARY, name.c_str());
    this->Source(t, name + ".c");
    t->SetProperty("VERSION", c.Version);
    t->SetProperty("SOVERSION", c.SoVersion);
    RuleFiles f = this->Write(t);
    EXPECT_HAS(f.Build, std::string(c.Rule) + ": PlonFiles/" + name + ".dir/" + name + ".c.o\n");
    // The part runs from the message to the next section's heading, so an unexpected name-link
    // command or alias rule fails the first case. The message shows the plain library name even
    // when a version is set.
    EXPECT_HAS(f.Build,
               "\t@echo \"Linking C shared library lib" + name +
                 ".so\"\n"
                 "\t$(PLON_COMMAND) -E plon_link_script PlonFiles/" +
                 name + ".dir/link.txt --verbose=$(VERBOSE)\n" +
                 (*c.Symlink ? "\t" + std::string(c.Symlink) + "\n" : "") + "\n" + c.Aliases +
                 "# Rule to build all files generated by this target.\n");
    // The soname takes the SOVERSION and not the VERSION: "1.2" with "1" writes the file
    // libversioned.so.1.2 with the soname libversioned.so.1. Without a SOVERSION it is the plain
    // file name.
    EXPECT_HAS(f.Link,
               "-shared -Wl,-soname," +
                 (c.SoVersion ? "lib" + name + ".so." + c.SoVersion : "lib" + name + ".so") +
                 " -o " + c.Rule + " PlonFiles/" + name + ".dir/" + name + ".c.o");
  }
}

TEST_F(MakefileTargetTest, ForbiddenFlagsAreRemovedAsWholeFlags)
{
  // The forbidden "-w" appears on its own twice, as the start of "-wd", and inside a quoted flag.
  // Only the two separate ones may go.
  TargetRun::Define(this->Run->Top,
                    { { "PLON_C_FLAGS", "-wd -w -Wall \"-DX=a -w\" -w" },
                      { "PLON_C_CREATE_SHARED_LIBRARY_FORBIDDEN_FLAGS", "-w" } });
  plTarget* t = this->Run->Add(plTarget::SHARED_LIBRARY, "nowarn");
  this->Source(t, "n.c");
  RuleFiles f = this->Write(t);
  // The two spaces before "-shared" come from the empty <LINK_FLAGS> in the template.
  EXPECT_HAS(f.Link, "/usr/bin/gcc -wd -Wall \"-DX=a -w\"  -shared");
  // The compile flags keep every flag: only the link rule's language flags are filtered.
  EXPECT_HAS(f.Flags, "C_FLAGS = -wd -w -Wall \"-DX=a -w\" -w");
}

TEST_F(MakefileTargetTest, StaticLibraryArchiveRulesSplitLongObjectLists)
{
  plTarget* t = this->Run->Add(plTarget::STATIC_LIBRARY, "big");
  // 2 x 100 names of about 180 characters give more than 30000 characters of objects.
  std::string const longName(150, 'x');
  // An object name is 18 characters of directory, 150 of padding, up to 3 digits and ".c.o", about
  // 175 in all, so 200 of them make roughly 35000.
  for (int i = 0; i < 200; ++i) {
    this->Source(t, longName + std::to_string(i) + ".c");
  }
  // Response files are asked for on purpose, to show further down that the archive rules ignore
  // the setting.
  TargetRun::Define(this->Run->Top, { { "PLON_C_USE_RESPONSE_FILE_FOR_OBJECTS", "1" } });
  RuleFiles f = this->Write(t);

  std::string::size_type start = 0;
  std::vector<std::string> commands;
  // Splits the link script into its lines, one command each, without the line ends.
  for (std::string::size_type nl; (nl = f.Link.find('\n', start)) != std::string::npos;
       start = nl + 1) {
    commands.push_back(f.Link.substr(start, nl - start));
  }
  // A split list needs at least three commands: one that creates the archive, one that appends to
  // it and the final ranlib.
  ASSERT_GE(commands.size(), 3u) << f.Link;
  EXPECT_EQ(0u, commands.front().find("/usr/bin/ar cr libbig.a  PlonFiles/big.dir/")) << f.Link;
  // Looks at the commands between the first and the last, which must append with "r" instead of
  // creating the archive again and losing the objects put in before.
  for (std::size_t i = 1; i + 1 < commands.size(); ++i) {
    EXPECT_EQ(0u, commands[i].find("/usr/bin/ar r libbig.a  PlonFiles/big.dir/")) << i;
    // The objects of one command are limited to 30000 characters. The extra 40 leave room for
    // "/usr/bin/ar r libbig.a" and its two spaces, 24 characters.
    EXPECT_LE(commands[i].size(), 30000u + 40u);
  }
  EXPECT_EQ("/usr/bin/ranlib libbig.a", commands.back());
  // Archive rules never go through response files.
  EXPECT_LACKS(f.Build, "objects1.rsp");
  // The old archive is removed first.
  EXPECT_HAS(f.Build,
             "\t@echo \"Linking C static library libbig.a\"\n"
             "\t$(PLON_COMMAND) -P PlonFiles/big.dir/plon_clean_target.plon\n");
}

TEST_F(MakefileTargetTest, ResponseFilesCarryTheObjects)
{
  TargetRun::Define(this->Run->Top, { { "PLON_C_USE_RESPONSE_FILE_FOR_OBJECTS", "1" } });
  plTarget* t = this->Run->Add(plTarget::MODULE_LIBRARY, "plugin");
  this->Source(t, "p1.c");
  this->Source(t, "p2.c");
  RuleFiles f = this->Write(t);
  // The response file holds all objects on one line, separated by single spaces.
  EXPECT_EQ("PlonFiles/plugin.dir/p1.c.o PlonFiles/plugin.dir/p2.c.o\n",
            ReadFile(this->Work + "/b/PlonFiles/plugin.dir/objects1.rsp"));
  // In the link command the name of the response file after "@" takes the place of <OBJECTS>.
  EXPECT_HAS(f.Link, " -shared -o libplugin.so @PlonFiles/plugin.dir/objects1.rsp\n");
  // The library depends on the response file too, so a changed object list links it again even if
  // the link command stays the same.
  EXPECT_HAS(f.Build,
             "libplugin.so: PlonFiles/plugin.dir/objects1.rsp\n"
             "libplugin.so: PlonFiles/plugin.dir/link.txt\n"
             "\t@echo \"Linking C shared module libplugin.so\"\n");
}

TEST_F(MakefileTargetTest, UtilityRuleFileIncludesItsProgressVariables)
{
  plCustomCommandLines lines;
  plCustomCommandLine line;
  line.push_back("echo");
  line.push_back("hello world");
  lines.push_back(line);
  std::vector<std::string> const depends = { this->W("<w>/input.txt") };
  plTarget* t = this->Run->Top->AddUtilityCommand(
    "greet", false, nullptr, depends, lines, true, "Saying hello");
  ASSERT_TRUE(t != nullptr);
  // Tracing runs before the rule writer here; the custom command tests add the rule's source to
  // the target by hand instead.
  t->TraceDependencies(nullptr);
  unsigned long actions = 0;
  RuleFiles f = this->Write(t, &actions);
  // The command's rule reports progress, so the file with its marks must be included.
  EXPECT_EQ(1u, actions);
  // The progress file directly follows the heading: a utility target compiles nothing, so neither
  // depend.make nor flags.make is included before it.
  EXPECT_HAS(f.Build,
             "# Utility rule file for greet.\n\n"
             "# Include the progress variables for this target.\n"
             "include PlonFiles/greet.dir/progress.make\n\n"
             "PlonFiles/greet: ../input.txt\n"
             "\t$(PLON_COMMAND) -E plon_progress_report ");
  // The commands belong to "PlonFiles/greet". The phony target "greet" depends on that name and on
  // the rule file, and the driver rule depends on "greet".
  EXPECT_HAS(f.Build,
             " $(PLON_PROGRESS_1)\n"
             "\t@echo \"Saying hello\"\n"
             "\techo hello\\ world\n\n"
             "greet: PlonFiles/greet\n"
             "greet: PlonFiles/greet.dir/build.make\n"
             ".PHONY : greet\n\n"
             "# Rule to build all files generated by this target.\n"
             "PlonFiles/greet.dir/build: greet\n");
  EXPECT_EQ("", f.Flags);
  // Without objects there is nothing to scan for, so the requires step is missing, but the depend
  // rule is written all the same.
  EXPECT_LACKS(f.Build, "/requires");
  EXPECT_HAS(f.Build, "PlonFiles/greet.dir/depend:\n");
}

TEST_F(MakefileTargetTest, RuleMessagesOff)
{
  // The property is set on the global object before the rules are written, so it applies to the
  // whole run.
  this->Run->Pl->SetProperty("RULE_MESSAGES", "OFF");
  plTarget* t = this->Run->Add(plTarget::EXECUTABLE, "quiet");
  this->Source(t, "q.c");
  unsigned long actions = 0;
  RuleFiles f = this->Write(t, &actions);
  // Counted all the same, so that the marks of the tree stay where they are.
  EXPECT_EQ(1u, actions);
  // With no progress reports in the rules the marks are not used, so their file is not included.
  EXPECT_LACKS(f.Build, "progress.make");
  EXPECT_LACKS(f.Build, "plon_progress_report");
  EXPECT_LACKS(f.Build, "Building C object");
  EXPECT_LACKS(f.Build, "Linking C executable");
  // The message of the preprocessing rule stays, as the setting removes the build and link
  // messages but not this one.
  EXPECT_HAS(f.Build, "\t@echo \"Preprocessing C source to PlonFiles/quiet.dir/q.c.i\"\n");
  EXPECT_HAS(f.Build, "include PlonFiles/quiet.dir/flags.make\n");
}

TEST_F(MakefileTargetTest, NoLinkLanguageWritesNoLinkRule)
{
  plTarget* t = this->Run->Add(plTarget::EXECUTABLE, "nolang");
  plTesting::WriteFile(this->Work + "/data.txt", "");
  // A text file without a language gives the target no source from which a link language could be
  // found.
  plSourceFile* sf = this->Run->AddSource(t, this->W("<w>/data.txt").c_str(), nullptr);
  sf->GetFullPath(nullptr);
  RuleFiles f = this->Write(t);
  EXPECT_EQ(1u, this->Log.Count("Cannot determine link language for target \"nolang\"."))
    << this->Log.All();
  // The flag is global to the process, so it is reset right after the check to keep it out of the
  // tests that follow.
  EXPECT_TRUE(plSystemTools::GetErrorOccuredFlag());
  plSystemTools::ResetErrorOccuredFlag();
  // The object lists are left out along with the link rule, while the clean and depend rules are
  // still written.
  EXPECT_LACKS(f.Build, "nolang_OBJECTS");
  EXPECT_HAS(f.Build, "PlonFiles/nolang.dir/clean:");
  EXPECT_HAS(f.Build, "PlonFiles/nolang.dir/depend:");
}

TEST_F(MakefileTargetTest, MakeSpecialCharactersInProjectFileNames)
{
  plTarget* t = this->Run->Add(plTarget::EXECUTABLE, "odd");
  this->Source(t, "main.c");
  // The three characters have a meaning in makefiles: "$" starts a variable, "#" a comment, and
  // ":" ends the target name.
  std::vector<std::string> const outputs = { this->W("<w>/b/a$b#c:d.txt") };
  plCustomCommandLines lines;
  plCustomCommandLine line;
  line.push_back("touch");
  line.push_back(outputs[0]);
  lines.push_back(line);
  this->Run->Top->AddCustomCommandToOutput(outputs, {}, nullptr, lines, "odd file", nullptr);
  plSourceFile* rule = this->Run->Top->GetSource((outputs[0] + ".rule").c_str());
  ASSERT_TRUE(rule != nullptr);
  rule->GetFullPath(nullptr);
  t->AddSourceFile(rule);
  // LINK_DEPENDS takes a different way into the makefile than a custom command's output, so its
  // escaping is checked separately.
  t->SetProperty("LINK_DEPENDS", this->W("<w>/x$y.map").c_str());
  RuleFiles f = this->Write(t);
  // "$" is doubled, while "#" and ":" get a backslash. The line end after the colon shows that the
  // rule has no dependencies.
  EXPECT_HAS(f.Build, "\na$$b\\#c\\:d.txt:\n\t");
  EXPECT_HAS(f.Build, "odd: ../x$$y.map\n");
  EXPECT_HAS(f.Build, "PlonFiles/odd.dir/depend: a$$b\\#c\\:d.txt\n");
}

TEST_F(MakefileTargetTest, AppleFrameworkTreeAndContentRules)
{
  // Replaces the Linux settings from SetUp where the Apple platform differs and adds a framework
  // rule, which the link step uses instead of the shared library rule.
  TargetRun::Define(this->Run->Top,
                    plTesting::With(plTesting::ApplePlatform(),
                                    { { "PLON_C_CREATE_MACOSX_FRAMEWORK",
                                        "<PLON_C_COMPILER> -dynamiclib -o <TARGET> <OBJECTS>" } }));
  plTarget* t = this->Run->Add(plTarget::SHARED_LIBRARY, "fw");
  this->Source(t, "fw.c");
  plSourceFile* header = this->Source(t, "fw.h");
  // Source marks every file as C. The language has to be cleared so that the header is copied into
  // the framework and not compiled.
  header->SetProperty("LANGUAGE", nullptr);
  plSourceFile* data = this->Source(t, "strings.txt");
  data->SetProperty("LANGUAGE", nullptr);
  // The location is relative to the version directory, so the file goes to
  // "Versions/A/Resources/en/strings.txt".
  data->SetProperty("MACOSX_PACKAGE_LOCATION", "Resources/en");
  t->SetProperty("FRAMEWORK", "TRUE");
  // The header is named by its full path, which matches the source added above and sends the file
  // to the Headers directory.
  t->SetProperty("PUBLIC_HEADER", this->W("<w>/fw.h").c_str());
  RuleFiles f = this->Write(t);

  std::string const top = this->Work + "/b/fw.framework/";
  // Returns the text stored in the link without following it, so relative link targets can be
  // compared as written.
  auto linkTo = [](std::string const& link) {
    std::string content;
    plsys::SystemTools::ReadSymlink(link.c_str(), content);
    return content;
  };
  // The outer links go through "Versions/Current" and not through "A", so this one link decides
  // which version they show.
  EXPECT_EQ("A", linkTo(top + "Versions/Current"));
  EXPECT_EQ("Versions/Current/fw", linkTo(top + "fw"));
  EXPECT_EQ("Versions/Current/Resources", linkTo(top + "Resources"));
  EXPECT_EQ("Versions/Current/Headers", linkTo(top + "Headers"));
  // No private header was given, so no link to a missing directory may be made.
  EXPECT_FALSE(plTesting::Exists(top + "PrivateHeaders"));
  EXPECT_HAS(f.Build,
             "fw.framework/Versions/A/Headers/fw.h: ../fw.h\n"
             "\t@echo \"Copying OS X content fw.framework/Versions/A/Headers/fw.h\"\n"
             "\t$(PLON_COMMAND) -E copy " +
               this->Work + "/fw.h fw.framework/Versions/A/Headers/fw.h\n");
  // A source with a package location gets a copy rule in the same way as a public header does.
  EXPECT_HAS(f.Build, "fw.framework/Versions/A/Resources/en/strings.txt: ../strings.txt\n");
  EXPECT_HAS(f.Build,
             "fw.framework/Versions/A/fw: PlonFiles/fw.dir/link.txt\n"
             "\t@echo \"Linking C shared library fw.framework/Versions/A/fw\"\n");
  // The driver rule waits for the copies too.
  EXPECT_HAS(f.Build,
             "PlonFiles/fw.dir/build: fw.framework/Versions/A/fw\n"
             "PlonFiles/fw.dir/build: fw.framework/Versions/A/Headers/fw.h\n"
             "PlonFiles/fw.dir/build: fw.framework/Versions/A/Resources/en/strings.txt\n");
  EXPECT_EQ("/usr/bin/gcc -dynamiclib -o fw.framework/Versions/A/fw PlonFiles/fw.dir/fw.c.o\n",
            f.Link);
}

TEST_F(MakefileTargetTest, AppleApplicationBundle)
{
  TargetRun::Define(this->Run->Top, plTesting::ApplePlatform());
  plTarget* t = this->Run->Add(plTarget::EXECUTABLE, "app");
  this->Source(t, "app.c");
  plSourceFile* icon = this->Source(t, "app.icns");
  icon->SetProperty("LANGUAGE", nullptr);
  icon->SetProperty("MACOSX_PACKAGE_LOCATION", "Resources");
  t->SetProperty("MACOSX_BUNDLE", "TRUE");
  RuleFiles f = this->Write(t);
  // The rule writer itself creates the directory for the executable, so it exists before make
  // links into it.
  EXPECT_TRUE(
    plsys::SystemTools::FileIsDirectory((this->Work + "/b/app.app/Contents/MacOS").c_str()));
  EXPECT_HAS(f.Build,
             "app.app/Contents/MacOS/app: PlonFiles/app.dir/link.txt\n"
             "\t@echo \"Linking C executable app.app/Contents/MacOS/app\"\n");
  // In a bundle the location is relative to "Contents", while in a framework it is relative to the
  // version directory.
  EXPECT_HAS(f.Build, "app.app/Contents/Resources/app.icns: ../app.icns\n");
  EXPECT_HAS(f.Link, " -o app.app/Contents/MacOS/app ");
}

TEST_F(MakefileTargetTest, CleanListExternalObjectsAndVersionedExecutable)
{
  // CLEAN_NO_CUSTOM is read as a truth value: "OFF" acts like an unset property, and "ON" keeps
  // the custom command's output out of the clean list.
  struct Case
  {
    const char* CleanNoCustom;
    bool OutputCleaned;
  } const cases[] = { { nullptr, true }, { "OFF", true }, { "ON", false } };
  int n = 0;
  for (Case const& c : cases) {
    std::string const name = "v" + std::to_string(n++);
    // The empty element between the two names must not get into the clean script as an empty path.
    this->Run->Top->SetProperty("ADDITIONAL_MAKE_CLEAN_FILES", "extra1.txt;;extra2.txt");
    this->Run->Top->SetProperty("CLEAN_NO_CUSTOM", c.CleanNoCustom);
    plTarget* t = this->Run->Add(plTarget::EXECUTABLE, name.c_str());
    this->Source(t, name + ".c");
    plTesting::WriteFile(this->Work + "/prebuilt.o", "");
    plSourceFile* ext = this->Run->AddSource(t, this->W("<w>/prebuilt.o").c_str(), nullptr);
    ext->GetFullPath(nullptr);
    // Marks the file as a finished object: it is linked, but gets no compile rule and is missing
    // from the clean list below.
    ext->SetProperty("EXTERNAL_OBJECT", "1");
    std::string const out = this->W("<w>/b/") + name + ".gen";
    plCustomCommandLines lines(1, plCustomCommandLine());
    lines[0].push_back("true");
    this->Run->Top->AddCustomCommandToOutput(out.c_str(), {}, nullptr, lines, nullptr, nullptr);
    plSourceFile* rule = this->Run->Top->GetSource((out + ".rule").c_str());
    ASSERT_TRUE(rule != nullptr);
    rule->GetFullPath(nullptr);
    t->AddSourceFile(rule);
    t->SetProperty("VERSION", "2.1");
    RuleFiles f = this->Write(t);

    std::string clean = ReadFile(this->Work + "/b/PlonFiles/" + name + ".dir/plon_clean.plon");
    // The directory's files first, then in source order, then the link rule's.
    std::string want = "FILE(REMOVE_RECURSE\n  \"extra1.txt\"\n  \"extra2.txt\"\n  \"PlonFiles/" +
      name + ".dir/" + name + ".c.o\"\n";
    if (c.OutputCleaned) {
      want += "  \"" + name + ".gen\"\n";
    }
    // The link rule adds the ".pdb" file, the plain name and the versioned name, so both the name
    // link and the real executable are removed.
    want += "  \"" + name + ".pdb\"\n  \"" + name + "\"\n  \"" + name + "-2.1\"\n)\n";
    // Position 0 means that the script starts with this text; what may follow it is not checked.
    EXPECT_EQ(0u, clean.find(want)) << clean;

    // The variable lists the external object with its full path, while the dependency and the link
    // command use "../prebuilt.o".
    EXPECT_HAS(f.Build, name + "_EXTERNAL_OBJECTS = \\\n\"" + this->Work + "/prebuilt.o\"\n");
    EXPECT_HAS(f.Build,
               name + "-2.1: PlonFiles/" + name + ".dir/build.make\n" + name +
                 "-2.1: ../prebuilt.o\n");
    // The linker writes "v0-2.1" and the plain name "v0" is then linked to it. The alias rule lets
    // make bring "v0" up to date through the versioned file.
    EXPECT_HAS(f.Build,
               "\t$(PLON_COMMAND) -E plon_symlink_executable " + name + "-2.1 " + name + "\n\n" +
                 name + ": " + name + "-2.1\n\n");
    EXPECT_HAS(f.Link, " ../prebuilt.o -o " + name + "-2.1 ");
  }
}

} // namespace
