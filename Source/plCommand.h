// plCommand: base of every script command. The driver keeps one prototype per keyword; the
// directory interpreter clones it for each call and owns (then deletes or keeps) the clone.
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
  std::string Error;
};

#endif
