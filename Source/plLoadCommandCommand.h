// plLoadCommandCommand: the script command `load_command`; it loads a command plug-in library,
// runs its initialisation function and registers the command it defines.
// Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plLoadCommandCommand_h
#define plLoadCommandCommand_h

#include "plCommandBase.h"

class plLoadCommandCommand : public plCommandBase<plLoadCommandCommand>
{
public:
  static constexpr const char* ClassName = "plLoadCommandCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "load_command"; }
  const char* GetTerseDocumentation() override { return "Load a command into a running Plon."; }
  const char* GetFullDocumentation() override
  {
    return "  load_command(COMMAND_NAME <loc1> [loc2 ...])\n"
           "The given locations are searched for a library whose name is plCOMMAND_NAME (with "
           "the platform's module prefix and suffix).  If found, it is loaded as a module and "
           "the command it defines is added to the set of available commands.  Usually, "
           "try_compile is used before this command to compile the module.  If the command is "
           "successfully loaded a variable named\n"
           "  PLON_LOADED_COMMAND_<COMMAND_NAME>\n"
           "will be set to the full path of the module that was loaded.  Otherwise the "
           "variable will not be set.";
  }

private:
  // The library's full path: the first file of the module's name in PLON_FILE_PATH, then in
  // the call's absolute locations; "" when there is none.
  std::string FindModule(std::vector<std::string> const& args, const std::string& moduleName);
};

#endif
