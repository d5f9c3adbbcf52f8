#include "plIncludeRegularExpressionCommand.h"

#include "plMakefile.h"

// The patterns are compiled where they are used, at build time.
bool plIncludeRegularExpressionCommand::InitialPass(std::vector<std::string> const& args,
                                                    plExecutionStatus&)
{
  if (args.empty() || args.size() > 2) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  this->Makefile->SetIncludeRegularExpression(args[0].c_str());
  if (args.size() == 2) {
    this->Makefile->SetComplainRegularExpression(args[1].c_str());
  }
  return true;
}
