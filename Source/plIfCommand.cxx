// The if command and the recorder of its block (the branches, elseif and else); the condition
// evaluator lives in plIfCommandCondition.cxx.
#include "plIfCommand.h"

#include "plMakefile.h"
#include "plRecordingFunctionBlocker.h"
#include "plSystemTools.h"

#include <memory>

namespace {

// The if recorder counts its nesting in OpenIfs, so it shares only the keyword tests.
bool IsNamed(const plListFileFunction& lff, const char* name)
{
  return plRecordingFunctionBlocker::IsNamed(lff, name);
}

enum BlockWord
{
  OtherCall,
  IfCall,
  ElseIfCall,
  ElseCall,
  EndIfCall
};

// What a call means to an if block.  The four names differ in length, so one comparison
// settles each call.
BlockWord BlockWordOf(const plListFileFunction& lff)
{
  static const char* const names[] = { "", "if", "elseif", "else", "endif" };
  BlockWord word = OtherCall;
  switch (lff.Name.size()) {
    case 2:
      word = IfCall;
      break;
    case 4:
      word = ElseCall;
      break;
    case 5:
      word = EndIfCall;
      break;
    case 6:
      word = ElseIfCall;
      break;
  }
  return word != OtherCall && IsNamed(lff, names[word]) ? word : OtherCall;
}

} // namespace

bool plIfFunctionBlocker::IsFunctionBlocked(const plListFileFunction& lff,
                                            plMakefile& mf,
                                            plExecutionStatus& inStatus)
{
  BlockWord const word = BlockWordOf(lff);
  if (word == IfCall) {
    ++this->OpenIfs;
  } else if (word == EndIfCall) {
    --this->OpenIfs;
    if (this->OpenIfs == 0) {
      return this->Run(lff, mf, inStatus);
    }
  }
  // OpenIfs counts this block too.
  if (plRecordingFunctionBlocker::NestedTooDeep(this->OpenIfs - 1, lff, mf)) {
    return true;
  }
  this->Body.Add(lff, mf.GetReplayedCalls());
  return true;
}

bool plIfFunctionBlocker::Run(const plListFileFunction& endif,
                              plMakefile& mf,
                              plExecutionStatus& inStatus)
{
  // From here on this recorder belongs to this run; it dies when the run ends.
  std::unique_ptr<plFunctionBlocker> self(mf.RemoveFunctionBlocker(this, endif));
  if (!self) {
    // Still recording (the endif belongs to an inner lexical scope): keep the count sound.
    ++this->OpenIfs;
    return false;
  }

  plMakefile::ReplayScope replay(&mf, this->Body.GetStorage());
  plExecutionStatus status;
  int depth = 0;
  for (plListFileFunction const& call : this->Body) {
    BlockWord const word = BlockWordOf(call);
    if (word == IfCall) {
      ++depth;
    } else if (word == EndIfCall) {
      --depth;
    }
    if (depth == 0 && word == ElseCall) {
      this->SkipCalls = this->BranchTaken;
      this->BranchTaken = true;
      continue;
    }
    if (depth == 0 && word == ElseIfCall) {
      if (this->BranchTaken) {
        this->SkipCalls = true;
        continue;
      }
      plMakefile::CallScope scope(&mf, call, status);
      std::vector<std::string> expandedArguments;
      mf.ExpandArguments(call.Arguments, expandedArguments);
      std::string errorString;
      plon::MessageType messageType = plon::MESSAGE;
      bool isTrue = plIfCommand::IsTrue(expandedArguments, errorString, &mf, messageType);
      if (!errorString.empty()) {
        std::string err = plIfCommandError(&mf, expandedArguments);
        err += errorString;
        mf.IssueMessage(messageType, err);
        if (messageType == plon::FATAL_ERROR) {
          plSystemTools::SetFatalErrorOccured();
          return true;
        }
      }
      if (isTrue) {
        this->SkipCalls = false;
        this->BranchTaken = true;
      }
      continue;
    }
    if (!this->SkipCalls) {
      status.Clear();
      mf.ExecuteCommand(call, status);
      if (plRecordingFunctionBlocker::PassOnReturnOrBreak(status, inStatus)) {
        return true;
      }
    }
  }
  return true;
}

bool plIfFunctionBlocker::ShouldRemove(const plListFileFunction& lff, plMakefile&)
{
  return plRecordingFunctionBlocker::ClosesWithOpeningArguments(
    lff, "endif", this->OpeningArguments);
}

