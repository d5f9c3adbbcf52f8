#include "plMakeDirectoryCommand.h"

#include "plMakefile.h"
#include "plSystemTools.h"

#include "hosys/SystemTools.h"

#include <cstring>

plMakeDirectoryCommand::~plMakeDirectoryCommand() = default;

bool plMakeDirectoryCommand::IsA(const char* type)
{
  if (type && std::strcmp(type, "plMakeDirectoryCommand") == 0) {
    return true;
  }
  return this->plCommand::IsA(type);
}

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
  std::string const& path = args[0];
  if (!this->Makefile->CanIWriteThisFile(path.c_str())) {
    this->SetError("attempted to create a directory: " + path + " into a source directory.");
    plSystemTools::SetFatalErrorOccured();
    return false;
  }
  // A directory that cannot be made would only fail later, far from the cause.
  if (!plsys::SystemTools::MakeDirectory(path.c_str())) {
    this->SetError("problem creating directory: " + path);
    return false;
  }
  return true;
}
