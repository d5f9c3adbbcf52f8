// plSubdirCommand: the script command `subdirs`, the older form of add_subdirectory; it adds
// child directories that are configured after the calling script has ended, in the order
// given.  Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plSubdirCommand_h
#define plSubdirCommand_h

#include "plCommandBase.h"

class plSubdirCommand : public plCommandBase<plSubdirCommand>
{
public:
  static constexpr const char* ClassName = "plSubdirCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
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
