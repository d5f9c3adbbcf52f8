// plSubdirCommand: the script command `subdirs`, the older form of add_subdirectory; it adds
// child directories that are configured after the calling script has ended, in the order
// given.  Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plSubdirCommand_h
#define plSubdirCommand_h

#include "plCommand.h"

class plSubdirCommand : public plCommand
{
public:
  ~plSubdirCommand() override;
  const char* GetNameOfClass() override { return "plSubdirCommand"; }
  bool IsA(const char* type) override;
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  plCommand* Clone() override { return new plSubdirCommand; }
  bool IsDiscouraged() override { return true; }
  const char* GetName() override { return "subdirs"; }
  const char* GetTerseDocumentation() override
  {
    return "Deprecated. Use the add_subdirectory() command instead.";
  }
  const char* GetFullDocumentation() override
  {
    return "  subdirs(dir1 dir2 ...[EXCLUDE_FROM_ALL exclude_dir1 exclude_dir2 ...] "
           "[PREORDER] )\n"
           "Adds the directories to the build; they are read after the calling script, in "
           "the order given.  Directories after EXCLUDE_FROM_ALL are left out of the default "
           "build target.  PREORDER is accepted for compatibility.  New projects use "
           "add_subdirectory().";
  }
};

#endif
