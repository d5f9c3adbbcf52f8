// plVariableWatchCommand: the script command `variable_watch`; it reports, or runs a script
// command for, every access to a variable.  The directory keeps each call's clone (it is the
// watch's client data) and the clone takes its watches back out of the driver's table when it
// is destroyed, so the table never reaches a dead clone.
#ifndef plVariableWatchCommand_h
#define plVariableWatchCommand_h

#include "plCommandBase.h"

#include <map>
#include <string>
#include <vector>

class plVariableWatch;

struct plVariableWatchCommandHandler
{
  std::vector<std::string> Commands;
};

class plVariableWatchCommand : public plCommandBase<plVariableWatchCommand>
{
public:
  plVariableWatchCommand();
  ~plVariableWatchCommand() override;
  static constexpr const char* ClassName = "plVariableWatchCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  // Nothing to do at the end; asking for it keeps the clone alive as long as its directory.
  void FinalPass() override {}
  bool HasFinalPass() const override { return true; }
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "variable_watch"; }
  const char* GetTerseDocumentation() override { return "Watch the Plon variable for change."; }
  const char* GetFullDocumentation() override
  {
    return "  variable_watch(<variable name> [<command to execute>])\n"
           "If the specified variable changes, a message will be printed about the "
           "variable being changed.  If the command is specified, the command will be "
           "executed.  The command will receive the following arguments: "
           "COMMAND(<variable> <access> <value> <current list file> <stack>)";
  }

  // Answers one access to a watched variable in the directory `mf`.
  void VariableAccessed(const std::string& variable,
                        int accessType,
                        const char* newValue,
                        const plMakefile* mf);

  // The callback registered with the watch table; client data is the watching clone.
  static void WatchCallback(const std::string& variable,
                            int accessType,
                            void* clientData,
                            const char* newValue,
                            const plMakefile* mf);

private:
  std::map<std::string, plVariableWatchCommandHandler> Handlers;
  bool InCallback = false;
  // The table the watches were added to; it belongs to the driver, which destroys the
  // directories (and with them this clone) before the table.
  plVariableWatch* Watch = nullptr;
};

#endif
