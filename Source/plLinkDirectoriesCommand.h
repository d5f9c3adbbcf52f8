// plLinkDirectoriesCommand: the script command `link_directories`; it adds library search
// directories that the targets created afterwards in the directory receive.  Prototype owned
// by the command table; each call runs on a fresh clone.
#ifndef plLinkDirectoriesCommand_h
#define plLinkDirectoriesCommand_h

#include "plCommandBase.h"

class plLinkDirectoriesCommand : public plCommandBase<plLinkDirectoriesCommand>
{
public:
  static constexpr const char* ClassName = "plLinkDirectoriesCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "link_directories"; }
  const char* GetTerseDocumentation() override
  {
    return "Specify directories in which the linker will look for libraries.";
  }
  const char* GetFullDocumentation() override
  {
    return "  link_directories(directory1 directory2 ...)\n"
           "Adds the directories to the library search path of the targets created after the "
           "call in this directory and in the directories added after it.  A relative path "
           "is taken from the current source directory under policy PLP0015 NEW and passed "
           "on unchanged under OLD.";
  }

  void AddLinkDir(const std::string& text);
};

#endif
