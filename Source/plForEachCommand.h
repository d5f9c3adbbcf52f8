// plForEachCommand: the script command `foreach` and plForEachFunctionBlocker, the recorder that
// keeps the loop's calls until its endforeach and replays them once per value.  The directory
// owns an installed recorder; it is handed back and deleted when the replay ends.
#ifndef plForEachCommand_h
#define plForEachCommand_h

#include "plCommandBase.h"
#include "plRecordingFunctionBlocker.h"

#include <string>
#include <vector>

class plForEachFunctionBlocker : public plRecordingFunctionBlocker
{
public:
  plForEachFunctionBlocker() {}
  ~plForEachFunctionBlocker() override {}
  bool IsFunctionBlocked(const plListFileFunction& lff,
                         plMakefile& mf,
                         plExecutionStatus& status) override;
  bool ShouldRemove(const plListFileFunction& lff, plMakefile& mf) override;

  // Element 0 is the loop variable, the rest the listed values.
  std::vector<std::string> VariableAndValues;

  // The RANGE form keeps only its bounds and makes each value when the loop reaches it, so
  // a huge range costs no memory.  The counter is wider than the values, so stepping can
  // never wrap around past the bound.
  void SetRange(long long start, long long stop, long long step);

private:
  void Replay(plMakefile& mf, plExecutionStatus& status);

  bool IsRange = false;
  long long RangeStart = 0;
  long long RangeStop = 0;
  long long RangeStep = 1;
};

class plForEachCommand : public plCommandBase<plForEachCommand>
{
public:
  static constexpr const char* ClassName = "plForEachCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsScriptable() override { return true; }
  bool IsStateless() const override { return true; }
  const char* GetName() override { return "foreach"; }
  const char* GetTerseDocumentation() override
  {
    return "Evaluate a group of commands for each value in a list.";
  }
  const char* GetFullDocumentation() override
  {
    return "  foreach(loop_var arg1 arg2 ...)\n"
           "    COMMAND1(ARGS ...)\n"
           "    COMMAND2(ARGS ...)\n"
           "    ...\n"
           "  endforeach(loop_var)\n"
           "  foreach(loop_var RANGE total)\n"
           "  foreach(loop_var RANGE start stop [step])\n"
           "  foreach(loop_var IN [LISTS [list1 [...]]]\n"
           "                      [ITEMS [item1 [...]]])\n"
           "All commands between foreach and the matching endforeach are recorded without "
           "being invoked.  Once the endforeach is evaluated, the recorded list of "
           "commands is invoked once for each value, with loop_var set to that value.  "
           "RANGE counts from start (default 0) to stop by step (default 1, or -1 when "
           "start is above stop).  IN LISTS iterates over the elements of the named list "
           "variables, empty elements included, and IN ITEMS over the items given.";
  }

  bool HandleInMode(std::vector<std::string> const& args);
};

#endif
