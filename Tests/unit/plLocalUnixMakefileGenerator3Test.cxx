// Tests of the makefile generator's own syntax and bookkeeping that a build cannot show
// directly: the rule writer (layout, make escaping of file names, refused names), make variable
// names, name splitting, quoting, echo commands, custom command lines, rule-file dependencies,
// clean scripts, change-directory prefixes, recursive make calls and the assignment of
// progress marks.
#include "plLocalUnixMakefileGenerator3.h"

#include "plCustomCommand.h"
#include "plGlobalUnixMakefileGenerator3.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plTargetTestSupport.h"
#include "plTestSupport.h"
#include "plon.h"

#include "hosys/SystemTools.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

typedef plLocalUnixMakefileGenerator3 LUMG;
typedef std::vector<std::string> Strings;

// A run with the top build directory "<w>/b" and a subdirectory "<w>/b/sub".
class UnixMakefileGeneratorTest : public plTesting::CoreScratchDirTest
{
protected:
  UnixMakefileGeneratorTest()
    : CoreScratchDirTest("unix-makefile")
  {
  }

  void SetUp() override
  {
    ASSERT_NO_FATAL_FAILURE(CoreScratchDirTest::SetUp());
    this->Run.reset(new plTesting::TargetRun(
      this->Work + "/s", this->Work + "/b", new plGlobalUnixMakefileGenerator3));
    this->Top = static_cast<LUMG*>(this->Run->Top->GetLocalGenerator());
    this->Sub = this->AddDirectory(this->Top, "/s/sub", "/b/sub");
  }

  void TearDown() override
  {
    this->Run.reset();
    CoreScratchDirTest::TearDown();
  }

  LUMG* AddDirectory(LUMG* parent, const char* source, const char* binary)
  {
    plMakefile* mf =
      this->Run->AddDirectory(parent->GetMakefile(), this->Work + source, this->Work + binary);
    return static_cast<LUMG*>(mf->GetLocalGenerator());
  }

  std::string Rule(LUMG* lg,
                   const char* comment,
                   const std::string& target,
                   const Strings& depends,
                   const Strings& commands,
                   bool symbolic,
                   bool inHelp = false)
  {
    std::ostringstream os;
    lg->WriteMakeRule(os, comment, target, depends, commands, symbolic, inHelp);
    return os.str();
  }

  plTesting::MessageLog Log;
  std::unique_ptr<plTesting::TargetRun> Run;
  LUMG* Top = nullptr;
  LUMG* Sub = nullptr;
};

// ---- The rule writer ---------------------------------------------------------------------

TEST_F(UnixMakefileGeneratorTest, RuleLayout)
{
  EXPECT_EQ(this->Rule(this->Top, "Convenience name for target.", "app", { "sub/rule" }, {}, true),
            "# Convenience name for target.\n"
            "app: sub/rule\n"
            ".PHONY : app\n"
            "\n");
  EXPECT_EQ(this->Rule(this->Top, nullptr, "out.txt", { "in1.txt", "in2.txt" }, { "cat x" }, false),
            "out.txt: in1.txt\n"
            "out.txt: in2.txt\n"
            "\tcat x\n"
            "\n");
  // Every comment line gets its own "# "; a final line feed leaves an empty comment line.
  EXPECT_EQ(this->Rule(this->Top, "a\nb\n", "t2", {}, {}, false), "# a\n# b\n# \nt2:\n\n");
  // A one-character target keeps a blank before its colons.
  EXPECT_EQ(this->Rule(this->Top, nullptr, "x", { "y" }, {}, true), "x : y\n.PHONY : x\n\n");
  // Full paths below the top build directory become relative to it.
  EXPECT_EQ(
    this->Rule(this->Top, nullptr, this->Work + "/b/sub/all", { this->Work + "/b/a b" }, {}, false),
    "sub/all: a\\ b\n\n");

  this->Top->GetMakefile()->AddDefinition("PLON_MAKE_SYMBOLIC_RULE", "FORCE");
  EXPECT_EQ(this->Rule(this->Top, nullptr, "x", {}, {}, true), "x : FORCE\nx :\n.PHONY : x\n\n");
  EXPECT_EQ(this->Rule(this->Top, nullptr, "file", {}, {}, false), "file:\n\n");

  this->Rule(this->Top, nullptr, "main.o", {}, {}, true, true);
  this->Rule(this->Top, nullptr, "other", {}, {}, true, false);
  EXPECT_EQ(this->Top->GetHelpTargets(), Strings({ "main.o" }));
  EXPECT_FALSE(plSystemTools::GetErrorOccuredFlag());
}

