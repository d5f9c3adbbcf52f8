#include "plCommand.h"

#include "plMakefile.h"

#include <cstring>

plCommand::plCommand() = default;

plCommand::~plCommand() = default;

bool plCommand::IsA(const char* type)
{
  if (type && std::strcmp(type, "plCommand") == 0) {
    return true;
  }
  return this->plObject::IsA(type);
}

plCommand::Run::Run(plCommand& command, plMakefile* mf)
  : Command(command)
{
  this->Command.Running = true;
  this->Command.Error.clear();
  this->Command.SetMakefile(mf);
}

bool plCommand::InvokeInitialPass(const std::vector<plListFileArgument>& args,
                                  plExecutionStatus& status)
{
  std::vector<std::string> expandedArguments;
  if (!this->Makefile->ExpandArguments(args, expandedArguments)) {
    // The expansion already reported its error; skip the command quietly.
    return true;
  }
  return this->InitialPass(expandedArguments, status);
}

void plCommand::SetError(const std::string& e)
{
  this->Error = this->GetName();
  this->Error += " ";
  this->Error += e;
}

const char* plCommand::GetError()
{
  if (this->Error.empty()) {
    this->Error = this->GetName();
    this->Error += " unknown error.";
  }
  return this->Error.c_str();
}
