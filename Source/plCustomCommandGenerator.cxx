/*
 * Turns the stored command lines of a rule into shell text for one configuration. A caller walks
 * the indexes below GetNumberOfCommands, takes the program from GetCommand and then lets
 * AppendArguments extend the same string. Both pass their words through one generator expression
 * evaluator built with the rule's call stack.
 */
#include "plCustomCommandGenerator.h"

#include "plCustomCommand.h"
#include "plGeneratorExpression.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plTarget.h"

plCustomCommandGenerator::plCustomCommandGenerator(plCustomCommand const& cc,
                                                   const char* config,
                                                   plMakefile* mf)
  : CC(cc)
  , Config(config ? config : "")
  , Makefile(mf)
  , LG(mf->GetLocalGenerator())
  , OldStyle(cc.GetEscapeOldStyle())
  , MakeVars(cc.GetEscapeAllowMakeVars())
  , GE(new plGeneratorExpression(mf, config, cc.GetBacktrace()))
{
}

plCustomCommandGenerator::~plCustomCommandGenerator() = default;

unsigned int plCustomCommandGenerator::GetNumberOfCommands() const
{
  return static_cast<unsigned int>(this->CC.GetCommandLines().size());
}

std::string plCustomCommandGenerator::GetCommand(unsigned int c) const
{
  plCustomCommandLine const& commandLine = this->CC.GetCommandLines()[c];
  // An empty line yields an empty program, and AppendArguments adds nothing for it.
  if (commandLine.empty()) {
    return std::string();
  }
  std::string const& argv0 = commandLine[0];
  // Looked up as written: only an executable of the project stands for its file, and when
  // cross-compiling only an imported one can run here.
  plTarget* target = this->Makefile->FindTargetToUse(argv0.c_str());
  if (target && target->GetType() == plTarget::EXECUTABLE &&
      (target->IsImportedTarget() || !this->Makefile->IsOn("PLON_CROSSCOMPILING"))) {
    return target->GetLocation(this->Config.empty() ? nullptr : this->Config.c_str());
  }
  // Reached for plain program names and also for a project's own executable when cross-compiling,
  // whose name is then not replaced by its location.
  return this->GE->Process(argv0);
}

void plCustomCommandGenerator::AppendArguments(unsigned int c, std::string& cmd) const
{
  plCustomCommandLine const& commandLine = this->CC.GetCommandLines()[c];
  for (unsigned int j = 1; j < commandLine.size(); ++j) {
    // Evaluated before escaping, so characters that the expression produces are escaped too.
    std::string const arg = this->GE->Process(commandLine[j]);
    cmd += " ";
    if (this->OldStyle) {
      cmd += this->LG->EscapeForShellOldStyle(arg.c_str());
    } else {
      cmd += this->LG->EscapeForShell(arg.c_str(), this->MakeVars);
    }
  }
}