TEST_F(UnixMakefileGeneratorTest, FileNamesAreWrittenInMakeSyntax)
{
  struct Case
  {
    const char* Name;
    const char* Written;
  } const cases[] = {
    { "a$b.c", "a$$b.c" },
    { "a#b.c", "a\\#b.c" },
    { "c:d.txt", "c\\:d.txt" },
    { "$(shell id).c", "$$(shell\\ id).c" },
    // The writers' own variable references stay.
    { "$(VERBOSE).SILENT", "$(VERBOSE).SILENT" },
    { "$(app_OBJECTS)", "$(app_OBJECTS)" },
    { "$(a-b_OBJECTS0001)", "$(a-b_OBJECTS0001)" },
    { "x$(app_OBJECTS)", "x$$(app_OBJECTS)" },
  };
  for (Case const& c : cases) {
    EXPECT_EQ(this->Rule(this->Top, nullptr, "t", { c.Name }, {}, false),
              std::string("t : ") + c.Written + "\n\n")
      << c.Name;
    EXPECT_EQ(this->Rule(this->Top, nullptr, c.Name, {}, {}, false),
              std::string(c.Written) + ":\n\n")
      << c.Name;
  }
  EXPECT_FALSE(plSystemTools::GetErrorOccuredFlag());
}

TEST_F(UnixMakefileGeneratorTest, NamesMakeCannotHoldAreRefused)
{
  for (const char* name : { "a;b.c", "50%.c", "a\nb.c", "a\rb.c" }) {
    plSystemTools::ResetErrorOccuredFlag();
    this->Log.Clear();
    LUMG* lg = this->AddDirectory(this->Top, "/s/x", "/b/x");
    EXPECT_EQ(this->Rule(lg, "c", "t", { name }, { "cmd" }, true), "") << name;
    EXPECT_EQ(this->Rule(lg, "c", name, {}, {}, true), "") << name;
    EXPECT_TRUE(plSystemTools::GetErrorOccuredFlag()) << name;
    EXPECT_EQ(this->Log.All(),
              std::string("Plon Error: The file name \"") + name +
                "\" cannot be used in a makefile rule: make cannot hold a file name with \";\", "
                "\"%\" or a line break.")
      << name;
  }
  // What follows from a refused name is refused without repeating the error.
  this->Log.Clear();
  LUMG* lg = this->AddDirectory(this->Top, "/s/y", "/b/y");
  this->Rule(lg, nullptr, "50%.c", {}, {}, true);
  EXPECT_EQ(this->Rule(lg, nullptr, "50%.c.o", {}, {}, true), "");
  EXPECT_EQ(this->Log.Count("Plon Error"), 1u);

  plSystemTools::ResetErrorOccuredFlag();
  this->Log.Clear();
  EXPECT_EQ(this->Rule(this->Top, "the comment", "", {}, {}, true), "");
  EXPECT_EQ(this->Log.Flat(),
            "Plon Error: No target for WriteMakeRule! called with comment: the comment");
}

TEST_F(UnixMakefileGeneratorTest, FixedBlocks)
{
  std::ostringstream os;
  this->Top->WriteDivider(os);
  EXPECT_EQ(os.str(), "#" + std::string(77, '=') + "\n");

  os.str("");
  this->Top->WriteDisclaimer(os);
  EXPECT_EQ(os.str(),
            "# PLON generated file: DO NOT EDIT!\n"
            "# Generated by \"Unix Makefiles\" Generator, Plon Version 2.8\n\n");

  os.str("");
  this->Sub->WriteSpecialTargetsBottom(os);
  EXPECT_EQ(os.str(),
            "#" + std::string(77, '=') +
              "\n"
              "# Special targets to cleanup operation of make.\n\n"
              "# Special rule to run Plon to check the build system integrity.\n"
              "# No rule that depends on this can have commands that come from listfiles\n"
              "# because they might be regenerated.\n"
              "plon_check_build_system:\n"
              "\tcd " +
              this->Work +
              "/b && exec $(PLON_COMMAND) -H$(PLON_SOURCE_DIR) -B$(PLON_BINARY_DIR) "
              "--check-build-system PlonFiles/Makefile.plon 0\n"
              ".PHONY : plon_check_build_system\n\n");
}

