// plWriteFileCommand: the discouraged script command `write_file`; writes or appends a line to a
// file.  Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plWriteFileCommand_h
#define plWriteFileCommand_h

#include "plCommandBase.h"

#include <string>
#include <vector>

class plWriteFileCommand : public plCommandBase<plWriteFileCommand>
{
public:
  static constexpr const char* ClassName = "plWriteFileCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsScriptable() override { return true; }
  bool IsDiscouraged() override { return true; }
  const char* GetName() override { return "write_file"; }
  const char* GetTerseDocumentation() override
  {
    return "Deprecated. Use the file(WRITE ) command instead.";
  }
  const char* GetFullDocumentation() override;
};

#endif
