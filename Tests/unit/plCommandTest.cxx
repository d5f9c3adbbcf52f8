#include "plCommand.h"
#include "plCommands.h"
#include "plExecutionStatus.h"
#include "plFunctionBlocker.h"
#include "plMakefile.h"
#include "plSystemTools.h"

#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

// A command that records what it was given and answers as told.
class RecordingCommand : public plCommand
{
public:
  const char* GetNameOfClass() override { return "RecordingCommand"; }
  bool IsA(const char* type) override
  {
    return (type && std::string(type) == "RecordingCommand") || this->plCommand::IsA(type);
  }
  bool InitialPass(Strings const& args, plExecutionStatus&) override
  {
    ++this->Calls;
    this->Received = args;
    if (!this->ErrorText.empty()) {
      this->SetError(this->ErrorText);
    }
    return this->Result;
  }
  plCommand* Clone() override { return new RecordingCommand; }
  const char* GetName() override { return "record_it"; }
  const char* GetTerseDocumentation() override { return "Records."; }
  const char* GetFullDocumentation() override { return "  record_it()"; }

  int Calls = 0;
  Strings Received;
  bool Result = true;
  std::string ErrorText;
};

class NoOpBlocker : public plFunctionBlocker
{
public:
  bool IsFunctionBlocked(const plListFileFunction&, plMakefile&, plExecutionStatus&) override
  {
    return false;
  }
};

plListFileArgument Arg(const char* value, bool quoted)
{
  return plListFileArgument(value, quoted, "PlonLists.txt", 3);
}

TEST(plCommand, FreshCommandState)
{
  RecordingCommand c;
  EXPECT_EQ(c.GetMakefile(), nullptr);
  EXPECT_TRUE(c.GetEnabled());
  EXPECT_FALSE(c.HasFinalPass());
  EXPECT_FALSE(c.IsScriptable());
  EXPECT_FALSE(c.IsDiscouraged());
  c.SetEnabled(false);
  EXPECT_FALSE(c.GetEnabled());
  plMakefile mf;
  c.SetMakefile(&mf);
  EXPECT_EQ(c.GetMakefile(), &mf);
  std::unique_ptr<plCommand> clone(c.Clone());
  EXPECT_TRUE(clone->GetEnabled()) << "a clone is a fresh object";
  EXPECT_EQ(clone->GetMakefile(), nullptr);
}

TEST(plCommand, ErrorTexts)
{
  RecordingCommand c;
  EXPECT_STREQ(c.GetError(), "record_it unknown error.");
  EXPECT_STREQ(c.GetError(), "record_it unknown error.") << "asked twice, not doubled";

  RecordingCommand d;
  d.SetError("called with incorrect number of arguments");
  EXPECT_STREQ(d.GetError(), "record_it called with incorrect number of arguments");
  d.SetError("second");
  EXPECT_STREQ(d.GetError(), "record_it second");
  d.SetError("");
  EXPECT_STREQ(d.GetError(), "record_it ") << "an empty text is still a text";
}

TEST(plObject, ClassNameProtocol)
{
  RecordingCommand command;
  plExecutionStatus status;
  EXPECT_STREQ(status.GetNameOfClass(), "plExecutionStatus");
  EXPECT_STREQ(command.GetNameOfClass(), "RecordingCommand");
  const struct
  {
    plObject* Object;
    const char* Name;
    bool Expected;
  } cases[] = {
    { &command, "RecordingCommand", true },
    { &command, "plCommand", true },
    { &command, "plObject", true },
    { &command, "plcommand", false },
    { &command, "PLOBJECT", false },
    { &command, "plExecutionStatus", false },
    { &command, "", false },
    { &command, nullptr, false },
    { &command, "plCommandX", false },
    { &status, "plExecutionStatus", true },
    { &status, "plObject", true },
    { &status, "plCommand", false },
    { &status, "plexecutionstatus", false },
    { &status, nullptr, false },
  };
  for (auto const& c : cases) {
    EXPECT_EQ(c.Object->IsA(c.Name), c.Expected)
      << c.Object->GetNameOfClass() << " IsA " << (c.Name ? c.Name : "(null)");
  }
}