TEST_F(UnixMakefileGeneratorTest, MakeVariablesOfPathsWithAHash)
{
  this->Top->GetMakefile()->AddDefinition("PLON_COMMAND", "/opt/bin/plon");
  this->Run->Pl->SetHomeDirectory("/s#1");
  this->Top->GetMakefile()->SetHomeDirectory("/s#1");
  std::ostringstream os;
  this->Top->WriteMakeVariables(os);
  EXPECT_NE(os.str().find("PLON_COMMAND = /opt/bin/plon\n"), std::string::npos) << os.str();
  EXPECT_NE(os.str().find("RM = /opt/bin/plon -E remove -f\n"), std::string::npos);
  // "#" would start a make comment in the assignment.
  EXPECT_NE(os.str().find("PLON_SOURCE_DIR = \"/s\\#1\"\n"), std::string::npos) << os.str();
  EXPECT_EQ(os.str().find("PLON_EDIT_COMMAND"), std::string::npos);
}

// ---- Names and quoting -------------------------------------------------------------------

TEST_F(UnixMakefileGeneratorTest, MakeVariableNames)
{
  struct Case
  {
    const char* Prefix;
    const char* Name;
  } const cases[] = {
    { "foo", "foo_OBJECTS" },
    { "foo.bar", "foo_bar_OBJECTS" },
    { "foo.bar", "foo_bar_OBJECTS" },
    { "my-lib", "my__lib_OBJECTS" },
    { "a._b", "a__b_OBJECTS" },
    // Taken by a._b: the unreplaced name with a number.
    { "a-b", "a-b_OBJECTS0001" },
    { "a.b", "a_b_OBJECTS" },
    { "a_b", "a_b_OBJECTS" },
  };
  for (Case const& c : cases) {
    EXPECT_EQ(this->Top->CreateMakeVariable(c.Prefix, "_OBJECTS"), c.Name) << c.Prefix;
  }
}

TEST(plSplitExtension, SplitsAtTheLastDot)
{
  struct Case
  {
    const char* Name;
    const char* Base;
    const char* Ext;
  } const cases[] = {
    { "main.c.o", "main.c", ".o" },
    { "obj", "obj", "" },
    { "a.d/obj", "a", ".d/obj" },
    { ".hidden", "", ".hidden" },
  };
  for (Case const& c : cases) {
    std::string base;
    EXPECT_EQ(plSplitExtension(c.Name, base), c.Ext) << c.Name;
    EXPECT_EQ(base, c.Base) << c.Name;
  }
  std::string same = "x.y.z";
  EXPECT_EQ(plSplitExtension(same, same), ".z");
  EXPECT_EQ(same, "x.y");
}

TEST(plLocalUnixMakefileGenerator3, QuotingForPathsAndScripts)
{
  EXPECT_EQ(LUMG::ConvertToQuotedOutputPath(""), "\"\"");
  EXPECT_EQ(LUMG::ConvertToQuotedOutputPath("/b/src/app.dir/main.c.o"),
            "\"/b/src/app.dir/main.c.o\"");
  EXPECT_EQ(LUMG::ConvertToQuotedOutputPath("a//b"), "\"a/b\"");

  std::ostringstream os;
  LUMG::WritePlonArgument(os, "a\\b\"c");
  EXPECT_EQ(os.str(), "\"a\\\\b\\\"c\"");
  // A reference in a project's value is not expanded when the script is read.
  os.str("");
  LUMG::WritePlonArgument(os, "^${x}$");
  EXPECT_EQ(os.str(), "\"^\\${x}\\$\"");
}

