// plPruvoScriptHandler: runs the dashboard scripts queued with -S, -SP and -SR and answers
// how much of a script's time limit is left.  Owned by the plPruvo that registers it; the
// script interpreter is still to be written, so a run does nothing and reports success.
#ifndef plPruvoScriptHandler_h
#define plPruvoScriptHandler_h

#include "Pruvo/plPruvoGenericHandler.h"

#include <string>
#include <vector>

class plon;
struct plDocumentationEntry;

class plPruvoScriptHandler : public plPruvoGenericHandler
{
public:
  plPruvoScriptHandler();
  const char* GetNameOfClass() override { return "plPruvoScriptHandler"; }
  bool IsA(const char* type) override;
  int ProcessHandler() override;
  void Initialize() override;

  // Queues a script (a path, optionally a comma and an argument).
  void AddConfigurationScript(const char* script, bool inProcess);
  // Seconds left under the script's time limit; 1e7 without a limit.
  virtual double GetRemainingTimeAllowed();
  // Builds the script interpreter; none exists yet.
  void CreatePlon() {}
  void GetCommandDocumentation(std::vector<plDocumentationEntry>&) const {}
  plon* GetPlon() { return nullptr; }

private:
  std::vector<std::string> ScriptQueue;
  std::vector<bool> ScriptInProcess;
};

#endif
