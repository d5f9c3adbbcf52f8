// plSetDirectoryPropertiesCommand: the script command `set_directory_properties`; it sets
// name/value pairs as properties of the calling directory.  Prototype owned by the command
// table; each call runs on a fresh clone.
#ifndef plSetDirectoryPropertiesCommand_h
#define plSetDirectoryPropertiesCommand_h

#include "plCommandBase.h"

#include <string>

class plSetDirectoryPropertiesCommand : public plCommandBase<plSetDirectoryPropertiesCommand>
{
public:
  static constexpr const char* ClassName = "plSetDirectoryPropertiesCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "set_directory_properties"; }
  const char* GetTerseDocumentation() override { return "Set a property of the directory."; }
  const char* GetFullDocumentation() override
  {
    return "  set_directory_properties(PROPERTIES prop1 value1 prop2 value2)\n"
           "Sets properties of the current directory and, through it, of its "
           "subdirectories added later.  INCLUDE_DIRECTORIES, LINK_DIRECTORIES and "
           "INCLUDE_REGULAR_EXPRESSION replace the directory's lists and expression; "
           "VARIABLES and MACROS cannot be set.";
  }

  // Applies the name/value words [first, last) to the directory; false with the message in
  // `errors` at the first bad pair, the pairs before it staying set.
  static bool RunCommand(plMakefile* mf,
                         std::vector<std::string>::const_iterator first,
                         std::vector<std::string>::const_iterator last,
                         std::string& errors);
};

#endif
