#include "plExecProgramCommand.h"

#include "plMakefile.h"
#include "plSystemTools.h"

#include "hosys/SystemTools.h"

const char* plExecProgramCommand::GetFullDocumentation()
{
  return "Run an executable program during the processing of the PlonList.txt file.\n"
         "  exec_program(Executable [directory in which to run]\n"
         "               [ARGS <arguments to executable>]\n"
         "               [OUTPUT_VARIABLE <var>]\n"
         "               [RETURN_VALUE <var>])\n"
         "The executable is run in the optionally specified directory.  The executable can "
         "include arguments if it is double quoted, but it is better to use the optional ARGS "
         "argument to specify arguments to the program.   This is because plon will then be "
         "able to escape spaces in the executable path.  An optional argument OUTPUT_VARIABLE "
         "specifies a variable in which to store the output. To capture the return value of "
         "the execution, provide a RETURN_VALUE. If OUTPUT_VARIABLE is specified, then no "
         "output will go to the stdout/stderr of the console running plon.\n";
}

bool plExecProgramCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.empty()) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  std::string arguments;
  bool doingArguments = false;
  bool haveOutputVariable = false;
  bool haveReturnVariable = false;
  std::string outputVariable;
  std::string returnVariable;
  std::size_t count = 0;
  // Whether the second argument was left over, i.e. may name the working directory.
  bool secondIsFree = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "OUTPUT_VARIABLE") {
      ++count;
      doingArguments = false;
      haveReturnVariable = false;
      haveOutputVariable = true;
    } else if (haveOutputVariable) {
      if (!outputVariable.empty()) {
        this->SetError("called with incorrect number of arguments");
        return false;
      }
      outputVariable = args[i];
      haveOutputVariable = false;
      ++count;
    } else if (args[i] == "RETURN_VALUE") {
      ++count;
      doingArguments = false;
      haveOutputVariable = false;
      haveReturnVariable = true;
    } else if (haveReturnVariable) {
      if (!returnVariable.empty()) {
        this->SetError("called with incorrect number of arguments");
        return false;
      }
      returnVariable = args[i];
      haveReturnVariable = false;
      ++count;
    } else if (args[i] == "ARGS") {
      ++count;
      haveOutputVariable = false;
      haveReturnVariable = false;
      doingArguments = true;
    } else if (doingArguments) {
      arguments += args[i];
      arguments += " ";
      ++count;
    } else if (i == 1) {
      secondIsFree = true;
    }
  }

  // A keyword or its value is never mistaken for the directory to run in.
  bool const haveDirectory = args.size() - count == 2 && secondIsFree;
  std::string command;
  if (!arguments.empty()) {
    command = plSystemTools::ConvertToRunCommandPath(args[0].c_str()) + " " + arguments;
  } else {
    command = args[0];
  }
  bool const verbose = outputVariable.empty();

  std::string output;
  int retVal = 0;
  bool result = true;
  if (haveDirectory) {
    plsys::SystemTools::MakeDirectory(args[1].c_str());
    result = plSystemTools::RunCommand(command.c_str(), output, retVal, args[1].c_str(), verbose);
  } else {
    result = plSystemTools::RunCommand(command.c_str(), output, retVal, nullptr, verbose);
  }
  if (!result) {
    retVal = -1;
  }

  if (!outputVariable.empty()) {
    std::string::size_type const first = output.find_first_not_of(" \n\t\r");
    std::string::size_type const last = output.find_last_not_of(" \n\t\r");
    if (first != std::string::npos) {
      output = output.substr(first, last - first + 1);
    }
    this->Makefile->AddDefinition(outputVariable, output.c_str());
  }
  if (!returnVariable.empty()) {
    this->Makefile->AddDefinition(returnVariable, std::to_string(retVal).c_str());
  }
  return true;
}
