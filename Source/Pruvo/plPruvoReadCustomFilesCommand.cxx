/*
 * Hands each directory given to the script command to the test driver, together with the calling
 * makefile, and fails when no directory is named. What the reads return is not looked at.
 */
#include "Pruvo/plPruvoReadCustomFilesCommand.h"

#include "Pruvo/plPruvo.h"

const char* plPruvoReadCustomFilesCommand::GetFullDocumentation()
{
  return "  pruvo_read_custom_files( directory ... )\n"
         "Read all the PruvoCustom.pruvo or PruvoCustom.plon files from the given directory.";
}

bool plPruvoReadCustomFilesCommand::InitialPass(std::vector<std::string> const& args,
                                                plExecutionStatus&)
{
  if (args.empty()) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  for (std::string const& dir : args) {
    this->TestDriver->ReadCustomConfigurationFileTree(dir.c_str(), this->Makefile);
  }
  return true;
}
