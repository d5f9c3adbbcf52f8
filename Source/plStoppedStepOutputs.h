// plStoppedStepOutputs: the files the rules of a target's step write, as the generator lists
// them (plMakefileTargetGenerator::RuleOutputsFile), and their removal after the step was
// stopped, once none of its processes runs: a file changed from the stop on is not whole.
#ifndef plStoppedStepOutputs_h
#define plStoppedStepOutputs_h

#include <ctime>
#include <string>

class plStoppedStepOutputs
{
public:
  // The step starts: notes the list and the moment; reads nothing, so an unstopped step pays
  // for no file.
  static void Begin(std::string const& listFile);
  // After a stop at `stopped`, with no process of the step left: removes each listed regular
  // file whose time lies between shortly before the stop (not before the step's start) and now,
  // and says so on stderr.  Uses only system calls and the heap (see
  // plsys::TerminationWatch::SetFinalAction).  Does nothing before Begin.
  static void RemoveChanged(timespec const& stopped);
};

#endif
