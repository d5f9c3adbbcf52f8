// plPruvoCommand: the base of the pruvo_ commands of dashboard scripts.  It links a command to
// the test driver and to the script handler that runs the script; it owns neither.  The
// command table of the script interpreter owns the prototypes, the interpreter the clones.
#ifndef plPruvoCommand_h
#define plPruvoCommand_h

#include "plCommand.h"

class plPruvo;
class plPruvoScriptHandler;

class plPruvoCommand : public plCommand
{
public:
  const char* GetNameOfClass() override { return "plPruvoCommand"; }
  bool IsA(const char* type) override;

  plPruvo* TestDriver = nullptr;
  plPruvoScriptHandler* ScriptHandler = nullptr;

protected:
  // Gives a clone this command's two links; plLinkedCommandBase calls it.
  void CopyLinksTo(plPruvoCommand& clone) const
  {
    clone.TestDriver = this->TestDriver;
    clone.ScriptHandler = this->ScriptHandler;
  }
};

#endif
