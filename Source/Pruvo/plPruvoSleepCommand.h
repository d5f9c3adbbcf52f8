// plPruvoSleepCommand: the script command pruvo_sleep (a fixed time, or until a computed moment).
// Prototype owned by the script interpreter's command table.
#ifndef plPruvoSleepCommand_h
#define plPruvoSleepCommand_h

#include "Pruvo/plPruvoCommand.h"
#include "plCommandBase.h"

class plPruvoSleepCommand : public plLinkedCommandBase<plPruvoSleepCommand, plPruvoCommand>
{
public:
  static constexpr const char* ClassName = "plPruvoSleepCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "pruvo_sleep"; }
  const char* GetTerseDocumentation() override { return "sleeps for some amount of time"; }
  const char* GetFullDocumentation() override;
};

#endif
