// plCommand: base of every script command. The driver keeps one prototype per keyword; the
// directory interpreter clones it for each call and owns (then deletes or keeps) the clone,
// or runs the prototype itself where the command keeps nothing of a call (IsStateless).
#ifndef plCommand_h
#define plCommand_h

#include "plCommandArgumentsHelper.h"
#include "plExecutionStatus.h"
#include "plListFileCache.h"
#include "plObject.h"

#include <string>
#include <vector>

class plMakefile;

class plCommand : public plObject
{
public:
  plCommand();
  virtual ~plCommand();

  void SetMakefile(plMakefile* m) { this->Makefile = m; }
  plMakefile* GetMakefile() { return this->Makefile; }

  const char* GetNameOfClass() override { return "plCommand"; }
  bool IsA(const char* type) override;

  // Expands the call's arguments and runs InitialPass; skips it (true) when the expansion
  // leaves the fatal-error flag set, so no second error is produced for this call.
  virtual bool InvokeInitialPass(const std::vector<plListFileArgument>& args,
                                 plExecutionStatus& status);

  // The command's own work on expanded texts; false after SetError on failure.
  virtual bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) = 0;

  virtual void FinalPass() {}
  virtual bool HasFinalPass() const { return false; }

  // A new object of the same class, owned by the caller.
  virtual plCommand* Clone() = 0;

  // True for a command that keeps nothing of a call in its object and has no final pass: its
  // prototype may run call after call, with no clone made and deleted for each.  The table
  // keeps a prototype it drops while the prototype runs until the table itself goes.
  virtual bool IsStateless() const { return false; }

  // Marks the command as running for as long as the object lives, with the error of an
  // earlier call cleared: a running prototype is not taken again by a nested call.
  class Run
  {
  public:
    Run(plCommand& command, plMakefile* mf);
    ~Run() { this->Command.Running = false; }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

  private:
    plCommand& Command;
  };
  bool IsRunning() const { return this->Running; }

  virtual bool IsScriptable() { return false; }
  virtual bool IsDiscouraged() { return false; }

  virtual const char* GetName() = 0;
  virtual const char* GetTerseDocumentation() = 0;
  virtual const char* GetFullDocumentation() = 0;

  // The error text is the keyword, one blank and the given text.
  void SetError(const std::string& e);
  // The last error; a failure without a text reads "<keyword> unknown error.".
  const char* GetError();

  bool GetEnabled() const { return this->Enabled; }
  void SetEnabled(bool enabled) { this->Enabled = enabled; }

protected:
  plMakefile* Makefile = nullptr;
  // Parses the keyword sections a command registers from its own argument members.
  plCommandArgumentsHelper ArgumentsHelper;

private:
  bool Enabled = true;
  bool Running = false;
  std::string Error;
};

#endif
