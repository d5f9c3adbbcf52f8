// plGetDirectoryPropertyCommand: the script command `get_directory_property`; it reads a
// property or a variable of the calling directory or of another one already processed.
// Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plGetDirectoryPropertyCommand_h
#define plGetDirectoryPropertyCommand_h

#include "plCommandBase.h"

class plGetDirectoryPropertyCommand : public plCommandBase<plGetDirectoryPropertyCommand>
{
public:
  static constexpr const char* ClassName = "plGetDirectoryPropertyCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "get_directory_property"; }
  const char* GetTerseDocumentation() override { return "Get a property of DIRECTORY scope."; }
  const char* GetFullDocumentation() override
  {
    return "  get_directory_property(<variable> [DIRECTORY <dir>] <prop-name>)\n"
           "Stores a property of the directory in the variable, or an empty string when "
           "the property is not set.  DIRECTORY names another directory already processed "
           "by its source directory (relative names start at the current source "
           "directory).\n"
           "  get_directory_property(<variable> [DIRECTORY <dir>] DEFINITION <var-name>)\n"
           "Stores the value of a variable as that directory sees it.";
  }
};

#endif
