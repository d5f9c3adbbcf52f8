// The driver object: command table, generator registry, diagnostics layout, command-line
// passes, the delete-cache rebuild and the end of a run, on real files in a scratch directory.
#include "plon.h"
#include "plCacheManager.h"
#include "plCommand.h"
#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plPolicies.h"
#include "plSystemTools.h"
#include "plTargetTestSupport.h"
#include "plTestSupport.h"
#include "plVariableWatch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Text of the messages delivered through the error callback, in order of arrival. SetUp empties it
// for each test; a test that runs several cases clears it between them, or the texts of one case
// would show up in the next.
std::vector<std::string> Messages;

// Installed by SetUp as the error callback. It keeps only the message text; the title and the flag
// passed by reference are left alone.
void Collect(const char* m, const char*, bool&, void*)
{
  Messages.push_back(m);
}

// Joins the collected texts with a newline after each, so the messages "a" and "b" give "a\nb\n"
// and an empty list gives "". Expected strings therefore end in one newline more than the message
// itself.
std::string AllMessages()
{
  std::string all;
  for (std::string const& m : Messages) {
    all += m;
    all += "\n";
  }
  return all;
}

// Constructed minus destroyed TestCommand objects, which makes ownership by the table visible.
// Nothing resets it between tests, and tests compare it with absolute numbers, so a prototype
// leaked in one test would upset the counts of later ones.
int LiveTestCommands = 0;

// A prototype with a chosen name that may pretend to be a script-defined function.
class TestCommand : public plCommand
{
public:
  TestCommand(std::string name, bool scriptFunction = false)
    : Name(std::move(name))
    , ScriptFunction(scriptFunction)
  {
    ++LiveTestCommands;
  }
  ~TestCommand() override { --LiveTestCommands; }
  const char* GetNameOfClass() override { return "TestCommand"; }
  bool IsA(const char* type) override
  {
    // Claiming this type name is the only thing that sets a pretended script function apart from a
    // plain prototype. The cleanup tests depend on it: cleanup drops the one kind and keeps the
    // other.
    if (this->ScriptFunction && std::string(type) == "plFunctionHelperCommand") {
      return true;
    }
    return std::string(type) == "TestCommand" || plCommand::IsA(type);
  }
  bool InitialPass(std::vector<std::string> const&, plExecutionStatus&) override { return true; }
  // The copy goes through the same constructor, so it is counted as live too and keeps both the
  // name and the pretended kind.
  plCommand* Clone() override { return new TestCommand(this->Name, this->ScriptFunction); }
  // Returns the spelling given at construction, whatever key the table files the prototype under.
  // The pointer is into the member, so it is good only while the prototype lives.
  const char* GetName() override { return this->Name.c_str(); }
  const char* GetTerseDocumentation() override { return ""; }
  const char* GetFullDocumentation() override { return ""; }

private:
  std::string Name;
  bool ScriptFunction;
};

class PlonTest : public plTesting::ScratchDirTest
{
protected:
  PlonTest()
    : ScratchDirTest("plonTest")
  {
  }
  // The base class goes first because the tests need the scratch directory. The error flag and the
  // callback belong to the process, not to a driver object, so what an earlier test left there
  // must go before the new test starts.
  void SetUp() override
  {
    ScratchDirTest::SetUp();
    plSystemTools::ResetErrorOccuredFlag();
    Messages.clear();
    plSystemTools::SetErrorCallback(Collect, nullptr);
  }
  // Undoes SetUp in reverse order, so that the collector is no longer installed once the test is
  // over.
  void TearDown() override
  {
    plSystemTools::SetErrorCallback(nullptr, nullptr);
    plSystemTools::ResetErrorOccuredFlag();
    ScratchDirTest::TearDown();
  }

  // A program directory the driver accepts: an executable "plon" and a modules marker.
  void FakeInstallation()
  {
    // The paths start from the scratch directory, so the fake program and its marker never mix
    // with a real installation.
    mkdir((this->Work + "/bin").c_str(), 0755);
    mkdir((this->Work + "/Modules").c_str(), 0755);
    plTesting::WriteFile(this->Work + "/bin/plon", "#!/bin/sh\n");
    // The execute bit is set explicitly, because the driver is to accept this file as a program.
    chmod((this->Work + "/bin/plon").c_str(), 0755);
    plTesting::WriteFile(this->Work + "/Modules/Plon.plon", "");
    // Comes last, when the program and the marker exist, so that the lookup has files to find.
    plSystemTools::FindExecutableDirectory((this->Work + "/bin/plon").c_str());
  }
};

// ---- Command table ------------------------------------------------------------------------

TEST_F(PlonTest, CommandsAreFoundInAnyCase)
{
  plon pl;
  pl.AddCommand(new TestCommand("Add_Thing"));
  for (const char* name : { "add_thing", "ADD_THING", "Add_Thing", "aDd_tHiNg" }) {
    EXPECT_TRUE(pl.CommandExists(name)) << name;
    ASSERT_NE(pl.GetCommand(name), nullptr) << name;
    // Lower-casing applies to the key only: the prototype still reports "Add_Thing", even when
    // asked for as "aDd_tHiNg".
    EXPECT_STREQ(pl.GetCommand(name)->GetName(), "Add_Thing");
  }
  // A name must match as a whole; "add_thin" is merely the beginning of the stored one.
  EXPECT_FALSE(pl.CommandExists("add_thin"));
  EXPECT_EQ(pl.GetCommand("nope"), nullptr);
}

