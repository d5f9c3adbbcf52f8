// plAuxSourceDirectoryCommand: the script command `aux_source_directory`; it collects the
// source files found in a directory into a variable and registers them with the calling
// directory.  Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plAuxSourceDirectoryCommand_h
#define plAuxSourceDirectoryCommand_h

#include "plCommandBase.h"

class plAuxSourceDirectoryCommand : public plCommandBase<plAuxSourceDirectoryCommand>
{
public:
  static constexpr const char* ClassName = "plAuxSourceDirectoryCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "aux_source_directory"; }
  const char* GetTerseDocumentation() override { return "Find all source files in a directory."; }
  const char* GetFullDocumentation() override
  {
    return "  aux_source_directory(<dir> <variable>)\n"
           "Appends to the variable the names of the source files (by the extensions c, C, "
           "c++, cc, cpp, cxx, m, M, mm) found in the directory, relative directories taken "
           "from the current source directory.  Files added to the directory later are not "
           "seen until the project is configured again.";
  }
};

#endif
