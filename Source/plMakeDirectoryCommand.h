// plMakeDirectoryCommand: the discouraged script command `make_directory`; creates one directory.
// Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plMakeDirectoryCommand_h
#define plMakeDirectoryCommand_h

#include "plCommandBase.h"

#include <string>
#include <vector>

class plMakeDirectoryCommand : public plCommandBase<plMakeDirectoryCommand>
{
public:
  static constexpr const char* ClassName = "plMakeDirectoryCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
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
