// plStoppedStepOutputs: the files the rules of a target's step write, as the generator lists
// them (plMakefileTargetGenerator::RuleOutputsFile), and their removal after the step was
// stopped, once none of its processes runs: a file changed from the stop on is not whole.  A
// journal beside the list tells the next step of the target that one was killed outright
// (SIGKILL, a time-out's kill, a power cut), so that what it changed is not taken as built.
#ifndef plStoppedStepOutputs_h
#define plStoppedStepOutputs_h

#include <ctime>
#include <string>

class plStoppedStepOutputs
{
public:
  // The step starts: first removes each listed regular file that a step of the same target
  // changed before it was killed without its clean-up, then notes the list and the moment, and
  // the start in the journal, locked while the step runs (a second make of the same tree at
  // once neither reads nor writes it).  Reads the list only after a killed step.
  static void Begin(std::string const& listFile);
  // The step ended without a stop: the journal says so.
  static void End();
  // The step's make was killed (a signal to it alone), so that it removed nothing it had cut,
  // and what it left has been ended: removes each listed regular file changed from the step's
  // start on, then the journal says the step has ended.  Does nothing before Begin.
  static void RemoveKilled();
  // After a stop at `stopped`, with no process of the step left: removes each listed regular
  // file whose time lies between shortly before the stop (not before the step's start) and now,
  // and says so on stderr; then the journal says the step has ended.  Uses only system calls
  // and the heap (see plsys::TerminationWatch::SetFinalAction).  Does nothing before Begin.
  static void RemoveChanged(timespec const& stopped);
};

#endif
