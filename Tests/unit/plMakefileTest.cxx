// The directory interpreter: its defaults, variables and scopes, block recorders, policy stack,
// script reading and command execution, with a bare interpreter and with a driver.
#include "plMakefile.h"

#include "plCacheManager.h"
#include "plCommand.h"
#include "plExecutionStatus.h"
#include "plFunctionBlocker.h"
#include "plGlobalGenerator.h"
#include "plInstallGenerator.h"
#include "plLocalGenerator.h"
#include "plPolicies.h"
#include "plSourceGroup.h"
#include "plSystemTools.h"
#include "plTargetTestSupport.h"
#include "plTestGenerator.h"
#include "plTestSupport.h"
#include "plVariableWatch.h"
#include "plon.h"

#include "hosys/SystemTools.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using plTesting::MessageLog;

// Counts destructions of prototypes and clones alike. It runs on across the tests and is not
// reset, so a test takes a snapshot first and looks at the difference, never at the absolute
// value.
int DestroyedTestCommands = 0;

// A command whose behaviour is a function, so each test states it where it is used.
class TestCommand : public plCommand
{
public:
  using Body =
    std::function<bool(TestCommand&, std::vector<std::string> const&, plExecutionStatus&)>;
  // A non-null finalPasses is what gives the command a final pass; the counter it points to is not
  // owned and must outlive every clone. The defaults make a scriptable command with no final pass
  // that is not stateless.
  TestCommand(std::string name,
              Body body,
              bool scriptable = true,
              int* finalPasses = nullptr,
              bool stateless = false)
    : Name(std::move(name))
    , Run(std::move(body))
    , Scriptable(scriptable)
    , FinalPasses(finalPasses)
    , Stateless(stateless)
  {
  }
  ~TestCommand() override { ++DestroyedTestCommands; }
  const char* GetNameOfClass() override { return "TestCommand"; }
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override
  {
    // The body receives the object that is actually running, prototype or clone. That lets it call
    // SetError or GetMakefile on the right instance, and lets a test compare its address with the
    // prototype's.
    return this->Run(*this, args, status);
  }
  plCommand* Clone() override
  {
    // The clone gets a copy of the function object, but whatever the function captured by pointer
    // or reference is still shared, as is the final pass counter. Results from several clones
    // therefore land in the same place.
    return new TestCommand(
      this->Name, this->Run, this->Scriptable, this->FinalPasses, this->Stateless);
  }
  bool IsScriptable() override { return this->Scriptable; }
  bool IsStateless() const override { return this->Stateless; }
  // FinalPass dereferences the counter without a check, so it may run only when this returns true.
  bool HasFinalPass() const override { return this->FinalPasses != nullptr; }
  void FinalPass() override { ++*this->FinalPasses; }
  // The pointer is into the Name member and dies with the command, so code that keeps the name
  // past the call has to copy it.
  const char* GetName() override { return this->Name.c_str(); }
  const char* GetTerseDocumentation() override { return ""; }
  const char* GetFullDocumentation() override { return ""; }

private:
  std::string Name;
  Body Run;
  bool Scriptable;
  int* FinalPasses;
  bool Stateless;
};

// Takes every call until one named "tend" closes it; matches only when told so.
class TestBlocker : public plFunctionBlocker
{
public:
  // With a null list the calls are swallowed without being noted, which is enough for tests that
  // only look at how recorders are opened and closed.
  TestBlocker(std::vector<std::string>* recorded, bool matches)
    : Recorded(recorded)
    , Matches(matches)
  {
  }
  bool IsFunctionBlocked(const plListFileFunction& lff, plMakefile& mf, plExecutionStatus&) override
  {
    if (lff.Name == "tend") {
      // Removal hands ownership back, so this object is destroyed when the function returns. No
      // member may be touched after this point; the return value is a constant for that reason.
      std::unique_ptr<plFunctionBlocker> self(mf.RemoveFunctionBlocker(this, lff));
      return true;
    }
    if (this->Recorded) {
      // Only the name is kept, as spelled in the script and without arguments, so two calls rec(1)
      // and rec(2) are recorded as rec twice.
      this->Recorded->push_back(lff.Name);
    }
    return true;
  }
  // The answer decides whether the closing call counts as matching. False leads to the
  // mis-matching arguments warning, but the recorder is removed either way.
  bool ShouldRemove(const plListFileFunction&, plMakefile&) override { return this->Matches; }

private:
  std::vector<std::string>* Recorded;
  bool Matches;
};

// Counts its own destruction, for ownership checks.
class CountingBlocker : public plFunctionBlocker
{
public:
  explicit CountingBlocker(int* deleted)
    : Deleted(deleted)
  {
  }
  // The counter is written through a pointer, so it must be declared outside the scope in which
  // the interpreter holding this recorder dies.
  ~CountingBlocker() override { ++*this->Deleted; }
  bool IsFunctionBlocked(const plListFileFunction&, plMakefile&, plExecutionStatus&) override
  {
    // Returning false lets the call go on to be executed, so this recorder has no effect besides
    // being owned.
    return false;
  }

private:
  int* Deleted;
};

// Brackets make empty elements and embedded semicolons visible: {"x;y", ""} gives "[x;y][]", while
// an empty list gives "". A plain separator could not tell no argument from one empty argument.
std::string Join(std::vector<std::string> const& v)
{
  std::string r;
  for (std::string const& s : v) {
    r += "[" + s + "]";
  }
  return r;
}

// ---- A bare interpreter --------------------------------------------------------------------

class plMakefileBare : public plTesting::CoreScratchDirTest
{
protected:
  plMakefileBare()
    : CoreScratchDirTest("plMakefileBare")
  {
  }
};

TEST_F(plMakefileBare, DefaultsOfANewInterpreter)
{
  // No driver or generator is attached, so the values checked here come from the constructor
  // alone.
  plMakefile mf;
  struct
  {
    const char* Name;
    const char* Value;
  } const cases[] = {
    { "UNIX", "1" },
    { "PLON_HOST_UNIX", "1" },
    { "PLON_MAJOR_VERSION", "2" },
    { "PLON_MINOR_VERSION", "8" },
    { "PLON_PATCH_VERSION", "4" },
    { "PLON_TWEAK_VERSION", "0" },
    { "PLON_VERSION", "2.8.4" },
    { "PLON_FILES_DIRECTORY", "/PlonFiles" },
  };
  for (auto const& c : cases) {
    // A missing default ends the test here with its name, before the null pointer reaches the
    // comparison.
    ASSERT_NE(mf.GetDefinition(c.Name), nullptr) << c.Name;
    EXPECT_STREQ(mf.GetDefinition(c.Name), c.Value) << c.Name;
  }
  // The flags start as a single space and not as an empty string.
  EXPECT_STREQ(mf.GetDefineFlags(), " ");
  EXPECT_EQ(Join(mf.GetSourceExtensions()), "[c][C][c++][cc][cpp][cxx][m][M][mm]");
  EXPECT_EQ(Join(mf.GetHeaderExtensions()), "[h][hh][h++][hm][hpp][hxx][in][txx]");
  // Without a driver these four lookups give null, so code that can run on a bare interpreter has
  // to check them before use.
  EXPECT_EQ(mf.GetPlonInstance(), nullptr);
  EXPECT_EQ(mf.GetVariableWatch(), nullptr);
  EXPECT_EQ(mf.GetCacheManager(), nullptr);
  EXPECT_EQ(mf.GetPolicies(), nullptr);
  EXPECT_FALSE(mf.NeedBackwardsCompatibility(2, 4));
  EXPECT_TRUE(mf.GetSourceGroups().empty());
}

TEST_F(plMakefileBare, DirectorySetters)
{
  plMakefile mf;
  // Set beforehand to show that SetHomeDirectory fills in the current source directory only when
  // it has no value yet.
  mf.AddDefinition("PLON_CURRENT_SOURCE_DIR", "/kept");
  // The backslash becomes a slash, but the path stays relative; only the start directories below
  // are made absolute.
  mf.SetHomeDirectory("rel\\top");
  EXPECT_STREQ(mf.GetHomeDirectory(), "rel/top");
  EXPECT_STREQ(mf.GetDefinition("PLON_SOURCE_DIR"), "rel/top");
  EXPECT_STREQ(mf.GetDefinition("PLON_CURRENT_SOURCE_DIR"), "/kept");

  mf.SetHomeOutputDirectory("/b/top");
  EXPECT_STREQ(mf.GetDefinition("PLON_BINARY_DIR"), "/b/top");
  // Nothing had set this variable before, so unlike the source side it takes the home output
  // directory.
  EXPECT_STREQ(mf.GetDefinition("PLON_CURRENT_BINARY_DIR"), "/b/top");

  // Setting the start directory collapses the path against the working directory and replaces the
  // current source directory unconditionally: the value /kept, which survived the home directory,
  // is gone afterwards.
  mf.SetStartDirectory("sub/../src");
  EXPECT_EQ(std::string(mf.GetStartDirectory()), this->Work + "/src");
  EXPECT_EQ(std::string(mf.GetDefinition("PLON_CURRENT_SOURCE_DIR")), this->Work + "/src");

  mf.SetStartOutputDirectory("out/a/b/c");
  // The whole chain of missing parents is created, not just the last component.
  EXPECT_TRUE(plsys::SystemTools::FileIsDirectory((this->Work + "/out/a/b/c").c_str()));
  EXPECT_EQ(std::string(mf.GetDefinition("PLON_CURRENT_BINARY_DIR")), this->Work + "/out/a/b/c");

  // A directory that cannot be made still sets the field and the variable.
  plTesting::WriteFile(this->Work + "/afile", "x");
  // afile is a regular file, so no directory can be created beneath it.
  mf.SetStartOutputDirectory("afile/sub");
  EXPECT_EQ(std::string(mf.GetStartOutputDirectory()), this->Work + "/afile/sub");
  EXPECT_EQ(std::string(mf.GetDefinition("PLON_CURRENT_BINARY_DIR")), this->Work + "/afile/sub");
}

