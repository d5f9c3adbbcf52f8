/*
 * Turns a command line into a list in one of two ways. With a mode word, the given text is parsed
 * by Unix or Windows rules and the result stored in the variable; with the variable name alone,
 * the variable's own value is read and its spaces replaced.
 */
#include "plSeparateArgumentsCommand.h"

#include "hosys/SystemTools.h"
#include "plMakefile.h"
#include "plSystemTools.h"

#include <string>
#include <vector>

const char* plSeparateArgumentsCommand::GetFullDocumentation()
{
  return "  separate_arguments(<var> <UNIX|WINDOWS>_COMMAND \"<args>\")\n"
         "Parses the command line <args> by the rules of a Unix shell or of Windows "
         "programs and stores its arguments in <var> as a list.  A ';' inside an argument "
         "is kept as '\\;'.\n"
         "  separate_arguments(VARIABLE)\n"
         "Replaces every space in the value of VARIABLE by ';'.";
}

bool plSeparateArgumentsCommand::InitialPass(std::vector<std::string> const& args,
                                             plExecutionStatus&)
{
  if (args.empty()) {
    this->SetError("must be given at least one argument.");
    return false;
  }

  std::string var;
  std::string command;
  enum Mode
  {
    ModeOld,
    ModeUnix,
    ModeWindows
  };
  Mode mode = ModeOld;
  enum Doing
  {
    DoingNone,
    DoingVariable,
    DoingMode,
    DoingCommand
  };
  // The arguments are taken by position: the variable, then a mode word, then the command line.
  // Each step moves doing on, so a word in the wrong place, such as a second argument that is no
  // mode word or a fourth argument, ends in the error branch.
  Doing doing = DoingVariable;
  for (std::string const& arg : args) {
    if (doing == DoingVariable) {
      var = arg;
      doing = DoingMode;
    } else if (doing == DoingMode && arg == "UNIX_COMMAND") {
      mode = ModeUnix;
      doing = DoingCommand;
    } else if (doing == DoingMode && arg == "WINDOWS_COMMAND") {
      mode = ModeWindows;
      doing = DoingCommand;
    } else if (doing == DoingCommand) {
      command = arg;
      doing = DoingNone;
    } else {
      this->SetError("given unknown argument " + arg);
      return false;
    }
  }

  if (mode == ModeOld) {
    // An undefined variable stays undefined. Spaces are replaced one by one, so two in a row leave
    // an empty element: "a  b" becomes "a;;b".
    if (const char* def = this->Makefile->GetDefinition(var)) {
      std::string value = def;
      plsys::SystemTools::ReplaceString(value, " ", ";");
      this->Makefile->AddDefinition(var, value.c_str());
    }
    return true;
  }

  std::vector<std::string> parsed;
  if (mode == ModeUnix) {
    plSystemTools::ParseUnixCommandLine(command.c_str(), parsed);
  } else {
    plSystemTools::ParseWindowsCommandLine(command.c_str(), parsed);
  }
  // An argument's own ";" is escaped so that it stays inside its element.
  std::string value;
  for (std::size_t i = 0; i < parsed.size(); ++i) {
    if (i > 0) {
      value += ';';
    }
    for (char c : parsed[i]) {
      // The arguments "a;b" and "c" are stored as "a\;b;c", which still reads as two elements.
      if (c == ';') {
        value += '\\';
      }
      value += c;
    }
  }
  this->Makefile->AddDefinition(var, value.c_str());
  return true;
}
