// plPruvoScriptHandler: runs the dashboard scripts queued with -S, -SP, -SR and
// pruvo_run_script, in an embedded interpreter of its own or in a child pruvo, and the older
// dashboards that a script describes by variables alone.  Owned by the plPruvo that registers
// it (or by RunScript for a nested script); it owns its interpreter.
#ifndef plPruvoScriptHandler_h
#define plPruvoScriptHandler_h

#include "Pruvo/plPruvoGenericHandler.h"

#include <memory>
#include <string>
#include <vector>

class plGlobalGenerator;
class plLocalGenerator;
class plMakefile;
class plPruvoCommand;
class plon;
struct plDocumentationEntry;

class plPruvoScriptHandler : public plPruvoGenericHandler
{
public:
  plPruvoScriptHandler();
  ~plPruvoScriptHandler() override;
  const char* GetNameOfClass() override { return "plPruvoScriptHandler"; }
  bool IsA(const char* type) override;
  // 0 when every queued script returned 0, else -1.
  int ProcessHandler() override;
  void Initialize() override;

  // Queues a script (a path, optionally a comma and an argument).
  void AddConfigurationScript(const char* script, bool inProcess);
  // The variable-driven dashboard run (plPruvoScriptHandlerDashboard.cxx).
  int RunCurrentScript();
  // Runs one script in a fresh handler; always true, the script's result goes to *result.
  static bool RunScript(plPruvo* pruvo, const char* script, bool inProcess, int* result);
  // Removes a build tree, but only one that holds a PlonCache.txt; false when refused.
  static bool EmptyBinaryDirectory(const char* directory);
  static void SleepInSeconds(unsigned int secondsToWait);
  // Refreshes PRUVO_ELAPSED_TIME in the interpreter.
  void UpdateElapsedTime();
  // Seconds left under PRUVO_TIME_LIMIT; 1e7 without a limit.
  virtual double GetRemainingTimeAllowed();
  // Builds a fresh interpreter with the pruvo_ commands.
  void CreatePlon();
  void GetCommandDocumentation(std::vector<plDocumentationEntry>& entries) const;
  plon* GetPlon() { return this->ScriptPlon.get(); }

private:
  int RunConfigurationScript(const std::string& script, bool inProcess);
  int ExecuteScript(const std::string& script);
  int ReadInScript(const std::string& script);
  void AddPruvoCommand(plPruvoCommand* command);
  void DeleteInterpreter();
  // Whether another script may nest here; reports the refusal.
  bool NestingAllowed(const std::string& script);

  // The variable-driven run (plPruvoScriptHandlerDashboard.cxx).
  int ExtractVariables();
  int RunConfigurationDashboard();
  int CheckOutSourceDir();
  int BackupDirectories();
  void RestoreBackupDirectories();
  int PerformExtraUpdates();
  int RunConfigureStep(std::string& output);
  int RunTestCommands(bool configureFailed, std::string const& configureOutput);
  static bool WriteInitialCache(const char* directory, const char* text);

  std::vector<std::string> ScriptQueue;
  std::vector<bool> ScriptInProcess;

  bool BackupRequested = false;
  bool EraseBinaryDirectory = false;
  bool EraseBinaryDirectoryOnce = false;
  std::string SourceDirectory;
  std::string BinaryDirectory;
  std::string BackupSourceDirectory;
  std::string BackupBinaryDirectory;
  std::string DashboardRoot;
  std::string CheckoutCommand;
  std::string TestCommands;
  std::string UpdateCommand;
  std::string EnvironmentList;
  std::string InitialCacheText;
  std::string ConfigureCommand;
  std::string ConfigureOutputFile;
  std::vector<std::string> ExtraUpdateList;
  double MinimumIntervalSeconds = 1800;
  double ContinuousSeconds = -1;
  double ScriptStartedAt = 0;

  // The interpreter: the driver owns the command table; the directory generator owns the
  // plMakefile, which owns the elapsed-time blocker.  Deleted driver first.
  plMakefile* ScriptMakefile = nullptr;
  std::unique_ptr<plLocalGenerator> ScriptLocalGenerator;
  std::unique_ptr<plGlobalGenerator> ScriptGlobalGenerator;
  std::unique_ptr<plon> ScriptPlon;
};

#endif