TEST_F(plMakefileBare, PlatformIs64Bit)
{
  // Only the leading number counts. "8abc" and " 8" read as 8 and pass, while "x8" and "" hold no
  // leading number and fail. The null entry stands for a variable that was never set.
  struct
  {
    const char* Value;
    bool Expected;
  } const cases[] = { { "8", true }, { "8abc", true }, { " 8", true },    { "4", false },
                      { "", false }, { "x8", false },  { nullptr, false } };
  for (auto const& c : cases) {
    // A new interpreter for each case, so that the unset case does not see a value left by an
    // earlier one.
    plMakefile mf;
    if (c.Value) {
      mf.AddDefinition("PLON_SIZEOF_VOID_P", c.Value);
    }
    EXPECT_EQ(mf.PlatformIs64Bit(), c.Expected) << (c.Value ? c.Value : "(unset)");
  }
}

TEST_F(plMakefileBare, SetAndUnsetValues)
{
  plMakefile mf;
  mf.AddDefinition("EMPTY", "");
  // IsSet looks at the value and refuses empty text and a -NOTFOUND ending. IsDefinitionSet asks
  // only whether the name is bound, so both EMPTY and MISSING pass it.
  mf.AddDefinition("MISSING", "lib-NOTFOUND");
  mf.AddDefinition("FLAG", true);
  // The cast picks the text overload; a plain nullptr would not say which one is meant. Afterwards
  // the name reads as undefined, not as empty text.
  mf.AddDefinition("NULLED", static_cast<const char*>(nullptr));
  EXPECT_TRUE(mf.IsDefinitionSet("EMPTY"));
  EXPECT_STREQ(mf.GetDefinition("EMPTY"), "");
  EXPECT_FALSE(mf.IsSet("EMPTY"));
  EXPECT_FALSE(mf.IsSet("MISSING"));
  EXPECT_TRUE(mf.IsDefinitionSet("MISSING"));
  EXPECT_STREQ(mf.GetDefinition("FLAG"), "ON");
  EXPECT_TRUE(mf.IsOn("FLAG"));
  EXPECT_FALSE(mf.IsOn("NOPE"));
  EXPECT_EQ(mf.GetDefinition("NULLED"), nullptr);
  EXPECT_STREQ(mf.GetSafeDefinition("NOPE"), "");

  // Setting a variable to its own value must not read freed text.
  mf.AddDefinition("SELF", "value");
  // GetDefinition returns a pointer into the stored value, so the argument aliases the text that
  // the call is about to replace.
  mf.AddDefinition("SELF", mf.GetDefinition("SELF"));
  EXPECT_STREQ(mf.GetDefinition("SELF"), "value");

  mf.RemoveDefinition("FLAG");
  EXPECT_EQ(mf.GetDefinition("FLAG"), nullptr);
  EXPECT_FALSE(mf.IsDefinitionSet("FLAG"));

  std::vector<std::string> names = mf.GetDefinitions();
  // Callers may rely on the sorted order, and a removed name must not linger in the list.
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_NE(std::find(names.begin(), names.end(), "EMPTY"), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), "FLAG"), names.end());
}

TEST_F(plMakefileBare, GetRequiredDefinitionReportsAMissingVariable)
{
  MessageLog log;
  plMakefile mf;
  // The result is empty text and not null, so a caller can go on using it; the failure is visible
  // only through the message and the error flag.
  EXPECT_STREQ(mf.GetRequiredDefinition("NOT_THERE"), "");
  EXPECT_TRUE(plSystemTools::GetErrorOccuredFlag());
  EXPECT_NE(log.All().find("Missing variable is:\nNOT_THERE"), std::string::npos) << log.All();
}

TEST_F(plMakefileBare, ScopesHideAndRestore)
{
  plMakefile mf;
  mf.AddDefinition("OUTER", "o");
  mf.AddDefinition("BOTH", "outer");
  mf.PushScope();
  EXPECT_STREQ(mf.GetDefinition("OUTER"), "o");
  mf.AddDefinition("BOTH", "inner");
  mf.AddDefinition("INNER", "i");
  // The removal is recorded in the inner scope, where it hides the outer value. The outer binding
  // itself is untouched and shows again after the pop.
  mf.RemoveDefinition("OUTER");
  EXPECT_EQ(mf.GetDefinition("OUTER"), nullptr);
  EXPECT_STREQ(mf.GetDefinition("BOTH"), "inner");
  mf.PopScope();
  EXPECT_STREQ(mf.GetDefinition("OUTER"), "o");
  EXPECT_STREQ(mf.GetDefinition("BOTH"), "outer");
  EXPECT_EQ(mf.GetDefinition("INNER"), nullptr);
  // The directory's own scope is never closed.
  mf.PopScope();
  // The second pop has no matching push and must leave the variables in place.
  EXPECT_STREQ(mf.GetDefinition("OUTER"), "o");
}

TEST_F(plMakefileBare, InitializedNamesFollowTheScopes)
{
  plMakefile mf;
  mf.AddDefinition("BEFORE", "1");
  mf.PushScope();
  // Initialized names are visible from the scopes opened inside, here one level deep and for LOCAL
  // two levels deep.
  EXPECT_TRUE(mf.VariableInitialized("BEFORE"));
  mf.AddDefinition("LOCAL", "1");
  // Unsetting a name that was never bound still counts as initializing it, because the script has
  // made a deliberate statement about it.
  mf.RemoveDefinition("REMOVED");
  EXPECT_TRUE(mf.VariableInitialized("LOCAL"));
  EXPECT_TRUE(mf.VariableInitialized("REMOVED"));
  mf.PushScope();
  EXPECT_TRUE(mf.VariableInitialized("LOCAL"));
  mf.PopScope();
  mf.PopScope();
  EXPECT_TRUE(mf.VariableInitialized("BEFORE"));
  // A name bound in the closed scope stays there; a name only unset there comes along.
  EXPECT_FALSE(mf.VariableInitialized("LOCAL"));
  EXPECT_TRUE(mf.VariableInitialized("REMOVED"));
  EXPECT_FALSE(mf.VariableInitialized("NEVER"));

  mf.MarkVariableAsUsed("SEEN");
  mf.PushScope();
  EXPECT_TRUE(mf.VariableUsed("SEEN"));
  mf.MarkVariableAsUsed("INSIDE");
  mf.PopScope();
  // Use marks travel outwards when a scope closes, unlike bindings. A variable read only inside a
  // function therefore still counts as used in the caller.
  EXPECT_TRUE(mf.VariableUsed("INSIDE"));
}

TEST_F(plMakefileBare, RaiseScopeSetsTheEnclosingScope)
{
  plMakefile mf;
  mf.AddDefinition("V", "old");
  mf.AddDefinition("GONE", "here");
  mf.PushScope();
  // Raising writes to the enclosing scope and leaves the current one alone. A null value unsets
  // the name there instead of storing empty text.
  mf.RaiseScope("V", "new");
  mf.RaiseScope("GONE", nullptr);
  mf.RaiseScope("", "ignored");
  // The function itself still sees what it saw.
  EXPECT_STREQ(mf.GetDefinition("V"), "old");
  EXPECT_STREQ(mf.GetDefinition("GONE"), "here");
  mf.PopScope();
  EXPECT_STREQ(mf.GetDefinition("V"), "new");
  EXPECT_EQ(mf.GetDefinition("GONE"), nullptr);
}

TEST_F(plMakefileBare, RaiseScopeAtTheTopWarns)
{
  MessageLog log;
  plMakefile mf;
  // Home and start directory are the same, which is why the message below can name the script as
  // plain PlonLists.txt.
  mf.SetHomeDirectory(this->Work);
  mf.SetStartDirectory(this->Work);
  mf.RaiseScope("TOP", "x");
  EXPECT_EQ(mf.GetDefinition("TOP"), nullptr);
  // No call is being executed, so the location has neither a line number nor a command name.
  EXPECT_EQ(log.All(),
            "Plon Warning (dev) in PlonLists.txt:\n"
            "  Cannot set \"TOP\": current scope has no parent.\n"
            "This warning is for project developers.  Use -Wno-dev to suppress "
            "it.\n");
  // A developer warning leaves the error flag clear, so it cannot make a run fail by itself.
  EXPECT_FALSE(plSystemTools::GetErrorOccuredFlag());
}

