/*
 * Accepts exactly one argument and passes it, with the command and its directory record, to
 * plFileCommand::MakeScriptDirectory, whose result becomes the result of the call; any other count
 * sets an error.
 */
#include "plMakeDirectoryCommand.h"

#include "plFileCommand.h"

const char* plMakeDirectoryCommand::GetFullDocumentation()
{
  return "  make_directory(directory)\n"
         "Creates the specified directory.  Full paths should be given.  Any parent "
         "directories that do not exist will also be created.  Use with care.";
}

bool plMakeDirectoryCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.size() != 1) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  return plFileCommand::MakeScriptDirectory(*this, *this->Makefile, args[0]);
}
