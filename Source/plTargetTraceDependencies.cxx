#include "plTargetTraceDependencies.h"

#include "hosys/SystemTools.h"
#include "plCustomCommand.h"
#include "plGeneratorExpression.h"
#include "plMakefile.h"
#include "plSourceFile.h"
#include "plSystemTools.h"

void plTarget::TraceDependencies(const char* vsProjectFile)
{
  // Global targets are made by the generators themselves and need nothing traced.
  if (this->GetType() == plTarget::GLOBAL_TARGET) {
    return;
  }
  plTargetTraceDependencies tracer(this, this->Internal.Get(), vsProjectFile);
  tracer.Trace();
}

plTargetTraceDependencies::plTargetTraceDependencies(plTarget* target,
                                                     plTargetInternals* internal,
                                                     const char* vsProjectFile)
  : Target(target)
  , Internal(internal)
  , Makefile(target->GetMakefile())
{
  // Copied: queueing may append to the target's list.
  std::vector<plSourceFile*> const sources = this->Target->GetSourceFiles();
  for (plSourceFile* sf : sources) {
    this->QueueSource(sf);
  }
  if (vsProjectFile) {
    this->FollowName(vsProjectFile);
  }
  this->CheckCustomCommands(this->Target->GetPreBuildCommands());
  this->CheckCustomCommands(this->Target->GetPreLinkCommands());
  this->CheckCustomCommands(this->Target->GetPostBuildCommands());
}

void plTargetTraceDependencies::Trace()
{
  while (!this->PendingSources.empty()) {
    plSourceFile* sf = this->PendingSources.front();
    this->PendingSources.pop();
    this->TracedEntry = &this->Internal->SourceEntries[sf];

    if (const char* additionalDeps = sf->GetProperty("OBJECT_DEPENDS")) {
      std::vector<std::string> objDeps;
      plSystemTools::ExpandListArgument(additionalDeps, objDeps);
      this->FollowNames(objDeps);
    }
    // A copy: following may look the file up again.
    std::string const fullPath = sf->GetFullPath(nullptr);
    this->FollowName(fullPath);
    std::vector<std::string> const depends = sf->GetDepends();
    this->FollowNames(depends);
    if (plCustomCommand const* cc = sf->GetCustomCommand()) {
      this->CheckCustomCommand(*cc);
    }
  }
  this->TracedEntry = nullptr;
}

void plTargetTraceDependencies::QueueSource(plSourceFile* sf)
{
  if (this->QueuedSources.insert(sf).second) {
    this->PendingSources.push(sf);
    this->Target->AddSourceFile(sf);
  }
}

void plTargetTraceDependencies::FollowName(std::string const& name)
{
  auto i = this->OutputSourceCache.find(name);
  if (i == this->OutputSourceCache.end()) {
    plSourceFile* sf = this->Makefile->GetSourceFileWithOutput(name.c_str());
    i = this->OutputSourceCache.emplace(name, sf).first;
  }
  if (plSourceFile* sf = i->second) {
    if (this->TracedEntry) {
      this->TracedEntry->Dependencies.push_back(sf);
    }
    this->QueueSource(sf);
  }
}

void plTargetTraceDependencies::FollowNames(std::vector<std::string> const& names)
{
  for (std::string const& name : names) {
    this->FollowName(name);
  }
}

bool plTargetTraceDependencies::IsUtility(std::string const& dep)
{
  // A dependency on "tool.exe" names the target "tool" too.
  std::string util = plsys::SystemTools::GetFilenameName(dep);
  if (plsys::SystemTools::GetFilenameLastExtension(util) == ".exe") {
    util = plsys::SystemTools::GetFilenameWithoutLastExtension(util);
  }

  plTarget* t = this->Makefile->FindTargetToUse(util);
  if (!t) {
    return false;
  }
  if (!plsys::SystemTools::FileIsFullPath(dep.c_str())) {
    // A bare name that is a target names the target, whatever its type.
    this->Target->AddUtility(util.c_str());
    return true;
  }
  switch (t->GetType()) {
    case plTarget::EXECUTABLE:
    case plTarget::STATIC_LIBRARY:
    case plTarget::SHARED_LIBRARY:
    case plTarget::MODULE_LIBRARY: {
      // A full path names the target only where the target's file is.
      std::string const depDir =
        plsys::SystemTools::CollapseFullPath(plsys::SystemTools::GetFilenamePath(dep).c_str());
      std::string const tLocation = plsys::SystemTools::CollapseFullPath(
        plsys::SystemTools::GetFilenamePath(t->GetLocation(nullptr)).c_str());
      if (depDir == tLocation) {
        this->Target->AddUtility(util.c_str());
        return true;
      }
      break;
    }
    default:
      break;
  }
  return false;
}

void plTargetTraceDependencies::CheckCustomCommand(plCustomCommand const& cc)
{
  // Evaluated only to learn which targets the rule names; nothing is reported here.
  plGeneratorExpression ge(this->Makefile, nullptr, cc.GetBacktrace(), true);

  for (plCustomCommandLine const& cmdline : cc.GetCommandLines()) {
    if (cmdline.empty()) {
      continue;
    }
    std::string const& command = cmdline[0];
    if (plTarget* t = this->Makefile->FindTargetToUse(command)) {
      if (t->GetType() == plTarget::EXECUTABLE) {
        // The rule runs the program, so it must be built first (but need not be linked).
        this->Target->AddUtility(command.c_str());
      }
    }
    for (std::string const& word : cmdline) {
      ge.Process(word);
    }
  }
  for (plTarget* t : ge.GetReferencedTargets()) {
    this->Target->AddUtility(t->GetName());
  }

  for (std::string const& dep : cc.GetDepends()) {
    if (!this->IsUtility(dep)) {
      this->FollowName(dep);
    }
  }
}

void plTargetTraceDependencies::CheckCustomCommands(std::vector<plCustomCommand> const& commands)
{
  for (plCustomCommand const& cc : commands) {
    this->CheckCustomCommand(cc);
  }
}