TEST_F(plMakefileBare, CopyContinuesFromTheInnermostScope)
{
  plMakefile mf;
  mf.AddDefinition("TOP", "t");
  mf.AddDefinition("SHADOW", "outer");
  mf.PushScope();
  mf.AddDefinition("FN", "f");
  mf.AddDefinition("SHADOW", "inner");
  mf.PushPolicy();
  mf.SetPolicy(plPolicies::PLP0005, plPolicies::NEW);
  mf.AddMacro("m1", "m1(a)");
  {
    // The copy flattens what is visible into one scope: TOP from the outer scope, FN from the
    // inner one, and for SHADOW the inner value, since that is what a lookup would have found.
    plMakefile copy(mf);
    EXPECT_STREQ(copy.GetDefinition("TOP"), "t");
    EXPECT_STREQ(copy.GetDefinition("FN"), "f");
    EXPECT_STREQ(copy.GetDefinition("SHADOW"), "inner");
    EXPECT_EQ(copy.GetInternals().VariableScopes.size(), 1u);
    EXPECT_TRUE(copy.GetCallStack().empty());
    // Policy settings are not carried over. The source has PLP0005 at NEW, yet the copy answers
    // with the default.
    EXPECT_EQ(copy.GetPolicyStatus(plPolicies::PLP0005), plPolicies::WARN);
    std::string macros;
    copy.GetListOfMacros(macros);
    EXPECT_EQ(macros, "m1");
    // A single scope: popping it is refused.
    copy.PopScope();
    EXPECT_STREQ(copy.GetDefinition("FN"), "f");
  }
  // Both scopes opened above are closed by hand, because a policy stack left unbalanced is
  // reported when the interpreter is destroyed.
  mf.PopPolicy();
  mf.PopScope();
}

TEST_F(plMakefileBare, CopyDoesNotShareOpenRecorders)
{
  int deleted = 0;
  {
    plMakefile mf;
    // The interpreter owns the recorder from here on. If the copy held the same pointer, it would
    // free it first and the count after the inner block would be 1.
    mf.AddFunctionBlocker(new CountingBlocker(&deleted));
    {
      plMakefile copy(mf);
    }
    EXPECT_EQ(deleted, 0);
  }
  EXPECT_EQ(deleted, 1);
}

TEST_F(plMakefileBare, UnbalancedPolicyStackIsReportedOnceAtDestruction)
{
  MessageLog log;
  {
    plMakefile mf;
    mf.PushPolicy();
    mf.PushPolicy();
  }
  // Two scopes were left open, but the destructor reports the imbalance and not each scope.
  EXPECT_EQ(log.Count("Internal Plon Error, Policy Stack has not been popped properly"), 1u);
  EXPECT_TRUE(plSystemTools::GetErrorOccuredFlag());
  log.Clear();
  {
    plMakefile balanced;
  }
  EXPECT_EQ(log.All(), "");
}

TEST_F(plMakefileBare, PolicyStack)
{
  MessageLog log;
  plMakefile mf;
  EXPECT_EQ(mf.GetPolicyStatus(plPolicies::PLP0011), plPolicies::WARN);
  plMakefile::PolicyMap recorded;
  mf.RecordPolicies(recorded);
  // The recorded map holds 18 entries although no policy has been set yet, so it includes the
  // defaults too.
  EXPECT_EQ(recorded.size(), 18u);

  EXPECT_TRUE(mf.SetPolicy("PLP0003", plPolicies::NEW));
  EXPECT_EQ(mf.GetPolicyStatus(plPolicies::PLP0003), plPolicies::NEW);
  // An unknown name is refused with false as well as with a message, so that a calling command can
  // fail.
  EXPECT_FALSE(mf.SetPolicy("PLP9999", plPolicies::NEW));
  EXPECT_NE(log.Flat().find("Policy \"PLP9999\" is not known to this version of Plon."),
            std::string::npos)
    << log.All();

  // A weak scope passes its settings to the first strong scope below, and no further.
  mf.PushPolicy();
  mf.PushPolicy(true);
  mf.PushPolicy(true);
  // Three scopes are open here: a strong one with two weak ones inside it. OLD is set in the
  // innermost, reaches the strong scope through the two weak ones, and still shows after two pops.
  // The third pop discards it and the default WARN is back.
  mf.SetPolicy(plPolicies::PLP0004, plPolicies::OLD);
  mf.PopPolicy();
  mf.PopPolicy();
  EXPECT_EQ(mf.GetPolicyStatus(plPolicies::PLP0004), plPolicies::OLD);
  mf.PopPolicy();
  EXPECT_EQ(mf.GetPolicyStatus(plPolicies::PLP0004), plPolicies::WARN);

  // A pop at a barrier is refused; scopes left above a barrier are closed with one error.
  log.Clear();
  mf.PushPolicyBarrier();
  // The barrier lies directly on top, so this pop has no push of its own to undo and must not
  // reach the scopes below the barrier.
  mf.PopPolicy();
  EXPECT_EQ(log.Count("plon_policy POP without matching PUSH"), 1u);
  mf.PushPolicy();
  mf.PushPolicy();
  mf.PopPolicyBarrier();
  EXPECT_EQ(log.Count("plon_policy PUSH without matching POP"), 1u);
  {
    // The guard opens a policy scope and closes it when it leaves the block. Being balanced it
    // adds no message, so the total stays at the two errors from above.
    plMakefile::PolicyPushPop guard(&mf);
  }
  EXPECT_EQ(log.Count("plon_policy"), 2u);
}

TEST_F(plMakefileBare, RecordersAndLexicalScopes)
{
  MessageLog log;
  plMakefile mf;
  plListFileFunction closing;
  closing.Name = "tend";
  // The closing call is built by hand, so its path and line must be filled in; the warning quotes
  // both next to the opening context.
  closing.FilePath = "/src/PlonLists.txt";
  closing.Line = 9;

  // A closing call whose arguments do not match warns but removes the recorder anyway.
  TestBlocker* b = new TestBlocker(nullptr, false);
  plListFileContext open;
  open.Name = "tblock";
  open.FilePath = "/src/PlonLists.txt";
  open.Line = 3;
  mf.AddFunctionBlocker(b);
  b->SetStartingContext(open);
  // Adding gave the recorder to the interpreter and removing gives it back, so the caller has to
  // free it.
  std::unique_ptr<plFunctionBlocker> back(mf.RemoveFunctionBlocker(b, closing));
  EXPECT_EQ(back.get(), b);
  EXPECT_NE(log.All().find("  A logical block opening on the line\n"
                           "\n"
                           "    /src/PlonLists.txt:3 (tblock)\n"
                           "\n"
                           "  closes on the line\n"
                           "\n"
                           "    /src/PlonLists.txt:9 (tend)\n"
                           "\n"
                           "  with mis-matching arguments.\n"),
            std::string::npos)
    << log.All();
  // The recorder is no longer listed, so a second removal yields null. The object itself is still
  // alive, since back owns it.
  EXPECT_EQ(mf.RemoveFunctionBlocker(b, closing), nullptr);

  // A recorder opened outside the current lexical scope is not found from inside it.
  log.Clear();
  TestBlocker* outer = new TestBlocker(nullptr, true);
  mf.AddFunctionBlocker(outer);
  mf.PushFunctionBlockerBarrier();
  // The barrier hides the recorder but does not drop it: the same call succeeds once the barrier
  // is gone.
  EXPECT_EQ(mf.RemoveFunctionBlocker(outer, closing), nullptr);
  // Two unclosed recorders: one error naming the inner one.
  TestBlocker* inner1 = new TestBlocker(nullptr, true);
  TestBlocker* inner2 = new TestBlocker(nullptr, true);
  open.Line = 4;
  inner1->SetStartingContext(open);
  open.Line = 5;
  inner2->SetStartingContext(open);
  mf.AddFunctionBlocker(inner1);
  mf.AddFunctionBlocker(inner2);
  // Closing the lexical scope drops inner1 and inner2 with it, so neither pointer may be used
  // after this line. The outer recorder lies below the barrier and stays.
  mf.PopFunctionBlockerBarrier();
  EXPECT_EQ(log.Count("is not closed."), 1u);
  EXPECT_NE(log.All().find("/src/PlonLists.txt:5 (tblock)"), std::string::npos) << log.All();
  EXPECT_TRUE(plSystemTools::GetErrorOccuredFlag());
  std::unique_ptr<plFunctionBlocker> o(mf.RemoveFunctionBlocker(outer, closing));
  EXPECT_EQ(o.get(), outer);
  EXPECT_EQ(log.Count("mis-matching"), 0u);

  // A quiet scope drops its recorders without a word.
  log.Clear();
  {
    plMakefile::LexicalPushPop lex(&mf);
    mf.AddFunctionBlocker(new TestBlocker(nullptr, true));
    // Quiet only changes what happens when the guard ends: the recorder is still freed, but the
    // error about an unclosed block is left out.
    lex.Quiet();
  }
  EXPECT_EQ(log.All(), "");
}

