// plLinkLibrariesCommand: the older script command `link_libraries`; it adds link items to the
// calling directory, from where every target created later there (and in subdirectories read
// later) takes them.  Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plLinkLibrariesCommand_h
#define plLinkLibrariesCommand_h

#include "plCommandBase.h"

class plLinkLibrariesCommand : public plCommandBase<plLinkLibrariesCommand>
{
public:
  static constexpr const char* ClassName = "plLinkLibrariesCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsDiscouraged() override { return true; }
  const char* GetName() override { return "link_libraries"; }
  const char* GetTerseDocumentation() override
  {
    return "Deprecated. Use the target_link_libraries() command instead.";
  }
  const char* GetFullDocumentation() override
  {
    return "  link_libraries(library1 <debug | optimized> library2 ...)\n"
           "Adds the libraries to the link of every target created after the call in the current "
           "directory and in the subdirectories added after it.  Targets created before the call "
           "are not changed.  \"debug\" or \"optimized\" before a library limits it to the debug "
           "or the other configurations.  Use target_link_libraries, which names the target, "
           "instead.";
  }
};

#endif