// The table owns its prototypes. The inner block ends the driver's life before the last check, so
// the count there shows what the destructor freed.
TEST_F(PlonTest, AddingASecondPrototypeDestroysTheFirst)
{
  {
    plon pl;
    TestCommand* first = new TestCommand("dup");
    pl.AddCommand(first);
    TestCommand* second = new TestCommand("DUP");
    pl.AddCommand(second);
    // Two were constructed and one is left: "DUP" has the same lower-case key as "dup", so adding
    // it freed the first. From here on the pointer first must not be used.
    EXPECT_EQ(LiveTestCommands, 1);
    EXPECT_EQ(pl.GetCommand("dup"), second);
    pl.RemoveCommand("Dup");
    EXPECT_EQ(LiveTestCommands, 0);
    EXPECT_FALSE(pl.CommandExists("dup"));
    pl.RemoveCommand("dup"); // absent: nothing happens
    // Leaves an entry in the table, so that the destructor has a TestCommand to free.
    pl.AddCommand(new TestCommand("kept"));
  }
  EXPECT_EQ(LiveTestCommands, 0) << "the destructor frees every prototype";
}

// A call keeps the table's answer for its name, and asks again after every kind of change,
// and in another table.
TEST_F(PlonTest, ACallRemembersItsCommandUntilTheTableChanges)
{
  plon pl;
  plListFileFunction call;
  call.Name = "Thing";
  // Both prototypes are made before the table of steps, so that its rows can name the expected
  // pointers. The table of commands takes ownership when the steps add them.
  TestCommand* builtin = new TestCommand("thing");
  TestCommand* function = new TestCommand("thing", true);
  const struct
  {
    const char* Change;
    std::function<void()> Apply;
    // The answer due right after Apply has run, null when the name must be unknown.
    plCommand* Expected;
  } steps[] = {
    { "unknown name", [] {}, nullptr },
    { "added", [&] { pl.AddCommand(builtin); }, builtin },
    { "asked again", [] {}, builtin },
    { "renamed away", [&] { pl.RenameCommand("thing", "_thing"); }, nullptr },
    { "function added", [&] { pl.AddCommand(function); }, function },
    { "removed", [&] { pl.RemoveCommand("THING"); }, nullptr },
    { "renamed back", [&] { pl.RenameCommand("_thing", "thing"); }, builtin },
    { "cleaned up", [&] { pl.CleanupCommandsAndMacros(); }, builtin },
  };
  // The steps build on one another and cannot be reordered. The function, for instance, can take
  // the name only because the builtin was moved to "_thing" before, and it is freed by the
  // "removed" step, so no later row expects it.
  for (auto const& step : steps) {
    step.Apply();
    EXPECT_EQ(pl.GetCommand(call), step.Expected) << step.Change;
    // The overload taking a plain name has no call object to keep an answer in, so it shows what
    // the table itself holds. The two must agree after each step.
    EXPECT_EQ(pl.GetCommand(call.Name.c_str()), step.Expected) << step.Change;
  }
  plon other;
  // The call last got its answer from pl. If it remembered the command without the table it came
  // from, this would return pl's builtin instead of null.
  EXPECT_EQ(other.GetCommand(call), nullptr) << "another table answers for itself";
  other.AddCommand(new TestCommand("thing"));
  EXPECT_NE(other.GetCommand(call), builtin);
  // Going back to the first table must give its own answer again, not the one just fetched from
  // the other.
  EXPECT_EQ(pl.GetCommand(call), builtin);
}

TEST_F(PlonTest, RenameCommandMovesAndReplaces)
{
  plon pl;
  pl.AddCommand(new TestCommand("old"));
  pl.AddCommand(new TestCommand("target"));
  plCommand* old = pl.GetCommand("old");
  // Taken before the rename, since afterwards the name "target" leads to the other prototype and
  // this one can no longer be reached by name.
  plCommand* target = pl.GetCommand("target");
  pl.RenameCommand("OLD", "Target");
  EXPECT_FALSE(pl.CommandExists("old"));
  EXPECT_EQ(pl.GetCommand("target"), old);
  EXPECT_STREQ(old->GetName(), "old") << "the prototype keeps reporting its own name";

  // From a name without an entry nothing changes.
  pl.RenameCommand("missing", "target");
  EXPECT_EQ(pl.GetCommand("target"), old);

  // Two names equal in lower case must not destroy the prototype.
  pl.RenameCommand("target", "TARGET");
  EXPECT_EQ(pl.GetCommand("target"), old);

  // The next configure starts again from both prototypes under their own names.
  pl.CleanupCommandsAndMacros();
  EXPECT_EQ(pl.GetCommand("old"), old);
  EXPECT_EQ(pl.GetCommand("target"), target);
  // Both are still alive, so the rename onto an occupied name did not free the displaced prototype
  // as AddCommand would have done; it was set aside until the cleanup.
  EXPECT_EQ(LiveTestCommands, 2);
}

TEST_F(PlonTest, CleanupReturnsRenamedBuiltinsAndDropsScriptCommands)
{
  plon pl;
  // A fresh driver already knows the builtin commands, so "if" can be fetched without being added.
  plCommand* ifCommand = pl.GetCommand("if");
  ASSERT_NE(ifCommand, nullptr);
  pl.RenameCommand("if", "_if");
  EXPECT_FALSE(pl.CommandExists("if"));
  EXPECT_EQ(pl.GetCommand("_if"), ifCommand);

  // These two differ only in the scriptFunction argument, so the different outcome below can come
  // only from the answer of IsA.
  pl.AddCommand(new TestCommand("my_function", true));
  pl.AddCommand(new TestCommand("plugin_command"));
  pl.CleanupCommandsAndMacros();

  EXPECT_EQ(pl.GetCommand("if"), ifCommand);
  EXPECT_FALSE(pl.CommandExists("_if"));
  EXPECT_FALSE(pl.CommandExists("my_function"));
  EXPECT_TRUE(pl.CommandExists("plugin_command"));
  // One of the two test commands is left: the pretended function was freed, not just taken out of
  // the table, and the plugin command stayed.
  EXPECT_EQ(LiveTestCommands, 1);
}