TEST_F(plMakefileBare, MacroList)
{
  plMakefile mf;
  // Old content in the output string must be replaced and not appended to, even when there are no
  // macros to list.
  std::string list = "stale";
  mf.GetListOfMacros(list);
  EXPECT_EQ(list, "");
  mf.AddMacro("zeta", "zeta()");
  mf.AddMacro("Alpha", "Alpha()");
  mf.AddMacro("beta", "beta(a)");
  mf.AddMacro("beta", "beta(b)");
  mf.AddMacro(nullptr, "x");
  mf.AddMacro("nosig", nullptr);
  mf.GetListOfMacros(list);
  // A second definition of beta adds no second entry, and calls with a null name or null signature
  // are ignored. The order is by character code, which puts the capital A before the lower-case
  // names.
  EXPECT_EQ(list, "Alpha;beta;zeta");
}

TEST_F(plMakefileBare, ScriptWithoutCommandTableStopsAtTheFirstCall)
{
  MessageLog log;
  plTesting::WriteFile("script.plon", "first(a)\nsecond(b)\n");
  plMakefile mf;
  mf.SetHomeDirectory(this->Work);
  mf.SetStartDirectory(this->Work);
  std::string full;
  // The result tells that the file was read, not that its commands succeeded; it is true even
  // though the first call ends in a fatal error. Callers have to check the error flag.
  EXPECT_TRUE(mf.ReadListFile(0, "script.plon", &full));
  EXPECT_EQ(full, this->Work + "/script.plon");
  EXPECT_EQ(log.All(),
            "Plon Error at script.plon:1 (first):\n"
            "  Unknown Plon command \"first\".\n"
            "\n");
  EXPECT_TRUE(plSystemTools::GetFatalErrorOccured());
  // Both stacks must be empty again after an aborted script, otherwise later messages would name a
  // file that is no longer being read.
  EXPECT_TRUE(mf.GetListFileStackEntries().empty());
  EXPECT_TRUE(mf.GetCallStack().empty());
}

TEST_F(plMakefileBare, ListFileStackForDisplay)
{
  plMakefile mf;
  EXPECT_EQ(mf.GetListFileStack(), "");
}

// ---- With a driver ---------------------------------------------------------------------------

class plMakefileRun : public plTesting::CoreScratchDirTest
{
protected:
  plMakefileRun()
    : CoreScratchDirTest("plMakefileRun")
  {
  }

  void SetUp() override
  {
    ASSERT_NO_FATAL_FAILURE(CoreScratchDirTest::SetUp());
    // The log is created before the driver and released after it in TearDown, so messages from
    // building or destroying the driver are still caught.
    this->Log.reset(new MessageLog);
    this->Shared.reset(new plTesting::TargetRun(this->Work));
    // These three are borrowed from Shared and become invalid as soon as it is reset.
    this->Pl = this->Shared->Pl.get();
    this->GG = this->Shared->GG;
    this->MF = this->Shared->Top;
    // This directory builds in its source directory.
    this->MF->SetHomeOutputDirectory(this->Work);
    this->MF->SetStartOutputDirectory(this->Work);

    // The bodies outlive this function, so they capture a pointer to the member by value and not a
    // reference to the local variable.
    std::vector<std::string>* calls = &this->Calls;
    this->Add("rec",
              [calls](TestCommand& c, std::vector<std::string> const& args, plExecutionStatus&) {
                // GetName gives the registered name and not the spelling used in the call, so
                // REC(MiXeD) is noted as rec:[MiXeD].
                calls->push_back(std::string(c.GetName()) + ":" + Join(args));
                return true;
              });
    this->Add("tfail", [](TestCommand& c, std::vector<std::string> const&, plExecutionStatus&) {
      c.SetError("failed on purpose.");
      return false;
    });
    // Fails without an error text, which makes the interpreter supply "unknown error." itself.
    this->Add("tsilentfail", [](TestCommand&, std::vector<std::string> const&, plExecutionStatus&) {
      return false;
    });
    this->Add("tnested", [](TestCommand& c, std::vector<std::string> const&, plExecutionStatus&) {
      // An error issued while the command runs already explains the failure, so the text set
      // through SetError afterwards is not reported on top of it.
      c.GetMakefile()->IssueMessage(plon::FATAL_ERROR, "reported inside.");
      c.SetError("must not show.");
      return false;
    });
    this->Add(
      "tnoscript",
      [calls](TestCommand&, std::vector<std::string> const&, plExecutionStatus&) {
        calls->push_back("tnoscript");
        return true;
      },
      false);
    // Succeeds but asks for a return through the status object, as opposed to stopping the script
    // by an error.
    this->Add("tret", [](TestCommand&, std::vector<std::string> const&, plExecutionStatus& status) {
      status.SetReturnInvoked(true);
      return true;
    });
    this->Add("tset", [](TestCommand& c, std::vector<std::string> const& args, plExecutionStatus&) {
      // The three-argument form is tested first, since it would also satisfy the test for two or
      // more. One argument unsets the variable, and no argument does nothing.
      if (args.size() == 3 && args[2] == "PARENT_SCOPE") {
        c.GetMakefile()->RaiseScope(args[0], args[1].c_str());
      } else if (args.size() >= 2) {
        c.GetMakefile()->AddDefinition(args[0], args[1].c_str());
      } else if (args.size() == 1) {
        c.GetMakefile()->RemoveDefinition(args[0]);
      }
      return true;
    });
    // Reads a file in place of the call, as include does.
    this->Add("tinclude",
              [](TestCommand& c, std::vector<std::string> const& args, plExecutionStatus&) {
                plMakefile* mf = c.GetMakefile();
                bool const noPolicyScope = args.size() > 1 && args[1] == "NO_POLICY_SCOPE";
                // Copied before the nested read begins, so the name passed on does not depend on
                // interpreter state that changes while the other file is being read.
                std::string const includer = mf->GetCurrentListFile();
                if (!mf->ReadListFile(includer.c_str(), args[0].c_str(), nullptr, noPolicyScope)) {
                  c.SetError("could not read " + args[0]);
                  return false;
                }
                return true;
              });
    this->Add("tpolicy",
              [](TestCommand& c, std::vector<std::string> const& args, plExecutionStatus&) {
                plMakefile* mf = c.GetMakefile();
                if (args[0] == "PUSH") {
                  mf->PushPolicy();
                } else if (args[0] == "POP") {
                  mf->PopPolicy();
                } else if (args[0] == "SET") {
                  // The result is passed on, so an unknown policy makes the call fail. Any word
                  // other than NEW selects OLD, and this form needs three arguments.
                  return mf->SetPolicy(args[1].c_str(),
                                       args[2] == "NEW" ? plPolicies::NEW : plPolicies::OLD);
                }
                return true;
              });
    std::vector<std::string>* blocked = &this->Blocked;
    this->Add("tblock",
              [blocked](TestCommand& c, std::vector<std::string> const& args, plExecutionStatus&) {
                // The interpreter takes ownership of the recorder. Any argument at all makes the
                // closing call match, whatever arguments that closing call has.
                c.GetMakefile()->AddFunctionBlocker(new TestBlocker(blocked, !args.empty()));
                return true;
              });
    this->Add(
      "tfinal",
      [](TestCommand&, std::vector<std::string> const&, plExecutionStatus&) { return true; },
      true,
      &this->FinalPasses);
  }

  void TearDown() override
  {
    // The driver goes first: its commands point into this fixture and its destruction may still
    // write to the log.
    this->Shared.reset();
    this->Log.reset();
    CoreScratchDirTest::TearDown();
  }

  // The new command becomes a prototype in the driver's table, which frees it later. Adding a name
  // that is already there replaces the earlier command.
  void Add(const char* name,
           TestCommand::Body body,
           bool scriptable = true,
           int* finalPasses = nullptr,
           bool stateless = false)
  {
    this->Pl->AddCommand(
      new TestCommand(name, std::move(body), scriptable, finalPasses, stateless));
  }

  bool Run(const std::string& name, const std::string& script)
  {
    plTesting::WriteFile(name, script);
    // The file is written relative to the working directory and read with no includer. As with any
    // ReadListFile call, true means only that the script was read.
    return this->MF->ReadListFile(0, name.c_str());
  }

  std::unique_ptr<MessageLog> Log;
  std::unique_ptr<plTesting::TargetRun> Shared;
  plon* Pl = nullptr;
  plGlobalGenerator* GG = nullptr;
  plMakefile* MF = nullptr;
  std::vector<std::string> Calls;
  std::vector<std::string> Blocked;
  int FinalPasses = 0;
};