// ---- Commands ------------------------------------------------------------------------------

TEST_F(UnixMakefileGeneratorTest, EchoCommands)
{
  Strings commands;
  this->Top->AppendEcho(commands, "a\n\nb\r\n", LUMG::EchoLinkTarget);
  EXPECT_EQ(commands, Strings({ "@echo a", "@echo \"\"", "@echo b" }));
  commands.clear();
  this->Top->AppendEcho(commands, "");
  EXPECT_TRUE(commands.empty());

  // Colour is chosen at generate time from PLON_COLOR_MAKEFILE.
  this->Top->GetMakefile()->AddDefinition("PLON_COLOR_MAKEFILE", "ON");
  this->Top->GetMakefile()->AddDefinition("PLON_COMMAND", "/opt/bin/plon");
  this->Top->Generate();
  this->Top->AppendEcho(commands, "Linking x y", LUMG::EchoLinkTarget);
  this->Top->AppendEcho(commands, "plain", LUMG::EchoPlain);
  EXPECT_EQ(commands,
            Strings({ "@$(PLON_COMMAND) -E plon_echo_color --switch=$(COLOR) --red --bold "
                      "Linking\\ x\\ y",
                      "@echo plain" }));
}

// Plain messages (non-ASCII letters too) escape their blanks so that make needs no shell to run
// the echo; anything a shell or make could read otherwise keeps the quoted form.
TEST_F(UnixMakefileGeneratorTest, EchoOperands)
{
  struct Case
  {
    const char* Text;
    const char* Operand;
  } const cases[] = {
    { "Built target a-b_c.d", "Built\\ target\\ a-b_c.d" },
    { "Building C object d/x.dir/f+g.c.o", "Building\\ C\\ object\\ d/x.dir/f+g.c.o" },
    { "a=b,c:d@e%f", "a=b,c:d@e%f" },
    { "cost $x", "\"cost \\$$x\"" },
    { "a;b", "\"a;b\"" },
    { "say \"hi\"", "\"say \\\"hi\\\"\"" },
    { "it's", "\"it's\"" },
    { "#1", "\"#1\"" },
    { "a\\b", "\"a\\\\b\"" },
    { "caf\xc3\xa9", "caf\xc3\xa9" },
    { "odd \xc3\xbc/PlonFiles", "odd\\ \xc3\xbc/PlonFiles" },
    { "", "\"\"" },
  };
  for (Case const& c : cases) {
    EXPECT_EQ(this->Top->EscapeEchoOperand(c.Text), c.Operand) << c.Text;
  }
}

TEST_F(UnixMakefileGeneratorTest, ChangeDirectoryAndRecursiveMake)
{
  std::string b = this->Work + "/b";
  Strings commands = { "one", "two" };
  this->Top->CreateCDCommand(commands, b.c_str(), plLocalGenerator::ROOT_START_OUTPUT);
  EXPECT_EQ(commands, Strings({ "one", "two" }));
  this->Sub->CreateCDCommand(commands, b.c_str(), plLocalGenerator::ROOT_START_OUTPUT);
  EXPECT_EQ(commands, Strings({ "cd " + b + " && one", "cd " + b + " && two" }));
  commands = { "one" };
  this->Sub->CreateCDCommand(commands, b.c_str(), plLocalGenerator::ROOT_START_OUTPUT, true);
  EXPECT_EQ(commands, Strings({ "cd " + b + " && exec one" }));

  EXPECT_EQ(this->Sub->GetRecursiveMakeCall("PlonFiles/Makefile2", (b + "/sub/all").c_str()),
            "$(MAKE) -f PlonFiles/Makefile2 sub/all");
  EXPECT_EQ(this->Sub->GetRecursiveMakeCall("PlonFiles/Makefile2", ""),
            "$(MAKE) -f PlonFiles/Makefile2 ");
  EXPECT_EQ(this->Sub->GetRecursiveMakeCall("m", "a$b"), "$(MAKE) -f m \"a\\$$b\"");
  EXPECT_EQ(this->Sub->GetGoalMakeCall("PlonFiles/Makefile2", (b + "/sub/all").c_str()),
            "$(PLON_COMMAND) -E plon_make_goal $(MAKE) -f PlonFiles/Makefile2 sub/all");
}

