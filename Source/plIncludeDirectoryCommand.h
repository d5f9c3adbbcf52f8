// plIncludeDirectoryCommand: the script command `include_directories`; it adds header search
// directories to the calling directory, first or last, optionally as system directories.
// Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plIncludeDirectoryCommand_h
#define plIncludeDirectoryCommand_h

#include "plCommandBase.h"

class plIncludeDirectoryCommand : public plCommandBase<plIncludeDirectoryCommand>
{
public:
  static constexpr const char* ClassName = "plIncludeDirectoryCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "include_directories"; }
  const char* GetTerseDocumentation() override { return "Add include directories to the build."; }
  const char* GetFullDocumentation() override
  {
    return "  include_directories([AFTER|BEFORE] [SYSTEM] dir1 dir2 ...)\n"
           "Adds the directories to the header search path of the current directory and of "
           "the directories added after the call.  Relative directories are taken from the "
           "current source directory; an argument of several lines gives one directory per "
           "line.  BEFORE puts them first, AFTER last; the default is last unless "
           "PLON_INCLUDE_DIRECTORIES_BEFORE is on.  SYSTEM marks the directories that follow "
           "it as system include directories.";
  }

  // Adds the directory, or one directory per line of the text.
  void AddDirectory(const std::string& text, bool before, bool system);
};

#endif