TEST_F(PlonTest, BuiltinShadowedTwiceComesBackAtTheNextConfigure)
{
  plon pl;
  plCommand* builtin = pl.GetCommand("set");
  ASSERT_NE(builtin, nullptr);
  // What function(set) does on each of two definitions.
  for (int i = 0; i < 2; ++i) {
    // In the first round the builtin moves to "_set" and a function takes "set". In the second
    // round that function moves to "_set" and pushes the builtin out of the table, so neither name
    // leads to it any more.
    pl.RenameCommand("set", "_set");
    pl.AddCommand(new TestCommand("set", true));
  }
  // "_set" now holds the function of the first round.
  EXPECT_NE(pl.GetCommand("_set"), builtin);
  pl.CleanupCommandsAndMacros();
  EXPECT_EQ(pl.GetCommand("set"), builtin);
  EXPECT_FALSE(pl.CommandExists("_set"));
  // Both functions are gone, including the one that sat under "_set" and not under its own name.
  EXPECT_EQ(LiveTestCommands, 0);
}

TEST_F(PlonTest, RemoveUnscriptableCommandsKeepsScriptableOnes)
{
  plon pl;
  // TestCommand overrides nothing about use in scripts, so the answer inherited from plCommand
  // applies, and that one gets it removed.
  pl.AddCommand(new TestCommand("not_for_scripts"));
  pl.RemoveUnscriptableCommands();
  EXPECT_FALSE(pl.CommandExists("not_for_scripts"));
  EXPECT_TRUE(pl.CommandExists("set"));
  EXPECT_TRUE(pl.CommandExists("if"));
}

// ---- Generators ---------------------------------------------------------------------------

TEST_F(PlonTest, GeneratorsAreCreatedByTheirExactName)
{
  plon pl;
  plGlobalGenerator* gen = pl.CreateGlobalGenerator("Unix Makefiles");
  ASSERT_NE(gen, nullptr);
  EXPECT_STREQ(gen->GetName(), "Unix Makefiles");
  EXPECT_EQ(gen->GetPlonInstance(), &pl);
  EXPECT_EQ(gen->GetExtraGeneratorName(), nullptr);
  // A created generator belongs to the caller until it is handed to SetGlobalGenerator.
  delete gen;
  // Unlike command names, generator names are compared with their case. A name that fails gives
  // null, and so does a null name.
  EXPECT_EQ(pl.CreateGlobalGenerator("unix makefiles"), nullptr);
  EXPECT_EQ(pl.CreateGlobalGenerator("CodeBlocks"), nullptr);
  EXPECT_EQ(pl.CreateGlobalGenerator(nullptr), nullptr);
  EXPECT_TRUE(Messages.empty()) << "callers report unknown names";

  // The list starts with an entry to show that the registered names are appended and that what the
  // caller had in it stays in front.
  std::vector<std::string> names = { "already there" };
  pl.GetRegisteredGenerators(names);
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names[0], "already there");
  EXPECT_EQ(names[1], "Unix Makefiles");
}

TEST_F(PlonTest, ReplacingTheGeneratorRestoresTheCompilerEnvironment)
{
  plTesting::ScopedEnv cc("CC", "first-cc");
  plTesting::ScopedEnv cxx("CXX", nullptr);
  plon pl;
  // The first installation records CC as "first-cc" and CXX as unset. The changes made next stand
  // for what a generator does to the environment while it enables languages.
  pl.SetGlobalGenerator(pl.CreateGlobalGenerator("Unix Makefiles"));
  setenv("CC", "changed-cc", 1);
  setenv("CXX", "changed-cxx", 1);
  // Installing a second generator puts the recorded values back: CC goes from "changed-cc" to
  // "first-cc".
  pl.SetGlobalGenerator(pl.CreateGlobalGenerator("Unix Makefiles"));
  ASSERT_NE(getenv("CC"), nullptr);
  EXPECT_STREQ(getenv("CC"), "first-cc");
  ASSERT_NE(getenv("CXX"), nullptr) << "an unset value comes back as an empty one";
  EXPECT_STREQ(getenv("CXX"), "");

  plGlobalGenerator* installed = pl.GetGlobalGenerator();
  // Null is refused with an error, and the installed generator stays in use.
  pl.SetGlobalGenerator(nullptr);
  EXPECT_EQ(pl.GetGlobalGenerator(), installed);
  EXPECT_TRUE(plSystemTools::GetErrorOccuredFlag());
  EXPECT_EQ(AllMessages(), "Plon Error: Error SetGlobalGenerator called with null\n");
}

// ---- Progress -----------------------------------------------------------------------------

std::vector<std::string> Progress;
// A negative value marks a plain status line, others a fraction of the work. Only that kind is
// kept, not the number, so "half" with 0.5 is stored as "half [fraction]".
void CollectProgress(const char* m, float prog, void*)
{
  Progress.push_back(std::string(m) + (prog < 0 ? " [status]" : " [fraction]"));
}

TEST_F(PlonTest, ProgressReachesTheCallbackOutsideTryCompileOnly)
{
  plon pl;
  // SetUp clears Messages but not this list, so tests that use it must empty it themselves.
  Progress.clear();
  pl.UpdateProgress("nobody listens", -1);
  pl.SetProgressCallback(CollectProgress, nullptr);
  pl.UpdateProgress("status", -1);
  pl.UpdateProgress("half", 0.5f);
  pl.SetIsInTryCompile(true);
  pl.UpdateProgress("nested", -1);
  // Comparing the whole list also proves what is absent: the text sent before a callback was set
  // is not delivered later, and the one sent inside a try-compile is dropped.
  EXPECT_EQ(Progress, (std::vector<std::string>{ "status [status]", "half [fraction]" }));
}

// ---- Diagnostics --------------------------------------------------------------------------

plListFileContext Context(const char* file, long long line, const char* name)
{
  plListFileContext c;
  c.FilePath = file;
  c.Line = line;
  c.Name = name;
  return c;
}