// A custom command of the subdirectory with the given lines (each a program and arguments).
plCustomCommand Command(plMakefile* mf,
                        std::vector<Strings> const& lines,
                        const char* workingDirectory = nullptr,
                        Strings const& outputs = {})
{
  plCustomCommandLines commandLines;
  for (Strings const& line : lines) {
    plCustomCommandLine commandLine;
    commandLine.insert(commandLine.end(), line.begin(), line.end());
    commandLines.push_back(commandLine);
  }
  plCustomCommand cc(mf, outputs, {}, commandLines, "Making it", workingDirectory);
  cc.SetEscapeOldStyle(false);
  return cc;
}

TEST_F(UnixMakefileGeneratorTest, CustomCommandLines)
{
  std::string b = this->Work + "/b";
  plMakefile* mf = this->Sub->GetMakefile();
  plCustomCommand cc =
    Command(mf, { { b + "/sub/tool", "in.txt" }, { "gen.sh", "out.c" }, { "" } });

  // In a target's rule file the lines change into the directory first; in the directory's
  // own rules they need not.  A program beside the rule runs as "./".
  Strings commands;
  this->Sub->AppendCustomCommand(commands, cc, nullptr, true, plLocalGenerator::ROOT_HOME_OUTPUT);
  EXPECT_EQ(commands,
            Strings({ "@echo \"Making it\"",
                      "cd " + b + "/sub && ./tool in.txt",
                      "cd " + b + "/sub && gen.sh out.c" }));
  commands.clear();
  std::ostringstream content;
  this->Sub->AppendCustomCommand(
    commands, cc, nullptr, false, plLocalGenerator::ROOT_START_OUTPUT, &content);
  EXPECT_EQ(commands, Strings({ "./tool in.txt", "gen.sh out.c" }));
  EXPECT_EQ(content.str(), b + "/sub./tool in.txtgen.sh out.c");

  // With a working directory of its own the program path stays as given.
  commands.clear();
  plCustomCommand inDir = Command(mf, { { b + "/sub/tool", "x" } }, "/w");
  this->Sub->AppendCustomCommand(
    commands, inDir, nullptr, false, plLocalGenerator::ROOT_START_OUTPUT);
  EXPECT_EQ(commands, Strings({ "cd /w && " + b + "/sub/tool x" }));

  // A launcher goes before every line, but not into the rule content.
  mf->SetProperty("RULE_LAUNCH_CUSTOM", "launch <OUTPUT>");
  commands.clear();
  content.str("");
  plCustomCommand launched = Command(mf, { { "gen.sh" } }, nullptr, { b + "/sub/out.c" });
  this->Sub->AppendCustomCommand(
    commands, launched, nullptr, false, plLocalGenerator::ROOT_START_OUTPUT, &content);
  EXPECT_EQ(commands, Strings({ "launch out.c  gen.sh" }));
  EXPECT_EQ(content.str(), b + "/subgen.sh");
}

