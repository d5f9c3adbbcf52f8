// plLoadedCommand: a script command whose behaviour lives in a plug-in library; it holds the
// record shared with the plug-in and calls the plug-in's callbacks with crash traps around them.
// Owned by the driver's command table (the prototype) or by the interpreter (a clone).
#ifndef plLoadedCommand_h
#define plLoadedCommand_h

#include "plCommandBase.h"
#include "plPluginAPI.h"

class plLoadedCommand : public plCommandBase<plLoadedCommand>
{
public:
  plLoadedCommand();
  ~plLoadedCommand() override;

  static constexpr const char* ClassName = "plLoadedCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  void FinalPass() override;
  bool HasFinalPass() const override { return this->Info.FinalPass != nullptr; }
  plCommand* Clone() override;
  const char* GetName() override { return this->Info.Name ? this->Info.Name : ""; }
  const char* GetTerseDocumentation() override;
  const char* GetFullDocumentation() override;

  // The record handed to the plug-in's initialisation function.
  plPluginCommandRecord* GetRecord() { return &this->Info; }

  // The plug-in command whose callback runs or ran last; read by the crash handler.
  static const char* LastName;

private:
  const char* Documentation(plPluginGetDocumentationFunction callback);

  plPluginCommandRecord Info;
};

#endif