TEST_F(PlonTest, MessageLayout)
{
  struct Case
  {
    plon::MessageType Type;
    std::string Text;
    // Most recent call first. The first entry goes into the header line and the remaining ones are
    // listed under "Call Stack"; with a single entry that section is left out.
    std::vector<plListFileContext> Stack;
    std::string Expected;
  };
  // Up to "thirteen" the text has 71 characters, and " fourteen" would make it 80, which is over
  // 75, so the line breaks there. The single blank after "fifteen." must come out as two.
  std::string longText =
    "one two three four five six seven eight nine ten eleven twelve thirteen fourteen "
    "fifteen. sixteen";
  // The rows also fix less obvious points: MESSAGE is headed as a warning, a newline in the text
  // ends a paragraph and puts an empty line after it, and the author warning closes with its hint
  // and no empty line.
  std::vector<Case> cases = {
    { plon::FATAL_ERROR, "bad thing", {}, "Plon Error:\n  bad thing\n\n" },
    { plon::INTERNAL_ERROR,
      "oops",
      { Context("/s/PlonLists.txt", 0, "") },
      "Plon Internal Error (please report a bug) in /s/PlonLists.txt:\n  oops\n\n" },
    { plon::WARNING,
      "w",
      { Context("/s/a.plon", 3, "message"), Context("/s/b.plon", 7, "include") },
      "Plon Warning at /s/a.plon:3 (message):\n  w\nCall Stack (most recent call first):\n"
      "  /s/b.plon:7 (include)\n\n" },
    { plon::MESSAGE, "line one\nline two", {}, "Plon Warning:\n  line one\n\n  line two\n\n" },
    { plon::AUTHOR_WARNING,
      "dev",
      {},
      "Plon Warning (dev):\n  dev\n"
      "This warning is for project developers.  Use -Wno-dev to suppress it.\n" },
    // Wrapped at 75 columns after the indent, two blanks after a sentence.
    { plon::WARNING,
      longText,
      {},
      "Plon Warning:\n  one two three four five six seven eight nine ten eleven twelve thirteen\n"
      "  fourteen fifteen.  sixteen\n\n" },
    // A line that begins with a blank is kept as it is, however long.
    { plon::WARNING,
      " keep   this   " + std::string(80, 'x') + "\nafter",
      {},
      "Plon Warning:\n   keep   this   " + std::string(80, 'x') + "\n\n  after\n\n" },
  };
  for (Case const& c : cases) {
    plon pl;
    Messages.clear();
    plListFileBacktrace bt;
    bt.insert(bt.end(), c.Stack.begin(), c.Stack.end());
    pl.IssueMessage(c.Type, c.Text, bt);
    // The extra newline is the one AllMessages adds after the single message expected here.
    EXPECT_EQ(AllMessages(), c.Expected + "\n") << c.Text;
  }
}

TEST_F(PlonTest, ErrorsSetTheErrorFlagAndWarningsDoNot)
{
  plon pl;
  pl.IssueMessage(plon::WARNING, "w");
  pl.IssueMessage(plon::AUTHOR_WARNING, "w");
  pl.IssueMessage(plon::MESSAGE, "w");
  EXPECT_FALSE(plSystemTools::GetErrorOccuredFlag());
  pl.IssueMessage(plon::INTERNAL_ERROR, "e");
  EXPECT_TRUE(plSystemTools::GetErrorOccuredFlag());
  // An internal error raises the ordinary error flag only; the fatal one is separate state and
  // stays down.
  EXPECT_FALSE(plSystemTools::GetFatalErrorOccured());
}

TEST_F(PlonTest, DeveloperWarningsFollowTheSuppressEntry)
{
  plon pl;
  plCacheManager* cm = pl.GetCacheManager();
  for (const char* value : { "FALSE", "OFF", "TRUE", "yes" }) {
    Messages.clear();
    // The same driver gets a new value in each round, so the entry has to be looked up for each
    // message; a value read once and kept would fail from the third round on.
    cm->AddCacheEntry("PLON_SUPPRESS_DEVELOPER_WARNINGS", value, "", plCacheManager::INTERNAL);
    pl.IssueMessage(plon::AUTHOR_WARNING, "dev text");
    bool shown = !Messages.empty();
    // The expectation comes from IsOn: "OFF" leaves the warning visible, while "yes" hides it just
    // as "TRUE" does.
    EXPECT_EQ(shown, !plSystemTools::IsOn(value)) << value;
    // Only author warnings are suppressed.
    Messages.clear();
    pl.IssueMessage(plon::WARNING, "plain");
    EXPECT_EQ(Messages.size(), 1u) << value;
  }
}

TEST_F(PlonTest, UndefinedCompatibilityVariablesAreErrors)
{
  plon pl;
  // The test registers no watch of its own, so the error below comes from one the driver sets up
  // when it is constructed. Reading a variable that has a value is silent.
  pl.GetVariableWatch()->VariableAccessed(
    "PLON_SIZEOF_INT", plVariableWatch::VARIABLE_READ_ACCESS, "4", nullptr);
  EXPECT_TRUE(Messages.empty());
  pl.GetVariableWatch()->VariableAccessed(
    "PLON_X_LIBS", plVariableWatch::UNKNOWN_VARIABLE_READ_ACCESS, nullptr, nullptr);
  ASSERT_EQ(Messages.size(), 1u);
  // Position 0 means the message starts with this text; what follows it is left open.
  EXPECT_EQ(Messages[0].find("Plon Error: An attempt was made to access a variable: PLON_X_LIBS "
                             "that has not been defined."),
            0u);
  EXPECT_TRUE(plSystemTools::GetErrorOccuredFlag());
}

// ---- Command line -------------------------------------------------------------------------

