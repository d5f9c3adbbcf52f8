/*
 * Turns the arguments of one call into a custom build rule of the calling directory. InitialPass
 * sorts the words by the last slot keyword seen, checks the combination of forms, passes the
 * outputs through CheckOutputs, and only then changes the makefile. It ends in one of four ways:
 * adding to an existing rule, attaching steps to a target, making a rule for outputs, or recording
 * the older form with a source and a target. Each failure sets an error text before false is
 * returned.
 */
#include "plAddCustomCommandCommand.h"

#include "hosys/SystemTools.h"
#include "plCustomCommand.h"
#include "plMakefile.h"
#include "plSourceFile.h"
#include "plSystemTools.h"
#include "plTarget.h"

#include <cstring>

namespace {
// Where the next argument that is not a keyword goes.
enum class Slot
{
  // Holds only until the first keyword that opens a slot; a plain word met before that is an
  // error.
  None,
  Source,
  Command,
  Target,
  Depends,
  // Filled by OUTPUTS and used by the older source form, while OUTPUT fills the list for the
  // output form.
  Outputs,
  Output,
  WorkingDirectory,
  MainDependency,
  ImplicitDependsLang,
  ImplicitDependsFile,
  Comment
};

// The build files take a backslash in a path for a directory separator, so the rule would
// name another file than the one the command writes.  The backslash of an escaped list
// separator stands for the ";", which the build files refuse themselves.
bool HoldsBackslash(const std::string& path)
{
  // An escaped separator is skipped as a pair, hence the step of two: in "a\;b" the backslash at 1
  // is passed over and the search goes on at 3. "a\b" and a backslash at the very end both give
  // true.
  for (std::string::size_type i = path.find('\\'); i != std::string::npos;
       i = path.find('\\', i + 2)) {
    if (i + 1 == path.size() || path[i + 1] != ';') {
      return true;
    }
  }
  return false;
}
}

