// Script reading, command execution, diagnostics and the final pass of plMakefile.
#include "plMakefile.h"

#include "hosys/SystemTools.h"
#include "plCommand.h"
#include "plCommandArgumentParserHelper.h"
#include "plDocumentationFormatterText.h"
#include "plExecutionStatus.h"
#include "plGlobalGenerator.h"
#include "plListFileCache.h"
#include "plLocalGenerator.h"
#include "plSystemTools.h"
#include "plVersion.h"
#include "plon.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <optional>
#include <sstream>
#include <utility>

#include <sys/resource.h>

namespace {

// Keeps the running call on the call stack for exactly as long as it runs.
class plMakefileCall
{
public:
  plMakefileCall(std::deque<plMakefile::CallStackEntry>& stack,
                 const plListFileContext& lfc,
                 plExecutionStatus& status)
    : Stack(stack)
  {
    // The entry keeps addresses, not copies, so the context and the status must outlive this
    // guard.
    plMakefile::CallStackEntry entry = { &lfc, &status };
    this->Stack.push_back(entry);
  }
  // Removes whatever entry is last, so guards on one stack must end in the reverse order of their
  // creation. Being a destructor, it also runs on early returns and exceptions.
  ~plMakefileCall() { this->Stack.pop_back(); }
  plMakefileCall(const plMakefileCall&) = delete;
  plMakefileCall& operator=(const plMakefileCall&) = delete;

private:
  std::deque<plMakefile::CallStackEntry>& Stack;
};

// Raises a counter for the lifetime of the object. Working through a reference, it lowers the same
// counter again however the scope is left.
class DepthCount
{
public:
  explicit DepthCount(std::size_t& depth)
    : Depth(depth)
  {
    ++this->Depth;
  }
  ~DepthCount() { --this->Depth; }
  DepthCount(const DepthCount&) = delete;
  DepthCount& operator=(const DepthCount&) = delete;

private:
  std::size_t& Depth;
};

// How much of the process stack nested calls may use: half the limit, so that reporting the
// error and unwinding still have room.  Deep frames (a function body inside loops inside a
// macro) can exhaust a small stack before the call-depth limit is reached.
std::uintptr_t StackBudget()
{
  // The limit is read once, at the first call, and kept for the life of the process; a later
  // change to it has no effect here.
  static std::uintptr_t const budget = [] {
    struct rlimit rl;
    if (getrlimit(RLIMIT_STACK, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY) {
      // A stack limit of 8 MiB gives a budget of 4 MiB.
      return static_cast<std::uintptr_t>(rl.rlim_cur / 2);
    }
    // When the limit is infinite or cannot be read, a fixed 64 MiB is used: 64 shifted left by 20
    // bits is 67108864 bytes.
    return static_cast<std::uintptr_t>(64) << 20;
  }();
  return budget;
}

// Where the outermost running call of the process has its frame; all directories share one
// stack, so this is process-wide like the depth of active calls.
std::uintptr_t StackBase = 0;
std::size_t ActiveCalls = 0;

// Estimates how much stack the running calls have used by comparing the address of a local
// variable with the one noted by the outermost call. What was on the stack before that call is not
// counted.
class StackUse
{
public:
  StackUse()
  {
    char marker;
    this->Here = reinterpret_cast<std::uintptr_t>(&marker);
    // Only the outermost call sets the base. Once the count has fallen back to zero, the next call
    // sets it anew, possibly at another depth.
    if (ActiveCalls++ == 0) {
      StackBase = this->Here;
    }
  }
  ~StackUse() { --ActiveCalls; }
  StackUse(const StackUse&) = delete;
  StackUse& operator=(const StackUse&) = delete;
  bool Exhausted() const
  {
    // Subtracts the smaller address from the larger, so the result is right whether the stack
    // grows up or down and the unsigned value cannot wrap.
    std::uintptr_t const used =
      StackBase > this->Here ? StackBase - this->Here : this->Here - StackBase;
    return used > StackBudget();
  }

private:
  std::uintptr_t Here;
};

// The layout of the driver's diagnostics, for a directory that has no driver.
void IssueMessageWithoutDriver(plon::MessageType t,
                               std::string const& text,
                               plListFileBacktrace const& backtrace)
{
  std::ostringstream msg;
  bool isError = false;
  if (t == plon::FATAL_ERROR) {
    msg << "Plon Error";
    isError = true;
  } else if (t == plon::INTERNAL_ERROR) {
    msg << "Plon Internal Error (please report a bug)";
    isError = true;
  } else {
    msg << "Plon Warning";
    if (t == plon::AUTHOR_WARNING) {
      msg << " (dev)";
    }
  }
  if (!backtrace.empty()) {
    // A line number of zero means that no particular call is known, so the text reads "in" a file
    // rather than "at" a position in it.
    msg << (backtrace[0].Line ? " at " : " in ");
    msg << backtrace[0];
  }
  msg << ":\n";
  plDocumentationFormatterText formatter;
  formatter.SetIndent("  ");
  formatter.PrintFormatted(msg, text.c_str());
  // The newest entry is already in the headline, so the list starts with the second one and is
  // left out when there is no other.
  if (backtrace.size() > 1) {
    msg << "Call Stack (most recent call first):\n";
    for (std::size_t i = 1; i < backtrace.size(); ++i) {
      msg << "  ";
      msg << backtrace[i];
      msg << "\n";
    }
  }
  if (t == plon::AUTHOR_WARNING) {
    msg << "This warning is for project developers.  Use -Wno-dev to suppress it.";
  }
  msg << "\n";
  if (isError) {
    // Marks an ordinary error, which is kept apart from the fatal one: alone it does not end the
    // command loop in ReadListFile.
    plSystemTools::SetErrorOccured();
    plSystemTools::Message(msg.str().c_str(), "Error");
  } else {
    plSystemTools::Message(msg.str().c_str(), "Warning");
  }
}

} // namespace

// ---- Reading a script ------------------------------------------------------------------------

bool plMakefile::ReadListFile(const char* filename_in,
                              const char* external_in,
                              std::string* fullPath,
                              bool noPolicyScope)
{
  // Both values are taken before the definitions below replace them; restoreListFileVariables puts
  // them back on failure and on success.
  std::string const currentParentFile = this->GetSafeDefinition("PLON_PARENT_LIST_FILE");
  std::string const currentFile = this->GetSafeDefinition("PLON_CURRENT_LIST_FILE");

  this->AddDefinition("PLON_PARENT_LIST_FILE", filename_in);
  this->MarkVariableAsUsed("PLON_PARENT_LIST_FILE");

  std::string external;
  std::string filename;
  bool const haveExternal = external_in != nullptr;
  bool haveFilename = filename_in != nullptr;
  // With an external file, that file is the one read and filename_in names its includer. Relative
  // paths are then resolved against the source directory, whereas a file read without an includer
  // keeps its name as given.
  if (haveExternal) {
    external = plsys::SystemTools::CollapseFullPath(external_in, this->plStartDirectory.c_str());
    if (haveFilename) {
      filename = plsys::SystemTools::CollapseFullPath(filename_in, this->plStartDirectory.c_str());
    }
  } else if (haveFilename) {
    filename = filename_in;
  }

  // An external read leaves CurrentListFile at the file of the includer.
  if (haveFilename && filename != this->CurrentListFile) {
    this->CurrentListFile = filename;
  }

  std::string const pathRead = haveExternal ? external : filename;
  this->AddDefinition("PLON_CURRENT_LIST_FILE", pathRead.c_str());
  this->MarkVariableAsUsed("PLON_CURRENT_LIST_FILE");
  this->AddDefinition("PLON_CURRENT_LIST_DIR",
                      plsys::SystemTools::GetFilenamePath(pathRead).c_str());
  this->MarkVariableAsUsed("PLON_CURRENT_LIST_DIR");

  // True only for a "plonlists.txt", in any letter case, read directly while the source directory
  // is the home directory. An external read never counts as top level.
  bool const topLevel = !haveExternal && this->plStartDirectory == this->plHomeDirectory &&
    plsys::SystemTools::LowerCase(plsys::SystemTools::GetFilenameName(filename)) == "plonlists.txt";

  auto restoreListFileVariables = [&]() {
    this->AddDefinition("PLON_PARENT_LIST_FILE", currentParentFile.c_str());
    this->MarkVariableAsUsed("PLON_PARENT_LIST_FILE");
    this->AddDefinition("PLON_CURRENT_LIST_FILE", currentFile.c_str());
    this->MarkVariableAsUsed("PLON_CURRENT_LIST_FILE");
    // The directory variable is worked out again from the saved file name, so it needs no saved
    // copy of its own.
    this->AddDefinition("PLON_CURRENT_LIST_DIR",
                        plsys::SystemTools::GetFilenamePath(currentFile).c_str());
    this->MarkVariableAsUsed("PLON_CURRENT_LIST_DIR");
  };

  // Pushed before parsing because IssueMessage takes the file name from this stack when no call is
  // running, so messages during the parse name this file.
  this->ListFileStack.push_back(pathRead);
  if (fullPath) {
    *fullPath = pathRead;
  }

  plListFile cacheFile;
  // A failed parse leaves before any scope is opened. Only the stack entry and the variables have
  // to be undone, and the file is not recorded as a dependency.
  if (!cacheFile.ParseFile(pathRead.c_str(), topLevel, this)) {
    this->ListFileStack.pop_back();
    if (fullPath) {
      *fullPath = "";
    }
    restoreListFileVariables();
    return false;
  }

  this->DependFiles.push_back(pathRead);

  {
    // The guards close in reverse order: the replay first, then the policy scope, then the lexical
    // one. They are gone before the directory-level check and the restoring of the variables.
    LexicalPushPop lexScope(this);
    IncludeScope incScope(this, pathRead.c_str(), noPolicyScope);
    // The calls are moved out of the parsed file into shared storage that cannot be modified.
    // Whoever keeps a share of it can use the calls after this function has returned.
    auto calls = std::make_shared<const plRecordedBody::Calls>(std::move(cacheFile.Functions));
    ReplayScope replay(this, calls);
    for (plListFileFunction const& call : *calls) {
      plExecutionStatus status;
      // The result is not looked at: an ordinary error lets the file continue with its next call,
      // and only the fatal flag tested below stops it.
      this->ExecuteCommand(call, status);
      if (plSystemTools::GetFatalErrorOccured()) {
        // The file stopped on a fatal error: drop its open blocks and scopes silently.
        lexScope.Quiet();
        incScope.Quiet();
        break;
      }
      // The status belongs to this one call, so a return ends the reading of this file while the
      // includer carries on.
      if (status.GetReturnInvoked()) {
        break;
      }
    }
  }

  // A size of one means this is the outermost file, so the check is skipped for included ones. It
  // has to come before the pop below.
  if (this->ListFileStack.size() == 1) {
    this->EnforceDirectoryLevelRules();
  }

  restoreListFileVariables();
  this->ListFileStack.pop_back();
  this->CheckForUnusedVariables();
  return true;
}

// ---- The include guard -------------------------------------------------------------------------

plMakefile::IncludeScope::IncludeScope(plMakefile* mf, const char* fname, bool noPolicyScope)
  : Makefile(mf)
  , File(fname)
  , NoPolicyScope(noPolicyScope)
{
  if (!this->NoPolicyScope) {
    switch (this->Makefile->GetPolicyStatus(plPolicies::PLP0011)) {
      case plPolicies::OLD:
        // The script's policy settings reach the includer.
        this->NoPolicyScope = true;
        break;
      case plPolicies::WARN:
        // Weak: settings reach the includer as with OLD, and the check below reports them.
        this->CheckPLP0011 = true;
        this->Makefile->PushPolicy(true);
        break;
      case plPolicies::REQUIRED_IF_USED:
      case plPolicies::REQUIRED_ALWAYS:
        this->CheckPLP0011 = true;
        this->Makefile->PushPolicy();
        break;
      case plPolicies::NEW:
        this->Makefile->PushPolicy();
        break;
    }
  }
  // The barrier is pushed in every case, even without a policy scope of its own, and lies on top
  // of that scope. The destructor therefore takes off the barrier first.
  this->Makefile->PushPolicyBarrier();
}

plMakefile::IncludeScope::~IncludeScope()
{
  this->Makefile->PopPolicyBarrier(this->ReportError);
  if (!this->NoPolicyScope) {
    // A script that set no policy needs no compatibility message.
    if (this->CheckPLP0011 && this->Makefile->PolicyStack.back().Empty()) {
      this->CheckPLP0011 = false;
    }
    // The scope goes before EnforcePLP0011 runs, so that method sees the policy status of the
    // including context and not what the script set for itself.
    this->Makefile->PopPolicy();
    if (this->CheckPLP0011) {
      this->EnforcePLP0011();
    }
  }
}

void plMakefile::IncludeScope::EnforcePLP0011()
{
  plPolicies* policies = this->Makefile->GetPolicyTable();
  // The status is asked for again because the script may have changed it. OLD and NEW need no
  // message; the other values give a warning or an error.
  switch (this->Makefile->GetPolicyStatus(plPolicies::PLP0011)) {
    case plPolicies::WARN: {
      std::ostringstream w;
      w << policies->GetPolicyWarning(plPolicies::PLP0011) << "\n";
      w << "The included script\n  " << this->File << "\n"
        << "affects policy settings.  "
        << "Plon is implying the NO_POLICY_SCOPE option for compatibility, "
        << "so the effects are applied to the including context.";
      this->Makefile->IssueMessage(plon::AUTHOR_WARNING, w.str());
    } break;
    case plPolicies::REQUIRED_IF_USED:
    case plPolicies::REQUIRED_ALWAYS: {
      std::ostringstream e;
      e << policies->GetRequiredPolicyError(plPolicies::PLP0011) << "\n";
      e << "The included script\n  " << this->File << "\n"
        << "affects policy settings, so it requires this policy to be set.";
      this->Makefile->IssueMessage(plon::FATAL_ERROR, e.str());
    } break;
    case plPolicies::OLD:
    case plPolicies::NEW:
      break;
  }
}

void plMakefile::EnforceDirectoryLevelRules()
{
  // Nothing is checked or reported unless the flag is set.
  if (!this->CheckPLP0000) {
    return;
  }
  std::ostringstream msg;
  msg << "No plon_minimum_required command is present.  "
      << "A line of code such as\n"
      << "  plon_minimum_required(VERSION " << plVersion::GetMajorVersion() << "."
      << plVersion::GetMinorVersion() << ")\n"
      << "should be added at the top of the file.  "
      << "The version specified may be lower if you wish to "
      << "support older Plon versions for this project.  "
      << "For more information run "
      << "\"plon --help-policy PLP0000\".";
  switch (this->GetPolicyStatus(plPolicies::PLP0000)) {
    case plPolicies::WARN:
      this->IssueMessage(plon::AUTHOR_WARNING, msg.str());
      break;
    case plPolicies::OLD:
      break;
    case plPolicies::NEW:
    case plPolicies::REQUIRED_IF_USED:
    case plPolicies::REQUIRED_ALWAYS:
      this->IssueMessage(plon::FATAL_ERROR, msg.str());
      // The message alone does not stop the run; this flag is what keeps further calls from being
      // executed.
      plSystemTools::SetFatalErrorOccured();
      break;
  }
}

// ---- Executing one call --------------------------------------------------------------------

bool plMakefile::ExecuteCommand(const plListFileFunction& lff, plExecutionStatus& status)
{
  // Counts blocked calls too: a recorder replays its body from inside this call.
  DepthCount depth(this->ExecutionDepth);
  StackUse stack;

  // Comes before the call is put on the call stack, so a call taken by a blocker does not appear
  // there itself. Being taken is not a failure, hence true.
  if (this->IsFunctionBlocked(lff, status)) {
    return true;
  }

  // Pushed before the limits are tested, so that the error about too deep nesting shows this call
  // in its backtrace.
  plMakefileCall stackManager(this->CallStack, lff, status);
  // Three limits work together: active calls up to MaxCallDepth, all nested executions up to four
  // times that, since blocked calls count there as well, and the stack budget. With a MaxCallDepth
  // of 100, the 101st active call fails.
  if (this->CallStack.size() > MaxCallDepth || this->ExecutionDepth > 4 * MaxCallDepth ||
      stack.Exhausted()) {
    this->ReportNestingTooDeep(false);
    return false;
  }
  return this->ExecuteCommandInternal(lff, status);
}

void plMakefile::ReportNestingTooDeep(bool blocks)
{
  // Only the first level that notices the problem reports it; the levels that unwind afterwards
  // stay silent.
  if (plSystemTools::GetFatalErrorOccured()) {
    return;
  }
  std::ostringstream e;
  e << "Maximum nesting depth of " << MaxCallDepth;
  if (blocks) {
    e << " blocks exceeded: the blocks are nested too deep.";
  } else {
    e << " calls exceeded, or the calls use up the stack of the process.  An include, "
         "function or macro probably calls itself without end.";
  }
  this->IssueMessage(plon::FATAL_ERROR, e.str());
  // Unwinds every level: no further call runs.
  plSystemTools::SetFatalErrorOccured();
}

bool plMakefile::ExecuteCommandInternal(const plListFileFunction& lff, plExecutionStatus& status)
{
  plon* pl = this->GetPlonInstance();
  plCommand* proto = pl ? pl->GetCommand(lff) : nullptr;
  if (!proto) {
    // After a fatal error an unknown command is passed over quietly instead of adding a second
    // message.
    if (plSystemTools::GetFatalErrorOccured()) {
      return true;
    }
    this->IssueMessage(plon::FATAL_ERROR, "Unknown Plon command \"" + lff.Name + "\".");
    plSystemTools::SetFatalErrorOccured();
    return false;
  }

  // A prototype already running (a nested call, a watch callback) is left to that call.
  std::unique_ptr<plCommand> clone;
  plCommand* pcmd = proto;
  // A stateless command that is not running is used directly, without the cost of a copy. Any
  // other gets a clone, which is freed at the end of this call unless it is kept for the final
  // pass.
  if (!proto->IsStateless() || proto->IsRunning()) {
    clone.reset(proto->Clone());
    pcmd = clone.get();
  }
  // Declared after the clone, so it ends before the clone could be freed.
  plCommand::Run running(*pcmd, this);
  bool const scriptMode = pl->GetScriptMode();

  // A script may never name a command it cannot run, even one that would be skipped anyway.
  if (scriptMode && !pcmd->IsScriptable()) {
    this->IssueMessage(plon::FATAL_ERROR,
                       std::string("Command ") + pcmd->GetName() + "() is not scriptable");
    plSystemTools::SetFatalErrorOccured();
    return false;
  }
  // A disabled command, or one reached after a fatal error, counts as done without having run.
  if (!pcmd->GetEnabled() || plSystemTools::GetFatalErrorOccured()) {
    return true;
  }

  if (pl->GetTrace()) {
    std::ostringstream msg;
    msg << lff.FilePath << "(" << lff.Line << "):  " << lff.Name << "(";
    // Shows the arguments as written, before references are expanded, each followed by a blank: a
    // call with A and 1 ends in "(A 1 )".
    for (plListFileArgument const& arg : lff.Arguments) {
      msg << arg.Value << " ";
    }
    msg << ")";
    plSystemTools::Message(msg.str().c_str());
  }

  bool ok = false;
  // The standard library reports exhausted memory only by throwing.  This is the one place
  // that catches it, so that a command asking for more than there is fails as a command
  // (its memory freed on the way out) instead of ending the program.
  try {
    ok = pcmd->InvokeInitialPass(lff.Arguments, status);
  } catch (std::bad_alloc const&) {
    pcmd->SetError("ran out of memory.");
  }
  if (!ok || status.GetNestedError()) {
    // A nested error has already been reported by IssueMessage, which sets the mark on the running
    // call. Printing this command's own text as well would report the same failure twice.
    if (!status.GetNestedError()) {
      this->IssueMessage(plon::FATAL_ERROR, pcmd->GetError());
    }
    // In script mode any failed command ends the run, while otherwise the following commands still
    // get their turn.
    if (scriptMode) {
      plSystemTools::SetFatalErrorOccured();
    }
    return false;
  }
  // Only a clone can be queued, because the prototype is not owned here. Moving the pointer leaves
  // the object where it is in memory, so the running guard still refers to a live command.
  if (clone && clone->HasFinalPass()) {
    this->FinalPassCommands.push_back(std::move(clone));
  }
  return true;
}

bool plMakefile::CommandExists(const char* name) const
{
  plon* pl = this->GetPlonInstance();
  return pl ? pl->CommandExists(name) : false;
}

void plMakefile::AddCommand(plCommand* command)
{
  // The command is handed over for good: the caller must not use or delete it afterwards, since
  // without a driver it is destroyed at once.
  if (plon* pl = this->GetPlonInstance()) {
    pl->AddCommand(command);
  } else {
    // Without a driver there is no table to own it.
    delete command;
  }
}

// ---- Arguments -------------------------------------------------------------------------------

plListFileArgument::Expansion plMakefile::ExpansionOf(const std::string& value, bool quoted)
{
  // One pass for the bytes that matter to both the expansion and the list split.
  bool separates = false;
  // The scan stops at the first reference or escape character, because a semicolon no longer
  // decides anything then: such a value is split only after its expansion.
  for (char c : value) {
    if (c == '$' || c == '@' || c == '\\') {
      return plCommandArgumentParserHelper::IsSimpleString(value)
        ? plListFileArgument::Expansion::References
        : plListFileArgument::Expansion::General;
    }
    separates = separates || c == ';';
  }
  // A quoted "a;b" is one word, while the same text without quotes is split into two. An empty
  // argument counts as a word only when it is quoted.
  bool const oneItem = quoted || (!value.empty() && !separates);
  return oneItem ? plListFileArgument::Expansion::Word : plListFileArgument::Expansion::Literal;
}

bool plMakefile::ExpandArguments(std::vector<plListFileArgument> const& inArgs,
                                 std::vector<std::string>& outArgs)
{
  // Makes room for one result per argument in addition to what outArgs already holds; lists can
  // still make it grow further.
  outArgs.reserve(outArgs.size() + inArgs.size());
  // One expander for all the plain references of the call, made at the first.
  std::optional<plCommandArgumentParserHelper> references;
  std::string value;
  for (plListFileArgument const& arg : inArgs) {
    switch (arg.Form) {
      case plListFileArgument::Expansion::Word:
        outArgs.push_back(arg.Value);
        continue;
      case plListFileArgument::Expansion::Literal:
        plSystemTools::ExpandListArgument(arg.Value, outArgs);
        continue;
      case plListFileArgument::Expansion::References:
        if (!references) {
          references.emplace();
          references->SetMakefile(this);
          references->SetRemoveEmpty(false);
        }
        references->SetLineFile(arg.Line, arg.FilePath);
        // The buffer is shared by all arguments and may have been moved from in an earlier round,
        // so it is emptied before text is written to it.
        value.clear();
        references->ExpandSimpleString(arg.Value, value);
        break;
      case plListFileArgument::Expansion::General:
        // An argument without a reference or an escape expands to itself: no working copy.
        if (!MayNeedExpansion(arg.Value)) {
          if (arg.Quoted) {
            outArgs.push_back(arg.Value);
          } else {
            plSystemTools::ExpandListArgument(arg.Value, outArgs);
          }
          continue;
        }
        value = arg.Value;
        this->ExpandVariablesInString(
          value, false, false, false, arg.FilePath, arg.Line, false, true);
        break;
    }
    // Splitting follows the expansion. If L holds "a;b", an unquoted reference to it gives two
    // arguments and a quoted one gives a single argument.
    if (arg.Quoted) {
      outArgs.push_back(std::move(value));
    } else {
      plSystemTools::ExpandListArgument(value, outArgs);
    }
  }
  // Only a fatal error makes this false; outArgs may already have been extended by then.
  return !plSystemTools::GetFatalErrorOccured();
}

// ---- Diagnostics -----------------------------------------------------------------------------

namespace {
// A script path as messages show it: relative when it lies in the top source directory.
std::string DisplayPath(std::string const& path, std::string const& home)
{
  if (home.empty() || path.empty() || !plsys::SystemTools::FileIsFullPath(path.c_str())) {
    return path;
  }
  // The prefix must end at a path separator. With home "/src", "/src/a/x.txt" becomes "a/x.txt",
  // but "/src2/x.txt" stays whole because a 2 follows the prefix. The home directory itself is not
  // shortened either.
  if (path.size() > home.size() && path.compare(0, home.size(), home) == 0 &&
      (path[home.size()] == '/' || home.back() == '/')) {
    std::string rel = path.substr(home.size());
    // A slash is left over only when home does not end in one, so it is removed only if present.
    if (!rel.empty() && rel[0] == '/') {
      rel.erase(0, 1);
    }
    return rel;
  }
  return path;
}
}

void plMakefile::IssueMessage(plon::MessageType t, std::string const& text) const
{
  plListFileBacktrace backtrace;
  plon* pl = this->GetPlonInstance();
  // With a call running, the message carries the whole call stack. Otherwise a single entry is
  // made up from the file being read, or from the directory's PlonLists.txt when there is none.
  if (!this->CallStack.empty()) {
    if (t == plon::FATAL_ERROR || t == plon::INTERNAL_ERROR) {
      // The failing command must not issue its own error text a second time.
      this->CallStack.back().Status->SetNestedError(true);
    }
    this->GetBacktrace(backtrace);
  } else {
    plListFileContext lfc;
    if (!this->ListFileStack.empty()) {
      lfc.FilePath = this->ListFileStack.back();
    } else {
      lfc.FilePath = this->plStartDirectory + "/PlonLists.txt";
    }
    // During a try-compile the full path is kept; in other runs it is shortened against the home
    // directory.
    if (!pl || !pl->GetIsInTryCompile()) {
      lfc.FilePath = DisplayPath(lfc.FilePath, this->plHomeDirectory);
    }
    lfc.Line = 0;
    backtrace.push_back(lfc);
  }
  if (pl) {
    pl->IssueMessage(t, text, backtrace);
  } else {
    IssueMessageWithoutDriver(t, text, backtrace);
  }
}

plListFileBacktrace plMakefile::GetBacktrace() const
{
  plListFileBacktrace backtrace;
  this->GetBacktrace(backtrace);
  return backtrace;
}

bool plMakefile::GetBacktrace(plListFileBacktrace& backtrace) const
{
  // False means that no call is running and that the backtrace was left as it was. Entries are
  // appended, so the caller passes an empty one to get just this stack.
  if (this->CallStack.empty()) {
    return false;
  }
  // Goes from the newest call to the oldest, the order in which the messages print them: the first
  // entry becomes the headline.
  for (auto i = this->CallStack.rbegin(); i != this->CallStack.rend(); ++i) {
    // Works on a copy, so shortening the path does not alter the context that the call itself
    // still uses.
    plListFileContext lfc = *i->Context;
    lfc.FilePath = DisplayPath(lfc.FilePath, this->plHomeDirectory);
    backtrace.push_back(lfc);
  }
  return true;
}

std::string plMakefile::GetListFileStack() const
{
  std::ostringstream tmp;
  std::size_t depth = this->ListFileStack.size();
  for (auto it = this->ListFileStack.rbegin(); it != this->ListFileStack.rend(); ++it) {
    // Depth equals the size only in the first round, so the line break goes between entries and
    // not before the first. Two files give "[2]" with the inner one, then "[1]" with the outer
    // one.
    if (depth != this->ListFileStack.size()) {
      tmp << "\n                ";
    }
    tmp << "[" << depth << "]\t" << *it;
    --depth;
  }
  return tmp.str();
}

// ---- Final pass ------------------------------------------------------------------------------

void plMakefile::FinalPass()
{
  this->ExpandVariables();
  // Runs the clones that ExecuteCommandInternal kept, in the order in which their calls succeeded
  // and after the variables have been expanded.
  for (auto const& cmd : this->FinalPassCommands) {
    cmd->FinalPass();
  }
}

void plMakefile::ConfigureFinalPass()
{
  this->FinalPass();
  const char* oldValue = this->GetDefinition("PLON_BACKWARDS_COMPATIBILITY");
  // The comparison includes 1.2 itself: "1.2" triggers the error and "1.4" does not. A variable
  // that is not defined skips the test.
  if (oldValue && std::atof(oldValue) <= 1.2) {
    plSystemTools::Error("You have requested backwards compatibility with Plon version 1.2 or "
                         "earlier. This version of Plon only supports backwards compatibility "
                         "with Plon 1.4 or later. For compatibility with 1.2 or earlier please "
                         "use Plon 2.0");
  }
  // Comes after the final passes, so a target is finished only once the commands kept for that
  // pass have run.
  for (auto& t : this->Targets) {
    t.second.FinishConfigure();
  }
}

plMakefile::CallScope::CallScope(plMakefile* mf,
                                 const plListFileContext& lfc,
                                 plExecutionStatus& status)
  : Makefile(mf)
{
  // Like the guard in ExecuteCommand, this stores addresses only: the context and the status have
  // to live until the scope ends.
  plMakefile::CallStackEntry entry = { &lfc, &status };
  this->Makefile->CallStack.push_back(entry);
}

plMakefile::CallScope::~CallScope()
{
  // Takes off the last entry, so scopes have to be closed in the reverse order of their opening.
  this->Makefile->CallStack.pop_back();
}
