/*
 * Holds the data of one build rule and hands it out by reference or as C strings. The rule is
 * filled by the constructor and may grow afterwards through the Append methods, which share one
 * helper that copes with a list appended to itself. Copies are independent of each other, the call
 * stack included.
 */
#include "plCustomCommand.h"

#include "plMakefile.h"

namespace {
// Appends `items` to `to`; a list appended to itself is copied first, since inserting a vector's
// own range into it is undefined.
template<typename List>
void AppendList(List& to, const List& items)
{
  // With {a, b} appended to itself, the copy keeps a and b readable while the target may
  // reallocate, giving {a, b, a, b}.
  if (&to == &items) {
    List copy(items);
    to.insert(to.end(), copy.begin(), copy.end());
  } else {
    to.insert(to.end(), items.begin(), items.end());
  }
}
}

// An empty call stack is allocated even here, because GetBacktrace and the copy operations
// dereference the pointer unchecked.
plCustomCommand::plCustomCommand()
  : Backtrace(new plListFileBacktrace)
{
}

plCustomCommand::plCustomCommand(plMakefile* mf,
                                 const std::vector<std::string>& outputs,
                                 const std::vector<std::string>& depends,
                                 const plCustomCommandLines& commandLines,
                                 const char* comment,
                                 const char* workingDirectory)
  : Outputs(outputs)
  , Depends(depends)
  , CommandLines(commandLines)
  , HaveComment(comment != nullptr)
  , Comment(comment ? comment : "")
  , WorkingDirectory(workingDirectory ? workingDirectory : "")
  , Backtrace(new plListFileBacktrace)
{
  if (mf) {
    mf->GetBacktrace(*this->Backtrace);
  }
}

// Written by hand because a unique_ptr member cannot be copied; a new field must be added both
// here and in the assignment below.
plCustomCommand::plCustomCommand(const plCustomCommand& r)
  : Outputs(r.Outputs)
  , Depends(r.Depends)
  , CommandLines(r.CommandLines)
  , HaveComment(r.HaveComment)
  , Comment(r.Comment)
  , WorkingDirectory(r.WorkingDirectory)
  , EscapeAllowMakeVars(r.EscapeAllowMakeVars)
  , EscapeOldStyle(r.EscapeOldStyle)
  , Backtrace(new plListFileBacktrace(*r.Backtrace))
  , ImplicitDepends(r.ImplicitDepends)
{
}

plCustomCommand& plCustomCommand::operator=(const plCustomCommand& r)
{
  if (this != &r) {
    this->Outputs = r.Outputs;
    this->Depends = r.Depends;
    this->CommandLines = r.CommandLines;
    this->HaveComment = r.HaveComment;
    this->Comment = r.Comment;
    this->WorkingDirectory = r.WorkingDirectory;
    this->EscapeAllowMakeVars = r.EscapeAllowMakeVars;
    this->EscapeOldStyle = r.EscapeOldStyle;
    *this->Backtrace = *r.Backtrace;
    this->ImplicitDepends = r.ImplicitDepends;
  }
  return *this;
}

plCustomCommand::~plCustomCommand() = default;

const char* plCustomCommand::GetComment() const
{
  return this->HaveComment ? this->Comment.c_str() : nullptr;
}

const char* plCustomCommand::GetWorkingDirectory() const
{
  // The pointer refers to the member's own buffer, so it must not be used after this command is
  // assigned to or destroyed.
  return this->WorkingDirectory.empty() ? nullptr : this->WorkingDirectory.c_str();
}

void plCustomCommand::AppendCommands(const plCustomCommandLines& commandLines)
{
  AppendList(this->CommandLines, commandLines);
}

void plCustomCommand::AppendDepends(const std::vector<std::string>& depends)
{
  AppendList(this->Depends, depends);
}

void plCustomCommand::AppendImplicitDepends(const ImplicitDependsList& l)
{
  AppendList(this->ImplicitDepends, l);
}