TEST_F(PlonTest, PathArgumentsAndSeparateValues)
{
  mkdir("src", 0755);
  plTesting::WriteFile("src/PlonLists.txt", "");
  std::string cwd = plTesting::Cwd();
  struct Case
  {
    std::vector<std::string> Args;
    std::string Home;
    std::string Output;
  };
  // Options that take a value swallow the next word, so "A=1" after "-D" and "src" after "-P" or
  // "-C" are not paths. A directory argument changes the source only, but naming the list file
  // itself makes its directory the output as well. A path that does not exist is still taken as
  // the source.
  std::vector<Case> cases = {
    { { "plon", "-D", "A=1", "src" }, cwd + "/src", cwd },
    { { "plon", "src", "-D", "A=1" }, cwd + "/src", cwd },
    { { "plon", "-DA=1" }, cwd, cwd },
    { { "plon", "src/PlonLists.txt" }, cwd + "/src", cwd + "/src" },
    { { "plon", "nothing/here" }, cwd + "/nothing/here", cwd },
    { { "plon", "--check-build-system", "f", "0" }, cwd, cwd },
    // With one word after it the option is no option: both words are paths.
    { { "plon", "--check-build-system", "src" }, cwd + "/src", cwd },
    { { "plon", "-Hsrc", "-Bout" }, cwd + "/src", cwd + "/out" },
    { { "plon", "-P", "src", "-C", "src" }, cwd, cwd },
  };
  for (Case const& c : cases) {
    plon pl;
    pl.SetArgs(c.Args);
    EXPECT_EQ(pl.GetHomeDirectory(), c.Home) << c.Args[1];
    EXPECT_EQ(pl.GetHomeOutputDirectory(), c.Output) << c.Args[1];
    // No start directory is given in these cases, so the start directories follow the home ones.
    EXPECT_EQ(pl.GetStartDirectory(), c.Home) << c.Args[1];
    EXPECT_EQ(pl.GetStartOutputDirectory(), c.Output) << c.Args[1];
  }
  EXPECT_TRUE(Messages.empty()) << AllMessages();
}

TEST_F(PlonTest, BuildDirectoryWithCacheGivesTheCachedSource)
{
  mkdir("bld", 0755);
  // The cache file makes "bld" count as a build directory: it becomes the output, and the source
  // is read from this entry. The source directory need not exist for that.
  plTesting::WriteFile("bld/PlonCache.txt", "PLON_HOME_DIRECTORY:INTERNAL=/some/source\n");
  plon pl;
  pl.SetArgs({ "plon", "bld" });
  EXPECT_STREQ(pl.GetHomeDirectory(), "/some/source");
  EXPECT_EQ(pl.GetHomeOutputDirectory(), plTesting::Cwd() + "/bld");
}

TEST_F(PlonTest, GeneratorOption)
{
  {
    plon pl;
    // Here the name is attached to the option; the next block passes it as a separate word.
    pl.SetArgs({ "plon", "-GUnix Makefiles" });
    ASSERT_NE(pl.GetGlobalGenerator(), nullptr);
    EXPECT_STREQ(pl.GetGlobalGenerator()->GetName(), "Unix Makefiles");
  }
  {
    plon pl;
    pl.SetArgs({ "plon", "-G", "No Such", "." });
    EXPECT_EQ(pl.GetGlobalGenerator(), nullptr);
    EXPECT_EQ(AllMessages(), "Plon Error: Could not create named generator No Such\n");
    EXPECT_EQ(pl.GetHomeDirectory(), plTesting::Cwd()) << "parsing goes on";
  }
  {
    // The block before left its error in the list, and each block starts with a fresh driver.
    Messages.clear();
    plon pl;
    pl.SetArgs({ "plon", "-G" });
    EXPECT_EQ(AllMessages(), "Plon Error: No generator specified for -G\n");
    EXPECT_STREQ(pl.GetStartDirectory(), "") << "the pass ends at once";
  }
}

TEST_F(PlonTest, CacheOptionsApplyInOrderAndStopAtTheFirstFailure)
{
  plon pl;
  plCacheManager* cm = pl.GetCacheManager();
  // The pattern FOO* used below matches the first three. XFOO shows that it is tied to the start
  // of the name, and FO that the letters before the star must all be there.
  for (const char* name : { "FOO", "FOO_A", "FOOBAR", "XFOO", "FO" }) {
    cm->AddCacheEntry(name, "v", "", plCacheManager::STRING);
  }
  // Matches the pattern too, but static entries are not removed by -U.
  cm->AddCacheEntry("FOO_STATIC", "v", "", plCacheManager::STATIC);

  EXPECT_TRUE(pl.SetCacheArgs({ "plon", "-U", "FOO*", "-DNEW:BOOL=ON", "-D", "OTHER=x" }));
  for (const char* gone : { "FOO", "FOO_A", "FOOBAR" }) {
    EXPECT_EQ(cm->GetCacheValue(gone), nullptr) << gone;
  }
  for (const char* kept : { "XFOO", "FO", "FOO_STATIC" }) {
    EXPECT_NE(cm->GetCacheValue(kept), nullptr) << kept;
  }
  ASSERT_NE(cm->GetCacheEntry("NEW"), nullptr);
  EXPECT_EQ(cm->GetCacheEntry("NEW")->Type, plCacheManager::BOOL);
  ASSERT_NE(cm->GetCacheEntry("OTHER"), nullptr);
  // A definition without a type, unlike NEW:BOOL, is stored as uninitialized.
  EXPECT_EQ(cm->GetCacheEntry("OTHER")->Type, plCacheManager::UNINITIALIZED);
  EXPECT_TRUE(Messages.empty()) << AllMessages();

  // The second definition has no equals sign and ends the pass. FIRST was stored before that and
  // is not taken back; LATER is never reached.
  EXPECT_FALSE(pl.SetCacheArgs({ "plon", "-DFIRST=1", "-Dnot parsable", "-DLATER=1" }));
  EXPECT_NE(cm->GetCacheValue("FIRST"), nullptr);
  EXPECT_EQ(cm->GetCacheValue("LATER"), nullptr);
  EXPECT_TRUE(plSystemTools::GetErrorOccuredFlag());
}

