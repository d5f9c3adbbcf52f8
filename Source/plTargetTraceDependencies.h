// plTargetTraceDependencies: one dependency trace of one target: walks from the target's
// sources through the rules of its directory, adds the generated files the target needs to its
// sources, records per source what it depends on, and records the targets the rules use as
// utilities.  Lives for one call of plTarget::TraceDependencies.
#ifndef plTargetTraceDependencies_h
#define plTargetTraceDependencies_h

#include "plTarget.h"

#include <queue>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class plCustomCommand;
class plMakefile;
class plSourceFile;

class plTargetTraceDependencies
{
public:
  // Queues the target's sources, follows the project file (when given) and checks the
  // target's pre-build, pre-link and post-build rules.
  plTargetTraceDependencies(plTarget* target,
                            plTargetInternals* internal,
                            const char* vsProjectFile);
  plTargetTraceDependencies(const plTargetTraceDependencies&) = delete;
  plTargetTraceDependencies& operator=(const plTargetTraceDependencies&) = delete;

  // Traces every queued source, and every source found on the way.
  void Trace();

private:
  void QueueSource(plSourceFile* sf);
  void FollowName(std::string const& name);
  void FollowNames(std::vector<std::string> const& names);
  bool IsUtility(std::string const& dep);
  void CheckCustomCommand(plCustomCommand const& cc);
  void CheckCustomCommands(std::vector<plCustomCommand> const& commands);

  plTarget* Target;
  plTargetInternals* Internal;
  plMakefile* Makefile;
  // The entry of the source being traced; null while setting up.
  plTargetInternals::SourceEntry* TracedEntry = nullptr;
  std::queue<plSourceFile*> PendingSources;
  std::unordered_set<plSourceFile*> QueuedSources;
  // The directory's answer per name already followed, misses (null) included.
  std::unordered_map<std::string, plSourceFile*> OutputSourceCache;
};

#endif
