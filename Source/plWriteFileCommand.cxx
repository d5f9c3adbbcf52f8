#include "plWriteFileCommand.h"

#include "plFileCommand.h"
#include "plMakefile.h"
#include "plSystemTools.h"

const char* plWriteFileCommand::GetFullDocumentation()
{
  return "  write_file(filename \"message to write\"... [APPEND])\n"
         "The first argument is the file name, the rest of the arguments are messages to "
         "write. If the argument APPEND is specified, then the message will be appended.\n"
         "NOTE 1: file(WRITE ... and file(APPEND ... do exactly the same as this one but add "
         "some more functionality.\n"
         "NOTE 2: When using write_file the produced file cannot be used as an input to plon "
         "(configure_file, source file ...) because it will lead to an infinite loop. Use "
         "configure_file if you want to generate input files to plon.";
}

bool plWriteFileCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.size() < 2) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  std::string const& fileName = args[0];
  std::string message;
  bool append = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "APPEND") {
      append = true;
    } else {
      message += args[i];
    }
  }
  if (!this->Makefile->CanIWriteThisFile(fileName.c_str())) {
    this->SetError("attempted to write a file: " + fileName + " into a source directory.");
    plSystemTools::SetFatalErrorOccured();
    return false;
  }
  std::string error;
  if (!plFileCommand::WriteTextFile(fileName, message + "\n", append, error)) {
    this->SetError(error);
    return false;
  }
  return true;
}
