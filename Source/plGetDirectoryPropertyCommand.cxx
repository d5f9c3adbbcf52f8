/*
 * Reads a property or variable from the calling directory or a named one, and stores it as a
 * variable of the calling directory. The optional DIRECTORY pair only shifts where the request
 * starts, so both forms share the lookup at the end.
 */
#include "plGetDirectoryPropertyCommand.h"

#include "plMakefile.h"
#include "plSetPropertyCommand.h"

bool plGetDirectoryPropertyCommand::InitialPass(std::vector<std::string> const& args,
                                                plExecutionStatus&)
{
  if (args.size() < 2) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  const std::string& variable = args[0];
  plMakefile* dir = this->Makefile;
  // Index of the property name or DEFINITION: 1 in the short form, 3 after DIRECTORY and its
  // value. The size checks below ensure that args[word] exists.
  std::size_t word = 1;
  if (args[1] == "DIRECTORY") {
    if (args.size() == 2) {
      this->SetError("DIRECTORY argument provided without subsequent arguments");
      return false;
    }
    dir = plSetPropertyCommand::FindDirectory(this->Makefile, args[2]);
    if (!dir) {
      this->SetError("DIRECTORY argument provided but requested directory not found. "
                     "This could be because the directory argument was invalid or, "
                     "it is valid but has not been processed yet.");
      return false;
    }
    if (args.size() == 3) {
      this->SetError("DIRECTORY argument provided without a property name");
      return false;
    }
    word = 3;
  }

  // Stays empty when the property is unset, so the variable is still assigned.
  std::string output;
  if (args[word] == "DEFINITION") {
    if (word + 1 == args.size()) {
      this->SetError("A request for a variable definition was made without providing the "
                     "name of the variable to get.");
      return false;
    }
    output = dir->GetSafeDefinition(args[word + 1]);
  } else if (const char* value = dir->GetProperty(args[word].c_str())) {
    output = value;
  }
  this->Makefile->AddDefinition(variable, output.c_str());
  return true;
}