TEST(plExecutionStatus, FlagsAndClear)
{
  plExecutionStatus s;
  EXPECT_FALSE(s.GetReturnInvoked());
  EXPECT_FALSE(s.GetBreakInvoked());
  EXPECT_FALSE(s.GetNestedError());
  s.SetBreakInvoked(true);
  EXPECT_TRUE(s.GetBreakInvoked());
  EXPECT_FALSE(s.GetReturnInvoked());
  s.SetReturnInvoked(true);
  s.SetNestedError(true);
  EXPECT_TRUE(s.GetReturnInvoked());
  EXPECT_TRUE(s.GetNestedError());
  s.Clear();
  EXPECT_FALSE(s.GetReturnInvoked());
  EXPECT_FALSE(s.GetBreakInvoked());
  EXPECT_FALSE(s.GetNestedError());
  s.SetNestedError(true);
  s.SetNestedError(false);
  EXPECT_FALSE(s.GetNestedError());
}

TEST(plFunctionBlocker, DefaultsAndStartingContext)
{
  NoOpBlocker b;
  plMakefile mf;
  plListFileFunction closing;
  closing.Name = "endif";
  EXPECT_FALSE(b.ShouldRemove(closing, mf)) << "unless overridden, a close mismatches";
  EXPECT_EQ(b.GetStartingContext().Name, "");
  EXPECT_EQ(b.GetStartingContext().Line, 0);

  plListFileContext ctx;
  ctx.Name = "if";
  ctx.FilePath = "/src/PlonLists.txt";
  ctx.Line = 12;
  b.SetStartingContext(ctx);
  ctx.Name = "changed";
  EXPECT_EQ(b.GetStartingContext().Name, "if") << "the context is copied";
  EXPECT_EQ(b.GetStartingContext().FilePath, "/src/PlonLists.txt");
  EXPECT_EQ(b.GetStartingContext().Line, 12);
}

class plCommandInvoke : public ::testing::Test
{
protected:
  void SetUp() override { plSystemTools::ResetErrorOccuredFlag(); }
  void TearDown() override { plSystemTools::ResetErrorOccuredFlag(); }
  plMakefile Makefile;
};

TEST_F(plCommandInvoke, ExpandsArgumentsBeforeInitialPass)
{
  this->Makefile.AddDefinition("LIST", "x;y");
  this->Makefile.AddDefinition("EMPTY", "");
  RecordingCommand c;
  c.SetMakefile(&this->Makefile);
  plExecutionStatus status;
  std::vector<plListFileArgument> args = {
    Arg("a;b", false),      Arg("a;b", true), Arg("${LIST}", false), Arg("${LIST}", true),
    Arg("${EMPTY}", false), Arg("", true),    Arg("", false),        Arg("p;;q", false),
  };
  EXPECT_TRUE(c.InvokeInitialPass(args, status));
  EXPECT_EQ(c.Calls, 1);
  EXPECT_EQ(c.Received, (Strings{ "a", "b", "a;b", "x", "y", "x;y", "", "p", "q" }));
}

TEST_F(plCommandInvoke, ResultOfInitialPassIsPassedBack)
{
  RecordingCommand c;
  c.SetMakefile(&this->Makefile);
  c.Result = false;
  c.ErrorText = "went wrong";
  plExecutionStatus status;
  EXPECT_FALSE(c.InvokeInitialPass({ Arg("a", false) }, status));
  EXPECT_STREQ(c.GetError(), "record_it went wrong");
}

TEST_F(plCommandInvoke, FatalErrorSkipsInitialPass)
{
  RecordingCommand c;
  c.SetMakefile(&this->Makefile);
  c.Result = false;
  plSystemTools::SetFatalErrorOccured();
  plExecutionStatus status;
  EXPECT_TRUE(c.InvokeInitialPass({ Arg("a", false) }, status));
  EXPECT_EQ(c.Calls, 0);
}

