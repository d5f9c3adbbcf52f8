// plAddSubDirectoryCommand: the script command `add_subdirectory`; it adds one child
// directory, with its source and binary locations, and configures it before the calling
// script goes on.  Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plAddSubDirectoryCommand_h
#define plAddSubDirectoryCommand_h

#include "plCommandBase.h"

class plAddSubDirectoryCommand : public plCommandBase<plAddSubDirectoryCommand>
{
public:
  static constexpr const char* ClassName = "plAddSubDirectoryCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "add_subdirectory"; }
  const char* GetTerseDocumentation() override { return "Add a subdirectory to the build."; }
  const char* GetFullDocumentation() override
  {
    return "  add_subdirectory(source_dir [binary_dir] [EXCLUDE_FROM_ALL])\n"
           "Adds a subdirectory to the build and reads its PlonLists.txt at once, before "
           "the rest of the calling script.  A relative source_dir is taken from the current "
           "source directory, a relative binary_dir from the current binary directory.  "
           "Without binary_dir the source directory must lie below the current source "
           "directory, and the binary directory is the same place below the current binary "
           "directory.  EXCLUDE_FROM_ALL leaves the directory's targets out of the default "
           "build target.";
  }
};

#endif