bool plIfCommand::InvokeInitialPass(const std::vector<plListFileArgument>& args, plExecutionStatus&)
{
  std::vector<std::string> expandedArguments;
  this->Makefile->ExpandArguments(args, expandedArguments);
  std::string errorString;
  plon::MessageType status = plon::MESSAGE;
  bool isTrue = plIfCommand::IsTrue(expandedArguments, errorString, this->Makefile, status);

  if (!errorString.empty()) {
    std::string err = plIfCommandError(this->Makefile, expandedArguments);
    err += errorString;
    if (status == plon::FATAL_ERROR) {
      this->SetError(err);
      plSystemTools::SetFatalErrorOccured();
      return false;
    }
    this->Makefile->IssueMessage(status, err);
  }

  plIfFunctionBlocker* fb = new plIfFunctionBlocker;
  fb->OpeningArguments = args;
  fb->SkipCalls = !isTrue;
  fb->BranchTaken = isTrue;
  this->Makefile->AddFunctionBlocker(fb);
  return true;
}

const char* plIfCommand::GetFullDocumentation()
{
  return "  if(expression)\n"
         "    # then section.\n"
         "    COMMAND1(ARGS ...)\n"
         "    COMMAND2(ARGS ...)\n"
         "    ...\n"
         "  elseif(expression2)\n"
         "    # elseif section.\n"
         "    COMMAND1(ARGS ...)\n"
         "    COMMAND2(ARGS ...)\n"
         "    ...\n"
         "  else(expression)\n"
         "    # else section.\n"
         "    COMMAND1(ARGS ...)\n"
         "    COMMAND2(ARGS ...)\n"
         "    ...\n"
         "  endif(expression)\n"
         "Evaluates the given expression.  If the result is true, the commands in the "
         "then section are invoked.  Otherwise the elseif conditions are evaluated in "
         "order, and the commands of the first true one are invoked; when none is true, "
         "the commands in the optional else section are invoked.  Possible expressions "
         "are:\n"
         "  if(<constant>)\n"
         "True if the constant is 1, ON, YES, TRUE, Y, or a non-zero number.  False if "
         "the constant is 0, OFF, NO, FALSE, N, IGNORE, \"\", or ends in the suffix "
         "'-NOTFOUND'.  Named boolean constants are case-insensitive.  Any other word is "
         "taken as the name of a variable.\n"
         "  if(<variable>)\n"
         "True if the variable is defined to a value that is not a false constant.\n"
         "  if(NOT <expression>)\n"
         "True if the expression is not true.\n"
         "  if(<expr1> AND <expr2>)\n"
         "True if both expressions would be considered true individually.\n"
         "  if(<expr1> OR <expr2>)\n"
         "True if either expression would be considered true individually.  AND and OR "
         "have the same precedence and are evaluated from left to right.\n"
         "  if(COMMAND command-name)\n"
         "True if the given name is a command, macro or function that can be invoked.\n"
         "  if(POLICY policy-id)\n"
         "True if the given name is an existing policy (of the form PLP<NNNN>).\n"
         "  if(TARGET target-name)\n"
         "True if the given name is an existing target, built or imported.\n"
         "  if(EXISTS file-name)\n"
         "  if(EXISTS directory-name)\n"
         "True if the named file or directory exists.\n"
         "  if(file1 IS_NEWER_THAN file2)\n"
         "True if file1 is newer than file2, if both have the same time, or if one of "
         "the two files does not exist.\n"
         "  if(IS_DIRECTORY directory-name)\n"
         "True if the given name is a directory.\n"
         "  if(IS_SYMLINK file-name)\n"
         "True if the given name is a symbolic link.\n"
         "  if(IS_ABSOLUTE path)\n"
         "True if the given path is an absolute path.\n"
         "  if(<variable|string> MATCHES regex)\n"
         "True if the given string or variable's value matches the given regular "
         "expression; the match is stored in PLON_MATCH_0 to PLON_MATCH_9.\n"
         "  if(<variable|string> LESS <variable|string>)\n"
         "  if(<variable|string> GREATER <variable|string>)\n"
         "  if(<variable|string> EQUAL <variable|string>)\n"
         "True if the given string or variable's value is a valid number and the "
         "relation holds.\n"
         "  if(<variable|string> STRLESS <variable|string>)\n"
         "  if(<variable|string> STRGREATER <variable|string>)\n"
         "  if(<variable|string> STREQUAL <variable|string>)\n"
         "True if the given string or variable's value compares lexicographically as "
         "asked.\n"
         "  if(<variable|string> VERSION_LESS <variable|string>)\n"
         "  if(<variable|string> VERSION_EQUAL <variable|string>)\n"
         "  if(<variable|string> VERSION_GREATER <variable|string>)\n"
         "Component-wise integer version number comparison (major[.minor[.patch"
         "[.tweak]]]).\n"
         "  if(DEFINED <variable>)\n"
         "True if the given variable is defined; DEFINED ENV{name} tests an environment "
         "variable.\n"
         "  if((expression) AND (expression OR (expression)))\n"
         "The expressions inside parentheses are evaluated first.\n"
         "Parentheses are evaluated first, then the tests with one operand (EXISTS, "
         "COMMAND, DEFINED and the like), then the comparisons (EQUAL, LESS, MATCHES and "
         "the like), then NOT, and last AND and OR.";
}