// The two built-in tables in their fixed order, with the flags each class must report.
struct Row
{
  const char* Keyword;
  bool Scriptable;
  bool Discouraged;
};
const Row BootstrapTable[] = {
  { "add_custom_command", false, false },
  { "add_custom_target", false, false },
  { "add_definitions", false, false },
  { "add_dependencies", false, false },
  { "add_executable", false, false },
  { "add_library", false, false },
  { "add_subdirectory", false, false },
  { "add_test", false, false },
  { "break", true, false },
  { "build_command", false, false },
  { "plon_minimum_required", true, false },
  { "plon_policy", true, false },
  { "configure_file", true, false },
  { "create_test_sourcelist", false, false },
  { "define_property", false, false },
  { "else", true, false },
  { "enable_language", false, false },
  { "enable_testing", false, false },
  { "endforeach", true, false },
  { "endfunction", true, false },
  { "endif", true, false },
  { "endmacro", true, false },
  { "exec_program", true, true },
  { "execute_process", true, false },
  { "file", true, false },
  { "find_file", true, false },
  { "find_library", true, false },
  { "find_package", true, false },
  { "find_path", true, false },
  { "find_program", true, false },
  { "foreach", true, false },
  { "function", true, false },
  { "get_plon_property", true, false },
  { "get_directory_property", true, false },
  { "get_filename_component", true, false },
  { "get_property", true, false },
  { "get_source_file_property", false, false },
  { "get_target_property", false, false },
  { "if", true, false },
  { "include", true, false },
  { "include_directories", false, false },
  { "include_regular_expression", false, false },
  { "install", false, false },
  { "install_files", false, true },
  { "install_targets", false, true },
  { "link_directories", false, false },
  { "list", true, false },
  { "macro", true, false },
  { "make_directory", true, true },
  { "mark_as_advanced", true, false },
  { "math", true, false },
  { "message", true, false },
  { "option", true, false },
  { "project", false, false },
  { "return", true, false },
  { "separate_arguments", true, false },
  { "set", true, false },
  { "set_directory_properties", true, false },
  { "set_property", true, false },
  { "set_source_files_properties", false, false },
  { "set_target_properties", false, false },
  { "get_test_property", false, false },
  { "set_tests_properties", false, false },
  { "site_name", true, false },
  { "string", true, false },
  { "subdirs", false, true },
  { "target_link_libraries", false, false },
  { "try_compile", false, false },
  { "try_run", false, false },
  { "unset", true, false },
};
const Row PredefinedTable[] = {
  { "aux_source_directory", false, false },
  { "build_name", true, true },
  { "elseif", true, false },
  { "endwhile", true, false },
  { "export", false, false },
  { "export_library_dependencies", false, true },
  { "fltk_wrap_ui", false, false },
  { "include_external_msproject", false, false },
  { "install_programs", false, true },
  { "link_libraries", false, true },
  { "load_cache", false, false },
  { "load_command", false, false },
  { "output_required_files", false, false },
  { "qt_wrap_cpp", false, false },
  { "qt_wrap_ui", false, false },
  { "remove", true, true },
  { "remove_definitions", false, false },
  { "source_group", false, false },
  { "subdir_depends", false, true },
  { "use_mangled_mesa", false, true },
  { "utility_source", false, true },
  { "variable_requires", false, true },
  { "variable_watch", true, false },
  { "while", true, false },
  { "write_file", true, true },
};

// Checks that the commands appended to `list` from index `from` follow the table's order
// and report the table's flags; answers their keywords.
template<std::size_t N>
Strings CheckAgainstTable(std::vector<plCommand*> const& list,
                          std::size_t from,
                          const Row (&table)[N])
{
  Strings names;
  std::size_t row = 0;
  for (std::size_t i = from; i < list.size(); ++i) {
    std::string const name = list[i]->GetName();
    while (row < N && name != table[row].Keyword) {
      ++row;
    }
    EXPECT_LT(row, N) << name << " is out of table order or not in this table";
    if (row == N) {
      break;
    }
    EXPECT_EQ(list[i]->IsScriptable(), table[row].Scriptable) << name;
    EXPECT_EQ(list[i]->IsDiscouraged(), table[row].Discouraged) << name;
    EXPECT_TRUE(list[i]->GetEnabled()) << name;
    EXPECT_EQ(list[i]->GetMakefile(), nullptr) << name;
    for (char ch : name) {
      EXPECT_FALSE(std::isupper(static_cast<unsigned char>(ch))) << name;
    }
    names.push_back(name);
    ++row;
  }
  return names;
}

struct CommandList
{
  std::vector<plCommand*> List;
  ~CommandList()
  {
    for (plCommand* c : this->List) {
      delete c;
    }
  }
};

