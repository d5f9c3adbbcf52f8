/*
 * Turns the inherited find_path search into find_file by setting one flag at construction and by
 * swapping fixed phrases in the help text that find_path generates.
 */
#include "plFindFileCommand.h"

#include "hosys/SystemTools.h"

plFindFileCommand::plFindFileCommand()
{
  this->ResultIsFilePath = true;
}

void plFindFileCommand::GenerateDocumentation()
{
  this->plFindPathCommand::GenerateDocumentation();
  std::string& doc = this->CommandDocumentation;
  plsys::SystemTools::ReplaceString(doc, "find_path", "find_file");
  plsys::SystemTools::ReplaceString(
    doc, "directory containing the named file", "full path to named file");
  plsys::SystemTools::ReplaceString(doc, "file in a directory", "full path to a file");
}
