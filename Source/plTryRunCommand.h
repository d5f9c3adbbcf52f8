// plTryRunCommand: the script command `try_run`; builds one source file like try_compile and
// runs the result, or, when cross-compiling, asks the user for the outcome through cache
// entries and "TryRunResults.plon".  Prototype owned by the command table; each call runs on
// a fresh clone.
#ifndef plTryRunCommand_h
#define plTryRunCommand_h

#include "plCommandBase.h"
#include "plCoreTryCompile.h"

class plTryRunCommand : public plCommandBase<plTryRunCommand, plCoreTryCompile>
{
public:
  static constexpr const char* ClassName = "plTryRunCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "try_run"; }
  const char* GetTerseDocumentation() override
  {
    return "Try compiling and then running some code.";
  }
  const char* GetFullDocumentation() override;

  // Seconds a test executable may run before it is killed and counts as failed to run.
  static constexpr double RunTimeLimit = 30.0;

private:
  void RunExecutable(std::string const& runArgs, std::string* out);
  void DoNotRunExecutable(std::string const& runArgs, std::string const& srcFile, std::string* out);

  std::string CompileResultName;
  std::string RunResultName;
  std::string CombinedOutputName;
  std::string RunOutputName;
  std::string CompileOutputName;
};

#endif