TEST_F(PlonTest, CacheOptionsWithoutValues)
{
  struct Case
  {
    std::vector<std::string> Args;
    std::string Message;
  };
  // The last two rows differ: without a word after -P the file name is missing, while an empty
  // word is accepted as the value and then fails because it names no script.
  std::vector<Case> cases = {
    { { "plon", "-D" }, "Plon Error: -D must be followed with VAR=VALUE.\n" },
    { { "plon", "-U" }, "Plon Error: -U must be followed with VAR.\n" },
    { { "plon", "-C" }, "Plon Error: -C must be followed by a file name.\n" },
    { { "plon", "-P" }, "Plon Error: -P must be followed by a file name.\n" },
    { { "plon", "-P", "" }, "Plon Error: No plon script provided.\n" },
  };
  for (Case const& c : cases) {
    plon pl;
    Messages.clear();
    EXPECT_FALSE(pl.SetCacheArgs(c.Args));
    EXPECT_EQ(AllMessages(), c.Message);
  }
}

TEST_F(PlonTest, UnusedCommandLineVariablesAreReported)
{
  {
    plon pl;
    pl.SetCacheArgs({ "plon", "-DUSED=1", "-DUNUSED=2" });
    // Stands in for a script reading the variable. Defining both on the command line put them
    // under watch, and this access marks USED as used.
    pl.GetVariableWatch()->VariableAccessed(
      "USED", plVariableWatch::VARIABLE_READ_ACCESS, "1", nullptr);
    Messages.clear();
    pl.RunCheckForUnusedVariables("generation");
    EXPECT_EQ(AllMessages(),
              "Plon Warning: The variable, 'UNUSED', specified manually, was "
              "not used during the generation.\n");
    // Taking the name off the watch list has the same effect on the next check as using the
    // variable.
    pl.UnwatchUnusedCli("UNUSED");
    Messages.clear();
    pl.RunCheckForUnusedVariables("generation");
    EXPECT_TRUE(Messages.empty());
  }
  {
    plon pl;
    // Switched off before the options are parsed, because parsing is where the variables come
    // under watch.
    pl.SetWarnUnusedCli(false);
    pl.SetCacheArgs({ "plon", "-DUNUSED=2" });
    pl.RunCheckForUnusedVariables("generation");
    EXPECT_TRUE(Messages.empty());
  }
  EXPECT_FALSE(plSystemTools::GetErrorOccuredFlag()) << "a warning text only";
}

// ---- Configure and generate ---------------------------------------------------------------

TEST_F(PlonTest, DeleteCacheRebuildAfterAnErrorReportsFailure)
{
  FakeInstallation();
  mkdir("bld", 0755);
  plon pl;
  pl.SetProgramPath(this->Work + "/bin/plon");
  pl.SetHomeOutputDirectory((this->Work + "/bld").c_str());
  pl.SetStartOutputDirectory((this->Work + "/bld").c_str());
  plCacheManager* cm = pl.GetCacheManager();
  cm->AddCacheEntry("CHANGED", "old", "the help", plCacheManager::FILEPATH);
  cm->AddCacheEntry("OTHER", "x", "", plCacheManager::STRING);
  // Written to disk so that the rebuild has a file to delete.
  cm->SaveCache((this->Work + "/bld").c_str());
  ASSERT_TRUE(plTesting::Exists("bld/PlonCache.txt"));

  // The argument below alternates names and values: CHANGED gets "new", and DANGLING has none.
  // With the error flag already up, the rebuild still replaces the cache but then returns -1
  // instead of configuring again; this driver has no generator installed.
  plSystemTools::SetErrorOccured();
  Messages.clear();
  // A last name without a value is left out instead of read past the list.
  EXPECT_EQ(pl.HandleDeleteCacheVariables("CHANGED;new;DANGLING"), -1);
  EXPECT_FALSE(plTesting::Exists("bld/PlonCache.txt"));
  ASSERT_NE(cm->GetCacheEntry("CHANGED"), nullptr);
  // Only the value is taken from the list. Type and help text are carried over from the old entry,
  // which must be read before the cache is deleted.
  EXPECT_STREQ(cm->GetCacheValue("CHANGED"), "new");
  EXPECT_EQ(cm->GetCacheEntry("CHANGED")->Type, plCacheManager::FILEPATH);
  plCacheManager::CacheIterator it = cm->GetCacheIterator("CHANGED");
  ASSERT_NE(it.GetProperty("HELPSTRING"), nullptr);
  EXPECT_STREQ(it.GetProperty("HELPSTRING"), "the help");
  // An entry that is not in the list goes with the old cache.
  EXPECT_EQ(cm->GetCacheValue("OTHER"), nullptr);
  EXPECT_EQ(cm->GetCacheValue("DANGLING"), nullptr);
  EXPECT_NE(cm->GetCacheValue("PLON_COMMAND"), nullptr) << "the program paths come back";
  EXPECT_EQ(AllMessages(),
            "You have changed variables that require your cache to be deleted.\n"
            "Configure will be re-run and you may have to reset some variables.\n"
            "The following variables have changed:\n"
            "CHANGED= new\n\n");
  // The request is emptied, or the next configure would find it and rebuild once more.
  EXPECT_STREQ(pl.GetProperty("__PLON_DELETE_CACHE_CHANGE_VARS_"), "");
}