bool plAddCustomCommandCommand::InitialPass(std::vector<std::string> const& args,
                                            plExecutionStatus&)
{
  // A rule needs at least an output or target keyword with its value, and a command with a
  // program.
  if (args.size() < 4) {
    this->SetError("called with wrong number of arguments.");
    return false;
  }

  std::string source, target, main_dependency, working;
  std::string comment;
  bool haveComment = false;
  std::vector<std::string> depends, outputs, output;
  bool verbatim = false;
  bool append = false;
  std::string implicit_depends_lang;
  plCustomCommand::ImplicitDependsList implicit_depends;
  plCustomCommandLines commandLines;
  plCustomCommandLine currentLine;
  plTarget::CustomCommandType cctype = plTarget::POST_BUILD;

  // A relative output lies in the current binary directory; collapsing it keeps "../" from
  // hiding where it really lands.
  const char* const binaryDir = this->Makefile->GetStartOutputDirectory();
  // A value that is already a full path is not collapsed, only its slashes are converted. With
  // "/b/sub" as the binary directory, "../gen.c" becomes "/b/gen.c".
  auto outputPath = [binaryDir](const std::string& value) {
    std::string path = plsys::SystemTools::FileIsFullPath(value.c_str())
      ? value
      : plsys::SystemTools::CollapseFullPath(value.c_str(), binaryDir);
    plsys::SystemTools::ConvertToUnixSlashes(path);
    return path;
  };

  // A slot stays open until another slot keyword comes; flags such as VERBATIM or APPEND leave it
  // as it is, so in "COMMAND a VERBATIM b" the word b is still an argument of a. Keywords are
  // matched in every position, so a command cannot take one of them as a plain argument.
  Slot doing = Slot::None;
  for (const std::string& copy : args) {
    if (copy == "SOURCE") {
      doing = Slot::Source;
    } else if (copy == "COMMAND") {
      doing = Slot::Command;
      // The previous command line is complete.
      if (!currentLine.empty()) {
        commandLines.push_back(currentLine);
        currentLine.clear();
      }
    } else if (copy == "PRE_BUILD") {
      // The last of the three step keywords wins, and only the target form uses it.
      cctype = plTarget::PRE_BUILD;
    } else if (copy == "PRE_LINK") {
      cctype = plTarget::PRE_LINK;
    } else if (copy == "POST_BUILD") {
      cctype = plTarget::POST_BUILD;
    } else if (copy == "VERBATIM") {
      verbatim = true;
    } else if (copy == "APPEND") {
      append = true;
    } else if (copy == "TARGET") {
      doing = Slot::Target;
    } else if (copy == "ARGS") {
      // Accepted for compatibility: the words after it belong to the command anyway.
    } else if (copy == "DEPENDS") {
      doing = Slot::Depends;
    } else if (copy == "OUTPUTS") {
      doing = Slot::Outputs;
    } else if (copy == "OUTPUT") {
      doing = Slot::Output;
    } else if (copy == "WORKING_DIRECTORY") {
      doing = Slot::WorkingDirectory;
    } else if (copy == "MAIN_DEPENDENCY") {
      doing = Slot::MainDependency;
    } else if (copy == "IMPLICIT_DEPENDS") {
      doing = Slot::ImplicitDependsLang;
    } else if (copy == "COMMENT") {
      doing = Slot::Comment;
    } else {
      switch (doing) {
        // The slots that hold one value stay open, so a further word replaces the earlier one; the
        // list slots collect.
        case Slot::WorkingDirectory:
          working = copy;
          break;
        case Slot::Source:
          source = copy;
          break;
        case Slot::Output:
        case Slot::Outputs:
          // Tested on the word as given, because outputPath converts the slashes and a backslash
          // could no longer be seen afterwards.
          if (HoldsBackslash(copy)) {
            this->SetError("called with OUTPUT \"" + copy +
                           "\" containing a \"\\\".  This character is not allowed.");
            return false;
          }
          (doing == Slot::Output ? output : outputs).push_back(outputPath(copy));
          break;
        case Slot::MainDependency:
          main_dependency = copy;
          break;
        case Slot::ImplicitDependsLang:
          // Language and file alternate: "C a.c CXX b.cxx" gives the pairs (C, a.c) and (CXX,
          // b.cxx). A language with no file after it adds nothing.
          implicit_depends_lang = copy;
          doing = Slot::ImplicitDependsFile;
          break;
        case Slot::ImplicitDependsFile:
          // The file is also an ordinary dependency of the rule.
          depends.push_back(copy);
          implicit_depends.push_back(std::make_pair(implicit_depends_lang, copy));
          doing = Slot::ImplicitDependsLang;
          break;
        case Slot::Command:
          currentLine.push_back(copy);
          break;
        case Slot::Target:
          target = copy;
          break;
        case Slot::Depends:
          depends.push_back(copy);
          break;
        case Slot::Comment:
          comment = copy;
          // Tells an empty comment from none at all, which the text alone could not.
          haveComment = true;
          break;
        case Slot::None:
          this->SetError("Wrong syntax. Unknown type of argument.");
          return false;
      }
    }
  }
  // No COMMAND follows the last command line, so it is stored here.
  if (!currentLine.empty()) {
    commandLines.push_back(currentLine);
  }

  if (output.empty() && target.empty()) {
    this->SetError("Wrong syntax. A TARGET or OUTPUT must be specified.");
    return false;
  }
  // A source lifts this ban, since a target together with a source selects the older form below.
  if (source.empty() && !target.empty() && !output.empty()) {
    this->SetError("Wrong syntax. A TARGET and OUTPUT can not both be specified.");
    return false;
  }
  // The rule to extend is found by its first output, so output[0] must exist.
  if (append && output.empty()) {
    this->SetError("given APPEND option with no OUTPUT.");
    return false;
  }
  // Runs before the makefile is touched, so a refused output leaves no rule behind; the paths are
  // full by now.
  if (!this->CheckOutputs(output) || !this->CheckOutputs(outputs)) {
    return false;
  }

  if (append) {
    plSourceFile* sf = this->Makefile->GetSourceFileWithOutput(output[0].c_str());
    plCustomCommand* cc = sf ? sf->GetCustomCommand() : nullptr;
    if (!cc) {
      this->SetError("given APPEND option with output \"" + output[0] +
                     "\" which is not already a custom command output.");
      return false;
    }
    // Only commands and dependencies are added. A COMMENT, WORKING_DIRECTORY, MAIN_DEPENDENCY or
    // VERBATIM given with APPEND is not passed on.
    cc->AppendCommands(commandLines);
    cc->AppendDepends(depends);
    cc->AppendImplicitDepends(implicit_depends);
    return true;
  }

  bool const escapeOldStyle = !verbatim;
  // Null stands for no comment, "" for an empty one. The pointer refers to the local string, which
  // lives until this call returns.
  const char* const commentText = haveComment ? comment.c_str() : nullptr;
  if (source.empty() && output.empty()) {
    // Steps of a target: its dependencies come from the target itself.
    std::vector<std::string> no_depends;
    this->Makefile->AddCustomCommandToTarget(target.c_str(),
                                             no_depends,
                                             commandLines,
                                             cctype,
                                             commentText,
                                             working.c_str(),
                                             escapeOldStyle);
  } else if (target.empty()) {
    this->Makefile->AddCustomCommandToOutput(output,
                                             depends,
                                             main_dependency.c_str(),
                                             commandLines,
                                             commentText,
                                             working.c_str(),
                                             false,
                                             escapeOldStyle);
    // The call above takes no implicit dependencies, so the rule it has just made is looked up by
    // its first output and given them here.
    if (!implicit_depends.empty()) {
      plSourceFile* sf = this->Makefile->GetSourceFileWithOutput(output[0].c_str());
      plCustomCommand* cc = sf ? sf->GetCustomCommand() : nullptr;
      if (!cc) {
        this->SetError("could not locate source file with a custom command producing \"" +
                       output[0] + "\" even though this command tried to create it!");
        return false;
      }
      cc->SetImplicitDepends(implicit_depends);
    }
  } else {
    // Reached with a target and a source; this form takes neither a working directory, a step nor
    // the escaping choice.
    this->Makefile->AddCustomCommandOldStyle(
      target.c_str(), outputs, depends, source.c_str(), commandLines, commentText);
  }
  return true;
}

bool plAddCustomCommandCommand::CheckOutputs(const std::vector<std::string>& outputs)
{
  // Stops at the first refused path, so the error names one output even if several are bad.
  for (const std::string& o : outputs) {
    if (!this->Makefile->CanIWriteThisFile(o.c_str())) {
      this->SetError("attempted to have a file \"" + o +
                     "\" in a source directory as an output of custom command.");
      // This case is also marked as a fatal error for the whole run, unlike a forbidden character,
      // which only sets the error text.
      plSystemTools::SetFatalErrorOccured();
      return false;
    }
    // Characters that the build tools cannot carry in a file name.
    std::string::size_type pos = o.find_first_of("#<>");
    // The whole path is searched, so a "#" in the name of the binary directory refuses even a
    // plain "out.c". The message names the first such character found.
    if (pos != std::string::npos) {
      this->SetError(std::string("called with OUTPUT containing a \"") + o[pos] +
                     "\".  This character is not allowed.");
      return false;
    }
  }
  return true;
}
