#include "plVariableWatchCommand.h"

#include "plExecutionStatus.h"
#include "plListFileCache.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plVariableWatch.h"
#include "plon.h"

#include <algorithm>

plVariableWatchCommand::plVariableWatchCommand() = default;

plVariableWatchCommand::~plVariableWatchCommand()
{
  // The table outlives the directories that hold the clones; without this it would call a
  // destroyed clone (a driver that configures again, or a later directory of the same run).
  if (this->Watch) {
    for (auto const& h : this->Handlers) {
      this->Watch->RemoveWatch(h.first, plVariableWatchCommand::WatchCallback, this);
    }
  }
}

void plVariableWatchCommand::WatchCallback(const std::string& variable,
                                           int accessType,
                                           void* clientData,
                                           const char* newValue,
                                           const plMakefile* mf)
{
  static_cast<plVariableWatchCommand*>(clientData)
    ->VariableAccessed(variable, accessType, newValue, mf);
}

bool plVariableWatchCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.empty()) {
    this->SetError("must be called with at least one argument.");
    return false;
  }
  const std::string& variable = args[0];
  if (variable == "PLON_CURRENT_LIST_FILE") {
    this->SetError("cannot be set on the variable: " + variable);
    return false;
  }
  plVariableWatchCommandHandler& handler = this->Handlers[variable];
  if (args.size() > 1) {
    handler.Commands.push_back(args[1]);
  }

  // Without a driver there is no table, and no access would ever be reported.
  plon* pl = this->Makefile->GetPlonInstance();
  plVariableWatch* watch = pl ? pl->GetVariableWatch() : nullptr;
  if (watch) {
    this->Watch = watch;
    watch->AddWatch(variable, plVariableWatchCommand::WatchCallback, this);
  }
  return true;
}

void plVariableWatchCommand::VariableAccessed(const std::string& variable,
                                              int accessType,
                                              const char* newValue,
                                              const plMakefile* mf)
{
  // Accesses made while answering (the command reading the variable, say) are not reported.
  if (this->InCallback || !mf) {
    return;
  }
  this->InCallback = true;

  // The table hands out the accessing directory read-only; the watch command runs in it.
  plMakefile* makefile = const_cast<plMakefile*>(mf);
  std::string const accessString = plVariableWatch::GetAccessAsString(accessType);
  const char* listFile = makefile->GetDefinition("PLON_CURRENT_LIST_FILE");
  std::string const currentListFile = listFile ? listFile : "";
  const char* stackValue = makefile->GetProperty("LISTFILE_STACK");
  std::string const stack = stackValue ? stackValue : "";
  std::string const value = newValue ? newValue : "";

  std::vector<std::string> commands;
  std::map<std::string, plVariableWatchCommandHandler>::const_iterator h =
    this->Handlers.find(variable);
  if (h != this->Handlers.end()) {
    commands = h->second.Commands;
  }

  for (std::string const& command : commands) {
    plListFileFunction call;
    call.Name = command;
    call.FilePath = "Some weird path";
    call.Line = 9999;
    for (std::string const* a : { &variable, &accessString, &value, &currentListFile, &stack }) {
      call.Arguments.push_back(plListFileArgument(*a, true, "unknown", 9999));
    }
    plExecutionStatus status;
    if (!makefile->ExecuteCommand(call, status)) {
      std::string error = "Error in plon code at\nUnknown:0:\n"
                          "A command failed during the invocation of callback\"";
      error += command;
      error += "\".";
      plSystemTools::Error(error.c_str());
      this->InCallback = false;
      return;
    }
  }

  if (commands.empty()) {
    std::string msg = "* Variable \"";
    msg += variable;
    msg += "\" was accessed using ";
    msg += accessString;
    msg += " in: ";
    msg += currentListFile;
    msg += "\n  The value of the variable: \"";
    msg += value;
    msg += "\"\n  The list file stack: ";
    msg += stack;
    plSystemTools::Message(msg.c_str());
  }
  this->InCallback = false;
}
