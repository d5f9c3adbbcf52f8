// plGetSourceFilePropertyCommand: the script command `get_source_file_property`; it reads one
// property of a source file of the calling directory, "NOTFOUND" when there is none.
// Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plGetSourceFilePropertyCommand_h
#define plGetSourceFilePropertyCommand_h

#include "plCommandBase.h"

class plGetSourceFilePropertyCommand : public plCommandBase<plGetSourceFilePropertyCommand>
{
public:
  static constexpr const char* ClassName = "plGetSourceFilePropertyCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "get_source_file_property"; }
  const char* GetTerseDocumentation() override { return "Get a property for a source file."; }
  const char* GetFullDocumentation() override
  {
    return "  get_source_file_property(VAR file property)\n"
           "Stores the value of a source file's property in VAR, or NOTFOUND when the file "
           "is not a source of this directory or the property is not set.  LOCATION gives "
           "the file's full path (creating its entry); LANGUAGE the language set or derived "
           "from the file's extension, and leaves VAR unchanged when there is none.";
  }
};

#endif