TEST_F(plMakefileRun, ArgumentsExpand)
{
  this->MF->AddDefinition("LIST", "x;y");
  this->MF->AddDefinition("EMPTY", "");
  // A quoted argument stays one argument even when empty, while an unquoted one is split at
  // semicolons and loses its empty parts. So ${EMPTY} vanishes, ${LIST} gives x and y, "${LIST}"
  // stays x;y, and a;;b gives a and b.
  ASSERT_TRUE(this->Run("args.plon",
                        "rec(\"\" ${EMPTY} ${LIST} \"${LIST}\" a;;b \"\")\n"
                        "rec(${UNSET_VAR})\n"
                        "REC(MiXeD)\n"));
  ASSERT_EQ(this->Calls.size(), 3u) << this->Log->All();
  EXPECT_EQ(this->Calls[0], "rec:[][x][y][x;y][a][b][]");
  // An unquoted reference to an unset variable leaves no argument, so the command is called with
  // an empty list.
  EXPECT_EQ(this->Calls[1], "rec:");
  EXPECT_EQ(this->Calls[2], "rec:[MiXeD]");
  EXPECT_EQ(this->Log->All(), "");
}

TEST_F(plMakefileRun, UnknownCommandStopsEverything)
{
  plTesting::WriteFile("inner.plon", "rec(inner1)\nNoSuchThing(1 2)\nrec(inner2)\nother()\n");
  // The unknown command in the inner file ends both files: inner2, other() and outer2 are not
  // reached, and only the first unknown name is reported. Reading still counts as successful for
  // both.
  EXPECT_TRUE(this->Run("outer.plon", "rec(outer1)\ntinclude(inner.plon)\nrec(outer2)\n"));
  EXPECT_EQ(Join(this->Calls), "[rec:[outer1]][rec:[inner1]]");
  EXPECT_EQ(this->Log->All(),
            "Plon Error at inner.plon:2 (NoSuchThing):\n"
            "  Unknown Plon command \"NoSuchThing\".\n"
            "Call Stack (most recent call first):\n"
            "  outer.plon:2 (tinclude)\n"
            "\n");
  EXPECT_TRUE(plSystemTools::GetFatalErrorOccured());
  EXPECT_EQ(this->Log->Titles[0], "Error");
  // After the flag is set a second unknown command says nothing.
  this->Log->Clear();
  // The fatal flag from the first script is still set on purpose; resetting it would bring the
  // message back.
  EXPECT_TRUE(this->Run("again.plon", "stillunknown()\n"));
  EXPECT_EQ(this->Log->All(), "");
}

TEST_F(plMakefileRun, FailingCommands)
{
  EXPECT_TRUE(this->Run("fail.plon", "tfail()\ntsilentfail()\ntnested()\nrec(after)\n"));
  // Outside script mode reading goes on after a failing command.
  EXPECT_EQ(Join(this->Calls), "[rec:[after]]");
  std::string const all = this->Log->All();
  EXPECT_NE(all.find("Plon Error at fail.plon:1 (tfail):\n  tfail failed on purpose.\n"),
            std::string::npos)
    << all;
  EXPECT_NE(all.find("Plon Error at fail.plon:2 (tsilentfail):\n"
                     "  tsilentfail unknown error.\n"),
            std::string::npos)
    << all;
  EXPECT_NE(all.find("  reported inside.\n"), std::string::npos) << all;
  EXPECT_EQ(all.find("must not show"), std::string::npos) << all;
  EXPECT_TRUE(plSystemTools::GetErrorOccuredFlag());
  // Failures outside script mode set the ordinary error flag only. That difference is what lets
  // rec(after) run.
  EXPECT_FALSE(plSystemTools::GetFatalErrorOccured());
}

TEST_F(plMakefileRun, ScriptModeRules)
{
  this->Pl->SetScriptMode(true);
  EXPECT_TRUE(this->Run("s.plon", "rec(1)\ntnoscript(x)\nrec(2)\n"));
  EXPECT_EQ(Join(this->Calls), "[rec:[1]]");
  EXPECT_EQ(this->Log->All(),
            "Plon Error at s.plon:2 (tnoscript):\n"
            "  Command tnoscript() is not scriptable\n"
            "\n");
  EXPECT_TRUE(plSystemTools::GetFatalErrorOccured());

  // A replayed body may still reach a call after the fatal error: an unknown command is then
  // silent, a command that no script may use is still refused.
  this->Log->Clear();
  // Built by hand and passed straight to ExecuteCommand, because ReadListFile would stop before a
  // second call could be reached.
  plListFileFunction unknown;
  unknown.Name = "NoSuchThing";
  unknown.FilePath = "s.plon";
  unknown.Line = 4;
  plListFileFunction noscript = unknown;
  noscript.Name = "TNoScript";
  plExecutionStatus status;
  // The unknown name is passed over with true, whereas the refused command below returns false and
  // reports itself even though the fatal flag is already set.
  EXPECT_TRUE(this->MF->ExecuteCommand(unknown, status));
  EXPECT_EQ(this->Log->All(), "");
  EXPECT_FALSE(this->MF->ExecuteCommand(noscript, status));
  // The location keeps the spelling of the call, TNoScript, while the text uses the command's own
  // name, tnoscript.
  EXPECT_EQ(this->Log->All(),
            "Plon Error at s.plon:4 (TNoScript):\n"
            "  Command tnoscript() is not scriptable\n"
            "\n");
  EXPECT_EQ(Join(this->Calls), "[rec:[1]]");

  // In script mode any failing command stops the run.
  plSystemTools::ResetErrorOccuredFlag();
  this->Calls.clear();
  EXPECT_TRUE(this->Run("f.plon", "tfail()\nrec(3)\n"));
  EXPECT_TRUE(this->Calls.empty());
  EXPECT_TRUE(plSystemTools::GetFatalErrorOccured());
}

TEST_F(plMakefileRun, TraceLines)
{
  this->Pl->SetTrace(true);
  EXPECT_TRUE(this->Run("t.plon", "Rec(\"a b\" ${X})\nrec()\n"));
  ASSERT_GE(this->Log->Messages.size(), 2u);
  // Arguments are traced before expansion, without their quotes and with a space after each one.
  // That explains both the literal ${X} and the space before the closing parenthesis; a call
  // without arguments has none.
  EXPECT_EQ(this->Log->Messages[0], this->Work + "/t.plon(1):  Rec(a b ${X} )");
  EXPECT_EQ(this->Log->Messages[1], this->Work + "/t.plon(2):  rec()");
}

TEST_F(plMakefileRun, ListFileVariables)
{
  ASSERT_TRUE(plsys::SystemTools::MakeDirectory("sub"));
  plTesting::WriteFile("sub/inc.plon",
                       "rec(${PLON_CURRENT_LIST_FILE} ${PLON_CURRENT_LIST_DIR} "
                       "${PLON_PARENT_LIST_FILE})\n");
  plTesting::WriteFile("bad.plon", "rec(unclosed\n");
  ASSERT_TRUE(this->Run("top.plon",
                        "rec(${PLON_CURRENT_LIST_FILE})\n"
                        "tinclude(sub/inc.plon)\n"
                        "rec(${PLON_CURRENT_LIST_FILE} ${PLON_CURRENT_LIST_DIR})\n"));
  std::string const top = this->Work + "/top.plon";
  std::string const inc = this->Work + "/sub/inc.plon";
  ASSERT_EQ(this->Calls.size(), 3u) << this->Log->All();
  EXPECT_EQ(this->Calls[0], "rec:[" + top + "]");
  // The includer passes its own file as the first argument: CurrentListFile stays empty for a
  // script read as an external file, so the parent is the empty text there.
  EXPECT_EQ(this->Calls[1], "rec:[" + inc + "][" + this->Work + "/sub]");
  EXPECT_EQ(this->Calls[2], "rec:[" + top + "][" + this->Work + "]");
  // The variable is put back to what it was before the script, which at the top level means unset.
  EXPECT_STREQ(this->MF->GetSafeDefinition("PLON_CURRENT_LIST_FILE"), "");
  // A file that does not parse restores the variables too.
  this->Calls.clear();
  this->Log->Clear();
  plSystemTools::ResetErrorOccuredFlag();
  // The include meets a file with a missing parenthesis, but the includer carries on. Its next
  // call must see top2.plon again and not the file that failed.
  ASSERT_TRUE(this->Run("top2.plon", "tinclude(bad.plon)\nrec(${PLON_CURRENT_LIST_FILE})\n"));
  ASSERT_EQ(this->Calls.size(), 1u) << this->Log->All();
  EXPECT_EQ(this->Calls[0], "rec:[" + this->Work + "/top2.plon]");
  EXPECT_TRUE(this->MF->GetListFileStackEntries().empty());
}

TEST_F(plMakefileRun, ReturnEndsOnlyTheIncludedFile)
{
  plTesting::WriteFile("inc.plon", "rec(in1)\ntret()\nrec(in2)\n");
  // The return request is used up by inc.plon: in2 is skipped, and the includer goes on with its
  // next call as usual.
  EXPECT_TRUE(this->Run("top.plon", "tinclude(inc.plon)\nrec(top)\n"));
  EXPECT_EQ(Join(this->Calls), "[rec:[in1]][rec:[top]]");
}

