/*
 * Declares tests in two forms that share one set of names per directory. A first argument NAME
 * hands the whole call to the keyword parser; otherwise the first word is the name and the rest
 * the command line. Both end by giving the test its command and, when it is new, a generator added
 * to the makefile. The old-style mark on each test decides whether a later call may change it.
 */
#include "plAddTestCommand.h"

#include "plMakefile.h"
#include "plTest.h"
#include "plTestGenerator.h"

bool plAddTestCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (!args.empty() && args[0] == "NAME") {
    return this->HandleNameMode(args);
  }

  if (args.size() < 2) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }

  std::vector<std::string> command(args.begin() + 1, args.end());

  // An older-form test may be given again (its command line is replaced); one of the
  // keyword form may not.
  plTest* test = this->Makefile->GetTest(args[0].c_str());
  if (test) {
    if (!test->GetOldStyle()) {
      this->SetError(" given test name \"" + args[0] +
                     "\" which already exists in this directory.");
      return false;
    }
  } else {
    // Only a new test gets a generator; a repeated call finds the test that already has one and
    // replaces just its command.
    test = this->Makefile->CreateTest(args[0].c_str());
    test->SetOldStyle(true);
    this->Makefile->AddTestGenerator(new plTestGenerator(test));
  }
  test->SetCommand(command);
  return true;
}

bool plAddTestCommand::HandleNameMode(std::vector<std::string> const& args)
{
  std::string name;
  std::vector<std::string> configurations;
  std::string working_directory;
  std::vector<std::string> command;

  // The keywords are recognised everywhere, so no argument of the command can be spelled
  // like one.
  enum Doing
  {
    DoingName,
    DoingCommand,
    DoingConfigs,
    DoingWorkingDirectory,
    DoingNone
  };
  // The state says where the next plain word goes. Parsing starts at index 1, behind NAME, so the
  // first plain word is the name. NAME t COMMAND prog x CONFIGURATIONS Debug gives the name t, the
  // command prog x and the configuration Debug.
  Doing doing = DoingName;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "COMMAND") {
      if (!command.empty()) {
        this->SetError(" may be given at most one COMMAND.");
        return false;
      }
      doing = DoingCommand;
    } else if (args[i] == "CONFIGURATIONS") {
      if (!configurations.empty()) {
        this->SetError(" may be given at most one set of CONFIGURATIONS.");
        return false;
      }
      doing = DoingConfigs;
    } else if (args[i] == "WORKING_DIRECTORY") {
      if (!working_directory.empty()) {
        this->SetError(" may be given at most one WORKING_DIRECTORY.");
        return false;
      }
      doing = DoingWorkingDirectory;
    } else if (doing == DoingName) {
      name = args[i];
      // A name takes exactly one word, as a working directory does; the next word must then be a
      // keyword, so NAME t extra is refused at extra.
      doing = DoingNone;
    } else if (doing == DoingCommand) {
      command.push_back(args[i]);
    } else if (doing == DoingConfigs) {
      configurations.push_back(args[i]);
    } else if (doing == DoingWorkingDirectory) {
      working_directory = args[i];
      doing = DoingNone;
    } else {
      this->SetError(" given unknown argument:\n  " + args[i] + "\n");
      return false;
    }
  }

  // Reached with an empty name when a keyword follows NAME directly and no plain word was taken as
  // the name.
  if (name.empty()) {
    this->SetError(" must be given non-empty NAME.");
    return false;
  }
  if (command.empty()) {
    this->SetError(" must be given non-empty COMMAND.");
    return false;
  }
  // A test of either form blocks the name here, whereas the older form may replace a test of its
  // own kind.
  if (this->Makefile->GetTest(name.c_str())) {
    this->SetError(" given test NAME \"" + name + "\" which already exists in this directory.");
    return false;
  }

  plTest* test = this->Makefile->CreateTest(name.c_str());
  // This mark makes a later older-form call with the same name fail instead of replacing the
  // command.
  test->SetOldStyle(false);
  test->SetCommand(command);
  if (!working_directory.empty()) {
    test->SetProperty("WORKING_DIRECTORY", working_directory.c_str());
  }
  this->Makefile->AddTestGenerator(new plTestGenerator(test, configurations));
  return true;
}