TEST(plCommands, TablesAppendInOrderWithTheirFlags)
{
  CommandList commands;
  RecordingCommand* existing = new RecordingCommand;
  commands.List.push_back(existing);

  GetBootstrapCommands(commands.List);
  std::size_t const afterFirst = commands.List.size();
  GetPredefinedCommands(commands.List);

  ASSERT_EQ(commands.List[0], existing) << "what the list held stays in front";
  std::vector<plCommand*> firstPart(commands.List.begin(), commands.List.begin() + afterFirst);
  Strings const first = CheckAgainstTable(firstPart, 1, BootstrapTable);
  EXPECT_EQ(first.size(), afterFirst - 1);
  // The second table's objects start right after the first table's.
  std::vector<plCommand*> second(commands.List.begin() + afterFirst, commands.List.end());
  Strings const rest = CheckAgainstTable(second, 0, PredefinedTable);
  EXPECT_EQ(rest.size(), second.size());
  EXPECT_FALSE(first.empty());
  EXPECT_FALSE(rest.empty());
}

TEST(plCommands, EveryCallMakesNewObjects)
{
  CommandList a;
  CommandList b;
  GetBootstrapCommands(a.List);
  GetPredefinedCommands(a.List);
  GetBootstrapCommands(b.List);
  GetPredefinedCommands(b.List);
  ASSERT_EQ(a.List.size(), b.List.size());
  std::set<plCommand*> all(a.List.begin(), a.List.end());
  all.insert(b.List.begin(), b.List.end());
  EXPECT_EQ(all.size(), a.List.size() * 2) << "no object is shared";
  std::set<std::string> names;
  for (plCommand* c : a.List) {
    EXPECT_TRUE(names.insert(c->GetName()).second) << c->GetName() << " twice";
  }
}

} // namespace

namespace {

// Keywords whose class answers HasFinalPass with a plain yes; configure_file and install_files
// answer from the call and are left out.
const std::set<std::string> FinalPassCommands = { "export_library_dependencies",
                                                  "fltk_wrap_ui",
                                                  "install_programs",
                                                  "variable_watch" };

TEST(plCommands, TablesHoldExactlyTheNinetyFiveCommands)
{
  CommandList first;
  CommandList second;
  GetBootstrapCommands(first.List);
  GetPredefinedCommands(second.List);
  ASSERT_EQ(first.List.size(), 70u);
  ASSERT_EQ(second.List.size(), 25u);
  std::size_t scriptable = 0;
  std::size_t discouraged = 0;
  auto checkRows = [&](CommandList const& list, const Row* table) {
    for (std::size_t i = 0; i < list.List.size(); ++i) {
      plCommand* c = list.List[i];
      std::string const name = c->GetName();
      EXPECT_EQ(name, table[i].Keyword) << "row " << i + 1;
      EXPECT_EQ(c->IsScriptable(), table[i].Scriptable) << name;
      EXPECT_EQ(c->IsDiscouraged(), table[i].Discouraged) << name;
      if (name != "configure_file" && name != "install_files") {
        EXPECT_EQ(c->HasFinalPass(), FinalPassCommands.count(name) == 1) << name;
      }
      EXPECT_TRUE(c->IsA("plCommand") && c->IsA("plObject")) << name;
      EXPECT_TRUE(c->IsA(c->GetNameOfClass())) << name;
      std::unique_ptr<plCommand> clone(c->Clone());
      EXPECT_EQ(std::string(clone->GetName()), name);
      EXPECT_STREQ(clone->GetNameOfClass(), c->GetNameOfClass());
      EXPECT_NE(std::string(c->GetTerseDocumentation()), "") << name;
      EXPECT_NE(std::string(c->GetFullDocumentation()), "") << name;
      scriptable += c->IsScriptable();
      discouraged += c->IsDiscouraged();
    }
  };
  checkRows(first, BootstrapTable);
  EXPECT_EQ(scriptable, 40u);
  EXPECT_EQ(discouraged, 5u);
  scriptable = discouraged = 0;
  checkRows(second, PredefinedTable);
  EXPECT_EQ(scriptable, 7u);
  EXPECT_EQ(discouraged, 10u);
  EXPECT_STREQ(first.List.front()->GetName(), "add_custom_command");
  EXPECT_STREQ(first.List.back()->GetName(), "unset");
  EXPECT_STREQ(second.List.front()->GetName(), "aux_source_directory");
  EXPECT_STREQ(second.List.back()->GetName(), "write_file");
}

} // namespace