TEST_F(plMakefileRun, ParentScopeAtTheTopDirectory)
{
  // This directory has no parent and no scope is open, so there is nowhere to set the value. The
  // call succeeds with a warning, and the variable is not set in the current scope instead.
  EXPECT_TRUE(this->Run("p.plon", "tset(V x PARENT_SCOPE)\n"));
  EXPECT_EQ(this->MF->GetDefinition("V"), nullptr);
  EXPECT_EQ(this->Log->All(),
            "Plon Warning (dev) at p.plon:1 (tset):\n"
            "  Cannot set \"V\": current scope has no parent.\n"
            "This warning is for project developers.  Use -Wno-dev to "
            "suppress it.\n");
}

TEST_F(plMakefileRun, ParentScopeOfASubdirectory)
{
  plMakefile* sub = this->Shared->AddDirectory(this->MF, this->Work + "/sub", this->Work + "/sub");
  int modified = 0;
  int removed = 0;
  // The watch callback cannot capture anything, so both counters travel through its untyped data
  // pointer. They must stay alive as long as the watch can fire.
  struct Counts
  {
    int* Modified;
    int* Removed;
  } counts = { &modified, &removed };
  this->Pl->GetVariableWatch()->AddWatch(
    "UP",
    [](const std::string&, int access, void* cd, const char*, const plMakefile*) {
      Counts* c = static_cast<Counts*>(cd);
      // Access 4 is counted as a change and 5 as a removal; other accesses, such as reads by the
      // checks below, are ignored.
      if (access == 4) {
        ++*c->Modified;
      } else if (access == 5) {
        ++*c->Removed;
      }
    },
    &counts);
  // The subdirectory's outermost scope has the parent directory as its enclosing scope. The value
  // goes there, triggers the watch once, and does not appear in the subdirectory itself.
  sub->RaiseScope("UP", "value");
  EXPECT_STREQ(this->MF->GetDefinition("UP"), "value");
  EXPECT_EQ(sub->GetDefinition("UP"), nullptr);
  sub->RaiseScope("UP", nullptr);
  EXPECT_EQ(this->MF->GetDefinition("UP"), nullptr);
  EXPECT_EQ(modified, 1);
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(this->Log->All(), "");
}

TEST_F(plMakefileRun, PoliciesOfASubdirectoryFallBackToTheParent)
{
  plMakefile* sub = this->Shared->AddDirectory(this->MF, this->Work + "/sub", this->Work + "/sub");
  // Set after the subdirectory was created, so the check that follows proves that the parent is
  // asked at lookup time and not copied at creation.
  this->MF->SetPolicy(plPolicies::PLP0002, plPolicies::NEW);
  EXPECT_EQ(sub->GetPolicyStatus(plPolicies::PLP0002), plPolicies::NEW);
  sub->SetPolicy(plPolicies::PLP0002, plPolicies::OLD);
  EXPECT_EQ(sub->GetPolicyStatus(plPolicies::PLP0002), plPolicies::OLD);
  EXPECT_EQ(this->MF->GetPolicyStatus(plPolicies::PLP0002), plPolicies::NEW);
}

TEST_F(plMakefileRun, CacheBridge)
{
  plCacheManager* cm = this->Pl->GetCacheManager();
  // Untyped command-line values, as -D without a type gives them.
  cm->AddCacheEntry("PATHS", "a;OFF;b", "", plCacheManager::UNINITIALIZED);
  cm->AddCacheEntry("WORD", "fromcli", "", plCacheManager::UNINITIALIZED);
  cm->AddCacheEntry("FORCED", "fromcli", "", plCacheManager::UNINITIALIZED);
  // A typed value keeps what it has.
  cm->AddCacheEntry("TYPED", "rel/x", "", plCacheManager::PATH);

  // The untyped value wins over the default, and the entry takes the declared type. Because that
  // type is a path, the relative elements a and b become absolute, while OFF stays as it is.
  this->MF->AddCacheDefinition("PATHS", "default", "doc", plCacheManager::PATH);
  this->MF->AddCacheDefinition("WORD", "default", "doc", plCacheManager::STRING);
  // The last argument forces the new value, so unlike WORD this entry loses what the command line
  // gave.
  this->MF->AddCacheDefinition("FORCED", "script", "doc", plCacheManager::STRING, true);
  // Only an untyped entry keeps its value in this call. TYPED already has a type, so the new value
  // replaces rel/x even without forcing.
  this->MF->AddCacheDefinition("TYPED", "default", "doc", plCacheManager::PATH);
  this->MF->AddCacheDefinition("NEWONE", "fresh", "doc", plCacheManager::FILEPATH);

  std::string const cwd = plsys::SystemTools::GetCurrentWorkingDirectory();
  EXPECT_EQ(std::string(this->MF->GetDefinition("PATHS")), cwd + "/a;OFF;" + cwd + "/b");
  EXPECT_EQ(cm->GetCacheEntry("PATHS")->Type, plCacheManager::PATH);
  EXPECT_STREQ(this->MF->GetDefinition("WORD"), "fromcli");
  EXPECT_STREQ(this->MF->GetDefinition("FORCED"), "script");
  EXPECT_STREQ(this->MF->GetDefinition("TYPED"), "default");
  EXPECT_STREQ(this->MF->GetDefinition("NEWONE"), "fresh");

  // A script variable hides a cache entry; declaring the entry drops the binding in the
  // innermost scope only.
  this->MF->AddDefinition("HIDDEN", "script");
  cm->AddCacheEntry("HIDDEN", "cache", "", plCacheManager::STRING);
  EXPECT_STREQ(this->MF->GetDefinition("HIDDEN"), "script");
  this->MF->PushScope();
  // Only the new inner scope loses its binding, so the entry shows through there. The outer
  // binding is untouched and hides the entry again once the scope is popped.
  this->MF->AddCacheDefinition("HIDDEN", "cache2", "doc", plCacheManager::STRING);
  EXPECT_STREQ(this->MF->GetDefinition("HIDDEN"), "cache2");
  this->MF->PopScope();
  EXPECT_STREQ(this->MF->GetDefinition("HIDDEN"), "script");

  // A name that is both a variable and an entry is listed once.
  std::vector<std::string> all = this->MF->GetDefinitions();
  EXPECT_EQ(std::count(all.begin(), all.end(), "HIDDEN"), 1);
  // The flag limits the list to cache entries, so a plain variable such as UNIX is left out.
  std::vector<std::string> cacheOnly = this->MF->GetDefinitions(true);
  EXPECT_NE(std::find(cacheOnly.begin(), cacheOnly.end(), "PATHS"), cacheOnly.end());
  EXPECT_EQ(std::find(cacheOnly.begin(), cacheOnly.end(), "UNIX"), cacheOnly.end());

  this->MF->RemoveCacheDefinition("WORD");
  EXPECT_EQ(this->MF->GetDefinition("WORD"), nullptr);
}

TEST_F(plMakefileRun, PolicyOneAddsTheCompatibilityEntryOnce)
{
  plCacheManager* cm = this->Pl->GetCacheManager();
  EXPECT_TRUE(this->MF->SetPolicy(plPolicies::PLP0001, plPolicies::OLD));
  ASSERT_NE(cm->GetCacheValue("PLON_BACKWARDS_COMPATIBILITY"), nullptr);
  EXPECT_STREQ(cm->GetCacheValue("PLON_BACKWARDS_COMPATIBILITY"), "2.4");
  cm->AddCacheEntry("PLON_BACKWARDS_COMPATIBILITY", "2.6", "", plCacheManager::STRING);
  // The entry exists by now, so setting the policy again must not put 2.4 back over the changed
  // value.
  EXPECT_TRUE(this->MF->SetPolicy(plPolicies::PLP0001, plPolicies::WARN));
  EXPECT_STREQ(cm->GetCacheValue("PLON_BACKWARDS_COMPATIBILITY"), "2.6");
}

