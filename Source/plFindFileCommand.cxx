#include "plFindFileCommand.h"

#include "hosys/SystemTools.h"

#include <cstring>

plFindFileCommand::plFindFileCommand()
{
  this->ResultIsFilePath = true;
}

plFindFileCommand::~plFindFileCommand() = default;

bool plFindFileCommand::IsTypeOf(const char* type)
{
  static const char* const classes[] = { "plFindFileCommand", "plFindPathCommand", "plFindBase",
                                         "plFindCommon",      "plCommand",         "plObject" };
  for (const char* name : classes) {
    if (type && std::strcmp(type, name) == 0) {
      return true;
    }
  }
  return false;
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
