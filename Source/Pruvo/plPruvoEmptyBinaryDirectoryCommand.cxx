/*
 * Implements the script command that removes a build tree, leaving the work and its checks to
 * plPruvoScriptHandler::EmptyBinaryDirectory and turning a failure into a command error.
 */
#include "Pruvo/plPruvoEmptyBinaryDirectoryCommand.h"

#include "Pruvo/plPruvoScriptHandler.h"

const char* plPruvoEmptyBinaryDirectoryCommand::GetFullDocumentation()
{
  return "  pruvo_empty_binary_directory( directory )\n"
         "Removes a binary directory. This command will perform some checks prior to deleting "
         "the directory in an attempt to avoid malicious or accidental directory deletion.";
}

bool plPruvoEmptyBinaryDirectoryCommand::InitialPass(std::vector<std::string> const& args,
                                                     plExecutionStatus&)
{
  // Exactly one argument is required, so args[0] exists when it is read below.
  if (args.size() != 1) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  if (!plPruvoScriptHandler::EmptyBinaryDirectory(args[0].c_str())) {
    this->SetError("problem removing the binary directory: " + args[0]);
    return false;
  }
  return true;
}