TEST_F(plMakefileRun, IncludedScriptsAndPolicyScopes)
{
  // PLP0011 WARN (the default): a script that sets a policy draws the warning and its
  // setting reaches the includer.
  plTesting::WriteFile("sets.plon", "tpolicy(SET PLP0005 NEW)\n");
  plTesting::WriteFile("quiet.plon", "rec(nothing)\n");
  EXPECT_TRUE(this->Run("top.plon", "tinclude(quiet.plon)\ntinclude(sets.plon)\n"));
  std::string const flat = this->Log->Flat();
  EXPECT_EQ(this->Log->Count("The included script"), 1u) << this->Log->All();
  EXPECT_NE(flat.find("Plon Warning (dev) at top.plon:2 (tinclude):"), std::string::npos) << flat;
  EXPECT_NE(flat.find("The included script " + this->Work +
                      "/sets.plon affects policy "
                      "settings. Plon is implying the NO_POLICY_SCOPE option for "
                      "compatibility, so the effects are applied to the including context."),
            std::string::npos)
    << flat;
  EXPECT_EQ(this->MF->GetPolicyStatus(plPolicies::PLP0005), plPolicies::NEW);

  // PLP0011 NEW: the included script's settings stay inside it; NO_POLICY_SCOPE lets them out.
  this->Log->Clear();
  this->MF->SetPolicy(plPolicies::PLP0011, plPolicies::NEW);
  // A different policy from the one above, because PLP0005 is already NEW in this directory and
  // could no longer show whether a setting leaked.
  plTesting::WriteFile("sets2.plon", "tpolicy(SET PLP0006 NEW)\n");
  EXPECT_TRUE(this->Run("top2.plon", "tinclude(sets2.plon)\n"));
  EXPECT_EQ(this->MF->GetPolicyStatus(plPolicies::PLP0006), plPolicies::WARN);
  EXPECT_TRUE(this->Run("top3.plon", "tinclude(sets2.plon NO_POLICY_SCOPE)\n"));
  EXPECT_EQ(this->MF->GetPolicyStatus(plPolicies::PLP0006), plPolicies::NEW);
  EXPECT_EQ(this->Log->All(), "");

  // A push without pop inside an included file is closed at its end with one error, also
  // when the includer had pushed a scope before; a pop there finds nothing to pop.
  plTesting::WriteFile("push.plon", "tpolicy(PUSH)\ntpolicy(PUSH)\n");
  plTesting::WriteFile("pop.plon", "tpolicy(POP)\n");
  // push.plon leaves two scopes open and gives one PUSH error. pop.plon cannot reach the scope its
  // includer opened and gives one POP error. That scope is still there for the last call, which
  // closes it without a message.
  EXPECT_TRUE(this->Run("top4.plon",
                        "tpolicy(PUSH)\ntinclude(push.plon)\ntinclude(pop.plon)\ntpolicy(POP)\n"));
  EXPECT_EQ(this->Log->Count("plon_policy PUSH without matching POP"), 1u) << this->Log->All();
  EXPECT_EQ(this->Log->Count("plon_policy POP without matching PUSH"), 1u) << this->Log->All();
}

TEST_F(plMakefileRun, BlocksAcrossFiles)
{
  // A block opened in an included file is not closed by the includer.
  plTesting::WriteFile("opens.plon", "tblock()\nrec(recorded)\n");
  // The recorder takes rec(recorded) and is dropped with an error when its file ends. By the time
  // tend() is read nothing is recording, so it is looked up as a command.
  EXPECT_TRUE(this->Run("top.plon", "tinclude(opens.plon)\ntend()\nrec(after)\n"));
  EXPECT_EQ(Join(this->Blocked), "[rec]");
  EXPECT_EQ(this->Log->Count("is not closed."), 1u);
  EXPECT_NE(this->Log->All().find("    " + this->Work + "/opens.plon:1 (tblock)\n"),
            std::string::npos)
    << this->Log->All();
  // The includer's closing call found no recorder and ran as a command: it is unknown here.
  EXPECT_NE(this->Log->All().find("Unknown Plon command \"tend\"."), std::string::npos);
}

TEST_F(plMakefileRun, MatchingBlockIsReplayedByNobodyAndRemovedQuietly)
{
  // The argument of tblock makes the closing call match. The recorder takes the two calls in
  // between without running them, and is gone before rec(3).
  EXPECT_TRUE(this->Run("b.plon", "tblock(match)\nrec(1)\nrec(2)\ntend(match)\nrec(3)\n"));
  EXPECT_EQ(Join(this->Blocked), "[rec][rec]");
  EXPECT_EQ(Join(this->Calls), "[rec:[3]]");
  EXPECT_EQ(this->Log->All(), "");
}

TEST_F(plMakefileRun, FileStoppedByAFatalErrorDropsItsScopesQuietly)
{
  plTesting::WriteFile("g2.plon", "tpolicy(PUSH)\nbogus()\n");
  // The pushed scope is still open when bogus() ends the file. Reporting it as unbalanced would
  // only repeat a consequence of the first error, so it is closed silently.
  EXPECT_TRUE(this->Run("top.plon", "tinclude(g2.plon)\n"));
  EXPECT_EQ(this->Log->Count("Unknown Plon command"), 1u) << this->Log->All();
  EXPECT_EQ(this->Log->Count("without matching"), 0u) << this->Log->All();
}

TEST_F(plMakefileRun, DirectoryLevelRules)
{
  // With the check switched on, the policy setting decides the outcome: the default WARN gives a
  // developer warning, NEW a fatal error, and OLD nothing.
  this->MF->SetCheckPLP0000(true);
  this->MF->EnforceDirectoryLevelRules();
  std::string const flat = this->Log->Flat();
  EXPECT_NE(flat.find("No plon_minimum_required command is present. A line of code such as "
                      "plon_minimum_required(VERSION 2.8) should be added at the top of the "
                      "file. The version specified may be lower if you wish to support older "
                      "Plon versions for this project. For more information run \"plon "
                      "--help-policy PLP0000\"."),
            std::string::npos)
    << flat;
  EXPECT_NE(flat.find("Plon Warning (dev)"), std::string::npos);
  EXPECT_FALSE(plSystemTools::GetFatalErrorOccured());

  this->Log->Clear();
  this->MF->SetPolicy(plPolicies::PLP0000, plPolicies::NEW);
  this->MF->EnforceDirectoryLevelRules();
  EXPECT_NE(this->Log->All().find("Plon Error"), std::string::npos);
  EXPECT_TRUE(plSystemTools::GetFatalErrorOccured());

  this->Log->Clear();
  this->MF->SetPolicy(plPolicies::PLP0000, plPolicies::OLD);
  this->MF->EnforceDirectoryLevelRules();
  // The fatal flag is still set from the NEW case, so the empty log is what shows that OLD is
  // silent.
  EXPECT_EQ(this->Log->All(), "");
}

TEST_F(plMakefileRun, MessagesOutsideAnyCall)
{
  this->MF->IssueMessage(plon::FATAL_ERROR, "no script.");
  EXPECT_EQ(this->Log->All(), "Plon Error in PlonLists.txt:\n  no script.\n\n");
  EXPECT_TRUE(plSystemTools::GetErrorOccuredFlag());
}

TEST_F(plMakefileRun, ListFileStackDuringAnInclude)
{
  std::string seen;
  // The command stays in the driver's table after seen has gone out of scope. The reference is
  // valid only because nothing calls tstack once this test has ended.
  this->Add("tstack", [&seen](TestCommand& c, std::vector<std::string> const&, plExecutionStatus&) {
    seen = c.GetMakefile()->GetListFileStack();
    return true;
  });
  plTesting::WriteFile("inc.plon", "tstack()\n");
  EXPECT_TRUE(this->Run("top.plon", "tinclude(inc.plon)\n"));
  // The innermost file comes first, but the numbers count from the outermost, so top.plon is 1 and
  // inc.plon is 2.
  EXPECT_EQ(seen,
            "[2]\t" + this->Work + "/inc.plon\n                [1]\t" + this->Work + "/top.plon");
}

TEST_F(plMakefileRun, FinalPassRunsKeptClones)
{
  // Each call of tfinal runs on a clone that is kept for later, so two calls lead to two final
  // passes. rec reports no final pass and adds none.
  EXPECT_TRUE(this->Run("f.plon", "tfinal()\ntfinal()\nrec()\n"));
  EXPECT_EQ(this->FinalPasses, 0);
  this->MF->ConfigureFinalPass();
  EXPECT_EQ(this->FinalPasses, 2);
  EXPECT_EQ(this->Log->All(), "");

  // Read during the final pass, so setting it after the script is early enough for the second
  // ConfigureFinalPass to complain.
  this->MF->AddDefinition("PLON_BACKWARDS_COMPATIBILITY", "1.2");
  this->MF->ConfigureFinalPass();
  EXPECT_NE(this->Log->All().find("Plon Error: You have requested backwards compatibility with "
                                  "Plon version 1.2 or earlier."),
            std::string::npos)
    << this->Log->All();
}

// A stateless command runs on its prototype, and on a clone only while the prototype is already
// running; every other command runs on a clone.  A call does not see the error of an earlier one.
TEST_F(plMakefileRun, StatelessPrototypesRunUnlessAlreadyRunning)
{
  std::vector<std::string> ran;
  plon* pl = this->Pl;
  TestCommand::Body body = [&ran, pl](TestCommand& c,
                                      std::vector<std::string> const& args,
                                      plExecutionStatus&) {
    // Comparing with the object in the driver's table tells a run on the prototype from one on a
    // clone.
    bool const onPrototype = &c == pl->GetCommand(c.GetName());
    ran.push_back(std::string(c.GetName()) + (onPrototype ? " prototype" : " clone") + Join(args));
    if (args[0] == "nest") {
      plListFileFunction inner;
      // Calls the same command again from inside itself. Its argument is none of the words tested
      // here, so the recursion ends after one level.
      inner.Name = c.GetName();
      inner.FilePath = "s.plon";
      inner.Line = 9;
      inner.Arguments.emplace_back("inner", false, "s.plon", 9);
      plExecutionStatus status;
      c.GetMakefile()->ExecuteCommand(inner, status);
    }
    if (args[0] == "fail") {
      c.SetError("failed once.");
    }
    // fail sets an error text and silent does not, though both return false. If the prototype kept
    // the text of the earlier call, silent would be reported as "failed once." instead of "unknown
    // error."
    return args[0] != "fail" && args[0] != "silent";
  };
  this->Add("tsame", body, true, nullptr, true);
  this->Add("tother", body);
  EXPECT_TRUE(this->Run("s.plon",
                        "tsame(a)\ntsame(nest)\ntsame(fail)\ntsame(silent)\ntsame(b)\n"
                        "tother(a)\ntother(nest)\n"));
  EXPECT_EQ(Join(ran),
            "[tsame prototype[a]][tsame prototype[nest]][tsame clone[inner]]"
            "[tsame prototype[fail]][tsame prototype[silent]][tsame prototype[b]]"
            "[tother clone[a]][tother clone[nest]][tother clone[inner]]");
  EXPECT_EQ(this->Log->All(),
            "Plon Error at s.plon:3 (tsame):\n"
            "  tsame failed once.\n"
            "\n"
            "Plon Error at s.plon:4 (tsame):\n"
            "  tsame unknown error.\n"
            "\n");
  // The running mark must be cleared after nested and failing calls too, otherwise later calls
  // would go to clones needlessly.
  EXPECT_FALSE(pl->GetCommand("tsame")->IsRunning());
}

