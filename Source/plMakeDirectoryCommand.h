// plMakeDirectoryCommand: the discouraged script command `make_directory`; creates one directory.
// Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plMakeDirectoryCommand_h
#define plMakeDirectoryCommand_h

#include "plCommand.h"

#include <string>
#include <vector>

class plMakeDirectoryCommand : public plCommand
{
public:
  ~plMakeDirectoryCommand() override;
  const char* GetNameOfClass() override { return "plMakeDirectoryCommand"; }
  bool IsA(const char* type) override;
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  plCommand* Clone() override { return new plMakeDirectoryCommand; }
  bool IsScriptable() override { return true; }
  bool IsDiscouraged() override { return true; }
  const char* GetName() override { return "make_directory"; }
  const char* GetTerseDocumentation() override
  {
    return "Deprecated. Use the file(MAKE_DIRECTORY ) command instead.";
  }
  const char* GetFullDocumentation() override;
};

#endif