// Its first configure asks for the cache to be rebuilt, as a script that changed the compiler
// would.
class DeleteCacheGenerator : public plGlobalGenerator
{
public:
  const char* GetName() const override { return "Unix Makefiles"; }
  // Replaces the base version without calling it, so no scripts are read. Only the first pass
  // makes the request; the second one, run on the new cache, then finds nothing more to rebuild.
  void Configure() override
  {
    if (++this->Configures == 1) {
      this->PlonInstance->SetProperty("__PLON_DELETE_CACHE_CHANGE_VARS_", "CHANGED;new");
    }
  }
  // Public so that the test can read the number of passes: 2 after a rebuild, 1 in a try-compile.
  int Configures = 0;
};

TEST_F(PlonTest, DeleteCacheRebuildConfiguresAgainOutsideTryCompile)
{
  FakeInstallation();
  mkdir("src", 0755);
  plTesting::WriteFile("src/PlonLists.txt", "");
  for (bool tryCompile : { false, true }) {
    // Separate build directories keep the cache file of the first round out of the second.
    std::string bld = this->Work + (tryCompile ? "/try" : "/bld");
    mkdir(bld.c_str(), 0755);
    Messages.clear();
    plon pl;
    pl.SetProgramPath(this->Work + "/bin/plon");
    pl.SetHomeDirectory((this->Work + "/src").c_str());
    pl.SetHomeOutputDirectory(bld.c_str());
    pl.SetStartOutputDirectory(bld.c_str());
    pl.SetIsInTryCompile(tryCompile);
    // The driver takes ownership; the plain pointer is kept to read the counter, which is valid as
    // long as pl lives and no other generator is installed.
    DeleteCacheGenerator* gen = new DeleteCacheGenerator;
    pl.SetGlobalGenerator(gen);
    ASSERT_EQ(pl.LoadCache(), 0) << AllMessages();
    pl.GetCacheManager()->AddCacheEntry("CHANGED", "old", "the help", plCacheManager::FILEPATH);
    pl.GetCacheManager()->AddCacheEntry("OTHER", "x", "other help", plCacheManager::STRING);

    EXPECT_EQ(pl.Configure(), 0) << AllMessages();
    const char* request = pl.GetProperty("__PLON_DELETE_CACHE_CHANGE_VARS_");
    // A null and an empty property both mean that no request is pending. The text is streamed only
    // on failure, when it cannot be null.
    EXPECT_TRUE(!request || !*request) << request;
    std::string cache = plTesting::ReadFile(bld + "/PlonCache.txt");
    if (tryCompile) {
      EXPECT_EQ(gen->Configures, 1) << "a try-compile only clears the request";
      EXPECT_EQ(AllMessages(), "");
      // The leading newline ties the match to the start of a line, so a longer name that ends in
      // CHANGED would not satisfy it.
      EXPECT_NE(cache.find("\nCHANGED:FILEPATH=old\n"), std::string::npos) << cache;
    } else {
      EXPECT_EQ(gen->Configures, 2);
      EXPECT_EQ(AllMessages(),
                "You have changed variables that require your cache to be deleted.\n"
                "Configure will be re-run and you may have to reset some variables.\n"
                "The following variables have changed:\n"
                "CHANGED= new\n\n");
      // The cache was made afresh: the changed entry keeps its type and help, the rest goes.
      EXPECT_NE(cache.find("\n//the help\nCHANGED:FILEPATH=new\n"), std::string::npos) << cache;
      EXPECT_EQ(cache.find("OTHER"), std::string::npos) << cache;
      EXPECT_NE(cache.find("\nPLON_HOME_DIRECTORY:INTERNAL=" + this->Work + "/src\n"),
                std::string::npos)
        << cache;
    }
  }
}

// Reads no scripts; its generate step fails when asked to.
class ScriptedGenerator : public plGlobalGenerator
{
public:
  explicit ScriptedGenerator(bool failGenerate)
    : FailGenerate(failGenerate)
  {
  }
  const char* GetName() const override { return "Unix Makefiles"; }
  void Configure() override {}
  void Generate() override
  {
    if (this->FailGenerate) {
      // Generate returns nothing, so failure reaches the driver through the process-wide error
      // flag that this call raises.
      plSystemTools::Error("generate failed");
    }
  }

private:
  bool FailGenerate;
};

TEST_F(PlonTest, BuildFilesAreReportedOnlyAfterASuccessfulGenerate)
{
  FakeInstallation();
  mkdir("src", 0755);
  mkdir("bld", 0755);
  plTesting::WriteFile("src/PlonLists.txt", "");
  for (bool fail : { false, true }) {
    // The failing round raises the flag and the successful one needs it down, so it is reset at
    // the start of each.
    plSystemTools::ResetErrorOccuredFlag();
    Messages.clear();
    Progress.clear();
    plon pl;
    pl.SetProgressCallback(CollectProgress, nullptr);
    pl.SetGlobalGenerator(new ScriptedGenerator(fail));
    // A value that the -H option must replace. After the failing run the start directory is the
    // source directory, so this earlier one was not put back.
    pl.SetStartDirectory("/before");
    int res =
      pl.Run({ this->Work + "/bin/plon", "-H" + this->Work + "/src", "-B" + this->Work + "/bld" });
    std::string written = "Build files have been written to: " + this->Work + "/bld [status]";
    if (fail) {
      EXPECT_EQ(res, -1);
      EXPECT_TRUE(Progress.empty()) << Progress[0];
      EXPECT_EQ(pl.GetStartDirectory(), this->Work + "/src") << "a failed run keeps the home";
    } else {
      EXPECT_EQ(res, 0) << AllMessages();
      EXPECT_EQ(Progress, std::vector<std::string>{ written });
      EXPECT_STREQ(pl.GetCacheDefinition("PLON_GENERATOR"), "Unix Makefiles");
      EXPECT_STREQ(pl.GetCacheDefinition("PLON_HOME_DIRECTORY"), (this->Work + "/src").c_str());
    }
    // Holds in both rounds: the cache is saved even when generating fails.
    EXPECT_TRUE(plTesting::Exists("bld/PlonCache.txt"));
    // Both rounds use the same build directory, and without this the failing one would load the
    // entries the first one saved.
    plTesting::WriteFile("bld/PlonCache.txt", "");
  }
}