// A running prototype that the table drops (a command loaded over it, a removal) finishes its
// call: the table keeps it until the table goes.
TEST_F(plMakefileRun, APrototypeDroppedWhileRunningFinishesItsCall)
{
  std::vector<std::string> ran;
  plon* pl = this->Pl;
  auto dropSelf = [&ran,
                   pl](TestCommand& c, std::vector<std::string> const& args, plExecutionStatus&) {
    // Adding or removing the command is the only thing that could destroy one here, so an
    // unchanged count shows that the prototype survived being dropped.
    int const destroyed = DestroyedTestCommands;
    if (args[0] == "remove") {
      pl->RemoveCommand(c.GetName());
    } else {
      pl->AddCommand(new TestCommand(
        c.GetName(),
        [](TestCommand&, std::vector<std::string> const&, plExecutionStatus&) { return true; }));
    }
    ran.push_back(c.GetName() +
                  std::string(destroyed == DestroyedTestCommands ? " alive" : " gone"));
    // Still uses the dropped object, and the error text must reach the message after the body has
    // returned.
    c.SetError("still answers.");
    return false;
  };
  this->Add("tdrop", dropSelf, true, nullptr, true);
  this->Add("treplace", dropSelf, true, nullptr, true);
  // The first treplace call swaps in a command that does nothing, so the second one reaches the
  // replacement and leaves no entry in ran.
  EXPECT_TRUE(this->Run("d.plon", "tdrop(remove)\ntreplace(add)\ntreplace(again)\n"));
  EXPECT_EQ(Join(ran), "[tdrop alive][treplace alive]");
  EXPECT_EQ(this->Log->All(),
            "Plon Error at d.plon:1 (tdrop):\n"
            "  tdrop still answers.\n"
            "\n"
            "Plon Error at d.plon:2 (treplace):\n"
            "  treplace still answers.\n"
            "\n");
  EXPECT_FALSE(pl->CommandExists("tdrop"));
  int const destroyed = DestroyedTestCommands;
  this->Shared.reset();
  // The two dropped prototypes must be among those freed here. The table also frees its remaining
  // commands, so only a lower bound can be checked.
  EXPECT_GE(DestroyedTestCommands, destroyed + 2) << "the table frees what it kept";
}

TEST_F(plMakefileRun, UnusedVariableWarnings)
{
  this->Pl->SetWarnUnused(true);
  // The fixture's own directory builds in its source tree; this one has a separate build tree, so
  // that both trees can be told apart from a script outside them.
  plMakefile* mf = this->Shared->AddDirectory(nullptr, this->Work, this->Work + "/build");
  mf->SetHomeDirectory(this->Work);
  mf->SetHomeOutputDirectory(this->Work + "/build");
  plTesting::WriteFile("u.plon", "tset(A 1)\ntset(A 2)\nrec(${A})\ntset(A 3)\n");
  this->Log->Clear();
  EXPECT_TRUE(mf->ReadListFile(0, "u.plon"));
  std::string const all = this->Log->All();
  EXPECT_EQ(this->Log->Count("unused variable (changing definition) 'A'"), 1u) << all;
  EXPECT_NE(all.find("Plon Warning (dev) at " + this->Work + "/u.plon:2 (tset)"), std::string::npos)
    << all;
  // The last value was never read: reported when the file ends.
  EXPECT_EQ(this->Log->Count("unused variable (out of scope) 'A'"), 1u) << all;

  // A script outside both trees is exempt.
  std::string const outside =
    this->Start + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".plon";
  // The same set-twice pattern as in u.plon, so the missing warning can only be due to where the
  // script lies.
  plTesting::WriteFile(outside, "tset(B 1)\ntset(B 2)\n");
  this->Log->Clear();
  EXPECT_TRUE(mf->ReadListFile(0, outside.c_str()));
  EXPECT_EQ(this->Log->Count("(changing definition) 'B'"), 0u) << this->Log->All();
  // The file is not in the scratch directory, so it has to be removed by hand.
  std::remove(outside.c_str());
}

TEST_F(plMakefileRun, RecursionEndsWithAFatalError)
{
  // Each level adds one tinclude call to the stack, and nothing in the script ends the recursion;
  // only the depth limit does.
  plTesting::WriteFile("self.plon", "rec(level)\ntinclude(self.plon)\n");
  EXPECT_TRUE(this->Run("top.plon", "tinclude(self.plon)\nrec(never)\n"));
  EXPECT_TRUE(plSystemTools::GetFatalErrorOccured());
  // The error is raised once at the deepest call. The many includes that unwind afterwards must
  // not add their own.
  EXPECT_EQ(this->Log->Count("Maximum nesting depth of 1000 calls exceeded"), 1u);
  EXPECT_NE(this->Log->All().find("Call Stack (most recent call first):\n  self.plon:2 "
                                  "(tinclude)\n"),
            std::string::npos);
  EXPECT_EQ(std::count(this->Calls.begin(), this->Calls.end(), "rec:[never]"), 0);
  EXPECT_TRUE(this->MF->GetListFileStackEntries().empty());
  EXPECT_TRUE(this->MF->GetCallStack().empty());
}

// Counts its destruction, so that a test can tell a rule freed once from one that leaked or was
// freed twice.
class CountingInstallRule : public plInstallGenerator
{
public:
  explicit CountingInstallRule(int* deleted)
    : plInstallGenerator("", std::vector<std::string>(), "")
    , Deleted(deleted)
  {
  }
  ~CountingInstallRule() override { ++*this->Deleted; }

private:
  int* Deleted;
};

class CountingTestRule : public plTestGenerator
{
public:
  CountingTestRule(plTest* test, int* deleted)
    : plTestGenerator(test)
    , Deleted(deleted)
  {
  }
  ~CountingTestRule() override { ++*this->Deleted; }

private:
  int* Deleted;
};

TEST_F(plMakefileRun, CopiesShareRulesAndFreeThemOnce)
{
  int installDeleted = 0;
  int testDeleted = 0;
  // The local generator owns its interpreter, so mf becomes invalid when lg is reset further down.
  std::unique_ptr<plLocalGenerator> lg(this->GG->CreateLocalGenerator());
  plMakefile* mf = lg->GetMakefile();
  mf->AddInstallGenerator(new CountingInstallRule(&installDeleted));
  mf->AddTestGenerator(new CountingTestRule(mf->CreateTest("t"), &testDeleted));
  // A null rule is ignored, so readers of the list need not expect one.
  mf->AddInstallGenerator(nullptr);
  EXPECT_EQ(mf->GetInstallGenerators().size(), 1u);

  std::unique_ptr<plMakefile> copy(new plMakefile(*mf));
  ASSERT_EQ(copy->GetInstallGenerators().size(), 1u);
  // The rules are shared and not cloned: both lists hold the same pointers. Variables, in
  // contrast, are separate, as the definition made in the copy shows.
  EXPECT_EQ(copy->GetInstallGenerators()[0], mf->GetInstallGenerators()[0]);
  EXPECT_EQ(copy->GetTestGenerators()[0], mf->GetTestGenerators()[0]);
  EXPECT_EQ(copy->GetLocalGenerator(), lg.get());
  EXPECT_EQ(copy->GetSourceGroups().size(), mf->GetSourceGroups().size());
  copy->AddDefinition("ONLY_IN_COPY", "1");
  EXPECT_EQ(mf->GetDefinition("ONLY_IN_COPY"), nullptr);

  // Whichever goes first, the rules live on in the other and die with it.
  lg.reset();
  // The first owner is gone here, but the copy still uses the rules, so neither destructor may
  // have run.
  EXPECT_EQ(installDeleted + testDeleted, 0);
  ASSERT_EQ(copy->GetInstallGenerators().size(), 1u);
  copy.reset();
  // Exactly one each: 0 would mean that the last owner leaked the rule, 2 that both owners freed
  // it.
  EXPECT_EQ(installDeleted, 1);
  EXPECT_EQ(testDeleted, 1);
}

} // namespace
