// plSetCommand: the script command `set`; it writes script variables, cache entries and
// environment variables. Prototype owned by the command table; it keeps nothing of a call, so
// it runs the calls itself.
#ifndef plSetCommand_h
#define plSetCommand_h

#include "plCommandBase.h"

class plSetCommand : public plCommandBase<plSetCommand>
{
public:
  static constexpr const char* ClassName = "plSetCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsScriptable() override { return true; }
  bool IsStateless() const override { return true; }
  const char* GetName() override { return "set"; }
  const char* GetTerseDocumentation() override { return "Set a PLON variable to a given value."; }
  const char* GetFullDocumentation() override
  {
    return "  set(<variable> <value>\n"
           "      [[CACHE <type> <docstring> [FORCE]] | PARENT_SCOPE])\n"
           "  set(<variable> <value1> ... <valueN>)\n"
           "  set(ENV{PATH} <value>)\n"
           "Sets the variable to the value, or to the list of the values.  Without a value "
           "the variable is removed.  CACHE stores a cache entry of the given type (BOOL, "
           "PATH, FILEPATH, STRING, INTERNAL) unless one exists already, or FORCE is "
           "given.  An INTERNAL entry that a configure in which an enabled language had no working "
           "compiler creates or changes is removed again at its end, as the results of its "
           "try_compile and try_run calls are: what a script works out may rest on a check "
           "that could not run.  PARENT_SCOPE sets the variable in the scope above the current "
           "one.  "
           "ENV{name} sets an environment variable.";
  }
};

#endif