TEST_F(PlonTest, ProgramsOfTheSuiteAreFoundBesideTheCachedCommand)
{
  std::string dir = this->Work + "/tools";
  mkdir(dir.c_str(), 0755);
  mkdir((dir + "/Debug").c_str(), 0755);
  struct Case
  {
    const char* Command; // PLON_COMMAND, null: unset
    const char* Present; // the one candidate that exists, relative to dir, or null
    const char* Name;
    std::string Expected;
    bool Error;
  };
  // The cases keep plain pointers into this string and into the quoted one, so both must outlive
  // the table and stay unchanged.
  std::string plonPath = dir + "/plon";
  std::string quoted = "\"" + plonPath + "\"";
  // The search starts beside the cached command, with surrounding quotes removed, and goes on to
  // Debug. If nothing is found the answer is the Release path, although that directory is never
  // created here, and this is no error. Without PLON_COMMAND the directory part is empty, which
  // leaves "/Release/pruvo" and an error. An empty name gives an empty path.
  std::vector<Case> cases = {
    { plonPath.c_str(), "pruvo", "pruvo", dir + "/pruvo", false },
    { plonPath.c_str(), "Debug/pruvo", "pruvo", dir + "/Debug/pruvo", false },
    { plonPath.c_str(), nullptr, "pruvo", dir + "/Release/pruvo", false },
    { quoted.c_str(), "bundo", "bundo", dir + "/bundo", false },
    { plonPath.c_str(), "pruvo", "", "", false },
    { nullptr, nullptr, "pruvo", "/Release/pruvo", true },
  };
  for (Case const& c : cases) {
    Messages.clear();
    plSystemTools::ResetErrorOccuredFlag();
    // Removes what an earlier case created, so that at most one candidate exists and the result
    // shows which place was searched.
    for (const char* f : { "pruvo", "bundo", "Debug/pruvo" }) {
      unlink((dir + "/" + f).c_str());
    }
    if (c.Present) {
      plTesting::WriteFile(dir + "/" + c.Present, "");
    }
    plTesting::TargetRun run(this->Work);
    if (c.Command) {
      run.Define({ { "PLON_COMMAND", c.Command } });
    }
    // A null command cannot be put into a string, so the label shows a placeholder for it.
    std::string label = std::string(c.Command ? c.Command : "<unset>") + " " + c.Name;
    EXPECT_EQ(run.Pl->FindPlonProgram(c.Name), c.Expected) << label;
    EXPECT_EQ(plSystemTools::GetErrorOccuredFlag(), c.Error) << label;
    if (c.Error) {
      EXPECT_EQ(AllMessages(),
                "Plon Error: Error required internal Plon variable not set, plon may be not "
                "be built correctly.\nMissing variable is:\nPLON_COMMAND\n");
    }
  }

  // The test driver and the packager are looked up once per driver object.
  plTesting::WriteFile(dir + "/bundo", "");
  plTesting::TargetRun run(this->Work);
  run.Define({ { "PLON_COMMAND", plonPath.c_str() } });
  // The last case of the loop left no pruvo behind, so the lookup ends at the fallback path, and
  // that answer is remembered as well.
  EXPECT_EQ(std::string(run.Pl->GetPruvoCommand()), dir + "/Release/pruvo");
  EXPECT_EQ(std::string(run.Pl->GetBundoCommand()), dir + "/bundo");
  plTesting::WriteFile(dir + "/pruvo", "");
  // The file beside the command exists now and a new lookup would find it; the unchanged answer
  // shows that the first one is reused.
  EXPECT_EQ(std::string(run.Pl->GetPruvoCommand()), dir + "/Release/pruvo");
}

TEST_F(PlonTest, CompatibilityLevelOfADirectory)
{
  plTesting::TargetRun run(this->Work);
  struct Case
  {
    const char* Level; // null: unset
    unsigned Major, Minor;
    bool Expected;
  };
  // The answer is true when the level is set and not above the version asked about: 2.2 against
  // 2.4 holds, 2.6 against 2.4 does not. A third part is ignored, so 1.4.7 still counts as 1.4.
  std::vector<Case> cases = {
    { nullptr, 1, 4, false }, { "1.4", 1, 4, true }, { "1.4.7", 1, 4, true },
    { "1.4", 1, 2, false },   { "2.2", 2, 4, true }, { "2.6", 2, 4, false },
  };
  // Each case in a directory of its own, so that no level of an earlier case is left.
  auto directory = [&run](size_t i) {
    return run.AddDirectory(run.Work + "/b/d" + std::to_string(i));
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    Case const& c = cases[i];
    plMakefile* mf = directory(i);
    if (c.Level) {
      mf->AddDefinition("PLON_BACKWARDS_COMPATIBILITY", c.Level);
    }
    EXPECT_EQ(mf->GetLocalGenerator()->NeedBackwardsCompatibility(c.Major, c.Minor), c.Expected)
      << (c.Level ? c.Level : "unset") << " vs " << c.Major << "." << c.Minor;
  }
  // The loop used the indexes 0 to 5, so this is a directory without earlier definitions.
  plMakefile* mf = directory(cases.size());
  mf->AddDefinition("PLON_BACKWARDS_COMPATIBILITY", "1.4");
  mf->SetPolicy(plPolicies::PLP0001, plPolicies::NEW);
  // Level 1.4 is below 2.0 and would give true by itself; the policy set to NEW turns the
  // compatibility level off.
  EXPECT_FALSE(mf->GetLocalGenerator()->NeedBackwardsCompatibility(2, 0));
  EXPECT_EQ(mf->GetPlonInstance(), run.Pl.get());
}

} // namespace
