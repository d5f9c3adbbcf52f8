/*
 * Turns the arguments of one call into a utility target with its commands, dependencies and
 * sources. The first word is the name, an optional ALL may follow it, and the rest is sorted by
 * the last keyword seen. The makefile gets the target only after the name has passed the checks
 * for slashes, forbidden characters and uniqueness, so a failed call adds none.
 */
#include "plAddCustomTargetCommand.h"

#include "plCustomCommand.h"
#include "plMakefile.h"
#include "plTarget.h"

#include <cstring>

namespace {
// Where the next argument that is not a keyword goes.
enum class Slot
{
  Command,
  Depends,
  WorkingDirectory,
  Comment,
  Source,
  // Closes the open slot: unlike in add_custom_command, a plain word right after VERBATIM is an
  // error.
  AfterVerbatim
};
}

bool plAddCustomTargetCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  // The name and the iterator one past it both need at least one argument.
  if (args.empty()) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  const std::string& name = args[0];

  // A slash made a target name into a path, which older projects relied on.
  if (name.find_first_of("/\\") != std::string::npos &&
      !this->Makefile->NeedBackwardsCompatibility(2, 2)) {
    this->SetError("called with invalid target name \"" + name +
                   "\".  Target names may not contain a slash.  Use ADD_CUSTOM_COMMAND to "
                   "generate files.  Set PLON_BACKWARDS_COMPATIBILITY to 2.2 or lower to "
                   "skip this check.");
    return false;
  }

  bool excludeFromAll = true;
  std::vector<std::string>::const_iterator s = args.begin() + 1;
  // Recognised only directly after the name; further on, ALL is a plain word for the open slot.
  if (s != args.end() && *s == "ALL") {
    excludeFromAll = false;
    ++s;
  }

  std::string working;
  std::string comment;
  bool haveComment = false;
  bool verbatim = false;
  std::vector<std::string> depends;
  std::vector<std::string> sources;
  plCustomCommandLines commandLines;
  plCustomCommandLine currentLine;
  // Starting in the command slot lets the first command go without its keyword: "docs gen a
  // COMMAND sh b" gives the lines "gen a" and "sh b".
  Slot doing = Slot::Command;
  for (; s != args.end(); ++s) {
    const std::string& copy = *s;
    if (copy == "DEPENDS") {
      doing = Slot::Depends;
    } else if (copy == "WORKING_DIRECTORY") {
      doing = Slot::WorkingDirectory;
    } else if (copy == "VERBATIM") {
      doing = Slot::AfterVerbatim;
      verbatim = true;
    } else if (copy == "COMMENT") {
      doing = Slot::Comment;
    } else if (copy == "COMMAND") {
      doing = Slot::Command;
      // The previous command line is complete.
      if (!currentLine.empty()) {
        commandLines.push_back(currentLine);
        currentLine.clear();
      }
    } else if (copy == "SOURCES") {
      doing = Slot::Source;
    } else {
      switch (doing) {
        case Slot::WorkingDirectory:
          working = copy;
          break;
        case Slot::Command:
          currentLine.push_back(copy);
          break;
        case Slot::Depends:
          depends.push_back(copy);
          break;
        case Slot::Comment:
          comment = copy;
          haveComment = true;
          break;
        case Slot::Source:
          sources.push_back(copy);
          break;
        case Slot::AfterVerbatim:
          this->SetError("Wrong syntax. Unknown type of argument.");
          return false;
      }
    }
  }

  // Characters that the build tools cannot carry in a target name.
  std::string::size_type pos = name.find_first_of("#<>");
  if (pos != std::string::npos) {
    this->SetError(std::string("called with target name containing a \"") + name[pos] +
                   "\".  This character is not allowed.");
    return false;
  }

  // The last command line has no COMMAND after it to store it.
  if (!currentLine.empty()) {
    commandLines.push_back(currentLine);
  }

  std::string msg;
  // Must come before the target is added, or the name would clash with itself; the reason for a
  // refusal comes back in msg.
  if (!this->Makefile->EnforceUniqueName(name, msg, true)) {
    this->SetError(msg);
    return false;
  }

  bool const escapeOldStyle = !verbatim;
  plTarget* target = this->Makefile->AddUtilityCommand(name.c_str(),
                                                       excludeFromAll,
                                                       working.c_str(),
                                                       depends,
                                                       commandLines,
                                                       escapeOldStyle,
                                                       haveComment ? comment.c_str() : nullptr);
  // The call above takes no sources, so they are added to the target it returns.
  target->AddSources(sources);
  return true;
}