TEST_F(UnixMakefileGeneratorTest, RuleFileDependencyAndCleanScript)
{
  Strings depends;
  this->Top->AppendRuleDepend(depends, "rules.plon");
  this->Top->GetMakefile()->AddDefinition("PLON_SKIP_RULE_DEPENDENCY", "OFF");
  this->Top->AppendRuleDepend(depends, "off.plon");
  this->Top->GetMakefile()->AddDefinition("PLON_SKIP_RULE_DEPENDENCY", "ON");
  this->Top->AppendRuleDepend(depends, "skipped.plon");
  EXPECT_EQ(depends, Strings({ "rules.plon", "off.plon" }));

  plTarget* t = this->Sub->GetMakefile()->AddNewTarget(plTarget::UTILITY, "u");
  Strings commands;
  this->Sub->AppendCleanCommand(commands, {}, *t);
  EXPECT_TRUE(commands.empty());
  std::string b = this->Work + "/b";
  // The target's rule writer has made its directory.
  ASSERT_TRUE(plsys::SystemTools::MakeDirectory((b + "/sub/PlonFiles/u.dir").c_str()));
  this->Sub->AppendCleanCommand(commands, { b + "/sub/a\"$b.txt", "/elsewhere/x" }, *t);
  EXPECT_EQ(commands, Strings({ "$(PLON_COMMAND) -P PlonFiles/u.dir/plon_clean.plon" }));
  EXPECT_EQ(plTesting::ReadFile(b + "/sub/PlonFiles/u.dir/plon_clean.plon"),
            "FILE(REMOVE_RECURSE\n"
            "  \"a\\\"\\$b.txt\"\n"
            "  \"/elsewhere/x\"\n"
            ")\n"
            "\n"
            "# Per-language clean rules from dependency scanning.\n"
            "FOREACH(lang)\n"
            "  INCLUDE(\"PlonFiles/u.dir/plon_clean_${lang}.plon\" OPTIONAL)\n"
            "ENDFOREACH(lang)\n");

  // A script that cannot be written is reported; the rule still gets its command.
  plTarget* v = this->Sub->GetMakefile()->AddNewTarget(plTarget::UTILITY, "v");
  commands.clear();
  this->Sub->AppendCleanCommand(commands, { "x" }, *v, "target");
  EXPECT_EQ(commands, Strings({ "$(PLON_COMMAND) -P PlonFiles/v.dir/plon_clean_target.plon" }));
  EXPECT_EQ(this->Log.Flat(),
            "Plon Error: Could not create " + b + "/sub/PlonFiles/v.dir/plon_clean_target.plon");
}

// ---- Progress marks ------------------------------------------------------------------------

// The marks of records of the given action counts, in order.
std::vector<std::vector<unsigned long>> MarksOf(const std::string& dir,
                                                std::vector<unsigned long> const& counts)
{
  unsigned long total = 0;
  for (unsigned long c : counts) {
    total += c;
  }
  std::vector<std::vector<unsigned long>> marks;
  unsigned long current = 0;
  for (size_t i = 0; i < counts.size(); ++i) {
    plGlobalUnixMakefileGenerator3::TargetProgress tp;
    tp.NumberOfActions = counts[i];
    tp.VariableFile = dir + "/progress" + std::to_string(i) + ".make";
    tp.WriteProgressVariables(total, current);
    marks.push_back(tp.Marks);
  }
  return marks;
}

TEST_F(UnixMakefileGeneratorTest, ProgressMarks)
{
  typedef std::vector<std::vector<unsigned long>> Marks;
  EXPECT_EQ(MarksOf(this->Work, { 2, 3 }), Marks({ { 1, 2 }, { 3, 4, 5 } }));
  EXPECT_EQ(plTesting::ReadFile(this->Work + "/progress1.make"),
            "PLON_PROGRESS_1 = 3\nPLON_PROGRESS_2 = 4\nPLON_PROGRESS_3 = 5\n\n");
  EXPECT_EQ(MarksOf(this->Work, { 0 }), Marks({ {} }));
  EXPECT_EQ(plTesting::ReadFile(this->Work + "/progress0.make"), "\n");

  // Up to 100 actions each has its own mark; above, each percent value is given once.
  for (unsigned long total : { 100ul, 101ul, 250ul, 1000ul }) {
    Marks m = MarksOf(this->Work, { total - 1, 1 });
    std::vector<unsigned long> all = m[0];
    all.insert(all.end(), m[1].begin(), m[1].end());
    unsigned long want = total <= 100 ? total : 100;
    ASSERT_EQ(all.size(), want) << total;
    for (unsigned long i = 0; i < want; ++i) {
      EXPECT_EQ(all[i], i + 1) << total;
    }
    EXPECT_EQ(m[1], std::vector<unsigned long>({ want })) << total;
  }
  MarksOf(this->Work, { 250 });
  std::string text = plTesting::ReadFile(this->Work + "/progress0.make");
  std::string head = "PLON_PROGRESS_1 = \nPLON_PROGRESS_2 = \nPLON_PROGRESS_3 = 1\n";
  EXPECT_EQ(text.substr(0, head.size()), head);
}

} // namespace
